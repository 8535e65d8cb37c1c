#pragma once

#include <vector>

#include "model/diagram/diagram_state.h"

namespace netprot {

class TComp;

// The user equations (curve group 12) a PGQ relay's elements use. The relay keeps the
// name and formula of each element's equation in its information lines, so that a diagram
// read later finds the equation again in its own list whatever its position there.

// The information line of group g (1..6) and element e (1..3) that holds the equation's
// name; the formula is the next line.
constexpr int EquationInfoLine(int group, int element) { return (group - 1) * 6 + 2 * (element - 1); }

// A relay's 36 information lines (six per group); missing ones are added blank (" ").
inline constexpr int kRelayInfoLines = 36;
void EnsureInfoLines(TComp& relay);

// The information line of a recloser or user-defined relay's column c (1..6) in group g
// (1..6), which holds the column's description; 1 for a group or column outside.
constexpr int InfoLineIndex(int group, int column) {
  if (group < 1 || group > 6 || column < 1 || column > 6) return 1;
  return (group - 1) * 6 + column - 1;
}

// Stores the name and formula of the user equation element `element` of group `group` uses
// (curve group 12, curve k: the diagram's equation k) into the information lines; " " and
// " " for any other curve group or an equation the diagram does not have. Only PGQ relays
// keep them.
void EquationToInfoIf(TComp& relay, int group, int element, float curveGroup, float curve);

// Adds the raw lines of every user equation the relay's six groups use (curve group 12,
// curve 1..number of equations) to `lists`, each equation once.
void CollectPQEquations(const TComp& relay, std::vector<TextList>& lists);

}  // namespace netprot
