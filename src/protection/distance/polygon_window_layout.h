#pragma once

#include <algorithm>

#include "platform/geometry.h"

namespace netprot {

// Where the polygon window's zone-reach panels and its "H" box stand beside the parameter
// grid. Coordinates are those of the widget both lie on.

// A zone-reach panel: one pixel left of the grid's outer left, its top one pixel above the
// grid's top plus the offset of the first row it covers from the grid's first row shown
// (that row's index less the top row's, times the row height with its grid line), so that
// the reach grid inside it at (1, 1) lays its cells on the rows it replaces and follows the
// grid's scrolling.
constexpr Point ReachPanelAt(Point gridTopLeft, int rowOffset) {
  return {gridTopLeft.x - 1, gridTopLeft.y + rowOffset - 1};
}
// The panel has left the grid's top edge: its first row lies above the rows shown.
constexpr bool ReachPanelAboveGrid(Point panelAt, Point gridTopLeft) { return panelAt.y < gridTopLeft.y; }

// The gap between the grid's right edge and the "H" box.
inline constexpr int kInductanceBoxGap = 4;
// The "H" box: right of the grid, level with the reactance row it converts (centred on the
// row); a row scrolled out of the grid's rows shown leaves the box at the nearer end of
// them. `rows` spans the grid's rows shown, `rowTop` is the row's top in the same
// coordinates.
constexpr Point InductanceBoxAt(const Rect& grid, const Rect& rows, int rowTop, int rowHeight, Size box) {
  const int level = rowTop + (rowHeight - box.height) / 2;
  // Rows shorter than the box: it keeps their top rather than rise above them.
  const int lowest = std::max(rows.top, rows.bottom - box.height);
  return {grid.right + kInductanceBoxGap, std::clamp(level, rows.top, lowest)};
}
// The width the grid's column keeps free right of the grid for the box.
constexpr int InductanceStripWidth(Size box) { return kInductanceBoxGap + box.width; }

}  // namespace netprot
