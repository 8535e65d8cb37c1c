#pragma once

namespace netprot {

// The kind of calculation whose results are shown (the diagram's `ApplOp`). Stored and
// compared as a plain 32-bit integer, as the diagram file and the windows use it.
namespace ApplOpCode {
inline constexpr int Cleared = 0;
inline constexpr int NetworkSolved = 2;
inline constexpr int Opened = 4;
inline constexpr int Deleted = 5;
inline constexpr int ThreePhaseFault = 6;
inline constexpr int LineToLineFault = 7;
inline constexpr int LineToEarthFault = 8;  // also the sequence impedances
inline constexpr int LoadFlow = 9;
inline constexpr int GivenOutputVoltages = 10;
inline constexpr int LineToLineToEarthFault = 11;
inline constexpr int LoadFlowWithTapChangers = 12;
inline constexpr int OutputVoltagesWithTapChangers = 13;
inline constexpr int FaultAtAllBuses = 14;
inline constexpr int UnsymmetricalLoads = 15;
inline constexpr int OneOpenLine = 16;
inline constexpr int TwoOpenLines = 17;
inline constexpr int RelayCoordination = 18;
}  // namespace ApplOpCode

// A network calculation: the solved network, the load flows and the output voltages.
constexpr bool IsNetworkOperation(int applOp) {
  return applOp == ApplOpCode::NetworkSolved || applOp == ApplOpCode::LoadFlow ||
         applOp == ApplOpCode::GivenOutputVoltages || applOp == ApplOpCode::LoadFlowWithTapChangers ||
         applOp == ApplOpCode::OutputVoltagesWithTapChangers;
}

// A single fault whose results the relays evaluate: three-phase, line-to-line, line-to-earth
// and line-to-line-to-earth.
constexpr bool IsRelayFaultOperation(int applOp) {
  return applOp == ApplOpCode::ThreePhaseFault || applOp == ApplOpCode::LineToLineFault ||
         applOp == ApplOpCode::LineToEarthFault || applOp == ApplOpCode::LineToLineToEarthFault;
}

// Results the distance relays measure their loops in: none without a solution (none yet,
// cleared, a diagram opened or deleted), nor from the faults at all buses.
constexpr bool MeasuresDistanceRelays(int applOp) {
  return applOp != ApplOpCode::Cleared && applOp != ApplOpCode::Opened && applOp != ApplOpCode::Deleted &&
         applOp != ApplOpCode::FaultAtAllBuses;
}

// How a fault is calculated (the diagram's `FaultMethod`).
namespace FaultMethodCode {
inline constexpr int NoFault = 0;  // network, load flow
inline constexpr int SuperpositionWithMachines = 1;
inline constexpr int Iec60909 = 2;
inline constexpr int AllBusIec = 3;
inline constexpr int AllBusSuperposition = 4;
inline constexpr int AllBusSequenceImpedances = 5;
inline constexpr int ResultsCleared = 6;
inline constexpr int CoordinationFaultPosition = 7;
}  // namespace FaultMethodCode

// The main window's last command (the diagram's `CommandCode`).
namespace CommandCodes {
inline constexpr int ClearResults = 0;
inline constexpr int DeduceNodes = 1;
inline constexpr int SolveNetwork = 2;
inline constexpr int SaveDiagram = 3;
inline constexpr int OpenDiagram = 4;
inline constexpr int ClearDiagram = 5;
inline constexpr int ThreePhaseFault = 6;
inline constexpr int LineToLineFault = 7;
inline constexpr int LineToEarthFault = 8;
inline constexpr int LoadFlow = 9;
inline constexpr int GivenOutputVoltages = 10;
inline constexpr int LineToLineToEarthFault = 11;
inline constexpr int Copy = 12;
inline constexpr int Paste = 13;
inline constexpr int Undelete = 14;
inline constexpr int SequenceImpedances = 15;
inline constexpr int LoadFlowWithTapChangers = 16;
inline constexpr int OutputVoltagesWithTapChangers = 17;
inline constexpr int AllBusThreePhase = 18;
inline constexpr int AllBusLineToLine = 19;
inline constexpr int AllBusLineToEarth = 20;
inline constexpr int AllBusLineToLineToEarth = 21;
inline constexpr int AllBusAllTypes = 22;
inline constexpr int AllBusSequenceImpedances = 23;
inline constexpr int Cut = 24;
inline constexpr int OneOpenLine = 25;
inline constexpr int TwoOpenLines = 26;
}  // namespace CommandCodes

}  // namespace netprot
