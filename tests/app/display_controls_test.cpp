// The result display controls: the phase button's cycle after each calculation, the result
// time's edit and spin steps, the final time, and the commands closed to unsymmetrical loads.

#include "app/display_controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/calculation_controller.h"
#include "app/diagram_controls.h"
#include "app/program_diagram.h"
#include "editor/result_display.h"
#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/results/calculation_codes.h"
#include "model/results/calculation_progress.h"
#include "program_diagram_fixture.h"

namespace netprot {
namespace {

namespace Op = ApplOpCode;
namespace Method = FaultMethodCode;

// The captions a plain click steps through from "a" until it is back at "a".
std::vector<std::string> PhaseCycle(int faultMethod, int applOp, int commandCode = 0) {
  // Each caption is fed back in as the start of the next plain click. The limit of ten entries
  // ends the loop if a cycle never returns to "a"; the longest cycle expected below has seven.
  std::vector<std::string> captions = {"a"};
  do {
    captions.push_back(NextPhaseCaption(captions.back(), true, faultMethod, applOp, commandCode, 1));
  } while (captions.back() != "a" && captions.size() < 10);
  return captions;
}

TEST(PhaseButton, EachCalculationCyclesThroughItsQuantities) {
  using V = std::vector<std::string>;
  EXPECT_EQ(PhaseCycle(Method::SuperpositionWithMachines, Op::ThreePhaseFault), (V{"a", "b", "c", "a"}));
  // A fault between two phases without earth has no zero sequence, so the cycle goes from "-" back
  // to "a"; the earth fault below adds "0".
  EXPECT_EQ(PhaseCycle(Method::SuperpositionWithMachines, Op::LineToLineFault), (V{"a", "b", "c", "+", "-", "a"}));
  EXPECT_EQ(PhaseCycle(Method::SuperpositionWithMachines, Op::LineToEarthFault),
            (V{"a", "b", "c", "+", "-", "0", "a"}));
  // The operation code only says that all buses are faulted; the command code tells which kind of
  // fault it was, and so whether a zero sequence belongs in the cycle.
  EXPECT_EQ(PhaseCycle(Method::AllBusSuperposition, Op::FaultAtAllBuses, CommandCodes::AllBusLineToLine),
            (V{"a", "b", "c", "+", "-", "a"}));
  // IEC 60909 results are magnitudes of phases only.
  EXPECT_EQ(PhaseCycle(Method::Iec60909, Op::LineToEarthFault), (V{"a", "b", "c", "a"}));
  // Under either IEC method a sequence caption left on the button leads to "a", with a plain click
  // as with an Alt-click, which would otherwise keep the quantity and change only its label.
  for (const char* sequence : {"+", "-", "-*3", "0", "0*3"}) {
    SCOPED_TRACE(sequence);
    EXPECT_EQ(NextPhaseCaption(sequence, true, Method::Iec60909, Op::LineToEarthFault, 0, 1), "a");
    EXPECT_EQ(NextPhaseCaption(sequence, false, Method::AllBusIec, Op::FaultAtAllBuses, 22, 3), "a");
  }
}

TEST(PhaseButton, AltOnlyRelabelsWithTheSequenceFactor) {
  const int earth = Op::LineToEarthFault;
  const int method = Method::SuperpositionWithMachines;
  // With false as second argument the quantity stays and the label follows the factor: "-" becomes
  // "-*3" at 3 and goes back to "-" at 1. Phases and "+" have no tripled label.
  EXPECT_EQ(NextPhaseCaption("-", false, method, earth, 0, 3), "-*3");
  EXPECT_EQ(NextPhaseCaption("-*3", false, method, earth, 0, 1), "-");
  EXPECT_EQ(NextPhaseCaption("0", false, method, earth, 0, 3), "0*3");
  // A plain click moves on and keeps the factor: from the tripled negative sequence to the tripled
  // zero sequence.
  EXPECT_EQ(NextPhaseCaption("-*3", true, method, earth, 0, 3), "0*3");
  EXPECT_EQ(NextPhaseCaption("-", false, method, Op::LineToLineFault, 0, 3), "-*3");
  EXPECT_EQ(NextPhaseCaption("b", false, method, earth, 0, 3), "b");
  EXPECT_EQ(NextPhaseCaption("+", false, method, earth, 0, 3), "+");
  EXPECT_EQ(NextPhaseCaption("anything", false, method, earth, 0, 1), "a");

  // Sets 1 to 3 are the phases, 4 to 6 the sequences "+", "-" and "0". The factor is no part of
  // the set, so "-" and "-*3" are both 5.
  EXPECT_EQ(DisplaySetOfCaption("-*3"), 5);
  EXPECT_EQ(DisplaySetOfCaption("0*3"), 6);
  EXPECT_EQ(DisplaySetOfCaption("+"), 4);
  EXPECT_EQ(DisplaySetOfCaption("c"), 3);
  EXPECT_EQ(PhaseCaptionColour(2, 1), clBlue);
  EXPECT_EQ(PhaseCaptionColour(5, 1), clYellow);
  // The factor alters the colour even where it leaves the caption alone: phase b is blue at 1 and
  // aqua at 3.
  EXPECT_EQ(PhaseCaptionColour(2, 3), clAqua);
  EXPECT_EQ(PhaseCaptionColour(6, 3), clRed);
}

// One row of the spin table: a time in seconds and the times one step above and one step below it.
struct StepCase {
  float from;
  float up;
  float down;
};

TEST(ResultTime, SpinStepsByDecades) {
  // The step down is the largest power of ten not above the time: 0.5 moves by 0.1 and 25 by 10.
  // Close to the top of a decade the step up is already the next one: 0.095 rises by 0.1 but falls
  // by 0.01, and 9.5 rises by 10 but falls by 1.
  const StepCase cases[] = {
      {0.0f, 0.001f, 0.0f},     {0.0009f, 0.0019f, 0.0f}, {0.0015f, 0.0025f, 0.001f}, {0.005f, 0.006f, 0.004f},
      {0.095f, 0.195f, 0.085f}, {0.5f, 0.6f, 0.4f},       {9.5f, 19.5f, 8.5f},        {25.0f, 35.0f, 15.0f},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.from);
    // The times are singles, so sums such as 0.095 + 0.1 are not exact; the tolerance is a
    // thousandth of the smallest step.
    EXPECT_NEAR(TimeStepUp(c.from), c.up, 1e-6f);
    EXPECT_NEAR(TimeStepDown(c.from), c.down, 1e-6f);
  }
  // A full step down from 0.0015 would give 0.0005, below the first step, so the result is held at
  // 0.001; from below 0.001 it drops to 0.
  EXPECT_EQ(TimeStepDown(0.0015f), 0.001f) << "exactly the first step";
  EXPECT_EQ(TimeStepDown(0.0009f), 0.0f);
  EXPECT_EQ(SpinTimeText(0.001f), "0.001");
  EXPECT_EQ(SpinTimeText(0.1f), "0.100");
  // The single nearest to 0.195 lies just under it, so two decimals give 0.19 and not 0.20. The
  // times up to 0.1 in these checks have three decimals.
  EXPECT_EQ(SpinTimeText(0.195f), "0.19") << "two decimals of 0.195 as a single";
  EXPECT_EQ(SpinTimeText(0.25f), "0.25");
  EXPECT_EQ(SpinTimeText(0.0f), "0.000");
}

TEST(FinalTime, CyclesTenHundredOne) {
  const FinalTimeView hundred = NextFinalTime("10s");
  EXPECT_EQ(hundred.caption, "100s");
  EXPECT_EQ(hundred.colour, clRed);
  EXPECT_EQ(hundred.stepCount, 41);
  EXPECT_EQ(hundred.timeRangeIndex, 2);
  const FinalTimeView one = NextFinalTime(hundred.caption);
  EXPECT_EQ(one.caption, "1s");
  EXPECT_EQ(one.colour, clBlue);
  EXPECT_EQ(one.stepCount, 21);
  EXPECT_EQ(one.timeRangeIndex, 0);
  const FinalTimeView ten = NextFinalTime(one.caption);
  EXPECT_EQ(ten.caption, "10s");
  EXPECT_EQ(ten.colour, clGreen);
  EXPECT_EQ(ten.stepCount, 28);
  EXPECT_EQ(ten.timeRangeIndex, 1);
  // The index orders the ranges by length, not by clicks: the clicks above give 2, 0, 1, while the
  // bounds rise 1, 10, 100 with the index.
  EXPECT_EQ(TimeRangeBound(0), 1.0f);
  EXPECT_EQ(TimeRangeBound(1), 10.0f);
  EXPECT_EQ(TimeRangeBound(2), 100.0f);
}

// Each button's place is as wide as the widest caption listed for it: every caption its
// clicks give, with its font, is listed.
TEST(BarCaptions, EveryCaptionAButtonShowsIsListedForIt) {
  // The font is part of the match, because the same text has another width in the symbol font.
  const auto listed = [](BarButton button, std::string_view caption, bool symbolFont = false) {
    const std::span<const BarCaption> captions = CaptionsShownBy(button);
    return std::any_of(captions.begin(), captions.end(),
                       [&](const BarCaption& c) { return c.text == caption && c.symbolFont == symbolFont; });
  };
  // Each cycle from the caption the button starts with, round twice.
  const struct {
    BarButton button;
    ButtonView (*next)(std::string_view);
    std::string first;
  } cycles[] = {
      {BarButton::Voltage, NextVoltageButton, kSquareRootVoltCaption},
      {BarButton::BusVoltages, NextBusButton, ""},
      {BarButton::ZeroVoltage, NextZeroVoltButton, "+-"},
      {BarButton::DistanceEquation, NextDistanceEquationButton, "auto"},
  };
  for (const auto& cycle : cycles) {
    std::string caption = cycle.first;
    // The caption shown is the only state of these cycles, so it is handed back in for the next
    // click. Eight clicks go twice round a cycle of up to four captions.
    for (int click = 0; click < 8; ++click) {
      const ButtonView view = cycle.next(caption);
      EXPECT_TRUE(listed(cycle.button, view.caption, view.font == "symbol"))
          << static_cast<int>(cycle.button) << " \"" << view.caption << '"';
      caption = view.caption;
    }
  }
  std::string finalTime = "10s";
  for (int click = 0; click < 4; ++click) {
    finalTime = NextFinalTime(finalTime).caption;
    EXPECT_TRUE(listed(BarButton::FinalTime, finalTime)) << finalTime;
  }
  for (int set = 1; set <= 6; ++set)
    for (int factor : {1, 3}) EXPECT_TRUE(listed(BarButton::Phase, PhaseCaptionOfSet(set, factor))) << set;
  for (bool down : {false, true}) EXPECT_TRUE(listed(BarButton::PolarOrRectangular, ComplexFormButton(down).caption));
  // A third caption besides those of the two button states, so it needs its own check.
  EXPECT_TRUE(listed(BarButton::PolarOrRectangular, kComplexCaption));
  for (CtBoxMode mode : {CtBoxMode::None, CtBoxMode::Current, CtBoxMode::Power, CtBoxMode::PowerFactor})
    EXPECT_TRUE(listed(BarButton::ShownQuantity, CtBoxButtonOf(mode).caption));
  for (const char* caption :
       {kInitialStateUpCaption, kInitialStateDownCaption, kNoOldInitialState, kInitialStateQuestion})
    EXPECT_TRUE(listed(BarButton::InitialState, caption)) << caption;
  // The caption the button is built with counts as well, since it stands there before a click
  // replaces it.
  EXPECT_TRUE(listed(BarButton::InitialState, BarButtonOf(BarButton::InitialState).caption));
  // A button whose caption stays lists none.
  EXPECT_TRUE(CaptionsShownBy(BarButton::IecMethod).empty());
}

TEST(Badges, APressOnTheCornerClearsThePicture) {
  // The corner covers 0 to 9 in both directions; one coordinate at 10 is enough to be outside it.
  EXPECT_TRUE(ClearsPicture(0, 0));
  EXPECT_TRUE(ClearsPicture(9, 9));
  EXPECT_FALSE(ClearsPicture(10, 3));
  EXPECT_FALSE(ClearsPicture(3, 10));
}

// The members stand in the order they must be built: controls is handed the other two. All work on
// the fixture's one diagram, so a test can set its calculation state directly instead of running a
// calculation.
class DisplayControlsTest : public testing::ProgramDiagramTest {
 protected:
  ResultDisplay display{diagram};
  CalculationController calculations{diagram};
  DisplayControls controls{diagram, display, calculations};
};

TEST_F(DisplayControlsTest, TheTimeEditKeepsTheTimeOfAnyTextOutOfRange) {
  // Two clicks lead from "10s" over "100s" to "1s", so that the upper bound for the times typed
  // below is 1.
  FinalTimeView view = controls.FinalTimeClick("10s");
  view = controls.FinalTimeClick(view.caption);
  ASSERT_EQ(diagram.Calculation().timeRangeIndex, 0) << "the 1 s range";
  EXPECT_EQ(diagram.Calculation().stepCount, 21);

  TimeEditView edited = controls.TimeEdited("0.5", false);
  EXPECT_TRUE(edited.changed);
  EXPECT_EQ(edited.ground, TimeEditGround::Yellow);
  EXPECT_EQ(diagram.Calculation().displayTime, 0.5f);
  EXPECT_FALSE(edited.voltagePhasors) << "only the solved network has voltage phasors";
  EXPECT_FALSE(edited.reportVoltages);

  // One text beyond the 1 s range, one negative and one with a letter after the number: each turns
  // the ground red and leaves the last accepted time in force.
  for (const char* wrong : {"2", "-0.1", "1x"}) {
    SCOPED_TRACE(wrong);
    edited = controls.TimeEdited(wrong, false);
    EXPECT_EQ(edited.ground, TimeEditGround::Red);
    EXPECT_EQ(diagram.Calculation().displayTime, 0.5f);
  }
  EXPECT_EQ(controls.TimeEdited("0,25", false).ground, TimeEditGround::Yellow) << "either separator";
  EXPECT_EQ(diagram.Calculation().displayTime, 0.25f);
  // These can be the beginning of a number still being typed, so they count as no change instead
  // of a wrong entry.
  for (const char* typing : {"", "-", "+", "e", "E"}) EXPECT_FALSE(controls.TimeEdited(typing, false).changed);
  EXPECT_EQ(diagram.Calculation().displayTime, 0.25f);

  // Time 0 is accepted like other times in range but has its own white ground and asks for the
  // voltages to be reported. The second argument tells whether the results are those of IEC 60909.
  edited = controls.TimeEdited("0", true);
  EXPECT_EQ(edited.ground, TimeEditGround::White);
  EXPECT_EQ(diagram.Calculation().displayTime, 0.0f);
  EXPECT_TRUE(edited.reportVoltages);
  EXPECT_FALSE(edited.voltagePhasors) << "IEC 60909 results have no voltage phasors";
  EXPECT_TRUE(controls.TimeEdited("0", false).voltagePhasors);

  // The spin buttons start from the stored time, not from the text in the edit, so setting the
  // state is enough here.
  diagram.Calculation().displayTime = 0.095f;
  EXPECT_EQ(controls.TimeSpinUp(), "0.19") << "0.195, in two decimals";
  diagram.Calculation().displayTime = 0.0015f;
  EXPECT_EQ(controls.TimeSpinDown(), "0.001");
}

TEST_F(DisplayControlsTest, ThePhaseButtonSetsTheQuantityOfEveryComponent) {
  TComp& load = Place("Load_d", 100, 100);
  diagram.Calculation().applOp = Op::LineToEarthFault;
  diagram.Calculation().faultMethod = Method::SuperpositionWithMachines;
  // Three clicks go from "a" over "b" and "c" to "+", which is set 4 for the component and for the
  // default in the settings alike.
  for (int k = 0; k < 3; ++k) controls.PhaseButtonClick(false);
  EXPECT_EQ(controls.Phase().caption, "+");
  EXPECT_EQ(load.Results().GetSetToBeDisplayed(), 4);
  EXPECT_EQ(diagram.Settings().defaultDisplaySet, 4);
  controls.PhaseButtonClick(false);
  const PhaseButtonView& alt = controls.PhaseButtonClick(true);
  // The Alt-click stays on set 5 and raises the factor to 3, which changes the label and turns the
  // colour from yellow to red.
  EXPECT_EQ(alt.caption, "-*3");
  EXPECT_TRUE(alt.threeTimesChecked);
  EXPECT_EQ(alt.colour, clRed);
  EXPECT_EQ(diagram.Calculation().sequenceFactor, 3);
  EXPECT_EQ(load.Results().GetSetToBeDisplayed(), 5);
  // The menu item switches the same factor as the Alt-click: from 3 back to 1, still on the
  // negative sequence.
  EXPECT_EQ(controls.ThreeTimesItemClick().caption, "-");
  EXPECT_EQ(diagram.Calculation().sequenceFactor, 1);

  // Choosing IEC 60909 or clearing the results steps a sequence on to a phase.
  diagram.Calculation().faultMethod = Method::Iec60909;
  EXPECT_EQ(controls.StepPhaseIfSequence().caption, "a");
  EXPECT_EQ(load.Results().GetSetToBeDisplayed(), 1);
  // A second call finds a phase on show and changes nothing, so the step may be repeated without
  // moving the display on.
  EXPECT_EQ(controls.StepPhaseIfSequence().caption, "a") << "a phase stays";
}

// A calculation command's click leaves no sequence on show that its calculation does not
// give: the three-phase fault, the operating points, the open lines and clearing step a
// sequence on, the line-to-line fault only the zero sequence, the earth faults none.
TEST_F(DisplayControlsTest, EachCalculationCommandStepsTheSequenceItDoesNotGive) {
  using C = CalculationCommand;
  struct Case {
    C command;
    const char* before;
    const char* after;
  };
  // clang-format off
  const Case cases[] = {
      {C::ThreePhaseFault, "+", "a"}, {C::ThreePhaseFault, "-", "a"}, {C::ThreePhaseFault, "0", "a"},
      {C::ThreePhaseFault, "b", "b"},
      {C::LineToLineFault, "+", "+"}, {C::LineToLineFault, "-", "-"}, {C::LineToLineFault, "0", "a"},
      {C::LineToEarthFault, "-", "-"}, {C::LineToLineToEarthFault, "0", "0"}, {C::SequenceImpedances, "+", "+"},
      {C::LoadFlow, "+", "a"}, {C::LoadFlow, "-", "a"}, {C::LoadFlow, "0", "a"}, {C::LoadFlow, "c", "c"},
      {C::SolveNetwork, "-", "a"}, {C::GivenOutputVoltages, "0", "a"}, {C::LoadFlowWithTaps, "-", "a"},
      {C::OutputVoltagesWithTaps, "+", "a"},
      // The open lines have every sequence: one step on.
      {C::OneOpenLine, "-", "0"}, {C::TwoOpenLines, "0", "a"},
      {C::ClearResults, "-", "a"},
  };
  // clang-format on
  TComp& load = Place("Load_d", 100, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(CommandRow(c.command).button) + " from " + c.before);
    // The results of a superposition earth fault, with the display on `before`.
    CalculationState& state = diagram.Calculation();
    // An earth fault by superposition offers all six quantities, so the button can be brought to
    // any `before` in the table. All three fields are set again because the click of the previous
    // row may have changed them.
    state.applOp = Op::LineToEarthFault;
    state.commandCode = CommandCodes::LineToEarthFault;
    state.faultMethod = Method::SuperpositionWithMachines;
    // The display still stands where the previous row left it. Seven clicks are more than one
    // round of the six captions, so the loop ends even if `before` is never met, and the assertion
    // below then reports it.
    for (int k = 0; k < 7 && controls.Phase().caption != c.before; ++k) controls.PhaseButtonClick(false);
    ASSERT_EQ(controls.Phase().caption, c.before);
    // The click only prepares the calculation, and nothing is called on controls: the phase has to
    // move with the click itself, before results exist.
    ASSERT_TRUE(calculations.Click(c.command).prepared);
    EXPECT_EQ(controls.Phase().caption, c.after);
    EXPECT_EQ(load.Results().GetSetToBeDisplayed(), DisplaySetOfCaption(c.after));
  }
}

TEST_F(DisplayControlsTest, BusButtonCyclesButNotDuringTheFaultsAtAllBuses) {
  ButtonView view = controls.BusClick("");
  EXPECT_EQ(view.caption, "    V");
  EXPECT_TRUE(view.down);
  view = controls.BusClick(view.caption);
  EXPECT_EQ(view.caption, "    pu");
  EXPECT_EQ(view.colour, clFuchsia);
  diagram.Calculation().applOp = Op::FaultAtAllBuses;
  // While the faults at all buses are on show the click hands the caption back unchanged; once
  // they are cleared the cycle goes on from there.
  EXPECT_EQ(controls.BusClick(view.caption).caption, "    pu");
  diagram.Calculation().applOp = Op::Cleared;
  view = controls.BusClick(view.caption);
  EXPECT_EQ(view.caption, "");
  EXPECT_FALSE(view.down);
}

// What a calculation announces while it runs is shown only when it succeeds; a failed one
// takes the result boxes away.
TEST_F(DisplayControlsTest, AFailedRunShowsNoneOfWhatItAnnounced) {
  TComp& load = Place("Load_d", 100, 100);
  diagram.Calculation().applOp = Op::NetworkSolved;
  display.ShowResults(load);
  ASSERT_NE(load.Results().GetResPoint(), nullptr);
  bool succeeds = false;
  // -1 means that the work never ran, so the 0 expected below proves both that it ran and that no
  // results were on show meanwhile.
  int shownWhileRunning = -1;
  // The work stands in for the real calculation. It captures the locals by reference, so one
  // function serves both runs and changing succeeds is enough to switch the outcome.
  calculations.SetWork(CalculationWork::IsolatedUnsymmetricalLoads, [&] {
    load.Results().PutVar(1, "test", 500.0f);
    diagram.Events().results.Notify(ResultEvent::ComponentResults, &load);
    shownWhileRunning = display.ShowsResults() ? 1 : 0;
    return succeeds;
  });
  EXPECT_FALSE(calculations.RunUnbalancedLoads().success);
  EXPECT_EQ(shownWhileRunning, 0);
  EXPECT_EQ(load.Results().GetResPoint(), nullptr);
  display.ShowResults(load);
  // The 500 stored during the failed run must not reach a box even when one is asked for
  // afterwards.
  EXPECT_EQ(load.Results().GetResPoint(), nullptr) << "nothing of the failed run";

  succeeds = true;
  EXPECT_TRUE(calculations.RunUnbalancedLoads().success);
  EXPECT_TRUE(display.ShowsResults());
  display.ShowResults(load);
  EXPECT_NE(load.Results().GetResPoint(), nullptr);
}

// A stopped run puts the results from before it back: the boxes stay and show them, and
// the next click opens one.
TEST_F(DisplayControlsTest, AStoppedRunLeavesTheBoxesOfTheResultsBeforeIt) {
  TComp& load = Place("Load_d", 100, 100);
  TComp& other = Place("Load_d", 300, 100);
  diagram.Calculation().applOp = Op::NetworkSolved;
  load.Results().PutVar(1, "test", 230.0f);
  other.Results().PutVar(1, "test", 400.0f);
  display.ShowResults(load);
  ASSERT_NE(load.Results().GetResPoint(), nullptr);
  // A copy, taken before the run, because the box and its lines may be rebuilt while the run is
  // stopped.
  const std::vector<std::string> shown = load.Results().GetResPoint()->lines;
  // The return type has to be spelled out: the body only throws, so it would be deduced as void.
  calculations.SetWork(CalculationWork::IsolatedUnsymmetricalLoads, [&]() -> bool {
    load.Results().PutVar(1, "test", 500.0f);
    diagram.Events().results.Notify(ResultEvent::ComponentResults, &load);
    // Stopping travels as an exception, apart from returning false. After false the boxes go;
    // after this the earlier results return, so the box must show the lines made from 230 and not
    // from 500.
    throw CalculationStopped();
  });
  EXPECT_TRUE(calculations.RunUnbalancedLoads().failure);
  EXPECT_TRUE(display.ShowsResults());
  ASSERT_NE(load.Results().GetResPoint(), nullptr);
  EXPECT_EQ(load.Results().GetResPoint()->lines, shown);
  display.ShowResults(other);
  EXPECT_NE(other.Results().GetResPoint(), nullptr);
}

TEST_F(DisplayControlsTest, DistanceRelayOptionsAreStored) {
  ButtonView view = controls.DistanceEquationClick("auto");
  EXPECT_EQ(view.caption, "phase");
  EXPECT_EQ(view.colour, clRed);
  // The setting holds the button's caption itself, so a changed caption also changes what is
  // stored.
  EXPECT_EQ(diagram.Settings().distancePlaneMode, "phase");
  view = controls.DistanceEquationClick(view.caption);
  EXPECT_EQ(view.caption, "grnd");
  EXPECT_EQ(view.colour, clGreen);
  view = controls.DistanceEquationClick(view.caption);
  EXPECT_EQ(view.caption, "auto");
  EXPECT_EQ(view.colour, clBlue);
  EXPECT_FALSE(controls.HasDistanceRelay());
  // The answer follows the components present at the moment of the call; placing a relay is enough
  // to change it.
  Place("measZ_d", 100, 100);
  EXPECT_TRUE(controls.HasDistanceRelay());

  view = controls.ZeroVoltClick("+-");
  EXPECT_EQ(view.caption, "\xD8");
  EXPECT_EQ(view.colour, clRed);
  EXPECT_EQ(view.hint, "Use phase diff. for distance relays at 0 Volt");
  EXPECT_EQ(diagram.Settings().zeroVoltageMode, "\xD8");
  view = controls.ZeroVoltClick(view.caption);
  EXPECT_EQ(view.caption, "+-");
  EXPECT_EQ(view.colour, clBlue);
  EXPECT_EQ(diagram.Settings().zeroVoltageMode, "+-");

  // The relay chart is told each time, to lay itself out with the label of the one in use.
  int told = 0;
  // The handler counts through a reference to told, which is declared first and so outlives the
  // subscription.
  const Subscription chart = diagram.Events().negativeSequenceFactorChanged.Subscribe([&] { ++told; });
  // The factor runs opposite to the argument: true stores 0 and false stores 1. Both calls notify,
  // hence the count of 2.
  controls.UseNegativeSequenceOnce(true);
  EXPECT_EQ(diagram.Calculation().negSeqRelayFactor, 0);
  controls.UseNegativeSequenceOnce(false);
  EXPECT_EQ(diagram.Calculation().negSeqRelayFactor, 1);
  EXPECT_EQ(told, 2);
}

}  // namespace
}  // namespace netprot
