/*
 * Edits are made mostly through mouse and key input, then undone and redone, and the diagram is
 * compared as text records before and after. The other tests watch the two step lists themselves:
 * when the redo list is emptied, when undo asks first, how a run of shifts is undone together, how
 * a delete is taken back from beneath later steps, and what the length limit drops. A table of
 * edits, each with the step kind it must record, feeds the first two tests.
 */
#include "editor/undo_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "model/component/component_record.h"

namespace netprot::testing {
namespace {

// Starts each test with two breakers. Members are initialised in declaration order, so a is placed
// before b, the order SelectBoth expects. The tests go on using both references after deletes and
// undos, so a restored component must be the same object, not a copy.
class UndoRedoTest : public EditorTest {
 protected:
  UndoRedoTest() : a(Place("Switch_r_img", 208, 200)), b(Place("Switch_r_img", 304, 296)) {
    port.answer = DialogAnswer::Yes;
  }

  // The diagram as the records of its components, in no particular order.
  std::vector<std::string> State() {
    std::vector<std::string> records;
    for (CompHandle c : diagram.Lists().components) {
      TextList lines;
      RecordSink sink(lines);
      WriteComp(*c, sink);
      std::string record;
      for (const std::string& line : lines) record += line + '\n';
      records.push_back(record);
    }
    // Sorting makes two states equal whatever the list order of their components.
    std::sort(records.begin(), records.end());
    return records;
  }

  // Clears any selection, then draws a band 10 pixels outside both breakers. The rectangles are
  // read anew because earlier edits may have moved them; at the starting places the band is (198,
  // 190) to (346, 322). A failed ASSERT leaves only this helper, and the calling edit still runs
  // on.
  void SelectBoth() {
    Click(700, 600);
    const Rect ra = CompRect(a);
    const Rect rb = CompRect(b);
    Band({std::min(ra.left, rb.left) - 10, std::min(ra.top, rb.top) - 10},
         {std::max(ra.right, rb.right) + 10, std::max(ra.bottom, rb.bottom) + 10});
    ASSERT_EQ(SelectionList(), (std::vector<CompHandle>{&a, &b}));
  }

  struct Edit {
    const char* name;
    std::function<void()> run;
    UndoKind kind;
  };
  std::vector<Edit> Edits() {
    return {
        {"move one component",
         [this] {
           Click(700, 600);
           Drag(Middle(a), {Middle(a).x + 40, Middle(a).y + 24});
         },
         UndoKind::MoveOne},
        {"move group",
         [this] {
           SelectBoth();
           Drag(Middle(a), {Middle(a).x + 32, Middle(a).y - 16});
         },
         UndoKind::GroupMove},
        {"arrow key", [this] { editor.KeyDown(keys::kRight, {}); }, UndoKind::ShiftAll},
        {"delete group",
         [this] {
           SelectBoth();
           editor.KeyDown(keys::kDelete, {});
         },
         UndoKind::Delete},
        {"copy and paste",
         [this] {
           SelectBoth();
           // Copying must record nothing: the sequence test counts one step for this whole edit.
           editor.KeyDown(keys::kC, kCtrl);
           editor.KeyDown(keys::kV, kCtrl);
         },
         UndoKind::Paste},
        {"new component",
         [this] {
           // Place records no step itself, so the step is saved by hand, after the component is in
           // the diagram.
           Place("imped_d_img", 400, 400);
           SaveForUndo(diagram, UndoKind::NewComponent);
         },
         UndoKind::NewComponent},
    };
  }

  TComp& a;
  TComp& b;
};

TEST_F(UndoRedoTest, EveryEditUndoesAndRedoesToTheExactState) {
  for (const Edit& edit : Edits()) {
    SCOPED_TRACE(edit.name);
    const std::vector<std::string> before = State();
    edit.run();
    const std::vector<std::string> after = State();
    ASSERT_NE(before, after);
    ASSERT_FALSE(diagram.Undo().undo.empty());
    EXPECT_EQ(LastStep().GetUntype(), edit.kind);

    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(State(), before);
    EXPECT_FALSE(diagram.Undo().undoRunning);
    ASSERT_TRUE(editor.Redo());
    EXPECT_EQ(State(), after);
    EXPECT_FALSE(diagram.Undo().redoRunning);
    // Ends on the state before the edit, so the next one starts from the same diagram.
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(State(), before);
    Click(700, 600);
  }
}

TEST_F(UndoRedoTest, ASequenceUndoneToTheStartAndRedoneToTheEnd) {
  const std::vector<std::string> start = State();
  // The group is deleted last: the edits before it act on it.
  std::vector<Edit> edits = Edits();
  // Moves entry 3, the group delete, to the end and the two entries after it one place forward.
  std::rotate(edits.begin() + 3, edits.begin() + 4, edits.end());
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    edit.run();
  }
  const std::vector<std::string> end = State();
  const std::size_t steps = diagram.Undo().undo.size();
  ASSERT_EQ(steps, edits.size());

  for (std::size_t i = 0; i < steps; ++i) ASSERT_TRUE(editor.Undo()) << i;
  EXPECT_EQ(State(), start);
  EXPECT_FALSE(editor.Undo());
  EXPECT_EQ(UndoText(diagram), "nothing");

  for (std::size_t i = 0; i < steps; ++i) ASSERT_TRUE(editor.Redo()) << i;
  EXPECT_EQ(State(), end);
  EXPECT_EQ(RedoText(diagram), "nothing");
  EXPECT_EQ(diagram.Undo().undo.size(), steps);
}

TEST_F(UndoRedoTest, ANewEditAfterAnUndoEmptiesTheRedoList) {
  editor.KeyDown(keys::kRight, {});
  ASSERT_TRUE(editor.Undo());
  EXPECT_EQ(diagram.Undo().redo.size(), 1u);
  editor.KeyDown(keys::kDown, {});
  EXPECT_TRUE(diagram.Undo().redo.empty());
  EXPECT_FALSE(editor.Redo());
}

TEST_F(UndoRedoTest, UndoingAPasteOfTheWholeDiagramAsksAndCancelKeepsEverything) {
  SelectBoth();
  editor.KeyDown(keys::kX, kCtrl);  // the diagram is empty now
  editor.KeyDown(keys::kV, kCtrl);  // and holds only the pasted pair
  ASSERT_EQ(diagram.NumberOfComponents(), 2);
  const std::vector<std::string> pasted = State();
  // A cancelled undo must leave its step on the list, so that it can be tried again below.
  const std::size_t steps = diagram.Undo().undo.size();

  port.answer = DialogAnswer::Cancel;
  EXPECT_FALSE(editor.Undo());
  EXPECT_EQ(port.questions, (std::vector<std::string>{"Delete the whole diagram?"}));
  EXPECT_EQ(State(), pasted);
  EXPECT_EQ(diagram.Undo().undo.size(), steps);

  port.answer = DialogAnswer::Yes;
  EXPECT_TRUE(editor.Undo());
  EXPECT_EQ(diagram.NumberOfComponents(), 0);
}

TEST_F(UndoRedoTest, HoldingUndoUndoesTheRunOfShiftsOnly) {
  Click(700, 600);
  Drag(Middle(a), {Middle(a).x + 40, Middle(a).y});
  EXPECT_FALSE(editor.ShiftRunOnTop());
  editor.KeyDown(keys::kRight, {});
  EXPECT_FALSE(editor.ShiftRunOnTop());  // one shift is no run
  editor.KeyDown(keys::kRight, {});
  editor.KeyDown(keys::kDown, {});
  EXPECT_TRUE(editor.ShiftRunOnTop());

  // The two right shifts and the one down are undone in one call, which stops at the move beneath
  // them.
  EXPECT_EQ(editor.UndoShiftRun(), 3);
  EXPECT_EQ(UndoKinds(), (std::vector<UndoKind>{UndoKind::MoveOne}));
  EXPECT_EQ(editor.UndoShiftRun(), 0);  // the newest is no shift: nothing
  EXPECT_EQ(UndoKinds(), (std::vector<UndoKind>{UndoKind::MoveOne}));
}

TEST_F(UndoRedoTest, UndeleteReachesBackPastLaterMoves) {
  TComp& c = Place("imped_d_img", 500, 400);
  Click(700, 600);
  Band({490, 390}, {600, 480});
  ASSERT_EQ(SelectionList(), (std::vector<CompHandle>{&c}));
  editor.KeyDown(keys::kDelete, {});
  ASSERT_TRUE(diagram.IsHidden(&c));
  Click(700, 600);
  Drag(Middle(a), {Middle(a).x + 40, Middle(a).y});
  Drag(Middle(b), {Middle(b).x, Middle(b).y + 40});
  const std::vector<CompHandle> selection = SelectionList();

  EXPECT_TRUE(editor.Undelete());
  EXPECT_TRUE(diagram.IsListed(&c));
  EXPECT_TRUE(c.Visible() && c.Enabled() && c.GetLabel().visible);
  EXPECT_EQ(diagram.Lists().previousSelection, std::vector<CompHandle>{&c}) << "for \"&Reselect\"";
  EXPECT_FALSE(diagram.Editing().undeleteRunning);
  EXPECT_EQ(UndoKinds(), (std::vector<UndoKind>{UndoKind::MoveOne, UndoKind::MoveOne}));
  // The delete step is taken out from under the two moves, which stay and can still be undone.
  // With no delete left, the second Undelete returns false.
  EXPECT_EQ(diagram.Undo().steps, 2);
  EXPECT_TRUE(diagram.Undo().redo.empty());  // nothing recorded
  EXPECT_EQ(SelectionList(), selection);
  EXPECT_FALSE(editor.Undelete());
}

TEST_F(UndoRedoTest, DeletedComponentsComeBackBesideTheirConnectionsAfterShifts) {
  TComp& c = Place("imped_d_img", 496, 400);
  const Point placed = At(c);
  // The distance to a is taken before the delete. The two shifts run while c is hidden, so only
  // this distance, not the old position, tells where it must return.
  const Point offset{c.Left() - a.Left(), c.Top() - a.Top()};
  editor.DeleteFromPopup(&c);
  ASSERT_TRUE(diagram.IsHidden(&c));
  editor.KeyDown(keys::kRight, {});
  editor.KeyDown(keys::kDown, {});

  ASSERT_TRUE(editor.Undelete());
  EXPECT_EQ(At(c), (Point{a.Left() + offset.x, a.Top() + offset.y}));
  // Undoing the shifts moves it with the rest.
  ASSERT_TRUE(editor.Undo());
  ASSERT_TRUE(editor.Undo());
  EXPECT_EQ(At(c), (Point{a.Left() + offset.x, a.Top() + offset.y}));
  EXPECT_EQ(At(c), placed);
}

TEST_F(UndoRedoTest, TheLimitKeepsTwentyFiveCountedStepsAndDropsOlderShifts) {
  Click(700, 600);
  for (int i = 0; i < 25; ++i) {
    editor.KeyDown(keys::kRight, {});
    editor.KeyDown(keys::kRight, {});
    // Each right key shifts the diagram 16 pixels left, so this drag of 32 brings a back to where
    // the round began, and 25 rounds do not carry it out of the window.
    Drag(Middle(a), {Middle(a).x + 32, Middle(a).y});
  }
  ASSERT_EQ(diagram.Undo().steps, 25);
  ASSERT_EQ(diagram.Undo().undo.size(), 75u);
  // Shifts are not counted, so 25 rounds made 75 entries but 25 steps. This move is the 26th: 76
  // entries less the oldest move and its two shifts leave 73, beginning with the second round's
  // first shift.
  Drag(Middle(a), {Middle(a).x + 32, Middle(a).y});
  // The oldest move went, and the two shifts before it.
  EXPECT_EQ(diagram.Undo().steps, 25);
  EXPECT_EQ(diagram.Undo().undo.size(), 73u);
  EXPECT_EQ(diagram.Undo().undo.front()->GetUntype(), UndoKind::ShiftAll);
}

}  // namespace
}  // namespace netprot::testing
