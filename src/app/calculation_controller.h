#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/calculation_commands.h"
#include "app/calculation_run.h"
#include "app/state_before_click.h"
#include "model/ports/editor_services.h"
#include "model/ports/message_button.h"
#include "model/results/calculation_progress.h"
#include "platform/color.h"
#include "platform/signal.h"

namespace netprot {

class TCompSet;

inline constexpr char kCalculationStopped[] = "The calculation stopped: ";

inline constexpr char kImpedanceSumBadgeText[] = "v|i=0";
inline constexpr char kImpedanceSumBadgeHint[] = "Solved voltages for impedance sum";

// The "solved" badge beside the tool bar.
struct CommandBadge {
  enum class Kind {
    Unchanged,
    Cleared,
    Solved,  // `text` in bold italics in `colour`
    Glyph,   // the command button's face (`text`) in a frame from `frameTop`
    // The main window's sequence-impedance picture in a frame from `frameTop`.
    SequenceImpedances,
    // The fault at all buses: the fault button's face (`text`, framed from `frameTop`), or
    // `text` in `colour` unframed when `frameTop` is 0, under "x all" in red.
    AllBuses,
    // The badge on show before the command's click comes back: its run was stopped.
    BeforeClick,
  };
  Kind kind = Kind::Unchanged;
  Color colour = clBlue;
  std::string text;
  std::string hint;
  int frameTop = 0;
  int frameRightInset = 0;

  static CommandBadge Cleared() {
    CommandBadge badge;
    badge.kind = Kind::Cleared;
    return badge;
  }
  static CommandBadge BeforeClick() {
    CommandBadge badge;
    badge.kind = Kind::BeforeClick;
    return badge;
  }
  // The network solved for the impedance sum (the voltages at unit current).
  static CommandBadge ImpedanceSumSolved() {
    return {Kind::Solved, clRed, kImpedanceSumBadgeText, kImpedanceSumBadgeHint, 0, 0};
  }
};

// The time edit of the fault results: left as it is, "0" and disabled, or "0" and
// enabled for stepping through the time points.
enum class TimeEditState { Unchanged, Disabled, Enabled };

// What the window shows once a command's click has prepared the diagram.
struct CommandPreparation {
  // False: the command's calculation is not part of the program yet; nothing was prepared
  // and the message button says so.
  bool prepared = false;
  // No earlier click waits for its run: the badge on show now is the one a stop of the run
  // brings back.
  bool firstClick = false;
  // The one-shot timer to start; none: the calculation is to run at once (`RunNow`).
  CalculationTimer timer = CalculationTimer::None;
  bool sequenceImpedancesItem = false;  // "&Sequence impedances" enabled and checked
  bool distanceRelayMode = false;       // the distance-relay equation mode is shown
  bool initialStateReset = false;       // the initial-state button up: "No old initial state"
  bool hideRelayWindows = false;        // the relay chart and both distance-relay windows
  bool chartTitleReset = false;         // the relay chart's title back to "--Title--"
  bool chartNotesReset = false;         // the relay chart's notes back to their template
  // The relay chart emptied of its relays and legend and hidden until the results are drawn;
  // a stopped run gives them back.
  bool chartReset = false;
  bool distanceActivationTest = false;  // both distance windows run their activation test
  bool resultModeButtons = true;        // enabled, except for IEC 60909 results
  TimeEditState timeEdit = TimeEditState::Unchanged;
  CommandBadge badge;
};

// What the window shows once a calculation ran.
struct CalculationOutcome {
  bool success = false;
  CommandBadge badge;
  std::optional<std::string> failure;  // for the user: "The calculation stopped: " and why
  // The user stopped the run: the calculation before it is on show again.
  bool stopped = false;
  // The output memo's new lines (the sequence-impedance report); empty: the memo stays.
  std::vector<std::string> outputMemo;
};

// What the calculation commands announce: a command was prepared (its warnings are
// emptied), and a calculation ended, also by a failure (its warnings are complete).
enum class CalculationEvent { Prepared, Ended };

// The calculation commands of the main window: each click records the command's codes in
// the diagram and says what the window shows; the calculation itself runs from the
// command's one-shot timer, or at once for the commands without one. The calculations are
// bound by the subsystems that provide them.
class CalculationController {
 public:
  // A calculation; true when it succeeded.
  using Work = std::function<bool()>;

  // Where its one-line messages go (the main window's message button); until set they are dropped.
  void SetMessages(ButtonMessages& messages) { messages_ = &messages; }
  // Where its calculations tell how far they are and hear a stop (the progress window);
  // until set nobody is told.
  void SetProgress(CalculationProgress& progress) { progress_ = &progress; }
  // The editor whose in-place panel every calculation closes first (its values stored);
  // until set, none.
  void SetEditor(EditorServices& editor) { editor_ = &editor; }
  // "Reset relay curves", which the fault commands run before anything else; until set, none.
  // It gives the settings it lowered, which a stop of the run gives back.
  void SetRelayCurveReset(std::function<std::vector<ChangedParameter>()> reset) {
    resetRelayCurves_ = std::move(reset);
  }

  explicit CalculationController(TCompSet& diagram);
  CalculationController(const CalculationController&) = delete;
  CalculationController& operator=(const CalculationController&) = delete;

  // A work that is not bound is not available yet: its command says so instead of preparing.
  void SetWork(CalculationWork work, Work proc);
  bool WorkAvailable(CalculationWork work) const;

  // The click of a command.
  CommandPreparation Click(CalculationCommand command);
  // The calculation of a command without a timer, right after its click.
  CalculationOutcome RunNow(CalculationCommand command);
  // A command's timer fired: the calculation the recorded command code asks for.
  CalculationOutcome TimerFired(CalculationTimer timer);
  // The commands whose buttons wait for the timer.
  std::vector<CalculationCommand> TimerCommands(CalculationTimer timer) const;

  // The hidden "U" button: the unsymmetrical loads with isolated star points, at once. It
  // records no command and leaves the badge as it is.
  CalculationOutcome RunUnbalancedLoads();

  // "Yv=i": closes the in-place editor and solves the network (mode 0 plain, else from the
  // operating point); the solution's warnings go to the message button. True when solved.
  bool AdmatOper(int mode);

  // A fault calculation as a work, told where to report progress: its report is kept for
  // the outcome.
  template <typename Driver>
  Work FaultWork(Driver driver) {
    return [this, driver] {
      auto run = driver(diagram_, *progress_);
      report_ = std::move(run.report);
      return run.solved;
    };
  }

  Signal<CalculationEvent> events;
  // The command whose click has just recorded its codes in the diagram.
  Signal<CalculationCommand> prepared;
  // A calculation runs now; then its run is over and how it ended is known. What it shows
  // waits for the end.
  Signal<> started;
  Signal<RunEnd> finished;

 private:
  bool RunWork(CalculationWork work, const CalculationCommandRow& row);
  // Runs `work` between `started` and `finished`, `always` at its end whatever happens; the
  // failure's message is for the user.
  ProtectedRun RunAnnounced(const std::function<bool()>& work, const std::function<void()>& always);

  TCompSet& diagram_;
  std::array<Work, kCalculationWorkCount> works_;
  int tapTimerTag_ = 0;
  std::vector<std::string> report_;  // of the calculation that ran last
  StateBeforeClick beforeClick_;     // of the command whose run is pending
  ButtonMessages* messages_ = &NoButtonMessages();
  CalculationProgress* progress_ = &NoCalculationProgress();
  EditorServices* editor_ = &NoEditorServices();
  std::function<std::vector<ChangedParameter>()> resetRelayCurves_;
};

}  // namespace netprot
