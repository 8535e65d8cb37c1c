/*
 * Finds the single chain of lines between two nodes by treating each line as a unit resistor and
 * solving for the currents. The sections are listed, optionally thinned of those touching other
 * buses, gathered outwards from the up node, numbered compactly and then solved. PathSearch
 * carries the result of each step to the next and refers to sections by index, so the steps must
 * run in this order on an unchanged section list. Line impedances play no part: the flows just
 * tell path, dead end and parallel branch apart.
 */
#include "protection/coordination/line_path.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/lines.h"
#include "numeric/rounding.h"
#include "solver/lu.h"

namespace netprot {

namespace {

// The potential the up node is held at; the down node is at 0.
constexpr float kTestPotential = 270720.0f;
// Source currents at or below this mean no path carries the test current.
constexpr float kLeastSourceCurrent = 2.0f;

bool ExcludedLine(const PathExclusionMasks& masks, const TComp* line, int bit) {
  const auto found = masks.find(line);
  if (found == masks.end()) return false;
  return bit < 0 ? found->second != 0 : (found->second & (1 << bit)) != 0;
}

void AddConnected(std::vector<ConnectedSection>& connected, std::vector<bool>& visited, std::size_t section,
                  bool down) {
  connected.push_back(ConnectedSection{section, down, true});
  visited[section] = true;
}

// The path number of a node among the connected entries; -1 when none reaches it.
int PathNumberOf(std::span<const TLineSection> sections, const PathSearch& search, int node) {
  for (const ConnectedSection& e : search.connected) {
    const TLineSection& s = sections[e.section];
    if (s.nodeA == node) return e.pathA;
    if (s.nodeB == node) return e.pathB;
  }
  return -1;
}

}  // namespace

int MutualLineCount(const TComp& mutual) {
  // The parameter is a float: 2.5 rounds to the even 2, and values outside the range are clamped
  // to 0 or kMostMutualLines.
  return std::clamp(RoundHalfEven(mutual.GetPar(CoupledLinesPar::Lines)), 0, kMostMutualLines);
}

std::vector<TLineSection> BuildSections(const TCompSet& diagram, PathExclusionMasks& masks, bool greenSquareMode) {
  std::vector<TLineSection> sections;
  for (const CompHandle c : diagram.Lists().components) {
    // A line out of use carries no fault current: the fault is never on it, and it joins
    // no buses into a path, parallel or not.
    if (!c->IsInUse()) continue;
    if (c->GetName() == kTransmissionLine) {
      // Outside this mode a rebuild clears the earlier exclusions of the lines in use; in this
      // mode the masks are kept and filter the list.
      if (!greenSquareMode) masks[c] = 0;
      if (greenSquareMode && ExcludedLine(masks, c, -1)) continue;
      sections.push_back({1, 2, c, PinNode(*c, 1), PinNode(*c, 2), -1});
    } else if (c->GetName() == kMutualImpedance) {
      if (!greenSquareMode) masks[c] = 0;
      const int lines = MutualLineCount(*c);
      for (int k = 1; k <= lines; ++k) {
        if (greenSquareMode && ExcludedLine(masks, c, k - 1)) continue;
        sections.push_back({5 * k - 4, 5 * k - 3, c, PinNode(*c, 5 * k - 4), PinNode(*c, 5 * k - 3), k});
      }
    }
  }
  return sections;
}

void SetPathExclusion(PathExclusionMasks& masks, const TComp* line, int lineNumber) {
  if (line == nullptr) return;
  if (lineNumber < 1)
    masks[line] = 1;
  else
    masks[line] |= 1 << (lineNumber - 1);
}

void FlagLinesConnectedToOtherBuses(std::vector<TLineSection>& sections, std::span<const int> busNodes, int upNode,
                                    int downNode, PathExclusionMasks& masks) {
  if (sections.empty() || busNodes.empty()) return;
  // Runs backwards so that erasing an entry does not shift those still to be looked at.
  for (std::size_t i = sections.size(); i-- > 0;) {
    const TLineSection& s = sections[i];
    const bool touches = std::any_of(busNodes.begin(), busNodes.end(), [&](int node) {
      return node != upNode && node != downNode && (s.nodeA == node || s.nodeB == node);
    });
    if (!touches) continue;
    // The exclusion is recorded before the erase, because s refers to the element about to go.
    SetPathExclusion(masks, s.line, s.lineNumber);
    sections.erase(sections.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

bool FindConnectedSections(std::span<const TLineSection> sections, int upNode, int downNode, PathSearch& search) {
  search.connected.clear();
  if (sections.empty()) {
    search.text = kNoTransmissionLines;
    return false;
  }
  std::vector<bool> visited(sections.size(), false);
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (sections[i].nodeA == upNode)
      AddConnected(search.connected, visited, i, true);
    else if (sections[i].nodeB == upNode)
      AddConnected(search.connected, visited, i, false);
  }
  if (search.connected.empty()) {
    search.text = kNoDirectConnection;
    return false;
  }
  // A round that adds nothing ends the loop early, so this is just an upper bound.
  const std::size_t rounds = 2 * sections.size();
  for (std::size_t round = 0; round < rounds; ++round) {
    // Entries added during this round lie beyond this count and are not extended until the next
    // round, so the search advances one line at a time.
    const std::size_t present = search.connected.size();
    for (std::size_t i = 0; i < sections.size(); ++i) {
      if (visited[i]) continue;
      for (std::size_t e = 0; e < present; ++e) {
        if (!search.connected[e].frontier) continue;
        const TLineSection& reached = sections[search.connected[e].section];
        // An entry marked down was reached at its node A, so the search goes on from node B, and
        // the other way round.
        const int far = search.connected[e].down ? reached.nodeB : reached.nodeA;
        if (far == sections[i].nodeA) AddConnected(search.connected, visited, i, true);
        if (far == sections[i].nodeB) AddConnected(search.connected, visited, i, false);
      }
    }
    for (std::size_t e = 0; e < present; ++e) search.connected[e].frontier = false;
    if (search.connected.size() == present) break;
  }
  const bool found = std::any_of(search.connected.begin(), search.connected.end(), [&](const ConnectedSection& e) {
    return sections[e.section].nodeA == downNode || sections[e.section].nodeB == downNode;
  });
  if (!found) search.text = kNoDirectConnection;
  return found;
}

int NumberPathNodes(std::span<const TLineSection> sections, PathSearch& search) {
  if (search.connected.empty()) return 0;
  search.connected[0].pathA = 1;
  search.connected[0].pathB = 2;
  int count = 2;
  // A node met earlier keeps its number, a new one gets the next. Sections 7-9 and 9-4 number node
  // 7 as 1, node 9 as 2 and node 4 as 3; a further section 4-7 gets 3 and 1 and adds no node.
  for (std::size_t i = 1; i < search.connected.size(); ++i) {
    ConnectedSection& entry = search.connected[i];
    const TLineSection& s = sections[entry.section];
    const auto numberOf = [&](int node) {
      int number = -1;
      for (std::size_t j = 0; j < i; ++j) {
        const TLineSection& earlier = sections[search.connected[j].section];
        if (node == earlier.nodeA) number = search.connected[j].pathA;
        if (node == earlier.nodeB) number = search.connected[j].pathB;
      }
      return number >= 0 ? number : ++count;
    };
    entry.pathA = numberOf(s.nodeA);
    entry.pathB = numberOf(s.nodeB);
  }
  return count;
}

void ExtractPath(std::span<const TLineSection> sections, int upNode, int downNode, int nodeCount,
                 PathSearch& search) {
  search.found = false;
  search.parallel = false;
  search.path.clear();
  const int up = PathNumberOf(sections, search, upNode);
  const int down = PathNumberOf(sections, search, downNode);
  if (search.connected.empty() || up < 1 || down < 1) return;

  // Two unknowns more than there are nodes: the currents of the sources that hold the up and the
  // down node at their potentials.
  const int n = nodeCount + 2;
  const int sourceA = nodeCount + 1, sourceB = nodeCount + 2;
  std::vector<float> a(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0.0f);
  const auto at = [&](int i, int j) -> float& {
    return a[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j - 1)];
  };
  for (const ConnectedSection& e : search.connected) {
    at(e.pathA, e.pathA) += 1.0f;
    at(e.pathA, e.pathB) -= 1.0f;
    at(e.pathB, e.pathB) += 1.0f;
    at(e.pathB, e.pathA) -= 1.0f;
  }
  // The source rows fix the two potentials, the source columns bring the source currents into the
  // balances of the two nodes. The signs make both currents come out alike for a current running
  // from up to down.
  at(sourceA, up) += 1.0f;
  at(up, sourceA) -= 1.0f;
  at(sourceB, down) -= 1.0f;
  at(down, sourceB) += 1.0f;
  std::vector<float> x(static_cast<std::size_t>(n), 0.0f), scale(static_cast<std::size_t>(n));
  std::vector<std::int32_t> pivots(static_cast<std::size_t>(n));
  x[static_cast<std::size_t>(sourceA - 1)] = kTestPotential;
  RealLU(a, scale, n, pivots);
  RealLUSubstitute(a, n, pivots, x);
  const auto value = [&](int i) { return x[static_cast<std::size_t>(i - 1)]; };
  for (ConnectedSection& e : search.connected) {
    e.potentialA = value(e.pathA);
    e.potentialB = value(e.pathB);
    e.flow = e.potentialA - e.potentialB;
  }
  const float ia = std::fabs(value(sourceA)), ib = std::fabs(value(sourceB));
  if (ia <= kLeastSourceCurrent || ib <= kLeastSourceCurrent) {
    search.text = kNoLinePath;
    return;
  }
  const float tolerance = ia / 512.0f;
  // Kept in the search before the checks that may return, as ParallelPathEntries needs it when
  // parallel paths are reported.
  search.tolerance = tolerance;
  if (std::fabs(ia - ib) >= tolerance) {
    search.text = kParallelPaths;
    search.parallel = true;
    return;
  }
  std::size_t onPath = 0, deadEnds = 0;
  std::vector<bool> carries(search.connected.size(), false);
  for (std::size_t i = 0; i < search.connected.size(); ++i) {
    const float flow = std::fabs(search.connected[i].flow);
    // On a single path every section carries the full source current or none. Two lines in series
    // give 270720 / 2 = 135360 in each, with a tolerance of about 264.
    if (flow < tolerance) {
      ++deadEnds;
    } else if (std::fabs(flow - ia) < tolerance) {
      ++onPath;
      carries[i] = true;
    }
  }
  // Some section carries a part of the current. Two parallel lines draw 541440 from the source and
  // carry 270720 each, which is neither nothing nor the whole.
  if (onPath + deadEnds != search.connected.size()) {
    search.text = kParallelPaths;
    search.parallel = true;
    return;
  }
  std::vector<bool> taken(sections.size(), false);
  float w = kTestPotential;
  for (std::size_t round = 0; round < onPath; ++round) {
    for (std::size_t i = 0; i < search.connected.size(); ++i) {
      const ConnectedSection& e = search.connected[i];
      if (!carries[i] || taken[e.section]) continue;
      const bool fromA = std::fabs(e.potentialA - w) < tolerance;
      if (!fromA && std::fabs(e.potentialB - w) >= tolerance) continue;
      taken[e.section] = true;
      w = fromA ? e.potentialB : e.potentialA;
      const TLineSection& s = sections[e.section];
      // A negative flow runs from node B to node A, so pins and nodes are swapped and the path
      // line still leads from upstream to downstream.
      const bool reversed = e.flow < 0.0f;
      search.path.push_back(PathLine{s.line, s.lineNumber, reversed ? s.pinB : s.pinA, reversed ? s.pinA : s.pinB,
                                     reversed ? s.nodeB : s.nodeA, reversed ? s.nodeA : s.nodeB, reversed});
      break;
    }
  }
  search.found = true;
}

// Leaves out the dead ends, whose flow is within the tolerance. The pointers lead into
// search.connected and hold until that vector is changed.
std::vector<const ConnectedSection*> ParallelPathEntries(const PathSearch& search) {
  std::vector<const ConnectedSection*> entries;
  for (const ConnectedSection& e : search.connected)
    if (std::fabs(e.flow) > search.tolerance) entries.push_back(&e);
  return entries;
}

}  // namespace netprot
