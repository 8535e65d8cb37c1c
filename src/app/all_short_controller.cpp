/*
 * Runs the fault at all buses in two stages: a click that prepares the diagram and the display,
 * then a timer call that does the calculation. The click keeps the state before it, writes the
 * location flags and method code into the diagram's calculation state, and asks for the timer only
 * when the diagram holds a component. The timer call reads the impedance texts, turns method and
 * type into fault kinds, runs them under protection, and hands back what the windows should show.
 * Both stages share the choices, the view, the report buttons and the kept state, so the click
 * must come first. The free functions hold the rules that need no controller.
 */
#include "app/all_short_controller.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "app/calculation_run.h"
#include "calc/all_bus_faults.h"
#include "editor/result_display.h"
#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/annotations.h"
#include "model/kinds/connectors.h"
#include "model/kinds/faults.h"
#include "model/kinds/impedances.h"
#include "model/kinds/measurement.h"
#include "model/kinds/relays.h"
#include "model/results/calculation_codes.h"
#include "model/text/number_text.h"
#include "solver/equation_args.h"

namespace netprot {

namespace {

// The filter gets these keys as plain characters, so they must be let through by value or
// deleting, copying and pasting would be dropped in the edits.
constexpr char kBackspace = 8, kCtrlC = 3, kCtrlV = 22;

// Components that carry no network of their own: a diagram of these only has nothing to
// fault.
bool IsPassive(std::string_view name) {
  static constexpr std::string_view kPassive[] = {kBus,
                                                  kVoltmeter,
                                                  kShortCircuit,
                                                  kGround,
                                                  kWire,
                                                  kBreaker,
                                                  kBreaker2,
                                                  kText,
                                                  kTerminatingStar,
                                                  kGroundingImpedance,
                                                  kRelay,
                                                  kRelayNormalInverse,
                                                  kRelayVeryInverse,
                                                  kRelayExtremelyInverse,
                                                  kRelayLongTimeInverse,
                                                  kSummingCurrentTransformer};
  return std::find(std::begin(kPassive), std::end(kPassive), name) != std::end(kPassive);
}

// An empty diagram gives false as well, since any_of over nothing is false.
bool HasActiveComponent(const TCompSet& diagram) {
  const auto& components = diagram.Lists().components;
  return std::any_of(components.begin(), components.end(), [](CompHandle c) { return !IsPassive(c->GetName()); });
}

// The method is looked at before the type: Z012 yields its single kind whatever type is chosen,
// and AllTypes expands to four kinds in the order of the enum.
std::vector<LocationFaultKind> RunKinds(AllShortMethod method, AllShortType type) {
  using K = LocationFaultKind;
  if (method == AllShortMethod::Z012) return {K::Z012};
  switch (type) {
    case AllShortType::LineLine:
      return {K::LineLine};
    case AllShortType::LineEarth:
      return {K::LineEarth};
    case AllShortType::LineLineEarth:
      return {K::LineLineEarth};
    case AllShortType::AllTypes:
      return {K::ThreePhase, K::LineLine, K::LineEarth, K::LineLineEarth};
    case AllShortType::ThreePhase:
      break;
  }
  // Three-phase leaves the switch by its break and lands here, which also gives the function a
  // value on every path.
  return {K::ThreePhase};
}

// The report window's fault buttons after a run: the type's button down and the others
// disabled, all four enabled for all types, none for the sequence impedances.
AllBusFaultButtons FaultReportButtons(AllShortMethod method, AllShortType type) {
  // The defaults are enabled with no down state, so returning this untouched for all types leaves
  // each button's position as it is.
  AllBusFaultButtons buttons{};
  if (method == AllShortMethod::Z012) {
    for (ReportToggle& b : buttons) b.enabled = false;
    return buttons;
  }
  if (type == AllShortType::AllTypes) return buttons;
  // The enum value doubles as the button index: LineEarth is 2 and picks the third button.
  // AllTypes is 4, past the end of the array, and has already returned above.
  const auto chosen = static_cast<std::size_t>(type);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    buttons[i].enabled = i == chosen;
    if (i == chosen) buttons[i].down = true;
  }
  return buttons;
}

// The badge of a solved run: the type's button face, "Z012", or nothing for all types,
// under "x all".
CommandBadge AllBusBadge(AllShortMethod method, AllShortType type) {
  CommandBadge badge;
  badge.kind = CommandBadge::Kind::AllBuses;
  badge.hint = kAllBusBadgeHint;
  if (method == AllShortMethod::Z012) {
    badge.text = "Z012";
    badge.colour = clBlue;
    return badge;
  }
  static constexpr CalculationCommand kButtons[] = {
      CalculationCommand::ThreePhaseFault, CalculationCommand::LineToLineFault, CalculationCommand::LineToEarthFault,
      CalculationCommand::LineToLineToEarthFault};
  // This must precede the lookup below, because AllTypes would index a fifth entry in a table of
  // four.
  if (type == AllShortType::AllTypes) return badge;
  badge.text = std::string(CommandRow(kButtons[static_cast<std::size_t>(type)]).caption);
  badge.frameTop = 7;
  return badge;
}

}  // namespace

std::optional<char> FilterImpedanceKey(char key, char decimalSeparator) {
  // Either separator becomes the program's own: '.' typed with ',' set gives ','. If the setting
  // is neither of the two, the typed key is kept.
  if (key == '.' || key == ',') return decimalSeparator == ',' || decimalSeparator == '.' ? decimalSeparator : key;
  // The cast matters where char is signed: isdigit is undefined for a negative value other than
  // EOF.
  if (std::isdigit(static_cast<unsigned char>(key)) != 0) return key;
  switch (key) {
    case 'e':
    case 'E':
    case '-':
    case '+':
    case kBackspace:
    case kCtrlC:
    case kCtrlV:
      return key;
    default:
      return std::nullopt;
  }
}

std::optional<float> ReadFaultImpedancePart(std::string_view text) {
  float value = 0.0f;
  const NumberAt read = ReadNumberAt(text, 1, value);
  // Written as a negated comparison so that NaN is refused along with negative numbers; zero
  // passes. The empty-word test keeps a blank edit from counting as 0.
  if (read.code != 0 || read.word.empty() || !(value >= 0.0f)) return std::nullopt;
  return value;
}

// Only the first character of the caption counts, and an empty caption never steps. For
// superposition with LineLine, "0" steps but "+" does not; with LineEarth none does.
bool StepsPhaseButton(std::string_view phaseCaption, AllShortMethod method, AllShortType type) {
  const char first = phaseCaption.empty() ? ' ' : phaseCaption.front();
  const bool sequence = first == '+' || first == '-' || first == '0';
  if (method != AllShortMethod::Superposition || type == AllShortType::ThreePhase) return sequence;
  return type == AllShortType::LineLine && first == '0';
}

int AllShortCommandCode(AllShortMethod method, AllShortType type) {
  if (method == AllShortMethod::Z012) return CommandCodes::AllBusSequenceImpedances;
  // Adds the enum's position to the first code, so LineEarth gives AllBusThreePhase + 2.
  // Reordering the enum or the codes alone would break the match.
  return CommandCodes::AllBusThreePhase + static_cast<int>(type);
}

AllShortController::AllShortController(TCompSet& diagram, ResultDisplay& display, EditorServices& editor)
    : diagram_(diagram), display_(display), editor_(editor) {}

// Only the button's availability changes here; a pressed initial state stays in the choices and is
// masked when the run starts.
const AllShortControlsView& AllShortController::IECButClick() {
  choices_.method = AllShortMethod::Iec;
  view_.initialStateEnabled = false;
  return FaultsEnabled(true);
}

const AllShortControlsView& AllShortController::SuppButClick() {
  choices_.method = AllShortMethod::Superposition;
  view_.initialStateEnabled = true;
  return FaultsEnabled(true);
}

const AllShortControlsView& AllShortController::Z012ButClick() {
  choices_.method = AllShortMethod::Z012;
  view_.initialStateEnabled = false;
  return FaultsEnabled(false);
}

const AllShortControlsView& AllShortController::EditEntered(ImpedanceEdit edit) {
  (edit == ImpedanceEdit::Resistance ? view_.resistance : view_.reactance) = EditGround::White;
  return view_;
}

// Resets both edits together, so changing the method also wipes a yellow mark left by a refused
// text.
const AllShortControlsView& AllShortController::FaultsEnabled(bool enabled) {
  view_.faultTypesEnabled = enabled;
  view_.resistance = view_.reactance = enabled ? EditGround::White : EditGround::Silver;
  return view_;
}

AllShortPreparation AllShortController::CalcButClick(std::string_view phaseCaption) {
  CalculationState& state = diagram_.Calculation();
  AllShortPreparation prep;
  // Has to come before the changes below, since this is the state a stopped run goes back to.
  prep.firstClick = beforeClick_.Keep(diagram_);
  // Saved on the first click only. A second click before the timer would otherwise save the
  // buttons of the pending click instead of those on show earlier.
  if (prep.firstClick) reportBeforeClick_ = report_;
  display_.KeepBeforeClick();
  editor_.Deactivate();
  state.wireCheckDone = false;

  const AllShortLocations at = choices_.locations;
  // Each flag excludes just the opposite choice, so Both sets the two of them.
  state.faultsAtBuses = at != AllShortLocations::Voltmeters;
  state.faultsAtVoltmeters = at != AllShortLocations::Busbars;
  const AllShortMethod method = choices_.method;
  state.faultMethod = method == AllShortMethod::Z012            ? FaultMethodCode::AllBusSequenceImpedances
                      : method == AllShortMethod::Superposition ? FaultMethodCode::AllBusSuperposition
                                                                : FaultMethodCode::AllBusIec;
  diagram_.SetApplOp(ApplOpCode::FaultAtAllBuses);

  prep.complexFormEnabled = method != AllShortMethod::Iec;
  prep.stepPhase = StepsPhaseButton(phaseCaption, method, choices_.type);
  display_.ShowRelayBoxes(true);
  display_.ShowDistanceRelayBoxes(true);
  display_.HideLineBoxes();

  const bool z012 = method == AllShortMethod::Z012;
  prep.report.bus = {state.faultsAtBuses, state.faultsAtBuses};
  prep.report.voltMet = {state.faultsAtVoltmeters, state.faultsAtVoltmeters};
  prep.report.z012 = {z012, z012};
  // The fault buttons are emptied here and filled again only after a solved run.
  report_ = {prep.report, std::nullopt};

  prep.startTimer = diagram_.NumberOfComponents() > 0;
  // Without a run the location flags are not left behind for another calculation.
  if (!prep.startTimer) {
    state.faultsAtBuses = state.faultsAtVoltmeters = false;
    beforeClick_.Release();
    display_.ReleaseBeforeClick();
  }
  return prep;
}

// Serves as the common clean-up: besides refused input, every finished run passes through it,
// solved or not. The view is copied into the outcome, so yellow marks set beforehand reach the
// window.
AllShortOutcome AllShortController::Refused() {
  beforeClick_.Release();
  display_.ReleaseBeforeClick();
  CalculationState& state = diagram_.Calculation();
  state.faultsAtBuses = state.faultsAtVoltmeters = false;
  AllShortOutcome outcome;
  outcome.controls = view_;
  return outcome;
}

AllShortOutcome AllShortController::ShortCircTimerTimer() {
  // Both texts are read before either is judged, so two bad entries are marked in one go.
  const std::optional<float> rf = ReadFaultImpedancePart(choices_.resistanceText);
  const std::optional<float> xf = ReadFaultImpedancePart(choices_.reactanceText);
  if (!rf) view_.resistance = EditGround::Yellow;
  if (!xf) view_.reactance = EditGround::Yellow;
  if (!rf || !xf || !HasActiveComponent(diagram_)) return Refused();

  CalculationState& state = diagram_.Calculation();
  const AllShortMethod method = choices_.method;
  const AllShortType type = choices_.type;
  state.coordinationFaultImpedanceText = choices_.resistanceText + " + j " + choices_.reactanceText;
  state.coordinationFaultImpedance = {*rf, *xf};
  state.commandCode = AllShortCommandCode(method, type);

  const bool superposition = method == AllShortMethod::Superposition;
  // The pressed button counts for superposition only; the other methods ignore it even if it was
  // left down.
  const bool oldInitialState = superposition && choices_.initialStateDown;
  const std::vector<LocationFaultKind> kinds = RunKinds(method, type);
  const std::uint8_t mode = method == AllShortMethod::Iec ? SolveModes::Iec60909 : SolveModes::RepeatedFault;

  // Set before the run because the fault calculation receives a pointer to this window; the
  // currents of the previous run are emptied with it.
  faultWindow_.oldInitialState = oldInitialState;
  faultWindow_.ctPairCurrents = {};
  display_.CalculationStarted();
  const ProtectedRun run = RunProtectedCalculation(
      [&] {
        // Closes the panel again, as one may have been opened between the click and the timer.
        editor_.Deactivate();
        return RunCheckingResults(
            diagram_, *messages_, *progress_,
            [&] {
              // The faults are calculated only if the pre-fault step returns true; otherwise the
              // whole run reports false.
              return PrepareLocationPrefault(diagram_, superposition, oldInitialState, *progress_) &&
                     FaultsAtLocations(diagram_, {kinds, mode, oldInitialState, state.coordinationFaultImpedance,
                                                  &faultWindow_, progress_});
            },
            &beforeClick_);
      },
      {});
  display_.CalculationEnded(run.end);
  // Done whatever the run's end, so the transformer pair never carries over to the next run.
  PutCTpair(faultWindow_, nullptr, nullptr);

  const bool solved = run.end == RunEnd::Succeeded;
  // Must wait until the run is over: the run uses the kept state through its pointer, and this
  // call releases it and drops the location flags.
  AllShortOutcome outcome = Refused();
  outcome.calculated = solved;
  if (run.failure) outcome.failure = kCalculationStopped + *run.failure;
  outcome.stopped = run.end == RunEnd::Stopped;
  // A stopped run leaves the badge of the calculation before it, which the click left.
  if (outcome.stopped) report_ = reportBeforeClick_;
  if (!solved) {
    // A failure clears the badge.
    if (!outcome.stopped) outcome.badge = CommandBadge::Cleared();
    return outcome;
  }
  display_.UpdateResultBoxes(1);
  display_.UpdateResultBoxes(2);
  // Stored in the controller as well as in the outcome, so ReportButtons() agrees with what the
  // window was told.
  outcome.reportFaults = report_.faults = FaultReportButtons(method, type);
  outcome.badge = AllBusBadge(method, type);
  return outcome;
}

}  // namespace netprot
