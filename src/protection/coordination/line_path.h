#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "model/component/comp_handle.h"
#include "protection/coordination/fault_evaluator.h"

namespace netprot {

class TCompSet;

// One usable line between two network nodes: a plain line (pins 1 and 2, number -1) or
// line k of a "Mutual impedance" (pins 5k-4 and 5k-3, number k).
struct TLineSection {
  int pinA = 1;
  int pinB = 2;
  CompHandle line = nullptr;
  int nodeA = 0;
  int nodeB = 0;
  int lineNumber = -1;
};

// A section as the search reached it: "down" through its node a, "up" through node b.
struct ConnectedSection {
  std::size_t section = 0;
  bool down = true;
  bool frontier = true;
  int pathA = -1;
  int pathB = -1;
  float potentialA = 0.0f;
  float potentialB = 0.0f;
  float flow = 0.0f;
};

inline constexpr int kMostMutualLines = 8;

// The lines of a "Mutual impedance", rounded as its symbol and the network equations round
// them and at most kMostMutualLines.
int MutualLineCount(const TComp& mutual);

// The lines closed by the green squares and by pass 1: a plain line's mask is non-zero
// when closed, a mutual's bit k-1 closes its line k.
using PathExclusionMasks = std::map<const TComp*, int>;

// Every in-use line and mutual line of the diagram as a section, in diagram order; with
// the green-square mode on the closed ones are left out, with it off the masks are reset.
std::vector<TLineSection> BuildSections(const TCompSet& diagram, PathExclusionMasks& masks, bool greenSquareMode);
// Closes a line (a mutual's line k).
void SetPathExclusion(PathExclusionMasks& masks, const TComp* line, int lineNumber);
// Pass 1: every section (last to first) touching the pin-1 node of one of the buses other
// than the upstream and downstream nodes is closed and removed.
void FlagLinesConnectedToOtherBuses(std::vector<TLineSection>& sections, std::span<const int> busNodes, int upNode,
                                    int downNode, PathExclusionMasks& masks);

// The outcome of looking for the path between two nodes.
struct PathSearch {
  std::vector<ConnectedSection> connected;
  std::vector<PathLine> path;
  bool found = false;
  bool parallel = false;  // "Error. Probably parallel paths between buses": squares to draw
  std::string text;       // for the status box; empty when nothing is to be said
  float tolerance = 0.0f;
};

// The sections reachable from the up node, in the order reached (a section may appear
// twice); false with the reason in the text when none are or the down node is not reached.
bool FindConnectedSections(std::span<const TLineSection> sections, int upNode, int downNode, PathSearch& search);
// Local numbers of the nodes of the connected sections; the count of nodes.
int NumberPathNodes(std::span<const TLineSection> sections, PathSearch& search);
// The path as the sections that carry all of a test current driven from the up node to the
// down node, each section a unit conductance; dead ends carry none. Parallel paths (some
// section carrying part of it) are reported.
void ExtractPath(std::span<const TLineSection> sections, int upNode, int downNode, int nodeCount,
                 PathSearch& search);
// The connected entries the green squares go on: those carrying more than the tolerance.
std::vector<const ConnectedSection*> ParallelPathEntries(const PathSearch& search);

inline constexpr const char* kNoTransmissionLines = "No transmission lines ! ?";
inline constexpr const char* kNoDirectConnection = "No direct connection. Maybe bus(es) in path?";
inline constexpr const char* kNoLinePath = "No transmission line-path between buses found";
inline constexpr const char* kParallelPaths = "Error. Probably parallel paths between buses";

}  // namespace netprot
