#include "editor/group_move.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>
#include <utility>
#include <vector>

#include "editor/editor_port.h"
#include "editor/selection.h"
#include "model/component/component.h"
#include "model/component/component_picture.h"
#include "model/diagram/diagram.h"
#include "model/diagram/undo_record.h"
#include "model/text/grid_helpers.h"

namespace netprot {

namespace {

constexpr int kCellHalf = 16;  // half of the 32 x 32 cell a coloured wire is centred on
// Alt moves of a Ctrl-click group shorter than this are dropped.
constexpr int kSmallestAltMove = 8;
// A group move of at most this many pixels in both directions records no undo step.
constexpr int kLargestUnrecordedMove = 15;

void Shift(Rect& r, int dx, int dy) {
  r.left += dx;
  r.right += dx;
  r.top += dy;
  r.bottom += dy;
}

}  // namespace

std::optional<Point> ArrowShift(int key, bool shift) {
  if (key < keys::kPageUp || key > keys::kDown) return std::nullopt;
  const int steps = shift || key <= keys::kHome ? kLongScrollSteps : 1;
  const int d = kScrollStep * steps;
  switch (key) {
    case keys::kPageUp:
    case keys::kUp:
      return Point{0, d};
    case keys::kEnd:
    case keys::kRight:
      return Point{-d, 0};
    case keys::kHome:
    case keys::kLeft:
      return Point{d, 0};
    default:
      return Point{0, -d};  // PgDn, Down
  }
}

void MoveBody(TComp& c, int left, int top) {
  const int dx = left - c.Left();
  const int dy = top - c.Top();
  c.SetCoord(left, top);
  // SetCoord carries the attachments along; they stay where they are.
  if (ComponentLabel* label = c.pLabel_s()) {
    label->left -= dx;
    label->top -= dy;
  }
  for (PlacedImage* image : {c.GetpImage(), c.pClrWire()}) {
    if (image == nullptr) continue;
    image->left -= dx;
    image->top -= dy;
  }
}

void RecentreColourWire(TComp& c) {
  PlacedImage* wire = c.pClrWire();
  if (wire == nullptr) return;
  wire->top = c.Top() + c.GetXYsnap().y + kCellHalf - wire->height / 2;
  wire->left = c.Left() + c.GetXYsnap().x + kCellHalf - wire->width / 2;
}

GroupMoves::GroupMoves(TCompSet& diagram, EditorPort& port, Selection& selection, std::optional<PopupMenuState>& popup,
                       std::function<void()> deactivate)
    : diagram_(diagram), port_(port), selection_(selection), popup_(popup), deactivate_(std::move(deactivate)) {}

bool GroupMoves::CompListMove(std::span<const CompHandle> list, int dx, int dy) {
  // The callers keep an undo step only for a move of more than one grid step less a pixel,
  // measured as the pointer went; shorter moves still land on the grid.
  const bool moved = std::abs(dx) > kLargestUnrecordedMove || std::abs(dy) > kLargestUnrecordedMove;
  // A component listed twice (the overlap search lists one per partner) moves once.
  std::vector<CompHandle> distinct;
  std::unordered_set<const TComp*> seen;
  for (CompHandle c : list)
    if (diagram_.IsListed(c) && seen.insert(c).second) distinct.push_back(c);
  if (distinct.empty()) return moved;

  bool changed = false;
  for (CompHandle c : distinct) {
    const Point before{c->Left(), c->Top()};
    c->MoveSnap(true, c->Left() + dx, c->Top() + dy, c->Left(), c->Top());
    RecentreColourWire(*c);
    ShowSelectedAgain(*c, diagram_);
    changed = changed || before != Point{c->Left(), c->Top()};
  }
  if (changed) diagram_.SetModified(true);
  if (diagram_.Editing().filterHighlight) selection_.RedrawFilterHighlight();
  port_.RefreshZoomWindow();
  return moved;
}

void GroupMoves::RecordGroupMove(int dx, int dy) {
  // The step keeps a copy of the selection; a component listed twice would be moved
  // twice by its undo.
  std::vector<CompHandle>& list = selection_.List();
  std::unordered_set<const TComp*> seen;
  std::erase_if(list, [&seen](CompHandle c) { return !seen.insert(c).second; });
  // The step keeps the distance the group went on the grid: undone, the components on it and
  // the drawings come back exactly (a half step taken back would round on to the next one).
  UndoLists& undo = diagram_.Undo();
  undo.moveDx = SnapToGrid(dx);
  undo.moveDy = SnapToGrid(dy);
  SaveForUndo(diagram_, UndoKind::GroupMove);
}

void GroupMoves::SchCompMove(int dx, int dy) {
  if (CompListMove(selection_.List(), dx, dy)) RecordGroupMove(dx, dy);
  if (diagram_.Editing().automaticUnselect) {
    selection_.HideMovingImage();
    selection_.HideCtrlImage();
    selection_.CopyToPrevList();
    selection_.List().clear();
  } else {
    selection_.DrawMovImg(selection_.selRect, true);
  }
  port_.Repaint();
}

Point GroupMoves::GetMoves() const {
  return {selection_.moving.bounds.left - selection_.savedLeft - selection_.dragScroll.x,
          selection_.moving.bounds.top - selection_.savedTop - selection_.dragScroll.y};
}

// --- keys --------------------------------------------------------------------------------------

void GroupMoves::ShiftWholeDiagram(int dx, int dy, ZoomIndicator indicator) {
  // Deleted components move with the diagram, so that an undelete puts them back where
  // their connections are.
  for (CompHandle c : diagram_.Lists().components) c->IncrCoord(dx, dy);
  for (CompHandle c : diagram_.Lists().hidden) c->IncrCoord(dx, dy);
  // The zoom window learns of the shift before anything refreshes it (the drawings' repaint
  // does): a refresh first would take the shift for a moved picture and move it once more.
  if (indicator == ZoomIndicator::Follows) port_.ZoomIndicatorMoved(dx, dy);
  if (diagram_.Editing().filterHighlight) selection_.RedrawFilterHighlight();
  UndoLists& undo = diagram_.Undo();
  undo.moveDx = dx;
  undo.moveDy = dy;
  SaveForUndo(diagram_, UndoKind::ShiftAll);
  if (dx != 0 || dy != 0) diagram_.SetModified(true);
  port_.ShiftGraphics(dx, dy);
  port_.MoveCoordinationMarks(dx, dy);
}

void GroupMoves::KeyShift(int key, Modifiers modifiers) {
  const std::optional<Point> shift = ArrowShift(key, modifiers.shift);
  if (!shift) return;
  const int dx = shift->x;
  const int dy = shift->y;
  Selection& s = selection_;

  if (!modifiers.alt) ShiftWholeDiagram(dx, dy);

  if (s.moving.visible && !s.filterOverlay && !s.movingDragging) {
    if (modifiers.alt) {
      Shift(s.moving.bounds, -dx, -dy);
      s.movOffset.x -= dx;
      s.movOffset.y -= dy;
      Shift(s.selRect, -dx, -dy);
    } else {
      Shift(s.moving.bounds, dx, dy);
      Shift(s.selRect, dx, dy);
      s.savedLeft = s.moving.bounds.left;
      s.savedTop = s.moving.bounds.top;
      s.DrawMovImg(s.selRect, true);
    }
  }
  if (s.control.visible && !s.groupDrag) {
    if (modifiers.alt)
      Shift(s.control.bounds, -dx, -dy);
    else
      Shift(s.control.bounds, dx, dy);
  }
  if (s.groupDrag || s.movingDragging) {
    s.dragScroll.x += dx;
    s.dragScroll.y += dy;
  }

  s.bandDrawn = false;
  const char direction = diagram_.Editing().autoScrollDirection;
  if (direction != ' ' && s.bandActive) {
    // The band's anchor stays with the components under it.
    s.bandStart.x += dx;
    s.bandStart.y += dy;
    s.bandDrawn = true;
  }
  port_.Repaint();
}

void GroupMoves::AltDown() {
  if (selection_.control.visible) selection_.altStart = {selection_.control.bounds.left, selection_.control.bounds.top};
}

void GroupMoves::AltUp() {
  Selection& s = selection_;
  const bool movingShown = s.moving.visible && !s.filterOverlay;
  if (movingShown) {
    s.movOffset = {};
    const Point d = GetMoves();
    port_.ShiftSelectedGraphics(d.x, d.y);
    SchCompMove(d.x, d.y);
    s.savedLeft = s.moving.bounds.left;
    s.savedTop = s.moving.bounds.top;
  } else if (s.control.visible) {
    const int dx = s.control.bounds.left - s.altStart.x;
    const int dy = s.control.bounds.top - s.altStart.y;
    if (std::abs(dx) >= kSmallestAltMove || std::abs(dy) >= kSmallestAltMove) {
      if (CompListMove(s.List(), dx, dy)) RecordGroupMove(dx, dy);
      port_.Repaint();
    }
    s.dragScroll = {};
  }
  if (movingShown || s.control.visible) port_.RefreshZoomWindow();
}

// --- the moving image's share of the mouse -----------------------------------------------

void GroupMoves::MovingMouseDown(MouseButton button, Modifiers modifiers, int x, int y) {
  Selection& s = selection_;
  deactivate_();
  if (button == MouseButton::Right) {
    PopupMenuState menu;
    for (int k = 0; k + 1 < kPopupEntries; ++k) menu.entries[static_cast<std::size_t>(k)].enabled = false;
    popup_ = menu;
    return;
  }
  if (button != MouseButton::Left || s.movingDragging) return;
  s.movingPrevious = {x, y};
  if (!modifiers.ctrl) {
    s.movingDown = {x, y};
    s.savedLeft = s.moving.bounds.left;
    s.savedTop = s.moving.bounds.top;
    s.movingDragging = true;
    return;
  }
  // Ctrl-click on a carried component takes it out of the selection.
  std::vector<CompHandle>& list = s.List();
  for (auto at = list.begin(); at != list.end(); ++at) {
    const TComp& c = **at;
    const int left = c.Left() - s.moving.bounds.left;
    const int top = c.Top() - s.moving.bounds.top;
    if (left < x && x < left + c.Width() && top < y && y < top + c.Height()) {
      std::erase_if(s.moving.frames, [&c](const OverlayFrame& f) { return f.component == &c; });
      list.erase(at);
      port_.Repaint();
      return;
    }
  }
}

void GroupMoves::MovingMouseMove(int x, int y) {
  Selection& s = selection_;
  if (!s.movingDragging) return;
  const int windowX = s.moving.bounds.left + x;
  const int windowY = s.moving.bounds.top + y;
  const int ix = x - s.movingDown.x;
  const int iy = y - s.movingDown.y;
  Shift(s.moving.bounds, ix, iy);
  Shift(s.selRect, ix, iy);
  s.StartMoveTimerIf(windowX, windowY);
  if (s.control.visible) Shift(s.control.bounds, ix, iy);
  s.movingPrevious = {x, y};
  port_.Repaint();
}

void GroupMoves::MovingMouseUp() {
  Selection& s = selection_;
  if (s.movingDragging) {
    s.movingDragging = false;
    // Each component lands on the grid nearest to its place moved by the image's own
    // displacement, and only that displacement decides whether the move is undoable. What
    // stands on the grid (the drawings, the marks on buses, the frames of the image) goes
    // the snapped distance, as the components on the grid do.
    const Point d = GetMoves();
    const Point snapped{SnapToGrid(d.x), SnapToGrid(d.y)};
    port_.ShiftSelectedGraphics(snapped.x, snapped.y);
    Shift(s.selRect, snapped.x - d.x, snapped.y - d.y);
    SchCompMove(d.x, d.y);
    port_.RefreshZoomWindow();
    if (!diagram_.Editing().automaticUnselect) {
      s.savedLeft = s.moving.bounds.left;
      s.savedTop = s.moving.bounds.top;
    }
    port_.MoveCoordinationMarks(snapped.x, snapped.y);
    s.dragScroll = {};
  }
  s.movingDragging = false;
  s.StopMoveTimer();
}

}  // namespace netprot
