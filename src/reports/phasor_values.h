#pragma once

#include "reports/phasor_grid.h"

namespace netprot {

class TComp;

// The values the phasor windows put into their tables: three (magnitude, degrees) pairs.

// A current transformer's primary phase currents: those kept for the time on show when that
// time is after inception, else its solved currents.
PhasorValues CTPhasorsAtTime(const TComp* ct);
// In secondary amperes: divided by the ratio (parameter 4, 1 when not positive) and passed
// through the transformer's connection (divided by sqrt 3 for a delta).
PhasorValues CTSecondaryPhasors(const TComp& ct, const PhasorValues& primary);

// A transformer winding's terminal currents (winding 1, 2 or 3); zeros for a winding the
// type does not have.
PhasorValues TransformerTerminalPhasors(const TComp* transformer, int winding);
// The currents inside a delta winding, from the stored sequence currents of multiple
// `multiple`; with the sign reversed for the Y D and the ideal Y D transformers.
PhasorValues TransformerWindingPhasors(const TComp* transformer, int multiple);
// Whether winding k of the transformer is a delta (its winding currents are shown), and
// which stored multiple holds them.
struct DeltaWinding {
  bool delta = false;
  int multiple = 1;
};
DeltaWinding DeltaWindingOf(const TComp& transformer, int winding);
// The factor that refers winding k's magnitudes to the primary side.
float NormalisingFactor(const TComp& transformer, int winding);

// A bus's or voltmeter's phase voltages, or with `phasePhase` the line voltages ab, bc, ca.
PhasorValues BusVoltagePhasors(const TComp* bus, bool phasePhase);

}  // namespace netprot
