#pragma once

#include <span>
#include <vector>

#include "calc/machine_model.h"
#include "numeric/complex.h"

namespace netprot {

class TComp;
class SequenceNetworks;

// The faulted network's responses for each fault kind of the faults followed over time.
// `base` is a right-hand side holding the sources (the machines' source values of the
// moment); vectors hold n values; `work` is scratch space of n values.

// x := the positive-sequence solution of the faulted network for the sources in base.
// A three-phase fault needs no marker; the other kinds give 0 without one.
void PositiveFaultResponse(FaultKind kind, SequenceNetworks& networks, const TComp* marker,
                           std::span<const TComplex> base, std::span<TComplex> x, std::span<TComplex> work);

// The sequence solutions of the fault for the sources in base. The marker's current slot
// carries the negated sequence fault currents, so that the marker reports the fault
// current. A three-phase fault has no negative or zero sequence (both empty); a
// line-to-line fault no zero sequence.
struct FaultSequences {
  std::vector<TComplex> positive;
  std::vector<TComplex> negative;
  std::vector<TComplex> zero;
};
void SolveFaultPoint(FaultKind kind, SequenceNetworks& networks, const TComp& marker, std::span<const TComplex> base,
                     FaultSequences& out, std::span<TComplex> work);

}  // namespace netprot
