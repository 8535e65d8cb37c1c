#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "model/component/comp_handle.h"
#include "model/component/component_kinds.h"

namespace netprot {

class TCompSet;
class TComp;
class TNodeSet;
class NumberingTable;

// For the relay coordination: the node where the first line was met in the region of each
// end of a line or transformer; both the same for other components.
struct LineAnchors {
  int first = 0;
  int second = 0;
};

// Per in-use component its anchors, sorted by the component's address.
class LineAnchorTable {
 public:
  LineAnchorTable() = default;
  explicit LineAnchorTable(std::vector<std::pair<const TComp*, LineAnchors>> byAddress);
  std::size_t size() const { return byAddress_.size(); }
  // Null for a component not listed.
  const LineAnchors* Find(const TComp* c) const;
  // Throws std::out_of_range for a component not listed.
  const LineAnchors& at(const TComp* c) const;

 private:
  std::vector<std::pair<const TComp*, LineAnchors>> byAddress_;
};

struct VoltageLevelOutcome {
  // "inconsistent voltages in node  k" for every transformer that disagreed with its region.
  std::vector<std::string> messages;
  LineAnchorTable lineAnchors;
};

// Voltage levels and phase shifts from the numbered drawing: the node graph is flooded
// region by region, sources and transformers bounding the regions. Every component learns
// the rated and system voltage of its region, every bus the voltage of its node, and every
// component the phase shift of its place against the reference side of the transformers.
//
// "Autotrafo" bounds regions like the other transformers; its pins 1, 2 and 3 carry its
// three rated voltages (parameters 1, 2 and 7) and its windings are in phase.
class TVoltComp {
 public:
  enum class Barriers {
    SourcesAndTransformers,  // voltage levels
    LinesAndTransformers,    // line anchors
  };

  struct VoltagePair {
    float rated = 0.0f;
    float system = 0.0f;
  };

  TVoltComp(TNodeSet& nodes, std::span<const std::string> connectorTypes, bool compareSystemVoltages);
  TVoltComp(const TVoltComp&) = delete;
  TVoltComp& operator=(const TVoltComp&) = delete;

  // Resets every in-use component's levels and lists the components (other than plain
  // connectors) per node and the transformers.
  void NodesAndComp();
  void ConnectionsOfNodes(Barriers barriers);
  void VoltagesOfComponents();
  void TrLinesOfComponents();
  void BusVoltages();
  void DetermineRelativePhase();

  // Node 1..n; 0 outside.
  float NodePhase(int node) const;
  VoltagePair BusVoltage(int node) const;
  LineAnchors Anchors(const TComp& component) const;
  const std::vector<std::string>& Messages() const { return messages_; }
  LineAnchorTable AllAnchors() const;

  static constexpr float kUnsetPhase = 10000.0f;

 private:
  struct Side {
    int region = 0;
    int node = 0;
  };
  struct ComponentFields {
    int finishedRegion = 0;  // positive once the component is done in a flood
    int group = 0;
    // As met: first, (second,) last. A barrier is finished on its second side, a
    // three-winding one on its third, so it is never met more often.
    std::array<Side, 3> sides{};
    int sideCount = 0;
    std::span<const Side> Sides() const { return std::span<const Side>(sides).first(static_cast<std::size_t>(sideCount)); }
    LineAnchors anchors;
    bool phaseDone = false;
  };
  struct NodeState {
    bool isNew = false;
    bool ready = false;
    int region = 0;
    int group = 0;
    float phase = 0.0f;
  };

  bool ValidNode(int node) const { return node >= 1 && node <= n_; }
  bool IsNew(int node) const { return ValidNode(node) && nodes_[static_cast<std::size_t>(node)].isNew; }
  bool IsReady(int node) const { return ValidNode(node) && nodes_[static_cast<std::size_t>(node)].ready; }
  void SetNew(int node);
  NodeState& Node(int node) { return nodes_[static_cast<std::size_t>(node)]; }

  bool FindConnections(Barriers barriers);
  void RecordSide(const TComp& c, ComponentFields& f);
  void Source(const TComp& source);
  void Trafo(TComp& transformer);
  void MarkOtherTrafoNodes(const TComp& transformer);
  void TLine();

  // Phases.
  std::vector<int> WindingNodes(const TComp& transformer) const;
  void SetPhase(int node, float phase) { Node(node).phase = phase; }
  bool PhaseSet(int node) const { return nodes_[static_cast<std::size_t>(node)].phase != kUnsetPhase; }
  void SetPairPhases(int nodeA, int nodeB, float shift);
  void SetTrafoPhases(const TComp& transformer);
  void SetThreeWindPhases(const TComp& transformer);
  void SpreadNewNodes();
  void WakeTransformers(int node);
  void SetRelativePhaseOfComponents();

  TCompSet* diagram_;
  const NumberingTable* table_;
  int n_ = 0;
  TypeTextSet connectorTypes_;
  bool compareSystemVoltages_ = false;

  // The in-use components in list order, read once per run: what the floods ask of each
  // one's type and the nodes of its pins (by index in components_).
  enum KindBit : std::uint8_t {
    kSourceBarrier = 1,  // generator or feeder
    kBoundsRegions = 2,  // a transformer
    kLine = 4,
    kBus = 8,
  };
  std::span<const int> Pins(int index) const;
  // Pin p's node, as PinNode gives it.
  int Pin(int index, int p) const;
  std::span<const int> OnNode(int node) const;
  std::vector<CompHandle> components_;
  std::vector<std::uint8_t> kinds_;
  std::vector<int> pinStart_;
  std::vector<int> pinNodes_;
  std::vector<int> transformers_;  // by index
  // Per node the components on it other than plain connectors (by index, one entry per
  // pin): nodeEntries_[nodeStart_[k] .. nodeStart_[k + 1]).
  std::vector<int> nodeStart_;
  std::vector<int> nodeEntries_;
  std::vector<NodeState> nodes_;
  std::vector<ComponentFields> fields_;  // by index in components_
  std::vector<VoltagePair> levels_;      // by index: the levels each component was given
  // (component, index) by address, for the lookups from outside.
  std::vector<std::pair<const TComp*, int>> byAddress_;
  int IndexOf(const TComp& c) const;

  std::vector<VoltagePair> sourceVoltages_;       // by region
  std::vector<VoltagePair> transformerVoltages_;  // by region
  std::vector<int> lineAnchors_;                  // by region
  std::vector<VoltagePair> busVoltages_;          // by node

  // Nodes marked new and not yet taken, in sweeps of ascending number: a node marked ahead
  // of the sweep is taken in this sweep, one behind it in the next, which starts again
  // from the beginning.
  class SweepQueue {
   public:
    void Start(int from) {
      from_ = at_ = from;
      ahead_.clear();
      behind_.clear();
    }
    void Add(int node) {
      std::vector<int>& heap = node > at_ ? ahead_ : behind_;
      heap.push_back(node);
      std::push_heap(heap.begin(), heap.end(), std::greater<>());
    }
    bool Take(int& node) {
      if (ahead_.empty()) {
        if (behind_.empty()) return false;
        ahead_.swap(behind_);
        at_ = from_;
      }
      std::pop_heap(ahead_.begin(), ahead_.end(), std::greater<>());
      node = at_ = ahead_.back();
      ahead_.pop_back();
      return true;
    }

   private:
    int from_ = 0;
    int at_ = 0;
    std::vector<int> ahead_;  // min-heaps
    std::vector<int> behind_;
  };
  SweepQueue pending_;
  // The phase passes: each transformer's winding nodes, the transformers on each node,
  // those with a winding node not yet ready, and those of them that can act.
  std::vector<std::vector<int>> windings_;
  std::vector<std::vector<int>> transformersOn_;
  std::set<int> unfinished_;
  std::set<int> startable_;

  int region_ = 0;
  int group_ = 0;
  int currentNode_ = 0;
  bool lineFound_ = false;
  std::vector<std::string> messages_;
};

// The whole derivation, in its order, over a numbered node set.
VoltageLevelOutcome DeriveVoltageLevels(TNodeSet& nodes, std::span<const std::string> connectorTypes,
                                        bool compareSystemVoltages);

}  // namespace netprot
