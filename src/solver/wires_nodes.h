#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/component/comp_handle.h"
#include "model/component/component_kinds.h"
#include "model/kinds/connectors.h"
#include "solver/numbering_table.h"
#include "solver/voltage_levels.h"
#include "solver/wire_contacts.h"

namespace netprot {

class CalculationProgress;
class TCompSet;
class TComp;

// The user draws no nodes: a node is wherever pins meet, directly or through connectors.
// Node numbers live in the components' node slots: 0 ground, 1..n the unknowns of the
// network equations, -1 unconnected; negative markers below -1 tie relays to their
// current transformers.

// The type texts the numbering treats specially.
struct NodeTypeLists {
  // Plain connectors: "wire", "bus", "breaker-2", then the simple relays.
  std::vector<std::string> wireList;
  // Measuring components that separate their two sides in the first numbering and are
  // connectors in the final one.
  std::vector<std::string> extWireList;
  std::vector<std::string> relayTypes;
  std::string groundText{kGround};
};

// The main window's lists.
NodeTypeLists StandardNodeTypeLists();

// The connectors of the final numbering: the wire list followed by the current transformers.
std::vector<std::string> ExtendListOfWires(std::span<const std::string> wireList,
                                           std::span<const std::string> extWireList);

// The component's type text is one of the list.
bool HasTypeTextIn(const TComp& component, std::span<const std::string> list);

struct WireRecord {
  CompHandle component = nullptr;
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
};

// A connector containing a point: its 1-based index in the list (0 for none) and the
// node of its pin 1 (-1 while unnumbered or without a connector).
struct WireHit {
  int node = -1;
  int wire = 0;
};

// The connectors of one numbering pass and which of them form connected groups.
class TWireSet {
 public:
  // The in-use connectors are read from the table, which must outlive the set.
  TWireSet(TCompSet& diagram, const NumberingTable& table) : diagram_(&diagram), table_(&table) {}
  TWireSet(const TWireSet&) = delete;
  TWireSet& operator=(const TWireSet&) = delete;

  // The type texts that count as connectors in this pass.
  void SetWireList(std::span<const std::string> wireTypes);
  // Capacity of the list; negative becomes 0.
  void SetMaxNumberOfWires(int m);
  void GetWireMemory();
  // How many connectors this pass may take (at most the capacity); negative becomes 0.
  void SetNumberOfWires(int k);
  int MaxNumberOfWires() const { return maxWires_; }
  int NumberOfWires() const { return static_cast<int>(records_.size()); }
  const std::vector<WireRecord>& Records() const { return records_; }

  // Takes the connectors (type text in the list, more than one pin) among the in-use
  // components, or among the components given, up to the number of wires.
  void ListOfWires();
  void ListOfWires(std::span<const CompHandle> components);
  // Decides which connectors touch and closes the relation, so that Touching(i, j) holds
  // exactly when i and j are in one connected group. Only connectors that share a line or
  // cross are tried against each other, and the groups are joined as they are found.
  void ConnectWires();
  bool Touching(int i, int j) const;
  // The first connector in list order that contains the point (found through an index of
  // the connectors' lines, not by scanning the list).
  WireHit ConnectedToWires(int x, int y) const;
  // Every connector of wire's group gets the node on its pins 1 and 2.
  void WiresAsNodes(int wire, int node);

  void FreeListOfWires();
  void FreeConnectWires();

 private:
  void Keep(CompHandle component);
  void IndexContacts();
  static bool Touch(const ConnectorSpan& a, const ConnectorSpan& b);

  TCompSet* diagram_;
  const NumberingTable* table_;
  TypeTextSet wireTypes_;
  int maxWires_ = 0;
  int wantedWires_ = 0;
  std::vector<WireRecord> records_;
  std::vector<ConnectorSpan> spans_;
  ContactIndex contacts_;
  // The relation's groups: each record's group (-1 for a record in no pair, not even with
  // itself) and the groups' records in list order.
  std::vector<int> groupOf_;
  std::vector<int> groupStart_;
  std::vector<int> groupMembers_;
  // Buffers kept between passes: the numbering connects the wires once per current
  // transformer.
  PossibleContacts possibleContacts_;
  std::vector<int> parent_;
  std::vector<int> groupScratch_;
  std::vector<char> related_;
};

struct NodeRecord {
  int node = 0;
  int x = 0;
  int y = 0;
};

// The numbering state: node records per distinct pin position, pins per node, and the
// table of which components have a pin on which node.
class TNodeSet {
 public:
  // The in-use components are read from the table, which must outlive the set.
  TNodeSet(TCompSet& diagram, const NumberingTable& table, std::span<const std::string> wireTypes);
  TNodeSet(const TNodeSet&) = delete;
  TNodeSet& operator=(const TNodeSet&) = delete;

  TCompSet& Diagram() const { return *diagram_; }
  const NumberingTable& Table() const { return *table_; }
  // The connector types given at creation (the plain connectors).
  const std::vector<std::string>& WireTypeList() const { return wireTypes_; }

  // Visits every component in use: lines get two pins (a mid-point pin of an earlier
  // pass is dropped); sums the pins and counts the list entries. Returns the count.
  int NodesMaxAndComp();
  void GetNodMem();
  void FreeNodMem();
  // The capacities of another set (for numbering a part of the same diagram).
  void SizeLike(const TNodeSet& other);

  // Numbers the pins of every in-use component, or of the components given, skipping the
  // connectors of the list; connectors take the node of their group. The node slots of
  // the components numbered are reset to -1 first (for all in-use components, every slot
  // of the diagram). Sets the node count and the diagram's number of network unknowns.
  void CompoNode(TWireSet& wires, std::string_view groundText, std::span<const std::string> wireTypes);
  void CompoNode(TWireSet& wires, std::string_view groundText, std::span<const std::string> wireTypes,
                 std::span<const CompHandle> components);
  // One more pin on the node (1..pin capacity).
  void IncCompCount(int node);
  // Pins of non-connectors numbered onto the node in the last pass.
  int PinCount(int node) const;

  int PinCapacity() const { return pinCapacity_; }
  int ComponentCount() const { return componentCount_; }
  int NodeCount() const { return nodeCount_; }
  int GroundRecordCount() const { return groundRecords_; }
  const std::vector<NodeRecord>& NodeTable() const { return records_; }
  // The node of the first record made at the position, if any.
  std::optional<int> RecordNodeAt(int x, int y) const;

  // The table of components on nodes, for the current node and component counts.
  bool HasTable() const { return tableNodes_ >= 0; }
  void GetTableMem();
  void FreeTableMem();
  void FillNodeCompTable(std::span<const std::string> wireTypes);
  // Components with a pin on the node (0 outside 0..node count).
  int NumberConnectedToNode(int node) const;
  int NumberConnectedToGround() const { return NumberConnectedToNode(0); }
  // Connectors whose pin 1 is on the node (0 outside 0..node count or without table).
  int nWires(int node) const;
  // The components with a pin on the node, in table order, at most `maximum` of them.
  std::vector<CompHandle> ConnectedToNode(int node, int maximum) const;
  void ConnectedToNode(int node, int maximum, std::vector<CompHandle>& found) const;

 private:
  int NewRecord(int x, int y, int position, int node);
  // The number of the pin position of a component outside the table's reading; kept apart.
  int ExtraPosition(int x, int y);
  // The set of the connector texts given, made again only when they change (a part is
  // numbered once per current transformer).
  const TypeTextSet& ConnectorSet(std::span<const std::string> wireTypes);
  template <typename PinsOf>
  void Number(TWireSet& wires, std::string_view groundText, std::span<const std::string> wireTypes,
              std::span<const CompHandle> components, const PinsOf& pinsOf);

  TCompSet* diagram_;
  const NumberingTable* table_;
  std::vector<std::string> wireTypes_;
  std::vector<std::string> connectorTexts_;
  TypeTextSet connectors_;
  int pinCapacity_ = 0;
  int componentCount_ = 0;
  int groundRecords_ = 0;
  int nodeCount_ = 0;
  std::vector<NodeRecord> records_;
  // Per pin position of the table (then per extra position) the first record made there;
  // -1 for none.
  std::vector<int> recordAt_;
  std::vector<int> recordedPositions_;
  std::vector<std::uint64_t> extraPositions_;
  std::vector<int> pinCounts_;                       // by node number
  int countedUpTo_ = 0;                              // highest node counted in the last pass

  int tableNodes_ = -1;  // node count the table was made for; -1 without table
  // Per node 0..node count, the visiting indices of the components with a pin on it.
  std::vector<int> nodeStart_;
  std::vector<int> nodeComponents_;
  std::vector<int> wiresPerNode_;
  std::vector<CompHandle> componentTable_;
};

// What the numbering leaves beside the node slots.
struct NodeBuildResult {
  int unknowns = 0;
  // "Fault at ..." captions of the short circuits, each closed by ';'.
  std::string faultCaptions;
  // Messages shown while the voltage levels were derived.
  std::vector<std::string> messages;
  // Per in-use component, for the relay coordination.
  LineAnchorTable lineAnchors;
};

struct NodeBuildOptions {
  NodeTypeLists lists = StandardNodeTypeLists();
  // The calculation method is IEC 60909: transformers feeding one region are compared by
  // their system voltages instead of their rated voltages.
  bool compareSystemVoltages = false;
  // Where the numbering tells how far it is; none: nobody is told.
  CalculationProgress* progress = nullptr;
};

// The whole numbering from the drawing, with the fault captions, the current-transformer
// and relay links and the voltage levels and phase shifts.
NodeBuildResult BuildNodes(TCompSet& diagram, const NodeBuildOptions& options = {});

}  // namespace netprot
