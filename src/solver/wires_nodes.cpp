#include "solver/wires_nodes.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "model/component.h"
#include "model/component_kinds.h"
#include "model/diagram.h"
#include "model/kinds/connectors.h"
#include "model/kinds/measurement.h"
#include "model/kinds/relays.h"
#include "solver/in_use_components.h"
#include "solver/power_station_units.h"
#include "solver/protection_links.h"
#include "solver/voltage_levels.h"

namespace netprot {

namespace {

constexpr int kCaptionPins = 4;
constexpr int kSequenceImpedancesCommand = 15;

bool Between(int v, int p, int q) { return v >= std::min(p, q) && v <= std::max(p, q); }

bool RangesOverlap(int p, int q, int r, int s) {
  return std::max(std::min(p, q), std::min(r, s)) <= std::min(std::max(p, q), std::max(r, s));
}

bool SharesEnd(int a1, int a2, int b1, int b2) { return a1 == b1 || a1 == b2 || a2 == b1 || a2 == b2; }

std::uint64_t PositionKey(int x, int y) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
}

std::string LabelWithoutMark(const TComp& c) {
  std::string caption = c.GetLabel().Caption();
  if (!caption.empty() && caption.back() == kFilterMark) caption.pop_back();
  return caption;
}

// "Fault at ..." for one short circuit: the bus it sits on, a voltmeter there, or the
// common point of the labelled components on its node.
std::string FaultCaption(const TCompSet& diagram, const TComp& fault) {
  const bool sequenceImpedances = diagram.Calculation().commandCode == kSequenceImpedancesCommand;
  const std::string faultAt = sequenceImpedances ? "at " : "Fault at ";
  const int node = PinNode(fault, 1);
  std::string caption = faultAt;
  std::string remembered;
  int labels = 0;
  bool stop = false;
  ForEachInUse(diagram, [&](const TComp& c) {
    if (stop) return;
    const int pins = std::min(c.GetNnod(), kCaptionPins);
    for (int pin = 1; pin <= pins; ++pin) {
      if (PinNode(c, pin) != node) continue;
      const std::string label = LabelWithoutMark(c);
      if (c.GetName() == kBus) {
        caption = faultAt + "bus  " + label;
        labels = 0;
        stop = true;
      } else if (c.GetName() == kVoltmeter) {
        caption = faultAt + "Voltmeter " + label;
        labels = 0;
      } else if (!label.empty()) {
        ++labels;
        if (labels == 1)
          remembered = label;
        else if (labels == 2)
          caption += " the common point of " + remembered + " " + label + " ";
        else
          caption += label + " ";
      }
      return;
    }
  });
  if (labels == 1) caption += " " + remembered;
  return caption;
}

}  // namespace

NodeTypeLists StandardNodeTypeLists() {
  NodeTypeLists lists;
  lists.relayTypes = {std::string(kRelay)};
  lists.relayTypes.insert(lists.relayTypes.end(), std::begin(kInverseTimeRelays), std::end(kInverseTimeRelays));
  lists.wireList = {std::string(kWire), std::string(kBus), std::string(kBreaker2)};
  lists.wireList.insert(lists.wireList.end(), lists.relayTypes.begin(), lists.relayTypes.end());
  lists.extWireList = {std::string(kSumCurrentTransformer), std::string(kCurrentTransformer),
                       std::string(kSummingCurrentTransformer)};
  return lists;
}

std::vector<std::string> ExtendListOfWires(std::span<const std::string> wireList,
                                           std::span<const std::string> extWireList) {
  std::vector<std::string> wireTypes(wireList.begin(), wireList.end());
  wireTypes.insert(wireTypes.end(), extWireList.begin(), extWireList.end());
  return wireTypes;
}

bool HasTypeTextIn(const TComp& component, std::span<const std::string> list) {
  return std::find(list.begin(), list.end(), component.TypeText()) != list.end();
}

// ---------------------------------------------------------------------------------------
// TWireSet

void TWireSet::SetWireList(std::span<const std::string> wireTypes) {
  wireTypes_.assign(wireTypes.begin(), wireTypes.end());
}

void TWireSet::SetMaxNumberOfWires(int m) { maxWires_ = std::max(m, 0); }

void TWireSet::GetWireMemory() {
  records_.reserve(static_cast<std::size_t>(maxWires_));
  touching_.clear();
}

void TWireSet::SetNumberOfWires(int k) { wantedWires_ = std::clamp(k, 0, maxWires_); }

void TWireSet::Keep(CompHandle component) {
  if (static_cast<int>(records_.size()) >= wantedWires_) return;
  if (!HasTypeTextIn(*component, wireTypes_) || component->GetNnod() <= 1) return;
  const Point p1 = component->GetNxy(1);
  const Point p2 = component->GetNxy(2);
  records_.push_back(WireRecord{component, p1.x, p1.y, p2.x, p2.y});
}

// Only connectors found take part: records the pass did not fill would otherwise act as
// connectors at (0, 0).
void TWireSet::ListOfWires() {
  records_.clear();
  ForEachInUse(*diagram_, [this](TComp& c) { Keep(&c); });
}

void TWireSet::ListOfWires(std::span<const CompHandle> components) {
  records_.clear();
  for (CompHandle c : components)
    if (c != nullptr) Keep(c);
}

// Whether connector A (the earlier in the list) touches connector B. Stretched connectors
// touch along their whole length, so crossing stretched wires always join; fixed ones
// only at their ends.
bool TWireSet::Touch(const WireRecord& a, const WireRecord& b) const {
  const int x1 = a.x1, y1 = a.y1, x2 = a.x2, y2 = a.y2;
  const int X1 = b.x1, Y1 = b.y1, X2 = b.x2, Y2 = b.y2;
  const bool aHorizontal = y1 == y2;
  const bool aStretchesH = a.component->StretchHoriz();
  const bool aStretchesV = a.component->StretchVertic();
  const bool bVertical = X1 == X2;
  const bool bHorizontal = Y1 == Y2;
  const bool bStretchesH = b.component->StretchHoriz();
  const bool bStretchesV = b.component->StretchVertic();

  if (aHorizontal) {
    if (aStretchesH) {
      if (bVertical) {
        if (bStretchesV) return Between(X1, x1, x2) && Between(y1, Y1, Y2);
        return Between(X1, x1, x2) && (Y1 == y1 || Y2 == y1);
      }
      return Y1 == y1 && RangesOverlap(x1, x2, X1, X2);
    }
    if (bVertical) {
      if (bStretchesV) return (x1 == X1 || x2 == X1) && Between(y1, Y1, Y2);
      return (x1 == X1 || x2 == X1) && (Y1 == y1 || Y2 == y1);
    }
    if (bStretchesH) return Y1 == y1 && RangesOverlap(x1, x2, X1, X2);
    return Y1 == y1 && SharesEnd(x1, x2, X1, X2);
  }
  if (aStretchesV) {
    if (bHorizontal) {
      if (bStretchesH) return Between(x1, X1, X2) && Between(Y1, y1, y2);
      return (x1 == X1 || x1 == X2) && Between(Y1, y1, y2);
    }
    return X1 == x1 && RangesOverlap(y1, y2, Y1, Y2);
  }
  if (bHorizontal) {
    if (bStretchesH) return (y1 == Y1 || y2 == Y1) && Between(x1, X1, X2);
    return (y1 == Y1 || y2 == Y1) && (x1 == X1 || x1 == X2);
  }
  if (bStretchesV) return X1 == x1 && RangesOverlap(y1, y2, Y1, Y2);
  return X1 == x1 && SharesEnd(y1, y2, Y1, Y2);
}

void TWireSet::ConnectWires() {
  const int count = NumberOfWires();
  words_ = (count + 63) / 64;
  touching_.assign(static_cast<std::size_t>(count) * static_cast<std::size_t>(words_), 0);
  const auto row = [this](int i) { return touching_.data() + static_cast<std::size_t>(i) * words_; };
  const auto set = [&](int i, int j) { row(i)[j / 64] |= std::uint64_t{1} << (j % 64); };
  for (int i = 0; i < count; ++i) {
    for (int j = i; j < count; ++j) {
      if (!Touch(records_[static_cast<std::size_t>(i)], records_[static_cast<std::size_t>(j)])) continue;
      set(i, j);
      set(j, i);
    }
  }
  // Transitive closure: for each k, every row that reaches k takes over k's row.
  for (int k = 0; k < count; ++k) {
    const std::uint64_t* rowK = row(k);
    for (int i = 0; i < count; ++i) {
      std::uint64_t* rowI = row(i);
      if ((rowI[k / 64] >> (k % 64) & 1u) == 0) continue;
      for (int w = 0; w < words_; ++w) rowI[w] |= rowK[w];
    }
  }
}

bool TWireSet::Touching(int i, int j) const {
  const int count = NumberOfWires();
  if (i < 1 || j < 1 || i > count || j > count || touching_.empty()) return false;
  const std::uint64_t word =
      touching_[static_cast<std::size_t>(i - 1) * words_ + static_cast<std::size_t>((j - 1) / 64)];
  return (word >> ((j - 1) % 64) & 1u) != 0;
}

WireHit TWireSet::ConnectedToWires(int x, int y) const {
  for (std::size_t i = 0; i < records_.size(); ++i) {
    const WireRecord& w = records_[i];
    bool contains = false;
    if (w.y1 == w.y2 && w.y1 == y)
      contains = w.component->StretchHoriz() ? Between(x, w.x1, w.x2) : (x == w.x1 || x == w.x2);
    if (!contains && w.x1 == w.x2 && w.x1 == x)
      contains = w.component->StretchVertic() ? Between(y, w.y1, w.y2) : (y == w.y1 || y == w.y2);
    if (contains) return WireHit{PinNode(*w.component, 1), static_cast<int>(i) + 1};
  }
  return WireHit{};
}

void TWireSet::WiresAsNodes(int wire, int node) {
  for (int j = 1; j <= NumberOfWires(); ++j) {
    if (!Touching(wire, j)) continue;
    TComp& c = *records_[static_cast<std::size_t>(j - 1)].component;
    c.PutNode(1, node);
    c.PutNode(2, node);
  }
}

// ---------------------------------------------------------------------------------------
// TNodeSet

TNodeSet::TNodeSet(TCompSet& diagram, std::span<const std::string> wireTypes)
    : diagram_(&diagram), wireTypes_(wireTypes.begin(), wireTypes.end()) {}

int TNodeSet::NodesMaxAndComp() {
  pinCapacity_ = 0;
  componentCount_ = 0;
  ForEachInUse(*diagram_, [this](TComp& c) {
    if (IsTransmissionLine(c)) c.PutNnod(2);
    pinCapacity_ += c.GetNnod();
    ++componentCount_;
  });
  return componentCount_;
}

void TNodeSet::GetNodMem() {
  records_.clear();
  records_.reserve(static_cast<std::size_t>(pinCapacity_));
  recordAt_.clear();
  pinCounts_.assign(static_cast<std::size_t>(pinCapacity_) + 1, 0);
}

void TNodeSet::FreeNodMem() {
  records_.clear();
  recordAt_.clear();
  pinCounts_.clear();
}

int TNodeSet::NewRecord(int x, int y, int node) {
  records_.push_back(NodeRecord{node, x, y});
  recordAt_.emplace(PositionKey(x, y), static_cast<int>(records_.size()) - 1);
  return node;
}

std::optional<int> TNodeSet::RecordNodeAt(int x, int y) const {
  const auto at = recordAt_.find(PositionKey(x, y));
  if (at == recordAt_.end()) return std::nullopt;
  return records_[static_cast<std::size_t>(at->second)].node;
}

void TNodeSet::IncCompCount(int node) {
  if (node >= 1 && node <= pinCapacity_ && static_cast<std::size_t>(node) < pinCounts_.size())
    ++pinCounts_[static_cast<std::size_t>(node)];
}

int TNodeSet::PinCount(int node) const {
  return node >= 1 && static_cast<std::size_t>(node) < pinCounts_.size() ? pinCounts_[static_cast<std::size_t>(node)]
                                                                         : 0;
}

void TNodeSet::CompoNode(TWireSet& wires, std::string_view groundText, std::span<const std::string> wireTypes) {
  std::vector<CompHandle> visited;
  ForEachInUse(*diagram_, [&visited](TComp& c) { visited.push_back(&c); });
  CompoNode(wires, groundText, wireTypes, visited);
}

void TNodeSet::CompoNode(TWireSet& wires, std::string_view groundText, std::span<const std::string> wireTypes,
                         std::span<const CompHandle> components) {
  diagram_->ResetNodes();
  groundRecords_ = 0;
  records_.clear();
  recordAt_.clear();
  std::fill(pinCounts_.begin(), pinCounts_.end(), 0);
  int counter = 0;

  for (CompHandle component : components) {
    if (component == nullptr) continue;
    TComp& c = *component;
    const int pins = c.GetNnod();
    if (pins <= 0 || HasTypeTextIn(c, wireTypes)) continue;
    for (int pin = 1; pin <= pins; ++pin) {
      const Point at = c.GetNxy(pin);
      const WireHit hit = wires.ConnectedToWires(at.x, at.y);
      int node = 0;
      if (const std::optional<int> recorded = RecordNodeAt(at.x, at.y)) {
        node = *recorded;
      } else if (hit.node >= 0) {
        node = hit.node;
      } else {
        if (c.TypeText() == groundText) {
          ++groundRecords_;
          node = NewRecord(at.x, at.y, 0);
        } else {
          node = NewRecord(at.x, at.y, ++counter);
        }
        // The touching group takes the new node (ground components come first, so a
        // group on ground becomes node 0).
        if (hit.wire > 0) wires.WiresAsNodes(hit.wire, node);
      }
      c.PutNode(pin, node);
      IncCompCount(node);
    }
  }

  nodeCount_ = counter + (diagram_->Calculation().impedanceSumMode ? 1 : 0);
  diagram_->Calculation().unknowns = nodeCount_;
}

void TNodeSet::GetTableMem() {
  tableNodes_ = std::max(nodeCount_, 0);
  words_ = (componentCount_ + 63) / 64;
  nodeComponents_.assign(static_cast<std::size_t>(tableNodes_ + 1) * static_cast<std::size_t>(words_), 0);
  wiresPerNode_.assign(static_cast<std::size_t>(tableNodes_) + 1, 0);
  componentTable_.assign(static_cast<std::size_t>(componentCount_), nullptr);
}

void TNodeSet::FreeTableMem() {
  tableNodes_ = -1;
  nodeComponents_.clear();
  wiresPerNode_.clear();
  componentTable_.clear();
}

void TNodeSet::FillNodeCompTable(std::span<const std::string> wireTypes) {
  if (tableNodes_ < 0) return;
  int index = 0;
  ForEachInUse(*diagram_, [&](TComp& c) {
    const int at = index++;
    if (at >= componentCount_) return;
    componentTable_[static_cast<std::size_t>(at)] = &c;
    for (int pin = 1; pin <= c.GetNnod(); ++pin) {
      const int node = PinNode(c, pin);
      if (node < 0 || node > tableNodes_) continue;
      nodeComponents_[static_cast<std::size_t>(node) * words_ + static_cast<std::size_t>(at / 64)] |= std::uint64_t{1}
                                                                                                      << (at % 64);
    }
    if (HasTypeTextIn(c, wireTypes)) {
      const int node = PinNode(c, 1);
      if (node >= 0 && node <= tableNodes_) ++wiresPerNode_[static_cast<std::size_t>(node)];
    }
  });
}

bool TNodeSet::TableHasBit(int node, int component) const {
  const std::uint64_t word =
      nodeComponents_[static_cast<std::size_t>(node) * words_ + static_cast<std::size_t>(component / 64)];
  return (word >> (component % 64) & 1u) != 0;
}

int TNodeSet::NumberConnectedToNode(int node) const {
  if (tableNodes_ < 0 || node < 0 || node > tableNodes_) return 0;
  int count = 0;
  for (int w = 0; w < words_; ++w)
    count += std::popcount(nodeComponents_[static_cast<std::size_t>(node) * words_ + static_cast<std::size_t>(w)]);
  return count;
}

int TNodeSet::nWires(int node) const {
  if (tableNodes_ < 0 || node < 0 || node > tableNodes_) return 0;
  return wiresPerNode_[static_cast<std::size_t>(node)];
}

std::vector<CompHandle> TNodeSet::ConnectedToNode(int node, int maximum) const {
  std::vector<CompHandle> found;
  if (tableNodes_ < 0 || node < 0 || node > tableNodes_) return found;
  for (int c = 0; c < componentCount_ && static_cast<int>(found.size()) < maximum; ++c)
    if (TableHasBit(node, c)) found.push_back(componentTable_[static_cast<std::size_t>(c)]);
  return found;
}

// ---------------------------------------------------------------------------------------
// BuildNodes

NodeBuildResult BuildNodes(TCompSet& diagram, const NodeBuildOptions& options) {
  const NodeTypeLists& lists = options.lists;
  NodeBuildResult result;

  diagram.ResetNodes();
  diagram.GroundFirst(lists.groundText);
  diagram.FaultLast();

  TNodeSet nodes(diagram, lists.wireList);
  diagram.putNcomp(nodes.NodesMaxAndComp());
  nodes.GetNodMem();
  const std::vector<std::string> wireTypes = ExtendListOfWires(lists.wireList, lists.extWireList);

  const WireRelayFaultCounts counts = diagram.NumberOfWiresRelaysAndFaults(lists.extWireList, lists.relayTypes);
  diagram.PutNcurrTr(counts.inList1);
  diagram.PutNRelays(counts.inList2);
  diagram.PutNMeasZ(counts.distanceRelays);
  diagram.PutNPQEMrel(counts.settingRelays);
  std::vector<CompHandle> currentTransformers, relays, shortCircuits, lines;
  diagram.FillListOfWiresRelaysAndFaults(&currentTransformers, &relays, &shortCircuits, &lines, lists.extWireList,
                                         lists.relayTypes);

  // Room for every connector of the final numbering.
  int connectors = 0;
  ForEachInUse(diagram, [&](const TComp& c) {
    if (HasTypeTextIn(c, wireTypes)) ++connectors;
  });
  TWireSet wires(diagram);
  wires.SetMaxNumberOfWires(connectors);
  wires.GetWireMemory();

  // First numbering: current transformers separate the nodes on their two sides.
  wires.SetNumberOfWires(wires.MaxNumberOfWires());
  wires.SetWireList(lists.wireList);
  wires.ListOfWires();
  wires.ConnectWires();
  nodes.CompoNode(wires, lists.groundText, lists.wireList);

  if (!diagram.Calculation().wireCheckDone) {
    diagram.CheckWiresOnComponents();
    diagram.Calculation().wireCheckDone = true;
  }

  for (CompHandle fault : shortCircuits) result.faultCaptions += FaultCaption(diagram, *fault) + ";";

  const auto finalNumbering = [&] {
    wires.SetNumberOfWires(wires.MaxNumberOfWires());
    wires.SetWireList(wireTypes);
    wires.ListOfWires();
    wires.ConnectWires();
    nodes.CompoNode(wires, lists.groundText, wireTypes);
  };
  if (!currentTransformers.empty()) {
    finalNumbering();
    FillCTSideLists(nodes, wires, currentTransformers, wireTypes, lists.groundText);
  }
  finalNumbering();
  result.unknowns = nodes.NodeCount();

  FillPinTable(currentTransformers, relays);
  LinkParallelShortCircuits(shortCircuits);
  FindPowerStations(nodes, wireTypes);
  LineMidpointNodes(lines, nodes, currentTransformers, wires);

  VoltageLevelOutcome levels = DeriveVoltageLevels(nodes, nodes.WireTypeList(), options.compareSystemVoltages);
  result.messages = std::move(levels.messages);
  result.lineAnchors = std::move(levels.lineAnchors);
  return result;
}

}  // namespace netprot
