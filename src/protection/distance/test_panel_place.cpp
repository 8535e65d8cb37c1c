/*
 * Puts the test panel at its remembered corner, or at the top right while none is remembered; only
 * a move that yields a position changes it.
 */
#include "protection/distance/test_panel_place.h"

namespace netprot {

Point TestPanelPlace::At(Size panel, Size area) const {
  return KeptInside(placed_.value_or(Point{area.width - panel.width, 0}), panel, area);
}

std::optional<Point> TestPanelPlace::Move(int x, int y, bool leftHeld, Point panelAt, Size panel, Size area) {
  const std::optional<Point> moved = drag_.MoveInside(x, y, leftHeld, panelAt, panel, area);
  if (moved) placed_ = moved;
  return moved;
}

}  // namespace netprot
