#pragma once

#include <span>
#include <string>

namespace netprot {

class TComp;
class TNodeSet;

// Power-station units for the IEC 60909 correction factors. A generator whose terminal
// node carries nothing but other generators, one step-up transformer (far side above
// 1.2 times the generator voltage), perhaps further transformers, a short circuit and
// protection, forms a unit with that transformer: all are flagged (TComp::GetPWR), each
// generator gets the transformer as its parallel partner and the transformer lists the
// generators (pin 1, side 1). A short circuit on the generator node marks the unit
// (SolverMarks::unitFault on its generators and transformer), and a small fictitious
// network around that node decides whether the fault lies near the unit
// (SolverMarks::unitFaultNear). The marks belong to each unit, so units do not see each
// other's faults.

// Run by the node numbering after the final numbering; uses and frees the node table.
void FindPowerStations(TNodeSet& nodes, std::span<const std::string> wireTypes);

// The near-unit test of a unit's short circuit: the fictitious network of the components
// on the fault node.
bool ShortNearPowerStation(TComp& fault, TComp& unitTransformer);

// The near-unit test of a fault at any location on a unit's generator node (a marker, a
// voltmeter, or the bus itself), among the in-use components there: false without a
// transformer there besides the unit's.
bool UnitFaultNearAt(TComp& location, TComp& unitTransformer);

// Where a point lies on a stretched component: 1 at its pin-1 end, 2 at its pin-2 end,
// 3 strictly between, 0 off it (or when the component does not stretch).
int PointOnStretch(const TComp& stretched, int x, int y);

}  // namespace netprot
