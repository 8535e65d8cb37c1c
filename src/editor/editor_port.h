#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/editor_input.h"
#include "model/diagram/undo_op.h"
#include "platform/geometry.h"
#include "platform/ports.h"

namespace netprot {

class TComp;
struct HelpNote;

// The component popup menu as the editor prepares it: one entry per menu item, in the
// menu's order (colours 0..5, separators, "Filter" 7, "Symbol" 9, "delete" 11, "in use"
// 13, the two parameter-clipboard items 15 and 16, the undo-paste item 17). The view
// leaves the undo-paste item as it was; the tags name the component the commands act on.
inline constexpr int kPopupEntries = 18;
struct PopupEntry {
  bool enabled = true;
  bool checked = false;
  TComp* tag = nullptr;  // the component the entry's command acts on
};
struct PopupMenuState {
  TComp* component = nullptr;  // none: the menu of the moving image
  std::array<PopupEntry, kPopupEntries> entries{};
};

// A name and its value, as the parameter table shows them.
struct ParameterRow {
  std::string name;
  std::string value;
  friend bool operator==(const ParameterRow&, const ParameterRow&) = default;
};

// What the diagram editor needs of the windows around it. The Qt view implements it.
class EditorPort {
 public:
  virtual ~EditorPort() = default;

  // --- the main window ---------------------------------------------------------------------
  virtual void Repaint() = 0;
  virtual void SetCursor(CursorShape shape) = 0;
  // The 150 ms timer of edge scrolling; every tick calls `DiagramEditor::MoveTimerTick`.
  virtual void SetMoveTimer(bool running) = 0;
  // The window's active control loses the focus (the view drops its keyboard focus).
  virtual void ClearActiveControl() = 0;
  // The main window's own handler of a click on a component, run first.
  virtual void ComponentClicked(TComp& component) = 0;
  virtual void ShowMessageBox(std::string_view text) = 0;
  // The one-line message on the message button, with its OK glyph.
  virtual void ShowButtonMessage(std::string_view text) = 0;
  virtual bool MessageButtonVisible() const = 0;
  virtual void HideMessageButton() = 0;
  // The size of a component's label as the view draws it.
  virtual Size LabelSize(const TComp& component) const = 0;
  // The floating component menu; a palette entry dropped on it makes nothing.
  virtual Rect ComponentMenuBounds() const = 0;

  // --- state the view shows, changed ---------------------------------------------------
  virtual void PanelChanged() = 0;
  virtual void LabelEditorChanged() = 0;
  virtual void ShowPopupMenu(const PopupMenuState& menu) = 0;

  // --- the notes memo ----------------------------------------------------------------------
  virtual bool NotesMemoVisible() const = 0;
  virtual void ShowNotesMemo(const std::vector<std::string>& lines, int width, int height) = 0;
  virtual void HideNotesMemo() = 0;

  // --- results and the windows that follow components ----------------------------------
  // The component's result texts (its first and second result text).
  virtual void ShowResults(TComp& component) = 0;
  // A component (its label and pictures with it) moved or changed size.
  virtual void ComponentMoved(const TComp& component) = 0;
  virtual void RefreshZoomWindow() = 0;
  // The zoom window's view indicator follows a scroll of the whole diagram.
  virtual void ZoomIndicatorMoved(int dx, int dy) = 0;
  virtual void ZoomIndicatorShifted(int dx, int dy) = 0;
  // The relay coordination window's parallel-path and forbidden-bus marks.
  virtual void MoveCoordinationMarks(int dx, int dy) = 0;

  // --- parameter windows -------------------------------------------------------------------
  // The parameter table window bound to the component, with its rows.
  virtual void BindParameterWindow(TComp& component, const std::vector<ParameterRow>& rows) = 0;
  virtual bool ParameterWindowVisible() const = 0;
  virtual void RefreshParameterWindow() = 0;
  virtual void ShowParameterWindow(bool shown) = 0;
  virtual void HideHelpNote(const HelpNote& note) = 0;
  virtual bool PerUnitCalculatorVisible() const = 0;
  // The calculator's base voltage and base power texts.
  virtual std::pair<std::string, std::string> PerUnitCalculatorBases() const = 0;
  virtual void HidePerUnitCalculator(int tag) = 0;

  // --- graphical elements -------------------------------------------------------------------
  virtual void SelectGraphicsInRect(const Rect& rect) = 0;
  virtual void SelectAllGraphics() = 0;
  virtual void ShiftSelectedGraphics(int dx, int dy) = 0;
  virtual void ShiftGraphics(int dx, int dy) = 0;
  virtual GraphicsList GetSelectedGraphics() const = 0;
  virtual void PutSelectedGraphics(const GraphicsList& graphics) = 0;
  virtual void ShiftGraphicsOfList(const GraphicsList& graphics, int dx, int dy) = 0;
  // The outlines of the elements lying inside the area (edges included), relative to it.
  virtual std::vector<Rect> GraphicsFrames(const Rect& area) const = 0;

  // --- questions ----------------------------------------------------------------------------
  // A warning box: asked before a step that cannot be taken back.
  virtual DialogAnswer Warn(std::string_view text, DialogButtons buttons) = 0;
};

}  // namespace netprot
