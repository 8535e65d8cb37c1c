/*
 * Carries out editing commands by handing each to the diagram editor and keeping the state around
 * it. The clipboard commands and undelete leave a command code in the calculation state; copy, cut
 * and paste also lower the copy/cut hover flag. Undo picks between one step and a whole shift run
 * by a tag that lasts from call to call.
 */
#include "app/editing_commands.h"

#include "editor/diagram_editor.h"
#include "model/diagram/diagram.h"
#include "model/diagram/undo_record.h"
#include "model/results/calculation_codes.h"

namespace netprot {

bool EditingCommands::UndoHeld() {
  // The tag is only ever raised here, so once it is 1 later calls keep returning true until
  // UndoPressed sets it to 0.
  if (editor_.ShiftRunOnTop()) undoTag_ = 1;
  return undoTag_ == 1;
}

void EditingCommands::Undo() {
  editor_.ClearActiveControl();
  if (undoTag_ == 1)
    editor_.UndoShiftRun();
  else
    editor_.Undo();
}

void EditingCommands::Redo() {
  editor_.ClearActiveControl();
  editor_.Redo();
}

std::string EditingCommands::UndoDescription() const { return "Undo " + UndoText(diagram_); }

std::string EditingCommands::RedoDescription() const { return "Redo " + RedoText(diagram_); }

void EditingCommands::PointerOverCopyCut(bool over) { diagram_.Editing().overCopyCutFlag = over; }

void EditingCommands::Copy() {
  editor_.Copy();
  editor_.ClearActiveControl();
  diagram_.Calculation().commandCode = CommandCodes::Copy;
  diagram_.Editing().overCopyCutFlag = false;
}

void EditingCommands::Cut() {
  editor_.Cut();
  editor_.ClearActiveControl();
  diagram_.Calculation().commandCode = CommandCodes::Cut;
  diagram_.Editing().overCopyCutFlag = false;
}

void EditingCommands::Paste() {
  // Paste sets its code before the editor acts, while Copy, Cut and Undelete set theirs
  // afterwards.
  diagram_.Calculation().commandCode = CommandCodes::Paste;
  editor_.Paste();
  editor_.ClearActiveControl();
  diagram_.Editing().overCopyCutFlag = false;
}

void EditingCommands::Undelete() {
  editor_.Undelete();
  diagram_.Calculation().commandCode = CommandCodes::Undelete;
}

void EditingCommands::UndoPaste() { editor_.UndoPaste(); }

void EditingCommands::Reselect() { editor_.ReselectComponents(); }

void EditingCommands::DeleteFromPopup(TComp* tag) { editor_.DeleteFromPopup(tag); }

void EditingCommands::DeleteSelection() { editor_.DeleteKeyDown(); }

void EditingCommands::SelectAll() {
  editor_.Deactivate();
  editor_.SelectAll();
  editor_.ClearActiveControl();
}

void EditingCommands::TitleTyped(std::string_view title) {
  std::string& kept = diagram_.FileLists().title;
  // Setting the same title again must not mark an unchanged diagram as modified.
  if (title == kept) return;
  kept = title;
  diagram_.SetModified(true);
}

}  // namespace netprot
