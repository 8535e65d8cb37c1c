#pragma once

#include <array>
#include <string>

#include "model/results/distance_outcome.h"

namespace netprot {

class TComp;

// What a distance relay measures at a time after the fault's inception, from the currents
// its current transformer stored and the voltages it stored itself for the time points.

MeasuredLoops MeasureDistRelayLoops(const TComp* relay, float time);

// The reading of the relay at the time, as its boxes show it (`ReadMeasuredLoops`).
DistanceImpedanceReading DistRelayImpedance(const TComp& relay, float time, bool rectangular);

}  // namespace netprot
