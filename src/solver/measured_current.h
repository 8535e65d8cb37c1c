#pragma once

#include <optional>

#include "model/results/coordination_fault.h"
#include "numeric/complex.h"

namespace netprot {

class TComp;

// The current a current transformer measures: the balance over its connected list
// (`TComp::SumCurr`), and while the coordination search walks a fault along the line the
// transformer of one of its two relays measures, also the fault current the search feeds
// in on the transformer's side of that line.
TComplex MeasuredCurrent(const TComp& ct, const std::optional<CoordinationLineWalk>& walk);

}  // namespace netprot
