#pragma once

#include "model/relays/ct_data.h"
#include "numeric/complex.h"

namespace netprot {

class TComp;
class TCompSet;

// What relays and current transformers keep of every result pass: the relay-side currents
// of the overcurrent relays, polar values for display and the power through each current
// transformer.

// A relay's phase voltages and currents as its result variables hold them, and the sum of
// the currents. Plain relays hold currents only.
struct RelayMeasurements {
  PhaseCurrents v;
  PhaseCurrents i;
  TComplex isum;
};
RelayMeasurements RelayVoltagesAndCurrents(const TComp& relay);

// The result pair of phase a where a relay keeps its current: 1 for the plain relays, 3
// for the setting relays, 5 for the distance relays.
int RelayCurrentPair(const TComp& relay);

// The relay-side currents of the relay's linked transformer (zeros without one) into the
// relay's current pairs.
void RelayCurrFromCT(TComp& relay);
// For every overcurrent relay in use.
void AllRelayCurrFromCT(TCompSet& diagram);

// A relay fed by a "Sum Current Transformer": the sum of its three phase currents in every
// phase.
void SumRelayCurrents(TComp& relay);

// A plain relay's currents as magnitude and angle in degrees (both 0 below 0.1 A); behind a
// "Sum Current Transformer" the sum current (with unsymmetrical loads, the sum of the three
// phases, also written back to the transformer).
void PolarToRelay(TComp& relay, TComp* ct);

// A "Current Transformer": its phase voltages kept in its record, its three-phase active
// and reactive power (currents below 0.05 A and voltages below 0.1 V count as 0) into
// result variables "P" and "Q" of every phase.
void CurrentTransformerPower(TComp& ct);

// The protection steps of every result pass after the relay currents: polar values of the
// plain relays, the transformers' power, the distance relays' measured impedances (not for
// the faults at all buses) and the current-limit marks.
void PolarToRelays(TCompSet& diagram);

}  // namespace netprot
