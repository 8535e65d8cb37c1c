#pragma once

#include "overcurrent/element_currents.h"
#include "overcurrent/operating_time.h"

namespace netprot {

class TComp;

// Trips on the current trajectory of a fault calculated step by step in time: the element
// current of each stored time point of the transformer against the relay's characteristic
// in the time-current plane.

// Where the trajectory crosses the vertical edge I = pickup of a definite-time stage
// between its delay and the next stage's delay (either order); every pair of stored
// points is examined, the last one included. -1 without a crossing there.
float DefiniteStageCrossingTime(const TComp* ct, ElementCurrentKind kind, float pickup, float delay, float nextDelay);

// The inverse-time trip: first where the trajectory runs down the vertical edge of the last
// definite-time stage between the curve time at its pickup and its delay; otherwise, from
// the point where the current exceeds the element's minimum operating current, the first
// time the elapsed time reaches the curve time of the present current (interpolated between
// the stored points), raised to tx for the setting relays. -1 without transformer, with
// settings that give no curve, or when the walk ends without a trip.
float InverseTimeFromSeries(const ElementSettings& settings, const TComp* ct, ElementCurrentKind kind, float lastPickup,
                            float lastDelay);

}  // namespace netprot
