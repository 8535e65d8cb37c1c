#include "solver/network_solution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "model/kinds/impedances.h"
#include "model/kinds/loads.h"
#include "model/kinds/measurement.h"
#include "model/kinds/sources.h"
#include "model/results/calculation_codes.h"
#include "model/results/result_pass_protection.h"
#include "solver/equation_blocks.h"
#include "solver/matrix_buffers.h"
#include "solver/phase_expansion.h"
#include "solver/solve_context.h"
#include "solver_fixture.h"

namespace netprot {
namespace {

// Equation procedures of the tests' own, in place of the component types' equations:
// an impedance is an admittance 1/(p1 + j p2) between its pins 1 and 2; a current drain
// injects p1 + j p2 into the node of its pin 1; a feeder is an ideal voltage source p1 at
// its pin 1 whose current is the unknown of its pin 2.

TComplex Admittance(const TComp& c) { return ComplexInv(TComplex{c.GetPar(1), c.GetPar(2)}); }

void AdmittanceMat(MatProArgs& args) {
  const TComplex y = Admittance(*args.component);
  const int i = PinNode(*args.component, 1), j = PinNode(*args.component, 2);
  const TComplex minusY{-y.re, -y.im};
  AddAt(args.Y, i, i, args.n, y);
  AddAt(args.Y, j, j, args.n, y);
  if (i > 0 && j > 0) {
    AddAt(args.Y, i, j, args.n, minusY);
    AddAt(args.Y, j, i, args.n, minusY);
  }
}

void AdmittanceRes(ResProArgs& args) {
  TComp& c = *args.component;
  const TComplex v1 = NodeVoltage(c, args.solution, 1, args.n);
  const TComplex v2 = NodeVoltage(c, args.solution, 2, args.n);
  const TComplex i = ComplexMul(Admittance(c), ComplexSub(v1, v2));
  const float values[6] = {v1.re, v1.im, v2.re, v2.im, i.re, i.im};
  for (int k = 0; k < 6; ++k) c.Results().PutVar(k + 1, "test", values[k]);
  c.PutCurrOut(1, -i.re, -i.im);
  c.PutCurrOut(2, i.re, i.im);
}

void CurrentSourceMat(MatProArgs& args) {
  const int k = PinNode(*args.component, 1);
  if (k >= 1 && k <= args.n)
    args.b[static_cast<std::size_t>(k - 1)] = ComplexAdd(
        args.b[static_cast<std::size_t>(k - 1)], TComplex{args.component->GetPar(1), args.component->GetPar(2)});
}

void VoltageSourceMat(MatProArgs& args) {
  const int k1 = PinNode(*args.component, 1), k2 = PinNode(*args.component, 2);
  if (k2 < 1 || k2 > args.n) return;
  // Row k2: v1 = E. The source current leaves the slot into node k1.
  PutAt(args.Y, k2, k1, args.n, TComplex{1.0f, 0.0f});
  PutAt(args.Y, k1, k2, args.n, TComplex{-1.0f, 0.0f});
  args.b[static_cast<std::size_t>(k2 - 1)] = TComplex{args.component->GetPar(1), 0.0f};
}

void VoltageSourceRes(ResProArgs& args) {
  TComp& c = *args.component;
  const TComplex v = NodeVoltage(c, args.solution, 1, args.n);
  const TComplex i = NodeVoltage(c, args.solution, 2, args.n);
  c.Results().PutVar(1, "test", v.re);
  c.Results().PutVar(2, "test", v.im);
  c.Results().PutVar(5, "test", i.re);
  c.Results().PutVar(6, "test", i.im);
}

std::vector<std::string>* resultOrder = nullptr;
void LoggingRes(ResProArgs& args) {
  if (resultOrder != nullptr) resultOrder->push_back(args.component->GetLabel().Caption());
}

struct SeenArgs {
  int n = 0;
  float frequency = 0;
  std::uint8_t mode = 0, selector = 0;
  bool operatingPoint = false;
  int command = 0;
  bool idealTransformers = false;
  const std::vector<std::string>* messages = nullptr;
};
std::vector<SeenArgs>* seenArgs = nullptr;
// Records what it is handed and spoils its record, which must not reach the next call.
void RecordingMat(MatProArgs& args) {
  if (seenArgs != nullptr)
    seenArgs->push_back({args.n, args.frequency, args.SolveMode, args.SequenceSelector, args.UseOperatingPoint,
                         ContextOrDefault(args.context).commandCode, ContextOrDefault(args.context).idealTransformers,
                         ContextOrDefault(args.context).messages});
  args.n = -5;
  args.frequency = 0.0f;
  args.SolveMode = 99;
}

void InstallTestProcedures(const PaletteImage& image, TypeProcedureTable& slots) {
  const std::string& name = image.name;
  if (name == "imped_d_img" || name == "imped_r_img") {
    slots.MatPro = AdmittanceMat;
    slots.ResPro = AdmittanceRes;
    slots.PhaPro = VarNphase;
  } else if (name == "CurrDrain_a_img") {
    slots.MatPro = CurrentSourceMat;
  } else if (name == "feeder_u_img") {
    slots.MatPro = VoltageSourceMat;
    slots.ResPro = VoltageSourceRes;
  } else if (name == "CurrTrafo_d_img" || name == "Relay_a_img" || name == "PGQrelay_d_img" || name == "measZ_d_img" ||
             name == "Load_d_img") {
    slots.ResPro = LoggingRes;
  } else if (name == "Cap_d_img") {
    slots.MatPro = RecordingMat;
  }
}

class NetworkSolution : public testing::SolverTest {
 protected:
  NetworkSolution() : SolverTest(InstallTestProcedures) { diagram.Calculation().frequency = 50.0f; }

  // Ideal source of `volts` on a bus from (0, 0) to (128, 0).
  TComp& SourceOnBus(float volts) {
    HWire("B", 0, 128, 0, "bush_a_img");
    TComp& source = At("feeder_u_img", "E", 1, 0, 0);
    source.PutPar(1, volts);
    return source;
  }
  // An impedance hanging from (x, y), pin 2 at (x, y + 32).
  TComp& Impedance(std::string name, int x, int y, float r, float xReactance) {
    TComp& z = At("imped_d_img", std::move(name), 1, x, y);
    z.PutPar(1, r);
    z.PutPar(2, xReactance);
    return z;
  }
  TComp& Ground(std::string name, Point at) { return At("ground_a_img", std::move(name), 1, at.x, at.y); }
};

// Result variables re and re + 1 as one complex value.
TComplex Var(const TComp& c, int re) { return {c.Results().GetVar(re), c.Results().GetVar(re + 1)}; }

void ExpectNear(const TComplex& got, const TComplex& want, float tolerance = 1e-4f) {
  EXPECT_NEAR(got.re, want.re, tolerance);
  EXPECT_NEAR(got.im, want.im, tolerance);
}

// A 100 V source feeding two 1-ohm impedances in series to ground.
TEST_F(NetworkSolution, SolvesAVoltageDividerAndHandsOutTheResults) {
  TComp& source = SourceOnBus(100.0f);
  TComp& z1 = Impedance("Z1", 64, 0, 1.0f, 0.0f);
  TComp& z2 = Impedance("Z2", 64, 32, 1.0f, 0.0f);
  Ground("G", z2.GetNxy(2));

  const SolveNetResult result = SolveNet(diagram, false, SolveModes::Plain);
  ASSERT_TRUE(result.solved);
  EXPECT_TRUE(result.warnings.empty());
  ExpectNear(Var(z1, 1), {100, 0});
  ExpectNear(Var(z1, 3), {50, 0});
  ExpectNear(Var(z1, 5), {50, 0});
  ExpectNear(Var(z2, 3), {0, 0});
  ExpectNear(Var(source, 5), {50, 0});
  ExpectNear(z1.GetCurrOut(2), {50, 0});
  // Phase expansion ran: phase b of Z1's pin-1 voltage.
  ExpectNear(Var(z1, 7), {-50.0f, -86.60254f});

  // The plain solve keeps its solution in slot 0.
  const SavedSolution& saved = diagram.Calculation().savedSolutions[0];
  ASSERT_EQ(saved.re.size(), static_cast<std::size_t>(diagram.Calculation().unknowns));
  EXPECT_NEAR(saved.re[static_cast<std::size_t>(PinNode(z1, 2) - 1)], 50.0f, 1e-4f);
}

// A solution keeps its factors for the next one of the same pattern: solving again with
// new values gives, bit for bit, what a solve with no factors kept (a new thread) gives.
TEST_F(NetworkSolution, SolvingAgainWithNewValuesGivesTheFreshSolution) {
  SourceOnBus(100.0f);
  TComp& z1 = Impedance("Z1", 64, 0, 1.0f, 0.0f);
  TComp& z2 = Impedance("Z2", 64, 32, 1.0f, 0.5f);
  Ground("G", z2.GetNxy(2));
  ASSERT_TRUE(SolveNet(diagram, false, SolveModes::Plain).solved);
  const SavedSolution first = diagram.Calculation().savedSolutions[0];

  z1.PutPar(1, 3.0f);
  z1.PutPar(2, 2.0f);
  ASSERT_TRUE(SolveNet(diagram, false, SolveModes::Plain).solved);
  const SavedSolution again = diagram.Calculation().savedSolutions[0];
  std::thread([this] { ASSERT_TRUE(SolveNet(diagram, false, SolveModes::Plain).solved); }).join();
  const SavedSolution fresh = diagram.Calculation().savedSolutions[0];

  EXPECT_NE(again.re, first.re);
  EXPECT_EQ(again.re, fresh.re);
  EXPECT_EQ(again.im, fresh.im);
  ExpectNear(Var(z1, 5), {400.0f / 22.25f, -250.0f / 22.25f}, 1e-3f);  // 100 V / (4 + j2.5)
}

TEST_F(NetworkSolution, CurrentSourceIntoAnImpedance) {
  TComp& drain = At("CurrDrain_a_img", "I", 1, 64, 0);
  drain.PutPar(1, 2.0f);
  drain.PutPar(2, 0.0f);
  TComp& z = Impedance("Z", 64, 0, 3.0f, 4.0f);
  Ground("G", z.GetNxy(2));
  ASSERT_TRUE(SolveNet(diagram, false, SolveModes::Plain).solved);
  ExpectNear(Var(z, 1), {6, 8});
  ExpectNear(Var(z, 5), {2, 0});
}

// An unknown that no component writes (the internal pins of a load without equations)
// solves to 0 through its unit diagonal.
TEST_F(NetworkSolution, UntouchedUnknownSolvesToZero) {
  SourceOnBus(10.0f);
  TComp& load = At("Load_d_img", "Ld", 1, 64, 0);
  const SolveNetResult result = SolveNet(diagram, false, SolveModes::Plain);
  ASSERT_TRUE(result.solved);
  EXPECT_TRUE(result.warnings.empty());
  const SavedSolution& saved = diagram.Calculation().savedSolutions[0];
  const int internal = PinNode(load, 2);
  EXPECT_EQ(saved.re[static_cast<std::size_t>(internal - 1)], 0.0f);
  EXPECT_EQ(saved.im[static_cast<std::size_t>(internal - 1)], 0.0f);
}

TEST(UnitDiagonalForEmptyRows, OnlyRowsOfExactZeros) {
  std::vector<TComplex> y{{0, 0}, {0, 0}, {0, 0}, {-0.0f, 1e-30f}};
  UnitDiagonalForEmptyRows(y, 2);
  EXPECT_EQ(y[0], (TComplex{1, 0}));
  EXPECT_EQ(y[3], (TComplex{-0.0f, 1e-30f}));
  UnitDiagonalForEmptyRows({}, 2);
}

// A row with nothing above 1e-10 leaves the equations unfactorised: no results are handed
// out, the previous ones and the saved solution stay, and the warning says why.
TEST_F(NetworkSolution, SingularNetworkKeepsThePreviousResults) {
  TComp& z = Impedance("Z", 64, 0, 1e11f, 0.0f);  // 1e-11 S, and nothing else
  for (int v = 1; v <= 6; ++v) z.Results().PutVar(v, "earlier", 7.0f);
  diagram.Calculation().savedSolutions[0].re = {3.0f};
  diagram.Calculation().savedSolutions[0].im = {4.0f};

  const SolveNetResult result = SolveNet(diagram, false, SolveModes::Plain);
  EXPECT_FALSE(result.solved);
  EXPECT_FALSE(result.factorisation.Factorised());
  EXPECT_EQ(result.warnings, std::vector<std::string>{kSingularNetworkWarning});
  for (int v = 1; v <= 6; ++v) EXPECT_EQ(z.Results().GetVar(v), 7.0f);
  EXPECT_EQ(diagram.Calculation().savedSolutions[0].re, std::vector<float>{3.0f});
  EXPECT_TRUE(diagram.ppCurrTrafoList().empty());
}

// A floating part (no path to ground) leaves a zero pivot that is replaced: the rest still
// solves, with a warning, and nothing is blown up.
TEST_F(NetworkSolution, FloatingPartSolvesWithAWarning) {
  SourceOnBus(100.0f);
  TComp& grounded = Impedance("Z1", 64, 0, 1.0f, 0.0f);
  Ground("G", grounded.GetNxy(2));
  TComp& floating = Impedance("Floating", 512, 0, 1.0f, 0.0f);

  const SolveNetResult result = SolveNet(diagram, false, SolveModes::Plain);
  ASSERT_TRUE(result.solved);
  EXPECT_GE(result.factorisation.replacedPivots, 1);
  EXPECT_EQ(result.warnings, std::vector<std::string>{kReplacedPivotsWarning});
  ExpectNear(Var(grounded, 5), {100, 0});
  for (int v = 1; v <= 6; ++v) EXPECT_TRUE(std::isfinite(floating.Results().GetVar(v)) && std::fabs(floating.Results().GetVar(v)) < 1.0f);
}

// Which saved-solution slot a mode writes and whether it stores the operating point.
TEST_F(NetworkSolution, ModesChooseTheSavedSlotAndTheOperatingPoint) {
  struct Row {
    int mode;
    bool slot0;
    bool slot1;
    bool operatingPoint;
  };
  for (const Row row : {Row{0, true, false, false}, Row{1, false, true, true}, Row{12, false, false, true},
                        Row{2, false, false, false}}) {
    SCOPED_TRACE(row.mode);
    testing::DiagramSketch t(InstallTestProcedures);
    t.diagram.Calculation().frequency = 50.0f;
    t.HWire("B", 0, 128, 0, "bush_a_img");
    t.At("feeder_u_img", "E", 1, 0, 0).PutPar(1, 10.0f);
    TComp& z = t.At("imped_d_img", "Z", 1, 64, 0);
    z.PutPar(1, 2.0f);
    z.PutPar(2, 0.0f);
    t.At("ground_a_img", "G", 1, z.GetNxy(2).x, z.GetNxy(2).y);
    for (SavedSolution& slot : t.diagram.Calculation().savedSolutions) slot = {{-1.0f}, {-1.0f}};

    ASSERT_TRUE(SolveNet(t.diagram, false, row.mode).solved);
    const auto& slots = t.diagram.Calculation().savedSolutions;
    EXPECT_EQ(slots[0].re.size() != 1, row.slot0);
    EXPECT_EQ(slots[1].re.size() != 1, row.slot1);
    EXPECT_EQ(z.Results().GetpVarNM()->Getval(5) == 5.0f, row.operatingPoint);
  }
}

TEST_F(NetworkSolution, EmptyDiagramChangesNothing) {
  diagram.Calculation().savedSolutions[0].re = {1.0f};
  const SolveNetResult result = SolveNet(diagram, false, SolveModes::Plain);
  EXPECT_FALSE(result.solved);
  EXPECT_TRUE(result.warnings.empty());
  EXPECT_EQ(diagram.Calculation().savedSolutions[0].re, std::vector<float>{1.0f});
}

// Every equation procedure gets its own record: what one changes never reaches the next.
TEST_F(NetworkSolution, EveryEquationProcedureGetsAFreshRecord) {
  std::vector<SeenArgs> seen;
  seenArgs = &seen;
  At("Cap_d_img", "C1", 1, 0, 0);
  At("Cap_d_img", "C2", 1, 64, 0);
  BuildNodes(diagram);
  const int n = diagram.Calculation().unknowns;
  TNetSystem system = AllocNetMatrices(n);
  diagram.Calculation().commandCode = CommandCodes::SequenceImpedances;
  diagram.Calculation().options.idealTransformers = true;
  BuildNetEquations(diagram, system.Y, system.b, n, 60.0f, 3, SolveModes::LoadFlow, true);
  seenArgs = nullptr;
  ASSERT_EQ(seen.size(), 2u);
  for (const SeenArgs& s : seen) {
    EXPECT_EQ(s.n, n);
    EXPECT_EQ(s.frequency, 60.0f);
    EXPECT_EQ(s.mode, SolveModes::LoadFlow);
    EXPECT_EQ(s.selector, 3);
    EXPECT_TRUE(s.operatingPoint);
    // The calculation's command and options, and its message list, in the record.
    EXPECT_EQ(s.command, CommandCodes::SequenceImpedances);
    EXPECT_TRUE(s.idealTransformers);
    EXPECT_EQ(s.messages, &diagram.Calculation().messages);
  }
}

// The protection subsystem's steps of a result pass.
class ResultPassLog final : public ResultPassProtection {
 public:
  void AllRelayCurrFromCT(TCompSet&) override { log.emplace_back("relay currents"); }
  void PolarToRelaysAndBuses(TCompSet&) override { log.emplace_back("polar values"); }
  std::vector<std::string> log;
};

std::string EventName(ResultEvent event) {
  switch (event) {
    case ResultEvent::ComponentResults:
      return "results";
    case ResultEvent::ComponentMoreResults:
      return "more results";
    case ResultEvent::PhasorsChanged:
      return "phasors";
    case ResultEvent::CurrentTransformerBoxes:
      return "current transformer boxes";
    case ResultEvent::BusBoxes:
      return "bus boxes";
    case ResultEvent::DistanceRelayBox:
      return "distance relay box";
    case ResultEvent::DistanceRelayBoxes:
      return "distance relay boxes";
    case ResultEvent::ImpedanceSumSolved:
      return "impedance sum";
  }
  return "?";
}

// The solution numbers the nodes, stores the results, lets
// protection derive its values, then announces what changed: the result boxes of the
// components that show them (not after a fault, whose driver shows them itself) and
// always the current-transformer and bus boxes.
TEST_F(NetworkSolution, TheResultPassRunsTheProtectionStepsThenAnnouncesTheResults) {
  SourceOnBus(100.0f);
  TComp& z1 = Impedance("Z1", 64, 0, 1.0f, 0.0f);
  TComp& z2 = Impedance("Z2", 64, 32, 1.0f, 0.0f);
  Ground("G", z2.GetNxy(2));
  z1.Results().MakeResMemo1();
  z2.Results().MakeResMemo2();
  ResultPassLog pass;
  const HandedResultPass handed(diagram, pass);
  const Subscription results = diagram.Events().results.Subscribe([&](ResultEvent event, TComp* c) {
    pass.log.push_back(EventName(event) + (c != nullptr ? " " + c->GetLabel().Caption() : ""));
  });
  const std::vector<std::string> resultPass = {"relay currents", "polar values"};
  const std::vector<std::string> boxes = {"current transformer boxes", "bus boxes"};
  const auto joined = [](std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };

  ASSERT_TRUE(SolveNet(diagram, false, SolveModes::Plain).solved);
  EXPECT_EQ(pass.log, joined({resultPass, {"results Z1", "more results Z2", "phasors"}, boxes}));

  pass.log.clear();
  diagram.Calculation().applOp = ApplOpCode::ThreePhaseFault;
  ASSERT_TRUE(SolveNet(diagram, false, SolveModes::Plain, NodeNumbering::Keep).solved);
  EXPECT_EQ(pass.log, joined({resultPass, boxes}));
}

// The protection's steps reach a result pass only while handed; a later handing takes
// over for its scope, and the one before comes back after it.
TEST_F(NetworkSolution, TheResultPassRunsTheStepsOfTheProtectionHandedLast) {
  SourceOnBus(100.0f);
  TComp& z = Impedance("Z", 64, 0, 1.0f, 0.0f);
  Ground("G", z.GetNxy(2));
  ResultPassLog outer, inner;
  const auto solve = [&] { ASSERT_TRUE(SolveNet(diagram, false, SolveModes::Plain).solved); };
  solve();
  {
    const HandedResultPass handedOuter(diagram, outer);
    {
      const HandedResultPass handedInner(diagram, inner);
      solve();
    }
    solve();
  }
  solve();
  EXPECT_EQ(inner.log, (std::vector<std::string>{"relay currents", "polar values"}));
  EXPECT_EQ(outer.log, (std::vector<std::string>{"relay currents", "polar values"}));
  EXPECT_EQ(diagram.Calculation().resultPassProtection, nullptr);
}

// Relays see the current transformers' results of the same pass, whatever the drawing order.
TEST_F(NetworkSolution, ResultsReachTransformersBeforeRelays) {
  std::vector<std::string> order;
  resultOrder = &order;
  At("Relay_a_img", "R", 1, 0, 0);
  At("measZ_d_img", "D", 1, 64, 0);
  At("PGQrelay_d_img", "Q", 1, 128, 0);
  At("CurrTrafo_d_img", "CT", 1, 192, 0);
  At("Load_d_img", "Ld", 1, 256, 0);
  BuildNodes(diagram);
  ResultsToComp(diagram, 0, {}, 50.0f, 0, ResultKinds::Both);
  resultOrder = nullptr;
  EXPECT_EQ(order, (std::vector<std::string>{"Ld", "CT", "R", "D", "Q"}));
}

// Faults at all buses with the IEC source c U / sqrt 3 behind the driving-point impedance
// (here j1 ohm behind a short-circuited ideal source).
TEST_F(NetworkSolution, FaultAtEveryBusThroughItsDrivingPointImpedance) {
  struct Row {
    const char* name;
    TComplex zf;
    int faultMethod;
  };
  const float source = 1.05f * 400.0f / std::sqrt(3.0f);
  for (const Row& row :
       {Row{"Bolted", {0, 0}, FaultMethodCode::AllBusIec}, Row{"ThroughZf", {0, 1}, FaultMethodCode::AllBusIec},
        Row{"ResultsHandedOut", {0, 0}, FaultMethodCode::Iec60909}}) {
    SCOPED_TRACE(row.name);
    testing::DiagramSketch t(InstallTestProcedures);
    t.diagram.Calculation().frequency = 50.0f;
    t.HWire("B", 0, 128, 0, "bush_a_img");
    t.At("feeder_u_img", "E", 1, 0, 0).PutPar(1, 400.0f);
    TComp& z = t.At("imped_d_img", "Z", 1, 64, 0);
    z.PutPar(1, 0.0f);
    z.PutPar(2, 1.0f);
    const Point far = z.GetNxy(2);
    TComp& faultBus = t.HWire("F", far.x, far.x + 64, far.y, "bush_a_img");
    faultBus.Results().GetMemMultix1(1);
    TComp& meter = t.At("VoltMeter_a_img", "V", 1, far.x + 64, far.y);
    meter.Results().PutVar(1, "earlier", 5.0f);

    BuildNodes(t.diagram);
    CalculationState& state = t.diagram.Calculation();
    state.applOp = ApplOpCode::FaultAtAllBuses;
    state.faultMethod = row.faultMethod;
    state.coordinationFaultImpedance = row.zf;
    // The fault-at-all-buses window's options: faults at the buses, not at the voltmeters.
    state.faultsAtBuses = true;
    state.faultsAtVoltmeters = false;
    ASSERT_TRUE(SolveNet(t.diagram, false, SolveModes::Iec60909).solved);

    const float expected = source / std::abs(std::complex<float>(row.zf.re, 1.0f + row.zf.im));
    EXPECT_NEAR(faultBus.Results().GetVar(1), expected, 1e-3f);
    EXPECT_NEAR(faultBus.Results().GetVar(3), expected, 1e-3f);
    EXPECT_EQ(meter.Results().GetVar(1), 0.0f);
    if (row.faultMethod == FaultMethodCode::AllBusIec) {
      const Sextuple stored = faultBus.Results().GetMultix(1);
      EXPECT_NEAR(stored[0], expected, 1e-3f);
      EXPECT_EQ(stored[1], 0.0f);
      EXPECT_NEAR(stored[4], expected, 1e-3f);
    } else {
      // The unit-injection state scaled by the fault current: the fault bus voltage is
      // F times I0 times j1, where F = If / I0.
      EXPECT_NEAR(ComplexAbs(Var(z, 3)), expected * 1.0f, 1e-2f);
    }
  }
}

TEST(SumCTCurrents, WeightsOwnAndMemberCurrents) {
  testing::DiagramSketch t;
  TComp& summing = t.At("CTspec_d_img", "S", 1, 0, 0);
  TComp& member = t.At("CurrTrafo_d_img", "M", 1, 64, 0);
  summing.CreateList();
  summing.GetpList()->components = {&summing, &member};
  summing.PutCurrOut(2, 1.0f, 0.0f);
  member.PutCurrOut(2, 3.0f, 0.0f);
  summing.PutPar(1, 2.0f);
  summing.PutPar(2, 90.0f);  // own weight j2
  summing.PutPar(3, 1.0f);   // member weight 1
  ExpectNear(SumCTCurrents(summing, -1).a, {3.0f, 2.0f}, 1e-5f);

  // Relay side: own ratio 10, member ratio 100, the sum times the own ratio again.
  summing.PutPar(SummingCTPar::Mode, 1.0f);
  summing.PutPar(SummingCTPar::PrimaryCurrent, 10.0f);  // 10 / 1: the ratio follows
  summing.PutPar(SummingCTPar::SecondaryCurrent, 1.0f);
  member.PutPar(CurrentTransformerPar::PrimaryCurrent, 500.0f);
  member.PutPar(CurrentTransformerPar::SecondaryCurrent, 5.0f);
  ExpectNear(SumCTCurrents(summing, -1).a, {0.3f, 2.0f}, 1e-5f);
  // Beyond the stored multiples there is nothing to sum.
  ExpectNear(SumCTCurrents(summing, 5).a, {0, 0});
}

TEST(PerUnitVolt, PhaseAndPhaseToPhaseModes) {
  testing::DiagramSketch t;
  TComp& bus = t.HWire("B", 0, 64, 0, "bush_a_img");
  bus.PutPar(1, 400.0f);
  const float phase = 400.0f / 1.7320508f;
  const TComplex va{phase, 0}, vb = ComplexMul(A2, va), vc = ComplexMul(A, va);
  for (const auto& [at, v] : {std::pair{1, va}, std::pair{4, vb}, std::pair{7, vc}}) {
    bus.Results().PutVar(at, "test", v.re);
    bus.Results().PutVar(at + 1, "test", v.im);
  }
  PerUnitVolt(bus, false);
  for (int i : {3, 6, 9}) EXPECT_NEAR(bus.Results().GetVar(i), 1.0f, 1e-5f);
  PerUnitVolt(bus, true);
  for (int i : {3, 6, 9}) EXPECT_NEAR(bus.Results().GetVar(i), 1.0f, 1e-5f);
  bus.PutPar(1, 0.0f);
  bus.Results().PutVar(3, "test", 0.0f);
  PerUnitVolt(bus, false);
  EXPECT_EQ(bus.Results().GetVar(3), 1.0f);
  // A rated voltage too small to divide by: 0, not infinite.
  bus.PutPar(1, 1e-38f);
  for (const bool phaseToPhase : {false, true}) {
    PerUnitVolt(bus, phaseToPhase);
    for (int i : {3, 6, 9}) EXPECT_EQ(bus.Results().GetVar(i), 0.0f) << phaseToPhase << " " << i;
  }
}

TEST(VarSeqToPhase, PositiveSequenceOnlyGivesThreeRotatedPhases) {
  testing::DiagramSketch t;
  TComp& z = t.At("imped_d_img", "Z", 1, 0, 0);
  z.Results().PutVar(1, "test", 100.0f);  // positive sequence of pair 1; negative and zero 0
  VarSeqToPhase(z, false);
  ExpectNear(Var(z, 1), {100, 0});
  ExpectNear({z.Results().GetVar(7), z.Results().GetVar(8)}, {-50.0f, -86.60254f});
  ExpectNear({z.Results().GetVar(13), z.Results().GetVar(14)}, {-50.0f, 86.60254f});
}

// Each sequence network gives its share of a component's three-phase power; every phase
// shows their sum, the three-phase power, as after a balanced solution. A source's internal
// voltage is balanced: its phases are the positive-sequence value turned, whatever the
// negative and zero networks left in the pair. Currents stay phasors.
TEST(VarSeqToPhase, PowersAreThreePhaseTotalsAndSourceVoltagesBalanced) {
  struct Row {
    const char* image;
    int source;  // first variable of the internal voltage, 0 for none
    int current;
    int power;
  };
  const Row rows[] = {
      {"feeder_d_img", Slot(FeederVar::V1r), Slot(FeederVar::Ir), Slot(FeederVar::P)},
      {"Gener_d_img", Slot(GeneratorVar::V1r), Slot(GeneratorVar::Ir), Slot(GeneratorVar::P)},
      {"Moto_d_img", Slot(SynchMotorVar::Er), Slot(SynchMotorVar::Ir), Slot(SynchMotorVar::P)},
      {"Asmot_d_img", 0, Slot(AsMachineVar::Ir), Slot(AsMachineVar::P)},
      {"Load_d_img", 0, Slot(LoadVar::Ir), Slot(LoadVar::Ptot)},
      {"Cap_d_img", 0, Slot(CapacitorVar::Ir), Slot(CapacitorVar::P)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.image);
    testing::DiagramSketch t;
    TComp& c = t.At(row.image, "C", 1, 0, 0);
    const int nvar = c.Results().GetNvar();
    // Positive, negative and zero sequence in sets 1, 2, 3.
    const TComplex current[3] = {{10, -2}, {3, 1}, {-1, 0.5f}};
    const TComplex power[3] = {{9000, 3000}, {-400, 100}, {250, -50}};
    const TComplex source[3] = {{11000, 500}, {-120, 40}, {60, -30}};
    const auto put = [&](int first, int set, const TComplex& v) {
      c.Results().PutVar(first + set * nvar, "test", v.re);
      c.Results().PutVar(first + 1 + set * nvar, "test", v.im);
    };
    for (int set = 0; set < 3; ++set) {
      put(row.current, set, current[set]);
      put(row.power, set, power[set]);
      if (row.source != 0) put(row.source, set, source[set]);
    }
    VarSeqToPhase(c, false);
    TComplex phases[3];
    SeqToPhase(current[0], current[1], current[2], phases[0], phases[1], phases[2]);
    const auto [sourceB, sourceC] = RotateByAOperators(source[0]);
    const TComplex sourcePhases[3] = {source[0], sourceB, sourceC};
    for (int set = 0; set < 3; ++set) {
      SCOPED_TRACE(set);
      ExpectNear(Var(c, row.current + set * nvar), phases[set], 1e-3f);
      ExpectNear(Var(c, row.power + set * nvar), {8850, 3050}, 1e-2f);
      if (row.source != 0) ExpectNear(Var(c, row.source + set * nvar), sourcePhases[set], 1e-2f);
    }
  }
}

// Small networks whose outcome depends on the factorisation's reports: the network system
// gives the reports and solution of the dense factorisation in the drawing's order.
TEST(NetworkSystem, SmallNetworksSolveAndReportAsTheDenseFactorisation) {
  using Sketch = testing::DiagramSketch;
  const auto source = [](Sketch& s) {
    s.HWire("B", 0, 128, 0, "bush_a_img");
    s.At("feeder_u_img", "E", 1, 0, 0).PutPar(1, 100.0f);
  };
  const auto impedance = [](Sketch& s, const char* name, int x, int y, float r, float x2) -> TComp& {
    TComp& z = s.At("imped_d_img", name, 1, x, y);
    z.PutPar(1, r);
    z.PutPar(2, x2);
    return z;
  };
  const auto grounded = [&](Sketch& s, float r, float x) {
    const Point end = impedance(s, "Z", 64, 0, r, x).GetNxy(2);
    s.At("ground_a_img", "G", 1, end.x, end.y);
  };
  struct Case {
    const char* name;
    int replacedPivots;
    bool factorised;
    std::function<void(Sketch&)> draw;
  };
  const Case cases[] = {
      {"TwoNodes", 0, true,
       [&](Sketch& s) {
         source(s);
         grounded(s, 3.0f, 4.0f);
       }},
      {"IslandWithoutSource", 0, true,  // two impedances in series to ground, fed by nothing
       [&](Sketch& s) {
         source(s);
         grounded(s, 1.0f, 0.0f);
         impedance(s, "Island1", 512, 0, 2.0f, 1.0f);
         const Point end = impedance(s, "Island2", 512, 32, 1.0f, 1.0f).GetNxy(2);
         s.At("ground_a_img", "G2", 1, end.x, end.y);
       }},
      {"FloatingImpedance", 1, true,  // no path to ground: a pivot to replace
       [&](Sketch& s) {
         source(s);
         grounded(s, 1.0f, 0.0f);
         impedance(s, "Floating", 512, 0, 2.0f, 1.0f);
       }},
      {"BusConnectedToNothing", 0, true,
       [&](Sketch& s) {
         source(s);
         grounded(s, 1.0f, 1.0f);
         s.HWire("Lone", 800, 900, 400, "bush_a_img");
       }},
      {"Singular", 0, false, [&](Sketch& s) { impedance(s, "Z", 64, 0, 1e11f, 0.0f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sketch sketch(InstallTestProcedures);
    c.draw(sketch);
    BuildNodes(sketch.diagram);
    const int n = sketch.diagram.Calculation().unknowns;
    ASSERT_GT(n, 0);
    TNetSystem system = AllocNetMatrices(n);
    BuildNetEquations(sketch.diagram, system.Y, system.b, n, 50.0f, kPositiveSequence, SolveModes::Plain, false);
    std::vector<TComplex> dense(static_cast<std::size_t>(n * n)), scale(static_cast<std::size_t>(n));
    std::vector<TComplex> b(static_cast<std::size_t>(n));
    BuildNetEquations(sketch.diagram, dense, b, n, 50.0f, kPositiveSequence, SolveModes::Plain, false);
    std::vector<std::int32_t> pivots(static_cast<std::size_t>(n));
    const LUResult want = ComplexLU(dense, scale, n, pivots);
    const LUResult got = system.Factor();
    EXPECT_EQ(got.Factorised(), c.factorised);
    EXPECT_EQ(got.replacedPivots, c.replacedPivots);
    EXPECT_EQ(got.Factorised(), want.Factorised());
    EXPECT_EQ(got.singularRows, want.singularRows);
    EXPECT_EQ(got.replacedPivots, want.replacedPivots);
    EXPECT_EQ(got.firstSingular, want.firstSingular);
    if (!want.Factorised()) continue;
    ComplexLUSubstitute(dense, n, pivots, b);
    system.Substitute();
    for (int k = 0; k < n; ++k) {
      SCOPED_TRACE(k + 1);
      ExpectNear(system.b[static_cast<std::size_t>(k)], b[static_cast<std::size_t>(k)], 1e-3f);
    }
  }
}

}  // namespace
}  // namespace netprot
