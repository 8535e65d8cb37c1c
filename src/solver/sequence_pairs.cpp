/*
 * Classifies a component's result pair by looking up its type name in a fixed table of the pairs
 * that are not plain phasors. The table is derived from the types' own result slots, so it follows
 * them if a slot moves.
 */
#include "solver/sequence_pairs.h"

#include <string_view>

#include "model/component/component.h"
#include "model/kinds/impedances.h"
#include "model/kinds/loads.h"
#include "model/kinds/sources.h"

namespace netprot {

namespace {

// Slots count from 1, two to a pair: slot 1 gives pair 1 and slot 3 gives (3 + 1) / 2 = 2.
constexpr int PairOf(int firstSlot) { return (firstSlot + 1) / 2; }

struct PairsOfType {
  std::string_view type;
  // Pairs start at 1, so 0 matches no real pair.
  int source;  // the pair of the internal voltage, 0 for none
  int power;   // the pair of P and Q
};

constexpr PairsOfType kPairs[] = {
    {kFeeder, PairOf(Slot(FeederVar::V1r)), PairOf(Slot(FeederVar::P))},
    {kGenerator, PairOf(Slot(GeneratorVar::V1r)), PairOf(Slot(GeneratorVar::P))},
    {kSynchMotor, PairOf(Slot(SynchMotorVar::Er)), PairOf(Slot(SynchMotorVar::P))},
    {kAsynchronousMachine, 0, PairOf(Slot(AsMachineVar::P))},
    {kLoad, 0, PairOf(Slot(LoadVar::Ptot))},
    {kCapacitor, 0, PairOf(Slot(CapacitorVar::P))},
};

}  // namespace

SequencePair SequencePairOf(const TComp& component, int pair) {
  const std::string& name = component.GetName();
  for (const PairsOfType& t : kPairs) {
    if (t.type != name) continue;
    if (pair == t.power) return SequencePair::ThreePhasePower;
    if (pair == t.source) return SequencePair::BalancedSource;
    // The type is found but the pair is neither of its special ones, so it is a phasor like those
    // of types outside the table.
    break;
  }
  return SequencePair::Phasor;
}

}  // namespace netprot
