/*
 * Decides from the component's top-left corner alone whether it is hard to see, and if so moves
 * the whole diagram rather than the component.
 */
#include "editor/centre_on_comp.h"

#include "editor/editor_port.h"
#include "editor/group_move.h"
#include "model/component/component.h"
#include "model/text/grid_helpers.h"

namespace netprot {

namespace {

constexpr int kEdgeMargin = 30;
constexpr int kTopMargin = 50;
constexpr int kMenuMargin = 8;

bool NeedsMove(const CentreFrame& frame, int left, int top) {
  if (left < kEdgeMargin || left > frame.width - kEdgeMargin || top < kTopMargin || top > frame.height - kEdgeMargin)
    return true;
  const Rect& m = frame.menu;
  return m.left - kMenuMargin < left && left < m.right + kMenuMargin && m.top - kMenuMargin < top &&
         top < m.bottom + kMenuMargin;
}

}  // namespace

Point CentreOnComp(GroupMoves& moves, EditorPort& port, const CentreFrame& frame, const TComp& component) {
  if (NeedsMove(frame, component.Left(), component.Top())) {
    // Both axes shift even if only one was out of range. In a window 800 wide, a component at 1000
    // gives SnapToGrid(600) and lands near 400.
    const int sx = SnapToGrid(component.Left() - frame.width / 2);
    const int sy = SnapToGrid(component.Top() - frame.height / 2);
    moves.ShiftWholeDiagram(-sx, -sy);
    port.Repaint();
  }
  // Read after the shift, so that the marker goes to the new place.
  return {component.Left(), component.Top()};
}

}  // namespace netprot
