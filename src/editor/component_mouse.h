#pragma once

#include <functional>
#include <optional>

#include "editor/editor_input.h"
#include "editor/editor_port.h"
#include "model/diagram/component_key.h"
#include "platform/geometry.h"

namespace netprot {

class EditPanel;
class GroupMoves;
class Selection;
class TCompSet;
class TComp;

// A stretched width stays within 16..608 pixels, a stretched height within 16..448.
inline constexpr int kShortestStretch = 16;
inline constexpr int kWidestStretch = 608;
inline constexpr int kHighestStretch = 448;
// The stretchable end of a component is this many pixels deep.
inline constexpr int kStretchZone = 6;

// Who hands a component its mouse-down: the component itself, or the palette dropping a
// new one (which opens no type window and shows no results).
enum class MouseSender { Component, Palette };

// The pointer over a component: the size arrows over the ends of a stretchable one.
CursorShape ComponentCursor(const TComp& component, int x, int y);
// The component popup menu's entries for the component.
PopupMenuState ComponentPopupMenu(TComp& component);

// A component's own mouse handling: selecting it and opening its panel, dragging it alone
// or with a Ctrl-click group, stretching wires and buses, and Ctrl-click toggling.
// Points are relative to the component.
class ComponentMouse {
 public:
  ComponentMouse(TCompSet& diagram, EditorPort& port, Selection& selection, GroupMoves& moves, EditPanel& panel,
                 std::optional<PopupMenuState>& popup, std::function<void()> clearActiveControl);

  void Down(TComp& component, MouseButton button, Modifiers modifiers, int x, int y, MouseSender sender);
  void Move(TComp& component, int x, int y);
  void Up(TComp& component, MouseButton button, int x, int y);

  bool Dragging() const { return dragging_; }
  bool Stretching() const { return stretching_; }
  // Ends a drag or stretch without applying it.
  void EndGesture() {
    dragging_ = false;
    stretching_ = false;
  }
  // Drops the drag state and the remembered pointer shape (the diagram was cleared).
  void Reset();

 private:
  void Stretch(TComp& component, int x, int y);
  void ShowNotes(const TComp& component);

  TCompSet& diagram_;
  EditorPort& port_;
  Selection& selection_;
  GroupMoves& moves_;
  EditPanel& panel_;
  std::optional<PopupMenuState>& popup_;
  std::function<void()> clearActiveControl_;

  // The pointer shape the last move left on a component; a later mouse-down reads it, so
  // the component is held by key (it may have gone and another taken its place since).
  ComponentKey cursorOwner_;
  CursorShape cursor_ = CursorShape::Default;

  bool dragging_ = false;
  bool stretching_ = false;
  bool stretchHorizontal_ = false;
  bool stretchFarEnd_ = false;
  Rect down_;        // the component's rectangle at mouse-down
  Point downPoint_;  // the mouse point at mouse-down
  Point group_;      // the control image's position at mouse-down
  Point groupOffset_;
};

}  // namespace netprot
