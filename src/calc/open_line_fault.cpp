#include "calc/open_line_fault.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "calc/calculation_sets.h"
#include "calc/fault_marker_placement.h"
#include "calc/sequence_networks.h"
#include "calc/sequence_results.h"
#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/faults.h"
#include "solver/equation_blocks.h"
#include "solver/in_use_components.h"
#include "solver/lu.h"

namespace netprot {

namespace {

using Seq = NetworkSequence;
using Phases = std::array<TComplex, 3>;

// Each unknown of the break is tried at 1000 V; the residuals' change per volt is the
// difference from the untried state times 0.001.
constexpr TComplex kTrialVoltage{1000.0f, 0.0f};
constexpr float kPerVolt = 0.001f;

// Unknowns: phase a of both ends W, phase b X (of end 1 only when phase b is open too, X2 at
// end 2), phase c Y at end 1 and Z at end 2.
int UnknownCount(OpenConductors kind) { return kind == OpenConductors::One ? 4 : 5; }

struct EndValues {
  Phases end1;
  Phases end2;
};

EndValues EndVoltages(OpenConductors kind, std::span<const TComplex> u) {
  if (kind == OpenConductors::One) return {{u[0], u[1], u[2]}, {u[0], u[1], u[3]}};
  return {{u[0], u[1], u[3]}, {u[0], u[2], u[4]}};
}

// The open phases carry no current at either end; the sound phases carry the same current
// on both sides.
std::vector<TComplex> Residuals(OpenConductors kind, const EndValues& i) {
  const TComplex a = ComplexSub(i.end1[0], i.end2[0]);
  if (kind == OpenConductors::One) return {a, ComplexSub(i.end1[1], i.end2[1]), i.end1[2], i.end2[2]};
  return {a, i.end1[1], i.end2[1], i.end1[2], i.end2[2]};
}

// The three factored networks with the marker's two ends: in the open-conductor solve mode
// the right-hand side at the nodes of pins 3 and 4 prescribes the voltages of ends 1 and 2,
// and the solution there is the current drawn out of end 1 and the current fed into end 2.
class BreakNetworks {
 public:
  BreakNetworks(SequenceNetworks& networks, const TComp& marker)
      : networks_(networks), marker_(marker), positive_(Size()), negative_(Size()), zero_(Size()) {}

  // The phase currents of both ends for these end voltages (OpenLineEndCurrents); the vectors
  // keep the three solutions.
  EndValues Drive(const EndValues& voltages) {
    std::array<TComplex, 3> s1, s2;  // positive, negative, zero
    PhaseToSeq(voltages.end1[0], voltages.end1[1], voltages.end1[2], s1[0], s1[1], s1[2]);
    PhaseToSeq(voltages.end2[0], voltages.end2[1], voltages.end2[2], s2[0], s2[1], s2[2]);
    const std::span<const TComplex> sources = networks_.Sources();
    std::copy(sources.begin(), sources.end(), positive_.begin());
    std::fill(negative_.begin(), negative_.end(), TComplex{});
    std::fill(zero_.begin(), zero_.end(), TComplex{});
    const std::array<std::vector<TComplex>*, 3> vectors = {&positive_, &negative_, &zero_};
    const std::array<Seq, 3> sequences = {Seq::Positive, Seq::Negative, Seq::Zero};
    std::array<TComplex, 3> i3, i4;
    for (std::size_t s = 0; s < 3; ++s) {
      std::vector<TComplex>& x = *vectors[s];
      PutNodeValue(marker_, x, 3, s1[s], networks_.n());
      PutNodeValue(marker_, x, 4, s2[s], networks_.n());
      networks_.Solve(sequences[s], x);
      i3[s] = NodeVoltage(marker_, x, 3, networks_.n());
      i4[s] = NodeVoltage(marker_, x, 4, networks_.n());
    }
    EndValues currents;
    SeqToPhase(i3[0], i3[1], i3[2], currents.end1[0], currents.end1[1], currents.end1[2]);
    SeqToPhase(i4[0], i4[1], i4[2], currents.end2[0], currents.end2[1], currents.end2[2]);
    return currents;
  }

  std::span<const TComplex> Positive() const { return positive_; }
  std::span<const TComplex> Negative() const { return negative_; }
  std::span<const TComplex> Zero() const { return zero_; }

 private:
  std::size_t Size() const { return static_cast<std::size_t>(networks_.n()); }

  SequenceNetworks& networks_;
  const TComp& marker_;
  std::vector<TComplex> positive_;
  std::vector<TComplex> negative_;
  std::vector<TComplex> zero_;
};

// The end voltages at which every residual vanishes: the untried state and one trial per
// unknown give the residuals' change per volt, one linear solve the voltages. None when that
// system is singular.
std::optional<std::vector<TComplex>> SolveBreak(BreakNetworks& networks, OpenConductors kind) {
  const int count = UnknownCount(kind);
  const auto size = static_cast<std::size_t>(count);
  std::vector<TComplex> u(size);
  const std::vector<TComplex> untried = Residuals(kind, networks.Drive(EndVoltages(kind, u)));
  // Column j of the sensitivity matrix belongs to unknown j, row i to residual i.
  std::vector<TComplex> sensitivity(size * size);
  for (std::size_t j = 0; j < size; ++j) {
    std::fill(u.begin(), u.end(), TComplex{});
    u[j] = kTrialVoltage;
    const std::vector<TComplex> tried = Residuals(kind, networks.Drive(EndVoltages(kind, u)));
    for (std::size_t i = 0; i < size; ++i)
      sensitivity[i * size + j] = ComplexScale(ComplexSub(tried[i], untried[i]), kPerVolt);
  }
  std::vector<TComplex> scale(size);
  std::vector<std::int32_t> pivotRows(size);
  if (!ComplexLU(sensitivity, scale, count, pivotRows).Factorised()) return std::nullopt;
  for (std::size_t i = 0; i < size; ++i) u[i] = ComplexScale(untried[i], -1.0f);
  ComplexLUSubstitute(sensitivity, count, pivotRows, u);
  return u;
}

}  // namespace

CompHandle FindOpenLine(TCompSet& diagram) {
  CompHandle found = nullptr;
  int count = 0;
  ForEachInUse(diagram, [&](TComp& c) {
    if (c.GetName() != kOpenLineFault) return;
    if (++count == 1) found = &c;
  });
  if (count == 1) return found;
  diagram.Calculation().messages.emplace_back(count == 0 ? kNoOpenLines : kTooManyOpenLines);
  return nullptr;
}

bool OpenLineFault(TCompSet& diagram, OpenConductors kind, CalculationProgress& progress) {
  const CompHandle marker = FindOpenLine(diagram);
  NumberNodesForCalculation(diagram, progress);
  if (marker == nullptr) return false;
  if (std::optional<std::string> problem = OpenLinePlacementProblem(diagram, *marker)) {
    diagram.Calculation().messages.push_back(std::move(*problem));
    return false;
  }

  CalculationSetsScope sets(diagram);
  // The operating state with its sources and loads; the marker's two ends are the only
  // excitation the trials add.
  SequenceNetworks networks = BuildSequenceSystem(diagram, {SolveModes::OpenConductor, kPositiveSequence,
                                                            diagram.Calculation().options.oldInitialState, true, true});
  if (networks.n() <= 0 || !UsableNetworks(diagram, networks)) return false;
  sets.CreateLinkedSets();

  BreakNetworks ends(networks, *marker);
  const std::optional<std::vector<TComplex>> voltages = SolveBreak(ends, kind);
  if (!voltages) {
    diagram.Calculation().messages.emplace_back(kOpenLineSingular);
    return false;
  }
  ends.Drive(EndVoltages(kind, *voltages));

  SequenceResultsToComp(diagram, networks.n(), ends.Positive(), ends.Negative(), ends.Zero());
  ShowPhaseResults(diagram);
  return true;
}

}  // namespace netprot
