// The impedance-sum calculator: totals and their captions, the log, referral of
// transformers, the once-only rule, the per-km copy, and the Analyze sheet's search.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "component_builders.h"
#include "model/component/component.h"
#include "model/component/component_label.h"
#include "model/diagram/diagram.h"
#include "model/kinds/lines.h"
#include "model/kinds/transformers.h"
#include "params/family_procedures.h"
#include "params/impedance_sum.h"
#include "params/impedance_sum_help.h"
#include "params/line_window.h"
#include "params/trafo3w_procedures.h"
#include "params_fixture.h"
#include "untold_removal.h"

namespace netprot {
namespace {

using testing::ParamWindowTest;

// Solves by announcing the sum's solution; records moves, the marker and the transformers
// the " Z0 ? " box is shown for, and answers it with `zeroSequence`.
class RecordingSumPort final : public ImpedanceSumPort {
 public:
  explicit RecordingSumPort(TCompSet& diagram) : diagram_(diagram) {}
  void SolveForSum(TComp&) override {
    ++solves;
    diagram_.Events().results.Notify(ResultEvent::ImpedanceSumSolved, nullptr);
  }
  int MainWidth() const override { return 800; }
  int MainHeight() const override { return 600; }
  void ShiftDiagram(int dx, int dy) override { shifts.push_back({dx, dy}); }
  void ShowMarker(const TComp* at) override { marker = at; }
  std::optional<bool> AskZeroSequence(const TComp& transformer) override {
    askedZeroSequence.push_back(&transformer);
    return zeroSequence ? zeroSequence() : std::nullopt;
  }

  std::function<std::optional<bool>()> zeroSequence;
  std::vector<const TComp*> askedZeroSequence;
  int solves = 0;
  std::vector<Point> shifts;
  const TComp* marker = nullptr;

 private:
  TCompSet& diagram_;
};

class ImpedanceSumTest : public ParamWindowTest {
 protected:
  ImpedanceSumTest() { sum.SetPort(&port); }

  TComp& Line(float km, float r1 = 0.125f, float x1 = 0.5f, float r0 = 0.375f, float x0 = 1.5f) {
    TComp& line = Place("Trline_d_img");
    using L = LinePar;
    return testing::Set(
        line, {{L::R1, r1}, {L::B, 0.0}, {L::X1, x1}, {L::Length, km}, {L::R0, r0}, {L::X0, x0}, {L::Parall, 1.0}});
  }
  void Click(TComp& c) { LineMouseDw(c); }

  ImpedanceSum sum{diagram};
  RecordingSumPort port{diagram};
};

TEST_F(ImpedanceSumTest, TwoLinesGiveTheTotalsTheirCaptionsAndALogLineEach) {
  TComp& a = Line(8);
  TComp& b = Line(4);
  a.PutLabel("first");
  sum.SetTool(ImpedSumTool::Add);
  Click(a);
  Click(b);
  const ImpedSumTexts& t = sum.SumTexts();
  EXPECT_EQ(t.r, "R = 1.5");
  EXPECT_EQ(t.x, "X = 6");
  EXPECT_EQ(t.length, "Total length = 12 km");
  EXPECT_EQ(t.z, "|Z| = 6.1847  \xD8\xB0= 75.964");
  EXPECT_EQ(t.k0, "k0 = 0.66667+0j");
  ASSERT_EQ(sum.Log().size(), 3u);
  EXPECT_EQ(sum.Log()[0].text.size(), 88u);
  EXPECT_EQ(sum.Log()[1].text.size(), 88u);
  EXPECT_EQ(sum.Log()[1].text.substr(0, 10), "     first");
  EXPECT_EQ(sum.LogPosition(), 90 + 2 * 90);
  const LinePerKm perKm = sum.PerKm();
  EXPECT_FLOAT_EQ(perKm.r1, 0.125f);
  EXPECT_FLOAT_EQ(perKm.length, 12.0f);
}

TEST_F(ImpedanceSumTest, ALosslessSumHasItsEarthReturnFactor) {
  sum.SetTool(ImpedSumTool::Add);
  Click(Line(10, 0.0f, 0.4f, 0.0f, 1.2f));
  EXPECT_EQ(sum.SumTexts().k0, "k0 = 0.66667+0j");
}

TEST_F(ImpedanceSumTest, AComponentIsSummedOnceAndSubtractingMakesRoomAgain) {
  TComp& a = Line(8);
  sum.SetTool(ImpedSumTool::Add);
  Click(a);
  Click(a);
  EXPECT_TRUE(sum.WarningShown());
  EXPECT_EQ(sum.Summed().size(), 1u);
  EXPECT_EQ(sum.SumTexts().r, "R = 1");
  sum.DismissWarning();
  sum.SetTool(ImpedSumTool::Subtract);
  Click(a);
  EXPECT_TRUE(sum.Log().back().subtracted);
  EXPECT_EQ(sum.SumTexts().r, "R = 0");
  EXPECT_TRUE(sum.Summed().empty());
  Click(a);  // not in the sum: nothing
  EXPECT_EQ(sum.Log().size(), 3u);
  sum.SetTool(ImpedSumTool::Add);
  Click(a);
  EXPECT_FALSE(sum.WarningShown());
  EXPECT_EQ(sum.Summed().size(), 1u);
}

TEST_F(ImpedanceSumTest, AComponentLeavingTheDiagramLeavesTheSum) {
  TComp& a = Line(8);
  TComp& b = Line(4);
  sum.SetTool(ImpedSumTool::Add);
  Click(a);
  Click(b);
  diagram.Events().componentRemoved.Notify(a);
  EXPECT_EQ(sum.Summed(), std::vector<TComp*>{&b});
  EXPECT_EQ(sum.SumTexts().r, "R = 0.5");
}

TEST_F(ImpedanceSumTest, TransformersAreReferredToTheFirstComponentsVoltage) {
  sum.SetMode(ImpedSumMode::LinesAndTransformers);
  sum.SetTool(ImpedSumTool::Add);
  TComp& line = Line(1, 0, 0, 0, 0);
  line.Results().PutVar(Slot(LineVar::V1r), "test", 20e3f);
  TComp& t = Place("trafoyy_d_img");
  t.PutPar(TransformatorYYPar::R, 1.0f);
  t.PutPar(TransformatorYYPar::X, 2.0f);
  t.PutPar(TransformatorYYPar::Parall, 1.0f);
  t.Results().PutVar(Slot(TwoWindingVar::V1r), "test", 110e3f);
  Click(line);
  EXPECT_EQ(port.solves, 1);
  AddTransformerPhasors(t);
  EXPECT_EQ(port.solves, 1) << "solved for the sum already";
  EXPECT_NEAR(sum.Totals().r, 0.0330579f, 1e-7f);
  EXPECT_NEAR(sum.Totals().x, 2 * 0.0330579f, 1e-7f);
}

// One click serves both: the click is announced (the component phasor window takes the
// transformer's windings) and the main window's " Z0 ? " box is shown beside
// "Transformator Y D" and the autotransformer; the answer sums it, "cancel" leaves it out.
TEST_F(ImpedanceSumTest, TransformersThatAskArePutInByTheAnswer) {
  sum.SetMode(ImpedSumMode::LinesAndTransformers);
  sum.SetTool(ImpedSumTool::Add);
  TComp& yd = Place("TrafoYD_d_img");
  yd.PutPar(TransformatorYDPar::R, 1.0f);
  yd.PutPar(TransformatorYDPar::R0, 3.0f);
  yd.PutPar(TransformatorYDPar::Parall, 1.0f);
  std::vector<const TComp*> announced;
  const Subscription clicks = diagram.Events().componentClicked.Subscribe([&](TComp& c) { announced.push_back(&c); });
  AddTransformerPhasors(yd);
  EXPECT_EQ(announced, std::vector<const TComp*>{&yd});
  EXPECT_EQ(port.askedZeroSequence, std::vector<const TComp*>{&yd});
  EXPECT_TRUE(sum.Summed().empty()) << "cancelled";
  port.zeroSequence = [] { return false; };
  AddTransformerPhasors(yd);
  EXPECT_EQ(sum.Summed(), std::vector<TComp*>{&yd});
  EXPECT_FLOAT_EQ(sum.Totals().r0, 1e6f);
  TComp& autotrafo = Place("Autotrafo_a_img");
  port.zeroSequence = [] { return true; };
  AddTransformerPhasors(autotrafo);
  EXPECT_EQ(port.askedZeroSequence.back(), &autotrafo);
  EXPECT_EQ(sum.Summed(), (std::vector<TComp*>{&yd, &autotrafo}));
  // "Transformator D Y" asks nothing; in the mode "Lines" no transformer is summed or asked about.
  port.askedZeroSequence.clear();
  TComp& dy = Place("TrafoDY_d_img");
  AddTransformerPhasors(dy);
  EXPECT_EQ(sum.Summed().back(), &dy);
  sum.Reset();
  sum.SetMode(ImpedSumMode::Lines);
  AddTransformerPhasors(dy);
  AddTransformerPhasors(yd);
  EXPECT_TRUE(sum.Summed().empty());
  EXPECT_TRUE(port.askedZeroSequence.empty());
}

// A three-winding transformer needs its winding pair only while transformers are added or
// subtracted. The sum does not ask for it itself (the main window's box asks once for the
// sum and the R-X diagrams together); the pair taken sums it with the windings chosen.
TEST_F(ImpedanceSumTest, AThreeWindingTransformerIsSummedWithThePairTaken) {
  using P = ThreeWindingPar;
  TComp& t = testing::Set(Place("Trafo3w_d_img"), {{P::Vp, 20.0},
                                                   {P::Vs, 10.0},
                                                   {P::Vt, 10.0},
                                                   {P::X12, 2.0},
                                                   {P::X13, 3.0},
                                                   {P::X23, 5.0},
                                                   {P::R1, 0.5},
                                                   {P::R2, 0.25},
                                                   {P::R3, 0.125},
                                                   {P::Type, 1.0}});
  struct Case {
    ImpedSumMode mode;
    ImpedSumTool tool;
    bool needs;
  };
  const Case cases[] = {{ImpedSumMode::LinesAndTransformers, ImpedSumTool::Add, true},
                        {ImpedSumMode::LinesAndTransformers, ImpedSumTool::Subtract, true},
                        {ImpedSumMode::LinesAndTransformers, ImpedSumTool::None, false},
                        {ImpedSumMode::Lines, ImpedSumTool::Add, false}};
  for (const Case& c : cases) {
    sum.SetMode(c.mode);
    sum.SetTool(c.tool);
    EXPECT_EQ(sum.NeedsWindingPair(t), c.needs);
    sum.TakeWindingPair(t, 13);
    EXPECT_EQ(sum.Summed().size(), c.needs && c.tool == ImpedSumTool::Add ? 1u : 0u);
    sum.Reset();
  }
  sum.SetMode(ImpedSumMode::LinesAndTransformers);
  sum.SetTool(ImpedSumTool::Add);
  EXPECT_FALSE(sum.NeedsWindingPair(Line(1))) << "a line needs no pair";
  Trafo3wMouseDw(t);
  EXPECT_TRUE(port.askedZeroSequence.empty());
  EXPECT_TRUE(sum.Summed().empty()) << "not before its pair is chosen";
  sum.TakeWindingPair(t, 13);
  EXPECT_EQ(sum.Summed(), std::vector<TComp*>{&t});
  EXPECT_FLOAT_EQ(sum.Totals().x, 3.0f);
  EXPECT_FLOAT_EQ(sum.Totals().r, 0.5f + 0.125f * 4.0f) << "R3 referred to the primary";
}

TEST_F(ImpedanceSumTest, AnalyzeFindsTheFractionOnTheFourthOfFiveLines) {
  std::vector<TComp*> lines;
  sum.SetTool(ImpedSumTool::Add);
  for (int i = 0; i < 5; ++i) {
    lines.push_back(&Line(10, 0.1f, 0.4f, 0.3f, 1.2f));
    lines.back()->PutLabel("L" + std::to_string(i + 1));
    Click(*lines.back());
  }
  sum.SetFactorText("0.7");
  for (ImpedSumVariable v : {ImpedSumVariable::Length, ImpedSumVariable::Z, ImpedSumVariable::R}) {
    sum.SetVariable(v);
    sum.Find(false);
    EXPECT_EQ(sum.FoundPosition(), "0.50000");
    EXPECT_EQ(sum.FoundLabel(), "L4");
  }
  EXPECT_EQ(sum.PartialTexts().length, "Partial length = 35 km");
  EXPECT_TRUE(port.shifts.empty());
  sum.Find(true);
  ASSERT_EQ(port.shifts.size(), 1u);
  EXPECT_EQ(port.marker, lines[3]);
  sum.SetFactorText("1.5");
  sum.Find(true);
  EXPECT_TRUE(sum.FactorYellow());
  EXPECT_EQ(port.marker, nullptr);
}

TEST_F(ImpedanceSumTest, FindSkipsTransformersInTheSum) {
  sum.SetMode(ImpedSumMode::LinesAndTransformers);
  sum.SetTool(ImpedSumTool::Add);
  TComp& t = Place("trafoyy_d_img");
  t.PutPar(TransformatorYYPar::R, 100.0f);  // would be read as a length of 100 km
  t.PutPar(TransformatorYYPar::Parall, 1.0f);
  AddTransformerPhasors(t);
  TComp& a = Line(10);
  a.PutLabel("A");
  Click(a);
  sum.SetVariable(ImpedSumVariable::Length);
  sum.SetFactorText("0.5");
  sum.Find(false);
  EXPECT_EQ(sum.FoundLabel(), "A");
}

TEST_F(ImpedanceSumTest, TheCopyToolPutsThePerKmSumIntoTheLine) {
  sum.SetTool(ImpedSumTool::Add);
  Click(Line(8));
  Click(Line(4, 0.25f));
  TComp& target = Line(1, 9, 9, 9, 9);
  sum.SetTool(ImpedSumTool::Copy);
  Click(target);
  EXPECT_FLOAT_EQ(target.GetPar(LinePar::R1), 2.0f / 12.0f);
  EXPECT_FLOAT_EQ(target.GetPar(LinePar::Length), 12.0f);
  EXPECT_EQ(sum.Tool(), ImpedSumTool::None);
}

// With the line window showing the target, the copy goes into the window (stored with
// it); the line keeps its values until then.
TEST_F(ImpedanceSumTest, TheCopyGoesIntoTheLineWindowThatShowsTheLine) {
  diagram.Settings().paramWindowGroups = ParamWindowGroupBit(ParamWindowGroup::Lines);
  // As the program makes them: the line window first, so that it takes a click first.
  LineWindow lineWindow{diagram};
  ImpedanceSum copying{diagram};
  copying.SetPort(&port);
  copying.SetLineWindow(&lineWindow);
  copying.SetTool(ImpedSumTool::Add);
  Click(Line(8));
  Click(Line(4, 0.25f));
  TComp& target = Line(1, 9, 9, 9, 9);
  copying.SetTool(ImpedSumTool::Copy);
  Click(target);
  ASSERT_EQ(lineWindow.Component(), &target);
  ASSERT_TRUE(lineWindow.Visible());
  // The window holds its values as the texts it shows.
  EXPECT_NEAR(lineWindow.RectValue(LineForm::PerKm, line_rect::R1), 2.0f / 12.0f, 1e-6f);
  EXPECT_EQ(target.GetPar(LinePar::R1), 9.0f) << "not stored yet";
  ASSERT_TRUE(lineWindow.Store());
  EXPECT_NEAR(target.GetPar(LinePar::R1), 2.0f / 12.0f, 1e-6f);
  EXPECT_EQ(copying.Tool(), ImpedSumTool::None);
}

// Each mode has its own help, which stays open across a change of mode; the help of lines
// and transformers warns that a sum solves the network over earlier results.
TEST_F(ImpedanceSumTest, EachModeHasItsOwnHelp) {
  const auto joined = [](ImpedSumMode mode) {
    std::string text;
    for (std::string_view line : ImpedanceSumHelp(mode)) text += std::string(line) + "\n";
    return text;
  };
  const std::string lines = joined(ImpedSumMode::Lines);
  const std::string transformers = joined(ImpedSumMode::LinesAndTransformers);
  EXPECT_NE(lines, transformers);
  EXPECT_NE(lines.find("Analyze"), std::string::npos);
  EXPECT_NE(transformers.find("previous calculation are overwritten"), std::string::npos);

  EXPECT_FALSE(sum.HelpShown());
  sum.ShowHelp(true);
  sum.SetMode(ImpedSumMode::LinesAndTransformers);
  EXPECT_TRUE(sum.HelpShown());
  sum.ShowHelp(false);
  EXPECT_FALSE(sum.HelpShown());
}

// A diagram cleared or another opened frees every component at once: the sum empties and
// tells its window, which shows zeros before it paints again.
TEST_F(ImpedanceSumTest, FreedComponentsEmptyTheSumAndItsWindowIsTold) {
  sum.SetTool(ImpedSumTool::Add);
  Click(Line(8));
  int told = 0;
  std::string shownR;
  const Subscription window = sum.changed.Subscribe([&] {
    ++told;
    shownR = sum.SumTexts().r;
  });
  diagram.FreeSchComp();
  EXPECT_EQ(told, 1);
  EXPECT_EQ(shownR, "R = 0");
  EXPECT_TRUE(sum.Summed().empty());
  EXPECT_EQ(sum.Log().size(), 1u) << "the heading only";
}

// The sum finds its components, and the transformer it asks about, in the diagram at each
// use: freed without a word to it (also while the " Z0 ? " box waits), they are neither
// read, summed, analysed nor marked (the sanitizer build reports a freed component reached).
TEST_F(ImpedanceSumTest, ComponentsFreedUntoldAreNeitherReadNorSummed) {
  sum.SetMode(ImpedSumMode::LinesAndTransformers);
  sum.SetTool(ImpedSumTool::Add);
  TComp& a = Line(8);
  TComp& b = Line(4);
  b.PutLabel("B");
  Click(a);
  Click(b);
  TComp& yd = Place("TrafoYD_d_img");
  port.zeroSequence = [this, &yd] {
    testing::DestroyUntold(diagram, yd);
    return false;
  };
  AddTransformerPhasors(yd);
  testing::DestroyUntold(diagram, a);

  EXPECT_EQ(sum.Summed(), std::vector<TComp*>{&b});
  sum.SetVariable(ImpedSumVariable::Length);
  sum.SetFactorText("1");
  sum.Find(true);
  EXPECT_EQ(port.marker, nullptr) << "the freed line's 8 km are no line of the diagram";
  sum.SetFactorText("0.25");
  sum.Find(true);
  EXPECT_EQ(port.marker, &b);
  EXPECT_EQ(sum.FoundLabel(), "B");
}

}  // namespace
}  // namespace netprot
