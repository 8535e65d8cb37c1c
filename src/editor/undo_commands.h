#pragma once

#include "model/diagram/undo_op.h"

namespace netprot {

class TCompSet;

// The Undo and Redo commands over the diagram's step lists (model/diagram/undo_record.h). Each
// performs the newest step of its list with its running flag set, so the step records its
// inverse on the other list, and drops the step once it is done. A step that is not done
// (the whole-diagram question was not answered Yes) stays where it is.
bool UndoOperation(TCompSet& diagram);
bool RedoOperation(TCompSet& diagram);

// The two newest undo steps are both shifts of the whole diagram: holding the Undo
// button offers to undo the whole run.
bool ShiftRunOnTop(const TCompSet& diagram);
// Undoes the shifts of the whole diagram at the top of the undo list, stopping at the
// first step of another kind; the number undone. Nothing when the newest is no shift.
int UndoShiftRun(TCompSet& diagram);

// "&Undelete": performs the newest delete step wherever it stands in the undo list, with
// no inverse recorded and the selection untouched, and drops it. False without one.
bool SkipAndUndelete(TCompSet& diagram);

}  // namespace netprot
