/*
 * Lets labels be dragged, edited in place and toggled for filtering, marking the diagram modified
 * and telling the port to redraw. A drag runs through StartDrag, Move and EndDrag and holds a key
 * that is looked up again at each move. An edit runs through OpenEditor, EditorTextChanged and
 * CommitEditor, with its component held both in the editor state and in the diagram's editing
 * state, which have to be set and cleared together.
 */
#include "editor/label_edit.h"

#include <algorithm>

#include "editor/editor_port.h"
#include "model/diagram/diagram.h"

namespace netprot {

namespace {
constexpr int kEditorBelowLabel = 32;
constexpr int kEditorWidth = 120;
constexpr int kEditorHeight = 21;
}  // namespace

bool AcceptsFieldChar(char ch) { return ch != ';' && ch != '\r' && ch != '\n'; }

std::string RefuseFieldSeparators(std::string_view text) {
  std::string kept;
  std::copy_if(text.begin(), text.end(), std::back_inserter(kept), AcceptsFieldChar);
  return kept;
}

// A component that belongs to no diagram still gets its text; there is just nothing to mark as
// modified.
void SetDescription(TComp& component, DescrSlot slot, std::string_view text) {
  component.PutDescr(0, slot, RefuseFieldSeparators(text));
  if (TCompSet* diagram = component.GetipSet()) diagram->SetModified(true);
}

LabelEditing::LabelEditing(TCompSet& diagram, EditorPort& port) : diagram_(diagram), port_(port) {}

void LabelEditing::ToggleFilter(TComp& component) {
  component.ChangeFilterState();
  diagram_.SetModified(true);
  port_.Repaint();
}

void LabelEditing::StartDrag(TComp& component, int x, int y) {
  dragging_ = ComponentKey(&component);
  down_ = {x, y};
}

void LabelEditing::Move(int x, int y) {
  // A drag lives from press to release: a delete or undo may come in between.
  TComp* dragged = dragging_.In(diagram_);
  if (dragged == nullptr) return;
  ComponentLabel* label = dragged->pLabel_s();
  if (label == nullptr) return;
  // The press point stays fixed because the label moves along under the pointer: pressed at 5 and
  // moved to 8, the label shifts by 3 and the pointer is at 5 within it again.
  label->left += x - down_.x;
  label->top += y - down_.y;
  diagram_.SetModified(true);
  port_.Repaint();
}

void LabelEditing::EndDrag() { dragging_ = {}; }

void LabelEditing::OpenEditor(TComp& component, Size labelSize) {
  if (editor_.open) return;
  const ComponentLabel* label = component.pLabel_s();
  if (label == nullptr) return;
  editor_.open = true;
  editor_.component = &component;
  diagram_.Editing().labelComponent = &component;
  editor_.text = label->Caption();
  const int top = label->top + kEditorBelowLabel;
  editor_.bounds = {label->left, top, label->left + std::max(kEditorWidth, labelSize.width), top + kEditorHeight};
  port_.LabelEditorChanged();
}

std::string LabelEditing::EditorTextChanged(std::string_view text) {
  editor_.text = RefuseFieldSeparators(text);
  return editor_.text;
}

void LabelEditing::CommitEditor() {
  if (!editor_.open) return;
  TComp* component = diagram_.Editing().labelComponent;
  const std::string text = editor_.text;
  // Text and component are taken out before the state is cleared, so a commit arriving during the
  // calls below finds the editor closed and returns.
  editor_ = {};
  diagram_.Editing().labelComponent = nullptr;
  // A component that left the diagram while its editor was open gets no label; the text is
  // dropped.
  if (component != nullptr && diagram_.IsListed(component)) {
    const bool renamed = component->GetLabel().Caption() != text;
    if (renamed) diagram_.SetModified(true);
    component->PutLabel(text);
    if (component->Results().ResultShown1() || component->Results().ResultShown2()) port_.ShowResults(*component);
    if (renamed) diagram_.Events().componentRelabelled.Notify(*component);
  }
  port_.LabelEditorChanged();
  port_.Repaint();
}

void LabelEditing::CloseEditor(const TComp& component) {
  // This comes before the editor test, since the component may be dragged while no editor, or
  // another's, is open.
  if (dragging_.Of(&component)) dragging_ = {};
  if (!editor_.open || editor_.component != &component) return;
  editor_ = {};
  diagram_.Editing().labelComponent = nullptr;
  port_.LabelEditorChanged();
}

void LabelEditing::Reset() {
  const bool wasOpen = editor_.open;
  editor_ = {};
  dragging_ = {};
  diagram_.Editing().labelComponent = nullptr;
  if (wasOpen) port_.LabelEditorChanged();
}

}  // namespace netprot
