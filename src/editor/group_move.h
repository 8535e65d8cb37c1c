#pragma once

#include <functional>
#include <optional>
#include <span>

#include "editor/editor_input.h"
#include "model/component/comp_handle.h"
#include "platform/geometry.h"

namespace netprot {

class EditorPort;
class Selection;
class TCompSet;
class TComp;
struct PopupMenuState;

// One step of the arrow and paging keys is 16 pixels; Shift and the paging keys take 12.
inline constexpr int kScrollStep = 16;
inline constexpr int kLongScrollSteps = 12;

// The shift of the whole diagram for an arrow or paging key: the components move against
// the key, so that the view scrolls in its direction. None for other keys.
std::optional<Point> ArrowShift(int key, bool shift);

// Moves a component without its label, result image and coloured wire (a drag or a
// stretch in progress; they follow when it is released).
void MoveBody(TComp& component, int left, int top);
// Centres a component's coloured wire on its 32 x 32 cell.
void RecentreColourWire(TComp& component);

// Moving the selection as a group (a drag of the moving image, Alt with the arrow keys,
// a drag of a Ctrl-click group) and scrolling the whole diagram with the keys. A group move
// of more than 15 pixels records one undo step; every scroll records one.
class GroupMoves {
 public:
  // `deactivate` closes the editor's open edit panel, its values stored.
  GroupMoves(TCompSet& diagram, EditorPort& port, Selection& selection, std::optional<PopupMenuState>& popup,
             std::function<void()> deactivate);

  // Snaps each distinct listed component of the list to the grid at its place moved by
  // (dx, dy); whether the move is long enough to be undone (more than 15 pixels either way).
  bool CompListMove(std::span<const CompHandle> list, int dx, int dy);
  // Moves the selection by (dx, dy) with an undo step when the move is long enough, then
  // shows the selection at its new place (or drops it with "Unselect automatically").
  void SchCompMove(int dx, int dy);
  // The moving image's displacement from where the pending move is measured, less the
  // scrolling of the diagram meanwhile.
  Point GetMoves() const;
  // Records an undo step for a group move of (dx, dy), snapped to the grid.
  void RecordGroupMove(int dx, int dy);

  // Whether the zoom window's indicator follows a shift of the whole diagram; a drop of the
  // indicator has placed it already.
  enum class ZoomIndicator { Follows, Placed };
  // Every component (deleted ones too) and graphical element shifts by (dx, dy), as one
  // undo step of the whole diagram.
  void ShiftWholeDiagram(int dx, int dy, ZoomIndicator indicator = ZoomIndicator::Follows);
  // Arrow and paging keys: the whole diagram scrolls, or with Alt the shown selection
  // image moves.
  void KeyShift(int key, Modifiers modifiers);
  void AltDown();
  // Releasing Alt applies the image's displacement to the selected components.
  void AltUp();

  // The moving image's share of the mouse; points are relative to the image.
  void MovingMouseDown(MouseButton button, Modifiers modifiers, int x, int y);
  void MovingMouseMove(int x, int y);
  void MovingMouseUp();

 private:
  TCompSet& diagram_;
  EditorPort& port_;
  Selection& selection_;
  std::optional<PopupMenuState>& popup_;
  std::function<void()> deactivate_;
};

}  // namespace netprot
