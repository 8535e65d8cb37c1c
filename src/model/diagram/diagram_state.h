#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "model/component/comp_handle.h"
#include "model/diagram/component_key.h"
#include "model/diagram/undo_op.h"
#include "model/results/calculation_codes.h"
#include "model/results/result_stores.h"
#include "numeric/complex.h"
#include "platform/geometry.h"

namespace netprot {

class CoordinationFault;
class ResultPassProtection;

// The diagram's lists of component handles. Every handle in them is a component the
// diagram owns.
struct DiagramLists {
  std::vector<CompHandle> components;  // in drawing order
  std::vector<CompHandle> selection;
  std::vector<CompHandle> lastPaste;
  std::vector<CompHandle> previousSelection;
  std::vector<CompHandle> hidden;  // deleted, kept for undo
  // Summing current transformers read or brought back and waiting to be linked; also the
  // group-mark writer's scratch list.
  std::vector<CompHandle> currentTransformers;
};

// Where the node search stands between its calls.
struct NodeSearchPosition {
  CompHandle handle = nullptr;
  int index = 0;
  int end = 0;
};

// The component menu's palette-locate mode: a click on a palette entry lists the
// components of its type, to find them or to copy parameters between them.
struct LocateModes {
  bool paletteLocate = false;
  bool copyParameters = false;
  bool find = false;
  CompHandle copyTarget = nullptr;  // destination of the last parameter copy
  // The main window's open-breakers button is down: a breaker switched lists them again.
  bool openBreakers = false;
};

// State of diagram editing that components read and write.
struct EditingState {
  bool pasteUndoing = false;  // components leave the last-paste list alone meanwhile
  // Deleted components are being brought back: start procedures open no windows meanwhile.
  bool undeleteRunning = false;
  CompHandle panelComponent = nullptr;  // whose in-place edit panel is open
  int panelValues[2] = {0, 0};
  // The coupled-line component whose number of lines is being typed in its window, and that
  // number: its symbol shows those lines before they are stored.
  ComponentKey typedLinesOf;
  int typedLines = 0;
  CompHandle labelComponent = nullptr;  // whose label is being edited
  bool automaticUnselect = false;
  // Set while the pointer is on the main window's copy or cut button; settings windows
  // test it when they lose the focus.
  bool overCopyCutFlag = false;
  // Set while the per-unit calculator is on show: the feeder and line windows that opened
  // it neither hide nor store when they lose the focus to it.
  bool perUnitCalculatorShown = false;
  Point zoomScroll;
  bool paletteDrop = false;  // set while a component dropped from the palette is made
  // The condition window waits for a breaker for one of its slots: a click on a breaker
  // picks it instead of toggling it.
  bool breakerPickPending = false;
  std::string wireImagePrefix;     // "wirev_a_" or "wireh_a_" for the current palette type
  char autoScrollDirection = ' ';  // 'l', 't', 'r', 'b' while a drag passes a window edge
  bool filterHighlight = false;    // draw the filter marks when printing
  bool closing = false;            // the main window is closing: hidden windows do not redraw
  LocateModes locate;
  NodeSearchPosition nodeSearch;
  std::vector<std::string> clipList;  // the local clipboard: component records
};

enum class ProtectionArray { CurrentTransformers, SimpleRelays, DistanceRelays, SettingRelays };
inline constexpr int kProtectionArrayCount = 4;

// The current transformers and relays of the current calculation: a count of each kind
// (never negative) and, once allocated, an array of that many handles.
class ProtectionArrays {
 public:
  int Count(ProtectionArray kind) const { return counts_[Index(kind)]; }
  // A negative count stores 0.
  void SetCount(ProtectionArray kind, int n) { counts_[Index(kind)] = n > 0 ? n : 0; }
  // One array of empty handles per count above 0; no array for a count of 0.
  void Allocate();
  void Free();
  // The array, empty when there is none.
  std::span<CompHandle> Array(ProtectionArray kind) { return arrays_[Index(kind)]; }
  std::span<const CompHandle> Array(ProtectionArray kind) const { return arrays_[Index(kind)]; }
  // Empties every entry that refers to a component about to be destroyed.
  void Forget(const std::unordered_set<const TComp*>& gone);

 private:
  static std::size_t Index(ProtectionArray kind) { return static_cast<std::size_t>(kind); }
  std::array<int, kProtectionArrayCount> counts_{};
  std::array<std::vector<CompHandle>, kProtectionArrayCount> arrays_;
};

// A solved node vector: real and imaginary parts of node values 1..n.
struct SavedSolution {
  std::vector<float> re;
  std::vector<float> im;
};

// The calculation options the main window's buttons and menu items set; the window layer
// writes them here and the calculations read them nowhere else.
struct CalculationOptions {
  bool iecMethod = false;              // IEC 60909 (the method button down), else superposition
  bool idealTransformers = false;      // the ideal-transformer button is down
  bool oldInitialState = false;        // the initial-state button is down: the stored operating point
  bool iecImpedanceCorrection = true;  // "IEC impedance correction" is checked
  bool milliOhms = false;              // the sequence-impedance report in milliohms
  bool tapInPercent = false;           // "Show trafo tap in %": taps as offsets in percent
  bool ampacityChecked = false;        // "Ampage limits checked": current-limit marks shown
};

// The IEC 60909 equivalent source a fault marker's equations last set up: its phase
// voltage, and the system voltage and relative phase of the marker's node.
struct IecEquivalentSource {
  TComplex voltage;
  float systemVoltage = 0.0f;
  float relativePhase = 0.0f;
};

// A sequence impedance no calculation has given since the diagram was cleared.
inline constexpr TComplex kSequenceImpedanceNotCalculated{0.0f, -1234.0f};

// State of the calculations: which one ran, its options and what it keeps.
struct CalculationState {
  int unknowns = 0;        // size of the network equations
  float frequency = 1.0f;  // 50 or 60 once the program has started
  int commandCode = 0;     // the main window's last command (`CommandCodes`)
  int applOp = 0;          // the results on show (`ApplOpCode`); set through SetApplOp
  // The results on show are the sequence impedances' (a line-to-earth fault's `applOp`);
  // set with `applOp` from the command that set it.
  bool sequenceImpedanceRun = false;
  // The last calculation failed: what the components hold is an earlier one's, and no
  // report shows it.
  bool lastRunFailed = false;
  int faultMethod = 0;                         // `FaultMethodCode`
  int groundLoopFlag = 0;                      // 1 after a line-to-earth fault or the sequence impedances
  bool distancePhasePlane = true;              // the distance relays show their phase loops, else earth loops
  bool impedanceSumMode = false;               // components outside the impedance sum are skipped
  CompHandle impedanceSumComponent = nullptr;  // the line or transformer whose impedance is summed
  CalculationOptions options;
  // The fault-at-all-buses window's options: faults at the buses, at the voltmeters.
  bool faultsAtBuses = false;
  bool faultsAtVoltmeters = false;
  bool wireCheckDone = false;  // shorted components listed for this command
  float displayTime = 0.0f;    // time after the fault on show; 0 the solved network
  int timeRangeIndex = 0;      // final time 1 s, 10 s or 100 s
  int stepCount = 0;           // time points of a fault run
  int sequenceFactor = 1;      // 3 while three times I2 and I0 are shown
  int negSeqRelayFactor = 1;   // 1: relays use 3·I2, 0: I2
  int gridErrorFlag = 0;       // a settings grid cell holds no valid number
  // What the calculations said to the user, in the order said: they do not show it
  // themselves; the command that ran them shows the texts and empties the list.
  std::vector<std::string> messages;
  IecEquivalentSource faultSource;  // the IEC 60909 equivalent source at the fault marker
  // The "Short Circuit" the running fault calculation faults; every other marker is
  // stamped open meanwhile. None outside a fault calculation.
  CompHandle faultMarker = nullptr;
  // Z0, Z1, Z2 of the last calculation; kSequenceImpedanceNotCalculated after a clear.
  std::array<TComplex, 3> sequenceImpedances{};
  TComplex coordinationFaultImpedance;
  std::string coordinationFaultImpedanceText;
  // The fault markers' "Fault at ..." captions of the last node numbering, each closed by ';'.
  std::string faultLocation;
  int componentCount = 0;  // counted by the last node numbering
  int unsymmLoadCount = 0;
  TimePointStore<float> series;                 // the time of every time point of a time-stepped fault
  std::array<SavedSolution, 2> savedSolutions;  // 0 plain solves, 1 operating points
  // The solve mode of the calculation whose results are the stored operating point (the
  // initial state of later faults): 2 load flow, 11 load flow with tap changers, 12 output
  // voltages with tap changers, 1 (or the caller's mode) given output voltages; 0 none yet.
  std::uint8_t OperatingPointMode = 0;
  ProtectionArrays protectionArrays;
  // The relay coordination search's fault while the search runs its calculations; none
  // outside them.
  CoordinationFault* coordinationFault = nullptr;
  // The protection's steps of every result pass, handed by the program that runs the
  // calculations; none leaves the relays as their result procedures left them.
  ResultPassProtection* resultPassProtection = nullptr;
};

// The results on show are a single fault's that the overcurrent relays evaluate: the
// sequence-impedance run, though a line-to-earth fault, evaluates none; after a refused or
// failed run the components hold an earlier fault's values, which no relay time, label or
// chart mark may show again.
inline bool RelayFaultResultsShown(const CalculationState& state) {
  return IsRelayFaultOperation(state.applOp) && !state.sequenceImpedanceRun && !state.lastRunFailed;
}

// Positions in `DiagramSettings::resultUnits`: 1 kV (else V), 1 kA (else A), 1 kW and kVA or
// 2 MW and MVA (else W and VA).
inline constexpr std::size_t kResultUnitVoltage = 0;
inline constexpr std::size_t kResultUnitCurrent = 1;
inline constexpr std::size_t kResultUnitPower = 2;

// Settings new components, the windows and the files follow.
struct DiagramSettings {
  std::string distancePlaneMode = "auto";  // "auto", "grnd" or "phase"
  int defaultDisplaySet = 1;
  std::string defaultFolder = "C:\\temp";
  float loadMultiplier = 1.0f;
  char loadScenario = 'N';  // 'N' the loads' own parameters, else scenario 'A', 'B', 'C'
  std::array<std::string, 4> scenarioCaptions = {"use normal load parameters", "description for scenario A",
                                                 "description for scenario B", "description for scenario C"};
  std::array<int, 3> resultUnits{};   // at kResultUnitVoltage, kResultUnitCurrent, kResultUnitPower
  bool threeWindingChecked = false;   // "3w trafo impedances checked"
  bool phaseToPhaseVoltages = false;  // the voltage display shows phase-to-phase values
  int noteDisplayMode = 0;            // 0 hidden, 1 notes, 2 filtered
  bool copyWithLabels = false;
  bool textsHidden = false;     // "Do not show the texts": "Text" components stay hidden
  bool showResultBoxes = true;  // the result boxes of the components are drawn
  // The label options as last applied, for components that come later (read, dropped,
  // brought back): "Hide component labels" and "Show only filtered".
  bool labelsHidden = false;
  bool labelsFilterOnly = false;
  // The groups whose parameters open in a parameter window (`ParamWindowGroupBit`), as the
  // main window's "show param. windows" boxes choose them.
  unsigned paramWindowGroups = 0;
  std::string versionText;
  int versionNumber = 0;
  int fileVersion = 0;  // of the diagram file being read
  // How results are shown, as the main window's buttons choose it.
  std::string voltageMode;      // the voltage button's caption
  std::string voltageModeFont;  // "symbol" for the square-root caption, else "arial"
  std::string zeroVoltageMode;  // distance relays at 0 V: "+-" the sequences, "\xD8" the phases
  bool rectangular = false;     // results as real and imaginary parts, else magnitude and angle
  bool relayTimesHidden = false;
  bool distanceImpedancesHidden = false;
  // "Parameters changed automatically" (checked at start): a breaker switched lets the relays'
  // conditions choose their parameter groups again.
  bool autoParameterGroups = true;
};

struct ComponentCounters {
  int created = 0;    // advanced by every component made; the last number of a new ID
  int merge = 0;      // files added to a non-empty diagram; appended to the IDs they bring
  int minParams = 0;  // smallest parameter count of the next component (set by the reader)
  // The number (0..9, then 0 again) the next current transformer started gets as its chart
  // colour index; counted on while components are placed and files merged, from 0 again for
  // a file opened on its own.
  int nextCTNumber = 0;
};

// A user equation of the diagram. The overcurrent protection makes them; the diagram
// keeps and releases them.
class TPQEquation {
 public:
  virtual ~TPQEquation() = default;
  virtual std::string GetEquationName() const = 0;
  virtual std::string GetEquation() const = 0;
  // The protection can evaluate it; one known only by its name and text (read without the
  // overcurrent protection) is no relay element's curve.
  virtual bool Evaluable() const = 0;
};

// The summing current transformer window lists at most this many members (its member
// grid's rows less the heading and the transformer itself).
inline constexpr int kSummingMemberRows = 10;

using TextList = std::vector<std::string>;

// Lists the diagram file carries for other subsystems.
struct DiagramFileLists {
  std::vector<TextList> savedRelayLists;  // the relay chart's saved lists
  TextList textList;
  std::vector<TextList> writtenEquationLists;
  std::vector<TextList> newEquationLists;
  TextList rawEquationLines;  // as read from a file
  std::vector<std::unique_ptr<TPQEquation>> equations;
  std::vector<TextList> mhoViews;
  std::vector<TextList> polygonViews;
  TextList graphicsLines;  // graphical elements on their way to and from the file
  std::string title;       // the network title
  TextList noteLines;      // the note window's lines
  // The line and the transformer whose damage curve the relay chart shows.
  CompHandle damageCurveLine = nullptr;
  CompHandle damageCurveTransformer = nullptr;
};

// The undo and redo steps (oldest first), the count of counted undo steps, and the
// editing state the next step is filled from (model/diagram/undo_record.h).
struct UndoLists {
  std::vector<std::unique_ptr<TUndoOp>> undo;
  std::vector<std::unique_ptr<TUndoOp>> redo;
  int steps = 0;  // steps on the undo list of kinds other than ShiftAll
  int moveDx = 0;
  int moveDy = 0;
  CompHandle movedComp = nullptr;  // the component of the next MoveOne step
  bool undoRunning = false;
  bool redoRunning = false;
  UndoServices* services = nullptr;  // none: the port that does nothing

  UndoServices& Services() const;
  // Drops every handle to components about to be destroyed.
  void ForgetComps(const std::unordered_set<const TComp*>& gone);
};

}  // namespace netprot
