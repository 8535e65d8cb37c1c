/*
 * Turns pointer positions, taken relative to the moving panel, into shifts; the anchor stays put
 * while the button is held.
 */
#include "settings/panel_drag.h"

namespace netprot {

void PanelDrag::Press(int x, int y) {
  anchor_ = {x, y};
  dragged_ = false;
}

Point PanelDrag::Move(int x, int y, bool leftHeld) {
  if (!leftHeld) {
    anchor_ = {x, y};
    return {};
  }
  const Point shift{x - anchor_.x, y - anchor_.y};
  if (shift.x != 0 || shift.y != 0) dragged_ = true;
  return shift;
}

}  // namespace netprot
