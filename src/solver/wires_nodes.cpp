/*
 * Turns a drawing into numbered circuit nodes: connectors that touch are merged into groups, and
 * pins of the other components that meet at one position or on one group share a node. BuildNodes
 * may run the numbering twice, first with current transformers as ordinary components, for the
 * wiring check and the fault captions, then with them as connectors for the solution. In both
 * passes TWireSet has to list and join its connectors before TNodeSet visits the pins, because a
 * new node is written through to the whole group and later pins read it back from there. The table
 * of components per node is sized from the node count, so it can only follow a numbering.
 */
#include "solver/wires_nodes.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/diagram/diagram.h"
#include "model/kinds/connectors.h"
#include "model/kinds/lines.h"
#include "model/kinds/measurement.h"
#include "model/kinds/relays.h"
#include "model/results/calculation_progress.h"
#include "model/text/compact_number_text.h"
#include "solver/branch_equations.h"
#include "solver/in_use_components.h"
#include "solver/power_station_units.h"
#include "solver/protection_links.h"
#include "solver/voltage_levels.h"

namespace netprot {

namespace {

// Pins past the fourth are not compared with the fault's node when a caption is made.
constexpr int kCaptionPins = 4;
// Under this command the captions begin with "at " instead of "Fault at ".
constexpr int kSequenceImpedancesCommand = 15;

// The ends may come in either order and both count: 5 lies between 8 and 5.
bool Between(int v, int p, int q) { return v >= std::min(p, q) && v <= std::max(p, q); }

// Closed ranges overlap when the larger of the two lower ends does not pass the smaller of the two
// upper ends. One common point is enough: 0..4 and 4..9 give 4 <= 4.
bool RangesOverlap(int p, int q, int r, int s) {
  return std::max(std::min(p, q), std::min(r, s)) <= std::min(std::max(p, q), std::max(r, s));
}

// For two fixed connectors on one line: 0..10 and 3..7 overlap but have no end in common, so they
// do not join.
bool SharesEnd(int a1, int a2, int b1, int b2) { return a1 == b1 || a1 == b2 || a2 == b1 || a2 == b2; }

// What Number needs of a pin: the point, to ask the connectors, and the position, which serves as
// the index into recordAt_.
struct PinAt {
  Point at;
  int position = -1;  // the number of the position in the numbering's tables
};

// Drops at most one mark, and only at the very end of the caption; an empty caption stays empty.
std::string LabelWithoutMark(const TComp& c) {
  std::string caption = c.GetLabel().Caption();
  if (!caption.empty() && caption.back() == kFilterMark) caption.pop_back();
  return caption;
}

// A marker on the middle node of one of a coupled-lines component's lines: that line of
// the component and the position of the middle, as a single line's middle is named.
std::optional<std::string> CoupledLineMiddle(const TCompSet& diagram, int node) {
  // Doubles as the found flag: returning from the callback does not end the visit, so the
  // components after the first match leave at once.
  std::optional<std::string> named;
  // Pins without a number hold a negative node, and two of them would otherwise compare as equal.
  if (node < 0) return named;
  ForEachInUse(diagram, [&](const TComp& c) {
    if (named || c.GetName() != kMutualImpedance) return;
    for (int line = 1; line <= CoupledLineCount(c); ++line) {
      if (PinNode(c, CoupledLineMiddlePin(line)) != node) continue;
      named = "line " + std::to_string(line) + " of " + LabelWithoutMark(c) + " Relative fault position " +
              FloatToText3Comma(c.GetPar(CoupledLinesPar::Middle));
      return;
    }
  });
  return named;
}

// "Fault at ..." for one short circuit: the bus it sits on, a voltmeter there, the middle
// of a coupled line, or the common point of the labelled components on its node.
std::string FaultCaption(const TCompSet& diagram, const TComp& fault) {
  const bool sequenceImpedances = diagram.Calculation().commandCode == kSequenceImpedancesCommand;
  const std::string faultAt = sequenceImpedances ? "at " : "Fault at ";
  const int node = PinNode(fault, 1);
  // Asked before the labels, so a coupled line's middle names the fault whatever else has a pin on
  // the node.
  if (std::optional<std::string> line = CoupledLineMiddle(diagram, node)) return faultAt + *line;
  std::string caption = faultAt;
  // The first label waits here until a second one shows that the node is a common point. T1, L2
  // and L3 give " the common point of T1 L2 L3 "; T1 alone is added after the visit.
  std::string remembered;
  int labels = 0;
  bool stop = false;
  ForEachInUse(diagram, [&](const TComp& c) {
    if (stop) return;
    const int pins = std::min(c.GetNnod(), kCaptionPins);
    for (int pin = 1; pin <= pins; ++pin) {
      if (PinNode(c, pin) != node) continue;
      const std::string label = LabelWithoutMark(c);
      // A bus outranks what was gathered so far. Setting labels to 0 keeps the single-label step
      // after the visit from adding a remembered name to it.
      if (c.GetName() == kBus) {
        caption = faultAt + "bus  " + label;
        labels = 0;
        stop = true;
      } else if (c.GetName() == kVoltmeter) {
        // Replaces the caption but does not stop the visit, so a bus met later still takes over.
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
      // One pin on the node is enough; a component with two pins there would otherwise be named
      // twice.
      return;
    }
  });
  // Has to wait for the end of the visit, since a second label would have changed the wording.
  if (labels == 1) caption += " " + remembered;
  // A marker alone on a line's middle has nothing on its node yet (the line's middle node
  // comes with the final numbering): the line and the position of its middle name it.
  if (caption == faultAt) {
    const Point at = fault.GetNxy(1);
    ForEachInUse(diagram, [&](const TComp& c) {
      // The caption itself shows whether a line was found: once it differs from the bare opening,
      // the remaining components are passed over.
      if (caption != faultAt || !IsTransmissionLine(c) || c.GetNnod() < 2) return;
      const Point p1 = c.GetNxy(1), p2 = c.GetNxy(2);
      // The midpoint is taken in whole numbers: ends at x 10 and 21 give 15, so a marker at 16 is
      // not on this line's middle.
      if ((p1.x + p2.x) / 2 != at.x || (p1.y + p2.y) / 2 != at.y) return;
      caption +=
          "line  " + LabelWithoutMark(c) + " Relative fault position " + FloatToText3Comma(LineMiddlePosition(c));
    });
  }
  return caption;
}

}  // namespace

// The relay types are gathered first because they are also appended to wireList, which makes
// relays connectors in both numberings. Current transformers stay in a list of their own so that
// the first numbering can leave them out.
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

// The plain connector types come first and repeated entries are kept; a TypeTextSet is built from
// the result where membership is asked often.
std::vector<std::string> ExtendListOfWires(std::span<const std::string> wireList,
                                           std::span<const std::string> extWireList) {
  std::vector<std::string> wireTypes(wireList.begin(), wireList.end());
  wireTypes.insert(wireTypes.end(), extWireList.begin(), extWireList.end());
  return wireTypes;
}

// Compares the full type text with one entry after another, which suits a single question; the
// loops over whole diagrams here build a TypeTextSet instead.
bool HasTypeTextIn(const TComp& component, std::span<const std::string> list) {
  return std::find(list.begin(), list.end(), component.TypeText()) != list.end();
}

// ---------------------------------------------------------------------------------------
// TWireSet

void TWireSet::SetWireList(std::span<const std::string> wireTypes) { wireTypes_ = TypeTextSet(wireTypes); }

// A negative count becomes 0, which keeps the conversion in GetWireMemory and the clamp in
// SetNumberOfWires within valid bounds.
void TWireSet::SetMaxNumberOfWires(int m) { maxWires_ = std::max(m, 0); }

// Only reserves room, so the maximum has to be set before; groups from an earlier joining are
// dropped.
void TWireSet::GetWireMemory() {
  records_.reserve(static_cast<std::size_t>(maxWires_));
  FreeConnectWires();
}

// This is the limit Keep stops at, so it has to be set before the connectors are listed.
void TWireSet::SetNumberOfWires(int k) { wantedWires_ = std::clamp(k, 0, maxWires_); }

// The limit counts connectors kept, not components looked at. A component with fewer than two pins
// has no second end to read and is left out; pins after the second play no part.
void TWireSet::Keep(CompHandle component) {
  if (static_cast<int>(records_.size()) >= wantedWires_) return;
  if (!wireTypes_.Contains(*component) || component->GetNnod() <= 1) return;
  const Point p1 = component->GetNxy(1);
  const Point p2 = component->GetNxy(2);
  records_.push_back(WireRecord{component, p1.x, p1.y, p2.x, p2.y});
}

// Only connectors found take part: records the pass did not fill would otherwise act as
// connectors at (0, 0).
void TWireSet::ListOfWires() {
  records_.clear();
  for (CompHandle c : table_->Components()) Keep(c);
  IndexContacts();
}

// Null handles are skipped. The order given decides the record numbers, and with them which
// connector answers first where several contain a point.
void TWireSet::ListOfWires(std::span<const CompHandle> components) {
  records_.clear();
  for (CompHandle c : components)
    if (c != nullptr) Keep(c);
  IndexContacts();
}

// spans_ runs parallel to records_, so an index from either contact search is also a record index.
// Listing anew makes the old groups meaningless, so they are dropped and ConnectWires has to run
// again.
void TWireSet::IndexContacts() {
  spans_.clear();
  for (const WireRecord& w : records_)
    spans_.push_back(ConnectorSpan{w.x1, w.y1, w.x2, w.y2, w.component->StretchHoriz(), w.component->StretchVertic()});
  contacts_.Build(spans_);
  FreeConnectWires();
}

// Building from the emptied spans clears the index as well; otherwise ConnectedToWires could still
// return an index into records that are gone.
void TWireSet::FreeListOfWires() {
  records_.clear();
  spans_.clear();
  contacts_.Build(spans_);
  FreeConnectWires();
}

// With records present, an empty groupOf_ means not joined yet: its size differs from the record
// count, and Touching and WiresAsNodes do nothing until ConnectWires fills it.
void TWireSet::FreeConnectWires() {
  groupOf_.clear();
  groupStart_.clear();
  groupMembers_.clear();
}

// Whether connector A (the earlier in the list) touches connector B. Stretched connectors
// touch along their whole length, so crossing stretched wires always join; fixed ones
// only at their ends.
bool TWireSet::Touch(const ConnectorSpan& a, const ConnectorSpan& b) {
  // Lower-case coordinates belong to A, upper-case ones to B. The cases split by A's direction,
  // then by whether A stretches, then by B. A slanted connector is neither horizontal nor
  // vertical, and one with both ends at a single point is both.
  const int x1 = a.x1, y1 = a.y1, x2 = a.x2, y2 = a.y2;
  const int X1 = b.x1, Y1 = b.y1, X2 = b.x2, Y2 = b.y2;
  const bool aHorizontal = y1 == y2;
  const bool aStretchesH = a.stretchesHorizontally;
  const bool aStretchesV = a.stretchesVertically;
  const bool bVertical = X1 == X2;
  const bool bHorizontal = Y1 == Y2;
  const bool bStretchesH = b.stretchesHorizontally;
  const bool bStretchesV = b.stretchesVertically;

  // Tested before the vertical cases, so an A with both ends at one point is handled as
  // horizontal.
  if (aHorizontal) {
    if (aStretchesH) {
      if (bVertical) {
        // A true crossing: A from (0,5) to (10,5) and B from (4,0) to (4,9) meet at (4,5), since 4
        // lies in 0..10 and 5 in 0..9, although neither has an end there.
        if (bStretchesV) return Between(X1, x1, x2) && Between(y1, Y1, Y2);
        // A fixed B has no inner points to offer, so one of its ends must lie on A's row.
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
  // From here on A is not horizontal; this part mirrors the one above with x and y exchanged.
  if (aStretchesV) {
    if (bHorizontal) {
      if (bStretchesH) return Between(x1, X1, X2) && Between(Y1, y1, y2);
      return (x1 == X1 || x1 == X2) && Between(Y1, y1, y2);
    }
    return X1 == x1 && RangesOverlap(y1, y2, Y1, Y2);
  }
  // A is fixed here and meets a horizontal B only with an end, which is why y1 and y2 are each
  // compared with B's row.
  if (bHorizontal) {
    if (bStretchesH) return (y1 == Y1 || y2 == Y1) && Between(x1, X1, X2);
    return (y1 == Y1 || y2 == Y1) && (x1 == X1 || x1 == X2);
  }
  if (bStretchesV) return X1 == x1 && RangesOverlap(y1, y2, Y1, Y2);
  return X1 == x1 && SharesEnd(y1, y2, Y1, Y2);
}

// The relation is closed transitively, so its groups are the connected parts of the
// touching pairs: joined as the pairs are found. A record belongs to the relation when it
// touches any record, itself included.
void TWireSet::ConnectWires() {
  const int count = NumberOfWires();
  // The buffer keeps its size between calls; the loop below overwrites all of it, so old links
  // cannot survive.
  std::vector<int>& parent = parent_;
  parent.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) parent[static_cast<std::size_t>(i)] = i;
  // Follows the links to the record that points to itself, shortening the path on the way. With 3
  // -> 2 -> 1 -> 0, asking for 3 links it straight to 1 and then arrives at 0.
  const auto root = [&parent](int i) {
    while (parent[static_cast<std::size_t>(i)] != i) {
      parent[static_cast<std::size_t>(i)] = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(i)])];
      i = parent[static_cast<std::size_t>(i)];
    }
    return i;
  };
  // Kept apart from parent, where a record that touches nothing looks just like the root of a
  // group.
  std::vector<char>& related = related_;
  related.assign(static_cast<std::size_t>(count), 0);
  // Through this test a connector that meets no other still gets a group of its own, so
  // WiresAsNodes can give it a node.
  for (int i = 0; i < count; ++i)
    if (Touch(spans_[static_cast<std::size_t>(i)], spans_[static_cast<std::size_t>(i)]))
      related[static_cast<std::size_t>(i)] = 1;
  // The search offers candidates, possibly the same pair more than once; Touch decides, and a
  // repeated pair finds its roots already equal.
  possibleContacts_.ForEach(spans_, [&](int i, int j) {
    if (!Touch(spans_[static_cast<std::size_t>(i)], spans_[static_cast<std::size_t>(j)])) return;
    related[static_cast<std::size_t>(i)] = related[static_cast<std::size_t>(j)] = 1;
    const int a = root(i), b = root(j);
    // The smaller root stays on top, so a group's root is its earliest record: joining 2 with 5
    // and then 1 with 5 leaves 1 as the root of all three.
    if (a != b) parent[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
  });

  // Groups numbered by their first record; members in list order.
  groupOf_.assign(static_cast<std::size_t>(count), -1);
  // First use of the scratch buffer: the group number for each root, -1 until one of its records
  // is met.
  std::vector<int>& groupOfRoot = groupScratch_;
  groupOfRoot.assign(static_cast<std::size_t>(count), -1);
  int groups = 0;
  groupStart_.assign(1, 0);
  for (int i = 0; i < count; ++i) {
    if (!related[static_cast<std::size_t>(i)]) continue;
    int& group = groupOfRoot[static_cast<std::size_t>(root(i))];
    if (group < 0) group = groups++;
    groupOf_[static_cast<std::size_t>(i)] = group;
  }
  // Groups are stored as slices of one array. Sizes are counted one slot up and then summed into
  // starts: groups {0, 1, 0} count as {0, 2, 1}, sum to {0, 2, 3}, and the members become {0, 2,
  // 1}.
  groupStart_.assign(static_cast<std::size_t>(groups) + 1, 0);
  for (const int g : groupOf_)
    if (g >= 0) ++groupStart_[static_cast<std::size_t>(g) + 1];
  for (int g = 0; g < groups; ++g)
    groupStart_[static_cast<std::size_t>(g) + 1] += groupStart_[static_cast<std::size_t>(g)];
  groupMembers_.assign(static_cast<std::size_t>(groupStart_.back()), 0);
  // The root lookup is finished, so the same buffer now holds the next free place of each group.
  // Advancing these copies leaves groupStart_ intact.
  std::vector<int>& next = groupScratch_;
  next.assign(groupStart_.begin(), groupStart_.end() - 1);
  for (int i = 0; i < count; ++i)
    if (const int g = groupOf_[static_cast<std::size_t>(i)]; g >= 0)
      groupMembers_[static_cast<std::size_t>(next[static_cast<std::size_t>(g)]++)] = i;
}

// Connector numbers start at 1. True means one group, so two connectors joined only through others
// count as well; out-of-range numbers, or a list not joined yet, give false.
bool TWireSet::Touching(int i, int j) const {
  const int count = NumberOfWires();
  if (i < 1 || j < 1 || i > count || j > count || groupOf_.size() != static_cast<std::size_t>(count)) return false;
  const int g = groupOf_[static_cast<std::size_t>(i - 1)];
  return g >= 0 && g == groupOf_[static_cast<std::size_t>(j - 1)];
}

// Returns the node the first connector at the point has now, which may still be negative, and its
// number from 1. One connector is enough to ask, because its group is numbered as a whole.
WireHit TWireSet::ConnectedToWires(int x, int y) const {
  const int first = contacts_.FirstContaining(x, y);
  if (first < 0) return WireHit{};
  return WireHit{PinNode(*records_[static_cast<std::size_t>(first)].component, 1), first + 1};
}

// Writing to both ends of each group member is what carries a node along the wiring: a later pin
// anywhere on the group reads it back through ConnectedToWires. Number 0, meaning no connector, is
// ignored.
void TWireSet::WiresAsNodes(int wire, int node) {
  if (wire < 1 || wire > NumberOfWires() || groupOf_.size() != records_.size()) return;
  const int g = groupOf_[static_cast<std::size_t>(wire - 1)];
  if (g < 0) return;
  for (int m = groupStart_[static_cast<std::size_t>(g)]; m < groupStart_[static_cast<std::size_t>(g) + 1]; ++m) {
    TComp& c = *records_[static_cast<std::size_t>(groupMembers_[static_cast<std::size_t>(m)])].component;
    c.PutNode(1, node);
    c.PutNode(2, node);
  }
}

// ---------------------------------------------------------------------------------------
// TNodeSet

TNodeSet::TNodeSet(TCompSet& diagram, const NumberingTable& table, std::span<const std::string> wireTypes)
    : diagram_(&diagram), table_(&table), wireTypes_(wireTypes.begin(), wireTypes.end()) {}

// Lines are put to two pins before they are counted, so the pin count must be settled here before
// the table is read. A numbering makes at most one new node per pin, so the total also bounds the
// node numbers.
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

// Relies on the pin total from NodesMaxAndComp or SizeLike. The extra slot lets a node number
// index pinCounts_ directly.
void TNodeSet::GetNodMem() {
  records_.clear();
  records_.reserve(static_cast<std::size_t>(pinCapacity_));
  recordAt_.clear();
  recordedPositions_.clear();
  extraPositions_.clear();
  pinCounts_.assign(static_cast<std::size_t>(pinCapacity_) + 1, 0);
  countedUpTo_ = 0;
}

// Takes over the counts without visiting the diagram again and starts with empty records.
void TNodeSet::SizeLike(const TNodeSet& other) {
  pinCapacity_ = other.pinCapacity_;
  componentCount_ = other.componentCount_;
  GetNodMem();
}

// With pinCounts_ empty, PinCount answers 0 and IncCompCount counts nothing until GetNodMem has
// run again.
void TNodeSet::FreeNodMem() {
  records_.clear();
  recordAt_.clear();
  recordedPositions_.clear();
  extraPositions_.clear();
  pinCounts_.clear();
}

// Only the first record at a position is entered in recordAt_. The position is noted as well, so
// that the next numbering can undo just the entries made. Returns the node so the caller can store
// and use it in one step.
int TNodeSet::NewRecord(int x, int y, int position, int node) {
  records_.push_back(NodeRecord{node, x, y});
  int& first = recordAt_[static_cast<std::size_t>(position)];
  if (first < 0) {
    first = static_cast<int>(records_.size()) - 1;
    recordedPositions_.push_back(position);
  }
  return node;
}

// Positions the table does not know are numbered after its own: with 100 in the table, the second
// extra one is 101. recordAt_ has to grow with each new one, since Number indexes it with the
// result.
int TNodeSet::ExtraPosition(int x, int y) {
  const std::uint64_t key = PinPositionKey(x, y);
  const auto at = std::find(extraPositions_.begin(), extraPositions_.end(), key);
  const auto extra = static_cast<int>(at - extraPositions_.begin());
  if (at == extraPositions_.end()) {
    extraPositions_.push_back(key);
    recordAt_.push_back(-1);
  }
  return table_->PositionCount() + extra;
}

// Gives no value also where a pin took its node from an already numbered connector, because that
// path makes no record.
std::optional<int> TNodeSet::RecordNodeAt(int x, int y) const {
  int position = table_->PositionOf(x, y);
  if (position < 0) {
    const auto at = std::find(extraPositions_.begin(), extraPositions_.end(), PinPositionKey(x, y));
    if (at == extraPositions_.end()) return std::nullopt;
    position = table_->PositionCount() + static_cast<int>(at - extraPositions_.begin());
  }
  // The table may know positions before a numbering has sized recordAt_ for them.
  if (static_cast<std::size_t>(position) >= recordAt_.size()) return std::nullopt;
  const int record = recordAt_[static_cast<std::size_t>(position)];
  if (record < 0) return std::nullopt;
  return records_[static_cast<std::size_t>(record)].node;
}

// Ground, node 0, is not counted. countedUpTo_ remembers the highest node touched, so the next
// numbering clears only that far.
void TNodeSet::IncCompCount(int node) {
  if (node >= 1 && node <= pinCapacity_ && static_cast<std::size_t>(node) < pinCounts_.size()) {
    ++pinCounts_[static_cast<std::size_t>(node)];
    countedUpTo_ = std::max(countedUpTo_, node);
  }
}

// Counts pins of components that are not connectors in the current numbering; ground and numbers
// out of range give 0.
int TNodeSet::PinCount(int node) const {
  return node >= 1 && static_cast<std::size_t>(node) < pinCounts_.size() ? pinCounts_[static_cast<std::size_t>(node)]
                                                                         : 0;
}

void TNodeSet::CompoNode(TWireSet& wires, std::string_view groundText, std::span<const std::string> wireTypes) {
  // Old numbers have to go first: Number takes a connector's non-negative node as settled and
  // would hand it on.
  diagram_->ResetNodes();
  const NumberingTable& table = *table_;
  Number(wires, groundText, wireTypes, table.Components(), [this, &table](int k, int pin) {
    const auto p = static_cast<std::size_t>(pin - 1);
    // A pin the table did not read is located from the component itself and may need an extra
    // position.
    if (p < table.PinsAt(k).size()) return PinAt{table.PinsAt(k)[p], table.PositionIds(k)[p]};
    const Point at = table.Component(k)->GetNxy(pin);
    return PinAt{at, ExtraPosition(at.x, at.y)};
  });
}

// Only the components given lose their numbers: the rest of the diagram keeps what it has
// (a later numbering of all components renumbers them anyway), so numbering a few
// components costs what they cost.
void TNodeSet::CompoNode(TWireSet& wires, std::string_view groundText, std::span<const std::string> wireTypes,
                         std::span<const CompHandle> components) {
  // -1 marks a pin as not numbered. A connector that is in the wire list but not among these
  // components keeps its node and passes it to the pins that meet it.
  for (CompHandle c : components)
    if (c != nullptr)
      for (int pin = 1; pin <= c->GetNnod(); ++pin) c->PutNode(pin, -1);
  Number(wires, groundText, wireTypes, components, [this, components](int k, int pin) {
    const Point at = components[static_cast<std::size_t>(k)]->GetNxy(pin);
    const int position = table_->PositionOf(at.x, at.y);
    return PinAt{at, position >= 0 ? position : ExtraPosition(at.x, at.y)};
  });
}

// The pins are taken as the table read them (pin count, positions) for the components of
// the table, and as they are for the few components of a part.
template <typename PinsOf>
void TNodeSet::Number(TWireSet& wires, std::string_view groundText, std::span<const std::string> wireTypes,
                      std::span<const CompHandle> components, const PinsOf& pinsOf) {
  groundRecords_ = 0;
  // Only the positions the last pass recorded are cleared: a part costs what it holds.
  recordAt_.resize(static_cast<std::size_t>(table_->PositionCount()) + extraPositions_.size(), -1);
  // The size test covers a table that now has fewer positions, where the resize above has already
  // cut the old entries off.
  for (const int position : recordedPositions_)
    if (static_cast<std::size_t>(position) < recordAt_.size()) recordAt_[static_cast<std::size_t>(position)] = -1;
  recordedPositions_.clear();
  records_.clear();
  const TypeTextSet& connectors = ConnectorSet(wireTypes);
  // countedUpTo_ is itself a used index, hence the 1 added; the minimum covers counts that were
  // freed.
  const std::size_t counted = std::min(static_cast<std::size_t>(countedUpTo_) + 1, pinCounts_.size());
  std::fill_n(pinCounts_.begin(), counted, 0);
  countedUpTo_ = 0;
  // The last node given. It is raised before use, so new nodes run from 1 without gaps and 0 stays
  // for ground.
  int counter = 0;

  for (std::size_t k = 0; k < components.size(); ++k) {
    if (components[k] == nullptr) continue;
    TComp& c = *components[k];
    const int pinCount = c.GetNnod();
    // Connectors get no node of their own here, only through WiresAsNodes when a pin meets their
    // group.
    if (pinCount <= 0 || connectors.Contains(c)) continue;
    // A transformer's own unknowns join nothing: a bus drawn across a terminal and on over
    // the symbol would otherwise take a winding current's pin as its own.
    const int terminals = WindingTerminals(c);
    for (int pin = 1; pin <= pinCount; ++pin) {
      // With 4 terminals and 6 pins, pins 5 and 6 each get a fresh node and leave no record, so
      // nothing drawn at their position can share it. For 0 terminals the rule does not apply.
      if (terminals > 0 && pin > terminals) {
        c.PutNode(pin, ++counter);
        IncCompCount(counter);
        continue;
      }
      const auto [at, position] = pinsOf(static_cast<int>(k), pin);
      const int recorded = recordAt_[static_cast<std::size_t>(position)];
      int node = 0;
      // A position met before keeps its node: the connectors there were asked then.
      const WireHit hit = recorded >= 0 ? WireHit{} : wires.ConnectedToWires(at.x, at.y);
      if (recorded >= 0) {
        node = records_[static_cast<std::size_t>(recorded)].node;
      } else if (hit.node >= 0) {
        // The group was numbered by an earlier pin. No record is made, so another pin at this
        // position asks the connectors again and gets the same node.
        node = hit.node;
      } else {
        // Node 0 is given without raising the counter, so ground adds no unknown.
        if (c.TypeText() == groundText) {
          ++groundRecords_;
          node = NewRecord(at.x, at.y, position, 0);
        } else {
          node = NewRecord(at.x, at.y, position, ++counter);
        }
        // The touching group takes the new node (ground components come first, so a
        // group on ground becomes node 0).
        if (hit.wire > 0) wires.WiresAsNodes(hit.wire, node);
      }
      c.PutNode(pin, node);
      IncCompCount(node);
    }
  }

  // In this mode there is one unknown more than nodes numbered: a counter of 12 gives 13.
  nodeCount_ = counter + (diagram_->Calculation().impedanceSumMode ? 1 : 0);
  diagram_->Calculation().unknowns = nodeCount_;
}

// Keeps the set from the last call and rebuilds it only when the texts or their order differ, so
// repeated numberings with one list do not pay for it. The reference is to the member, and a call
// with another list changes what it shows.
const TypeTextSet& TNodeSet::ConnectorSet(std::span<const std::string> wireTypes) {
  if (!std::equal(wireTypes.begin(), wireTypes.end(), connectorTexts_.begin(), connectorTexts_.end())) {
    connectorTexts_.assign(wireTypes.begin(), wireTypes.end());
    connectors_ = TypeTextSet(wireTypes);
  }
  return connectors_;
}

// Nodes 0 to N need N + 1 slices and one closing entry: 3 nodes give 5 starts. Run it after the
// numbering whose nodes the table is to show.
void TNodeSet::GetTableMem() {
  tableNodes_ = std::max(nodeCount_, 0);
  nodeStart_.assign(static_cast<std::size_t>(tableNodes_) + 2, 0);
  nodeComponents_.clear();
  wiresPerNode_.assign(static_cast<std::size_t>(tableNodes_) + 1, 0);
  componentTable_.assign(static_cast<std::size_t>(componentCount_), nullptr);
}

// -1 stands for no table, because 0 is a valid size with ground alone.
void TNodeSet::FreeTableMem() {
  tableNodes_ = -1;
  nodeStart_.clear();
  nodeComponents_.clear();
  wiresPerNode_.clear();
  componentTable_.clear();
}

// Per node the components with a pin on it, each once, in visiting order.
void TNodeSet::FillNodeCompTable(std::span<const std::string> wireTypes) {
  if (tableNodes_ < 0) return;
  const TypeTextSet connectors(wireTypes);
  std::vector<std::pair<int, int>> onNode;  // (node, visiting index)
  const std::span<const CompHandle> visited = table_->Components();
  // Bounded by componentCount_ too, since componentTable_ has only that many slots.
  for (int at = 0; at < static_cast<int>(visited.size()) && at < componentCount_; ++at) {
    TComp& c = *visited[static_cast<std::size_t>(at)];
    componentTable_[static_cast<std::size_t>(at)] = &c;
    // Marks where this component's entries begin. The search below goes back no further, so two
    // pins on one node list the component once without scanning the entries of others.
    const std::size_t first = onNode.size();
    for (int pin = 1; pin <= c.GetNnod(); ++pin) {
      const int node = PinNode(c, pin);
      if (node < 0 || node > tableNodes_) continue;
      const auto seen = std::find_if(onNode.begin() + static_cast<std::ptrdiff_t>(first), onNode.end(),
                                     [node](const std::pair<int, int>& e) { return e.first == node; });
      if (seen == onNode.end()) onNode.emplace_back(node, at);
    }
    if (connectors.Contains(c)) {
      // The first pin is enough: WiresAsNodes gives both ends of a connector the same node.
      const int node = PinNode(c, 1);
      if (node >= 0 && node <= tableNodes_) ++wiresPerNode_[static_cast<std::size_t>(node)];
    }
  }
  std::fill(nodeStart_.begin(), nodeStart_.end(), 0);
  // Counted one slot up and summed, as for the connector groups, so that nodeStart_[node] ends as
  // the start of that node's slice.
  for (const auto& [node, at] : onNode) ++nodeStart_[static_cast<std::size_t>(node) + 1];
  for (std::size_t k = 1; k < nodeStart_.size(); ++k) nodeStart_[k] += nodeStart_[k - 1];
  nodeComponents_.assign(onNode.size(), 0);
  std::vector<int> next(nodeStart_.begin(), nodeStart_.end() - 1);
  for (const auto& [node, at] : onNode)
    nodeComponents_[static_cast<std::size_t>(next[static_cast<std::size_t>(node)]++)] = at;
}

// Components, connectors included, each counted once; PinCount instead counts pins and leaves
// connectors out.
int TNodeSet::NumberConnectedToNode(int node) const {
  if (tableNodes_ < 0 || node < 0 || node > tableNodes_) return 0;
  return nodeStart_[static_cast<std::size_t>(node) + 1] - nodeStart_[static_cast<std::size_t>(node)];
}

int TNodeSet::nWires(int node) const {
  if (tableNodes_ < 0 || node < 0 || node > tableNodes_) return 0;
  return wiresPerNode_[static_cast<std::size_t>(node)];
}

std::vector<CompHandle> TNodeSet::ConnectedToNode(int node, int maximum) const {
  std::vector<CompHandle> found;
  ConnectedToNode(node, maximum, found);
  return found;
}

// Replaces the contents of found, so a caller can reuse one buffer. A maximum of 0 or less gives
// an empty list.
void TNodeSet::ConnectedToNode(int node, int maximum, std::vector<CompHandle>& found) const {
  found.clear();
  if (tableNodes_ < 0 || node < 0 || node > tableNodes_) return;
  for (int k = nodeStart_[static_cast<std::size_t>(node)];
       k < nodeStart_[static_cast<std::size_t>(node) + 1] && static_cast<int>(found.size()) < maximum; ++k)
    found.push_back(componentTable_[static_cast<std::size_t>(nodeComponents_[static_cast<std::size_t>(k)])]);
}

// ---------------------------------------------------------------------------------------
// BuildNodes

namespace {
constexpr char kNumberingStage[] = "Numbering the nodes";
// Its steps, each reported before it: the node tables, the wiring check, the final
// numbering, the links of the protection and the voltage levels.
constexpr int kNumberingSteps = 5;
}  // namespace

NodeBuildResult BuildNodes(TCompSet& diagram, const NodeBuildOptions& options) {
  const NodeTypeLists& lists = options.lists;
  NodeBuildResult result;
  CalculationProgress& progress = options.progress != nullptr ? *options.progress : NoCalculationProgress();
  progress.Report(kNumberingStage, 0, kNumberingSteps);

  // The node slots are reset by the numbering below, before anything reads them.
  diagram.GroundFirstFaultLast(lists.groundText);

  // nodes keeps a pointer to this table, so the table is declared first and outlives it. It is
  // still empty when nodes is made and is read once the pins are counted.
  NumberingTable table;
  TNodeSet nodes(diagram, table, lists.wireList);
  diagram.putNcomp(nodes.NodesMaxAndComp());
  table.Read(diagram);  // with the lines' pins as counted
  nodes.GetNodMem();
  const std::vector<std::string> wireTypes = ExtendListOfWires(lists.wireList, lists.extWireList);

  WireRelayFaultCounts counts;
  std::vector<CompHandle> currentTransformers, relays, shortCircuits, lines;
  diagram.FillListOfWiresRelaysAndFaults(&currentTransformers, &relays, &shortCircuits, &lines, lists.extWireList,
                                         lists.relayTypes, &counts);
  diagram.PutNcurrTr(counts.inList1);
  diagram.PutNRelays(counts.inList2);
  diagram.PutNMeasZ(counts.distanceRelays);
  diagram.PutNPQEMrel(counts.settingRelays);

  // Room for every connector of the final numbering.
  const TypeTextSet connectorTypes(wireTypes);
  // Counted with the extended list, which contains the plain one, so the same limit is enough for
  // both numberings.
  const auto connectors = static_cast<int>(std::count_if(table.Components().begin(), table.Components().end(),
                                                         [&](CompHandle c) { return connectorTypes.Contains(*c); }));
  TWireSet wires(diagram, table);
  wires.SetMaxNumberOfWires(connectors);
  wires.GetWireMemory();

  progress.Report(kNumberingStage, 1, kNumberingSteps);
  // First numbering: current transformers separate the nodes on their two sides. Only the
  // shorted-components check and the fault captions read it (the final numbering replaces
  // all of it), so it is made only for them. The check finds nothing again on a drawing
  // unchanged since it last found nothing.
  CalculationState& calculation = diagram.Calculation();
  const bool wireCheck = !calculation.wireCheckDone && !diagram.WiresCheckedClean();
  if (wireCheck || !shortCircuits.empty()) {
    wires.SetNumberOfWires(wires.MaxNumberOfWires());
    wires.SetWireList(lists.wireList);
    wires.ListOfWires();
    wires.ConnectWires();
    // The list has to be the one the wires were listed with: a type left out of the wires but
    // passed here would be neither joined nor numbered.
    nodes.CompoNode(wires, lists.groundText, lists.wireList);
  }

  if (!calculation.wireCheckDone) {
    if (wireCheck)
      diagram.CheckWiresOnComponents();
    else
      diagram.RepeatCleanWireCheck();
    calculation.wireCheckDone = true;
  }
  progress.Report(kNumberingStage, 2, kNumberingSteps);

  // Has to happen between the two numberings. In the final one a current transformer joins its two
  // sides, and the labels of both would fall on one node.
  for (CompHandle fault : shortCircuits) result.faultCaptions += FaultCaption(diagram, *fault) + ";";
  diagram.Calculation().faultLocation = result.faultCaptions;

  // The final numbering, current transformers as connectors: the nodes the solution uses.
  wires.SetNumberOfWires(wires.MaxNumberOfWires());
  wires.SetWireList(wireTypes);
  // Listing again discards the groups of the first pass, so the joining has to follow before pins
  // are numbered.
  wires.ListOfWires();
  wires.ConnectWires();
  nodes.CompoNode(wires, lists.groundText, wireTypes);
  if (!currentTransformers.empty()) FillCTSideLists(nodes, wires, currentTransformers, wireTypes, lists.groundText);
  result.unknowns = nodes.NodeCount();
  progress.Report(kNumberingStage, 3, kNumberingSteps);

  FillPinTable(currentTransformers, relays);
  LinkParallelShortCircuits(shortCircuits);
  FindPowerStations(nodes, wireTypes);
  LineMidpointNodes(lines, nodes, currentTransformers, wires);
  if (counts.distanceRelays > 0 || counts.settingRelays > 0)
    MarkRelayVoltagePins(table.Components(), wireTypes, nodes.NodeCount());

  progress.Report(kNumberingStage, 4, kNumberingSteps);
  VoltageLevelOutcome levels = DeriveVoltageLevels(nodes, nodes.WireTypeList(), options.compareSystemVoltages);
  result.messages = std::move(levels.messages);
  result.lineAnchors = std::move(levels.lineAnchors);
  return result;
}

}  // namespace netprot
