#pragma once

#include "model/diagram/param_window_groups.h"

namespace netprot {

class TComp;
class TCompSet;

// What windows and commands ask of the diagram editor: its in-place edit panel and its
// Delete key. The composition hands the diagram editor's to those that use it. What the
// diagram announces to the editor goes through `DiagramEvents`.
class EditorServices {
 public:
  virtual ~EditorServices() = default;

  // Closes the open edit panel, its values stored, and clears the active control: every
  // calculation, export and file command starts so.
  virtual void Deactivate() = 0;
  // Hides the in-place edit panel and remembers whose panel was open.
  virtual void HideParamPanel() = 0;
  // The diagram's Delete key: the selection, or the component whose panel is open, goes.
  virtual void DeleteKey() = 0;
  // The component opens as a left click on it opens it: selected, its parameter panel and
  // results shown and its type's window opened; nothing starts to move with the pointer.
  // Without a diagram editor nothing opens.
  virtual void OpenAsClicked(TComp& component) = 0;
};

// The one that does nothing: for what is made before the editor, and for tests.
EditorServices& NoEditorServices();

// The Delete key pressed in a parameter or settings window (no input of the window took
// it): while a component's edit panel is open, the diagram deletes as its own Delete key
// does. True when the key went to the diagram.
bool PassDeleteKeyToDiagram(const TCompSet& diagram, EditorServices& editor);

}  // namespace netprot
