/*
 * Performs steps from a diagram's undo and redo lists. Both commands go through PerformNewest,
 * which picks the list and its running flag and drops the step if it succeeded; the shift run
 * repeats the undo command, and undelete looks further down the list for a delete step.
 */
#include "editor/undo_commands.h"

#include <algorithm>

#include "model/diagram/diagram.h"
#include "model/diagram/diagram_edit.h"
#include "model/diagram/undo_record.h"

namespace netprot {

namespace {

// Sets a running flag for one command and clears it on every way out.
class RunningFlag {
 public:
  explicit RunningFlag(bool& flag) : flag_(flag) { flag_ = true; }
  RunningFlag(const RunningFlag&) = delete;
  RunningFlag& operator=(const RunningFlag&) = delete;
  ~RunningFlag() { flag_ = false; }

 private:
  bool& flag_;
};

bool PerformNewest(TCompSet& diagram, bool redo) {
  const DiagramEdit edit(diagram);
  UndoLists& lists = diagram.Undo();
  auto& steps = redo ? lists.redo : lists.undo;
  if (steps.empty()) return false;
  const RunningFlag running(redo ? lists.redoRunning : lists.undoRunning);
  TUndoOp& step = *steps.back();
  // A refused step returns here, before the removal, and the flag is cleared by the destructor.
  if (!step.UndoOperation()) return false;
  RemoveUndoStep(diagram, step);
  return true;
}

}  // namespace

bool UndoOperation(TCompSet& diagram) { return PerformNewest(diagram, false); }
bool RedoOperation(TCompSet& diagram) { return PerformNewest(diagram, true); }

bool ShiftRunOnTop(const TCompSet& diagram) {
  const auto& steps = diagram.Undo().undo;
  // The size test comes first: with one step, the unsigned size() - 2 would wrap round.
  return steps.size() >= 2 && steps[steps.size() - 1]->GetUntype() == UndoKind::ShiftAll &&
         steps[steps.size() - 2]->GetUntype() == UndoKind::ShiftAll;
}

int UndoShiftRun(TCompSet& diagram) {
  const DiagramEdit edit(diagram);
  int undone = 0;
  const auto& steps = diagram.Undo().undo;
  // The reference sees the list as it now stands, so each pass tests the new top step. A refused
  // step must end the loop, as it would stay on top for ever.
  while (!steps.empty() && steps.back()->GetUntype() == UndoKind::ShiftAll) {
    if (!UndoOperation(diagram)) break;
    ++undone;
  }
  return undone;
}

bool SkipAndUndelete(TCompSet& diagram) {
  const DiagramEdit edit(diagram);
  UndoLists& lists = diagram.Undo();
  // The newest step is at the back, hence the search from the end.
  const auto newest = std::find_if(lists.undo.rbegin(), lists.undo.rend(),
                                   [](const auto& step) { return step->GetUntype() == UndoKind::Delete; });
  if (newest == lists.undo.rend()) return false;
  TUndoOp& step = **newest;
  // Neither flag is set: the components come back and nothing is recorded.
  step.UndoOperation();
  RemoveUndoStep(diagram, step);
  return true;
}

}  // namespace netprot
