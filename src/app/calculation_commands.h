#pragma once

#include <span>
#include <string_view>

#include "app/command_state.h"

namespace netprot {

class ButtonMessages;
class EditorServices;
class TCompSet;
struct CalculationState;

// The calculation commands of the main window's tool bar and menu.
enum class CalculationCommand {
  SolveNetwork,  // "Yv=i"
  ThreePhaseFault,
  LineToLineFault,
  LineToEarthFault,
  LineToLineToEarthFault,
  SequenceImpedances,
  LoadFlow,
  GivenOutputVoltages,
  LoadFlowWithTaps,
  OutputVoltagesWithTaps,
  OneOpenLine,
  TwoOpenLines,
  ClearResults,
};

// The one-shot timers (100 ms) that run the calculations after the click has been painted.
enum class CalculationTimer { None, Admat, ShortCirc, TwoShort, EarthFault, GenVolt, LoadFlow, Tap };
inline constexpr int kCalculationTimerIntervalMs = 100;

// How the click prepares the diagram and the window.
enum class Preparation {
  Fault,               // the four fault commands
  SequenceImpedances,  // as a fault, without the phase display, time edit and relay windows
  SolveNetwork,        // "Yv=i"
  StartSolve,          // load flow and tap changers
  GivenOutputVoltages,
  OpenLine,  // runs at once, without timer
  ClearResults,
};

// When a command's preparation steps the phase display once, as a plain click does: a
// display left on a sequence would show what the new calculation does not give.
enum class PhaseStep {
  None,          // the earth faults and the sequence impedances keep it
  FromSequence,  // "+", "-" or "0" shown
  FromZero,      // only "0" shown: the line-to-line fault has "+" and "-"
};

// When the "solved" badge is drawn: at the click (and taken away again when the calculation
// fails), once the calculation succeeded (the click clears it), or never (cleared).
enum class BadgeTime { AtClick, OnSuccess, Removed };

// The calculation that runs for a command.
enum class CalculationWork {
  UnsymmetricalLoads,           // UnsymmLoad2
  SolveNetwork,                 // AdmatOper: SolveNet in mode 0
  ThreePhaseFaultIec,           // ThreePhaseFaultIEC
  ThreePhaseFaultWithMachines,  // ThreePhaseFaultWithMachines
  LineToLineFaultIec,           // LineLineFaultIEC
  LineToLineFaultWithMachines,  // TwoShortCalc
  SuperpositionEarthFault,      // SuperpositionEarthFault
  EarthFaultIec,                // EarthFaultIEC
  LineToLineToEarthFaultIec,    // LineLineEarthFaultIEC
  LoadFlow,                     // RunLoadFlow in solve mode 2
  GivenOutputVoltages,          // SolveWithGivenVoltages in solve mode 1
  TapChangerLoadFlow,           // RunTapChangerLoadFlow kind 1
  TapChangerOutputVoltages,     // RunTapChangerLoadFlow kind 2
  OneOpenLine,                  // OpenLineFault "one"
  TwoOpenLines,                 // OpenLineFault "two"
  ClearResults,
  IsolatedUnsymmetricalLoads,  // UnsymmLoad, from the hidden "U" button
};
inline constexpr int kCalculationWorkCount = 17;
// The name of the routine that does the work, for messages.
std::string_view CalculationWorkName(CalculationWork work);

inline constexpr int kFaultMethodByIecButton = -1;

// One row of the command table: the codes the command records in the diagram, its timer
// and its badge.
struct CalculationCommandRow {
  CalculationCommand command;
  std::string_view button;   // object name of the button or menu item
  std::string_view caption;  // shown on the button
  std::string_view hint;
  int applOp;  // "Yv=i": 15 instead while the diagram holds unsymmetrical loads
  int commandCode;
  int faultMethod;  // kFaultMethodByIecButton: 2 with IECBut down, else 1
  int groundLoopFlag;
  CalculationTimer timer;
  int timerTag;  // the tap timer's kind: 1 load flow, 2 output voltages
  Preparation preparation;
  std::string_view badgeHint;
  BadgeTime badgeTime;
  EnabledRule enabled;
};

std::span<const CalculationCommandRow> CalculationCommandTable();
const CalculationCommandRow& CommandRow(CalculationCommand command);

PhaseStep CommandPhaseStep(const CalculationCommandRow& row);

// The ApplOp and FaultMethod the command records.
int CommandApplOp(const CalculationCommandRow& row, int unsymmLoadCount);
int CommandFaultMethod(const CalculationCommandRow& row, bool iecButtonDown);

// What decides the work of a timer: the codes the click recorded and the diagram.
struct WorkSelectors {
  int commandCode = 0;
  int applOp = 0;
  int unsymmLoadCount = 0;
  bool iecButtonDown = false;
};
WorkSelectors CurrentWorkSelectors(const CalculationState& state, bool iecButtonDown);

// What a timer runs.
CalculationWork TimerWork(CalculationTimer timer, int timerTag, const WorkSelectors& selectors);
// What the command will run once prepared, decided before anything is changed.
CalculationWork PlannedWork(const CalculationCommandRow& row, const WorkSelectors& current);

// The diagram's part of a command's preparation, in the order of the click handlers: the
// warnings emptied, the in-place editor closed (not by "Yv=i", whose timer does it), the
// wire check cleared, ApplOp, CommandCode, FaultMethod and GroundLoopFlag recorded.
void PrepareDiagram(TCompSet& diagram, EditorServices& editor, const CalculationCommandRow& row, bool iecButtonDown);

// "N": the in-place editor closed, the command recorded as the node command, the nodes
// numbered anew.
void NodeButClick(TCompSet& diagram, EditorServices& editor, ButtonMessages& messages);

// "Find &Overlapping": the nodes numbered anew as the node command does, with the wire check
// cleared first, so the shorted and the overlapping components are listed again.
void FindOverlapping(TCompSet& diagram, EditorServices& editor, ButtonMessages& messages);

}  // namespace netprot
