/*
 * Builds the positive-sequence equations of a diagram, derives the negative and zero networks from
 * copies of that matrix, and factors each network built. Queries and solutions then go through two
 * per-sequence states: built, and factored. A network that fails either test is skipped quietly by
 * the solving methods, so a caller asks for the singular network before it trusts a solution.
 */
#include "calc/sequence_networks.h"

#include "model/diagram/diagram.h"

namespace netprot {

bool SequenceNetworks::Factorised() const { return !SingularNetwork().has_value(); }

// Networks that were not asked for are passed over, so an object with nothing built reports none
// singular and counts as factorised.
std::optional<NetworkSequence> SequenceNetworks::SingularNetwork() const {
  for (NetworkSequence sequence : {NetworkSequence::Positive, NetworkSequence::Negative, NetworkSequence::Zero})
    if (Has(sequence) && !factorisations_[Index(sequence)].Factorised()) return sequence;
  return std::nullopt;
}

bool SequenceNetworks::PositiveNearlySingular() const {
  return Has(NetworkSequence::Positive) && factorisations_[Index(NetworkSequence::Positive)].replacedPivots > 0;
}

void SequenceNetworks::Solve(NetworkSequence sequence, std::span<TComplex> x) { SolveMany(sequence, x, 1); }

void SequenceNetworks::SolveMany(NetworkSequence sequence, std::span<TComplex> columns, int count) {
  const std::size_t i = Index(sequence);
  // On this return the columns keep their right-hand sides, which a caller could mistake for a
  // solution.
  if (!built_[i] || !factorisations_[i].Factorised() || n_ <= 0 || count <= 0) return;
  systems_[i].SubstituteMany(columns, count);
}

std::vector<TComplex> SequenceNetworks::DrivingPoints(NetworkSequence sequence) const {
  const std::size_t i = Index(sequence);
  if (!built_[i] || !factorisations_[i].Factorised() || n_ <= 0) return {};
  return systems_[i].Factors().InverseDiagonals();
}

SequenceNetworks BuildSequenceSystem(TCompSet& diagram, const SequenceBuild& build) {
  SequenceNetworks networks;
  const CalculationState& state = diagram.Calculation();
  const int n = state.unknowns;
  if (n <= 0) return networks;
  networks.n_ = n;

  const PositiveBuild positive{n, state.frequency, build.solveMode, build.sequenceSelector, build.useOperatingPoint};
  // Slot 0 is read back through Index(NetworkSequence::Positive), so that enumerator has to stay
  // 0.
  TNetSystem& p = networks.systems_[0];
  p = AllocNetMatrices(n);
  BuildNetEquations(diagram, p.Y, p.b, n, positive.frequency, positive.sequenceSelector, positive.solveMode,
                    positive.useOperatingPoint);
  networks.sources_ = p.b;
  // Set before factoring: Has() tells that the equations exist, not that they can be solved.
  networks.built_[0] = true;

  // The derived networks start from the positive matrix as built, so rows no rule touches
  // (the fault marker's among them) are the same in all three.
  const auto derive = [&](NetworkSequence sequence) {
    TNetSystem& d = networks.systems_[SequenceNetworks::Index(sequence)];
    d = AllocNetMatrices(n);
    d.Y = p.Y;
    ApplySequenceRules(diagram, d.Y, positive, sequence);
    networks.built_[SequenceNetworks::Index(sequence)] = true;
  };
  if (build.negative) derive(NetworkSequence::Negative);
  if (build.zero) derive(NetworkSequence::Zero);

  // Factoring comes after the derived networks have taken their copies of p.Y. A slot not built
  // keeps its default factorisation, which the built_ tests keep from being read.
  for (std::size_t i = 0; i < networks.systems_.size(); ++i)
    if (networks.built_[i]) networks.factorisations_[i] = networks.systems_[i].Factor();
  return networks;
}

std::string SingularNetworkMessage(NetworkSequence sequence) {
  // Any value other than Negative or Zero is named positive.
  const char* name = sequence == NetworkSequence::Negative ? "negative-sequence"
                     : sequence == NetworkSequence::Zero   ? "zero-sequence"
                                                           : "positive-sequence";
  return std::string(name) + " " + kSingularNetworkWarning;
}

}  // namespace netprot
