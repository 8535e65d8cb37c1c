/*
 * Exercises the editing commands against a real diagram and editor: undo by button and by menu,
 * the clipboard commands, select-all and the title. The undo tests follow a fixed protocol: a
 * press sets the tag to 0, a hold may raise it to 1, and the click or the menu then reads it to
 * choose between one step and a run. Results are read back from the diagram's own state, such as
 * component positions, the undo list, the selection and the modified mark.
 */
#include "app/editing_commands.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/editor_input.h"
#include "model/diagram/undo_record.h"
#include "model/results/calculation_codes.h"
#include "program_diagram_fixture.h"

namespace netprot {
namespace {

class EditingCommandsTest : public testing::ProgramDiagramTest {
 protected:
  // An arrow key on the diagram: every component moves, one whole-diagram shift is recorded.
  void Shift() { editor.KeyDown(keys::kLeft, {}); }
  // Reads the top of the undo list without checking for an empty one, so a step must have been
  // recorded first.
  UndoKind Newest() const { return diagram.Undo().undo.back()->GetUntype(); }

  // Works on the fixture's own diagram and editor, so a shift made directly through the editor is
  // a step these commands can undo.
  EditingCommands edits{diagram, editor};
};

// The Undo button undoes one step; held over a run of whole-diagram shifts it offers the
// whole run, which its click then undoes. The menu's Undo is the button's click: it reads
// the tag the button left.
TEST_F(EditingCommandsTest, HoldingUndoOverARunOfShiftsUndoesTheWholeRun) {
  struct Case {
    const char* what;
    int shifts;
    bool held;
    bool menu;
    int undone;  // steps the click takes
  };
  const Case cases[] = {
      {"short click over shifts", 3, false, false, 1},   {"held over one shift", 1, true, false, 1},
      {"held over a run of three", 3, true, false, 3},   {"held with no shift on top", 0, true, false, 1},
      {"the menu after a held button", 3, true, true, 3}, {"the menu after a short click", 3, false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one diagram. Dropping the earlier steps leaves this case's delete directly
    // beneath its shifts.
    diagram.ClearUndoList();
    TComp& kept = Place("imped_d", 320, 320);
    TComp& deleted = Place("imped_d", 416, 320);
    edits.DeleteFromPopup(&deleted);
    ASSERT_EQ(Newest(), UndoKind::Delete);
    // Indexed by the number of shifts still applied: entry 0 is the position before the first one.
    std::vector<int> lefts{kept.Left()};  // after each shift
    for (int i = 0; i < c.shifts; ++i) {
      Shift();
      lefts.push_back(kept.Left());
    }
    const std::size_t steps = diagram.Undo().undo.size();

    edits.UndoPressed();
    EXPECT_EQ(edits.UndoTag(), 0);
    if (c.held) {
      // A hold reports true only when there is a run to offer; over a single shift, or with the
      // delete on top, it stays an ordinary one-step undo.
      EXPECT_EQ(edits.UndoHeld(), c.shifts > 1);
    }
    if (c.menu)
      edits.MenuUndo();
    else
      edits.Undo();
    EXPECT_EQ(diagram.Undo().undo.size(), steps - c.undone);
    // Three shifts leave 2 after a short click and 0 after a held one. With no shifts the click
    // takes the delete instead, so nothing is subtracted and the index stays 0 rather than
    // becoming -1.
    const int shiftsLeft = c.shifts - (c.shifts > 0 ? c.undone : 0);
    EXPECT_EQ(kept.Left(), lefts[static_cast<std::size_t>(shiftsLeft)]);
    EXPECT_EQ(diagram.IsListed(&deleted), c.shifts == 0) << "the delete is undone only when it is on top";
    EXPECT_EQ(edits.UndoDescription(), "Undo " + UndoText(diagram));
  }
  EXPECT_EQ(edits.RedoDescription(), "Redo " + RedoText(diagram));
}

// After the held button undid a run, its tag stays 1: the menu's Undo then takes the next
// run of shifts whole, and with another kind of step on top undoes nothing until the button
// is pressed again.
TEST_F(EditingCommandsTest, TheMenusUndoReadsTheTagTheHeldButtonLeft) {
  TComp& kept = Place("imped_d", 320, 320);
  TComp& deleted = Place("imped_d", 416, 320);
  edits.DeleteFromPopup(&deleted);
  const int start = kept.Left();
  for (int i = 0; i < 2; ++i) Shift();
  // The order matters: the press resets the tag, the hold sets it, and the click acts on it.
  edits.UndoPressed();
  ASSERT_TRUE(edits.UndoHeld());
  edits.Undo();
  ASSERT_EQ(kept.Left(), start);
  ASSERT_EQ(Newest(), UndoKind::Delete);

  // No press comes between these shifts and the menu's Undo, so the tag is still 1 from the hold
  // above.
  for (int i = 0; i < 3; ++i) Shift();
  edits.MenuUndo();
  EXPECT_EQ(kept.Left(), start) << "the run of three";
  EXPECT_EQ(Newest(), UndoKind::Delete);
  edits.MenuUndo();
  EXPECT_FALSE(diagram.IsListed(&deleted)) << "nothing while the tag is 1";
  EXPECT_EQ(Newest(), UndoKind::Delete);
  // The press puts the tag back to 0, which lets the menu take the delete as a single step.
  edits.UndoPressed();
  edits.MenuUndo();
  EXPECT_TRUE(diagram.IsListed(&deleted)) << "one step after a press";
}

TEST_F(EditingCommandsTest, ClipboardCommandsRecordTheirCodeAndEndTheCopyCutFlag) {
  struct Case {
    const char* what;
    std::function<void()> command;
    int commandCode;
    // The cases build on one another, so their order is fixed: from 2 components, copy keeps 2,
    // paste makes 4, cut leaves 2 and undelete restores 4.
    int components;  // afterwards
  };
  TComp& a = Place("imped_d", 208, 208);
  Place("imped_d", 304, 304);
  edits.SelectAll();
  const Case cases[] = {
      {"copy", [this] { edits.Copy(); }, CommandCodes::Copy, 2},
      {"paste", [this] { edits.Paste(); }, CommandCodes::Paste, 4},
      {"cut", [this] { edits.Cut(); }, CommandCodes::Cut, 2},
      {"undelete", [this] { edits.Undelete(); }, CommandCodes::Undelete, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Raised anew for each case, because the command before may have ended it.
    edits.PointerOverCopyCut(true);
    ASSERT_TRUE(diagram.Editing().overCopyCutFlag);
    c.command();
    EXPECT_EQ(diagram.Calculation().commandCode, c.commandCode);
    EXPECT_EQ(diagram.NumberOfComponents(), c.components);
    if (c.commandCode != CommandCodes::Undelete) {
      EXPECT_FALSE(diagram.Editing().overCopyCutFlag);
    }
  }
  EXPECT_TRUE(diagram.IsListed(&a));
}

TEST_F(EditingCommandsTest, SelectAllTakesEveryComponentUnderTheMovingImage) {
  TComp& first = Place("Load_d", 100, 100);
  TComp& last = Place("Load_d", 200, 160);
  // Starts with one component already selected, so the result also shows that it is not listed
  // twice.
  diagram.Lists().selection = {&first};
  edits.SelectAll();
  EXPECT_EQ(diagram.Lists().selection, (std::vector<CompHandle>{&first, &last}));
  EXPECT_TRUE(editor.GetSelection().IsCarried(first));
  EXPECT_TRUE(editor.GetSelection().IsCarried(last));
  const Rect extent = editor.FindExtent();
  const EditorOverlays overlays = editor.Overlays();
  ASSERT_TRUE(overlays.movingImage.has_value());
  // The image's bounds reach 16 beyond the components' extent on all four sides.
  EXPECT_EQ(overlays.movingImage->bounds,
            (Rect{extent.left - 16, extent.top - 16, extent.right + 16, extent.bottom + 16}));
}

TEST_F(EditingCommandsTest, OnlyAChangedTitleMarksTheDiagramModified) {
  diagram.SetModified(false);
  edits.TitleTyped("");
  EXPECT_FALSE(diagram.Modified());
  edits.TitleTyped("North");
  EXPECT_EQ(diagram.FileLists().title, "North");
  EXPECT_TRUE(diagram.Modified());
  // Without this reset the mark left by the first "North" would hide whether typing the same title
  // again sets it.
  diagram.SetModified(false);
  edits.TitleTyped("North");
  EXPECT_FALSE(diagram.Modified());
}

}  // namespace
}  // namespace netprot
