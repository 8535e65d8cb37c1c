#pragma once

#include <string>
#include <string_view>

#include "model/diagram/undo_op.h"

namespace netprot {

class TCompSet;

// The diagram keeps its undo and redo lists oldest first (`TCompSet::Undo`). At most 25
// steps of kinds other than ShiftAll stay on the undo list; the redo list has no limit.
// Performing steps (the Undo and Redo commands) is the editor's: it sets the running flag,
// calls `TUndoOp::UndoOperation` on the newest step and, when that is done, removes the
// step with `RemoveUndoStep`.
inline constexpr int kMaxCountedUndoSteps = 25;
inline constexpr std::string_view kWholeDiagramQuestion = "Delete the whole diagram?";
inline constexpr std::string_view kNothingToUndo = "nothing";

// The text a step of the kind shows after "Undo " or "Redo ".
std::string_view UndoStepText(UndoKind kind, UndoListSide side);

// Records a step on the undo list, filled from the diagram's editing state. Unless a redo
// is running the redo list is emptied first; at the limit the oldest counted step is
// reused, and the ShiftAll steps in front of it are dropped.
TUndoOp& SaveForUndo(TCompSet& diagram, UndoKind kind);
// Records a step on the redo list.
TUndoOp& SaveForRedo(TCompSet& diagram, UndoKind kind);
// The inverse of a step being reversed goes to the list opposite the running command;
// nothing is recorded when neither runs.
void RecordInverse(TCompSet& diagram, UndoKind kind);
// Removes a performed step from whichever list holds it; false when neither does.
bool RemoveUndoStep(TCompSet& diagram, const TUndoOp& step);

// The newest step's text, or "nothing".
std::string UndoText(const TCompSet& diagram);
std::string RedoText(const TCompSet& diagram);

}  // namespace netprot
