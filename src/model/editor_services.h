#pragma once

#include <string>
#include <string_view>

#include "platform/geometry.h"

namespace netprot {

class TComp;
struct HelpNote;

// The groups of component types whose parameters open in a parameter window instead of
// the in-place edit panel when the main window's "show param. windows" box is ticked.
enum class ParamWindowGroup { Lines, Transformers, Machines, Capacitors, Feeders, Loads };

// Who leaves the in-place edit panel: the Cancel button discards the edit, the Apply
// button stores it and keeps the panel, the diagram stores it and closes the panel.
enum class EditPanelSender { Diagram, Cancel, Apply };

// The inputs the per-unit calculator opens with.
struct PerUnitCalcInput {
  std::string voltage;  // base voltage and power as compact number texts
  bool voltageHasDecimalPoint = false;
  std::string power;
  bool powerHasDecimalPoint = false;
  std::string percent1 = "1";
  std::string percent2 = "1";
  friend bool operator==(const PerUnitCalcInput&, const PerUnitCalcInput&) = default;
};

// What components and the diagram need of diagram editing and display. The editor
// implements it; until it exists these do nothing.
class EditorServices {
 public:
  virtual ~EditorServices() = default;

  // Drops the component's marker from the zoom window.
  virtual void RemoveCompFromCtrlList(const TComp& /*component*/) {}
  // Hides the in-place edit panel and remembers whose panel was open.
  virtual void HideParamPanel() {}
  // Closes the edit panel, when it is open, on behalf of a component being deleted.
  virtual void ExitParamPanel(TComp& /*sender*/) {}
  // Leaves the edit panel as its value editor's exit does for the sender.
  virtual void ExitEditPanel(EditPanelSender /*sender*/) {}
  virtual void ClearActiveControl() {}
  // Closes the label editor of a component about to be destroyed.
  virtual void CloseLabelEditor(const TComp& /*component*/) {}
  // The main window's "show param. windows" box of the group is ticked.
  virtual bool ShowParamWindow(ParamWindowGroup /*group*/) const { return false; }
  // A component (with its label and pictures) moved and must be repainted.
  virtual void ComponentMoved(const TComp& /*component*/) {}
  // Lets the window system handle pending events during a long release.
  virtual void ProcessPendingEvents() {}
  // Every component of the component list was destroyed: clear the moving image and the
  // windows that showed a component.
  virtual void ComponentsFreed() {}
  // Selects every component lying exactly on top of another one.
  virtual void OnTopOfAnother() {}

  // Shows a type's help note in the given bounds.
  virtual void ShowHelpNote(const HelpNote& /*note*/, const Rect& /*bounds*/) {}
  // Opens the per-unit calculator with the inputs, recomputed.
  virtual void OpenPerUnitCalculator(const PerUnitCalcInput& /*input*/) {}
  // The one-line message label, `width` pixels wide.
  virtual void ShowOneMessage(std::string_view /*text*/, int /*width*/) {}
  // A modal message box.
  virtual void ShowMessageBox(std::string_view /*text*/) {}
};

}  // namespace netprot
