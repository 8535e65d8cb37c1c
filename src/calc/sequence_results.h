#pragma once

#include <span>

#include "numeric/complex.h"

namespace netprot {

class CalculationProgress;
class TCompSet;
class SequenceNetworks;

// What the load-state calculations on the sequence networks (open conductors, unsymmetrical
// loads) share around their own work: the node command before it, the hand-over of the three
// sequence solutions after it.

// The main window's node command: the nodes numbered, told to `progress` (the app has
// closed the in-place editor).
void NumberNodesForCalculation(TCompSet& diagram, CalculationProgress& progress);

// The calculation may go on with these networks: a singular one stops it with its message on
// the message button; replaced pivots only warn.
bool UsableNetworks(TCompSet& diagram, const SequenceNetworks& networks);

// The sequence solutions into result sets 1, 2, 3 of every in-use component (positive,
// negative, zero), then into phases a, b, c. The result procedures write set 1, and the copies
// move each sequence to its own set. Without a zero-sequence solution (an empty span) set 3
// holds 0 until the conversion.
void SequenceResultsToComp(TCompSet& diagram, int n, std::span<const TComplex> positive,
                           std::span<const TComplex> negative, std::span<const TComplex> zero);

// The displays of the new phase results: the magnitudes and angles of relays, current
// transformers and buses, the first result boxes, the current-transformer and bus boxes.
void ShowPhaseResults(TCompSet& diagram);

}  // namespace netprot
