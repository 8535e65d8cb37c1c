#pragma once

#include <algorithm>
#include <optional>

#include "platform/geometry.h"

namespace netprot {

// The box's top left moved as little as keeps it inside the area (its top left first when
// the area is smaller).
inline Point KeptInside(Point at, Size box, Size area) {
  return {std::max(0, std::min(at.x, area.width - box.width)), std::max(0, std::min(at.y, area.height - box.height))};
}

// A small control dragged by the mouse: a move without the left button keeps the pointer's
// place on the control as the grab point; a move with it shifts the control by the
// pointer's distance from that point, so that the point stays under the pointer. A press
// grabs where it is.
class GrabDrag {
 public:
  // (x, y): the pointer relative to the control.
  void Press(int x, int y) { grab_ = {x, y}; }
  // The shift of the control.
  Point Move(int x, int y, bool leftHeld) {
    if (!leftHeld) {
      grab_ = {x, y};
      return {};
    }
    return {x - grab_.x, y - grab_.y};
  }
  // The control at `at`, of size `box`, dragged inside its parent's area: its new top left,
  // none when it stays.
  std::optional<Point> MoveInside(int x, int y, bool leftHeld, Point at, Size box, Size area) {
    const Point shift = Move(x, y, leftHeld);
    if (shift.x == 0 && shift.y == 0) return std::nullopt;
    return KeptInside({at.x + shift.x, at.y + shift.y}, box, area);
  }

 private:
  Point grab_;
};

}  // namespace netprot
