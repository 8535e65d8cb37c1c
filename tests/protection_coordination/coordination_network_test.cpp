#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "calc/load_flow.h"
#include "fakes.h"
#include "model/kinds/lines.h"
#include "model/ports/message_button.h"
#include "model/results/result_snapshot.h"
#include "protection/coordination/coordination_search.h"
#include "protection/coordination/line_path.h"
#include "protection/coordination/network_fault_evaluator.h"
#include "protection/coordination/search_fault.h"
#include "radial_feeder_fixture.h"
#include "solver/equation_args.h"
#include "solver/wires_nodes.h"

namespace netprot::testing {
namespace {

using Cd = std::complex<double>;

// The searches' rounds, not looked at here.
struct UnwatchedRounds final : SearchRounds {
  void ShowRound(int) override {}
};

TEST(CoordinationLineValuesTest, NamesReadTheLineOrTheMutualsLine) {
  RadialFeeder net;
  TComp& mutual = net.At("mutual8_d_img", "M", 1, 640, 0);
  mutual.PutPar(CoupledLinesPar::Lines, 3.0f);
  for (int slot : {90, 105, 106, 107}) mutual.PutPar(slot, static_cast<float>(slot));
  EXPECT_EQ(LineParameter(&mutual, "middle", 3), 90.0f);
  EXPECT_EQ(LineParameter(&mutual, "length", 3), 105.0f);
  EXPECT_EQ(LineParameter(&mutual, "RpL", 3), 106.0f);
  EXPECT_EQ(LineParameter(&mutual, "XpL", 3), 107.0f);
  EXPECT_EQ(LineParameter(net.line1, "XpL", 1), 0.35f);
  EXPECT_EQ(LineParameter(nullptr, "length", 1), 1.0f);

  SetFaultPosition(&mutual, 0.3f);
  EXPECT_EQ(mutual.GetPar(90), 0.3f);
  net.line1->PutPar(LinePar::Length, 0.0f);
  const TComplex zero = LineImpedance(net.line1, 1);
  EXPECT_EQ(zero.re, 0.0f);
  EXPECT_EQ(zero.im, 0.001f);

  CoordinationState& s = net.State();
  s.faultLine = net.line2;
  s.end1Value = {1000.0f, 0.0f};
  s.end2Value = {0.0f, 2000.0f};
  net.line2->PutPar(LinePar::S1, 0.25f);
  const std::pair<int, TComplex> selectors[] = {{0, {1000.0f, 0.0f}}, {1, {750.0f, 500.0f}}, {2, {0.0f, 2000.0f}}};
  for (const auto& [selector, want] : selectors) {
    s.prefaultSelector = selector;
    const TComplex v = PrefaultVoltageAtFault(s);
    EXPECT_FLOAT_EQ(v.re, want.re) << selector;
    EXPECT_FLOAT_EQ(v.im, want.im) << selector;
  }
}

// The search hands its state to the calculations for a step's scope: they read its
// pre-fault values and its walk and hand back the fault current; a nested step takes
// over for its own scope, and nothing is left behind once the evaluator's steps end.
TEST(SearchFaultTest, HandsTheStateToTheCalculationsForAStepsScope) {
  RadialFeeder net;
  CoordinationState& s = net.State();
  s.prefaultSelector = 0;
  s.end1Value = {5.0f, 1.0f};
  s.calcPrefaultCurrent = {2.0f, 0.0f};
  s.coordPrefaultCurrent = {3.0f, 0.0f};
  s.oldInitialState = true;
  CalculationState& calculation = net.diagram.Calculation();
  {
    const SearchFault outer(net.diagram, s);
    ASSERT_EQ(calculation.coordinationFault, &outer);
    CoordinationFault& handed = *calculation.coordinationFault;
    EXPECT_EQ(handed.PrefaultVoltageAtFault(), (TComplex{5.0f, 1.0f}));
    EXPECT_EQ(handed.GetCalcPrefaultCurrent(), (TComplex{2.0f, 0.0f}));
    EXPECT_EQ(handed.GetCoordPrefaultCurrent(), (TComplex{3.0f, 0.0f}));
    EXPECT_TRUE(handed.CoordinationOldInitialState());
    EXPECT_EQ(handed.GetFaultMarker(), net.marker);
    handed.PutFaultCurrent({7.0f, -7.0f});
    EXPECT_EQ(s.faultCurrent, (TComplex{7.0f, -7.0f}));
    EXPECT_FALSE(handed.ActiveLineWalk()) << "no walk outside the line-path calculation";
    s.linePathCalc = true;
    const std::optional<CoordinationLineWalk> walk = handed.ActiveLineWalk();
    ASSERT_TRUE(walk);
    EXPECT_EQ(walk->faultLine, net.line2);
    EXPECT_EQ(walk->calculatedRelayCT, net.ct1);
    EXPECT_EQ(walk->faultCurrent, (TComplex{7.0f, -7.0f}));
    s.linePathCalc = false;
    {
      CoordinationState other;
      const SearchFault inner(net.diagram, other);
      EXPECT_EQ(calculation.coordinationFault, &inner);
    }
    EXPECT_EQ(calculation.coordinationFault, &outer);
  }
  EXPECT_EQ(calculation.coordinationFault, nullptr);

  s.oldInitialState = false;
  for (const bool fast : {false, true}) {
    std::unique_ptr<NetworkFaultEvaluator> evaluator =
        fast ? std::make_unique<FastNetworkFaultEvaluator>(net.diagram, s, net.window, EvaluationOptions{})
             : std::make_unique<NetworkFaultEvaluator>(net.diagram, s, net.window, EvaluationOptions{});
    ASSERT_TRUE(evaluator->Prepare({}));
    evaluator->Evaluate({net.line2, 1, 0.5f, 0, 1, -1});
    evaluator->Finish();
    EXPECT_EQ(calculation.coordinationFault, nullptr) << (fast ? "fast" : "full");
  }
}

// The coordinated current of a fault at x on L2: E / |Zs + ZL1 + x ZL2|.
double RadialCurrent(double e, double x) {
  const Cd source{0.079603, 0.796030}, line{1.0, 2.8};
  return e / std::abs(source + line + x * line);
}

TEST(CoordinationNetworkTest, RadialFeederSearchMeetsTheSettingWhereTheCurrentDoes) {
  for (const bool fast : {false, true}) {
    RadialFeeder net;
    std::unique_ptr<NetworkFaultEvaluator> evaluator =
        fast ? std::make_unique<FastNetworkFaultEvaluator>(net.diagram, net.State(), net.window, EvaluationOptions{})
             : std::make_unique<NetworkFaultEvaluator>(net.diagram, net.State(), net.window, EvaluationOptions{});
    SearchTexts texts;
    UnwatchedRounds rounds;
    CoordinationSearch search(net.State(), *evaluator, texts, rounds, {"CT1", "CT2"});
    ASSERT_TRUE(evaluator->Prepare({}));
    search.GivenLineSearch();
    const double found = net.line2->GetPar(LinePar::S1);

    // The same pre-fault voltage: the network is unloaded, so it is the source's everywhere.
    const double e = Abs(PrefaultVoltageAtFault(net.State()));
    double lo = 0.0, hi = 1.0;
    for (int k = 0; k < 60; ++k) ((RadialCurrent(e, (lo + hi) / 2) >= 2400.0) ? lo : hi) = (lo + hi) / 2;
    EXPECT_NEAR(found, lo, 0.01 * lo) << (fast ? "fast" : "full");
    EXPECT_EQ(texts.test, "20") << (fast ? "fast" : "full");
    // The diagram shows the full calculation of the final place: CT2 at the setting.
    EXPECT_NEAR(std::abs(Cd(net.ct2->Results().GetVar(1), net.ct2->Results().GetVar(2))), 2400.0, 2.0) << (fast ? "fast" : "full");
  }
}

TEST(CoordinationNetworkTest, LowRankUpdateMatchesTheFullSolveAtEachPosition) {
  RadialFeeder full, fast;
  NetworkFaultEvaluator reference(full.diagram, full.State(), full.window, {});
  FastNetworkFaultEvaluator updated(fast.diagram, fast.State(), fast.window, {});
  ASSERT_TRUE(reference.Prepare({}));
  ASSERT_TRUE(updated.Prepare({}));
  // The first position is the one the network is factorised with; the others update it.
  for (const float x : {0.5f, 0.1f, 0.37f, 0.8f, 0.999f}) {
    const FaultPlace place{nullptr, 1, x, 0, 1, -1};
    FaultPlace a = place, b = place;
    a.line = full.line2;
    b.line = fast.line2;
    const PairCurrents want = reference.Evaluate(a);
    const PairCurrents got = updated.Evaluate(b);
    EXPECT_NEAR(got.coordinated, want.coordinated, 1e-5 * want.coordinated) << x;
    EXPECT_NEAR(got.calculated, want.calculated, 1e-5 * want.calculated) << x;
  }
}

// The given-line search on L2 with the fault impedance 0.25 + j0.5 entered, ended above the
// setting all along the line: the "multi Z" button is offered.
struct MultiZRig {
  explicit MultiZRig(float setting) {
    net.State().currentSetting = setting;
    net.diagram.Calculation().coordinationFaultImpedance = {0.25f, 0.5f};
    EXPECT_TRUE(evaluator.Prepare({}));
    search.GivenLineSearch();
    EXPECT_TRUE(texts.multiButton);
  }
  void ExpectTheEnteredImpedance() {
    EXPECT_EQ(net.diagram.Calculation().coordinationFaultImpedance.re, 0.25f);
    EXPECT_EQ(net.diagram.Calculation().coordinationFaultImpedance.im, 0.5f);
  }

  RadialFeeder net;
  FastNetworkFaultEvaluator evaluator{net.diagram, net.State(), net.window, {}};
  SearchTexts texts;
  UnwatchedRounds rounds;
  CoordinationSearch search{net.State(), evaluator, texts, rounds, {"CT1", "CT2"}, net.messages};
};

TEST(CoordinationNetworkTest, MultiZOnTheLineKeepsItsPositionAndRestoresTheImpedanceWithoutSolution) {
  MultiZRig rig(0.001f);  // below every current: no factor reaches it
  rig.net.line2->PutPar(LinePar::S1, 0.5f);
  rig.search.MultiZOnLine();
  EXPECT_EQ(rig.texts.test, "no solution up to 524288*Z");
  rig.ExpectTheEnteredImpedance();
  EXPECT_EQ(rig.net.line2->GetPar(LinePar::S1), 0.5f);
}

// A line whose impedance no number holds: the multi-Z search refuses it as every
// calculation refuses a result out of range, and shows no impedance.
TEST(CoordinationNetworkTest, MultiZRefusesAnImpedanceOutOfRange) {
  MultiZRig rig(100.0f);  // below the current along the whole line
  rig.net.line2->PutPar(LinePar::X1, 3.4e38f);
  const float position = rig.net.line2->GetPar(LinePar::S1);
  rig.texts = {};
  ASSERT_TRUE(rig.evaluator.Prepare({}));
  rig.search.MultiZOnLine();
  EXPECT_EQ(rig.texts.test, "results out of range at L2");
  EXPECT_EQ(rig.net.host.messages, std::vector<std::string>{"results out of range at L2     OK"});
  EXPECT_TRUE(rig.texts.temp.empty()) << rig.texts.temp;
  EXPECT_TRUE(rig.texts.measCurrent.empty()) << rig.texts.measCurrent;
  EXPECT_FALSE(rig.texts.ctBoxesShown);
  rig.ExpectTheEnteredImpedance();
  EXPECT_EQ(rig.net.line2->GetPar(LinePar::S1), position) << "the line's fault position is put back";
  EXPECT_EQ(FirstNonFiniteResult(rig.net.diagram), nullptr);
}

TEST(CoordinationNetworkTest, OldInitialStateRepeatsTheCalculationOfTheStoredOperatingPoint) {
  // The load flow needs loads: without them its own message shows that it ran again.
  RadialFeeder net;
  net.State().oldInitialState = true;
  net.diagram.Calculation().OperatingPointMode = SolveModes::LoadFlow;
  CoordPrefaultSolve(net.diagram, net.State());
  // Said for the coordination window to show, not shown here.
  EXPECT_TRUE(net.host.messages.empty());
  EXPECT_EQ(net.diagram.Calculation().messages, std::vector<std::string>{kNoGeneratorOrLoad});

  // Up: a plain solution, whose transformer currents (none, unloaded) are the pre-fault ones.
  RadialFeeder plain;
  plain.ct2->Results().PutVar(1, "test", 5.0f);
  CoordPrefaultSolve(plain.diagram, plain.State());
  EXPECT_TRUE(plain.diagram.Calculation().messages.empty());
  EXPECT_NEAR(plain.State().coordPrefaultCurrent.re, 0.0f, 1e-3f);
}

// --- the line path --------------------------------------------------------------------

struct PathOutcome {
  PathSearch search;
  bool connected = false;
};

PathOutcome FindPath(RadialFeeder& net, const std::string& up, const std::string& down, PathExclusionMasks& masks,
                     bool greenSquares = false) {
  BuildNodes(net.diagram, {});
  PathOutcome out;
  const std::vector<TLineSection> sections = BuildSections(net.diagram, masks, greenSquares);
  const int upNode = PinNode(net[up], 1), downNode = PinNode(net[down], 1);
  out.connected = FindConnectedSections(sections, upNode, downNode, out.search);
  const int count = out.connected ? NumberPathNodes(sections, out.search) : 0;
  if (out.connected) ExtractPath(sections, upNode, downNode, count, out.search);
  return out;
}

TEST(CoordinationPathTest, RadialPathRunsDownstreamAndLeavesDeadEndsOut) {
  RadialFeeder net;
  // A dead end off B2 to a bus of its own.
  net.Line("L4", 160, 64);
  net.Bus("B4", 96, 224, 96, 20000.0f);
  PathExclusionMasks masks;
  const PathOutcome out = FindPath(net, "B1", "B3", masks);
  ASSERT_TRUE(out.search.found) << out.search.text;
  ASSERT_EQ(out.search.path.size(), 2u);
  EXPECT_EQ(out.search.path[0].line, net.line1);
  EXPECT_EQ(out.search.path[1].line, net.line2);
  EXPECT_FALSE(out.search.path[0].reversed);
  EXPECT_EQ(out.search.path[1].startNode, PinNode(*net.line2, 1));

  // From the other end the lines are walked from pin b.
  const PathOutcome back = FindPath(net, "B3", "B1", masks);
  ASSERT_EQ(back.search.path.size(), 2u);
  EXPECT_EQ(back.search.path[0].line, net.line2);
  EXPECT_TRUE(back.search.path[0].reversed);
  EXPECT_EQ(back.search.path[0].startPin, 2);
}

TEST(CoordinationPathTest, ParallelLinesAreMarkedUntilOneIsClosed) {
  RadialFeeder net;
  TComp& parallel = net.Line("L3", 256, 64);
  net.VWire("W", 256, 96, 128);
  PathExclusionMasks masks;
  const PathOutcome out = FindPath(net, "B2", "B3", masks);
  EXPECT_FALSE(out.search.found);
  EXPECT_EQ(out.search.text, "Error. Probably parallel paths between buses");
  const std::vector<const ConnectedSection*> squares = ParallelPathEntries(out.search);
  EXPECT_EQ(squares.size(), 2u);

  // The square on L3 clicked: with the green squares on, the other line is the path.
  SetPathExclusion(masks, &parallel, -1);
  const PathOutcome closed = FindPath(net, "B2", "B3", masks, true);
  ASSERT_TRUE(closed.search.found) << closed.search.text;
  ASSERT_EQ(closed.search.path.size(), 1u);
  EXPECT_EQ(closed.search.path[0].line, net.line2);
}

// A line out of use carries no fault current: it is never part of a path, parallel or not.
// Out of use it has no node (-1 at both ends), as have buses out of use, which it would
// otherwise join.
TEST(CoordinationPathTest, LinesOutOfUseAreNoPath) {
  RadialFeeder net;
  TComp& parallel = net.Line("L3", 256, 64);
  net.VWire("W", 256, 96, 128);
  parallel.ChangeInUseState();
  PathExclusionMasks masks;
  const PathOutcome one = FindPath(net, "B2", "B3", masks);
  ASSERT_TRUE(one.search.found) << one.search.text;
  ASSERT_EQ(one.search.path.size(), 1u);
  EXPECT_EQ(one.search.path[0].line, net.line2);

  for (TComp* c : {&net["B2"], net.line2, &net["B3"]}) c->ChangeInUseState();
  const PathOutcome none = FindPath(net, "B2", "B3", masks);
  EXPECT_FALSE(none.search.found);
  EXPECT_TRUE(none.search.path.empty());
  EXPECT_EQ(none.search.text, kNoDirectConnection);
}

TEST(CoordinationPathTest, MissingConnectionsAndLinesAreNamed) {
  RadialFeeder net;
  net.Bus("B5", 480, 608, 0, 20000.0f);
  PathExclusionMasks masks;
  EXPECT_EQ(FindPath(net, "B1", "B5", masks).search.text, "No direct connection. Maybe bus(es) in path?");

  FaultNetwork empty;
  empty.Bus("B1", 0, 128, 0, 20000.0f);
  BuildNodes(empty.diagram, {});
  PathSearch search;
  const std::vector<TLineSection> none = BuildSections(empty.diagram, masks, false);
  EXPECT_FALSE(FindConnectedSections(none, 1, 2, search));
  EXPECT_EQ(search.text, "No transmission lines ! ?");
}

TEST(CoordinationPathTest, PassOneClosesLinesThatTouchOtherBuses) {
  RadialFeeder net;
  PathExclusionMasks masks;
  BuildNodes(net.diagram, {});
  std::vector<TLineSection> sections = BuildSections(net.diagram, masks, false);
  const int busNodes[] = {PinNode(net["B1"], 1), PinNode(net["B2"], 1), PinNode(net["B3"], 1)};
  FlagLinesConnectedToOtherBuses(sections, busNodes, busNodes[0], busNodes[2], masks);
  EXPECT_TRUE(sections.empty());
  EXPECT_EQ(masks[net.line1], 1);
  EXPECT_EQ(masks[net.line2], 1);
}

TEST(CoordinationPathTest, WalkAlongThePathFindsTheFaultOnTheSecondLine) {
  RadialFeeder net;
  PathExclusionMasks masks;
  const PathOutcome out = FindPath(net, "B1", "B3", masks);
  ASSERT_TRUE(out.search.found);
  CoordinationState& s = net.State();
  s.linePathCalc = true;
  s.coordinatedCT = net.ct1;  // both relays upstream of the path's lines
  FastNetworkFaultEvaluator evaluator(net.diagram, s, net.window, {});
  SearchTexts texts;
  UnwatchedRounds rounds;
  CoordinationSearch search(s, evaluator, texts, rounds, {"CT1", "CT1"});
  ASSERT_TRUE(evaluator.Prepare(out.search.path));
  search.PathWalk(out.search.path);
  s.linePathCalc = false;
  EXPECT_EQ(s.faultLine, net.line2) << texts.test;
  EXPECT_EQ(texts.faultEdit.substr(0, 8), "L2 (node");
  EXPECT_NEAR(std::abs(Cd(net.ct1->Results().GetVar(1), net.ct1->Results().GetVar(2))), 2400.0, 2.0);
  EXPECT_FALSE(evaluator.circles.empty());
}

}  // namespace
}  // namespace netprot::testing
