/*
 * Turns node numbers and drawn pin positions into links stored on the components. The connected
 * lists of current transformers come from a local renumbering around each one, relay chains are
 * grown from pin positions, and the remaining links compare node numbers. LineMidpointNodes
 * appends to the connected lists while the list fillers make them anew, so it has to run after
 * them or its entries are lost.
 */
#include "solver/protection_links.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/diagram/diagram.h"
#include "model/kinds/measurement.h"
#include "model/relays/relay_ct_links.h"
#include "model/relays/relay_names.h"
#include "numeric/radix_sort.h"
#include "solver/wires_nodes.h"

namespace netprot {

namespace {

// Pin 3 has two meanings here: the secondary terminal on a current transformer and the added
// middle pin on a line.
constexpr int kSecondaryPin = 3;
constexpr int kMidpointPin = 3;

bool At(const TComp& c, int pin, int x, int y) {
  const Point p = c.GetNxy(pin);
  return p.x == x && p.y == y;
}

// Widened before subtracting so that neither the difference nor its square overflows an int. The
// results are only compared with each other, so no root is needed.
long long SquaredDistance(Point a, int x, int y) {
  const long long dx = static_cast<long long>(a.x) - x;
  const long long dy = static_cast<long long>(a.y) - y;
  return dx * dx + dy * dy;
}

// Makes the list anew: the entries in order, then empty entries up to the capacity.
void SetConnectedList(TComp& ct, int capacity, int side, const std::vector<ConCompEntry>& entries) {
  ct.Results().CheckAndGetMemForConComp(0, side);  // drops entries of an earlier numbering
  if (capacity < 1) return;
  if (entries.empty()) {
    ct.Results().CheckAndGetMemForConComp(capacity, side);
    return;
  }
  // The list grows by one before each PutLastConComp and reaches its capacity only after the last
  // one, which keeps the empty entries behind the filled ones. Two entries with capacity 5 give
  // sizes 1, 2 and 5. The capacity must not be below the number of entries, which
  // FillListOfConnected ensures.
  ct.Results().CheckAndGetMemForConComp(1, side);
  ct.Results().PutLastConComp(entries.front().comp, entries.front().pin);
  for (std::size_t i = 1; i < entries.size(); ++i) {
    ct.Results().ExpandMemForConComp(static_cast<int>(i) + 1);
    ct.Results().PutLastConComp(entries[i].comp, entries[i].pin);
  }
  ct.Results().ExpandMemForConComp(capacity);
}

// Appends one entry, making the list when it has none.
void AppendConnected(TComp& ct, int sideWhenNew, CompHandle comp, int pin) {
  // Counts the empty entries too, so a new entry goes behind them. The side passed in matters only
  // for a list made here; an existing list keeps its own.
  const int count = static_cast<int>(ct.Results().GetConData().entries.size());
  if (count == 0) {
    ct.Results().CheckAndGetMemForConComp(1, sideWhenNew);
  } else {
    ct.Results().ExpandMemForConComp(count + 1);
  }
  ct.Results().PutLastConComp(comp, pin);
}

}  // namespace

ConnectedCount CountConnectedComp(const TNodeSet& nodes, const TComp& currentTransformer) {
  int node = -1;
  ConnectedCount result;
  // Pin 1 takes precedence when both pins have a node. Node 0, the earth, does not qualify.
  if (PinNode(currentTransformer, 1) >= 1) {
    result.side = 1;
    node = PinNode(currentTransformer, 1);
  } else if (PinNode(currentTransformer, 2) >= 1) {
    result.side = 2;
    node = PinNode(currentTransformer, 2);
  } else {
    return result;
  }
  result.count = nodes.PinCount(node) - 1;
  return result;
}

namespace {

// A component with two pins on the node is listed twice, once for each pin. A capacity of 0 ends
// the loop at once, so a transformer without a measured side is not matched with components that
// share its missing node number.
void FillListOfConnected(TComp& currentTransformer, int capacity, int side, const TypeTextSet& connectors,
                         std::span<const CompHandle> components) {
  const int node = PinNode(currentTransformer, side);
  // Declared at this level because the span may refer to it until the end of the function.
  std::vector<CompHandle> all;
  if (components.empty()) {
    all = currentTransformer.GetipSet()->Lists().components;
    components = all;
  }
  std::vector<ConCompEntry> entries;
  for (CompHandle c : components) {
    if (static_cast<int>(entries.size()) >= capacity) break;
    if (c == nullptr || c == &currentTransformer || connectors.Contains(*c)) continue;
    for (int pin = 1; pin <= c->GetNnod() && static_cast<int>(entries.size()) < capacity; ++pin)
      if (PinNode(*c, pin) == node) entries.push_back(ConCompEntry{c, pin});
  }
  SetConnectedList(currentTransformer, capacity, side, entries);
}

}  // namespace

void FillListOfConnectedComp(TComp& currentTransformer, int capacity, int side, std::span<const std::string> wireTypes,
                             std::span<const CompHandle> components) {
  FillListOfConnected(currentTransformer, capacity, side, TypeTextSet(wireTypes), components);
}

void FillCTSideLists(TNodeSet& nodes, TWireSet& wires, std::span<const CompHandle> currentTransformers,
                     std::span<const std::string> wireTypes, std::string_view groundText) {
  // The table is still allocated on return, and a later user that asks HasTable can take it over.
  nodes.GetTableMem();
  nodes.FillNodeCompTable(wireTypes);

  // The transformers' nodes in this numbering, where they are connectors.
  std::vector<int> workNodes;
  for (CompHandle ct : currentTransformers) workNodes.push_back(PinNode(*ct, 1));

  // Each transformer's node is numbered again in sets of its own, and the node slots of
  // the components there are put back afterwards: the numbering of the whole diagram, and
  // the sets that hold it, stay as they are.
  TNodeSet local(nodes.Diagram(), nodes.Table(), nodes.WireTypeList());
  local.SizeLike(nodes);
  TWireSet localWires(nodes.Diagram(), nodes.Table());
  localWires.SetMaxNumberOfWires(wires.MaxNumberOfWires());
  localWires.GetWireMemory();
  localWires.SetWireList(wireTypes);
  std::vector<int> kept;
  std::vector<CompHandle> buffer;
  const TypeTextSet connectors(wireTypes);
  // Kept here and written back after the loop, so that the local numberings leave the diagram's
  // number of unknowns unchanged.
  const int unknowns = nodes.Diagram().Calculation().unknowns;

  for (std::size_t t = 0; t < currentTransformers.size(); ++t) {
    TComp& ct = *currentTransformers[t];
    const int workNode = workNodes[t];
    const int sharing = workNode == 0 ? nodes.NumberConnectedToGround() : nodes.NumberConnectedToNode(workNode);
    nodes.ConnectedToNode(workNode, sharing, buffer);
    // Saves the node slots flat, in buffer order and then pin order. The loop that puts them back
    // walks in the same order, so neither the buffer nor any pin count may change in between. A
    // two-pin component followed by a one-pin one fills places 0, 1 and 2.
    kept.clear();
    for (CompHandle c : buffer)
      for (int pin = 1; pin <= c->GetNnod(); ++pin) kept.push_back(PinNode(*c, pin));

    // Probed as an ordinary component, the transformer separates the node into the side
    // of its pin 1 and the side of its pin 2.
    const std::string typeText = ct.TypeText();
    // The type text is changed only for the probe, so the counter of drawing changes is saved and
    // put back to keep the probe from counting as an edit.
    const std::uint64_t drawingChanges = nodes.Diagram().DrawingChanges();
    ct.SetTypeText(std::string(kCurrentTransformerUnderTestText));
    // One less, because the transformer under test was numbered as a connector and now stands as
    // an ordinary component.
    localWires.SetNumberOfWires(nodes.nWires(workNode) - 1);
    localWires.ListOfWires(buffer);
    localWires.ConnectWires();
    local.CompoNode(localWires, groundText, wireTypes, buffer);
    ct.SetTypeText(typeText);
    nodes.Diagram().PutBackDrawingChanges(drawingChanges);

    // Counting and listing both read the local node numbers still in the pins, so they must come
    // before the slots are put back below.
    const ConnectedCount measured = CountConnectedComp(local, ct);
    FillListOfConnected(ct, measured.count, measured.side, connectors, buffer);

    std::size_t k = 0;
    for (CompHandle c : buffer)
      for (int pin = 1; pin <= c->GetNnod(); ++pin) c->PutNode(pin, kept[k++]);
  }
  nodes.Diagram().Calculation().unknowns = unknowns;
}

// Grows all chains side by side. In each pass a record takes at most one relay, and passes repeat
// until all relays are attached or a pass attaches none. Three relays in one chain therefore take
// three passes, whatever their order in the list.
std::vector<PinRecord> FillPinTable(std::span<const CompHandle> currentTransformers,
                                    std::span<const CompHandle> relays) {
  std::vector<PinRecord> records;
  if (currentTransformers.empty() || relays.empty()) return records;
  for (std::size_t c = 0; c < currentTransformers.size(); ++c) {
    TComp& ct = *currentTransformers[c];
    const Point start = ct.GetNxy(kSecondaryPin);
    // The first transformer gets ~1 = -2, the second -3, so a marker can equal neither a real node
    // number nor -1.
    const int marker = ~static_cast<int>(c + 1);
    records.push_back(PinRecord{&ct, start.x, start.y, -1, -1, marker, 0});
    ct.PutNode(kSecondaryPin, marker);
  }

  std::vector<bool> attached(relays.size(), false);
  std::size_t attachedCount = 0;
  bool attachedInPass = true;
  while (attachedInPass && attachedCount < relays.size()) {
    attachedInPass = false;
    for (PinRecord& record : records) {
      for (std::size_t r = 0; r < relays.size(); ++r) {
        if (attached[r]) continue;
        TComp& relay = *relays[r];
        bool fits = false;
        if (record.relays == 0) {
          // The first relay sets only the end of the chain; the start stays at the transformer's
          // secondary terminal.
          if (StartsRelayChain(relay, {record.startX, record.startY})) {
            const Point end = relay.GetNxy(2);
            record.endX = end.x;
            record.endY = end.y;
            fits = true;
          }
        } else if (At(relay, 1, record.endX, record.endY)) {
          // The relay continues the chain, so its other pin becomes the new end. For a chain
          // ending at (0,10), a relay from (0,10) to (0,20) moves the end to (0,20). The branch
          // below extends the start in the same way, with the pins swapped.
          const Point end = relay.GetNxy(2);
          record.endX = end.x;
          record.endY = end.y;
          fits = true;
        } else if (At(relay, 2, record.startX, record.startY)) {
          const Point start = relay.GetNxy(1);
          record.startX = start.x;
          record.startY = start.y;
          fits = true;
        }
        if (!fits) continue;
        relay.PutNode(1, record.markerNode);
        relay.PutNode(2, record.markerNode);
        relay.PutipComp(record.currentTransformer);
        attached[r] = true;
        ++attachedCount;
        ++record.relays;
        attachedInPass = true;
        break;
      }
    }
  }
  return records;
}

void MarkRelayVoltagePins(std::span<const CompHandle> components, std::span<const std::string> connectorTypes,
                          int nodeCount) {
  const auto isRelay = [](CompHandle c) { return c != nullptr && IsGroupRelayName(c->GetName()); };
  if (std::none_of(components.begin(), components.end(), isRelay)) return;
  // Fault markers and voltmeters write nothing into the network at their node; relays and
  // connectors have no equations of their own there either.
  const TypeTextSet connectors(connectorTypes);
  // Indexed by node number, with place 0 unused. The array must be complete before any relay is
  // judged, because the network component on a relay's node may come later in the list.
  std::vector<char> network(static_cast<std::size_t>(std::max(nodeCount, 0)) + 1, 0);
  for (CompHandle c : components) {
    if (c == nullptr || connectors.Contains(*c) || IsAnyRelayName(c->GetName())) continue;
    if (c->Kind() == ComponentKind::ShortCircuit || c->Kind() == ComponentKind::Voltmeter) continue;
    for (int pin = 1; pin <= c->GetNnod(); ++pin) {
      const int node = PinNode(*c, pin);
      if (node >= 1 && node <= nodeCount) network[static_cast<std::size_t>(node)] = 1;
    }
  }
  for (CompHandle c : components) {
    if (!isRelay(c)) continue;
    const int node = PinNode(*c, 1);
    // The range test comes before the lookup, because pin 1 may hold no node, the earth or a
    // negative marker.
    c->Marks().voltagePinOffNetwork = !(node >= 1 && node <= nodeCount && network[static_cast<std::size_t>(node)]);
  }
}

// Each fault links only the next later one on its node and then stops, so three faults A, B and C
// on one node form a chain: B points to A and C to B.
void LinkParallelShortCircuits(std::span<const CompHandle> shortCircuits) {
  for (CompHandle fault : shortCircuits) fault->PutParal(nullptr);
  for (std::size_t i = 0; i < shortCircuits.size(); ++i) {
    const int node = PinNode(*shortCircuits[i], 1);
    for (std::size_t j = i + 1; j < shortCircuits.size(); ++j) {
      if (PinNode(*shortCircuits[j], 1) != node) continue;
      shortCircuits[j]->PutParal(shortCircuits[i]);
      break;
    }
  }
}

void LineMidpointNodes(std::span<const CompHandle> lines, const TNodeSet& nodes,
                       std::span<const CompHandle> currentTransformers, const TWireSet& wires) {
  if (lines.empty()) return;
  // The connectors ending at each point, and the current transformers on each node, each
  // sorted by point or node and then list order.
  std::vector<std::pair<std::uint64_t, int>> endingAt;  // (point, index in the records)
  const std::vector<WireRecord>& records = wires.Records();
  for (std::size_t i = 0; i < records.size(); ++i) {
    const WireRecord& w = records[i];
    endingAt.emplace_back(PinPositionKey(w.x1, w.y1), static_cast<int>(i));
    // A connector whose two ends coincide is entered once only.
    if (w.x2 != w.x1 || w.y2 != w.y1) endingAt.emplace_back(PinPositionKey(w.x2, w.y2), static_cast<int>(i));
  }
  // Being stable, the sort keeps record order within a point, so the pairs are in full order by
  // point and index. The lower_bound below compares whole pairs and relies on that.
  StableSortByKey(endingAt, [](const std::pair<std::uint64_t, int>& e) { return e.first; });
  std::vector<std::pair<int, int>> transformersOn;  // (node, index in the list)
  for (std::size_t t = 0; t < currentTransformers.size(); ++t)
    transformersOn.emplace_back(PinNode(*currentTransformers[t], 1), static_cast<int>(t));
  std::sort(transformersOn.begin(), transformersOn.end());

  for (CompHandle line : lines) {
    const Point p1 = line->GetNxy(1);
    const Point p2 = line->GetNxy(2);
    // Integer division truncates toward zero: x 0 and 33 give 16, -33 and 0 give -16.
    const int mx = (p1.x + p2.x) / 2;
    const int my = (p1.y + p2.y) / 2;

    // A node recorded at the point itself comes first. Failing that, the first connector in record
    // order that ends there and has a node supplies it.
    std::optional<int> node = nodes.RecordNodeAt(mx, my);
    if (!node) {
      const std::uint64_t at = PinPositionKey(mx, my);
      // Index 0 is the smallest possible, so the search lands on the first connector of this
      // point.
      for (auto e = std::lower_bound(endingAt.begin(), endingAt.end(), std::pair{at, 0});
           e != endingAt.end() && e->first == at; ++e) {
        const int wireNode = PinNode(*records[static_cast<std::size_t>(e->second)].component, 1);
        if (wireNode < 0) continue;
        node = wireNode;
        break;
      }
    }
    // The line stays as it was, without a third pin.
    if (!node) continue;

    line->PutNnod(kMidpointPin);
    line->PutNode(kMidpointPin, *node);
    // A mid-point on the earth still gets its pin, but no current transformer measures the line
    // there.
    if (*node < 1) continue;
    for (auto on = std::lower_bound(transformersOn.begin(), transformersOn.end(), std::pair{*node, 0});
         on != transformersOn.end() && on->first == *node; ++on) {
      CompHandle ct = currentTransformers[static_cast<std::size_t>(on->second)];
      // Side 2 only if pin 2 is strictly closer to the mid-point; a tie gives 1. With pins at
      // (0,0) and (0,20) and the mid-point at (0,30), 100 is less than 900, so the side is 2.
      // AppendConnected uses it only when the transformer has no list yet.
      const int side = SquaredDistance(ct->GetNxy(2), mx, my) < SquaredDistance(ct->GetNxy(1), mx, my) ? 2 : 1;
      AppendConnected(*ct, side, line, kMidpointPin);
    }
  }
}

}  // namespace netprot
