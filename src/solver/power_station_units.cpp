/*
 * Groups generators with their step-up transformer and decides whether a fault on the generators'
 * node counts as near that unit. FindPowerStations sorts the components of each generator's node.
 * If a short circuit and further transformers are there too, ShortNearPowerStation hands the
 * node's components to a NearWalk. The walk follows the drawn pins and lines outward from the
 * fault and numbers the points between components, then solves a small linear network on those
 * numbers. UnitFaultNearAt does the same for any location. Number has to run before
 * FictiveVoltages, which reads the near nodes it left behind.
 */
#include "solver/power_station_units.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/diagram/diagram.h"
#include "model/kinds/connectors.h"
#include "model/kinds/faults.h"
#include "model/kinds/impedances.h"
#include "model/kinds/relays.h"
#include "model/kinds/sources.h"
#include "model/kinds/transformers.h"
#include "solver/equation_blocks.h"
#include "solver/lu.h"
#include "solver/real_system.h"
#include "solver/wires_nodes.h"

namespace netprot {

namespace {

// The far side of a unit transformer is above this multiple of the generator voltage.
constexpr float kStepUpRatio = 1.2f;
// Potentials of the fictitious network closer than this count as one.
constexpr float kSamePotential = 0.015625f;
// Sets the scale of the fictitious potentials. kSamePotential and the difference of 1 tested at
// the end of FictiveVoltages are absolute, so changing this value alone would shift the verdict.
constexpr float kSourceVoltage = 100.0f;

// Components on a generator node that do not keep it from forming a unit.
bool IsProtectionOrBreaker(std::string_view name) {
  // Compared by exact name. A component that is neither a machine, a transformer, a short circuit
  // nor one of these makes FindPowerStations reject the whole node.
  for (std::string_view allowed : {kPgqOvercurrentRelay, kBreaker, kElectromechanicalRelay, kRecloserRelay,
                                   kUserDefinedRelay, kMhoDistanceRelay, kIsolatingImpedance, kPolygonalDistanceRelay})
    if (name == allowed) return true;
  return false;
}

// These components keep their near node in p1, whichever pin was touched, and use p2 as the number
// of an extra unknown, their current.
bool IsMachineOrTransformer(const TComp& c) { return IsTransformer(c) || IsGenerator(c); }

// The near nodes of one component in the fictitious network: of its pin 1, its pin 2 and,
// for a stretched connector, its middle; -1 none.
struct NearNodes {
  int p1 = -1;
  int p2 = -1;
  int mid = -1;
  // Takes a result of PointOnStretch: 1 and 2 pick the ends, and 3 falls through to the middle.
  int At(int where) const { return where == 1 ? p1 : where == 2 ? p2 : mid; }
};

// Walks breadth-first from the fault over the components of one electrical node. visited_ serves
// both as the queue and as the record of what has been reached, so a component gets its near node
// from the first neighbour that touches it. The handles are only borrowed and must outlive the
// walk.
class NearWalk {
 public:
  NearWalk(std::vector<CompHandle> listed, TComp& fault) : listed_(std::move(listed)), fault_(&fault) {}

  // Numbers the near nodes; the count.
  int Number();
  // The fault lies near the unit.
  bool FictiveVoltages(const TComp& unitTransformer, int m);

 private:
  // A component not seen before gets an entry of -1s. References into the map survive later
  // insertions, so Number can hold one while Explore adds to it.
  NearNodes& Near(const TComp& c) { return near_[&c]; }
  bool Visited(const TComp* c) const { return std::find(visited_.begin(), visited_.end(), c) != visited_.end(); }
  void SetNearNode(TComp& c, int kind, int value);
  bool CrossingLines(TComp& a, TComp& b);
  void Explore(TComp& x, int a, Point probe);

  std::vector<CompHandle> listed_;
  TComp* fault_;
  std::unordered_map<const TComp*, NearNodes> near_;
  std::vector<CompHandle> visited_;
};

// The kind is a pin number or a result of PointOnStretch. The machine test comes first so that
// touching pin 2 of a transformer still fills p1 and leaves p2 free for its current.
void NearWalk::SetNearNode(TComp& c, int kind, int value) {
  NearNodes& near = Near(c);
  if (IsMachineOrTransformer(c) || kind == 1) {
    near.p1 = value;
  } else if (kind == 2) {
    near.p2 = value;
  } else if (IsStretchedWire(c)) {
    near.mid = value;
  } else {
    near.p1 = value;
  }
}

// Joins two perpendicular stretched components that cross with no end on the other, which the end
// tests in Explore cannot find. The comparisons are strict: a from (0,10) to (40,10) and b from
// (20,0) to (20,30) cross at x 20, while a b starting at (20,10) does not. On success b is already
// appended to visited_.
bool NearWalk::CrossingLines(TComp& a, TComp& b) {
  const Point a1 = a.GetNxy(1), a2 = a.GetNxy(2), b1 = b.GetNxy(1), b2 = b.GetNxy(2);
  const Point faultPin = fault_->GetNxy(1);
  bool crossed = false;
  int crossing = 0, faultCoordinate = 0;
  if (a.StretchHoriz() && b.StretchVertic()) {
    crossed = std::min(a1.x, a2.x) < b1.x && b1.x < std::max(a1.x, a2.x) && std::min(b1.y, b2.y) < a1.y &&
              a1.y < std::max(b1.y, b2.y);
    crossing = b1.x;
    faultCoordinate = faultPin.x;
  } else if (a.StretchVertic() && b.StretchHoriz()) {
    crossed = std::min(a1.y, a2.y) < b1.y && b1.y < std::max(a1.y, a2.y) && std::min(b1.x, b2.x) < a1.x &&
              a1.x < std::max(b1.x, b2.x);
    crossing = b1.y;
    faultCoordinate = faultPin.y;
  }
  if (!crossed || Visited(&b)) return false;
  const NearNodes na = Near(a);
  if (IsBus(b)) {
    // A middle numbered 1 is the fault's own near node, so the side of the fault on which the bus
    // crosses decides. With the fault at 20, a crossing at 12 takes p1, one at 30 takes p2 and one
    // at 20 keeps node 1.
    int value = na.mid;
    if (IsStretchedWire(a) && na.mid == 1)
      value = crossing < faultCoordinate ? na.p1 : crossing > faultCoordinate ? na.p2 : na.mid;
    Near(b).p1 = value;
  } else {
    Near(b).mid = na.mid;
  }
  visited_.push_back(&b);
  return true;
}

// Hands near nodes from x to every unvisited component touching it and queues those. A component
// that does not stretch passes on the single number a at the point probe; a stretched one ignores
// probe and passes on the number of the end or middle that was touched. Number must have completed
// x's near nodes first, because they are copied here.
void NearWalk::Explore(TComp& x, int a, Point probe) {
  const bool xStretched = IsBus(x) || IsStretchedWire(x);
  const NearNodes nx = Near(x);
  for (const CompHandle candidate : listed_) {
    if (candidate == nullptr || candidate == &x || Visited(candidate)) continue;
    TComp& y = *candidate;
    const bool yBus = IsBus(y), yStretched = yBus || IsStretchedWire(y);
    bool touched = false;
    if (!xStretched) {
      if (yStretched) {
        if (const int where = PointOnStretch(y, probe.x, probe.y)) {
          if (yBus)
            Near(y).p1 = a;
          else
            SetNearNode(y, where, a);
          touched = true;
        }
      } else {
        for (int pin = 1; pin <= y.GetNnod() && !touched; ++pin) {
          if (y.GetNxy(pin) != probe) continue;
          SetNearNode(y, pin, a);
          touched = true;
        }
      }
    } else if (yStretched) {
      // The ends of x are tried on y first, then the ends of y on x, and a plain crossing last.
      // The first hit wins, so y receives one number even if it touches x twice.
      for (int end = 1; end <= 2 && !touched; ++end) {
        const Point p = x.GetNxy(end);
        if (const int where = PointOnStretch(y, p.x, p.y)) {
          const int value = end == 1 ? nx.p1 : nx.p2;
          if (yBus)
            Near(y).p1 = value;
          else
            SetNearNode(y, where, value);
          touched = true;
        }
      }
      for (int end = 1; end <= 2 && !touched; ++end) {
        const Point p = y.GetNxy(end);
        if (const int where = PointOnStretch(x, p.x, p.y)) {
          if (yBus)
            Near(y).p1 = nx.mid;
          else
            SetNearNode(y, end, nx.At(where));
          touched = true;
        }
      }
      if (!touched && CrossingLines(x, y)) continue;  // already joined the visited list
    } else {
      for (int pin = 1; pin <= y.GetNnod() && !touched; ++pin) {
        const Point p = y.GetNxy(pin);
        if (const int where = PointOnStretch(x, p.x, p.y)) {
          // All three places of a bus share one number, so a serves wherever the pin sits; on a
          // connector the place on the stretch selects the number.
          SetNearNode(y, pin, IsBus(x) ? a : nx.At(where));
          touched = true;
        }
      }
    }
    if (touched) visited_.push_back(&y);
  }
}

// Assigns numbers 1 to m to the points between components and to the machines' currents. For a
// marker, a generator and a transformer drawn on one point, the marker gives node 1, the generator
// takes slot 2 and the transformer slot 3, so m is 3. With fewer than two components it returns 0,
// which FictiveVoltages answers with false.
int NearWalk::Number() {
  if (listed_.size() < 2) return 0;
  for (const CompHandle c : listed_)
    if (c != nullptr) near_[c] = NearNodes{};
  visited_ = {fault_};
  int m = 0;
  // Runs by index because Explore appends to visited_ during the loop, which may move its storage.
  for (std::size_t v = 0; v < visited_.size(); ++v) {
    TComp& x = *visited_[v];
    NearNodes& nx = Near(x);
    const bool bus = IsBus(x);
    int a = 0;
    if (bus) {
      a = nx.p1;
    } else {
      // Every component but a bus uses up a number here, even if it ends up not needing it. Such a
      // gap becomes an empty row that FictiveVoltages fills in.
      ++m;
      a = IsMachineOrTransformer(x) ? nx.p1 : m;
    }
    bool explores = false;
    Point probe;
    if (&x == fault_ && bus) {
      // A fault anywhere on a bus: the bus is the fault's near node.
      m = 1;
      nx.p1 = nx.p2 = nx.mid = 1;
      a = 1;
      explores = true;
    } else if (&x == fault_) {
      nx.p1 = m;
      // Node 0 is the earth. It lies outside the matrix, so the marker's branch adds only a unit
      // conductance on the diagonal of its own node.
      nx.p2 = 0;
      probe = x.GetNxy(x.FirstPinOnNode());
      explores = true;
    } else if (IsMachineOrTransformer(x)) {
      nx.p2 = m;
    } else if (bus) {
      nx.p2 = nx.p1;
      nx.mid = nx.p1;
      explores = true;
    } else if (IsStretchedWire(x)) {
      // A connector needs two new numbers, since one of its three places was set by the neighbour
      // that reached it. Reached at pin 1 from node 1 with m now 2, it gets p2 = 2 and mid = 3,
      // and m moves on to 3.
      const int b = m + 1;
      explores = true;
      if (nx.p1 > 0) {
        nx.p2 = a;
        nx.mid = b;
      } else if (nx.p2 > 0) {
        nx.p1 = a;
        nx.mid = b;
      } else if (nx.mid > 0) {
        nx.p1 = a;
        nx.p2 = b;
      } else {
        explores = false;
      }
      // Advances m past the second number only when it was really handed out.
      if (explores) m = b;
    } else if (nx.p1 == -1) {
      // Pin 1 still unset means the component was entered at pin 2, so the walk goes on from pin 1
      // with the new number.
      nx.p1 = a;
      probe = x.GetNxy(1);
      explores = true;
    } else if (nx.p2 == -1) {
      nx.p2 = a;
      probe = x.GetNxy(2);
      explores = true;
    }
    if (explores) Explore(x, a, probe);
  }
  return m;
}

// Solves the network twice on one factorisation: first with the other transformers drawing
// nothing, then with each drawing a share. The fault is near if some node that shared the fault's
// potential at first ends up more than 1 above it.
bool NearWalk::FictiveVoltages(const TComp& unitTransformer, int m) {
  if (m < 2) return false;
  TRealSystem system = AllocRealSystem(m);
  const auto index = [m](int i, int j) {
    // Maps 1-based numbers to row-major storage: with m = 3, row 2 and column 3 give 3 + 2 = 5.
    return static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(m) + (j - 1);
  };
  const auto inRange = [m](int i) { return i >= 1 && i <= m; };
  // Assigns where branch accumulates. That works because a slot's row and column belong to a
  // single component. Numbers outside 1 to m, such as an unset -1, are dropped.
  const auto put = [&](int i, int j, float v) {
    if (inRange(i) && inRange(j)) system.matrix[index(i, j)] = v;
  };
  // A branch of conductance 1 seen from i.
  const auto branch = [&](int i, int j) {
    // Writes row i only, so a branch between two nodes takes two calls, one from each end.
    if (!inRange(i)) return;
    system.matrix[index(i, i)] += 1.0f;
    if (inRange(j)) system.matrix[index(i, j)] -= 1.0f;
  };
  std::vector<float> rhs(static_cast<std::size_t>(m), 0.0f);
  const auto setRhs = [&](int i, float v) {
    if (inRange(i)) rhs[static_cast<std::size_t>(i - 1)] = v;
  };

  std::vector<int> otherTransformerSlots;
  std::vector<int> excluded;  // the far nodes of the generators and of the unit transformer
  for (const CompHandle c : listed_) {
    if (c == nullptr) continue;
    const NearNodes nn = Near(*c);
    const int p = nn.p1, s = nn.p2, t = nn.mid;
    if (IsGenerator(*c)) {
      // A source of 100 behind a unit resistance; s is its current.
      put(p, s, -1.0f);
      put(s, p, 1.0f);
      put(s, s, 1.0f);
      setRhs(s, kSourceVoltage);
      excluded.push_back(s);
    } else if (c == &unitTransformer) {
      // The slot's row reads potential minus current = 0, so the unit transformer acts as a unit
      // resistance to earth. With generator, marker and unit transformer all on node 1, the
      // balance is 3 V = 100, which gives 33.3.
      put(p, s, 1.0f);
      put(s, p, 1.0f);
      put(s, s, -1.0f);
      excluded.push_back(s);
    } else if (IsTransformer(*c)) {
      // Draws the current of its slot s: none at first.
      put(p, s, 1.0f);
      put(s, s, 1.0f);
      otherTransformerSlots.push_back(s);
    } else if (IsBus(*c)) {
      continue;
    } else if (IsStretchedWire(*c)) {
      branch(p, t);
      branch(t, p);
      branch(t, s);
      branch(s, t);
    } else {
      branch(p, s);
      branch(s, p);
    }
  }
  // A fault given as a bus: the fault's own unit conductance to earth at the bus.
  if (IsBus(*fault_)) branch(Near(*fault_).p1, 0);
  // A near node no component ties (a number the walk passed over) solves to 0 instead of
  // leaving the system singular.
  for (int i = 1; i <= m; ++i) {
    bool empty = true;
    for (int j = 1; j <= m && empty; ++j) empty = system.matrix[index(i, j)] == 0.0f;
    if (empty) system.matrix[index(i, i)] = 1.0f;
  }
  if (!system.Factor().Factorised()) return false;

  const int f = Near(*fault_).p1;
  system.rhs = rhs;
  system.Substitute();
  // A copy, because system.rhs is both the input and the output of the second solution below.
  const std::vector<float> v = system.rhs;
  if (f < 1) return false;
  const auto at = [](const std::vector<float>& x, int i) { return x[static_cast<std::size_t>(i - 1)]; };

  std::vector<int> near;
  // Starts at 2 because the walk begins at the fault, which makes node 1 the fault's near node.
  for (int i = 2; i <= m; ++i)
    if (std::fabs(at(v, 1) - at(v, i)) <= kSamePotential &&
        std::find(excluded.begin(), excluded.end(), i) == excluded.end())
      near.push_back(i);

  // The other transformers now draw a share of the unit transformer's current.
  const int unitSlot = Near(unitTransformer).p2;
  const float vU = inRange(unitSlot) ? at(v, unitSlot) : 0.0f;
  // At least 1, so the division below is defined without other transformers. With a unit current
  // of 40 and two others, each draws 40 / (2 * 2) = 10.
  const auto others = static_cast<float>(std::max<std::size_t>(otherTransformerSlots.size(), 1));
  system.rhs = rhs;
  for (const int s : otherTransformerSlots)
    if (inRange(s)) system.rhs[static_cast<std::size_t>(s - 1)] = vU / (2.0f * others);
  system.Substitute();
  const std::vector<float>& w = system.rhs;
  return std::any_of(near.begin(), near.end(), [&](int i) { return at(w, i) - at(w, 1) > 1.0f; });
}

}  // namespace

// The ends are tested before the range, and either pin may have the larger coordinate. With pin 1
// at 40 and pin 2 at 10, the coordinate 40 gives 1, 10 gives 2, 25 gives 3 and 45 gives 0.
int PointOnStretch(const TComp& c, int x, int y) {
  const Point p1 = c.GetNxy(1), p2 = c.GetNxy(2);
  int along = 0, end1 = 0, end2 = 0;
  if (c.StretchHoriz()) {
    if (y != p1.y || y != p2.y) return 0;
    along = x, end1 = p1.x, end2 = p2.x;
  } else if (c.StretchVertic()) {
    if (x != p1.x || x != p2.x) return 0;
    along = y, end1 = p1.y, end2 = p2.y;
  } else {
    return 0;
  }
  if (along == end1) return 1;
  if (along == end2) return 2;
  return std::min(end1, end2) < along && along < std::max(end1, end2) ? 3 : 0;
}

bool ShortNearPowerStation(TComp& fault, TComp& unitTransformer) {
  const int node = PinNode(fault, 1);
  if (node < 0) return false;
  std::vector<CompHandle> listed;
  fault.GetipSet()->FindCompOfNode(node, listed);
  NearWalk walk(std::move(listed), fault);
  const int m = walk.Number();
  return walk.FictiveVoltages(unitTransformer, m);
}

bool UnitFaultNearAt(TComp& location, TComp& unitTransformer) {
  const int node = PinNode(location, 1);
  if (node < 0) return false;
  std::vector<CompHandle> listed;
  location.GetipSet()->FindCompOfNode(node, listed);
  // Only transformers in use count, and the unit's own is left out; without another one there is
  // no extra draw to test, so no network is built.
  const bool otherTransformers = std::any_of(listed.begin(), listed.end(), [&](const CompHandle c) {
    return c != nullptr && c != &unitTransformer && c->IsInUse() && IsTransformer(*c);
  });
  if (!otherTransformers) return false;
  // The location is the one fault: other markers on the node are left out.
  std::erase_if(listed,
                [&](const CompHandle c) { return c != &location && (!c->IsInUse() || c->GetName() == kShortCircuit); });
  NearWalk walk(std::move(listed), location);
  const int m = walk.Number();
  return walk.FictiveVoltages(unitTransformer, m);
}

// Works on one generator node at a time and writes nothing to a node's components until the whole
// node has qualified.
void FindPowerStations(TNodeSet& nodes, std::span<const std::string> wireTypes) {
  const auto clearMarks = [](TComp& c) {
    c.Marks().unitFault = false;
    c.Marks().unitFaultNear = false;
  };
  const std::span<const CompHandle> inUse = nodes.Table().Components();
  if (nodes.NodeCount() <= 0) {
    for (CompHandle c : inUse) clearMarks(*c);
    nodes.FreeTableMem();
    return;
  }
  // A table left by the current transformers' lists serves: since then only connectors
  // have changed nodes (relays hung on the transformers, the transformers' pin 3), and
  // connectors take no part here.
  if (!nodes.HasTable()) {
    nodes.GetTableMem();
    nodes.FillNodeCompTable(wireTypes);
  }
  const TypeTextSet connectors(wireTypes);
  std::vector<CompHandle> generators;
  for (CompHandle c : inUse) {
    // All flags are reset before any unit is formed, because the loop below reads GetPWR to tell
    // which generators already belong to one.
    c->SetPWR(false);
    clearMarks(*c);
    if (c->GetName() == kGenerator) generators.push_back(c);
  }

  for (const CompHandle generator : generators) {
    // An earlier generator on the same node has already taken this one into its unit.
    if (generator->GetPWR()) continue;
    const int k = PinNode(*generator, 1);
    const float vg = generator->GetPar(GeneratorPar::Vn);
    std::vector<CompHandle> unitGenerators;
    CompHandle unitTransformer = nullptr;
    CompHandle fault = nullptr;
    int otherTransformers = 0;
    bool foreign = false;
    for (const CompHandle c : nodes.ConnectedToNode(k, nodes.NumberConnectedToNode(k))) {
      if (c == nullptr || connectors.Contains(*c)) continue;
      const std::string& name = c->GetName();
      if (name == kGenerator) {
        unitGenerators.push_back(c);
      } else if (IsTransformer(*c) && !IsThreeWindingTransformer(*c)) {
        // The far side is the rated voltage of the winding not on node k. With vg = 10.5 the limit
        // is 12.6, so a far side of 110 makes the unit transformer and one of 6 a further
        // transformer. A second step-up transformer also counts as further, since the first one
        // found keeps the role.
        const float farSide = PinNode(*c, 1) == k   ? c->GetPar(TwoWindingPar::V2)
                              : PinNode(*c, 2) == k ? c->GetPar(TwoWindingPar::V1)
                                                    : 0.0f;
        if (vg * kStepUpRatio >= farSide || unitTransformer != nullptr) {
          ++otherTransformers;
        } else {
          unitTransformer = c;
        }
      } else if (IsThreeWindingTransformer(*c)) {
        ++otherTransformers;
      } else if (name == kShortCircuit) {
        fault = c;
      } else if (!IsProtectionOrBreaker(name)) {
        foreign = true;
      }
    }
    if (foreign || unitTransformer == nullptr || unitGenerators.empty()) continue;

    unitTransformer->SetPWR(true);
    unitTransformer->Results().CheckAndGetMemForConComp(1, 1);
    // The list grows by one before each further generator is put in: for three generators it has
    // sizes 1, 2 and 3.
    for (std::size_t i = 0; i < unitGenerators.size(); ++i) {
      TComp& g = *unitGenerators[i];
      if (i == 0) {
        unitTransformer->Results().PutFirstConComp(&g, 1);
      } else {
        unitTransformer->Results().ExpandMemForConComp(static_cast<int>(i) + 1);
        unitTransformer->Results().PutLastConComp(&g, 1);
      }
      g.SetPWR(true);
      g.PutParal(unitTransformer);
    }
    if (fault == nullptr) continue;
    fault->SetPWR(true);
    // Without further transformers the test is skipped and the fault counts as not near, though
    // the unit is still marked as faulted.
    const bool near = otherTransformers > 0 && ShortNearPowerStation(*fault, *unitTransformer);
    const auto markFault = [near](TComp& member) {
      member.Marks().unitFault = true;
      member.Marks().unitFaultNear = near;
    };
    for (const CompHandle g : unitGenerators) markFault(*g);
    markFault(*unitTransformer);
  }
  nodes.FreeTableMem();
}

}  // namespace netprot
