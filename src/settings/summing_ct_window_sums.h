#pragma once

namespace netprot {

class TComp;
class TCompSet;

// The weighted sum of a "Summing Current Transformer" after its weights or members
// changed, without a new calculation.

// Whether the results on show come from a fault calculated over time (not by IEC 60909):
// the transformer then keeps a sum per time point.
bool TimeSteppedFaultShown(const TComp& summing);
// The sum of the members' currents into the transformer's stores: per time point after a
// fault over time (largest phase, phase and sequence magnitudes, their angles in degrees),
// else into its result variables (phases a, b, c) and the current out of pin 3.
void UpdateWeighedSum(TComp& summing);
// After a fault over time: the sum of the first time point into its result variables.
void InitialWeighedSum(TComp& summing);
// After a fault over time: every overcurrent relay's activation time again, from the
// currents its transformer now holds.
void RecalcSummingRelays(TCompSet& diagram);
// Everything that follows a change: the sums, the relay-curve window, the currents of the
// relays it feeds (after a fault over time, the activation times of every relay), its
// current box.
void UpdateSummingCT(TComp& summing);

}  // namespace netprot
