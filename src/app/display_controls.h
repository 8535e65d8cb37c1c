#pragma once

#include <span>
#include <string>
#include <string_view>

#include "app/bar_button_table.h"
#include "app/calculation_commands.h"
#include "editor/result_boxes.h"
#include "platform/color.h"
#include "platform/signal.h"

namespace netprot {

class CalculationController;
class ResultDisplay;
class TComp;
class TCompSet;

// --- the phase button ----------------------------------------------------------------------------

// The next caption of the phase button: a plain click steps through the phases and, after
// the faults that have them, the sequences; without `step` (Alt held) the caption is only
// relabelled with the sequence factor. IEC 60909 results have no sequences to show.
std::string NextPhaseCaption(std::string_view present, bool step, int faultMethod, int applOp, int commandCode,
                             int sequenceFactor);
// The quantity a caption shows: '+' 4, '-' 5, '0' 6, 'b' 2, 'c' 3, anything else 1.
int DisplaySetOfCaption(std::string_view caption);
// The caption that shows a quantity (1..6; anything else phase a), with the sequence factor.
std::string PhaseCaptionOfSet(int displaySet, int sequenceFactor);
// Blue phases and yellow sequences; aqua and red while three times the sequences are shown.
Color PhaseCaptionColour(int displaySet, int sequenceFactor);
// The caption shows a sequence.
bool IsSequenceCaption(std::string_view caption);

struct PhaseButtonView {
  std::string caption = "a";
  Color colour = clBlue;
  bool threeTimesChecked = false;  // "Show &3*I2, 3*I0, 3*V2, 3*V0"
};

// --- the result time ---------------------------------------------------------------------------------

// The largest time the edit takes: 1, 10 or 100 s by the final time.
float TimeRangeBound(int timeRangeIndex);
// One step of the spin button: decades of 0.001 to 10 s by the time shown.
float TimeStepUp(float time);
float TimeStepDown(float time);
// The edit's text of a stepped time: three decimals after a comma up to 0.1 s, else two.
std::string SpinTimeText(float time);

enum class TimeEditGround { White, Yellow, Red };
struct TimeEditView {
  bool changed = false;  // false: a number still being typed, nothing happened
  TimeEditGround ground = TimeEditGround::White;
  // Only the solved network itself has voltage phasors, and the voltage, power and
  // impedance reports (the voltage phasors not under IEC 60909).
  bool voltagePhasors = true;
  bool reportVoltages = true;
};

// The final time of a time-stepped fault: its caption and colour, the number of time points
// and the time range.
struct FinalTimeView {
  std::string caption;
  Color colour = clGreen;
  int stepCount = 28;
  int timeRangeIndex = 1;
};
// "10s" -> "100s" -> "1s" -> "10s".
FinalTimeView NextFinalTime(std::string_view caption);

// --- the other display buttons ------------------------------------------------------------------------

// A button whose caption, colour and hint show its state.
struct ButtonView {
  std::string caption;
  Color colour = clBlue;
  std::string hint;
  std::string font = "arial";
  bool down = false;
};
// The complex form button: down magnitude and angle, up real and imaginary parts.
ButtonView ComplexFormButton(bool down);
// The voltage button after `caption`: sqrt 3 times phase to neutral, phase to neutral,
// phase to phase, round again.
ButtonView NextVoltageButton(std::string_view caption);
// The bus button after `caption`: off, volts, per unit, off again.
ButtonView NextBusButton(std::string_view caption);
BusBoxUnit BusBoxUnitOf(std::string_view caption);
// The zero-voltage button after `caption`: the sequences ("+-") or the phase differences
// ("\xD8") of a distance relay that measures no voltage.
ButtonView NextZeroVoltButton(std::string_view caption);
// The distance-relay equation button after `caption`: "auto", "phase", "grnd", round again.
ButtonView NextDistanceEquationButton(std::string_view caption);

// The initial-state button's captions: up (the initial state is calculated too), down (the
// one of the last load flow is used), reset by a new network and by clearing the results.
inline constexpr char kInitialStateUpCaption[] = "calculate initial st.";
inline constexpr char kInitialStateDownCaption[] = "use old initial state";
inline constexpr char kNoOldInitialState[] = "No old initial state";
inline constexpr char kInitialStateQuestion[] = "initial state?";
// The complex form button's caption at start, before the settings file gives its own.
inline constexpr char kComplexCaption[] = "\xD8 / i";

// A caption a tool-bar button shows at some time, and whether it is written in the Symbol
// font.
struct BarCaption {
  std::string_view text;
  bool symbolFont = false;
};
// Every caption the button shows in turn; none for a button whose caption stays. Its place
// on the bar is as wide as the widest, so that no button beside it moves when it changes.
std::span<const BarCaption> CaptionsShownBy(BarButton button);

// A press on the badge or the distance-relay mode within 10 x 10 pixels of its top left
// corner, on its small "x", clears the picture.
constexpr bool ClearsPicture(int x, int y) { return x >= 0 && y >= 0 && x < 10 && y < 10; }

// Every component, listed, hidden, in use or not, loses its results and its result boxes;
// the pictures that show no result (the lines of a "Text", a load's scaling) stay. The
// windows that show results are told.
void ClearComponentResults(TCompSet& diagram);

// The main window's result display controls: the phase button, the complex form, the
// voltage and bus modes, the result time and the final time. Each click stores its choice
// in the diagram and refreshes the result boxes; none repeats a calculation. It also keeps
// the result display in step with the calculations' runs.
class DisplayControls {
 public:
  DisplayControls(TCompSet& diagram, ResultDisplay& display, CalculationController& calculations);
  DisplayControls(const DisplayControls&) = delete;
  DisplayControls& operator=(const DisplayControls&) = delete;

  // --- the phase button
  // A click; with Alt the sequence factor turns between 1 and 3 and the caption is only
  // relabelled.
  const PhaseButtonView& PhaseButtonClick(bool altHeld);
  // "Show &3*I2, 3*I0, 3*V2, 3*V0".
  const PhaseButtonView& ThreeTimesItemClick();
  // A click when the caption shows a sequence (IEC 60909 chosen).
  const PhaseButtonView& StepPhaseIfSequence();
  // A calculation command's click steps the caption as its command asks, so that it shows
  // a quantity the new results have.
  const PhaseButtonView& StepPhaseFor(PhaseStep step);
  const PhaseButtonView& Phase() const { return phase_; }
  // The caption of the quantity the diagram shows (after a stopped run gave back the display
  // its click had stepped).
  const PhaseButtonView& PhaseOfDisplaySet();

  // --- the other buttons
  ButtonView ComplexFormClick(bool down);
  ButtonView VoltageClick(std::string_view caption);
  // Unchanged during the faults at all buses.
  ButtonView BusClick(std::string_view caption);
  // The bus boxes off and the button up, whatever the results on show.
  ButtonView BusBoxesOff();
  // The bus button as the bus boxes show now.
  ButtonView BusButton() const;
  void ShowRelayTimes(bool hidden);
  void ShowDistanceImpedances(bool hidden);
  void ShowTexts(bool hidden);
  ButtonView ZeroVoltClick(std::string_view caption);
  // The distance relays leave their alternative states and show the equation chosen.
  ButtonView DistanceEquationClick(std::string_view caption);
  // The equation's picture is shown while the diagram holds a distance relay.
  bool HasDistanceRelay() const;
  // "Use I2 (not 3*I2) in relays".
  void UseNegativeSequenceOnce(bool checked);
  // The units of results changed: the open result boxes, the current transformers' and the
  // buses' boxes and the phasor windows show the results in them.
  void UnitsChanged();

  // --- the result time
  TimeEditView TimeEdited(std::string_view text, bool iecDown);
  TimeEditView TimeAvailability(bool iecDown) const;
  // The new text of the edit; the edit's change then applies it.
  std::string TimeSpinUp() const;
  std::string TimeSpinDown() const;
  FinalTimeView FinalTimeClick(std::string_view caption);

 private:
  const PhaseButtonView& ApplyPhase(bool step);

  TCompSet& diagram_;
  ResultDisplay& display_;
  PhaseButtonView phase_;
  Subscription prepared_;
  Subscription started_;
  Subscription finished_;
  Subscription undone_;
};

}  // namespace netprot
