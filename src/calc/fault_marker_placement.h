#pragma once

#include <optional>
#include <string>

namespace netprot {

class TComp;
class TCompSet;

// Whether a fault marker sits where it faults the network, with the nodes numbered: a
// marker that touches nothing of the network would be solved as a fault all the same (no
// current, a nearly singular network, or the load current shown as the fault current), so
// the fault commands refuse it with these words instead.

// A "Short Circuit": its pin-1 node is a node of the network and carries another component
// (other short-circuit markers do not count). None when it does, else what the user is told.
std::optional<std::string> ShortCircuitPlacementProblem(const TCompSet& diagram, const TComp& marker);

// An "Open line fault": drawn in series, its pins 1 and 2 on two different nodes of the
// network, each carrying another component, and not laid along a line (a line with pins on
// both nodes, as one whose middle the marker's second pin touches). None when it is, else
// what the user is told.
std::optional<std::string> OpenLinePlacementProblem(const TCompSet& diagram, const TComp& marker);

}  // namespace netprot
