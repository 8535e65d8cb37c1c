#include "protection/coordination/coordination_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "model/kinds/lines.h"
#include "protection/coordination/coordination_state.h"

namespace netprot {
namespace {

// Currents as functions of the fault position (or, in the multi-Z search, of the fault
// impedance's magnitude), with every evaluation recorded.
class SyntheticEvaluator final : public FaultEvaluator {
 public:
  using Current = std::function<PairCurrents(const FaultPlace&, const TComplex& zf)>;
  explicit SyntheticEvaluator(Current current) : current_(std::move(current)) {}
  bool Prepare(std::span<const PathLine>) override { return true; }
  PairCurrents Evaluate(const FaultPlace& place) override {
    places.push_back(place);
    impedances.push_back(zf);
    return current_(place, zf);
  }
  TComplex FaultImpedance() const override { return zf; }
  void SetFaultImpedance(const TComplex& z) override { zf = z; }
  int MarkerOnLineMiddle(const PathLine&) override { return 7; }
  void Finish() override {}

  TComplex zf{0.5f, 0.0f};
  std::vector<FaultPlace> places;
  std::vector<TComplex> impedances;

 private:
  Current current_;
};

// A radial feeder's fault current, falling along the line: E / |Zs + x ZL|.
float FeederCurrent(double x) { return static_cast<float>(11547.0 / std::abs(std::complex<double>(1.0 + x, 3.6 + 2.8 * x))); }

// The rounds the search shows while it runs, with the position or factor it had then.
struct RecordedRounds final : SearchRounds {
  void ShowRound(int round) override { rounds.push_back(round); }
  std::vector<int> rounds;
};

std::vector<int> OneToTwenty() {
  std::vector<int> rounds;
  for (int k = 1; k <= 20; ++k) rounds.push_back(k);
  return rounds;
}

struct SearchRig {
  explicit SearchRig(SyntheticEvaluator::Current current) : evaluator(std::move(current)) {
    state.currentSetting = 2400.0f;
  }
  CoordinationSearch Search() { return CoordinationSearch(state, evaluator, texts, shown, {"CT1", "CT2"}); }
  CoordinationState state;
  SyntheticEvaluator evaluator;
  SearchTexts texts;
  RecordedRounds shown;
};

TEST(CoordinationStateTest, SelectedCurrentTiesAndSequences) {
  const TComplex a{3.0f, 0.0f}, b{0.0f, 3.0f}, c{1.0f, 0.0f};
  // |a| = |b| > |c|: b; all equal: c.
  EXPECT_EQ(SelectedCurrent("max(a,b,c)", a, b, c).im, 3.0f);
  const TComplex c3{-3.0f, 0.0f};
  EXPECT_EQ(SelectedCurrent("max(a,b,c)", a, b, c3).re, -3.0f);
  EXPECT_EQ(SelectedCurrent("a", a, b, c).re, 3.0f);
  // A balanced set: its positive sequence is phase a, with nothing chosen as with "+".
  const TComplex pa{100.0f, 0.0f}, pb = ComplexMul(A2, pa), pc = ComplexMul(A, pa);
  for (const char* choice : {"", "+"}) EXPECT_NEAR(SelectedCurrent(choice, pa, pb, pc).re, 100.0f, 1e-3f) << choice;
  EXPECT_NEAR(Abs(SelectedCurrent("-", pa, pb, pc)), 0.0f, 1e-3f);
  EXPECT_NEAR(Abs(SelectedCurrent("0*3", pa, pa, pa)), 300.0f, 1e-3f);
}

TEST(CoordinationSearchTest, ResidualOfExactlyZeroIsOnTheOuterSide) {
  SearchRig rig([](const FaultPlace&, const TComplex&) { return PairCurrents{2400.0f, 10.0f}; });
  CoordinationSearch search = rig.Search();
  SideMarks marks;
  const Evaluation e = search.CalculateCurrents({}, 0.25f, marks);
  EXPECT_EQ(e.side, 'p');
  EXPECT_EQ(marks.pPosition, 0.25f);
  EXPECT_EQ(marks.pResidual, 0.0f);
  EXPECT_EQ(marks.mPosition, -1.0f);
}

TEST(CoordinationSearchTest, GivenLineFindsTheCrossingAndShowsItWithTheDecimalSeparator) {
  SearchRig rig([](const FaultPlace& p, const TComplex&) {
    const float i = FeederCurrent(p.position);
    return PairCurrents{i, i * 0.9f};
  });
  rig.Search().GivenLineSearch();
  // By bisection of the current itself.
  double lo = 0.0, hi = 1.0;
  for (int k = 0; k < 60; ++k) ((FeederCurrent((lo + hi) / 2) >= 2400.0f) ? lo : hi) = (lo + hi) / 2;
  const FaultPlace& last = rig.evaluator.places.back();
  EXPECT_NEAR(last.position, lo, 1e-4);
  // Two probes and twenty halvings, each round shown as it runs.
  EXPECT_EQ(rig.evaluator.places.size(), 22u);
  EXPECT_EQ(rig.shown.rounds, OneToTwenty());
  EXPECT_EQ(rig.texts.test, "20");
  EXPECT_EQ(rig.texts.temp.substr(0, 25), " Relative fault position ");
  EXPECT_NE(rig.texts.temp.find('.'), std::string::npos);
  EXPECT_FALSE(rig.state.endFlag);
  EXPECT_TRUE(rig.texts.ctBoxesShown);
  EXPECT_FALSE(rig.texts.measCurrent.empty());
}

TEST(CoordinationSearchTest, GivenLineOutcomesWithoutACrossing) {
  struct Case {
    const char* what;
    float coordNear, coordFar, calcNear, calcFar;
    const char* text;
    bool multi, max;
  };
  const Case cases[] = {
      {"below at both ends", 1000, 900, 800, 700, "current setting too large", false, false},
      {"above at both ends", 5000, 4000, 800, 700, "End of zone not found (Ikz > Isz). Try multi Z-button (or next zone)",
       true, false},
      {"calculated current rises", 3000, 2000, 700, 800, "Warning : Current increases in CT1 and decreases in CT2", false,
       true},
      // Equal coordinated currents leave the end flag down: A is at 0.001; A = B warns.
      {"equal currents", 3000, 3000, 800, 800, "Warning : Current increases in CT1 and decreases in CT2", false, true},
  };
  for (const Case& c : cases) {
    SearchRig rig([&](const FaultPlace& p, const TComplex&) {
      return p.position < 0.5f ? PairCurrents{c.coordNear, c.calcNear} : PairCurrents{c.coordFar, c.calcFar};
    });
    rig.Search().GivenLineSearch();
    EXPECT_EQ(rig.texts.test, c.text) << c.what;
    EXPECT_EQ(rig.texts.multiButton, c.multi) << c.what;
    EXPECT_EQ(rig.texts.maxLabel, c.max) << c.what;
    EXPECT_EQ(rig.evaluator.places.size(), 2u) << c.what;
    EXPECT_TRUE(rig.shown.rounds.empty()) << c.what << ": no bisection";
  }
}

TEST(CoordinationSearchTest, BisectionFarFromTheSettingSaysSolutionNotFound) {
  // A step: the current jumps over the setting, so the residuals stay large.
  SearchRig rig([](const FaultPlace& p, const TComplex&) {
    return p.position < 0.3f ? PairCurrents{3000.0f, 2000.0f} : PairCurrents{2000.0f, 1000.0f};
  });
  rig.Search().GivenLineSearch();
  EXPECT_EQ(rig.texts.test, "Solution NOT found");
  EXPECT_EQ(rig.texts.temp, " Relative fault position 0.300");
}

TEST(CoordinationSearchTest, MultiZFindsTheImpedanceOrRestoresTheEnteredOne) {
  const TComplex lineZ{1.0f, 2.8f};
  // The coordinated current with the fault impedance in series: E / |Zs + ZL + Zf|.
  const auto current = [](const FaultPlace&, const TComplex& zf) {
    const float i = static_cast<float>(11547.0 / std::abs(std::complex<double>(2.0 + zf.re, 6.4 + zf.im)));
    return PairCurrents{i, i};
  };
  {
    SearchRig rig(current);
    rig.state.currentSetting = 1000.0f;
    rig.state.marks.pResidual = 700.0f;
    rig.Search().MultiZSearch(lineZ, {});
    const TComplex z = rig.evaluator.zf;
    EXPECT_NEAR(11547.0 / std::abs(std::complex<double>(2.0 + z.re, 6.4 + z.im)), 1000.0, 1.0);
    EXPECT_EQ(rig.texts.temp.substr(0, 4), "Z = ");
    EXPECT_NE(rig.texts.temp.find(" + j "), std::string::npos);
    EXPECT_EQ(rig.shown.rounds, OneToTwenty()) << "the halvings after the doublings";
  }
  {
    // A setting no impedance reaches: twenty factors 1 .. 524288, then the message.
    SearchRig rig(current);
    rig.state.currentSetting = 0.001f;
    rig.Search().MultiZSearch(lineZ, {});
    ASSERT_EQ(rig.evaluator.impedances.size(), 20u);
    EXPECT_EQ(rig.evaluator.impedances.front().re, 1.0f);
    EXPECT_EQ(rig.evaluator.impedances.back().re, 524288.0f);
    EXPECT_EQ(rig.texts.test, "no solution up to 524288*Z");
    EXPECT_TRUE(rig.shown.rounds.empty()) << "the doublings are not rounds";
    EXPECT_EQ(rig.evaluator.zf.re, 0.5f);
    EXPECT_EQ(rig.evaluator.zf.im, 0.0f);
    EXPECT_TRUE(rig.texts.temp.empty());
  }
  {
    // The calculated relay's current out of range: refused, named by its transformer.
    SearchRig rig([&](const FaultPlace& p, const TComplex& zf) {
      return PairCurrents{current(p, zf).coordinated, std::numeric_limits<float>::infinity()};
    });
    rig.state.currentSetting = 1000.0f;
    rig.state.marks.pResidual = 700.0f;
    rig.Search().MultiZSearch(lineZ, {});
    EXPECT_EQ(rig.texts.test, "results out of range at CT1");
    EXPECT_TRUE(rig.texts.temp.empty());
    EXPECT_TRUE(rig.texts.measCurrent.empty());
    EXPECT_FALSE(rig.texts.ctBoxesShown);
    EXPECT_EQ(rig.evaluator.zf.re, 0.5f);
  }
}

// A path of three lines whose coordinated current falls along it.
std::vector<PathLine> ThreeLinePath() {
  return {{nullptr, -1, 1, 2, 1, 2, false}, {nullptr, -1, 2, 1, 2, 3, true}, {nullptr, -1, 1, 2, 3, 4, false}};
}

TEST(CoordinationSearchTest, PathWalkProbesEachLineAndBisectsTheCrossedOne) {
  // Node currents 3000, 2700, 2300, 2000 along the path; on a line linear between its ends.
  SearchRig rig([](const FaultPlace& p, const TComplex&) {
    const float at[] = {0.0f, 3000.0f, 2700.0f, 2300.0f, 2000.0f};
    if (p.node > 0) return PairCurrents{at[p.node], 100.0f};
    // The crossed line is the second, walked from pin b: position 1 is its upstream end.
    const float x = 1.0f - p.position;
    return PairCurrents{2700.0f + (2300.0f - 2700.0f) * x, 100.0f};
  });
  CoordinationSearch search = rig.Search();
  const std::vector<PathLine> path = ThreeLinePath();
  search.PathWalk(path);
  std::vector<int> probed;
  for (const FaultPlace& p : rig.evaluator.places)
    if (p.node > 0) probed.push_back(p.node);
  // The first line at both ends, the next at its downstream end; the crossing stops it.
  EXPECT_EQ(probed, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(rig.texts.faultEdit, "?? (node 7)");
  // 2400 A lies three quarters of the way from node 2 (2700 A) to node 3 (2300 A), and the
  // line runs from pin b: position 0.25.
  EXPECT_NEAR(rig.evaluator.places.back().position, 0.25f, 1e-4f);
  EXPECT_EQ(rig.texts.test, "20");
}

TEST(CoordinationSearchTest, PathWalkOutcomesWithoutACrossing) {
  struct Case {
    const char* what;
    float first, last;
    const char* text;
  };
  const Case cases[] = {
      {"rising", 1000, 1500, "Warning: Current increases in CT1 and decreases in CT2"},
      {"below", 2000, 1500, "current setting too large"},
      {"above", 5000, 3000, "End of zone not found (Ikz > Isz). Try multiZ-button (or next zone)"},
  };
  for (const Case& c : cases) {
    SearchRig rig([&](const FaultPlace& p, const TComplex&) {
      return PairCurrents{p.node == 1 ? c.first : c.last, 100.0f};
    });
    rig.Search().PathWalk(ThreeLinePath());
    EXPECT_EQ(rig.texts.test, c.text) << c.what;
  }
}

}  // namespace
}  // namespace netprot
