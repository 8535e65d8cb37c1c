#pragma once

#include "platform/geometry.h"

namespace netprot {

// A panel or memo the user drags with the left button. The pointer is seen relative to the
// panel: while the button is held each move shifts the panel by the pointer's distance from
// where it was last seen without the button (or pressed), so that the pointer keeps its
// place on the panel as the panel follows it.
class PanelDrag {
 public:
  // The left button went down at (x, y): no drag yet.
  void Press(int x, int y);
  // The pointer moved to (x, y): the shift to give the panel (none without the button).
  Point Move(int x, int y, bool leftHeld);
  // The panel moved since the last press: a release ends a drag, not a click.
  bool Dragged() const { return dragged_; }

 private:
  Point anchor_;
  bool dragged_ = false;
};

}  // namespace netprot
