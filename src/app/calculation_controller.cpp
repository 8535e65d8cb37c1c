/*
 * Turns a command into a prepared diagram, a bound calculation and a description of what the
 * window shows. Click checks that a work is bound, prepares the diagram and names a timer;
 * TimerFired later reads the command code back from the diagram, while a command without a timer
 * goes through RunNow. Both run the work through RunAnnounced and RunWork, then release the state
 * that Click kept for a stop. Fault works leave their text in report_, which TimerFired empties
 * before the run and moves into the outcome after it.
 */
#include "app/calculation_controller.h"

#include <algorithm>

#include "app/calculation_run.h"
#include "app/display_controls.h"
#include "calc/iec_faults.h"
#include "calc/load_flow.h"
#include "calc/open_line_fault.h"
#include "calc/superposition_faults.h"
#include "calc/tap_changers.h"
#include "calc/unsymmetrical_loads.h"
#include "model/diagram/diagram.h"
#include "model/kinds/relays.h"
#include "model/ports/message_button.h"
#include "model/results/calculation_codes.h"
#include "solver/network_solution.h"

namespace netprot {

namespace {

// The command's name in a message: its hint, or its menu caption without the accelerator.
std::string CommandTitle(const CalculationCommandRow& row) {
  std::string title(row.hint.empty() ? row.caption : row.hint);
  // An ampersand marks the accelerator key in a menu caption, so "&Load flow" becomes "Load flow";
  // a hint loses its ampersands too.
  std::erase(title, '&');
  return title;
}

void ShowNotAvailable(ButtonMessages& messages, const CalculationCommandRow& row) {
  messages.Show(CommandTitle(row) + ": not available yet");
}

const CalculationCommandRow& RowOfCommandCode(int commandCode) {
  const auto table = CalculationCommandTable();
  const auto found = std::find_if(table.begin(), table.end(), [commandCode](const CalculationCommandRow& row) {
    return row.commandCode == commandCode;
  });
  // A code that no row carries falls back to the row of SolveNetwork, so the caller has a valid
  // row in every case.
  return found != table.end() ? *found : CommandRow(CalculationCommand::SolveNetwork);
}

CommandBadge SolvedBadge(Color colour, const CalculationCommandRow& row) {
  return {CommandBadge::Kind::Solved, colour, std::string(row.caption), std::string(row.badgeHint), 0, 0};
}

CommandBadge GlyphBadge(std::string_view glyph, const CalculationCommandRow& row, int frameTop, int frameRightInset) {
  return {CommandBadge::Kind::Glyph, clBlue, std::string(glyph), std::string(row.badgeHint), frameTop, frameRightInset};
}

// The badge of a command whose calculation succeeded.
CommandBadge SolvedCommandBadge(const CalculationCommandRow& row) {
  switch (row.preparation) {
    case Preparation::Fault:
      // The line-to-line-to-earth badge's frame ends one pixel short.
      return GlyphBadge(row.caption, row, 7, row.command == CalculationCommand::LineToLineToEarthFault ? 1 : 0);
    case Preparation::SequenceImpedances:
      return {CommandBadge::Kind::SequenceImpedances, clBlue, {}, std::string(row.badgeHint), 7, 0};
    case Preparation::SolveNetwork:
      return SolvedBadge(clBlue, row);
    default:
      return GlyphBadge(row.caption, row, 0, 0);
  }
}

// Sequence impedances count as a fault here, which keeps the relay windows open; the steps in
// Click that test Preparation::Fault directly leave them out.
bool IsFault(const CalculationCommandRow& row) {
  return row.preparation == Preparation::Fault || row.preparation == Preparation::SequenceImpedances;
}

// The badge a command's click shows while its timer is pending: a fault's badge waits for
// its result.
CommandBadge ClickBadge(const CalculationCommandRow& row) {
  // This badge is drawn as if the run had succeeded; TimerFired clears it again when the run
  // fails.
  if (row.badgeTime == BadgeTime::AtClick) return SolvedCommandBadge(row);
  if (row.badgeTime == BadgeTime::OnSuccess && IsFault(row)) return CommandBadge::Cleared();
  // A default badge has the kind Unchanged, so the badge on show stays.
  return {};
}

}  // namespace

// The works capture this and read progress_ when they run, so a port set after construction still
// reaches them.
CalculationController::CalculationController(TCompSet& diagram) : diagram_(diagram) {
  SetWork(CalculationWork::SolveNetwork, [this] { return AdmatOper(0); });
  SetWork(CalculationWork::ThreePhaseFaultIec, FaultWork(ThreePhaseFaultIEC));
  SetWork(CalculationWork::LineToLineFaultIec, FaultWork(LineLineFaultIEC));
  SetWork(CalculationWork::EarthFaultIec, FaultWork(EarthFaultIEC));
  SetWork(CalculationWork::LineToLineToEarthFaultIec, FaultWork(LineLineEarthFaultIEC));
  // The operating-point calculations succeed only when solved and converged.
  SetWork(CalculationWork::LoadFlow, [this] {
    return RunLoadFlow(diagram_, SolveModes::LoadFlow, OperatingPointStore::Keep, *progress_).Succeeded();
  });
  SetWork(CalculationWork::GivenOutputVoltages, [this] {
    return SolveWithGivenVoltages(diagram_, SolveModes::GivenOutputVoltages, OperatingPointStore::Keep, *progress_)
        .Succeeded();
  });
  SetWork(CalculationWork::TapChangerLoadFlow,
          [this] { return RunTapChangerLoadFlow(diagram_, 1, *progress_).Succeeded(); });
  SetWork(CalculationWork::TapChangerOutputVoltages,
          [this] { return RunTapChangerLoadFlow(diagram_, 2, *progress_).Succeeded(); });
  // The faults followed over time start from the stored operating point while the
  // "initial state" button is down.
  const auto fromInitialState = [](auto driver) {
    // The option is read when the work runs, not when it is bound, so a change between two runs
    // takes effect.
    return [driver](TCompSet& diagram, CalculationProgress& progress) {
      return driver(diagram, diagram.Calculation().options.oldInitialState, nullptr, progress);
    };
  };
  SetWork(CalculationWork::ThreePhaseFaultWithMachines, FaultWork(fromInitialState(ThreePhaseFaultWithMachines)));
  SetWork(CalculationWork::LineToLineFaultWithMachines, FaultWork(fromInitialState(TwoShortCalc)));
  SetWork(CalculationWork::SuperpositionEarthFault, FaultWork(fromInitialState(SuperpositionEarthFault)));
  SetWork(CalculationWork::UnsymmetricalLoads, [this] { return UnsymmLoad2(diagram_, *progress_); });
  SetWork(CalculationWork::IsolatedUnsymmetricalLoads, [this] { return UnsymmLoad(diagram_, *progress_); });
  SetWork(CalculationWork::OneOpenLine, [this] { return OpenLineFault(diagram_, OpenConductors::One, *progress_); });
  SetWork(CalculationWork::TwoOpenLines, [this] { return OpenLineFault(diagram_, OpenConductors::Two, *progress_); });
  SetWork(CalculationWork::ClearResults, [this] {
    // Clearing has no failure of its own to report, so it counts as succeeded once it returns.
    ClearComponentResults(diagram_);
    return true;
  });
}

void CalculationController::SetWork(CalculationWork work, Work proc) {
  // The enum value is the index into works_. Binding a work again replaces the earlier one, and an
  // empty function makes it unavailable.
  works_[static_cast<std::size_t>(work)] = std::move(proc);
}

bool CalculationController::WorkAvailable(CalculationWork work) const {
  return static_cast<bool>(works_[static_cast<std::size_t>(work)]);
}

CommandPreparation CalculationController::Click(CalculationCommand command) {
  CommandPreparation click;
  const CalculationCommandRow& row = CommandRow(command);
  const bool iec = diagram_.Calculation().options.iecMethod;
  // Tested before anything is changed: a refused command leaves the diagram and the kept state as
  // they were and returns with prepared false.
  if (!WorkAvailable(PlannedWork(row, CurrentWorkSelectors(diagram_.Calculation(), iec)))) {
    ShowNotAvailable(*messages_, row);
    return click;
  }

  click.prepared = true;
  // Must come before the relay curve reset and PrepareDiagram, since a stopped run puts back what
  // is kept here; kept later, it would already hold this command's changes.
  click.firstClick = beforeClick_.Keep(diagram_);
  click.sequenceImpedancesItem = row.preparation == Preparation::SequenceImpedances;
  // Only the fault commands proper reset the curves. The settings that were lowered are added to
  // the kept state, so that a stop can undo them.
  if (row.preparation == Preparation::Fault && resetRelayCurves_)
    beforeClick_.KeepChangedParameters(resetRelayCurves_());
  PrepareDiagram(diagram_, *editor_, row, iec);
  // Listeners are told after the preparation, so they find this command's codes in the diagram.
  events.Notify(CalculationEvent::Prepared);
  prepared.Notify(command);
  const CalculationState& state = diagram_.Calculation();
  const bool fault = IsFault(row);
  if (fault) {
    // Only the first two counts are read; one distance relay of either kind is enough for the
    // mode.
    const std::array<int, 4> relays = diagram_.CountGivenComponents(kMhoDistanceRelay, kPolygonalDistanceRelay, "", "");
    click.distanceRelayMode = relays[0] + relays[1] > 0;
  }
  click.initialStateReset = row.preparation == Preparation::SolveNetwork;
  click.hideRelayWindows = !fault;
  // The chart's relays are no longer those of the results on show; clearing the results
  // keeps its title.
  click.chartNotesReset = !fault;
  click.chartTitleReset = !fault && row.preparation != Preparation::ClearResults;
  click.chartReset = fault;
  click.distanceActivationTest = row.preparation == Preparation::Fault;
  click.resultModeButtons = state.faultMethod != FaultMethodCode::Iec60909;
  // The timer stays None and the badge Unchanged on this path, which tells the caller to go on
  // with RunNow.
  if (row.timer == CalculationTimer::None) {
    // Open lines and clearing run at once, without timer or hourglass.
    click.timeEdit = TimeEditState::Disabled;
    return click;
  }

  click.timer = row.timer;
  // The commands with tap changers share one timer, so the tag is kept to tell them apart when it
  // fires. Clicks on commands with other timers leave it alone.
  if (row.timer == CalculationTimer::Tap) tapTimerTag_ = row.timerTag;
  click.badge = ClickBadge(row);
  // Sequence impedances match neither branch below, so their click leaves the time edit Unchanged.
  if (row.preparation == Preparation::Fault) {
    // The time points of a superposition fault; IEC 60909 and the faults at all buses have none.
    const bool timePoints = !iec && state.applOp != ApplOpCode::FaultAtAllBuses;
    click.timeEdit = timePoints ? TimeEditState::Enabled : TimeEditState::Disabled;
  } else if (row.preparation != Preparation::SequenceImpedances) {
    click.timeEdit = TimeEditState::Disabled;
  }
  return click;
}

CalculationOutcome CalculationController::RunNow(CalculationCommand command) {
  const CalculationCommandRow& row = CommandRow(command);
  const CalculationState& state = diagram_.Calculation();
  const CalculationWork work = PlannedWork(row, CurrentWorkSelectors(state, state.options.iecMethod));
  CalculationOutcome outcome;
  // No closing callback is passed, so CalculationEvent::Ended is not sent for these commands;
  // started and finished still are.
  const ProtectedRun run = RunAnnounced([&] { return RunWork(work, row); }, {});
  // Released only after the run, because a stop inside it restores from this state. An exception
  // from the work does not skip this line, since RunAnnounced returns it as a failure.
  beforeClick_.Release();
  outcome.success = run.end == RunEnd::Succeeded;
  outcome.stopped = run.end == RunEnd::Stopped;
  outcome.failure = run.failure;
  // A command with BadgeTime::Removed clears the badge however the run ended; for the others a
  // failure leaves it Unchanged.
  if (row.badgeTime == BadgeTime::Removed)
    outcome.badge = CommandBadge::Cleared();
  else if (outcome.success)
    outcome.badge = SolvedBadge(clRed, row);
  return outcome;
}

CalculationOutcome CalculationController::RunUnbalancedLoads() {
  CalculationOutcome outcome;
  const Work& proc = works_[static_cast<std::size_t>(CalculationWork::IsolatedUnsymmetricalLoads)];
  // An unbound work gives an outcome without success, message or signals.
  if (!proc) return outcome;
  const ProtectedRun run = RunAnnounced(
      [&] {
        editor_->Deactivate();
        // The state kept by a click is not passed on, unlike in RunWork, and is not released
        // below. A stop here goes back to the results from just before this run, and a click still
        // waiting for its timer keeps its state.
        return RunCheckingResults(diagram_, *messages_, *progress_, proc);
      },
      {});
  outcome.success = run.end == RunEnd::Succeeded;
  outcome.stopped = run.end == RunEnd::Stopped;
  outcome.failure = run.failure;
  return outcome;
}

CalculationOutcome CalculationController::TimerFired(CalculationTimer timer) {
  const CalculationState& state = diagram_.Calculation();
  const CalculationWork work = TimerWork(timer, tapTimerTag_, CurrentWorkSelectors(state, state.options.iecMethod));
  // The row comes from the recorded code and not from the timer, because one timer can serve
  // several commands, as EarthFault does.
  const CalculationCommandRow& row = RowOfCommandCode(state.commandCode);
  CalculationOutcome outcome;
  // Without this, a calculation that writes no report would hand out the lines of an earlier
  // fault.
  report_.clear();
  const ProtectedRun run =
      RunAnnounced([&] { return RunWork(work, row); }, [this] { events.Notify(CalculationEvent::Ended); });
  beforeClick_.Release();
  outcome.success = run.end == RunEnd::Succeeded;
  outcome.stopped = run.end == RunEnd::Stopped;
  outcome.failure = run.failure;
  // A calculation that failed shows no "solved" badge; a stopped one leaves the badge of the
  // calculation before it, whatever the click drew.
  if (outcome.stopped)
    outcome.badge = CommandBadge::BeforeClick();
  else if (row.badgeTime == BadgeTime::OnSuccess || (row.badgeTime == BadgeTime::AtClick && !outcome.success))
    outcome.badge = outcome.success ? SolvedCommandBadge(row) : CommandBadge::Cleared();
  outcome.outputMemo = std::move(report_);
  return outcome;
}

std::vector<CalculationCommand> CalculationController::TimerCommands(CalculationTimer timer) const {
  using C = CalculationCommand;
  switch (timer) {
    case CalculationTimer::Admat:
      return {C::SolveNetwork};
    case CalculationTimer::ShortCirc:
      return {C::ThreePhaseFault};
    case CalculationTimer::TwoShort:
      return {C::LineToLineFault};
    case CalculationTimer::EarthFault:
      return {C::LineToEarthFault, C::LineToLineToEarthFault, C::SequenceImpedances};
    case CalculationTimer::GenVolt:
      return {C::GivenOutputVoltages};
    case CalculationTimer::LoadFlow:
      return {C::LoadFlow};
    case CalculationTimer::Tap:
      // Tag 2 means the output voltages; any other value, including the initial 0, gives the load
      // flow.
      return {tapTimerTag_ == 2 ? C::OutputVoltagesWithTaps : C::LoadFlowWithTaps};
    case CalculationTimer::None:
      break;
  }
  return {};
}

bool CalculationController::RunWork(CalculationWork work, const CalculationCommandRow& row) {
  const Work& proc = works_[static_cast<std::size_t>(work)];
  // Checked again because the work is chosen anew at run time. The false returned here ends the
  // run as Failed, but without a failure text.
  if (!proc) {
    ShowNotAvailable(*messages_, row);
    return false;
  }
  // Closing the panel stores its values, so it has to happen before the calculation reads the
  // diagram.
  editor_->Deactivate();
  return RunCheckingResults(diagram_, *messages_, *progress_, proc, &beforeClick_);
}

ProtectedRun CalculationController::RunAnnounced(const std::function<bool()>& work,
                                                 const std::function<void()>& always) {
  started.Notify();
  ProtectedRun run = RunProtectedCalculation(work, always);
  // Only a run ended by an exception has a text: "unknown error" becomes "The calculation stopped:
  // unknown error". A work that merely returns false gets none.
  if (run.failure) run.failure = kCalculationStopped + *run.failure;
  finished.Notify(run.end);
  return run;
}

bool CalculationController::AdmatOper(int mode) {
  editor_->Deactivate();
  const SolveNetResult result = SolveNet(diagram_, mode != 0, SolveModes::Plain, NodeNumbering::Number, *progress_);
  if (!result.warnings.empty()) {
    std::string text;
    // The warnings are joined into one message, so "a" and "b" become "a; b". They are added even
    // when the network was not solved.
    for (const std::string& warning : result.warnings) text += (text.empty() ? "" : "; ") + warning;
    diagram_.Calculation().messages.push_back(text);
  }
  return result.solved;
}

}  // namespace netprot
