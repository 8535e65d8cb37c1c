#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "numeric/complex.h"
#include "solver/equation_args.h"
#include "solver/lu.h"
#include "solver/network_solution.h"
#include "solver/sequence_rules.h"

namespace netprot {

class TCompSet;

// What a fault calculation builds: the positive-sequence equations of every in-use
// component in this solve mode and with this sequence selector, and, derived from them,
// the negative- and zero-sequence networks it asks for.
struct SequenceBuild {
  std::uint8_t solveMode = SolveModes::Iec60909;
  std::uint8_t sequenceSelector = kPositiveSequence;
  bool useOperatingPoint = false;
  bool negative = true;
  bool zero = false;
};

// The factored networks of one fault calculation. Each network is built and factored
// once; every solution after that is a substitution with the stored factors, for one
// right-hand side or for many at once, so that a caller can drive the same networks for
// every fault kind and every fault location.
class SequenceNetworks {
 public:
  SequenceNetworks() = default;
  SequenceNetworks(const SequenceNetworks&) = delete;
  SequenceNetworks& operator=(const SequenceNetworks&) = delete;
  SequenceNetworks(SequenceNetworks&&) noexcept = default;
  SequenceNetworks& operator=(SequenceNetworks&&) noexcept = default;
  ~SequenceNetworks() = default;

  int n() const { return n_; }
  bool Has(NetworkSequence sequence) const { return built_[Index(sequence)]; }
  // Every network built was factored: none had a row found singular.
  bool Factorised() const;
  // The first network left unfactorised, none when all were factored.
  std::optional<NetworkSequence> SingularNetwork() const;
  // The positive-sequence factorisation replaced tiny pivots: its results may be wrong.
  bool PositiveNearlySingular() const;
  // The right-hand side of the positive-sequence build: the network's own sources (zero in
  // the IEC 60909 networks, whose only excitation is the fault).
  std::span<const TComplex> Sources() const { return sources_; }

  // The network's voltage at every node k = 1..n (entry k - 1) for a unit current injected
  // there, Z(k, k), all at once for about the cost of one factorisation. Empty for a
  // network not built or not factored.
  std::vector<TComplex> DrivingPoints(NetworkSequence sequence) const;

  // The equations of a network as built (none for a network not built), for callers that
  // check that one factorisation may serve another calculation.
  const NetMatrix* Matrix(NetworkSequence sequence) const {
    return built_[Index(sequence)] ? &systems_[Index(sequence)].Y : nullptr;
  }

  // x (n values) := the solution of the network for the right-hand side x. Nothing for a
  // network that was not built or not factored, or a vector shorter than n.
  void Solve(NetworkSequence sequence, std::span<TComplex> x);
  // The same for `count` right-hand sides stored one after another, n values each.
  void SolveMany(NetworkSequence sequence, std::span<TComplex> columns, int count);

 private:
  friend SequenceNetworks BuildSequenceSystem(TCompSet& diagram, const SequenceBuild& build);
  static std::size_t Index(NetworkSequence sequence) { return static_cast<std::size_t>(sequence); }

  int n_ = 0;
  std::array<TNetSystem, 3> systems_;
  std::array<LUResult, 3> factorisations_;
  std::array<bool, 3> built_{};
  std::vector<TComplex> sources_;
};

// The one place where the fault calculations create and fill their network systems: the
// positive-sequence equations (`BuildNetEquations`), the negative- and zero-sequence
// copies with their types' rules applied, each factored once. The diagram's node
// numbering is used as it stands; nothing is built for n <= 0.
SequenceNetworks BuildSequenceSystem(TCompSet& diagram, const SequenceBuild& build);

// "zero-sequence network equations singular, no results (check for isolated parts)" and
// the like, for the network named.
std::string SingularNetworkMessage(NetworkSequence sequence);

}  // namespace netprot
