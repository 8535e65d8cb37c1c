#pragma once

namespace netprot {

class TComp;

// The groups of component types whose parameters open in a parameter window instead of
// the in-place edit panel when the main window's "show param. windows" box is ticked.
enum class ParamWindowGroup { Lines, Transformers, Machines, Capacitors, Feeders, Loads };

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
  virtual void ClearActiveControl() {}
  // Closes the label editor of a component about to be destroyed.
  virtual void CloseLabelEditor(const TComp& /*component*/) {}
  // The main window's "show param. windows" box of the group is ticked.
  virtual bool ShowParamWindow(ParamWindowGroup /*group*/) const { return false; }
  // A component (with its label and pictures) moved and must be repainted.
  virtual void ComponentMoved(const TComp& /*component*/) {}
  // Lets the window system handle pending events during a long release.
  virtual void ProcessMessages() {}
  // Every component of the component list was destroyed: clear the moving image, the
  // phasor windows and the windows that showed a component.
  virtual void ComponentsFreed() {}
};

}  // namespace netprot
