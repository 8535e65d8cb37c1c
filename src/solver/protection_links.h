#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/component/comp_handle.h"

namespace netprot {

class TComp;
class TNodeSet;
class TWireSet;

// Links that node building derives from the geometry: which components each current
// transformer measures, which current transformer feeds each simple relay, which short
// circuits share a node, and which lines have a node at their mid-point.

// The measured side of a current transformer and how many pins its list needs: side 1
// when its pin-1 node is at least 1, else side 2 when its pin-2 node is, else side 1
// with no pins. The count is the pins on that node less the transformer's own.
struct ConnectedCount {
  int count = 0;
  int side = 1;
};
ConnectedCount CountConnectedComp(const TNodeSet& nodes, const TComp& currentTransformer);

// Makes the transformer's list of (component, pin) on the node of its measured side, at
// most `capacity` entries, from the components given (or, with none given, all), leaving
// out the transformer and connectors. Unfilled entries stay empty.
void FillListOfConnectedComp(TComp& currentTransformer, int capacity, int side, std::span<const std::string> wireTypes,
                             std::span<const CompHandle> components);

// For every current transformer, with the diagram numbered with the transformers as
// connectors: the components sharing its node are numbered again with the transformer
// separating its two sides, and the components on its measured side are listed. The
// numbering of the diagram (node slots, `nodes` and `wires`) is left as it was.
void FillCTSideLists(TNodeSet& nodes, TWireSet& wires, std::span<const CompHandle> currentTransformers,
                     std::span<const std::string> wireTypes, std::string_view groundText);

// A relay chain hanging on a current transformer's secondary terminal (pin 3).
struct PinRecord {
  CompHandle currentTransformer = nullptr;
  int startX = 0;
  int startY = 0;
  int endX = -1;  // -1, -1 while no relay is attached
  int endY = -1;
  int markerNode = 0;  // ~(1-based position of the transformer): -2, -3, ...
  int relays = 0;
};

// Attaches the simple relays drawn in chains from the transformers' pin 3: each attached
// relay gets the transformer as its linked partner and the transformer's marker node on
// pins 1 and 2, as does the transformer's pin 3. Relays touching no chain keep their nodes.
std::vector<PinRecord> FillPinTable(std::span<const CompHandle> currentTransformers,
                                    std::span<const CompHandle> relays);

// Marks every relay with a voltage pin (the distance relays and the relays with directional
// elements) whose pin carries no network voltage (`SolverMarks::voltagePinOffNetwork`): its
// pin is unconnected, on the earth or on a current transformer's secondary slot, or on a
// node where no component of the network has a pin, only connectors (the types given),
// relays, fault markers and voltmeters.
void MarkRelayVoltagePins(std::span<const CompHandle> components, std::span<const std::string> connectorTypes,
                          int nodeCount);

// Every partner is cleared; then each short circuit on the pin-1 node of an earlier one
// gets the nearest earlier one on that node as its partner.
void LinkParallelShortCircuits(std::span<const CompHandle> shortCircuits);

// A line whose mid-point lies on a node gets a third pin there, and the current
// transformers on that node measure it through that pin.
void LineMidpointNodes(std::span<const CompHandle> lines, const TNodeSet& nodes,
                       std::span<const CompHandle> currentTransformers, const TWireSet& wires);

}  // namespace netprot
