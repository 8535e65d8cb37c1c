#include "protection/distance/test_panel_place.h"

#include <algorithm>

namespace netprot {

namespace {

Point KeptInside(Point at, Size panel, Size area) {
  return {std::max(0, std::min(at.x, area.width - panel.width)),
          std::max(0, std::min(at.y, area.height - panel.height))};
}

}  // namespace

Point TestPanelPlace::At(Size panel, Size area) const {
  return KeptInside(placed_.value_or(Point{area.width - panel.width, 0}), panel, area);
}

std::optional<Point> TestPanelPlace::Move(int x, int y, bool leftHeld, Point panelAt, Size panel, Size area) {
  const Point shift = drag_.Move(x, y, leftHeld);
  if (shift.x == 0 && shift.y == 0) return std::nullopt;
  placed_ = KeptInside({panelAt.x + shift.x, panelAt.y + shift.y}, panel, area);
  return placed_;
}

}  // namespace netprot
