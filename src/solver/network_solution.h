#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/comp_handle.h"
#include "numeric/complex.h"
#include "solver/lu.h"

namespace netprot {

class TCompSet;
class TComp;

// Which calculation the equations are built for (the `SolveMode` byte of MatProArgs).
namespace SolveModes {
inline constexpr std::uint8_t Plain = 0;                // "Yv=i" and pre-fault states
inline constexpr std::uint8_t GivenOutputVoltages = 1;  // sources fix their terminal voltage
inline constexpr std::uint8_t LoadFlow = 2;
inline constexpr std::uint8_t TimeStepped = 3;
inline constexpr std::uint8_t SequenceNetworks = 4;
inline constexpr std::uint8_t SuperpositionEarthFault = 5;
inline constexpr std::uint8_t SuperpositionEarthFault2 = 6;
inline constexpr std::uint8_t Iec60909 = 7;
inline constexpr std::uint8_t Iec60909EquivalentFrequency = 8;
inline constexpr std::uint8_t Iec60909EarthFaults = 9;
inline constexpr std::uint8_t TapChangerNetwork = 10;
inline constexpr std::uint8_t LoadFlowWithTapChangers = 11;
inline constexpr std::uint8_t GivenOutputVoltagesWithTapChangers = 12;
inline constexpr std::uint8_t RepeatedFault = 13;  // kept initial state, no IEC correction
inline constexpr std::uint8_t OpenConductor = 15;
}  // namespace SolveModes

// Which network is built (the `SequenceSelector` byte); the solution builds the
// positive-sequence network.
inline constexpr std::uint8_t kPositiveSequence = 0;

// What a result procedure stores (`ResultKind`).
namespace ResultKinds {
inline constexpr std::uint8_t Variables = 0;
inline constexpr std::uint8_t PinCurrents = 1;
inline constexpr std::uint8_t Both = 2;
}  // namespace ResultKinds

// Handed to every equation procedure: stamps are added to Y (n x n, row-major, 1-based
// element access) and source terms to b.
struct MatProArgs {
  CompHandle component = nullptr;
  std::span<TComplex> Y;
  std::span<TComplex> b;
  std::int32_t n = 0;
  float frequency = 0.0f;  // Hz, 50 or 60
  std::uint8_t SolveMode = SolveModes::Plain;
  std::uint8_t SequenceSelector = kPositiveSequence;
  // Sources, loads and taps from the component's stored operating point instead of its
  // parameters.
  bool UseOperatingPoint = false;
};

// Handed to every result procedure.
struct ResProArgs {
  CompHandle component = nullptr;
  std::span<const TComplex> solution;
  std::int32_t n = 0;
  float frequency = 0.0f;
  std::int32_t multiple = 0;  // result set to fill: 0 for a plain solve, 1..3 from the fault drivers
  std::uint8_t ResultKind = ResultKinds::Both;
};

// The network system Y v = b: the matrix (replaced by its factors), the scale vector, the
// right-hand side (replaced by the solution) and the pivot rows. One factorisation serves
// any number of substitutions.
class TNetSystem {
 public:
  TNetSystem() = default;
  TNetSystem(const TNetSystem&) = delete;
  TNetSystem& operator=(const TNetSystem&) = delete;
  TNetSystem(TNetSystem&&) noexcept = default;
  TNetSystem& operator=(TNetSystem&&) noexcept = default;
  ~TNetSystem() = default;

  LUResult Factor() { return ComplexLU(Y, scale, n, pivotRows); }
  void Substitute() { ComplexLUSubstitute(Y, n, pivotRows, b); }

  int n = 0;
  std::vector<TComplex> Y;
  std::vector<TComplex> scale;
  std::vector<TComplex> b;
  std::vector<std::int32_t> pivotRows;
};

// The four buffers for n unknowns (none for n <= 0), cleared.
TNetSystem AllocNetMatrices(int n);
// Zeroes all four buffers when all four exist and n > 0.
void ClearNetSystem(TNetSystem& system);
void FreeNetMatrices(TNetSystem& system);

// Every row of Y whose entries are all exactly 0 gets 1 on its diagonal: an unknown no
// component touches solves to 0.
void UnitDiagonalForEmptyRows(std::span<TComplex> Y, int n);

// Calls the equation procedure of every in-use component in list order, then
// UnitDiagonalForEmptyRows.
void BuildNetEquations(TCompSet& diagram, std::span<TComplex> Y, std::span<TComplex> b, int n, float frequency,
                       std::uint8_t sequenceSelector, std::uint8_t solveMode, bool useOperatingPoint);

// Result procedures of all in-use components: first the ordinary components, then the
// current transformers, the summing transformers' relay-side currents, then the simple,
// distance and setting relays, so that relays see the transformer results of the same pass.
// The coordination search's line-voltage records are emptied first.
void ResultsToComp(TCompSet& diagram, int n, std::span<const TComplex> solution, float frequency, int multiple,
                   std::uint8_t resultKind);
// The phase-expansion procedure of every in-use component.
void RunPhaseExpansion(TCompSet& diagram);
// Result variables into the operating-point array, for every in-use component with both.
void StoreVarNM(TCompSet& diagram);
// Announces the results of every in-use component whose first (second) result box is
// shown, then the phasors (`DiagramEvents::results`).
void RefreshAllResultBoxes(TCompSet& diagram);
// The result pass after a solve: the result procedures, the phase expansion, the
// protection steps (`ProtectionServices`), then the results announced.
void DistributeResults(TCompSet& diagram, int n, std::span<const TComplex> solution, float frequency);

struct SolveNetResult {
  // The results were handed to the components. Not so when the network equations are
  // singular: the components keep their previous results.
  bool solved = false;
  LUResult factorisation;
  std::vector<std::string> warnings;
};

inline constexpr const char* kSingularNetworkWarning =
    "network equations singular, no results (check for isolated parts)";
inline constexpr const char* kReplacedPivotsWarning =
    "network equations nearly singular, results may be wrong (check for isolated parts)";

// Whether the solution numbers the nodes first (modes 7 and 13 never do): `Keep` for a
// caller that numbered them itself.
enum class NodeNumbering { Number, Keep };

// The solution of the drawn network: closes the in-place editor and numbers the nodes
// (except in modes 7 and 13), builds Y v = b from the equation procedures, factorises and
// solves it (or, in modes 7 and 13 with faults at all buses or the relay coordination,
// places a fault at each fault location in turn) and hands the solution to the components.
// The options it follows are the diagram's (`CalculationState`: the IEC method, the
// impedance sum, the faults at all buses).
SolveNetResult SolveNet(TCompSet& diagram, bool useOperatingPoint, int mode,
                        NodeNumbering numbering = NodeNumbering::Number);

// The relay-side phase currents of a "Summing Current Transformer": its own current and
// those of its members, each weighted by its complex factor. `multiple` < 0 takes the
// steady state from the pin-2 currents (phase a only); 0.. the stored multiple.
struct PhaseCurrents {
  TComplex a;
  TComplex b;
  TComplex c;
};
PhaseCurrents SumCTCurrents(const TComp& summingCT, int multiple);

// The per-unit voltages of a "bus" or "Voltmeter" into result variables 3, 6 and 9: phase
// magnitudes times sqrt 3 over parameter 1, or in the phase-to-phase display mode the
// phase-to-phase magnitudes over parameter 1 (1 when parameter 1 is not positive).
void PerUnitVolt(TComp& component, bool phaseToPhaseMode);
// Result sets 1..3 from sequence values to phase values, in place.
void VarSeqToPhase(TComp& component, bool phaseToPhaseMode);

}  // namespace netprot
