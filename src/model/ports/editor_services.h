#pragma once

namespace netprot {

class TComp;
class TCompSet;

// The groups of component types whose parameters open in a parameter window instead of
// the in-place edit panel when the main window's "show param. windows" box is ticked. The
// three-winding transformer keeps its edit panel; its box only opens the window as well.
enum class ParamWindowGroup {
  Lines,
  Transformers,
  Machines,
  Capacitors,
  Feeders,
  Loads,
  ThreeWindingTransformers,
  CurrentTransformers,
  PgqRelays,
  ElectromechanicalRelays,
  RecloserRelays,
  UserDefinedRelays,
};

// The bit of the group in `DiagramSettings::paramWindowGroups`, and whether the groups hold it.
constexpr unsigned ParamWindowGroupBit(ParamWindowGroup group) { return 1u << static_cast<unsigned>(group); }
constexpr bool HasParamWindowGroup(unsigned groups, ParamWindowGroup group) {
  return (groups & ParamWindowGroupBit(group)) != 0;
}

// Who leaves the in-place edit panel: the Cancel button discards the edit, the Apply
// button stores it and keeps the panel, the diagram stores it and closes the panel.
enum class EditPanelSender { Diagram, Cancel, Apply };

// What the diagram asks of its editor: the in-place edit panel, the label editor and the
// selection. The diagram editor implements it; until it exists these do nothing. What the
// diagram announces to windows goes through `DiagramEvents` instead.
class EditorServices {
 public:
  virtual ~EditorServices() = default;

  // Leaves the edit panel as its value editor's exit does for the sender.
  virtual void ExitEditPanel(EditPanelSender /*sender*/) {}
  virtual void ClearActiveControl() {}
  // Hides the in-place edit panel and remembers whose panel was open.
  virtual void HideParamPanel() {}
  // The diagram's Delete key: the selection, or the component whose panel is open, goes.
  virtual void DeleteKey() {}
};

// The Delete key pressed in a parameter or settings window (no input of the window took
// it): while a component's edit panel is open, the diagram deletes as its own Delete key
// does. True when the key went to the diagram.
bool PassDeleteKeyToDiagram(TCompSet& diagram);

}  // namespace netprot
