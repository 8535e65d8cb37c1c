#include "solver/voltage_levels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "model/component.h"
#include "model/component_kinds.h"
#include "model/diagram.h"
#include "model/kinds/sources.h"
#include "model/kinds/transformers.h"
#include "solver/wires_nodes.h"

namespace netprot {

namespace {

constexpr double kVoltageTolerance = 0.005;
constexpr float kDeltaShift = 30.0f;

// Transformers that bound voltage regions.
bool BoundsRegions(const TComp& c) { return IsTransformer(c) || c.TypeText() == kAutotrafo; }
bool HasThreeWindings(const TComp& c) { return IsThreeWindingTransformer(c) || c.TypeText() == kAutotrafo; }
int WindingCount(const TComp& c) { return HasThreeWindings(c) ? 3 : 2; }

// The slots of the winding system voltages (0: none).
std::array<int, 3> SystemVoltageSlots(std::string_view typeText) {
  if (const TwoWindingSlots* slots = TwoWindingSlotsOf(typeText))
    return {slots->systemVoltage1, slots->systemVoltage2, 0};
  if (typeText == kThreeWindingTransformer)
    return {Slot(ThreeWindingPar::Vs1), Slot(ThreeWindingPar::Vs2), Slot(ThreeWindingPar::Vs3)};
  return {0, 0, 0};
}

// The slot of winding w's rated voltage: the same numbers in every kind of transformer,
// except the autotransformer's tertiary.
int RatedVoltageSlot(const TComp& transformer, int w) {
  constexpr int kSlots[3] = {Slot(ThreeWindingPar::Vp), Slot(ThreeWindingPar::Vs), Slot(ThreeWindingPar::Vt)};
  if (transformer.TypeText() == kAutotrafo && w == 3) return Slot(AutotrafoPar::V3);
  return kSlots[static_cast<std::size_t>(w - 1)];
}

// Rated and system voltage of winding w (1-based).
TVoltComp::VoltagePair WindingVoltages(const TComp& transformer, int w) {
  const float rated = transformer.GetPar(RatedVoltageSlot(transformer, w));
  const int index = SystemVoltageSlots(transformer.TypeText())[static_cast<std::size_t>(w - 1)];
  const float system = index > 0 && transformer.GetPar(index) > 0.0f ? transformer.GetPar(index) : rated;
  return {rated, system};
}

}  // namespace

TVoltComp::TVoltComp(TNodeSet& nodes, std::span<const std::string> connectorTypes, bool compareSystemVoltages)
    : diagram_(&nodes.Diagram()),
      n_(std::max(nodes.NodeCount(), 0)),
      connectorTypes_(connectorTypes.begin(), connectorTypes.end()),
      compareSystemVoltages_(compareSystemVoltages) {
  const auto size = static_cast<std::size_t>(n_) + 1;
  nodeLists_.assign(size, {});
  nodes_.assign(size, NodeState{});
  sourceVoltages_.assign(size, VoltagePair{});
  transformerVoltages_.assign(size, VoltagePair{});
  lineAnchors_.assign(size, 0);
  busVoltages_.assign(size, VoltagePair{});
}

TVoltComp::ComponentFields& TVoltComp::Fields(const TComp& c) {
  return fields_[static_cast<std::size_t>(indexOf_.at(&c))];
}

void TVoltComp::SetNew(int node) {
  if (!ValidNode(node)) return;
  Node(node).isNew = true;
  pending_.Add(node);
}

void TVoltComp::NodesAndComp() {
  components_.clear();
  transformers_.clear();
  for (auto& list : nodeLists_) list.clear();
  fields_.clear();
  indexOf_.clear();
  indexOf_.reserve(diagram_->Lists().components.size());
  CompHandle handle = nullptr;
  int end = 0;
  int index = 0;
  for (;;) {
    diagram_->NextComp(handle, end, true, index);
    if (end != 0 || handle == nullptr) break;
    if (handle == diagram_->DummyComp()) continue;
    TComp& c = *handle;
    const auto [at, fresh] = indexOf_.emplace(&c, static_cast<int>(components_.size()));
    if (!fresh) continue;
    components_.push_back(&c);
    fields_.emplace_back();
    c.PutVoltlev(0.0f);
    c.PutSystLev(0.0f);
    if (!HasTypeTextIn(c, connectorTypes_)) {
      for (int pin = 1; pin <= c.GetNnod(); ++pin) {
        const int node = PinNode(c, pin);
        if (ValidNode(node)) nodeLists_[static_cast<std::size_t>(node)].push_back(at->second);
      }
    }
    if (BoundsRegions(c)) transformers_.push_back(&c);
  }
}

// ---------------------------------------------------------------------------------------
// Region floods

void TVoltComp::ConnectionsOfNodes(Barriers barriers) {
  for (ComponentFields& f : fields_) {
    f.finishedRegion = 0;
    f.group = 0;
    f.sides.clear();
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
    ++region_;
    ++group_;
    lineFound_ = false;
    Node(i).region = region_;
    Node(i).group = group_;
    Node(i).ready = true;
    if (nodeLists_[static_cast<std::size_t>(i)].empty()) continue;
    currentNode_ = i;
    pending_.Start(i);
    FindConnections(barriers);
    int j = 0;
    while (pending_.Take(j)) {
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
  // The list may be read while sides are recorded; it is not changed meanwhile.
  const std::vector<int>& list = nodeLists_[static_cast<std::size_t>(currentNode_)];
  for (const int index : list) {
    TComp& c = *components_[static_cast<std::size_t>(index)];
    ComponentFields& f = fields_[static_cast<std::size_t>(index)];
    if (f.finishedRegion > 0) continue;
    const bool barrier = barriers == Barriers::SourcesAndTransformers ? IsGeneratorOrFeeder(c) || BoundsRegions(c)
                                                                      : IsTransmissionLine(c) || BoundsRegions(c);
    if (barrier) {
      if (barriers == Barriers::SourcesAndTransformers) {
        if (BoundsRegions(c))
          Trafo(c);
        else
          Source(c);
      } else {
        if (IsTransmissionLine(c))
          TLine();
        else
          MarkOtherTrafoNodes(c);
      }
      RecordSide(c, f);
      continue;
    }
    for (int pin = 1; pin <= c.GetNnod(); ++pin) {
      const int node = PinNode(c, pin);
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
  f.sides.push_back(Side{region_, currentNode_});
  const std::size_t sides = HasThreeWindings(c) ? 3 : 2;
  if (f.sides.size() >= sides) {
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
    if (rated < 1.0f) rated = 1.0f;
    system = rated;
  }
  VoltagePair& stored = sourceVoltages_[static_cast<std::size_t>(group_)];
  if (stored.rated == 0.0f) stored = VoltagePair{rated, system};
}

// The transformer winding on the current node gives the region its voltages; a second
// transformer that disagrees by more than half a percent is reported.
void TVoltComp::Trafo(TComp& transformer) {
  int winding = 0;
  for (int w = 1; w <= WindingCount(transformer) && winding == 0; ++w)
    if (PinNode(transformer, w) == currentNode_) winding = w;
  if (winding != 0) {
    const VoltagePair offered = WindingVoltages(transformer, winding);
    VoltagePair& stored = transformerVoltages_[static_cast<std::size_t>(region_)];
    if (stored.rated == 0.0f) {
      stored = offered;
    } else if (!diagram_->Calculation().impedanceSumMode) {
      const double was = compareSystemVoltages_ ? stored.system : stored.rated;
      const double now = compareSystemVoltages_ ? offered.system : offered.rated;
      if (was != 0.0 && std::fabs((was - now) / was) > kVoltageTolerance) {
        std::string message = "inconsistent voltages in node  " + std::to_string(currentNode_);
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
    Node(node).ready = true;
    Node(node).region = region_;
  }
}

void TVoltComp::TLine() {
  if (lineFound_) return;
  lineFound_ = true;
  lineAnchors_[static_cast<std::size_t>(region_)] = currentNode_;
}

void TVoltComp::VoltagesOfComponents() {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    const CompHandle handle = components_[i];
    const ComponentFields& f = fields_[i];
    if (!ValidNode(f.finishedRegion)) continue;
    VoltagePair levels = transformerVoltages_[static_cast<std::size_t>(f.finishedRegion)];
    if (levels.rated == 0.0f)
      levels = ValidNode(f.group) ? sourceVoltages_[static_cast<std::size_t>(f.group)] : VoltagePair{};
    handle->PutVoltlev(levels.rated);
    handle->PutSystLev(levels.system);
  }
}

void TVoltComp::TrLinesOfComponents() {
  const auto anchorOf = [this](int region) {
    return ValidNode(region) ? lineAnchors_[static_cast<std::size_t>(region)] : 0;
  };
  for (std::size_t i = 0; i < components_.size(); ++i) {
    const TComp& c = *components_[i];
    ComponentFields& f = fields_[i];
    if (!IsTransmissionLine(c) && !BoundsRegions(c)) {
      f.anchors.first = f.anchors.second = anchorOf(f.finishedRegion);
      continue;
    }
    const auto regionAt = [&f](int node) {
      for (const Side& side : f.sides)
        if (side.node == node) return side.region;
      return 0;
    };
    f.anchors.first = anchorOf(regionAt(PinNode(c, 1)));
    f.anchors.second = anchorOf(regionAt(PinNode(c, 2)));
  }
}

void TVoltComp::BusVoltages() {
  std::fill(busVoltages_.begin(), busVoltages_.end(), VoltagePair{});
  for (CompHandle handle : components_) {
    const TComp& c = *handle;
    if (BoundsRegions(c)) {
      for (int w = 1; w <= WindingCount(c); ++w) {
        const int node = PinNode(c, w);
        const VoltagePair winding = WindingVoltages(c, w);
        if (ValidNode(node) && winding.rated > 0.0f) busVoltages_[static_cast<std::size_t>(node)] = winding;
      }
    } else if (c.GetVoltlev() > 0.0f) {
      for (int pin = 1; pin <= std::min(c.GetNnod(), 3); ++pin) {
        const int node = PinNode(c, pin);
        if (ValidNode(node)) busVoltages_[static_cast<std::size_t>(node)] = VoltagePair{c.GetVoltlev(), c.GetSystlev()};
      }
    }
  }
  for (CompHandle handle : components_) {
    if (!IsBus(*handle)) continue;
    const int node = PinNode(*handle, 1);
    if (!ValidNode(node)) continue;
    handle->PutVoltlev(busVoltages_[static_cast<std::size_t>(node)].rated);
    handle->PutSystLev(busVoltages_[static_cast<std::size_t>(node)].system);
  }
}

// ---------------------------------------------------------------------------------------
// Relative phases

std::vector<int> TVoltComp::WindingNodes(const TComp& transformer) const {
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
    Node(k).ready = true;
    WakeTransformers(k);
    for (const int index : nodeLists_[static_cast<std::size_t>(k)]) {
      const CompHandle handle = components_[static_cast<std::size_t>(index)];
      ComponentFields& f = fields_[static_cast<std::size_t>(index)];
      if (BoundsRegions(*handle) || f.phaseDone) continue;
      f.phaseDone = true;
      for (int pin = 1; pin <= handle->GetNnod(); ++pin) {
        const int m = PinNode(*handle, pin);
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
    const TComp& transformer = *transformers_[t];
    windings_[t] = WindingNodes(transformer);
    for (const int k : windings_[t]) {
      std::vector<int>& on = transformersOn_[static_cast<std::size_t>(k)];
      if (on.empty() || on.back() != static_cast<int>(t)) on.push_back(static_cast<int>(t));
    }
    if (windings_[t].empty()) continue;
    unfinished_.insert(static_cast<int>(t));
    // A two-winding transformer with one winding node acts on it at once.
    if (windings_[t].size() == 1 && !HasThreeWindings(transformer)) startable_.insert(static_cast<int>(t));
  }

  bool mayStartIsland = true;
  for (;;) {
    bool changed = false;
    int cursor = -1;
    for (;;) {
      const std::set<int>& candidates = mayStartIsland ? unfinished_ : startable_;
      const auto next = candidates.upper_bound(cursor);
      if (next == candidates.end()) break;
      const int t = *next;
      cursor = t;
      const TComp& transformer = *transformers_[static_cast<std::size_t>(t)];
      const bool island = !startable_.contains(t);
      pending_.Start(0);
      for (const int k : windings_[static_cast<std::size_t>(t)])
        if (island || !IsReady(k)) SetNew(k);
      if (island) mayStartIsland = false;
      if (HasThreeWindings(transformer))
        SetThreeWindPhases(transformer);
      else
        SetTrafoPhases(transformer);
      Fields(transformer).phaseDone = true;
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
      mayStartIsland = true;
    }
  }
  // A part of the network that no transformer reaches is its own reference.
  for (NodeState& node : nodes_)
    if (node.phase == kUnsetPhase) node.phase = 0.0f;
  SetRelativePhaseOfComponents();
}

void TVoltComp::SetRelativePhaseOfComponents() {
  for (CompHandle handle : components_) {
    const int node = PinNode(*handle, 1);
    if (ValidNode(node)) handle->SetRelativePhase(nodes_[static_cast<std::size_t>(node)].phase);
  }
}

float TVoltComp::NodePhase(int node) const {
  return ValidNode(node) ? nodes_[static_cast<std::size_t>(node)].phase : 0.0f;
}

TVoltComp::VoltagePair TVoltComp::BusVoltage(int node) const {
  return ValidNode(node) ? busVoltages_[static_cast<std::size_t>(node)] : VoltagePair{};
}

LineAnchors TVoltComp::Anchors(const TComp& component) const {
  const auto at = indexOf_.find(&component);
  return at != indexOf_.end() ? fields_[static_cast<std::size_t>(at->second)].anchors : LineAnchors{};
}

std::unordered_map<CompHandle, LineAnchors> TVoltComp::AllAnchors() const {
  std::unordered_map<CompHandle, LineAnchors> anchors;
  anchors.reserve(components_.size());
  for (std::size_t i = 0; i < components_.size(); ++i) anchors.emplace(components_[i], fields_[i].anchors);
  return anchors;
}

VoltageLevelOutcome DeriveVoltageLevels(TNodeSet& nodes, std::span<const std::string> connectorTypes,
                                        bool compareSystemVoltages) {
  TVoltComp levels(nodes, connectorTypes, compareSystemVoltages);
  levels.NodesAndComp();
  levels.ConnectionsOfNodes(TVoltComp::Barriers::SourcesAndTransformers);
  levels.VoltagesOfComponents();
  levels.ConnectionsOfNodes(TVoltComp::Barriers::LinesAndTransformers);
  levels.TrLinesOfComponents();
  levels.BusVoltages();
  levels.DetermineRelativePhase();
  return VoltageLevelOutcome{levels.Messages(), levels.AllAnchors()};
}

}  // namespace netprot
