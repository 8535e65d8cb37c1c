#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/calculation_controller.h"
#include "app/state_before_click.h"
#include "calc/all_bus_faults.h"
#include "model/ports/message_button.h"
#include "model/results/calculation_progress.h"

namespace netprot {

class ResultDisplay;
class TCompSet;

// The fault-at-all-buses window: one fault type applied in turn at every bus and/or
// voltmeter (and at every fault marker), by IEC 60909, by superposition on the pre-fault
// state, or the sequence impedances of every location. The results go to each location's
// result slots, from which the result boxes and the report read them.

enum class AllShortLocations { Busbars, Voltmeters, Both };
enum class AllShortType { ThreePhase, LineLine, LineEarth, LineLineEarth, AllTypes };
enum class AllShortMethod { Iec, Superposition, Z012 };

// The colour of an impedance edit: white, silver while disabled, yellow when its text
// was refused.
enum class EditGround { White, Silver, Yellow };
enum class ImpedanceEdit { Resistance, Reactance };

// The window's controls as the user set them.
struct AllShortChoices {
  AllShortLocations locations = AllShortLocations::Busbars;
  AllShortType type = AllShortType::ThreePhase;
  AllShortMethod method = AllShortMethod::Iec;
  bool initialStateDown = false;  // "old init.state"
  std::string resistanceText = "0";
  std::string reactanceText = "0";
};

// What the window's controls show.
struct AllShortControlsView {
  bool initialStateEnabled = false;
  bool faultTypesEnabled = true;  // the five type buttons and both impedance edits
  EditGround resistance = EditGround::White;
  EditGround reactance = EditGround::White;
};

// A toggle button of the report window.
struct ReportToggle {
  std::optional<bool> down;  // none: left as it is
  bool enabled = true;
  bool operator==(const ReportToggle&) const = default;
};

// The report window's buttons of the fault at all buses that the click sets: the rows of
// buses, of voltmeters, and the sequence impedances.
struct AllBusReportChoice {
  ReportToggle bus;
  ReportToggle voltMet;
  ReportToggle z012;
  bool operator==(const AllBusReportChoice&) const = default;
};
// The fault buttons a run sets: three-phase, line-to-line, line-to-earth,
// line-to-line-to-earth.
using AllBusFaultButtons = std::array<ReportToggle, 4>;

// The report window's all-bus buttons while the fault at all buses is on show: as the last
// click chose them, with the fault buttons of its run once solved.
struct AllBusReportButtons {
  AllBusReportChoice choice;
  std::optional<AllBusFaultButtons> faults;
  bool operator==(const AllBusReportButtons&) const = default;
};

// What the main window shows once the click has prepared the diagram: the relay and phasor
// windows hidden, the time edit off, the voltage and voltage-phasor buttons disabled, the
// current-transformer and bus boxes released, and these.
struct AllShortPreparation {
  // No earlier click waits for its run: what the window shows now is what a stop of the run
  // brings back.
  bool firstClick = false;
  bool complexFormEnabled = false;  // the real/imaginary button: superposition and Z012 only
  bool stepPhase = false;           // the phase button steps once off a sequence
  AllBusReportChoice report;
  bool startTimer = false;  // the diagram holds a component: the calculation follows
};

// What the run leaves on show.
struct AllShortOutcome {
  bool calculated = false;  // the faults were calculated
  AllShortControlsView controls;
  CommandBadge badge;                              // "x all" after a solved run, cleared after a failed one
  std::optional<AllBusFaultButtons> reportFaults;  // after a solved run
  std::optional<std::string> failure;              // for the user: "The calculation stopped: " and why
  // The user stopped the run: the calculation before it is on show again, with its report
  // buttons and the display the click found (box modes, quantity shown, result images).
  bool stopped = false;
};

inline constexpr char kAllBusBadgeHint[] = "Solved three phase fault";

// The key filter of the impedance edits: digits, ',', '.', 'e', 'E', '-', '+', backspace,
// Ctrl+C and Ctrl+V pass, a typed separator becomes the program's decimal separator;
// every other key is dropped (none).
std::optional<char> FilterImpedanceKey(char key, char decimalSeparator);

// A fault impedance part typed in an edit: a number in either notation ("1,5" or "1.5"),
// not negative; none for any other text.
std::optional<float> ReadFaultImpedancePart(std::string_view text);

// Whether the click steps the phase button once: off a sequence caption ("+", "-", "0")
// for the IEC and sequence-impedance runs and for the superposition three-phase fault,
// and off "0" for the superposition line-to-line fault.
bool StepsPhaseButton(std::string_view phaseCaption, AllShortMethod method, AllShortType type);

// The command code of a run (18..23).
int AllShortCommandCode(AllShortMethod method, AllShortType type);

class AllShortController {
 public:
  // `editor`: whose in-place panel the click and the run close first (its values stored).
  AllShortController(TCompSet& diagram, ResultDisplay& display, EditorServices& editor);
  AllShortController(const AllShortController&) = delete;
  AllShortController& operator=(const AllShortController&) = delete;

  // Where its one-line messages go (the main window's message button); until set they are dropped.
  void SetMessages(ButtonMessages& messages) { messages_ = &messages; }
  // Where its runs tell how far they are and hear a stop (the progress window); until set
  // nobody is told.
  void SetProgress(CalculationProgress& progress) { progress_ = &progress; }

  AllShortChoices& Choices() { return choices_; }
  // What the asymmetrical runs keep of the window: its current-transformer pair (cleared
  // at start and by every run) and the pair's currents of the last run.
  AllBusFaultWindow& FaultWindow() { return faultWindow_; }
  const AllShortControlsView& View() const { return view_; }
  const AllBusReportButtons& ReportButtons() const { return report_; }

  // The method buttons.
  const AllShortControlsView& IECButClick();
  const AllShortControlsView& SuppButClick();
  const AllShortControlsView& Z012ButClick();
  // Entering an impedance edit takes its yellow mark away.
  const AllShortControlsView& EditEntered(ImpedanceEdit edit);
  // The fault-type buttons and both edits; the edits white when enabled, silver when not.
  const AllShortControlsView& FaultsEnabled(bool enabled);

  // "Calculate": the diagram prepared for the run, and what the windows show meanwhile.
  AllShortPreparation CalcButClick(std::string_view phaseCaption);
  // The timer: the run. Nothing is calculated for an impedance text that is no number or
  // is negative (its edit turns yellow), for a diagram of passive components only, or for
  // a superposition on the old initial state when none is stored (the message says so).
  AllShortOutcome ShortCircTimerTimer();

 private:
  AllShortOutcome Refused();

  TCompSet& diagram_;
  ResultDisplay& display_;
  EditorServices& editor_;
  AllShortChoices choices_;
  AllShortControlsView view_;
  AllBusFaultWindow faultWindow_;
  StateBeforeClick beforeClick_;  // of the run the click prepared
  AllBusReportButtons report_;
  AllBusReportButtons reportBeforeClick_;
  ButtonMessages* messages_ = &NoButtonMessages();
  CalculationProgress* progress_ = &NoCalculationProgress();
};

}  // namespace netprot
