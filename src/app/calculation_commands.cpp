/*
 * Describes the calculation commands in one table and derives from it what a click records and
 * which calculation then runs. PrepareDiagram writes a row's codes into the diagram's
 * CalculationState; CurrentWorkSelectors reads them back, and TimerWork chooses the calculation
 * from them and the timer. PlannedWork gives the answer beforehand by putting the row's codes into
 * a copy of the selectors, so the two paths must stay in step. TimerWork on the recorded state is
 * right only after PrepareDiagram has run for the same command. The node commands at the end do
 * not use the table and number the nodes at once.
 */
#include "app/calculation_commands.h"

#include <algorithm>

#include "calc/calculation_scope.h"
#include "model/diagram/diagram.h"
#include "model/ports/message_button.h"
#include "model/results/calculation_codes.h"
#include "overcurrent/trip_time_labels.h"

namespace netprot {

namespace {

using C = CalculationCommand;
using T = CalculationTimer;
using P = Preparation;
using B = BadgeTime;
using E = EnabledRule;

// A marker in the FaultMethod column of the four fault rows, not a code to record:
// CommandFaultMethod replaces it according to the IEC button.
constexpr int kByIec = kFaultMethodByIecButton;

// clang-format off
constexpr CalculationCommandRow kCommands[] = {
  // command, button, caption, hint,
  //   ApplOp, CommandCode, FaultMethod, GroundLoopFlag, timer, tag, preparation, badge hint, badge, enabled
  {C::SolveNetwork, "AdmatBut", "Yv=i", "Solve the network: Yv=i",
     ApplOpCode::NetworkSolved, CommandCodes::SolveNetwork, FaultMethodCode::NoFault, 0,
     T::Admat, 0, P::SolveNetwork, "Solved the network", B::AtClick, E::Always},
  {C::ThreePhaseFault, "ShortBut", "3ph", "Short Circuit Calculation",
     ApplOpCode::ThreePhaseFault, CommandCodes::ThreePhaseFault, kByIec, 0,
     T::ShortCirc, 0, P::Fault, "Solved three phase fault", B::OnSuccess, E::WithoutUnsymmetricalLoads},
  {C::LineToLineFault, "TwoShortBut", "LL", "Line to Line Short",
     ApplOpCode::LineToLineFault, CommandCodes::LineToLineFault, kByIec, 0,
     T::TwoShort, 0, P::Fault, "Solved line-to-line fault", B::OnSuccess, E::WithoutUnsymmetricalLoads},
  {C::LineToEarthFault, "EarthFaultBut", "LE", "Line to earth fault",
     ApplOpCode::LineToEarthFault, CommandCodes::LineToEarthFault, kByIec, 1,
     T::EarthFault, 0, P::Fault, "Solved earth fault", B::OnSuccess, E::WithoutUnsymmetricalLoads},
  {C::LineToLineToEarthFault, "LLEarthBut", "LLE", "Line To Line To Earth Fault",
     ApplOpCode::LineToLineToEarthFault, CommandCodes::LineToLineToEarthFault, kByIec, 0,
     T::EarthFault, 0, P::Fault, "Solved line to line to earth fault", B::OnSuccess, E::WithoutUnsymmetricalLoads},
  {C::SequenceImpedances, "ZthBut", "Z012", "Calculate sequence impedances",
     ApplOpCode::LineToEarthFault, CommandCodes::SequenceImpedances, FaultMethodCode::Iec60909, 1,
     T::EarthFault, 0, P::SequenceImpedances, "Calculated sequence impedances", B::OnSuccess, E::WithoutUnsymmetricalLoads},
  {C::LoadFlow, "LoadFlowBut", "LF", "Load Flow calculation",
     ApplOpCode::LoadFlow, CommandCodes::LoadFlow, FaultMethodCode::NoFault, 0,
     T::LoadFlow, 0, P::StartSolve, "Solved Load Flow", B::OnSuccess, E::WithoutUnsymmetricalLoads},
  {C::GivenOutputVoltages, "GenVoltBut", "U=", "Solve net with given generator OUTPUT voltage",
     ApplOpCode::GivenOutputVoltages, CommandCodes::GivenOutputVoltages, FaultMethodCode::NoFault, 0,
     T::GenVolt, 0, P::GivenOutputVoltages, "Solved network with given output voltages", B::AtClick, E::WithoutUnsymmetricalLoads},
  {C::LoadFlowWithTaps, "TapBut", "LF+T", "Load flow with tap changers",
     ApplOpCode::LoadFlowWithTapChangers, CommandCodes::LoadFlowWithTapChangers, FaultMethodCode::NoFault, 0,
     T::Tap, 1, P::StartSolve, "Solved Load Flow with tap changers", B::OnSuccess, E::WithoutUnsymmetricalLoads},
  {C::OutputVoltagesWithTaps, "TapVoltBut", "U+T", "Output Voltages and tap changers",
     ApplOpCode::OutputVoltagesWithTapChangers, CommandCodes::OutputVoltagesWithTapChangers,
     FaultMethodCode::NoFault, 0,
     T::Tap, 2, P::StartSolve, "Solved Load Flow with tap changers", B::OnSuccess, E::WithoutUnsymmetricalLoads},
  {C::OneOpenLine, "OLBut", "-  -", "Open line fault",
     ApplOpCode::OneOpenLine, CommandCodes::OneOpenLine, FaultMethodCode::NoFault, 0,
     T::None, 0, P::OpenLine, "Solved the Open line-fault", B::OnSuccess, E::WithoutUnsymmetricalLoads},
  {C::TwoOpenLines, "OL2But", "= =", "Two open lines fault",
     ApplOpCode::TwoOpenLines, CommandCodes::TwoOpenLines, FaultMethodCode::NoFault, 0,
     T::None, 0, P::OpenLine, "Solved the Two open lines-fault", B::OnSuccess, E::WithoutUnsymmetricalLoads},
  {C::ClearResults, "ClearResItem", "&Clear results", "",
     ApplOpCode::Cleared, CommandCodes::ClearResults, FaultMethodCode::ResultsCleared, 0,
     T::None, 0, P::ClearResults, "", B::Removed, E::Always},
};
// clang-format on

}  // namespace

// The names stand in the order of CalculationWork. Two appear twice because the tap changer and
// open line routines each serve two enumerators. A new enumerator needs its name at the same place
// and a higher kCalculationWorkCount.
std::string_view CalculationWorkName(CalculationWork work) {
  static constexpr std::string_view kNames[kCalculationWorkCount] = {
      "UnsymmLoad2",
      "SolveNet",
      "ThreePhaseFaultIEC",
      "ThreePhaseFaultWithMachines",
      "LineLineFaultIEC",
      "TwoShortCalc",
      "SuperpositionEarthFault",
      "EarthFaultIEC",
      "LineLineEarthFaultIEC",
      "RunLoadFlow",
      "SolveWithGivenVoltages",
      "RunTapChangerLoadFlow",
      "RunTapChangerLoadFlow",
      "OpenLineFault",
      "OpenLineFault",
      "ClearResults",
      "UnsymmLoad",
  };
  // A negative value turns into a very large one here, so the single comparison below covers both
  // ends; anything out of range gives an empty name.
  const auto index = static_cast<std::size_t>(work);
  return index < std::size(kNames) ? kNames[index] : std::string_view();
}

std::span<const CalculationCommandRow> CalculationCommandTable() { return kCommands; }

const CalculationCommandRow& CommandRow(CalculationCommand command) {
  // Searches by the command field, so rows may be reordered, except that the first one is also the
  // fallback for a value with no row: it must exist, as a reference has to be returned.
  const auto found = std::find_if(std::begin(kCommands), std::end(kCommands),
                                  [&](const CalculationCommandRow& row) { return row.command == command; });
  return found != std::end(kCommands) ? *found : kCommands[0];
}

PhaseStep CommandPhaseStep(const CalculationCommandRow& row) {
  switch (row.command) {
    case C::ThreePhaseFault:
      return PhaseStep::FromSequence;
    case C::LineToLineFault:
      return PhaseStep::FromZero;
    case C::LineToEarthFault:
    case C::LineToLineToEarthFault:
    case C::SequenceImpedances:
      return PhaseStep::None;
    default:
      // Takes in "Yv=i", the load flow and tap commands, the open lines and clearing. A new
      // command also lands here unless it gets its own case.
      return PhaseStep::FromSequence;
  }
}

int CommandApplOp(const CalculationCommandRow& row, int unsymmLoadCount) {
  // With two unsymmetrical loads in the diagram "Yv=i" records UnsymmetricalLoads, with none its
  // row's NetworkSolved. The other commands ignore the count.
  if (row.command == C::SolveNetwork && unsymmLoadCount > 0) return ApplOpCode::UnsymmetricalLoads;
  return row.applOp;
}

int CommandFaultMethod(const CalculationCommandRow& row, bool iecButtonDown) {
  // Fixed codes pass through whatever the button's position: the sequence impedances stay Iec60909
  // even with it up, which agrees with their path in TimerWork.
  if (row.faultMethod != kByIec) return row.faultMethod;
  return iecButtonDown ? FaultMethodCode::Iec60909 : FaultMethodCode::SuperpositionWithMachines;
}

WorkSelectors CurrentWorkSelectors(const CalculationState& state, bool iecButtonDown) {
  // Filled by position, and the first three fields are all int: swapping two of them would still
  // compile but choose the wrong calculation.
  return {state.commandCode, state.applOp, state.unsymmLoadCount, iecButtonDown};
}

CalculationWork TimerWork(CalculationTimer timer, int timerTag, const WorkSelectors& s) {
  using W = CalculationWork;
  switch (timer) {
    case T::Admat:
      return s.unsymmLoadCount > 0 ? W::UnsymmetricalLoads : W::SolveNetwork;
    case T::ShortCirc:
      return s.iecButtonDown ? W::ThreePhaseFaultIec : W::ThreePhaseFaultWithMachines;
    case T::TwoShort:
      return s.iecButtonDown ? W::LineToLineFaultIec : W::LineToLineFaultWithMachines;
    // Three commands share this timer. With the IEC button up, both earth faults run the
    // superposition; Z012 passes on by its command code and, since its row records
    // LineToEarthFault, gets EarthFaultIec. With the button down, ApplOp alone separates LE from
    // LLE.
    case T::EarthFault:
      // The sequence impedances always take the IEC path.
      if (!s.iecButtonDown && s.commandCode != CommandCodes::SequenceImpedances) return W::SuperpositionEarthFault;
      return s.applOp == ApplOpCode::LineToEarthFault ? W::EarthFaultIec : W::LineToLineToEarthFaultIec;
    case T::LoadFlow:
      return W::LoadFlow;
    case T::GenVolt:
      return W::GivenOutputVoltages;
    case T::Tap:
      // Both tap commands use one timer and differ by the row's tag; a tag other than 2 means the
      // load flow.
      return timerTag == 2 ? W::TapChangerOutputVoltages : W::TapChangerLoadFlow;
    case T::None:
      break;
  }
  // Reached for T::None, which says nothing about the command; PlannedWork therefore sorts out
  // rows without a timer before it calls this.
  return W::ClearResults;
}

CalculationWork PlannedWork(const CalculationCommandRow& row, const WorkSelectors& current) {
  // OneOpenLine and TwoOpenLines have no timer and would come back from TimerWork as ClearResults,
  // so they are told apart by command here.
  if (row.timer == T::None) {
    switch (row.command) {
      case C::OneOpenLine:
        return CalculationWork::OneOpenLine;
      case C::TwoOpenLines:
        return CalculationWork::TwoOpenLines;
      default:
        return CalculationWork::ClearResults;
    }
  }
  // The load count and button state are kept and just the codes replaced. Without that, Z012
  // clicked after a load flow with the IEC button up would be planned as SuperpositionEarthFault,
  // because the old command code is still recorded.
  WorkSelectors prepared = current;
  prepared.commandCode = row.commandCode;
  prepared.applOp = CommandApplOp(row, current.unsymmLoadCount);
  return TimerWork(row.timer, row.timerTag, prepared);
}

void PrepareDiagram(TCompSet& diagram, EditorServices& editor, const CalculationCommandRow& row, bool iecButtonDown) {
  // A reference, so the assignments below go straight into the diagram.
  CalculationState& state = diagram.Calculation();
  diagram.Warnings().Clear();
  // "Yv=i" leaves the in-place editor open until its timer runs. A relay's panel closing
  // draws its chart again from the results still on show, which labels the relay: the
  // labels go after it.
  if (row.preparation != Preparation::SolveNetwork) editor.Deactivate();
  ClearRelayLabels(diagram);
  // Cleared for each command, so a check done for an earlier one does not count for this one.
  state.wireCheckDone = false;
  state.commandCode = row.commandCode;
  state.faultMethod = CommandFaultMethod(row, iecButtonDown);
  // Announced after the fault method it goes with: the report window's buttons follow.
  diagram.SetApplOp(CommandApplOp(row, state.unsymmLoadCount));
  // Written even when 0, so the 1 from an earth fault or Z012 does not carry over into the next
  // command.
  state.groundLoopFlag = row.groundLoopFlag;
}

void NodeButClick(TCompSet& diagram, EditorServices& editor, ButtonMessages& messages) {
  editor.Deactivate();
  // Recorded before the numbering runs. ApplOp and the fault method are not touched, so they still
  // describe the last calculation.
  diagram.Calculation().commandCode = CommandCodes::DeduceNodes;
  NumberNodes(diagram);
  // Comes last, to show the messages present once the numbering is done and leave the list empty
  // for the next command.
  messages.ShowAndClear(diagram.Calculation().messages);
}

void FindOverlapping(TCompSet& diagram, EditorServices& editor, ButtonMessages& messages) {
  // Both the flag and the diagram's remembered check go before the numbering; cleared afterwards,
  // they could no longer affect this run. "N" by itself leaves both alone.
  diagram.Calculation().wireCheckDone = false;
  diagram.ForgetWireCheck();
  NodeButClick(diagram, editor, messages);
}

}  // namespace netprot
