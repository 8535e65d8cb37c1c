#pragma once

#include "model/results/distance_outcome.h"

namespace netprot {

class TComp;
class TCompSet;

// A distance relay's outcome at the diagram's time on show: the loops of both planes (at
// that time when it is after the fault, else the present ones), the zone each plane
// reaches and the direction its zone decision took, and the loop currents the report
// marks; and at a time after the fault's inception what it measured then. A relay whose
// pin carries no network voltage has undefined loops, no zone, no direction and no loop
// current. Without `decide` (a calculation that decides no relay) it keeps only its loops
// and what it measured: no zone, no direction, no loop current.
DistanceOutcome DecideDistanceOutcome(const TComp& relay, bool decide);

// Decides it again and keeps it in the relay's results; an outcome of a calculation that
// decides no relay is only measured again.
void DecideDistanceRelay(TComp& relay);
// The same for every distance relay in use.
void DecideDistanceRelays(TCompSet& diagram);
// The result pass: every distance relay's outcome starts empty; those in use are decided,
// or only measured when the calculation decides no relay.
void StartDistanceOutcomes(TCompSet& diagram, bool decide);

}  // namespace netprot
