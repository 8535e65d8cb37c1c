/*
 * Solves the sequence networks of a faulted system for given sources, with one branch per fault
 * kind. Apart from the three-phase case, trial solves in `work` first yield the fault quantity,
 * which is then superposed on `base` in a final solve into the output. PositiveFaultResponse stops
 * at the positive sequence, while SolveFaultPoint also fills the other sequences the kind
 * involves. `work` is overwritten on the way and must not share storage with `base`, which is read
 * again for the final solve.
 */
#include "calc/fault_kind_responses.h"

#include "calc/fault_injections.h"
#include "calc/sequence_networks.h"
#include "solver/equation_blocks.h"

namespace netprot {

namespace {

using Seq = NetworkSequence;

// The current injected at the marker's pin-1 node that holds that node at 0 V: minus its
// voltage over the voltage a unit injection gives there.
TComplex BoltedInjection(SequenceNetworks& networks, const TComp& marker, std::span<const TComplex> base,
                         std::span<TComplex> work) {
  const int n = networks.n();
  SeqVectorCopy(base, work, n);
  networks.Solve(Seq::Positive, work);
  const TComplex prefault = NodeVoltage(marker, work, 1, n);
  // The pre-fault voltage is already taken, so the scratch vector can serve the unit trial, which
  // must start from zero to keep the sources out of the reading.
  SeqVectorClear(work, n);
  AddInjectionAtPin1(marker, work, n, {1.0f, 0.0f});
  networks.Solve(Seq::Positive, work);
  const TComplex unit = NodeVoltage(marker, work, 1, n);
  // With 100 V before the fault and 2 V from the unit injection this gives -50, and 100 + 2 * -50
  // = 0.
  return ComplexScale(ComplexDiv(prefault, unit), -1.0f);
}

// x[slot] := value, when the marker has a slot within 1..n.
void PutAtSlot(const TComp& marker, std::span<TComplex> x, int n, const TComplex& value) {
  PutNodeValue(marker, x, 2, value, n);
}

// A negative n gives an empty vector instead of wrapping to a huge size in the cast.
std::vector<TComplex> Vector(int n) { return std::vector<TComplex>(static_cast<std::size_t>(n > 0 ? n : 0)); }

}  // namespace

void PositiveFaultResponse(FaultKind kind, SequenceNetworks& networks, const TComp* markerOrNone,
                           std::span<const TComplex> base, std::span<TComplex> x, std::span<TComplex> work) {
  const int n = networks.n();
  if (kind == FaultKind::Three) {
    SeqVectorCopy(base, x, n);
    networks.Solve(Seq::Positive, x);
    return;
  }
  // Cleared before the marker test, so a missing marker leaves zeros and not the caller's old
  // values.
  SeqVectorClear(x, n);
  if (markerOrNone == nullptr) return;
  const TComp& marker = *markerOrNone;
  switch (kind) {
    case FaultKind::Three:
      return;
    case FaultKind::Two:
      SolvePositiveWithInjection(networks, marker, LineLineFaultInjection(networks, base, work, marker).I1, x, base);
      return;
    case FaultKind::Earth:
      SolvePositiveWithInjection(networks, marker, EarthFaultInjection(networks, base, work, marker).I1, x, base);
      return;
    case FaultKind::LineLineEarth:
      LLEPositiveInjection(networks, marker, LLEarthFaultInjection(networks, base, work, marker), x, base);
      return;
    case FaultKind::BoltedAtNode:
      SolvePositiveWithInjection(networks, marker, BoltedInjection(networks, marker, base, work), x, base);
      return;
  }
}

void SolveFaultPoint(FaultKind kind, SequenceNetworks& networks, const TComp& marker, std::span<const TComplex> base,
                     FaultSequences& out, std::span<TComplex> work) {
  const int n = networks.n();
  out.positive = Vector(n);
  // Emptied first so that a reused `out` does not keep the sequences of an earlier fault.
  out.negative.clear();
  out.zero.clear();
  switch (kind) {
    case FaultKind::Three:
    case FaultKind::BoltedAtNode:
      PositiveFaultResponse(kind, networks, &marker, base, out.positive, work);
      return;
    case FaultKind::Two: {
      const LineLineFaultValues v = LineLineFaultInjection(networks, base, work, marker);
      out.negative = Vector(n);
      SolveNegativeWithInjection(networks, marker, v.I2, out.negative);
      // Written after the solve, which fills the whole vector and would overwrite an earlier
      // entry.
      PutAtSlot(marker, out.negative, n, ComplexScale(v.I2, -1.0f));
      SolvePositiveWithInjection(networks, marker, v.I1, out.positive, base);
      PutAtSlot(marker, out.positive, n, ComplexScale(v.I1, -1.0f));
      return;
    }
    case FaultKind::Earth: {
      const EarthFaultValues v = EarthFaultInjection(networks, base, work, marker);
      out.zero = Vector(n);
      out.negative = Vector(n);
      ZeroSequenceInjection(networks, marker, v.I0, out.zero);
      PutAtSlot(marker, out.zero, n, ComplexScale(v.I0, -1.0f));
      SolveNegativeWithInjection(networks, marker, v.I2, out.negative);
      PutAtSlot(marker, out.negative, n, ComplexScale(v.I2, -1.0f));
      SolvePositiveWithInjection(networks, marker, v.I1, out.positive, base);
      PutAtSlot(marker, out.positive, n, ComplexScale(v.I1, -1.0f));
      return;
    }
    case FaultKind::LineLineEarth: {
      // One f feeds all three networks, so their solutions belong to the same fault condition.
      const TComplex f = LLEarthFaultInjection(networks, base, work, marker);
      out.zero = Vector(n);
      out.negative = Vector(n);
      LLEZeroInjection(networks, marker, f, out.zero);
      LLENegativeInjection(networks, marker, f, out.negative);
      LLEPositiveInjection(networks, marker, f, out.positive, base);
      return;
    }
  }
}

}  // namespace netprot
