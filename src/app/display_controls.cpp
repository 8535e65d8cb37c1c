/*
 * Steps the captions of the result display buttons, checks the result time and carries each choice
 * into the diagram and its result boxes. The free functions work out the next state from the
 * present caption alone or with the calculation's codes, so the captions themselves serve as state
 * and are compared exactly. The class methods store that state in the diagram's settings or
 * calculation state first and refresh the display afterwards, because the refreshing calls read it
 * from there or are given only the diagram. Subscriptions to the calculation controller keep the
 * phase button and the result display in step with each run.
 */
#include "app/display_controls.h"

#include <algorithm>
#include <array>
#include <vector>

#include "app/calculation_controller.h"
#include "app/program_diagram.h"
#include "editor/result_display.h"
#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/component/component_picture.h"
#include "model/diagram/diagram.h"
#include "model/diagram/diagram_refresh.h"
#include "model/kinds/annotations.h"
#include "model/kinds/loads.h"
#include "model/results/calculation_codes.h"
#include "model/results/result_view.h"
#include "model/text/compact_number_text.h"
#include "model/text/number_text.h"
#include "overcurrent/relay_results.h"
#include "protection/distance/distance_outcomes.h"
#include "protection/distance/distance_refresh.h"

namespace netprot {

namespace {

// The leading spaces are part of the state: NextBusButton and BusBoxUnitOf compare these captions
// whole.
constexpr char kVoltsCaption[] = "    V";
constexpr char kPerUnitCaption[] = "    pu";

// Three times the sequence value, or the value itself.
std::string Sequence(char sign, int factor) { return factor == 1 ? std::string(1, sign) : std::string(1, sign) + "*3"; }

// The single-fault and the all-bus variants of IEC 60909 are treated alike.
bool IsIecKind(int faultMethod) {
  return faultMethod == FaultMethodCode::Iec60909 || faultMethod == FaultMethodCode::AllBusIec;
}

}  // namespace

// --- the phase button ----------------------------------------------------------------------------

std::string NextPhaseCaption(std::string_view present, bool step, int faultMethod, int applOp, int commandCode,
                             int sequenceFactor) {
  namespace Op = ApplOpCode;
  namespace Cmd = CommandCodes;
  // With faults at all buses `applOp` no longer tells the kind of fault, so the command code has
  // to be consulted for it.
  const bool allBuses = applOp == Op::FaultAtAllBuses;
  // The faults with a zero sequence, and with it those with a negative one.
  const bool asymmetric =
      applOp == Op::LineToEarthFault || applOp == Op::LineToLineToEarthFault || applOp == Op::OneOpenLine ||
      applOp == Op::TwoOpenLines ||
      (allBuses && (commandCode == Cmd::AllBusLineToEarth || commandCode == Cmd::AllBusLineToLineToEarth ||
                    commandCode == Cmd::AllBusAllTypes));
  // A line-to-line fault has a negative sequence but no zero sequence, so it counts here and not
  // in `asymmetric`.
  const bool negative =
      asymmetric || applOp == Op::LineToLineFault || (allBuses && commandCode == Cmd::AllBusLineToLine);
  // After a line-to-earth fault with factor 3, successive clicks from "c" give "+", "-*3", "0*3"
  // and "a". After a line-to-line fault the round is "c", "+", "-*3", "a". Where there is no
  // negative sequence, "c" goes straight back to "a".
  const bool iec = IsIecKind(faultMethod);
  const std::string same(present);

  if (present == "a") return step ? "b" : same;
  if (present == "b") return step ? "c" : same;
  if (present == "c") {
    // Tested before `step`, so that under IEC 60909 even a relabelling returns to phase a from
    // here; the sequence captions below do the same.
    if (iec) return "a";
    if (!step) return same;
    return negative ? "+" : "a";
  }
  if (present == "+") {
    if (iec) return "a";
    if (!step) return same;
    // "+" is never written with the factor; only the negative and zero sequences carry "*3".
    return negative ? Sequence('-', sequenceFactor) : "a";
  }
  // Matching the first character accepts both "-" and "-*3", whichever factor was in force when
  // the caption was made.
  if (present.starts_with('-')) {
    if (iec) return "a";
    // Without a step the sign stays and only the suffix is rebuilt from the present factor.
    if (asymmetric) return Sequence(step ? '0' : '-', sequenceFactor);
    const bool lineToLine = applOp == Op::LineToLineFault ||
                            (allBuses && (commandCode == Cmd::AllBusLineToLine || commandCode == Cmd::AllBusAllTypes));
    if (lineToLine) return step ? "a" : Sequence('-', sequenceFactor);
    // The last fault had no negative sequence, so the caption falls back to phase a even when only
    // a relabelling was asked for.
    return "a";
  }
  if (present.starts_with('0')) {
    if (iec || step) return "a";
    return Sequence('0', sequenceFactor);
  }
  // An unknown or empty caption restarts the round at phase a.
  return "a";
}

int DisplaySetOfCaption(std::string_view caption) {
  // Only the first character counts, so "0" and "0*3" both give 6. The blank stands in for an
  // empty caption, whose first character must not be read.
  switch (caption.empty() ? ' ' : caption[0]) {
    case '+':
      return 4;
    case '-':
      return 5;
    case '0':
      return 6;
    case 'b':
      return 2;
    case 'c':
      return 3;
    default:
      return 1;
  }
}

// Inverse of DisplaySetOfCaption for the sets 1 to 6; the factor changes the text but not the set
// it maps back to.
std::string PhaseCaptionOfSet(int displaySet, int sequenceFactor) {
  switch (displaySet) {
    case 2:
      return "b";
    case 3:
      return "c";
    case 4:
      return "+";
    case 5:
      return Sequence('-', sequenceFactor);
    case 6:
      return Sequence('0', sequenceFactor);
    default:
      return "a";
  }
}

Color PhaseCaptionColour(int displaySet, int sequenceFactor) {
  // Sets 4 to 6 are the sequences and 1 to 3 the phases.
  const bool sequence = displaySet >= 4 && displaySet <= 6;
  if (sequenceFactor == 3) return sequence ? clRed : clAqua;
  return sequence ? clYellow : clBlue;
}

bool IsSequenceCaption(std::string_view caption) {
  return caption.starts_with('+') || caption.starts_with('-') || caption.starts_with('0');
}

// --- the result time ----------------------------------------------------------------------------------

float TimeRangeBound(int timeRangeIndex) {
  // Index 0 is the 1 s range and 2 the 100 s range, as NextFinalTime assigns them; any other index
  // gets 10 s.
  if (timeRangeIndex == 0) return 1.0f;
  if (timeRangeIndex == 2) return 100.0f;
  return 10.0f;
}

// Each limit lies a little above the last value of its decade, so a 0.009 that rounding has pushed
// up slightly still steps by 0.001 to 0.01. From 0.01 the step is 0.01, giving 0.02. There is no
// upper stop here: 10 gives 20, and TimeEdited checks the range.
float TimeStepUp(float t) {
  if (t < 0.0091f) return t + 0.001f;
  if (t < 0.091f) return t + 0.01f;
  if (t < 0.91f) return t + 0.1f;
  if (t < 9.1f) return t + 1.0f;
  return t + 10.0f;
}

float TimeStepDown(float t) {
  if (t > 19.99f) return t - 10.0f;
  if (t > 1.999f) return t - 1.0f;
  if (t > 0.1999f) return t - 0.1f;
  if (t > 0.01999f) return t - 0.01f;
  if (t > 0.001999f) return t - 0.001f;
  // Anything between 0.001 and 0.002 lands on 0.001 first, and the next step gives exactly 0, so
  // the result can't become negative.
  if (t > 0.001001f) return 0.001f;
  return 0.0f;
}

// Steps below 0.1 can be as small as 0.001 and would vanish with two decimals.
std::string SpinTimeText(float time) { return time <= 0.1f ? FloatToText3Comma(time) : FloatToText2Fixed(time); }

// Any caption other than "10s" and "100s", "1s" included, leads to "10s". The last number of each
// view is the index that TimeRangeBound turns back into seconds.
FinalTimeView NextFinalTime(std::string_view caption) {
  if (caption == "10s") return {"100s", clRed, 41, 2};
  if (caption == "100s") return {"1s", clBlue, 21, 0};
  return {"10s", clGreen, 28, 1};
}

// --- the other display buttons ----------------------------------------------------------------------------

ButtonView ComplexFormButton(bool down) {
  // `down` is the state after the click; the caption and hint belong to that state.
  if (down) return {"\xD8", clGreen, "Display abs.value and phase", "arial", true};
  return {"r + i", clBlue, "Display real and imaginary parts", "arial", false};
}

ButtonView NextVoltageButton(std::string_view caption) {
  // Only the square root caption needs the symbol font, so the font has to change along with the
  // text.
  if (caption == kSquareRootVoltCaption) return {kPhaseToNeutralCaption, clRed, "Phase - neutral voltages", "arial"};
  if (caption == kPhaseToNeutralCaption) return {kPhaseToPhaseCaption, clFuchsia, "Phase - phase voltages", "arial"};
  return {kSquareRootVoltCaption, clBlue, "sqrt(3) times phase neutral voltages", "symbol"};
}

ButtonView NextBusButton(std::string_view caption) {
  if (caption.empty()) return {kVoltsCaption, clBlue, "", "arial", true};
  if (caption == kVoltsCaption) return {kPerUnitCaption, clFuchsia, "", "arial", true};
  // Per unit and any unknown caption lead to the empty caption with the button up.
  return {"", clBlue, "", "arial", false};
}

BusBoxUnit BusBoxUnitOf(std::string_view caption) {
  if (caption == kVoltsCaption) return BusBoxUnit::Volts;
  if (caption == kPerUnitCaption) return BusBoxUnit::PerUnit;
  return BusBoxUnit::None;
}

ButtonView NextZeroVoltButton(std::string_view caption) {
  if (caption == "+-") return {"\xD8", clRed, "Use phase diff. for distance relays at 0 Volt"};
  return {"+-", clBlue, "Use + - seq. for distance relays at 0 Volt"};
}

ButtonView NextDistanceEquationButton(std::string_view caption) {
  if (caption == "auto") return {"phase", clRed, ""};
  if (caption == "phase") return {"grnd", clGreen, ""};
  return {"auto", clBlue, ""};
}

// The arrays are static because the returned span only points at them and must outlive the call.
std::span<const BarCaption> CaptionsShownBy(BarButton button) {
  static constexpr BarCaption kInitialState[] = {
      {kInitialStateUpCaption}, {kInitialStateDownCaption}, {kNoOldInitialState}, {kInitialStateQuestion}};
  static constexpr BarCaption kFinalTime[] = {{"10s"}, {"100s"}, {"1s"}};
  // The "*3" forms are listed as well, being wider than the bare signs.
  static constexpr BarCaption kPhase[] = {{"a"}, {"b"}, {"c"}, {"+"}, {"-"}, {"0"}, {"-*3"}, {"0*3"}};
  static constexpr BarCaption kVoltage[] = {
      {kSquareRootVoltCaption, true}, {kPhaseToNeutralCaption}, {kPhaseToPhaseCaption}};
  static constexpr BarCaption kBus[] = {{""}, {kVoltsCaption}, {kPerUnitCaption}};
  static constexpr BarCaption kComplexForm[] = {{kComplexCaption}, {"\xD8"}, {"r + i"}};
  static constexpr BarCaption kShownQuantity[] = {{""}, {"    I "}, {"    P "}, {"   pf "}};
  static constexpr BarCaption kZeroVoltage[] = {{"+-"}, {"\xD8"}};
  static constexpr BarCaption kDistanceEquation[] = {{"auto"}, {"phase"}, {"grnd"}};
  switch (button) {
    case BarButton::InitialState:
      return kInitialState;
    case BarButton::FinalTime:
      return kFinalTime;
    case BarButton::Phase:
      return kPhase;
    case BarButton::Voltage:
      return kVoltage;
    case BarButton::BusVoltages:
      return kBus;
    case BarButton::PolarOrRectangular:
      return kComplexForm;
    case BarButton::ShownQuantity:
      return kShownQuantity;
    case BarButton::ZeroVoltage:
      return kZeroVoltage;
    case BarButton::DistanceEquation:
      return kDistanceEquation;
    default:
      return {};
  }
}

void ClearComponentResults(TCompSet& diagram) {
  // A copy, so that appending the hidden components leaves the diagram's own list as it was.
  std::vector<CompHandle> components = diagram.Lists().components;
  const std::vector<CompHandle>& hidden = diagram.Lists().hidden;
  components.insert(components.end(), hidden.begin(), hidden.end());
  for (const CompHandle c : components) {
    // A text's lines and a load's scaling are drawn on the result image, but they are not
    // results: they stay.
    const PlacedImage* image = c->GetpImage();
    const bool keepsPicture = image != nullptr && (c->GetName() == kText || c->GetName() == kLoad);
    // Saved before the clearing and moved back after it. The image is fetched again for that, and
    // the code relies on the component still having one.
    Raster picture = keepsPicture ? image->picture : Raster{};
    c->ClearResults(true);
    if (keepsPicture) c->GetpImage()->picture = std::move(picture);
  }
  // Sent once after the loop, so that listeners find every component already cleared.
  diagram.Events().resultsCleared.Notify();
}

// --- the controls ---------------------------------------------------------------------------------------

DisplayControls::DisplayControls(TCompSet& diagram, ResultDisplay& display, CalculationController& calculations)
    : diagram_(diagram), display_(display) {
  prepared_ = calculations.prepared.Subscribe([this](CalculationCommand command) {
    // The display must be kept before the phase steps, since the step changes what is on show and
    // a stopped run has to return to the state before the click.
    display_.KeepBeforeClick();
    StepPhaseFor(CommandPhaseStep(CommandRow(command)));
  });
  started_ = calculations.started.Subscribe([this] { display_.CalculationStarted(); });
  finished_ = calculations.finished.Subscribe([this](RunEnd end) { display_.CalculationEnded(end); });
  // A stopped run's display is back: the phase button shows the quantity on show again.
  undone_ = display_.clickUndone.Subscribe([this] { PhaseOfDisplaySet(); });
  const int factor = diagram_.Calculation().sequenceFactor;
  // The button starts with caption "a", which is set 1; only its colour and check mark depend on
  // the factor.
  phase_.colour = PhaseCaptionColour(1, factor);
  phase_.threeTimesChecked = factor == 3;
}

const PhaseButtonView& DisplayControls::ApplyPhase(bool step) {
  const CalculationState& calculation = diagram_.Calculation();
  // Any stored factor but 3 counts as 1, so captions, colour and check mark agree.
  const int factor = calculation.sequenceFactor == 3 ? 3 : 1;
  phase_.caption = NextPhaseCaption(phase_.caption, step, calculation.faultMethod, calculation.applOp,
                                    calculation.commandCode, factor);
  const int set = DisplaySetOfCaption(phase_.caption);
  phase_.colour = PhaseCaptionColour(set, factor);
  phase_.threeTimesChecked = factor == 3;
  // The set to show must be chosen before the boxes are updated, or they would be redrawn with the
  // previous quantity.
  display_.SetAllToBeDisplayed(set);
  display_.UpdateCTBoxes();
  display_.UpdateBusBoxes();
  display_.UpdateDistanceRelayBoxes();
  display_.UpdateResultBoxes(3);
  return phase_;
}

// Changes the button only. The display already shows this set, so unlike ApplyPhase it refreshes
// no boxes.
const PhaseButtonView& DisplayControls::PhaseOfDisplaySet() {
  const int factor = diagram_.Calculation().sequenceFactor == 3 ? 3 : 1;
  const int set = diagram_.Settings().defaultDisplaySet;
  phase_.caption = PhaseCaptionOfSet(set, factor);
  // Going back through the caption turns a set outside 1 to 6 into 1, so the colour matches the
  // "a" then shown.
  phase_.colour = PhaseCaptionColour(DisplaySetOfCaption(phase_.caption), factor);
  phase_.threeTimesChecked = factor == 3;
  return phase_;
}

const PhaseButtonView& DisplayControls::PhaseButtonClick(bool altHeld) {
  if (altHeld) {
    // A reference, so the switch is stored in the diagram before ApplyPhase reads the factor.
    // After a line-to-earth fault, Alt on "-" with factor 1 stores 3 and gives "-*3".
    int& factor = diagram_.Calculation().sequenceFactor;
    factor = factor == 3 ? 1 : 3;
  }
  return ApplyPhase(!altHeld);
}

const PhaseButtonView& DisplayControls::ThreeTimesItemClick() { return PhaseButtonClick(true); }

const PhaseButtonView& DisplayControls::StepPhaseIfSequence() { return StepPhaseFor(PhaseStep::FromSequence); }

const PhaseButtonView& DisplayControls::StepPhaseFor(PhaseStep step) {
  // FromZero leaves "-" alone and steps only from "0" or "0*3"; FromSequence also steps from "+"
  // and "-". Any other request returns the present view without touching the display.
  const bool steps = step == PhaseStep::FromSequence ? IsSequenceCaption(phase_.caption)
                     : step == PhaseStep::FromZero   ? phase_.caption.starts_with('0')
                                                     : false;
  return steps ? ApplyPhase(true) : phase_;
}

ButtonView DisplayControls::ComplexFormClick(bool down) {
  // The setting has the opposite sense to the button: up means real and imaginary parts.
  diagram_.Settings().rectangular = !down;
  display_.UpdateResultBoxes(3);
  return ComplexFormButton(down);
}

ButtonView DisplayControls::VoltageClick(std::string_view caption) {
  const ButtonView view = NextVoltageButton(caption);
  DiagramSettings& settings = diagram_.Settings();
  // The caption itself is stored as the mode, and the phase-to-phase flag is derived from the same
  // view so that the two can't disagree.
  settings.voltageMode = view.caption;
  settings.voltageModeFont = view.font;
  settings.phaseToPhaseVoltages = view.caption == kPhaseToPhaseCaption;
  display_.UpdateBusBoxes();
  display_.UpdateResultBoxes(1);
  return view;
}

ButtonView DisplayControls::BusClick(std::string_view caption) {
  // The click is refused here, and the view is rebuilt from the present caption: "    pu" comes
  // back pressed and fuchsia, an empty caption up and blue.
  if (diagram_.Calculation().applOp == ApplOpCode::FaultAtAllBuses) {
    ButtonView same;
    same.caption = std::string(caption);
    same.down = !caption.empty();
    same.colour = BusBoxUnitOf(caption) == BusBoxUnit::PerUnit ? clFuchsia : clBlue;
    return same;
  }
  const ButtonView view = NextBusButton(caption);
  display_.SetBusBoxes(view.down, BusBoxUnitOf(view.caption));
  display_.UpdateBusBoxes();
  return view;
}

// Gets the present view by asking for the successor of the caption before it: the one after per
// unit is off, after volts is per unit, and after the empty caption is volts.
ButtonView DisplayControls::BusButton() const {
  if (!display_.BusBoxesShown()) return NextBusButton(kPerUnitCaption);
  return NextBusButton(display_.GetBusBoxUnit() == BusBoxUnit::PerUnit ? kVoltsCaption : "");
}

ButtonView DisplayControls::BusBoxesOff() {
  display_.SetBusBoxes(false, BusBoxUnit::None);
  display_.UpdateBusBoxes();
  // The caption after per unit is the empty one, which is the button in its off state.
  return NextBusButton(kPerUnitCaption);
}

void DisplayControls::ShowRelayTimes(bool hidden) {
  diagram_.Settings().relayTimesHidden = hidden;
  // The boxes are also hidden during faults at all buses, but the setting keeps the user's own
  // choice and is not overwritten by that.
  display_.ShowRelayBoxes(hidden || diagram_.Calculation().applOp == ApplOpCode::FaultAtAllBuses);
}

void DisplayControls::ShowDistanceImpedances(bool hidden) {
  diagram_.Settings().distanceImpedancesHidden = hidden;
  display_.ShowDistanceRelayBoxes(hidden);
}

void DisplayControls::ShowTexts(bool hidden) { ShowTextComponents(diagram_, hidden); }

ButtonView DisplayControls::ZeroVoltClick(std::string_view caption) {
  const ButtonView view = NextZeroVoltButton(caption);
  // The calls below receive only the diagram, so the mode has to be in its settings first. The
  // relays are decided anew before their boxes are updated.
  diagram_.Settings().zeroVoltageMode = view.caption;
  DecideDistanceRelays(diagram_);
  RefreshDistanceRelays(diagram_);
  display_.UpdateDistanceRelayBoxes();
  return view;
}

ButtonView DisplayControls::DistanceEquationClick(std::string_view caption) {
  const ButtonView view = NextDistanceEquationButton(caption);
  diagram_.Settings().distancePlaneMode = view.caption;
  ResetDistanceRelayAltState(diagram_);
  display_.UpdateResultBoxes(2);
  return view;
}

// Looks through the listed components only; the hidden ones don't count.
bool DisplayControls::HasDistanceRelay() const {
  const std::vector<CompHandle>& listed = diagram_.Lists().components;
  return std::any_of(listed.begin(), listed.end(), [](const TComp* c) { return IsDistanceRelay(*c); });
}

void DisplayControls::UseNegativeSequenceOnce(bool checked) {
  // The sense is inverted: checked stores 0 and unchecked 1. The event follows, so listeners read
  // the new value.
  diagram_.Calculation().negSeqRelayFactor = checked ? 0 : 1;
  diagram_.Events().negativeSequenceFactorChanged.Notify();
}

void DisplayControls::UnitsChanged() {
  display_.UpdateResultBoxes(1);
  display_.UpdateCTBoxes();
  display_.UpdateBusBoxes();
  diagram_.Events().results.Notify(ResultEvent::PhasorsChanged, nullptr);
}

TimeEditView DisplayControls::TimeAvailability(bool iecDown) const {
  TimeEditView view;
  // Exactly 0 means the solved network itself. The voltage phasors also need `iecDown` to be
  // false, while the reports depend on the time alone.
  const bool steady = diagram_.Calculation().displayTime == 0.0f;
  view.voltagePhasors = steady && !iecDown;
  view.reportVoltages = steady;
  return view;
}

TimeEditView DisplayControls::TimeEdited(std::string_view text, bool iecDown) {
  // A lone sign or exponent letter may be the start of a number, so nothing is changed or marked
  // red. The default view returned here has both availability flags set, so `changed` must be
  // looked at first.
  if (text.empty() || text == "-" || text == "+" || text == "e" || text == "E") return {};
  const float bound = TimeRangeBound(diagram_.Calculation().timeRangeIndex);
  const NumberCheck check = CheckNumberText(text);
  // The 0 for an unreadable text is only a filler; the test of the code below rejects it.
  const float value = check.code == 0 ? ConvertNumberText(check.normalised) : 0.0f;
  TimeEditView view;
  // A rejected entry leaves the stored time as it was, and the availability still describes that
  // time. In the 1 s range "5" turns the ground red, while in the 10 s range it is accepted.
  if (check.code != 0 || value < 0.0f || value > bound) {
    view = TimeAvailability(iecDown);
    view.ground = TimeEditGround::Red;
  } else {
    // The time is stored first because everything below works from the diagram. Currents and
    // relays are decided before the boxes that show them are updated, and the event comes last,
    // when all of that is done.
    diagram_.Calculation().displayTime = value;
    DecideCTCurrentsOnShow(diagram_);
    DecideDistanceRelays(diagram_);
    display_.UpdateCTBoxes();
    RefreshDistanceRelays(diagram_);
    display_.UpdateDistanceRelayBoxes();
    display_.UpdateResultBoxes(3);
    diagram_.Events().displayTimeChanged.Notify();
    view = TimeAvailability(iecDown);
    // Yellow marks a time other than 0 as the one on show.
    view.ground = value != 0.0f ? TimeEditGround::Yellow : TimeEditGround::White;
  }
  view.changed = true;
  return view;
}

// Neither spin method stores the time; the text has to pass through TimeEdited. At 10 s in the 10
// s range this gives 20, which is refused there, so the stored time stays 10.
std::string DisplayControls::TimeSpinUp() const { return SpinTimeText(TimeStepUp(diagram_.Calculation().displayTime)); }

std::string DisplayControls::TimeSpinDown() const {
  return SpinTimeText(TimeStepDown(diagram_.Calculation().displayTime));
}

FinalTimeView DisplayControls::FinalTimeClick(std::string_view caption) {
  const FinalTimeView view = NextFinalTime(caption);
  CalculationState& calculation = diagram_.Calculation();
  // Step count and range index come from one view and must be changed together; the new bound is
  // applied from the next TimeEdited on.
  calculation.stepCount = view.stepCount;
  calculation.timeRangeIndex = view.timeRangeIndex;
  return view;
}

}  // namespace netprot
