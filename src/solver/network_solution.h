#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "model/component/comp_handle.h"
#include "model/relays/ct_data.h"
#include "model/results/calculation_progress.h"
#include "numeric/complex.h"
#include "solver/equation_args.h"
#include "solver/lu.h"
#include "solver/net_matrix.h"
#include "solver/sparse_lu.h"

namespace netprot {

class TCompSet;
class TComp;

// The network system Y v = b of n unknowns, in the drawing's numbering.
//
// Use: AllocNetMatrices(n); BuildNetEquations(diagram, system.Y, system.b, ...) (or stamp
// into Y and b directly); Factor(); then Substitute() for b, or SubstituteMany() for a
// block of right-hand sides, as often as needed. For new values in the same equations
// (load-flow iterations, tap passes, time steps): ClearNetSystem() (the pattern of Y is
// kept), build again, Refactor(). Y keeps the equations; the factors live beside it.
//
// Factor() orders the unknowns to keep the factors sparse and factorises by the rules of
// ComplexLU (sparse_lu.h). Its result says whether it went through (`Factorised()`: no
// singular row) and how many tiny pivots were replaced, the first of them named by its
// unknown; without a factorisation the substitutions leave their right-hand sides
// unchanged.
class TNetSystem {
 public:
  TNetSystem() = default;
  TNetSystem(const TNetSystem&) = delete;
  TNetSystem& operator=(const TNetSystem&) = delete;
  TNetSystem(TNetSystem&&) noexcept = default;
  TNetSystem& operator=(TNetSystem&&) noexcept = default;
  ~TNetSystem() = default;

  // Orders Y's pattern afresh and factorises Y.
  LUResult Factor() { return lu_.Factor(Y); }
  // Factorises Y's new values; the order and elimination pattern of the last
  // factorisation are reused when Y's pattern is unchanged. Same result as Factor().
  LUResult Refactor() { return lu_.Refactor(Y); }
  // b := the solution of Y v = b.
  void Substitute() { lu_.Solve(b); }
  // `count` right-hand sides of n values each, one after another in `rhs`, each replaced
  // by its solution (nothing when `rhs` holds fewer than count x n values).
  void SubstituteMany(std::span<TComplex> rhs, int count) { lu_.SolveMany(rhs, count); }
  const SparseLU& Factors() const { return lu_; }
  // The factors move in and out, so that a later system of the same pattern reuses their
  // order and elimination pattern through Refactor().
  void AdoptFactors(SparseLU&& factors) { lu_ = std::move(factors); }
  SparseLU ReleaseFactors() { return std::move(lu_); }

  int n = 0;
  NetMatrix Y;
  std::vector<TComplex> b;

 private:
  SparseLU lu_;
};

// The system for n unknowns (empty for n <= 0), all zero.
TNetSystem AllocNetMatrices(int n);
// Every value of Y and b 0 (Y's pattern kept) when n > 0.
void ClearNetSystem(TNetSystem& system);
void FreeNetMatrices(TNetSystem& system);
// Keeps node values 1..n of a solution in the diagram's saved-solution slot (0 plain
// solves, 1 operating points); nothing for n <= 0.
void SaveSolution(TCompSet& diagram, int slot, std::span<const TComplex> solution, int n);

// Every row of Y whose entries are all exactly 0 gets 1 on its diagonal: an unknown no
// component touches solves to 0.
void UnitDiagonalForEmptyRows(NetMatrixRef Y, int n);

// Calls the equation procedure of every in-use component in list order, with the
// diagram's calculation context (SolveContextOf), then UnitDiagonalForEmptyRows.
void BuildNetEquations(TCompSet& diagram, NetMatrixRef Y, std::span<TComplex> b, int n, float frequency,
                       std::uint8_t sequenceSelector, std::uint8_t solveMode, bool useOperatingPoint);

// Result procedures of all in-use components: first the ordinary components, then the
// current transformers, the summing transformers' relay-side currents, then the simple,
// distance and setting relays, so that relays see the transformer results of the same pass.
// Every procedure gets the diagram's calculation context (SolveContextOf).
void ResultsToComp(TCompSet& diagram, int n, std::span<const TComplex> solution, float frequency, int multiple,
                   std::uint8_t resultKind);
// The phase-expansion procedure of every in-use component.
void RunPhaseExpansion(TCompSet& diagram);
// Result variables into the operating-point array, for every in-use component with both.
void StoreVarNM(TCompSet& diagram);
// Announces the results of every in-use component whose first (second) result box is
// shown, then the phasors (`DiagramEvents::results`).
void RefreshAllResultBoxes(TCompSet& diagram);
// After the result procedures: the relay currents from their current transformers (the
// protection's step the calculation was handed).
void RelayCurrentsFromCTs(TCompSet& diagram);
// After a result pass: the magnitudes and angles of relays, current transformers and buses
// (the protection's steps the calculation was handed), then the peak and breaking currents
// of the fault markers.
void PolarToRelaysAndBuses(TCompSet& diagram);
// The result pass after a solve: the result procedures, the phase expansion, the
// protection's steps (`ResultPassProtection`, when handed), then the results announced.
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

// The solution of the drawn network: numbers the nodes (except in modes 7 and 13; whoever
// starts it has closed the in-place editor), builds Y v = b from the equation procedures, factorises and
// solves it (or, in modes 7 and 13 with faults at all buses or the relay coordination,
// places a fault at each fault location in turn) and hands the solution to the components.
// The options it follows are the diagram's (`CalculationState`: the IEC method, the
// impedance sum, the faults at all buses); it tells `progress` how far it is.
SolveNetResult SolveNet(TCompSet& diagram, bool useOperatingPoint, int mode,
                        NodeNumbering numbering = NodeNumbering::Number,
                        CalculationProgress& progress = NoCalculationProgress());

// The relay-side phase currents of a "Summing Current Transformer": its own current and
// those of its members, each weighted by its complex factor. `multiple` < 0 takes the
// steady state from the pin-2 currents (phase a only); 0.. the stored multiple.
PhaseCurrents SumCTCurrents(const TComp& summingCT, int multiple);

// The per-unit voltages of a "bus" or "Voltmeter" into result variables 3, 6 and 9: phase
// magnitudes times sqrt 3 over parameter 1, or in the phase-to-phase display mode the
// phase-to-phase magnitudes over parameter 1 (1 when parameter 1 is not positive).
void PerUnitVolt(TComp& component, bool phaseToPhaseMode);
// Result sets 1..3 from sequence values to phase values, in place: phasors as the sums of
// their components, a power pair as the three-phase power in every phase, the internal
// voltage of a source as its balanced positive-sequence value (`SequencePairOf`).
void VarSeqToPhase(TComp& component, bool phaseToPhaseMode);

}  // namespace netprot
