#pragma once

#include <optional>

#include "platform/geometry.h"
#include "platform/grab_drag.h"

namespace netprot {

// Where the activation test panel lies over a distance window's R-X diagram: at its top
// right corner until the user drags it with the left button, then where it was left. The
// place is remembered, so that laying the window out again keeps it, and it stays inside
// the diagram (its top left corner first when the diagram is smaller than the panel).
class TestPanelPlace {
 public:
  // The panel's top left over an area of the given size.
  Point At(Size panel, Size area) const;
  // The left button went down at (x, y) on the panel, relative to it.
  void Press(int x, int y) { drag_.Press(x, y); }
  // The pointer moved to (x, y) on the panel, relative to it: the panel's new top left
  // while the left button is held, none when it stays.
  std::optional<Point> Move(int x, int y, bool leftHeld, Point panelAt, Size panel, Size area);

 private:
  GrabDrag drag_;
  std::optional<Point> placed_;
};

}  // namespace netprot
