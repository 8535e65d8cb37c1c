#pragma once

#include "platform/geometry.h"

namespace netprot {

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

 private:
  Point grab_;
};

}  // namespace netprot
