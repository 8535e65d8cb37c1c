/*
 * Turns a press, move and release on a palette entry into a new diagram component. Mouse_Down
 * records the home position and sets dragging_, Mouse_Move shifts the entry itself, and Mouse_Up
 * hands the dragged box to the host and sends the entry home. CancelDrag ends the same state
 * without creating anything.
 */
#include "model/palette/palette_drag.h"

#include "model/kinds/annotations.h"
#include "model/types/component_type.h"

namespace netprot {

bool DropInsideMenu(const Rect& menu, int left, int top, int width, int height) {
  // The left and top edges reach out by half the entry's size: with menu.left 100 and width 40,
  // left 81 is inside and 80 is not.
  return menu.left - width / 2 < left && left < menu.right && menu.top - height / 2 < top && top < menu.bottom;
}

void Telcomp::Mouse_Down(PaletteDragHost& host, MouseButton button, int /*shift*/, int x, int y) {
  if (host.MessageButtonVisible() && typeName_ != kDummy) {
    host.ShowMessageBox(kNotVisibleMessage);
    return;
  }
  if (host.PaletteLocateMode()) {
    host.LocateComp(*this);
    return;
  }
  // A second press during a drag must not overwrite the home position.
  if (dragging_ != 0 || button != MouseButton::Left) return;
  homeTop_ = top_;
  homeLeft_ = left_;
  dragging_ = 1;
  dragStart_ = {x, y};
  host.ClearActiveControl();
  if (IsMutual()) width_ = kMutualDragWidth;
}

void Telcomp::Mouse_Move(PaletteDragHost& host, int x, int y) {
  host.ClearOverCopyCutFlag();
  if (host.PaletteLocateMode() || dragging_ == 0) return;
  // The pointer is measured from the entry, which moves along, so dragStart_ stays fixed: pressed
  // at x 5, now at 12, left_ 100 becomes 107.
  top_ = y + top_ - dragStart_.y;
  left_ = x + left_ - dragStart_.x;
}

void Telcomp::Mouse_Up(PaletteDragHost& host, MouseButton button, int shift, int x, int y) {
  // Only a drag this entry started drops a component: a release after a refused press
  // (other button, message shown, locate mode) must not create one at the palette.
  if (!host.PaletteLocateMode() && dragging_ != 0) {
    dragging_ = 0;
    host.SetDropInProgress(true);
    TComp* created = nullptr;
    if (!DropInsideMenu(host.ComponentMenuBounds(), left_, top_, width_, height_))
      created = host.NewComp(*this, Rect{left_, top_, left_ + width_, top_ + height_});
    // The entry goes home only now, because the box for NewComp needed the dragged position.
    top_ = homeTop_;
    left_ = homeLeft_;
    if (created != nullptr) {
      host.ComponentMouseDown(*created, button, shift, x, y);
      host.ComponentMouseUp(*created, button, shift, x, y);
      if (typeName_ != kDummy) host.SaveNewForUndo(*created);
      host.RefreshZoomWindow();
    }
    host.SetDropInProgress(false);
  }
  if (IsMutual()) width_ = kMutualPaletteWidth;
}

void Telcomp::CancelDrag() {
  if (dragging_ == 0) return;
  dragging_ = 0;
  top_ = homeTop_;
  left_ = homeLeft_;
  if (IsMutual()) width_ = kMutualPaletteWidth;
}

}  // namespace netprot
