// The fault-at-all-buses window's rules: its controls, the fault impedance it reads, and
// the runs it makes on a feeder's bus.

#include "app/all_short_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/calculation_controller.h"
#include "calc/all_bus_faults.h"
#include "editor/result_display.h"
#include "model/kinds/loads.h"
#include "model/kinds/sources.h"
#include "model/ports/message_button.h"
#include "model/results/calculation_codes.h"
#include "model/results/calculation_progress.h"
#include "program_diagram_fixture.h"
#include "reports/report_sheet.h"
#include "solver/equation_args.h"
#include "solver/network_solution.h"

// Its own namespace: its T is the all-short type, the calculation tests' T the timer.
namespace netprot::all_short_controller_test {
namespace {

using M = AllShortMethod;
using T = AllShortType;
using G = EditGround;

// Runs each text through ReadFaultImpedancePart. Comma and point give the same number, an exponent
// and surrounding blanks are accepted, and zero is the lowest value that passes. An empty or blank
// text gives no value rather than 0, and "1,5x" is refused whole instead of being read as 1.5 up
// to the stray letter.
TEST(AllShortRules, TheImpedanceEditsTakeNumbersInEitherNotationAndNoNegatives) {
  struct Case {
    const char* text;
    std::optional<float> value;
  };
  const Case cases[] = {{"1,5", 1.5f},        {"1.5", 1.5f},          {"0", 0.0f},           {"2e-1", 0.2f},
                        {" 3 ", 3.0f},        {"abc", std::nullopt},  {"", std::nullopt},    {"  ", std::nullopt},
                        {"-1", std::nullopt}, {"-0,5", std::nullopt}, {"1,5x", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<float> got = ReadFaultImpedancePart(c.text);
    // ASSERT, not EXPECT: it leaves the test on a mismatch, so the dereference of c.value below is
    // reached only when both sides hold a number.
    ASSERT_EQ(got.has_value(), c.value.has_value());
    if (got) {
      EXPECT_FLOAT_EQ(*got, *c.value);
    }
  }
}

// Either separator key comes out as the one the program uses, so with ',' set a typed '.' becomes
// ',' and the reverse. Both settings are tried because the kept and dropped keys must not depend
// on the separator.
TEST(AllShortRules, TheEditsDropEveryKeyButNumberKeysAndTakeTheProgramsSeparator) {
  for (char separator : {',', '.'}) {
    SCOPED_TRACE(separator);
    EXPECT_EQ(FilterImpedanceKey('.', separator), separator);
    EXPECT_EQ(FilterImpedanceKey(',', separator), separator);
    // Three control characters stand among the kept keys and two among the dropped ones below, so
    // the filter cannot be a plain test for printable characters; a new rule has to keep both
    // groups apart.
    for (char kept : {'0', '7', '9', 'e', 'E', '-', '+', '\x08', '\x03', '\x16'})
      EXPECT_EQ(FilterImpedanceKey(kept, separator), kept) << static_cast<int>(kept);
    for (char dropped : {'a', 'j', 'x', ' ', '\r', '\x01', '*'})
      EXPECT_EQ(FilterImpedanceKey(dropped, separator), std::nullopt) << static_cast<int>(dropped);
  }
}

// The answer depends on caption, method and type together. In the cases for IEC and Z012 a
// sequence caption steps; under superposition the fault type decides: "0" stays for a
// line-to-earth fault but steps for a line-to-line fault, where "+" stays. A phase caption such as
// "a" and an empty caption stay.
TEST(AllShortRules, ThePhaseButtonStepsOffASequenceWhereTheRunHasNone) {
  struct Case {
    const char* caption;
    M method;
    T type;
    bool steps;
  };
  const Case cases[] = {{"+", M::Iec, T::LineEarth, true},
                        {"-", M::Z012, T::AllTypes, true},
                        {"0", M::Iec, T::ThreePhase, true},
                        {"a", M::Iec, T::ThreePhase, false},
                        {"+", M::Superposition, T::ThreePhase, true},
                        {"+", M::Superposition, T::LineLine, false},
                        {"0", M::Superposition, T::LineLine, true},
                        {"0", M::Superposition, T::LineEarth, false},
                        {"", M::Iec, T::ThreePhase, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.caption) + " " + std::to_string(static_cast<int>(c.method)) + " " +
                 std::to_string(static_cast<int>(c.type)));
    EXPECT_EQ(StepsPhaseButton(c.caption, c.method, c.type), c.steps);
  }
  // The fault type picks the command code under IEC and superposition. Under Z012 the method wins:
  // the type handed in is line-to-line, yet the code is the one for sequence impedances.
  EXPECT_EQ(AllShortCommandCode(M::Iec, T::ThreePhase), CommandCodes::AllBusThreePhase);
  EXPECT_EQ(AllShortCommandCode(M::Superposition, T::LineLineEarth), CommandCodes::AllBusLineToLineToEarth);
  EXPECT_EQ(AllShortCommandCode(M::Iec, T::AllTypes), CommandCodes::AllBusAllTypes);
  EXPECT_EQ(AllShortCommandCode(M::Z012, T::LineLine), CommandCodes::AllBusSequenceImpedances);
}

// Counts the closings of the in-place edit panel.
struct PanelCloser final : EditorServices {
  // The counter is not reset between runs, so the tests note its value first and compare the
  // difference. The other overrides are empty and leave no trace in it.
  void Deactivate() override { ++closed; }
  void HideParamPanel() override {}
  void DeleteKey() override {}
  void OpenAsClicked(TComp& /*component*/) override {}
  int closed = 0;
};

// A 20 kV feeder of 500 MVA (X/R 10, Z0 = 3 Z1) on a bus: a line-to-earth fault by IEC
// 60909 gives 8.660 kA, through 1 Ohm 6.845 kA.
class AllShortRun : public testing::ProgramDiagramTest {
 protected:
  // Builds the smallest network that can carry a fault: one bus and one feeder. They are joined by
  // position alone, since nodes come from where pins and connectors meet, so the coordinates below
  // are part of the electrical set-up.
  AllShortRun() {
    all.SetMessages(messages);
    diagram.Calculation().frequency = 50.0f;
    Telcomp& busType = *diagram.GetPalette().FindType("bush_a_img_m");
    bus = diagram.NewComp(busType, {.left = 0, .top = 0, .width = 128, .height = 8});
    const Point end = bus->GetNxy(1);
    // Adding target minus present pin position moves pin 1 itself to (96, 160), whatever offset
    // the symbol gives the pin from its corner. A pin 4 below a top of 0, for example, would give
    // a new top of 0 + 160 - 4 = 156.
    bus->SetCoord(bus->Left() + 96 - end.x, bus->Top() + 160 - end.y);
    bus->PutPar(1, 20000.0f);
    feeder = &Place("feeder_u", 0, 0);
    const Point pin = feeder->GetNxy(1);
    // The same shift puts the feeder's pin at (160, 160): level with pin 1 of the bus and 64 to
    // its right, within the bar's width of 128. Moving either component alone would break the
    // connection.
    feeder->SetCoord(feeder->Left() + 160 - pin.x, feeder->Top() + 160 - pin.y);
    // Z1 is 20000² / 500e6 = 0.8 Ohm. With X/R 10 this gives R1 = 0.8 / sqrt(101) = 0.079603 and
    // X1 ten times that; R2 and X2 equal them and R0 and X0 are three times as large. The expected
    // currents in the tests rest on these figures, so they have to change together.
    const std::pair<FeederPar, float> values[] = {
        {FeederPar::Vpp, 20000.0f}, {FeederPar::R1, 0.079603f}, {FeederPar::X1, 0.796030f}, {FeederPar::R0, 0.238809f},
        {FeederPar::X0, 2.388089f}, {FeederPar::R2, 0.079603f}, {FeederPar::X2, 0.796030f}};
    for (const auto& [slot, value] : values) feeder->PutPar(slot, value);
  }

  // A run takes two calls in this order: the click records the choices and asks for the timer,
  // then the timer's handler calculates. The caption "a" keeps the phase button out of the matter.
  // EXPECT is used because gtest's ASSERT needs a function that returns void.
  AllShortOutcome Run() {
    const AllShortPreparation prep = all.CalcButClick("a");
    EXPECT_TRUE(prep.startTimer);
    return all.ShortCircTimerTimer();
  }

  // The tolerance is a share of the wanted value: 1e-4 of 8660 A allows 0.866 A either way. A
  // wanted value of 0 would demand an exact match.
  static void ExpectRelative(double got, double want, double tolerance) {
    EXPECT_LE(std::abs(got - want), tolerance * std::abs(want)) << "got " << got << ", want " << want;
  }

  ResultDisplay display{diagram};
  PanelCloser editor;
  // Declared after display and editor because it is built from them; members are constructed in
  // this order and destroyed in reverse, so the controller goes first.
  AllShortController all{diagram, display, editor};
  TComp* bus = nullptr;
  TComp* feeder = nullptr;
};

// The first two checks come before any click and pin the state a new controller starts in, which
// matches the one after the IEC button. Z012 switches off the fault types and turns both impedance
// edits silver; superposition brings them back and is the one method that enables the
// initial-state button.
TEST_F(AllShortRun, TheMethodButtonsSetTheInitialStateButtonAndTheFaultControls) {
  EXPECT_FALSE(all.View().initialStateEnabled);
  EXPECT_TRUE(all.View().faultTypesEnabled);
  const AllShortControlsView& z = all.Z012ButClick();
  EXPECT_FALSE(z.faultTypesEnabled);
  EXPECT_FALSE(z.initialStateEnabled);
  EXPECT_EQ(z.resistance, G::Silver);
  EXPECT_EQ(z.reactance, G::Silver);
  const AllShortControlsView& s = all.SuppButClick();
  EXPECT_TRUE(s.faultTypesEnabled);
  EXPECT_TRUE(s.initialStateEnabled);
  EXPECT_EQ(s.resistance, G::White);
  EXPECT_EQ(all.IECButClick().initialStateEnabled, false);
  EXPECT_EQ(all.Choices().method, M::Iec);
}

// "1,5" and "1.5" are one impedance; a text that is no number, or a negative part, turns
// its edit yellow and calculates nothing until the edit is entered again.
TEST_F(AllShortRun, TheFaultImpedanceIsReadInEitherNotationAndBadTextsAreRefused) {
  all.Choices().type = T::LineEarth;
  std::vector<float> currents;
  for (const char* text : {"1,5", "1.5"}) {
    all.Choices().resistanceText = text;
    const int closed = editor.closed;
    ASSERT_TRUE(Run().calculated) << text;
    EXPECT_EQ(editor.closed - closed, 2) << "the click closes the edit panel, and the run before it calculates";
    EXPECT_FLOAT_EQ(diagram.Calculation().coordinationFaultImpedance.re, 1.5f);
    // The text is kept as typed, so "1,5" is recorded as "1,5 + j 0" and "1.5" as "1.5 + j 0"
    // although the number is the same. The reactance part comes from the edit's starting text,
    // which this test has not touched yet.
    EXPECT_EQ(diagram.Calculation().coordinationFaultImpedanceText, std::string(text) + " + j 0");
    currents.push_back(bus->Results().GetVar(1));
  }
  // Exact equality holds here because both texts are read as the same float, so the two runs
  // calculate from identical input.
  EXPECT_EQ(currents[0], currents[1]);

  struct Bad {
    const char* resistance;
    const char* reactance;
    G resistanceGround;
    G reactanceGround;
  };
  // The third pair is bad in both parts and expects two yellow edits, so the check may not stop at
  // the first part it refuses.
  for (const Bad& bad : {Bad{"abc", "0", G::Yellow, G::White}, Bad{"1", "-2", G::White, G::Yellow},
                         Bad{"x", "-2", G::Yellow, G::Yellow}}) {
    SCOPED_TRACE(std::string(bad.resistance) + " / " + bad.reactance);
    all.Choices().resistanceText = bad.resistance;
    all.Choices().reactanceText = bad.reactance;
    // Slot 3 holds the current of the last good run at first. Zeroing it beforehand is what lets
    // the comparison below show that the refused run wrote nothing.
    bus->Results().PutMultix(3, 0x3F, Sextuple{});
    const int closed = editor.closed;
    const AllShortOutcome outcome = Run();
    EXPECT_FALSE(outcome.calculated);
    EXPECT_EQ(editor.closed - closed, 1) << "only by the click: a refused run calculates nothing";
    EXPECT_EQ(outcome.controls.resistance, bad.resistanceGround);
    EXPECT_EQ(outcome.controls.reactance, bad.reactanceGround);
    // A refused run leaves the badge as it was, since the earlier results still stand. A run that
    // starts and then fails reports Cleared instead, as the tests further down expect.
    EXPECT_EQ(outcome.badge.kind, CommandBadge::Kind::Unchanged);
    EXPECT_FALSE(outcome.reportFaults.has_value());
    EXPECT_EQ(bus->Results().GetMultix(3), Sextuple{}) << "nothing calculated";
    EXPECT_FALSE(diagram.Calculation().faultsAtBuses);
    // Both edits are entered because the last pair turned both yellow. The refused texts are still
    // in Choices at this point, so a white ground means the edit was entered again, not that its
    // text is a valid number.
    all.EditEntered(ImpedanceEdit::Resistance);
    EXPECT_EQ(all.EditEntered(ImpedanceEdit::Reactance).reactance, G::White);
    EXPECT_EQ(all.View().resistance, G::White);
  }
}

TEST_F(AllShortRun, EarthFaultByIecAndBySuperpositionOnTheSolvedNetwork) {
  all.Choices().type = T::LineEarth;
  ASSERT_TRUE(Run().calculated);
  // The fault loop is 2 Z1 + Z0 = 1.6 + 2.4 = 4 Ohm, and sqrt(3) * 20000 / 4 = 8660 A. IEC's
  // factor 1.1 raises the voltage and the feeder impedance alike and so cancels while the fault
  // impedance is zero.
  ExpectRelative(bus->Results().GetVar(1), 8660.0, 1e-4);
  EXPECT_EQ(bus->Results().GetMultix(3)[1], 0.0f) << "IEC slots hold magnitudes";
  EXPECT_EQ(diagram.Calculation().commandCode, CommandCodes::AllBusLineToEarth);
  EXPECT_EQ(diagram.Calculation().faultMethod, FaultMethodCode::AllBusIec);

  all.Choices().resistanceText = "1";
  ASSERT_TRUE(Run().calculated);
  // The fault resistance counts three times and is not scaled, so 1.1 no longer cancels: 1.1 *
  // 34641 / |(0.438 + 3) + j 4.378| = 38105 / 5.567 = 6845 A.
  ExpectRelative(bus->Results().GetVar(1), 6845.0, 1e-4);

  all.SuppButClick();
  const AllShortOutcome outcome = Run();
  ASSERT_TRUE(outcome.calculated);
  // Superposition works from the solved voltage without the factor 1.1: 34641 / |(0.398 + 3) + j
  // 3.980| = 34641 / 5.233 = 6619 A. The resistance of 1 Ohm is what separates the two methods
  // here.
  ExpectRelative(bus->Results().GetVar(1), 6619.0, 1e-4);
  EXPECT_EQ(diagram.Calculation().faultMethod, FaultMethodCode::AllBusSuperposition);
  EXPECT_EQ(outcome.badge.kind, CommandBadge::Kind::AllBuses);
  EXPECT_EQ(outcome.badge.text, "LE");
  EXPECT_EQ(outcome.badge.hint, kAllBusBadgeHint);
  ASSERT_TRUE(outcome.reportFaults.has_value());
  const AllBusFaultButtons& faults = *outcome.reportFaults;
  // The buttons are counted from 0 and the result slots from 1, so the line-to-earth button is
  // index 2 while its result is in slot 3.
  EXPECT_EQ(faults[2].down, true);
  EXPECT_TRUE(faults[2].enabled);
  for (std::size_t other : {0u, 1u, 3u}) EXPECT_FALSE(faults[other].enabled) << other;
  EXPECT_FALSE(diagram.Calculation().faultsAtBuses) << "the location flags live only during a run";
}

// A current drawn that no number can hold makes the pre-fault state of a superposition run
// infinite: the run fails, names the component, and the slots of the run before stay.
TEST_F(AllShortRun, ResultsOutOfRangeFailTheRunAndKeepThePreviousSlots) {
  all.Choices().type = T::LineEarth;
  ASSERT_TRUE(Run().calculated);
  const Sextuple slot = bus->Results().GetMultix(3);
  const float current = bus->Results().GetVar(1);
  TComp& drain = Place("CurrDrain_a", 0, 0);
  // Both arguments are worked out before SetCoord moves anything, so they use the same old pin
  // position. The drain's pin lands on the feeder's at (160, 160) and so joins the network.
  drain.SetCoord(drain.Left() + 160 - drain.GetNxy(1).x, drain.Top() + 160 - drain.GetNxy(1).y);
  drain.PutLabel("D1");
  // 1e30 lies below the float limit of about 3.4e38, so the parameter itself is stored as a finite
  // number; the range is exceeded only in what is calculated from it.
  drain.PutPar(CurrentDrainPar::Ix, 1e30f);
  all.SuppButClick();
  host.messages.clear();
  const AllShortOutcome outcome = Run();
  EXPECT_FALSE(outcome.calculated);
  EXPECT_EQ(outcome.badge.kind, CommandBadge::Kind::Cleared);
  ASSERT_FALSE(host.messages.empty());
  EXPECT_TRUE(host.messages.back().starts_with("results out of range at ")) << host.messages.back();
  EXPECT_EQ(bus->Results().GetMultix(3), slot);
  // Compared exactly, because the earlier value has to be the same number again and not a
  // recalculated one close to it.
  EXPECT_EQ(bus->Results().GetVar(1), current);
  EXPECT_EQ(drain.Results().GetVar(5), 0.0f) << "no power of the failed run stays";
}

// After a failed calculation the report holds its header only: the numbers the components
// still hold are an earlier calculation's (put back, or left beside a run that stopped).
TEST_F(AllShortRun, AReportAfterAFailedCalculationShowsNoNumberOfAnEarlierOne) {
  ReportRequest request;
  request.buttons.volt = request.buttons.pu = request.buttons.amp = request.buttons.earthFault = true;
  // Sets type and method itself, because a later step leaves the controller on superposition. More
  // than 6 lines means that results follow the header, so calling it also checks that a good run
  // is reported.
  const auto allBusReport = [&] {
    all.Choices().type = T::LineEarth;
    all.IECButClick();
    EXPECT_TRUE(Run().calculated);
    const std::vector<std::string> sheet = BuildReportSheet(diagram, request);
    EXPECT_GT(sheet.size(), 6u);
    return sheet;
  };
  // Takes the first five lines of a full report as the header. The load flow that fails next must
  // leave a sheet equal to exactly these lines.
  const std::vector<std::string> header = [&] {
    std::vector<std::string> sheet = allBusReport();
    sheet.resize(5);
    return sheet;
  }();

  // A load flow without loads does not start.
  CalculationController calculations(diagram);
  calculations.Click(CalculationCommand::LoadFlow);
  EXPECT_FALSE(calculations.TimerFired(CalculationTimer::LoadFlow).success);
  EXPECT_EQ(BuildReportSheet(diagram, request), header) << "after the load flow";

  // A fault at all buses whose results are out of range puts the earlier ones back.
  allBusReport();
  TComp& drain = Place("CurrDrain_a", 0, 0);
  drain.SetCoord(drain.Left() + 160 - drain.GetNxy(1).x, drain.Top() + 160 - drain.GetNxy(1).y);
  drain.PutPar(CurrentDrainPar::Ix, 1e30f);
  all.SuppButClick();
  EXPECT_FALSE(Run().calculated);
  std::vector<std::string> sheet = BuildReportSheet(diagram, request);
  ASSERT_FALSE(sheet.empty());
  // The sheet cannot be compared with the saved header here: the drain raises the component count
  // from 2 to 3, and that count is in the last header line. Size and last line are checked
  // instead.
  EXPECT_EQ(sheet.size(), 5u) << "after the fault at all buses";
  EXPECT_EQ(sheet.back(), "      No of components: 3");

  // The next calculation that succeeds is reported again.
  drain.PutPar(CurrentDrainPar::Ix, 0.0f);
  allBusReport();
}

// Ruling: superposition on the old initial state when none is stored says so and
// calculates nothing (rather than faulting from zero pre-fault voltages).
TEST_F(AllShortRun, SuperpositionOnAnOldInitialStateThatIsNotThereCalculatesNothing) {
  all.SuppButClick();
  all.Choices().initialStateDown = true;
  all.Choices().type = T::LineEarth;
  diagram.Calculation().OperatingPointMode = 0;
  const AllShortOutcome outcome = Run();
  EXPECT_FALSE(outcome.calculated);
  EXPECT_EQ(outcome.badge.kind, CommandBadge::Kind::Cleared);
  // The fixture is new for each test and no run has succeeded in this one, so zero shows that
  // nothing was written.
  EXPECT_EQ(bus->Results().GetVar(1), 0.0f);
  ASSERT_FALSE(host.messages.empty());
  EXPECT_EQ(host.messages.back(), MessageButtonCaption(kNoStoredInitialState));
}

// With "old init.state" down the superposition starts from the stored operating point and
// does not solve the network first: a feeder voltage changed since then does not count.
TEST_F(AllShortRun, SuperpositionOnTheOldInitialStateTakesTheStoredPrefaultValues) {
  // The order matters: solve at 20 kV, store the voltages, mark the operating point as stored, and
  // only then halve the feeder voltage. Storing after the change would make both runs below agree.
  ASSERT_TRUE(SolveNet(diagram, false, SolveModes::Plain).solved);
  diagram.SavePrefaultVoltages("pref");
  diagram.Calculation().OperatingPointMode = SolveModes::LoadFlow;
  feeder->PutPar(FeederPar::Vpp, 10000.0f);
  all.SuppButClick();
  all.Choices().initialStateDown = true;
  all.Choices().type = T::LineEarth;
  all.Choices().resistanceText = "1";
  ASSERT_TRUE(Run().calculated);
  ExpectRelative(bus->Results().GetVar(1), 6619.0, 1e-4);

  // With the button up the network is solved again at 10 kV. The impedances are unchanged, so the
  // current follows the voltage: 6619 / 2 = 3309.5 A.
  all.Choices().initialStateDown = false;
  ASSERT_TRUE(Run().calculated);
  ExpectRelative(bus->Results().GetVar(1), 6619.0 / 2.0, 1e-4);
}

// Hears the stages of a run and stops it at its `stopAt`-th report (none for 0).
class StageRecorder final : public CalculationProgress {
 public:
  // Begin and End may nest, so a depth is kept rather than a flag. It has to be back at 0 after a
  // run, also after one left by an exception.
  void Begin() override { ++depth; }
  void End() override { --depth; }
  void Finish() override {}
  void Report(std::string_view stage, int, int) override {
    EXPECT_GT(depth, 0) << stage;
    stages.emplace_back(stage);
    // The report is stored before the count is compared, so stopAt 1 stops at the first report and
    // 0 never matches. The count runs on across runs, which is why stages is cleared before a run
    // that is to be stopped.
    if (static_cast<int>(stages.size()) == stopAt) throw CalculationStopped();
  }
  bool Heard(std::string_view stage) const { return std::find(stages.begin(), stages.end(), stage) != stages.end(); }
  int depth = 0;
  int stopAt = 0;
  std::vector<std::string> stages;
};

// A run tells the window's progress port how far it is, down to the batches of locations;
// a stop there leaves the slots of the run before and says the run was stopped.
TEST_F(AllShortRun, ARunTellsItsProgressPortAndAStopLeavesTheSlotsOfTheRunBefore) {
  StageRecorder progress;
  all.SetProgress(progress);
  all.Choices().type = T::LineEarth;
  ASSERT_TRUE(Run().calculated);
  EXPECT_TRUE(progress.Heard("Numbering the nodes"));
  EXPECT_TRUE(progress.Heard("Faults at all buses"));
  EXPECT_EQ(progress.depth, 0);

  all.SuppButClick();
  progress.stages.clear();
  ASSERT_TRUE(Run().calculated);
  EXPECT_TRUE(progress.Heard("Solving the network")) << "the pre-fault state solved first";
  EXPECT_TRUE(progress.Heard("Faults at all buses"));
  const Sextuple before = bus->Results().GetMultix(3);
  const int reports = static_cast<int>(progress.stages.size());

  // A different resistance makes a finished run give another current than the one saved above, so
  // an unchanged slot really shows that the stop kept the old result.
  all.Choices().resistanceText = "1";
  // Stops once at every report of the full run, the last included. This relies on the number of
  // reports being the same with the new resistance; with fewer, the last passes would finish and
  // fail the test.
  for (int stopAt = 1; stopAt <= reports; ++stopAt) {
    SCOPED_TRACE(stopAt);
    progress.stages.clear();
    progress.stopAt = stopAt;
    const AllShortOutcome outcome = Run();
    EXPECT_FALSE(outcome.calculated);
    EXPECT_EQ(outcome.failure, std::string(kCalculationStopped) + "stopped by the user");
    EXPECT_EQ(bus->Results().GetMultix(3), before);
    EXPECT_EQ(progress.depth, 0);
  }
  // The recorder is local to this test while the controller lives on in the fixture, so the
  // controller is given another port before the recorder is destroyed.
  all.SetProgress(NoCalculationProgress());
}

// A stopped run puts back what its click and its start recorded (the codes, the fault
// impedance and its text, the report buttons), so the report and the badge stay those of
// the calculation before it: a fault at all buses, or a network solution.
TEST_F(AllShortRun, AStoppedRunLeavesTheCalculationBeforeItOnShow) {
  ReportRequest request;
  request.buttons.volt = request.buttons.amp = request.buttons.earthFault = request.buttons.bus = true;
  const auto report = [&] {
    // Read afresh at each call, so an impedance text left behind by a stopped run would change the
    // sheet and be noticed.
    request.allBusFaultImpedance = diagram.Calculation().coordinationFaultImpedanceText;
    return BuildReportSheet(diagram, request);
  };
  const auto onShow = [this] {
    const CalculationState& state = diagram.Calculation();
    // std::tuple copies the fields here. The value saved before the stopped run therefore does not
    // follow later changes to the live state.
    return std::tuple(state.applOp, state.commandCode, state.faultMethod, state.coordinationFaultImpedanceText,
                      state.coordinationFaultImpedance);
  };
  CalculationController calculations(diagram);
  const std::function<bool()> before[] = {
      [&] {
        all.IECButClick();
        all.Choices().type = T::LineEarth;
        all.Choices().resistanceText = "0";
        return Run().calculated;
      },
      [&] { return calculations.TimerFired(calculations.Click(CalculationCommand::SolveNetwork).timer).success; },
  };
  StageRecorder progress;
  for (const auto& calculate : before) {
    ASSERT_TRUE(calculate());
    const auto shown = onShow();
    const AllBusReportButtons buttons = all.ReportButtons();
    const std::vector<std::string> sheet = report();
    ASSERT_GT(sheet.size(), 6u);
    for (const M method : {M::Superposition, M::Z012}) {
      // Index 5 is the first line after the five header lines; the size check above guarantees
      // that it exists.
      SCOPED_TRACE(sheet[5] + (method == M::Z012 ? " then Z012" : " then superposition"));
      method == M::Z012 ? all.Z012ButClick() : all.SuppButClick();
      // Type, resistance and reactance are all moved away from what the calculation before used,
      // so whatever the stopped run fails to put back shows up as a difference.
      all.Choices().type = T::ThreePhase;
      all.Choices().resistanceText = "1";
      all.Choices().reactanceText = "2";
      all.SetProgress(progress);
      progress.stopAt = 1;
      progress.stages.clear();
      const AllShortOutcome outcome = Run();
      all.SetProgress(NoCalculationProgress());
      EXPECT_EQ(outcome.failure, std::string(kCalculationStopped) + "stopped by the user");
      EXPECT_TRUE(outcome.stopped);
      // A stop by the user keeps the badge, unlike a failure, which clears it: the calculation
      // before is still the one on show.
      EXPECT_EQ(outcome.badge.kind, CommandBadge::Kind::Unchanged);
      EXPECT_EQ(all.ReportButtons(), buttons);
      EXPECT_EQ(onShow(), shown);
      EXPECT_EQ(report(), sheet);
    }
  }
}

// Follows one run with all four fault types from the click to the result box, checking what the
// click prepares separately from what the timer's handler delivers.
TEST_F(AllShortRun, AllTypesFillEverySlotAndEnableEveryFaultButton) {
  // The bus's result box, opened after an earth-fault run, follows the next run.
  all.Choices().type = T::LineEarth;
  ASSERT_TRUE(Run().calculated);
  display.ShowResults(*bus);
  ASSERT_NE(bus->Results().GetResPoint(), nullptr);
  // Fetches the result box again at each call instead of keeping a pointer, so the second count
  // sees the lines as they are after the next run.
  const auto faultLines = [this] {
    return std::count_if(bus->Results().GetResPoint()->lines.begin(), bus->Results().GetResPoint()->lines.end(),
                         [](const std::string& line) { return line.starts_with("Ik\""); });
  };
  EXPECT_EQ(faultLines(), 1);

  all.Choices().type = T::AllTypes;
  const AllShortPreparation prep = all.CalcButClick("+");
  EXPECT_TRUE(prep.stepPhase);
  EXPECT_FALSE(prep.complexFormEnabled);
  EXPECT_EQ(prep.report.bus.down, true);
  EXPECT_TRUE(prep.report.bus.enabled);
  EXPECT_EQ(prep.report.voltMet.down, false);
  EXPECT_FALSE(prep.report.voltMet.enabled);
  EXPECT_EQ(prep.report.z012.down, false);
  // Set by the click already, before the timer's handler has calculated anything, which is why a
  // stopped run has to put it back.
  EXPECT_EQ(diagram.Calculation().applOp, ApplOpCode::FaultAtAllBuses);
  const AllShortOutcome outcome = all.ShortCircTimerTimer();
  ASSERT_TRUE(outcome.calculated);
  for (int slot = 1; slot <= 4; ++slot) EXPECT_GT(bus->Results().GetMultix(slot)[0], 1000.0f) << slot;
  ExpectRelative(bus->Results().GetMultix(3)[0], 8660.0, 1e-4);
  EXPECT_EQ(diagram.Calculation().commandCode, CommandCodes::AllBusAllTypes);
  EXPECT_EQ(outcome.badge.kind, CommandBadge::Kind::AllBuses);
  EXPECT_EQ(outcome.badge.text, "");
  EXPECT_EQ(faultLines(), 4) << "the box shows the four kinds from the slots";
  ASSERT_TRUE(outcome.reportFaults.has_value());
  for (const ReportToggle& button : *outcome.reportFaults) {
    EXPECT_TRUE(button.enabled);
    // An empty state differs from false: this outcome names no button as pressed, whereas a run
    // for a single type marks its own button as down.
    EXPECT_FALSE(button.down.has_value());
  }
}

TEST_F(AllShortRun, SequenceImpedancesFillSlotThreeAndDisableTheFaultButtons) {
  all.Z012ButClick();
  all.Choices().type = T::LineLine;  // the type buttons do not count
  const AllShortPreparation prep = all.CalcButClick("a");
  EXPECT_TRUE(prep.complexFormEnabled);
  EXPECT_EQ(prep.report.z012.down, true);
  EXPECT_TRUE(prep.report.z012.enabled);
  const AllShortOutcome outcome = all.ShortCircTimerTimer();
  ASSERT_TRUE(outcome.calculated);
  // Three pairs of R and X in Ohm. The first two are equal because the feeder has Z2 = Z1, and the
  // last is three times as large. They match the feeder's own values, so no factor 1.1 is in them.
  const float want[6] = {0.0796f, 0.7960f, 0.0796f, 0.7960f, 0.2388f, 2.3881f};
  const Sextuple slot = bus->Results().GetMultix(3);
  for (std::size_t i = 0; i < 6; ++i) ExpectRelative(slot[i], want[i], 1e-3);
  for (int v = 1; v <= 3; ++v) EXPECT_EQ(bus->Results().GetVar(v), 0.0f);
  EXPECT_EQ(diagram.Calculation().commandCode, CommandCodes::AllBusSequenceImpedances);
  EXPECT_EQ(diagram.Calculation().faultMethod, FaultMethodCode::AllBusSequenceImpedances);
  EXPECT_EQ(outcome.badge.text, "Z012");
  EXPECT_EQ(outcome.badge.frameTop, 0);
  for (const ReportToggle& button : *outcome.reportFaults) EXPECT_FALSE(button.enabled);
}

// The earth-fault run comes first so that the bus holds a current; the zeros at the end are then
// the work of the second run. The diagram contains no voltmeter, yet that run still counts as
// calculated.
TEST_F(AllShortRun, VoltmetersOnlyLeaveTheBusesAtZero) {
  all.Choices().type = T::LineEarth;
  ASSERT_TRUE(Run().calculated);
  ASSERT_GT(bus->Results().GetVar(1), 0.0f);
  all.Choices().locations = AllShortLocations::Voltmeters;
  const AllShortPreparation prep = all.CalcButClick("a");
  EXPECT_EQ(prep.report.bus.down, false);
  EXPECT_FALSE(prep.report.bus.enabled);
  EXPECT_EQ(prep.report.voltMet.down, true);
  ASSERT_TRUE(all.ShortCircTimerTimer().calculated);
  EXPECT_EQ(bus->Results().GetVar(1), 0.0f);
  EXPECT_EQ(bus->Results().GetMultix(3), Sextuple{});
}

// Two stages are told apart. With the bus alone the click still starts the timer and the run then
// declines to calculate; with no component left the click does not start the timer at all.
TEST_F(AllShortRun, NothingIsCalculatedWithoutAnActiveComponent) {
  // A separate handle is passed for the deletion, so the fixture's feeder member keeps its old
  // value and must not be used from here on.
  CompHandle gone = feeder;
  diagram.ReallyDeleteComp(gone);
  ASSERT_EQ(diagram.NumberOfComponents(), 1);
  const AllShortPreparation prep = all.CalcButClick("a");
  EXPECT_TRUE(prep.startTimer);
  const AllShortOutcome outcome = all.ShortCircTimerTimer();
  EXPECT_FALSE(outcome.calculated);
  EXPECT_EQ(outcome.badge.kind, CommandBadge::Kind::Unchanged);

  gone = bus;
  diagram.ReallyDeleteComp(gone);
  EXPECT_FALSE(all.CalcButClick("a").startTimer);
  EXPECT_FALSE(diagram.Calculation().faultsAtBuses);
}

}  // namespace
}  // namespace netprot::all_short_controller_test

