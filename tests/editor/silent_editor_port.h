#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/editor_port.h"
#include "model/component/component.h"

namespace netprot::testing {

// An editor port with no windows around it: nothing is shown, every window reads as hidden,
// questions are cancelled. Test doubles derive from it and record what their test watches.
class SilentEditorPort : public EditorPort {
 public:
  void Repaint() override {}
  void SetCursor(CursorShape /*shape*/) override {}
  void SetMoveTimer(bool /*running*/) override {}
  void ClearActiveControl() override {}
  void ComponentClicked(TComp& /*component*/) override {}
  void ShowMessageBox(std::string_view /*text*/) override {}
  void ShowButtonMessage(std::string_view /*text*/) override {}
  bool MessageButtonVisible() const override { return false; }
  void HideMessageButton() override {}
  // An 8-point Arial label: about six pixels a character, one line high.
  Size LabelSize(const TComp& component) const override {
    return {static_cast<int>(component.GetLabel().Caption().size()) * 6, 14};
  }
  // Far outside the diagram.
  Rect ComponentMenuBounds() const override { return {-10000, -10000, -10000, -10000}; }
  void PanelChanged() override {}
  void LabelEditorChanged() override {}
  void ShowPopupMenu(const PopupMenuState& /*menu*/) override {}
  bool NotesMemoVisible() const override { return false; }
  void ShowNotesMemo(const std::vector<std::string>& /*lines*/, int /*width*/, int /*height*/) override {}
  void HideNotesMemo() override {}
  void ShowResults(TComp& /*component*/) override {}
  void ComponentMoved(const TComp& /*component*/) override {}
  void RefreshZoomWindow() override {}
  void ZoomIndicatorMoved(int /*dx*/, int /*dy*/) override {}
  void ZoomIndicatorShifted(int /*dx*/, int /*dy*/) override {}
  void MoveCoordinationMarks(int /*dx*/, int /*dy*/) override {}
  void BindParameterWindow(TComp& /*component*/, const std::vector<ParameterRow>& /*rows*/) override {}
  bool ParameterWindowVisible() const override { return false; }
  void RefreshParameterWindow() override {}
  void ShowParameterWindow(bool /*shown*/) override {}
  void HideHelpNote(const HelpNote& /*note*/) override {}
  bool PerUnitCalculatorVisible() const override { return false; }
  std::pair<std::string, std::string> PerUnitCalculatorBases() const override { return {}; }
  void HidePerUnitCalculator(int /*tag*/) override {}
  void SelectGraphicsInRect(const Rect& /*rect*/) override {}
  void SelectAllGraphics() override {}
  void ShiftSelectedGraphics(int /*dx*/, int /*dy*/) override {}
  void ShiftGraphics(int /*dx*/, int /*dy*/) override {}
  GraphicsList GetSelectedGraphics() const override { return {}; }
  void PutSelectedGraphics(const GraphicsList& /*graphics*/) override {}
  void ShiftGraphicsOfList(const GraphicsList& /*graphics*/, int /*dx*/, int /*dy*/) override {}
  std::vector<Rect> GraphicsFrames(const Rect& /*area*/) const override { return {}; }
  DialogAnswer Warn(std::string_view /*text*/, DialogButtons /*buttons*/) override { return DialogAnswer::Cancel; }
};

}  // namespace netprot::testing
