#pragma once

#include "model/results/distance_outcome.h"

namespace netprot {

class TComp;
class TCompSet;

// A distance relay's outcome at the diagram's time on show: the loops of both planes (at
// that time when it is after the fault, else the present ones), the zone each plane
// reaches and the direction its zone decision took, and the loop currents the report
// marks. A relay whose pin carries no network voltage has undefined loops, no zone, no
// direction and no loop current.
DistanceOutcome DecideDistanceOutcome(const TComp& relay);

// Decides it and keeps it in the relay's results.
void DecideDistanceRelay(TComp& relay);
// The same for every distance relay in use.
void DecideDistanceRelays(TCompSet& diagram);

}  // namespace netprot
