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

// What the diagram editor needs of the windows around it. The Qt view implements it;
// every operation does nothing until it does, and the queries give "not shown".
class EditorPort {
 public:
  virtual ~EditorPort() = default;

  // --- the main window ---------------------------------------------------------------------
  virtual void Repaint() {}
  virtual void SetCursor(CursorShape /*shape*/) {}
  // The 150 ms timer of edge scrolling; every tick calls `DiagramEditor::MoveTimerTick`.
  virtual void SetMoveTimer(bool /*running*/) {}
  // The window's active control loses the focus (the view drops its keyboard focus).
  virtual void ClearActiveControl() {}
  // The main window's own handler of a click on a component, run first.
  virtual void ComponentClicked(TComp& /*component*/) {}
  virtual void ShowMessageBox(std::string_view /*text*/) {}
  // The one-line message on the message button, with its OK glyph.
  virtual void ShowButtonMessage(std::string_view /*text*/) {}
  virtual bool MessageButtonVisible() const { return false; }
  virtual void HideMessageButton() {}
  // The size of a component's label as the view draws it.
  virtual Size LabelSize(const TComp& component) const;
  // The floating component menu; a palette entry dropped on it makes nothing. By default
  // it lies far outside the diagram.
  virtual Rect ComponentMenuBounds() const { return {-10000, -10000, -10000, -10000}; }

  // --- state the view shows, changed ---------------------------------------------------
  virtual void PanelChanged() {}
  virtual void LabelEditorChanged() {}
  virtual void ShowPopupMenu(const PopupMenuState& /*menu*/) {}

  // --- the notes memo ----------------------------------------------------------------------
  virtual bool NotesMemoVisible() const { return false; }
  virtual void ShowNotesMemo(const std::vector<std::string>& /*lines*/, int /*width*/, int /*height*/) {}
  virtual void HideNotesMemo() {}

  // --- results and the windows that follow components ----------------------------------
  // The component's result texts (its first and second result text).
  virtual void ShowResults(TComp& /*component*/) {}
  // A component (its label and pictures with it) moved or changed size.
  virtual void ComponentMoved(const TComp& /*component*/) {}
  virtual void RefreshZoomWindow() {}
  // The zoom window's view indicator follows a scroll of the whole diagram.
  virtual void ZoomIndicatorMoved(int /*dx*/, int /*dy*/) {}
  virtual void ZoomIndicatorShifted(int /*dx*/, int /*dy*/) {}
  // The relay coordination window's parallel-path and forbidden-bus marks.
  virtual void MoveCoordinationMarks(int /*dx*/, int /*dy*/) {}
  // The relay chart shows this component: its caption follows the new label.
  virtual void LabelChanged(TComp& /*component*/) {}

  // --- parameter windows -------------------------------------------------------------------
  // The parameter table window bound to the component, with its rows.
  virtual void BindParameterWindow(TComp& /*component*/, const std::vector<ParameterRow>& /*rows*/) {}
  virtual bool ParameterWindowVisible() const { return false; }
  virtual void RefreshParameterWindow() {}
  virtual void ShowParameterWindow(bool /*shown*/) {}
  virtual void HideHelpNote(const HelpNote& /*note*/) {}
  virtual bool PerUnitCalculatorVisible() const { return false; }
  // The calculator's base voltage and base power texts.
  virtual std::pair<std::string, std::string> PerUnitCalculatorBases() const { return {}; }
  virtual void HidePerUnitCalculator(int /*tag*/) {}

  // --- graphical elements -------------------------------------------------------------------
  virtual void SelectGraphicsInRect(const Rect& /*rect*/) {}
  virtual void SelectAllGraphics() {}
  virtual void ShiftSelectedGraphics(int /*dx*/, int /*dy*/) {}
  virtual void ShiftGraphics(int /*dx*/, int /*dy*/) {}
  virtual GraphicsList GetSelectedGraphics() const { return {}; }
  virtual void PutSelectedGraphics(const GraphicsList& /*graphics*/) {}
  virtual void ShiftGraphicsOfList(const GraphicsList& /*graphics*/, int /*dx*/, int /*dy*/) {}
  // The outlines of the elements lying inside the area (edges included), relative to it.
  virtual std::vector<Rect> GraphicsFrames(const Rect& /*area*/) const { return {}; }

  // --- questions ----------------------------------------------------------------------------
  virtual DialogAnswer Confirm(std::string_view /*text*/, DialogButtons /*buttons*/) { return DialogAnswer::Cancel; }
};

}  // namespace netprot
