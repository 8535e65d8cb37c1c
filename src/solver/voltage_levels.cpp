/*
 * Works out the rated and system voltages of components and buses in a numbered network drawing,
 * the node where a line is first met in a region, and the phase shift of nodes across
 * transformers. NodesAndComp first builds flat index lists of components, pins and nodes, which
 * the later steps share. ConnectionsOfNodes then floods the node graph twice with different
 * barriers; each run renumbers the regions, so the results of one flood must be read before the
 * next begins. The phase pass reuses the node flags and the sweep queue, with transformers alone
 * blocking the spread. DeriveVoltageLevels calls the steps in the order they depend on.
 */
#include "solver/voltage_levels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string_view>

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/diagram/diagram.h"
#include "model/kinds/sources.h"
#include "model/kinds/transformers.h"
#include "numeric/radix_sort.h"
#include "solver/wires_nodes.h"

namespace netprot {

namespace {

// Relative to the voltage stored first: against 110, an offer of 110.5 differs by 0.0045 and
// passes, while 111 differs by 0.0091 and is reported.
constexpr double kVoltageTolerance = 0.005;
// In degrees.
constexpr float kDeltaShift = 30.0f;

// Transformers that bound voltage regions.
bool BoundsRegions(const TComp& c) { return IsTransformer(c) || c.TypeText() == kAutotrafo; }
bool HasThreeWindings(const TComp& c) { return IsThreeWindingTransformer(c) || c.TypeText() == kAutotrafo; }
// Pins 1 to this count are windings and pins above it are internal. The count also decides how
// many loop steps the voltage and phase code takes over a transformer.
int WindingCount(const TComp& c) { return HasThreeWindings(c) ? 3 : 2; }

// The slots of the winding system voltages (0: none).
std::array<int, 3> SystemVoltageSlots(std::string_view typeText) {
  if (const TwoWindingSlots* slots = TwoWindingSlotsOf(typeText))
    return {slots->systemVoltage1, slots->systemVoltage2, 0};
  if (typeText == kThreeWindingTransformer)
    return {Slot(ThreeWindingPar::Vs1), Slot(ThreeWindingPar::Vs2), Slot(ThreeWindingPar::Vs3)};
  // Zero slots make WindingVoltages use the rated voltage as the system voltage too.
  return {0, 0, 0};
}

// The slot of winding w's rated voltage: the same numbers in every kind of transformer,
// except the autotransformer's tertiary.
int RatedVoltageSlot(const TComp& transformer, int w) {
  // Indexed by w - 1, so w must lie in 1..3.
  constexpr int kSlots[3] = {Slot(ThreeWindingPar::Vp), Slot(ThreeWindingPar::Vs), Slot(ThreeWindingPar::Vt)};
  if (transformer.TypeText() == kAutotrafo && w == 3) return Slot(AutotrafoPar::V3);
  return kSlots[static_cast<std::size_t>(w - 1)];
}

// Rated and system voltage of winding w (1-based).
TVoltComp::VoltagePair WindingVoltages(const TComp& transformer, int w) {
  const float rated = transformer.GetPar(RatedVoltageSlot(transformer, w));
  const int index = SystemVoltageSlots(transformer.TypeText())[static_cast<std::size_t>(w - 1)];
  // A missing slot or a value that is not positive falls back to the rated voltage: rated 115 with
  // system 110 gives {115, 110}, rated 115 with system 0 gives {115, 115}.
  const float system = index > 0 && transformer.GetPar(index) > 0.0f ? transformer.GetPar(index) : rated;
  return {rated, system};
}

}  // namespace

TVoltComp::TVoltComp(TNodeSet& nodes, std::span<const std::string> connectorTypes, bool compareSystemVoltages)
    : diagram_(&nodes.Diagram()),
      table_(&nodes.Table()),
      n_(std::max(nodes.NodeCount(), 0)),
      connectorTypes_(connectorTypes),
      compareSystemVoltages_(compareSystemVoltages) {
  // Nodes and regions count from 1, so index 0 is spare. The arrays by region can share this size
  // because a region starts at a node not yet ready, which allows at most n_ regions.
  const auto size = static_cast<std::size_t>(n_) + 1;
  // One entry more than the nodes need, since the list of node k ends where that of k + 1 starts,
  // and this must hold for node n_ as well.
  nodeStart_.assign(size + 1, 0);
  nodes_.assign(size, NodeState{});
  sourceVoltages_.assign(size, VoltagePair{});
  transformerVoltages_.assign(size, VoltagePair{});
  lineAnchors_.assign(size, 0);
  busVoltages_.assign(size, VoltagePair{});
}

// Holds the nodes as PinNode gave them, including those outside 1..n_, so pin p stays at offset p
// - 1. Callers have to test a node with ValidNode before using it as an index.
std::span<const int> TVoltComp::Pins(int index) const {
  const auto i = static_cast<std::size_t>(index);
  return std::span<const int>(pinNodes_).subspan(static_cast<std::size_t>(pinStart_[i]),
                                                 static_cast<std::size_t>(pinStart_[i + 1] - pinStart_[i]));
}

int TVoltComp::Pin(int index, int p) const {
  const std::span<const int> pins = Pins(index);
  if (p >= 1 && static_cast<std::size_t>(p) <= pins.size()) return pins[static_cast<std::size_t>(p - 1)];
  // A pin number outside the stored list, such as a winding above the component's pin count, is
  // asked of the component itself.
  return PinNode(*components_[static_cast<std::size_t>(index)], p);
}

std::span<const int> TVoltComp::OnNode(int node) const {
  const auto k = static_cast<std::size_t>(node);
  return std::span<const int>(nodeEntries_)
      .subspan(static_cast<std::size_t>(nodeStart_[k]), static_cast<std::size_t>(nodeStart_[k + 1] - nodeStart_[k]));
}

// Relies on byAddress_ being sorted and free of duplicates, as NodesAndComp leaves it.
int TVoltComp::IndexOf(const TComp& c) const {
  const auto at = std::lower_bound(
      byAddress_.begin(), byAddress_.end(), &c,
      [](const std::pair<const TComp*, int>& e, const TComp* p) { return std::less<const TComp*>()(e.first, p); });
  // The search stops at the first address not below the one sought, which may belong to another
  // component, hence the equality test.
  return at != byAddress_.end() && at->first == &c ? at->second : -1;
}

// A node may be queued more than once, for instance when two windings share it; SpreadNewNodes
// drops the repeats because the first take clears isNew.
void TVoltComp::SetNew(int node) {
  if (!ValidNode(node)) return;
  Node(node).isNew = true;
  pending_.Add(node);
}

void TVoltComp::NodesAndComp() {
  std::vector<CompHandle> visited;
  for (CompHandle handle : table_->Components())
    if (handle != diagram_->DummyComp()) visited.push_back(handle);
  // A component listed twice counts once, where it comes first: sorted by address, the
  // entries of one component stay in visiting order.
  byAddress_.clear();
  for (std::size_t v = 0; v < visited.size(); ++v) byAddress_.emplace_back(visited[v], static_cast<int>(v));
  StableSortByKey(byAddress_, [](const std::pair<const TComp*, int>& e) {
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(e.first));
  });
  std::vector<char> repeated(visited.size(), 0);
  // The sort is stable, so within a run of equal addresses the first entry is the earliest visit
  // and the ones after it are repeats.
  for (std::size_t e = 1; e < byAddress_.size(); ++e)
    if (byAddress_[e].first == byAddress_[e - 1].first) repeated[static_cast<std::size_t>(byAddress_[e].second)] = 1;
  byAddress_.erase(std::unique(byAddress_.begin(), byAddress_.end(),
                               [](const auto& a, const auto& b) { return a.first == b.first; }),
                   byAddress_.end());
  components_.clear();
  // Maps visiting positions to final indices. Visiting A, B, A, C marks position 2 as repeated and
  // gives 0, 1, -1, 2, so C becomes component 2.
  std::vector<int> renumbered(visited.size(), -1);
  for (std::size_t v = 0; v < visited.size(); ++v) {
    if (repeated[v]) continue;
    renumbered[v] = static_cast<int>(components_.size());
    components_.push_back(visited[v]);
  }
  // Entries left after the erase refer to first visits, so none of them picks up the -1 of a
  // repeat.
  for (auto& entry : byAddress_) entry.second = renumbered[static_cast<std::size_t>(entry.second)];

  const std::size_t count = components_.size();
  fields_.assign(count, ComponentFields{});
  levels_.assign(count, VoltagePair{});
  kinds_.assign(count, 0);
  pinStart_.assign(count + 1, 0);
  pinNodes_.clear();
  transformers_.clear();
  std::vector<char> connector(count, 0);
  std::fill(nodeStart_.begin(), nodeStart_.end(), 0);
  for (std::size_t i = 0; i < count; ++i) {
    const TComp& c = *components_[i];
    std::uint8_t kind = 0;
    if (IsGeneratorOrFeeder(c)) kind |= kSourceBarrier;
    if (BoundsRegions(c)) kind |= kBoundsRegions;
    if (IsTransmissionLine(c)) kind |= kLine;
    if (IsBus(c)) kind |= kBus;
    kinds_[i] = kind;
    // Connectors keep their index and their pins but are left out of the node lists. The floods
    // and the phase spread therefore do not reach them, and their finishedRegion stays 0.
    connector[i] = connectorTypes_.Contains(c) ? 1 : 0;
    for (int pin = 1; pin <= c.GetNnod(); ++pin) {
      const int node = PinNode(c, pin);
      pinNodes_.push_back(node);
      // Counts one place further on, so that the running sum below turns the counts into start
      // offsets. With two entries on node 1 and three on node 2, nodeStart_[1], [2] and [3] become
      // 0, 2 and 5.
      if (!connector[i] && ValidNode(node)) ++nodeStart_[static_cast<std::size_t>(node) + 1];
    }
    pinStart_[i + 1] = static_cast<int>(pinNodes_.size());
    if ((kind & kBoundsRegions) != 0) transformers_.push_back(static_cast<int>(i));
  }
  for (std::size_t k = 1; k < nodeStart_.size(); ++k) nodeStart_[k] += nodeStart_[k - 1];
  nodeEntries_.assign(static_cast<std::size_t>(nodeStart_.back()), 0);
  // Write positions per node, advanced as entries are placed; nodeStart_ itself has to stay
  // unchanged for OnNode. Filling in index order keeps the components on a node in list order.
  std::vector<int> next(nodeStart_.begin(), nodeStart_.end() - 1);
  for (std::size_t i = 0; i < count; ++i) {
    if (connector[i]) continue;
    for (const int node : Pins(static_cast<int>(i)))
      if (ValidNode(node))
        nodeEntries_[static_cast<std::size_t>(next[static_cast<std::size_t>(node)]++)] = static_cast<int>(i);
  }
}

// ---------------------------------------------------------------------------------------
// Region floods

void TVoltComp::ConnectionsOfNodes(Barriers barriers) {
  for (ComponentFields& f : fields_) {
    f.finishedRegion = 0;
    f.group = 0;
    f.sideCount = 0;
  }
  for (NodeState& node : nodes_) {
    node.isNew = false;
    node.ready = false;
    node.region = 0;
  }
  region_ = 0;
  group_ = 0;
  lineFound_ = false;

  // Region by region; within one the reached nodes are taken in sweeps of ascending
  // number (a node reached behind the sweep waits for the next sweep), as kept in an
  // ordered set instead of sweeping every node.
  for (int i = 1; i <= n_; ++i) {
    if (IsReady(i)) continue;
    // Region and group rise together and so are equal during a flood; source voltages are filed by
    // group, transformer voltages by region.
    ++region_;
    ++group_;
    lineFound_ = false;
    Node(i).region = region_;
    Node(i).group = group_;
    Node(i).ready = true;
    // A node with nothing on it still uses up a region number.
    if (OnNode(i).empty()) continue;
    currentNode_ = i;
    // The nodes below i are ready by now, so a sweep that starts at i misses none.
    pending_.Start(i);
    FindConnections(barriers);
    int j = 0;
    while (pending_.Take(j)) {
      // A queued node can have become ready in the meantime as an internal pin of a transformer;
      // the flood then does not go on from it.
      if (IsReady(j)) continue;
      Node(j).region = region_;
      currentNode_ = j;
      FindConnections(barriers);
      Node(j).ready = true;
    }
  }
}

bool TVoltComp::FindConnections(Barriers barriers) {
  bool reported = false;
  for (const int index : OnNode(currentNode_)) {
    ComponentFields& f = fields_[static_cast<std::size_t>(index)];
    // Met before, either through another of its pins or in an earlier region. Without this test a
    // component would be handled again from each node it touches.
    if (f.finishedRegion > 0) continue;
    const std::uint8_t kind = kinds_[static_cast<std::size_t>(index)];
    // Sources stop the flood for voltage levels but let it pass when line anchors are sought;
    // lines do the reverse. Transformers stop both.
    const bool barrier = barriers == Barriers::SourcesAndTransformers ? (kind & (kSourceBarrier | kBoundsRegions)) != 0
                                                                      : (kind & (kLine | kBoundsRegions)) != 0;
    // The flood does not continue to a barrier's other pins. The far side is met when the flood
    // arrives there by another path, usually in another region.
    if (barrier) {
      TComp& c = *components_[static_cast<std::size_t>(index)];
      if (barriers == Barriers::SourcesAndTransformers) {
        if ((kind & kBoundsRegions) != 0)
          Trafo(c);
        else
          Source(c);
      } else {
        if ((kind & kLine) != 0)
          TLine();
        else
          MarkOtherTrafoNodes(c);
      }
      RecordSide(c, f);
      continue;
    }
    for (const int node : Pins(index)) {
      // Marking the node new at once keeps it from being queued again by the next component that
      // touches it.
      if (!ValidNode(node) || IsReady(node) || IsNew(node)) continue;
      Node(node).isNew = true;
      Node(node).region = region_;
      Node(node).group = group_;
      pending_.Add(node);
      reported = true;
    }
    f.finishedRegion = region_;
    f.group = group_;
  }
  return reported;
}

// A two-sided barrier keeps the side it was met on first and finishes on its second; a
// three-winding one on its third.
void TVoltComp::RecordSide(const TComp& c, ComponentFields& f) {
  const int sides = HasThreeWindings(c) ? 3 : 2;
  if (f.sideCount < sides) f.sides[static_cast<std::size_t>(f.sideCount++)] = Side{region_, currentNode_};
  // Until its last side is met the barrier's finishedRegion stays 0. A two-winding transformer met
  // in regions 3 and 7 ends with finishedRegion 7, and the region of the first side is found only
  // in sides.
  if (f.sideCount >= sides) {
    f.finishedRegion = region_;
    f.group = group_;
  }
}

// The first source of a region gives it its voltages.
void TVoltComp::Source(const TComp& source) {
  float rated = source.GetPar(SourcePar::V);
  float system = rated;
  if (IsGenerator(source)) {
    const float given = source.GetPar(GeneratorPar::Vs);
    if (given > 0.0f) system = given;
  } else {
    // A feeder's rated voltage is raised to at least 1 and serves as system voltage too, so a
    // feeder always fills the slot: 0.4 is stored as {1, 1}.
    if (rated < 1.0f) rated = 1.0f;
    system = rated;
  }
  VoltagePair& stored = sourceVoltages_[static_cast<std::size_t>(group_)];
  // A rated voltage of 0 marks the slot as empty, so a generator rated 0 leaves it open to the
  // next source.
  if (stored.rated == 0.0f) stored = VoltagePair{rated, system};
}

// The transformer winding on the current node gives the region its voltages; a second
// transformer that disagrees by more than half a percent is reported.
void TVoltComp::Trafo(TComp& transformer) {
  // Stays 0 when the current node is not on a winding; the transformer then offers no voltage,
  // though its internal pins are still marked below. If two windings share the node, the lower
  // number wins.
  int winding = 0;
  for (int w = 1; w <= WindingCount(transformer) && winding == 0; ++w)
    if (PinNode(transformer, w) == currentNode_) winding = w;
  if (winding != 0) {
    const VoltagePair offered = WindingVoltages(transformer, winding);
    VoltagePair& stored = transformerVoltages_[static_cast<std::size_t>(region_)];
    // The first transformer with a nonzero rated voltage fixes the region's levels. Later ones are
    // compared with that pair and never replace it.
    if (stored.rated == 0.0f) {
      stored = offered;
    } else if (!diagram_->Calculation().impedanceSumMode) {
      const double was = compareSystemVoltages_ ? stored.system : stored.rated;
      const double now = compareSystemVoltages_ ? offered.system : offered.rated;
      if (was != 0.0 && std::fabs((was - now) / was) > kVoltageTolerance) {
        std::string message = "inconsistent voltages in node  " + std::to_string(currentNode_);
        // Copied here before the move on the next line empties the string.
        diagram_->Calculation().messages.push_back(message);
        messages_.push_back(std::move(message));
      }
    }
  }
  MarkOtherTrafoNodes(transformer);
}

// Internal pins never start a region of their own.
void TVoltComp::MarkOtherTrafoNodes(const TComp& transformer) {
  for (int pin = WindingCount(transformer) + 1; pin <= transformer.GetNnod(); ++pin) {
    const int node = PinNode(transformer, pin);
    if (!ValidNode(node) || IsReady(node)) continue;
    // Ready without being queued: the outer loop of ConnectionsOfNodes skips the node, and the
    // flood does not spread from it.
    Node(node).ready = true;
    Node(node).region = region_;
  }
}

void TVoltComp::TLine() {
  // ConnectionsOfNodes clears lineFound_ for each region, so the anchor is the node of the
  // region's first line in sweep order.
  if (lineFound_) return;
  lineFound_ = true;
  lineAnchors_[static_cast<std::size_t>(region_)] = currentNode_;
}

// Every component gets its region's levels, 0 outside a region; the levels are also kept
// by index for the bus voltages, which so need not read them back from the components.
void TVoltComp::VoltagesOfComponents() {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    const ComponentFields& f = fields_[i];
    VoltagePair& levels = levels_[i];
    if (ValidNode(f.finishedRegion)) {
      // Transformer voltages take precedence; the region's source counts only where no transformer
      // supplied a rated voltage.
      levels = transformerVoltages_[static_cast<std::size_t>(f.finishedRegion)];
      if (levels.rated == 0.0f)
        levels = ValidNode(f.group) ? sourceVoltages_[static_cast<std::size_t>(f.group)] : VoltagePair{};
    }
    components_[i]->Results().PutVoltlev(levels.rated);
    components_[i]->Results().PutSystLev(levels.system);
  }
}

// Reads the regions of the second flood. A line met on node 4 in region 2 and on node 9 in region
// 3 gets lineAnchors_[2] and lineAnchors_[3] as its two anchors.
void TVoltComp::TrLinesOfComponents() {
  const auto anchorOf = [this](int region) {
    return ValidNode(region) ? lineAnchors_[static_cast<std::size_t>(region)] : 0;
  };
  for (std::size_t i = 0; i < components_.size(); ++i) {
    ComponentFields& f = fields_[i];
    // A component that is no barrier lies within a single region, so both ends share its anchor.
    if ((kinds_[i] & (kLine | kBoundsRegions)) == 0) {
      f.anchors.first = f.anchors.second = anchorOf(f.finishedRegion);
      continue;
    }
    const auto regionAt = [&f](int node) {
      for (const Side& side : f.Sides())
        if (side.node == node) return side.region;
      // A pin whose node was not met gives region 0, which anchorOf turns into anchor 0.
      return 0;
    };
    f.anchors.first = anchorOf(regionAt(Pin(static_cast<int>(i), 1)));
    f.anchors.second = anchorOf(regionAt(Pin(static_cast<int>(i), 2)));
  }
}

// Uses levels_, which the second flood leaves alone. Where several components share a node, the
// last one in list order with a positive rated voltage decides.
void TVoltComp::BusVoltages() {
  std::fill(busVoltages_.begin(), busVoltages_.end(), VoltagePair{});
  for (std::size_t i = 0; i < components_.size(); ++i) {
    const auto index = static_cast<int>(i);
    if ((kinds_[i] & kBoundsRegions) != 0) {
      const TComp& c = *components_[i];
      for (int w = 1; w <= WindingCount(c); ++w) {
        const int node = Pin(index, w);
        // A transformer has a different voltage on each side, while levels_ holds just the pair of
        // one region, so its nodes take the winding values.
        const VoltagePair winding = WindingVoltages(c, w);
        if (ValidNode(node) && winding.rated > 0.0f) busVoltages_[static_cast<std::size_t>(node)] = winding;
      }
    } else if (levels_[i].rated > 0.0f) {
      const int pins = std::min(static_cast<int>(Pins(index).size()), 3);
      for (int pin = 1; pin <= pins; ++pin) {
        const int node = Pin(index, pin);
        if (ValidNode(node)) busVoltages_[static_cast<std::size_t>(node)] = levels_[i];
      }
    }
  }
  // A second pass, because a component later in the list can still change the voltage of a bus's
  // node during the first.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if ((kinds_[i] & kBus) == 0) continue;
    const int node = Pin(static_cast<int>(i), 1);
    if (!ValidNode(node)) continue;
    const CompHandle handle = components_[i];
    handle->Results().PutVoltlev(busVoltages_[static_cast<std::size_t>(node)].rated);
    handle->Results().PutSystLev(busVoltages_[static_cast<std::size_t>(node)].system);
  }
}

// ---------------------------------------------------------------------------------------
// Relative phases

std::vector<int> TVoltComp::WindingNodes(const TComp& transformer) const {
  // Nodes outside 1..n_ are left out, so the size tells how many windings are connected, not which
  // ones.
  std::vector<int> windingNodes;
  for (int w = 1; w <= WindingCount(transformer); ++w) {
    const int node = PinNode(transformer, w);
    if (ValidNode(node)) windingNodes.push_back(node);
  }
  return windingNodes;
}

// Winding B lies `shift` degrees after winding A; a lone winding node starts at 0.
void TVoltComp::SetPairPhases(int nodeA, int nodeB, float shift) {
  const bool a = ValidNode(nodeA), b = ValidNode(nodeB);
  if (a && b) {
    if (!PhaseSet(nodeA) && !PhaseSet(nodeB)) {
      SetPhase(nodeA, 0.0f);
      SetPhase(nodeB, shift);
    } else if (PhaseSet(nodeA) && !PhaseSet(nodeB)) {
      SetPhase(nodeB, nodes_[static_cast<std::size_t>(nodeA)].phase + shift);
    } else if (!PhaseSet(nodeA) && PhaseSet(nodeB)) {
      SetPhase(nodeA, nodes_[static_cast<std::size_t>(nodeB)].phase - shift);
    }
  } else if (a || b) {
    const int only = a ? nodeA : nodeB;
    if (!PhaseSet(only)) SetPhase(only, 0.0f);
  }
}

void TVoltComp::SetTrafoPhases(const TComp& transformer) {
  float shift = 0.0f;
  const std::string& t = transformer.TypeText();
  if (t == kTransformatorYD || t == kTransformatorDY) {
    const float code = transformer.GetPar(TransformatorYDPar::Plus30);
    // A parameter of 5 gives 150 degrees; zero or a negative value gives -30. Sums along a chain
    // of transformers are not wrapped into one turn.
    shift = code > 0.0f ? kDeltaShift * code : -kDeltaShift;
  }
  SetPairPhases(PinNode(transformer, 1), PinNode(transformer, 2), shift);
}

// Windings 1 and 2 in phase; a delta tertiary (type not exactly 1) is shifted by +-30
// degrees by the sign of the phase-shift parameter. The autotransformer's windings are in
// phase.
void TVoltComp::SetThreeWindPhases(const TComp& transformer) {
  float d = 0.0f;
  if (IsThreeWindingTransformer(transformer) && transformer.GetPar(ThreeWindingPar::Type) != 1.0f)
    d = transformer.GetPar(ThreeWindingPar::PhaseShift) > 0.0f ? kDeltaShift : -kDeltaShift;
  const int k1 = PinNode(transformer, 1), k2 = PinNode(transformer, 2), k3 = PinNode(transformer, 3);
  // SetPairPhases copes with a further node being absent, so these branches also cover a single
  // connected winding.
  if (!ValidNode(k1) || !ValidNode(k2) || !ValidNode(k3)) {
    // The windings present, pairwise; the tertiary keeps its shift against either.
    if (!ValidNode(k3))
      SetPairPhases(k1, k2, 0.0f);
    else if (!ValidNode(k2))
      SetPairPhases(k1, k3, d);
    else
      SetPairPhases(k2, k3, d);
    return;
  }
  // Read before any assignment, so the branches judge the state on entry.
  const bool s1 = PhaseSet(k1), s2 = PhaseSet(k2), s3 = PhaseSet(k3);
  const auto phase = [this](int node) { return nodes_[static_cast<std::size_t>(node)].phase; };
  if (!s1 && !s2 && !s3) {
    SetPhase(k1, 0.0f);
    SetPhase(k2, 0.0f);
    SetPhase(k3, d);
  } else if (s1 && !s2 && !s3) {
    SetPhase(k2, phase(k1));
    SetPhase(k3, phase(k1) + d);
  } else if (!s1 && s2 && !s3) {
    SetPhase(k1, phase(k2));
    SetPhase(k3, phase(k2) + d);
  } else if (!s1 && !s2 && s3) {
    SetPhase(k1, phase(k3) - d);
    SetPhase(k2, phase(k3) - d);
  } else if (s1 && s2 && !s3) {
    // If windings 1 and 2 already hold different phases, the tertiary follows winding 1.
    SetPhase(k3, phase(k1) + d);
  } else if (s1 && !s2 && s3) {
    SetPhase(k2, phase(k1));
  } else if (!s1 && s2 && s3) {
    SetPhase(k1, phase(k2));
  }
}

// Every new node becomes ready and hands its phase, through the components on it other
// than transformers, to the nodes they reach: in sweeps of ascending node number, a node
// reached behind the sweep waiting for the next one.
void TVoltComp::SpreadNewNodes() {
  int k = 0;
  while (pending_.Take(k)) {
    if (!IsNew(k)) continue;
    Node(k).isNew = false;
    // Has to come before WakeTransformers, which counts this node among the ready ones.
    Node(k).ready = true;
    WakeTransformers(k);
    for (const int index : OnNode(k)) {
      ComponentFields& f = fields_[static_cast<std::size_t>(index)];
      if ((kinds_[static_cast<std::size_t>(index)] & kBoundsRegions) != 0 || f.phaseDone) continue;
      // The component hands on the phase of the node that reaches it first; its other nodes would
      // add nothing, as its valid pins are new or ready after this step.
      f.phaseDone = true;
      for (const int m : Pins(index)) {
        if (!ValidNode(m) || IsReady(m) || IsNew(m)) continue;
        SetPhase(m, nodes_[static_cast<std::size_t>(k)].phase);
        SetNew(m);
      }
    }
  }
}

// A transformer waits until one of its winding nodes is ready and is done when all are.
void TVoltComp::WakeTransformers(int node) {
  for (const int t : transformersOn_[static_cast<std::size_t>(node)]) {
    if (!unfinished_.contains(t)) continue;
    const std::vector<int>& windings = windings_[static_cast<std::size_t>(t)];
    if (std::all_of(windings.begin(), windings.end(), [this](int k) { return IsReady(k); })) {
      unfinished_.erase(t);
      startable_.erase(t);
    } else {
      startable_.insert(t);
    }
  }
}

// Passes over the transformers in list order: each one with a winding node ready sets the
// phases of its windings and spreads them; a pass that changes nothing lets the first
// transformer left start a new island. The transformers that can act are kept in ordered
// sets, so a pass visits those, not the whole list.
void TVoltComp::DetermineRelativePhase() {
  // Without transformers there is no shift, so all nodes share phase 0.
  if (transformers_.empty()) {
    for (NodeState& node : nodes_) node.phase = 0.0f;
    SetRelativePhaseOfComponents();
    return;
  }
  for (NodeState& node : nodes_) {
    node.phase = kUnsetPhase;
    node.isNew = false;
    node.ready = false;
  }
  for (ComponentFields& f : fields_) f.phaseDone = false;
  windings_.assign(transformers_.size(), {});
  transformersOn_.assign(nodes_.size(), {});
  unfinished_.clear();
  startable_.clear();
  for (std::size_t t = 0; t < transformers_.size(); ++t) {
    const TComp& transformer = *components_[static_cast<std::size_t>(transformers_[t])];
    windings_[t] = WindingNodes(transformer);
    for (const int k : windings_[t]) {
      std::vector<int>& on = transformersOn_[static_cast<std::size_t>(k)];
      // A transformer with two windings on one node is listed there once. Comparing with the last
      // entry is enough because t only rises.
      if (on.empty() || on.back() != static_cast<int>(t)) on.push_back(static_cast<int>(t));
    }
    if (windings_[t].empty()) continue;
    unfinished_.insert(static_cast<int>(t));
    // A two-winding transformer with one winding node acts on it at once.
    if (windings_[t].size() == 1 && !HasThreeWindings(transformer)) startable_.insert(static_cast<int>(t));
  }

  // Decides which set a pass draws from. It allows one new island at a time, so transformers
  // connected to that island are worked off before another reference is chosen.
  bool mayStartIsland = true;
  for (;;) {
    bool changed = false;
    int cursor = -1;
    for (;;) {
      // Chosen anew at each step, as starting an island switches from unfinished_ to startable_ in
      // the middle of a pass.
      const std::set<int>& candidates = mayStartIsland ? unfinished_ : startable_;
      // Searching from the number instead of keeping an iterator stays valid while SpreadNewNodes
      // changes the sets. A transformer woken behind the cursor waits for the next pass.
      const auto next = candidates.upper_bound(cursor);
      if (next == candidates.end()) break;
      const int t = *next;
      cursor = t;
      const int index = transformers_[static_cast<std::size_t>(t)];
      const TComp& transformer = *components_[static_cast<std::size_t>(index)];
      const bool island = !startable_.contains(t);
      // From 0, all valid nodes lie ahead of the sweep, so the lowest new node is taken first.
      pending_.Start(0);
      for (const int k : windings_[static_cast<std::size_t>(t)])
        if (island || !IsReady(k)) SetNew(k);
      if (island) mayStartIsland = false;
      if (HasThreeWindings(transformer))
        SetThreeWindPhases(transformer);
      else
        SetTrafoPhases(transformer);
      fields_[static_cast<std::size_t>(index)].phaseDone = true;
      SpreadNewNodes();
      unfinished_.erase(t);
      startable_.erase(t);
      changed = true;
    }
    if (changed) {
      mayStartIsland = false;
    } else if (unfinished_.empty()) {
      break;
    } else {
      // Nothing could act, so the next pass may start an island. It then takes at least one
      // transformer out of unfinished_, which is why the loop ends.
      mayStartIsland = true;
    }
  }
  // A part of the network that no transformer reaches is its own reference.
  for (NodeState& node : nodes_)
    if (node.phase == kUnsetPhase) node.phase = 0.0f;
  SetRelativePhaseOfComponents();
}

// Pin 1 decides, so a transformer reports the phase of its first winding. A component without a
// valid node there is left untouched.
void TVoltComp::SetRelativePhaseOfComponents() {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    const int node = Pin(static_cast<int>(i), 1);
    if (ValidNode(node)) components_[i]->Results().SetRelativePhase(nodes_[static_cast<std::size_t>(node)].phase);
  }
}

float TVoltComp::NodePhase(int node) const {
  return ValidNode(node) ? nodes_[static_cast<std::size_t>(node)].phase : 0.0f;
}

TVoltComp::VoltagePair TVoltComp::BusVoltage(int node) const {
  return ValidNode(node) ? busVoltages_[static_cast<std::size_t>(node)] : VoltagePair{};
}

LineAnchors TVoltComp::Anchors(const TComp& component) const {
  const int index = IndexOf(component);
  return index >= 0 ? fields_[static_cast<std::size_t>(index)].anchors : LineAnchors{};
}

// byAddress_ is already in the order LineAnchorTable searches by, so the list is passed on
// unsorted.
LineAnchorTable TVoltComp::AllAnchors() const {
  std::vector<std::pair<const TComp*, LineAnchors>> anchors;
  anchors.reserve(byAddress_.size());
  for (const auto& [c, index] : byAddress_) anchors.emplace_back(c, fields_[static_cast<std::size_t>(index)].anchors);
  return LineAnchorTable(std::move(anchors));
}

// The list is taken as it comes; it must be sorted by address without repeats, or Find can miss
// entries.
LineAnchorTable::LineAnchorTable(std::vector<std::pair<const TComp*, LineAnchors>> byAddress)
    : byAddress_(std::move(byAddress)) {}

// The pointer leads into the table and is valid as long as the table lives and is not changed.
const LineAnchors* LineAnchorTable::Find(const TComp* c) const {
  const auto at = std::lower_bound(
      byAddress_.begin(), byAddress_.end(), c,
      [](const std::pair<const TComp*, LineAnchors>& e, const TComp* p) { return std::less<const TComp*>()(e.first, p); });
  return at != byAddress_.end() && at->first == c ? &at->second : nullptr;
}

const LineAnchors& LineAnchorTable::at(const TComp* c) const {
  if (const LineAnchors* found = Find(c)) return *found;
  throw std::out_of_range("no line anchors for the component");
}

VoltageLevelOutcome DeriveVoltageLevels(TNodeSet& nodes, std::span<const std::string> connectorTypes,
                                        bool compareSystemVoltages) {
  // Local to this call, so the messages and anchors are returned as copies; the voltages and
  // phases remain in the components' results.
  TVoltComp levels(nodes, connectorTypes, compareSystemVoltages);
  levels.NodesAndComp();
  levels.ConnectionsOfNodes(TVoltComp::Barriers::SourcesAndTransformers);
  levels.VoltagesOfComponents();
  levels.ConnectionsOfNodes(TVoltComp::Barriers::LinesAndTransformers);
  // The anchors need the second flood, while BusVoltages works from the levels kept by
  // VoltagesOfComponents.
  levels.TrLinesOfComponents();
  levels.BusVoltages();
  levels.DetermineRelativePhase();
  return VoltageLevelOutcome{levels.Messages(), levels.AllAnchors()};
}

}  // namespace netprot
