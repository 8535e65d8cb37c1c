#include "calc/fault_marker_placement.h"

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/diagram/diagram.h"
#include "model/kinds/faults.h"
#include "solver/equation_blocks.h"
#include "solver/in_use_components.h"

namespace netprot {

namespace {

// Whether a numbered node carries a component besides `marker`; short-circuit markers do
// not count, as they carry nothing of the network there.
bool CarriesAnotherComponent(const TCompSet& diagram, const TComp& marker, int node) {
  if (!ValidNode(node, diagram.Calculation().unknowns)) return false;
  bool found = false;
  ForEachInUse(diagram, [&](const TComp& c) {
    if (found || &c == &marker || c.GetName() == kShortCircuit) return;
    for (int pin = 1; pin <= c.GetNnod() && !found; ++pin) found = PinNode(c, pin) == node;
  });
  return found;
}

// A line with one of its pins (ends or middle) on each of the two nodes.
bool LineBetween(const TCompSet& diagram, int first, int second) {
  bool found = false;
  ForEachInUse(diagram, [&](const TComp& c) {
    if (found || !IsTransmissionLine(c)) return;
    bool onFirst = false, onSecond = false;
    for (int pin = 1; pin <= c.GetNnod(); ++pin) {
      onFirst = onFirst || PinNode(c, pin) == first;
      onSecond = onSecond || PinNode(c, pin) == second;
    }
    found = onFirst && onSecond;
  });
  return found;
}

// Markers carry no label: the palette's name of their kind names them.
std::string Quoted(const TComp& marker) { return "The \"" + marker.GetName() + "\" marker"; }

}  // namespace

std::optional<std::string> ShortCircuitPlacementProblem(const TCompSet& diagram, const TComp& marker) {
  if (CarriesAnotherComponent(diagram, marker, PinNode(marker, 1))) return std::nullopt;
  return Quoted(marker) +
         " touches nothing of the network: its pin (the small triangle) must touch a bus, a line end or a line's "
         "middle";
}

std::optional<std::string> OpenLinePlacementProblem(const TCompSet& diagram, const TComp& marker) {
  const int first = PinNode(marker, 1), second = PinNode(marker, 2);
  if (first != second && CarriesAnotherComponent(diagram, marker, first) &&
      CarriesAnotherComponent(diagram, marker, second) && !LineBetween(diagram, first, second))
    return std::nullopt;
  return Quoted(marker) +
         " is not in series: it must be drawn in series between two nodes (e.g. between a line's end and the bus)";
}

}  // namespace netprot
