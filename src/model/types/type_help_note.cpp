/*
 * Shows and hides the help note reached from a component through its type, first updating the note
 * and then notifying the diagram's listeners. The note hangs on the type, so components of one
 * type share its position and visibility.
 */
#include "model/types/type_help_note.h"

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/types/component_type.h"

namespace netprot {

namespace {

HelpNote* NoteOf(const TComp* component) {
  const Telcomp* type = component != nullptr ? component->GetipMod() : nullptr;
  return type != nullptr ? type->GetpHelp() : nullptr;
}

}  // namespace

void ShowTypeHelpNote(TCompSet& diagram, const TComp* component, const Rect& bounds) {
  HelpNote* note = NoteOf(component);
  if (note == nullptr) return;
  // Only the corner is stored in the note; the size reaches listeners through the bounds.
  note->left = bounds.left;
  note->top = bounds.top;
  note->visible = true;
  diagram.Events().helpNoteRequested.Notify(*note, bounds);
}

void HideTypeHelpNote(TCompSet& diagram, const TComp* component) {
  HelpNote* note = NoteOf(component);
  if (note == nullptr) return;
  note->visible = false;
  diagram.Events().helpNoteHidden.Notify(*note);
}

bool TypeHelpNoteShown(const TComp* component) {
  const HelpNote* note = NoteOf(component);
  return note != nullptr && note->visible;
}

}  // namespace netprot
