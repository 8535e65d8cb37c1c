#pragma once

#include <string>
#include <string_view>

#include "editor/editor_input.h"
#include "model/component/comp_handle.h"
#include "model/component/component.h"
#include "model/diagram/component_key.h"
#include "platform/geometry.h"

namespace netprot {

class EditorPort;
class TCompSet;

// A label or a description is one field of the saved component record, whose fields are
// separated by ';' and whose record lines end at CR or LF: such a character would shift
// every later field, so editors refuse it.
bool AcceptsFieldChar(char ch);
// The text without the characters a field cannot hold.
std::string RefuseFieldSeparators(std::string_view text);
// Stores a description text of set 0 as a description editor hands it over.
void SetDescription(TComp& component, DescrSlot slot, std::string_view text);

// The in-place label editor as the view shows it: an edit box 32 pixels under the label.
struct LabelEditorState {
  bool open = false;
  CompHandle component = nullptr;
  std::string text;
  Rect bounds;
};

// Component labels: dragged freely with the left button (no snapping), edited in place,
// and the right button toggles the component's filter mark. Points are relative to the
// label.
class LabelEditing {
 public:
  LabelEditing(TCompSet& diagram, EditorPort& port);

  const LabelEditorState& Editor() const { return editor_; }
  bool Dragging() const { return !dragging_.Empty(); }

  void ToggleFilter(TComp& component);
  void StartDrag(TComp& component, int x, int y);
  void Move(int x, int y);
  void EndDrag();

  // Opens the editor on the label unless one is open already.
  void OpenEditor(TComp& component, Size labelSize);
  // The editor's text as typed; characters a field cannot hold are dropped. Returns the
  // text the editor keeps.
  std::string EditorTextChanged(std::string_view text);
  // The editor loses the focus: its text becomes the label.
  void CommitEditor();
  // The component is going away: its editor closes without storing.
  void CloseEditor(const TComp& component);
  void Reset();

 private:
  TCompSet& diagram_;
  EditorPort& port_;
  LabelEditorState editor_;
  ComponentKey dragging_;
  Point down_;
};

}  // namespace netprot
