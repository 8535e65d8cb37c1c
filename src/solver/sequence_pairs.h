#pragma once

namespace netprot {

class TComp;

// What a complex result pair of a component holds, for the step from sequence values
// (result sets 1, 2, 3: positive, negative, zero) to phase values.
enum class SequencePair {
  // A phasor: each phase is the sum of its sequence components.
  Phasor,
  // A three-phase power P, Q: each sequence network's pair is that network's share of the
  // component's three-phase power, so their sum is the three-phase power. Every phase shows
  // it, as after a balanced solution.
  ThreePhasePower,
  // The internal voltage of a source or machine: balanced whatever the network does, so
  // the phases are the positive-sequence value turned by a² and a.
  BalancedSource,
};

// The kind of pair `pair` (variables 2·pair - 1 and 2·pair of a set).
SequencePair SequencePairOf(const TComp& component, int pair);

}  // namespace netprot
