/*
 * Checks the undo and redo lists of a diagram: what a step records, what reversing it does to
 * components, selection and drawings, and how the lists are kept short. A test changes the diagram
 * first and then saves a step, which reads the selection or the shared move data. Reversing a step
 * records its inverse, and a running flag decides which list receives it. Removed components are
 * hidden and not freed, so the same objects come back. The second half covers this return in
 * detail: order, visibility, group marks and links between transformers.
 */
#include "model/diagram/undo_record.h"
#include "model/component/component_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "diagram_fixture.h"
#include "model/relays/relay_ct_links.h"
#include "model_procedures_fixture.h"

namespace netprot {
namespace {

// Takes the place of the editor's drawings and dialogs. Calls go as texts into one list, so a test
// can compare their order as well as their content, and questions are answered with whatever the
// test has put in answer.
class RecordingUndoServices final : public UndoServices {
 public:
  GraphicsList GetSelectedGraphics() const override { return selected; }
  void PutSelectedGraphics(const GraphicsList& graphics) override { selected = graphics; }
  void ShiftGraphicsOfList(const GraphicsList& graphics, int dx, int dy) override {
    // Notes just the number of elements and never looks into them, which lets a test pass null
    // pointers as graphics.
    calls.push_back("shift list " + std::to_string(graphics.size()) + " " + Offset(dx, dy));
  }
  void ShiftGraphics(int dx, int dy) override { calls.push_back("shift graphics " + Offset(dx, dy)); }
  void ZoomIndicatorShifted(int dx, int dy) override { calls.push_back("zoom " + Offset(dx, dy)); }
  void HideDragImages() override { calls.emplace_back("hide drag"); }
  DialogAnswer Warn(std::string_view text, DialogButtons buttons) override {
    questions.emplace_back(text);
    // Checked here, so a question with other buttons fails whichever test raises it.
    EXPECT_EQ(buttons, DialogButtons::YesCancel);
    return answer;
  }

  static std::string Offset(int dx, int dy) { return std::to_string(dx) + "," + std::to_string(dy); }

  GraphicsList selected;
  std::vector<std::string> calls;
  std::vector<std::string> questions;
  DialogAnswer answer = DialogAnswer::Yes;
};

class UndoTest : public testing::DiagramTest {
 protected:
  // services is a member, so it is already constructed when the constructor body takes its
  // address.
  UndoTest() { diagram.Undo().services = &services; }

  UndoLists& lists() { return diagram.Undo(); }

  // What the Undo and Redo commands do with the newest step.
  bool Perform(bool redo) {
    auto& steps = redo ? lists().redo : lists().undo;
    if (steps.empty()) return false;
    // The flag steers where the inverse is recorded. During an undo it goes to the redo list, and
    // during a redo back to the undo list. With neither flag set, a saved step counts as a new
    // edit, lands in the undo list and empties the redo list.
    bool& running = redo ? lists().redoRunning : lists().undoRunning;
    running = true;
    TUndoOp& step = *steps.back();
    const bool done = step.UndoOperation();
    // A step is removed just when it was carried out. After a Cancel it stays the newest and can
    // be tried again.
    if (done) RemoveUndoStep(diagram, step);
    running = false;
    return done;
  }
  bool Undo() { return Perform(false); }
  bool Redo() { return Perform(true); }

  // A drag of one component, recorded as the editor records it.
  void MoveOne(TComp& c, int dx, int dy) {
    // The component moves first and the step is saved last, because SaveForUndo takes the
    // component and the offset from the lists and does not move anything itself.
    c.IncrCoord(dx, dy);
    lists().movedComp = &c;
    lists().moveDx = dx;
    lists().moveDy = dy;
    SaveForUndo(diagram, UndoKind::MoveOne);
  }
  void ArrowKey() {
    // Every component moves by the same 16, so one offset is enough for the whole step.
    for (CompHandle c : diagram.Lists().components) c->IncrCoord(16, 0);
    lists().moveDx = 16;
    lists().moveDy = 0;
    SaveForUndo(diagram, UndoKind::ShiftAll);
  }

  static Point At(const TComp& c) { return {c.Left(), c.Top()}; }

  RecordingUndoServices services;
};

TEST(UndoStepTextTest, TextsAreWhatReversingTheStepDoes) {
  struct Case {
    UndoKind kind;
    const char* undo;
    // The redo list holds inverse steps, so the text to expect after undoing a paste is that of a
    // Delete step on this side, "add component(s)", and not the one for Paste.
    const char* redo;
  };
  const Case cases[] = {
      {UndoKind::GroupMove, "move group", "move group"},
      {UndoKind::ShiftAll, "move all", "move all"},
      {UndoKind::MoveOne, "move one component", "move one component"},
      {UndoKind::Paste, "add components", "delete"},
      {UndoKind::NewComponent, "add a component", "delete a component"},
      {UndoKind::Delete, "delete", "add component(s)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    EXPECT_EQ(UndoStepText(c.kind, UndoListSide::Undo), c.undo);
    EXPECT_EQ(UndoStepText(c.kind, UndoListSide::Redo), c.redo);
  }
}

TEST_F(UndoTest, UndoThenRedoOfAMoveRestoresTheExactPosition) {
  TComp& c = Place("imped_d_img", 100, 100);
  const Point before = At(c);
  MoveOne(c, 37, -21);  // off the grid: the step moves back without snapping
  const Point after = At(c);
  EXPECT_EQ(UndoText(diagram), "move one component");

  ASSERT_TRUE(Undo());
  EXPECT_EQ(At(c), before);
  ASSERT_EQ(lists().redo.size(), 1u);
  // The inverse is a move of the same component with both signs turned, so 37,-21 becomes -37,21,
  // and redo can run it like any other step.
  const TUndoOp& inverse = *lists().redo.back();
  EXPECT_EQ(inverse.GetUntype(), UndoKind::MoveOne);
  EXPECT_EQ(inverse.Component(), &c);
  EXPECT_EQ(RecordingUndoServices::Offset(inverse.Dx(), inverse.Dy()), "-37,21");
  EXPECT_TRUE(lists().undo.empty());

  ASSERT_TRUE(Redo());
  EXPECT_EQ(At(c), after);
  EXPECT_TRUE(lists().redo.empty());
  ASSERT_EQ(lists().undo.size(), 1u);
  EXPECT_EQ(RecordingUndoServices::Offset(lists().undo.back()->Dx(), lists().undo.back()->Dy()), "37,-21");

  // A second undo shows that the step recorded by the redo works as well as the first one did.
  ASSERT_TRUE(Undo());
  EXPECT_EQ(At(c), before);
  EXPECT_TRUE(diagram.Modified());
}

TEST_F(UndoTest, UndoingAPasteOfTheWholeDiagramAsksFirst) {
  TComp& a = Place("imped_d_img");
  TComp& b = Place("Gener_d_img");
  // A Paste step takes its components from the selection. Here these are all that the diagram
  // holds, which is what brings up the question.
  diagram.Lists().selection = {&a, &b};
  SaveForUndo(diagram, UndoKind::Paste);
  // The address is kept to show that after a Cancel the very same step is still there, and not a
  // new one recorded in its place.
  const TUndoOp* step = lists().undo.back().get();

  services.answer = DialogAnswer::Cancel;
  EXPECT_FALSE(Undo());
  EXPECT_EQ(services.questions, (std::vector<std::string>{"Delete the whole diagram?"}));
  EXPECT_EQ(diagram.NumberOfComponents(), 2);
  ASSERT_EQ(lists().undo.size(), 1u);
  EXPECT_EQ(lists().undo.back().get(), step);
  EXPECT_TRUE(lists().redo.empty());

  services.answer = DialogAnswer::Yes;
  EXPECT_TRUE(Undo());
  EXPECT_EQ(diagram.NumberOfComponents(), 0);
  // Both are hidden but still exist, so the references stay valid and the redo below can list the
  // same two objects again.
  EXPECT_TRUE(diagram.IsHidden(&a) && diagram.IsHidden(&b));
  EXPECT_EQ(RedoText(diagram), "add component(s)");

  // Redo brings the same components back and records the paste again.
  EXPECT_TRUE(Redo());
  EXPECT_EQ(diagram.Lists().components, (std::vector<CompHandle>{&a, &b}));
  EXPECT_EQ(UndoText(diagram), "add components");
}

// The step is not done, yet the diagram counts as modified, as after every undo.
TEST_F(UndoTest, ACancelToTheWholeDiagramQuestionStillMarksTheDiagramModified) {
  TComp& a = Place("imped_d_img");
  diagram.Lists().selection = {&a};
  SaveForUndo(diagram, UndoKind::Paste);
  // Cleared after the setup, so that the flag found at the end comes from the cancelled undo.
  diagram.SetModified(false);
  services.answer = DialogAnswer::Cancel;
  EXPECT_FALSE(Undo());
  EXPECT_EQ(services.questions, (std::vector<std::string>{"Delete the whole diagram?"}));
  EXPECT_FALSE(diagram.IsHidden(&a));
  EXPECT_TRUE(diagram.Modified());
}

TEST_F(UndoTest, UndoingAPasteOfSomeComponentsDoesNotAsk) {
  // This component is not part of the paste, so undoing it does not empty the diagram and no
  // question comes up.
  Place("imped_d_img");
  TComp& pasted = Place("Gener_d_img");
  diagram.Lists().selection = {&pasted};
  SaveForUndo(diagram, UndoKind::Paste);
  EXPECT_TRUE(Undo());
  EXPECT_TRUE(services.questions.empty());
  EXPECT_TRUE(diagram.IsHidden(&pasted));
}

TEST_F(UndoTest, APasteStepTakesAndGivesBackOnlyWhatIsStillInTheDiagram) {
  TComp& k1 = Place("imped_d_img");
  TComp& k2 = Place("imped_d_img");
  TComp& a = Place("Gener_d_img");
  TComp& b = Place("Load_d_img");
  // Hides the components with pasteUndoing set and saves no step. The Paste step therefore stays
  // in the list although its components have already left the diagram.
  const auto undoPaste = [this](std::vector<CompHandle> removed) {
    diagram.Editing().pasteUndoing = true;
    for (CompHandle c : removed) c->HideComp();
    diagram.Editing().pasteUndoing = false;
  };

  // "Undo Paste" took both: the step finds nothing of the diagram to take, so it does
  // not ask about the two components that are left, and its redo brings nothing back.
  diagram.Lists().selection = {&a, &b};
  SaveForUndo(diagram, UndoKind::Paste);
  undoPaste({&a, &b});
  ASSERT_TRUE(Undo());
  EXPECT_TRUE(services.questions.empty());
  EXPECT_EQ(diagram.Lists().components, (std::vector<CompHandle>{&k1, &k2}));
  ASSERT_TRUE(Redo());
  EXPECT_TRUE(diagram.IsHidden(&a) && diagram.IsHidden(&b));

  // One of them is back in the diagram: only that one goes, and comes back.
  diagram.Undelete(std::vector<CompHandle>{&b});
  // Emptied so that the Paste step saved next is the one and only step in the list.
  lists().undo.clear();
  // The hidden component is selected along with the one that is back. The step's inverse must hold
  // just the second, or the redo would also bring back what this undo never removed.
  diagram.Lists().selection = {&a, &b};
  SaveForUndo(diagram, UndoKind::Paste);
  ASSERT_TRUE(Undo());
  EXPECT_TRUE(diagram.IsHidden(&b));
  EXPECT_EQ(lists().redo.back()->Components(), std::vector<CompHandle>{&b});
  ASSERT_TRUE(Redo());
  EXPECT_EQ(diagram.Lists().components, (std::vector<CompHandle>{&k1, &k2, &b}));
  EXPECT_TRUE(diagram.IsHidden(&a));
  EXPECT_TRUE(services.questions.empty());
}

TEST_F(UndoTest, APasteReversedOutsideTheCommandsCanStillBeUndone) {
  Place("imped_d_img");
  TComp& pasted = Place("Gener_d_img");
  diagram.Lists().selection = {&pasted};
  TUndoOp& step = SaveForUndo(diagram, UndoKind::Paste);
  // Called directly, with no running flag set, so the inverse Delete step joins the undo list.
  // Nothing removes the Paste step either, which makes two.
  ASSERT_TRUE(step.UndoOperation());
  ASSERT_EQ(lists().undo.size(), 2u);
  EXPECT_EQ(lists().undo.back()->GetUntype(), UndoKind::Delete);
  EXPECT_EQ(lists().undo.back()->Components(), (std::vector<CompHandle>{&pasted}));
}

TEST_F(UndoTest, ANewComponentComesBackAsItself) {
  TComp& c = Place("imped_d_img");
  // The ID is kept to show that the same component returns and is not created anew under another
  // one.
  const std::string id = c.GetID();
  // No component is named here: the step finds the new one by itself.
  SaveForUndo(diagram, UndoKind::NewComponent);
  EXPECT_EQ(lists().undo.back()->Component(), &c);

  ASSERT_TRUE(Undo());
  EXPECT_TRUE(diagram.IsHidden(&c));
  EXPECT_EQ(RedoText(diagram), "add component(s)");
  ASSERT_TRUE(Redo());
  EXPECT_TRUE(diagram.IsListed(&c));
  EXPECT_EQ(c.GetID(), id);
  EXPECT_EQ(diagram.NumberOfComponents(), 1);
}

TEST_F(UndoTest, ANewComponentStepOfAnEmptyDiagramDoesNothing) {
  TUndoOp& step = SaveForUndo(diagram, UndoKind::NewComponent);
  // With nothing in the diagram the step holds a null component, and its text is empty.
  EXPECT_EQ(step.Component(), nullptr);
  EXPECT_EQ(step.Text(), "");
  EXPECT_TRUE(Undo());  // dropped, so that it cannot block the steps before it
  EXPECT_TRUE(lists().undo.empty());
  EXPECT_TRUE(lists().redo.empty());
  EXPECT_TRUE(services.calls.empty());
}

TEST_F(UndoTest, UndoAndRedoOfADeleteDeleteTheSameComponentsAgain) {
  Place("imped_d_img");
  TComp& a = Place("Gener_d_img");
  TComp& b = Place("Load_d_img");
  diagram.Lists().selection = {&a, &b};
  // The components are hidden before the step is saved. The selection tells the step which ones
  // they were.
  a.HideComp();
  b.HideComp();
  SaveForUndo(diagram, UndoKind::Delete);

  ASSERT_TRUE(Undo());
  EXPECT_TRUE(diagram.IsListed(&a) && diagram.IsListed(&b));
  ASSERT_TRUE(Redo());
  EXPECT_TRUE(diagram.IsHidden(&a) && diagram.IsHidden(&b));
  EXPECT_TRUE(services.questions.empty());

  // A new edit after an undo discards what could be redone.
  ASSERT_TRUE(Undo());
  EXPECT_EQ(lists().redo.size(), 1u);
  // Saved with no running flag set, so it counts as a new edit. Keeping the redo step would allow
  // a redo onto a diagram that has since changed.
  MoveOne(a, 16, 0);
  EXPECT_TRUE(lists().redo.empty());
}

TEST_F(UndoTest, AGroupMoveReturnsToTheGridWithItsGraphics) {
  // A group returns to the grid, so positions and offset are multiples of 16 here. An offset such
  // as the 37,-21 of the single move need not come back to the exact place.
  TComp& a = Place("imped_d_img", 96, 96);
  TComp& b = Place("Gener_d_img", 160, 96);
  const Point aBefore = At(a), bBefore = At(b);
  diagram.Lists().selection = {&a, &b};
  for (TComp* c : {&a, &b}) c->IncrCoord(32, 48);
  lists().moveDx = 32;
  lists().moveDy = 48;
  services.selected = {nullptr, nullptr, nullptr};  // three drawn elements selected
  SaveForUndo(diagram, UndoKind::GroupMove);
  // Both selections are emptied after saving, so whatever is selected after the undo has to come
  // from the step's own copy.
  diagram.Lists().selection.clear();
  services.selected.clear();

  ASSERT_TRUE(Undo());
  EXPECT_EQ(At(a), aBefore);
  EXPECT_EQ(At(b), bBefore);
  // The drag images go first. The three selected drawings then move by the reversed offset, in one
  // call for the list.
  EXPECT_EQ(services.calls, (std::vector<std::string>{"hide drag", "shift list 3 -32,-48"}));
  EXPECT_EQ(services.selected.size(), 3u);
  EXPECT_EQ(diagram.Lists().previousSelection, (std::vector<CompHandle>{&a, &b}));
  EXPECT_EQ(diagram.Lists().selection, (std::vector<CompHandle>{&a, &b}));
  ASSERT_EQ(lists().redo.size(), 1u);
  EXPECT_EQ(lists().redo.back()->Components().size(), 2u);
  // The shared move data now holds the reversed offset and no longer the one the user moved by.
  EXPECT_EQ(RecordingUndoServices::Offset(lists().moveDx, lists().moveDy), "-32,-48");
}

TEST_F(UndoTest, AShiftOfEverythingMovesTheGraphicsAndTheZoomIndicator) {
  TComp& a = Place("imped_d_img");
  const Point before = At(a);
  ArrowKey();
  ASSERT_TRUE(Undo());
  EXPECT_EQ(At(a), before);
  // The zoom window hears of the shift before the drawings' repaint refreshes it.
  EXPECT_EQ(services.calls, (std::vector<std::string>{"hide drag", "zoom -16,0", "shift graphics -16,0"}));
  EXPECT_EQ(RedoText(diagram), "move all");
}

// Shifts of the whole diagram do not count towards the limit of 25, so the list can grow well
// beyond it. Making room means dropping the oldest counted step together with the shifts in front
// of it.
TEST_F(UndoTest, At25CountedStepsTheOldestMoveGoesWithTheShiftsBeforeIt) {
  TComp& c = Place("imped_d_img");
  for (int move = 1; move <= 25; ++move) {
    if (move <= 20) {
      ArrowKey();
      ArrowKey();
    }
    MoveOne(c, 16, 0);
  }
  // Twenty rounds with two shifts each make 40, and with the 25 moves that is 65 steps, of which
  // 25 count.
  ASSERT_EQ(lists().undo.size(), 65u);
  EXPECT_EQ(lists().steps, 25);
  // Indices 0 and 1 are the first two shifts, so the oldest move stands at 2.
  const TUndoOp* oldestMove = lists().undo[2].get();

  MoveOne(c, 0, 16);
  EXPECT_EQ(lists().steps, 25);
  // Two shifts and one move leave the front and the new move joins the end: 65 - 3 + 1 = 63.
  ASSERT_EQ(lists().undo.size(), 63u);
  // The step is reused at the end; the two shifts in front of it are gone.
  EXPECT_EQ(lists().undo.back().get(), oldestMove);
  EXPECT_EQ(lists().undo.back()->Dy(), 16);
  EXPECT_EQ(lists().undo.front()->GetUntype(), UndoKind::ShiftAll);
  // The front again has two shifts followed by a move, now those of the second round.
  EXPECT_EQ(lists().undo[2]->GetUntype(), UndoKind::MoveOne);
  // The reused object gets a new sequence number, so the numbers still rise along the list even
  // though this step was once the oldest.
  EXPECT_LT(lists().undo[2]->Sequence(), lists().undo.back()->Sequence());
}

TEST_F(UndoTest, ShiftsAloneAreNeverDropped) {
  Place("imped_d_img");
  // Four times the limit, and all of them stay, because the limit is applied to counted steps and
  // there are none.
  for (int press = 0; press < 100; ++press) ArrowKey();
  EXPECT_EQ(lists().undo.size(), 100u);
  EXPECT_EQ(lists().steps, 0);
}

TEST_F(UndoTest, StepsForgetComponentsThatAreFreed) {
  TComp& a = Place("imped_d_img");
  // A pointer is kept here because the component is freed below. Afterwards it must not be
  // followed.
  CompHandle b = &Place("Gener_d_img");
  diagram.Lists().selection = {&a, b};
  SaveForUndo(diagram, UndoKind::Paste);
  MoveOne(*b, 16, 0);
  diagram.ReallyDeleteComp(b);
  // The paste loses just the freed component and keeps the other, so it can still be undone.
  EXPECT_EQ(lists().undo.front()->Components(), (std::vector<CompHandle>{&a}));
  EXPECT_EQ(lists().undo.back()->Component(), nullptr);
  // The shared record of the last moved component is cleared too; a step saved from it later would
  // otherwise hold a dangling pointer.
  EXPECT_EQ(lists().movedComp, nullptr);
  EXPECT_TRUE(Undo());  // the move of a freed component has nothing left to do
  // The empty move is dropped and the paste becomes the newest step.
  EXPECT_EQ(lists().undo.size(), 1u);
}

TEST_F(UndoTest, EmptyListsSayNothing) {
  EXPECT_EQ(UndoText(diagram), "nothing");
  EXPECT_EQ(RedoText(diagram), "nothing");
  // False comes from the fixture's own check for an empty list, before any step is touched.
  EXPECT_FALSE(Undo());
}

// Bringing deleted components back, as undoing a delete does it, with the model's type
// procedures in place.
class UndeleteTest : public testing::ModelDiagramTest {
 protected:
  // Notes, with every count of unsymmetrical loads shown, whether a restore was running.
  UndeleteTest() {
    shownCounts_ = diagram.Events().unsymmLoadCountChanged.Subscribe([this](int count) {
      // The suffix shows whether the count was sent while the restore was still going on or after
      // it.
      shown.push_back(std::to_string(count) + (diagram.Editing().undeleteRunning ? " restoring" : ""));
    });
  }

  // Deletes the components as the Delete key does: hidden, then one step with the selection.
  void Delete(const std::vector<CompHandle>& components) {
    for (CompHandle c : components) c->HideComp();
    diagram.Lists().selection = components;
    SaveForUndo(diagram, UndoKind::Delete);
    // Cleared so that a selection found after the undo was set by the undo.
    diagram.Lists().selection.clear();
  }
  void Undo() {
    UndoLists& lists = diagram.Undo();
    // Sends the inverse to the redo list. Without it each undo would add a step to the list it is
    // working through, and a second undo would reverse the first.
    lists.undoRunning = true;
    TUndoOp& step = *lists.undo.back();
    // ASSERT_TRUE can be used just in a function that returns void, which is why this one hands
    // back no result.
    ASSERT_TRUE(step.UndoOperation());
    RemoveUndoStep(diagram, step);
    lists.undoRunning = false;
  }

  std::vector<std::string> shown;
  // Declared after shown and so destroyed before it: the callback writes into shown for as long as
  // it is subscribed.
  Subscription shownCounts_;
};

TEST_F(UndeleteTest, DeletedComponentsComeBackInTheirOrderAsTheDiagramShowsThem) {
  diagram.GetPalette().HorizontalWireType() = &Type("wireh_a_img");
  // Both passes use the same diagram, so the components of the first are still listed in the
  // second. This is why the order is checked on the last five alone.
  for (const bool textsHidden : {false, true}) {
    SCOPED_TRACE(textsHidden ? "texts hidden" : "texts shown");
    diagram.Settings().textsHidden = textsHidden;
    TComp& kept = Place("imped_d_img");
    TComp& text = Place("text_a_img");
    TComp& load = Place("unsymm_d_img");
    TComp& line = Place("Trline_d_img");
    TComp& coloured = Place("CurrTrafo_d_img");
    coloured.SetpWire(&diagram.GetPalette().HorizontalWireType());
    coloured.CreateColorWire(3);
    ASSERT_NE(coloured.pClrWire(), nullptr);
    line.GetpImage()->visible = true;  // results on show when it was deleted
    const std::vector<CompHandle> deleted = {&text, &load, &line, &coloured};
    Delete(deleted);
    // A value the undo has to replace: if it left the previous selection alone, kept would still
    // be found there.
    diagram.Lists().previousSelection = {&kept};
    // Emptied after the delete, because the counts to be compared are those sent during the undo.
    shown.clear();
    diagram.SetModified(false);

    Undo();
    const std::vector<CompHandle>& listed = diagram.Lists().components;
    ASSERT_GE(listed.size(), 5u);
    EXPECT_EQ(std::vector<CompHandle>(listed.end() - 5, listed.end()),
              (std::vector<CompHandle>{&kept, &text, &load, &line, &coloured}));
    for (CompHandle c : deleted) EXPECT_FALSE(diagram.IsHidden(c));
    EXPECT_EQ(diagram.Lists().previousSelection, deleted);
    EXPECT_EQ(diagram.Lists().selection, deleted) << "selected for a redo";
    EXPECT_TRUE(diagram.Lists().currentTransformers.empty());
    EXPECT_FALSE(diagram.Editing().undeleteRunning);
    EXPECT_TRUE(diagram.Modified());
    // The load's start procedure counted the loads again, inside the restore.
    EXPECT_EQ(shown, std::vector<std::string>{"1 restoring"});
    EXPECT_EQ(diagram.Calculation().unsymmLoadCount, 1);

    for (const TComp* c : {&load, &line, &coloured}) {
      SCOPED_TRACE(c->GetName());
      EXPECT_FALSE(c->IsBeingDeleted());
      EXPECT_TRUE(c->Visible() && c->Enabled());
      EXPECT_TRUE(c->GetLabel().visible && c->GetLabel().enabled);
    }
    EXPECT_FALSE(line.GetpImage()->visible) << "its results went with the delete";
    EXPECT_TRUE(coloured.pClrWire()->visible);
    // The coloured wire is shown again but takes no clicks, unlike the component it belongs to.
    EXPECT_FALSE(coloured.pClrWire()->enabled);
    // A text follows the text option, its lines with it; shown, it can be clicked again.
    EXPECT_FALSE(text.IsBeingDeleted());
    EXPECT_EQ(text.Visible(), !textsHidden);
    EXPECT_EQ(text.GetpImage()->visible, !textsHidden);
    EXPECT_TRUE(text.Enabled());

    // The next pass starts from a diagram without unsymmetrical loads.
    load.HideComp();
  }
}

// A deleted component comes back to its place in the diagram's order, whatever was deleted
// with it or after it: the transformer three relays hang on shows again the group mark it
// showed (the mark the last of them in the diagram's order writes, as a read draws it), and
// a save after the undo writes the diagram in its former order.
TEST_F(UndeleteTest, DeletedComponentsComeBackToTheirPlacesAndTheGroupMarkAsItWas) {
  TComp& ct = Place("CurrTrafo_d_img");
  TComp& spare = Place("imped_d_img");
  // Places a relay and moves it by the difference between the transformer's pin 3 and its own hook
  // point, so that the two coincide and the relay hangs on the transformer. The group number goes
  // into a parameter whose place depends on the relay type, hence the slot argument.
  const auto hang = [&](std::string_view image, int groupSlot, float group) -> TComp& {
    TComp& relay = Place(image);
    const Point hook = RelayHookPoint(relay), secondary = ct.GetNxy(3);
    relay.IncrCoord(secondary.x - hook.x, secondary.y - hook.y);
    relay.PutPar(groupSlot, group);
    return relay;
  };
  TComp& pgq = hang("PGQrelay_d_img", 88, 5.0f);
  TComp& user = hang("UDrelay_d_img", 169, 6.0f);
  TComp& mho = hang("measZ_d_img", 58, 3.0f);
  // Each relay writes its group to the transformer in the diagram's order and the last one
  // remains. With 5, 6 and 3 that is the 3 of mho.
  diagram.WriteAllGroupIndices(diagram.Lists().components);
  const auto mark = [&ct] {
    // A transformer without a mark reads as "none", so a lost mark fails as a plain text
    // difference and no null pointer is followed.
    return ct.PictureData().RelayGroupMark() ? ct.PictureData().RelayGroupMark()->group.text : std::string("none");
  };
  ASSERT_EQ(mark(), "3");
  // A copy, since the list itself changes with each deletion and restore.
  const std::vector<CompHandle> order = diagram.Lists().components;

  // Covers each relay alone, sets named in another order than the diagram's, and the transformer
  // that carries the mark together with one of its relays.
  const std::vector<std::vector<CompHandle>> deletions = {
      {&pgq}, {&user}, {&mho}, {&user, &pgq}, {&mho, &spare, &pgq}, {&ct, &user}};
  for (const std::vector<CompHandle>& deleted : deletions) {
    SCOPED_TRACE(deleted.size());
    Delete(deleted);
    Undo();
    EXPECT_EQ(diagram.Lists().components, order);
    EXPECT_EQ(mark(), "3");
  }
  // Two deletions undone in turn.
  Delete({&mho});
  // With mho and pgq gone just user is left, and its group is 6. The steps are undone newest
  // first, so pgq returns before mho. The mark is 3 again once mho is back in last place.
  Delete({&pgq, &spare});
  EXPECT_EQ(mark(), "6") << "the relays left on it";
  Undo();
  Undo();
  EXPECT_EQ(diagram.Lists().components, order);
  EXPECT_EQ(mark(), "3");
}

TEST_F(UndeleteTest, ASummingTransformerIsLinkedToItsMembersAgain) {
  TComp& member = Place("CurrTrafo_d_img");
  TComp& summing = Place("CTspec_d_img");
  // This stores the member's ID as text and builds no link yet, as the null list below shows. The
  // link found after the undo was therefore made by the restore, which looks the ID up.
  summing.PutDescr(0, DescrSlot::Q2, member.GetID());
  ASSERT_EQ(summing.GetpList(), nullptr);
  Delete({&summing});
  Undo();
  ASSERT_NE(summing.GetpList(), nullptr);
  // The two lists differ: the summing transformer's starts with itself and then names the member,
  // while the member's names the summing transformer alone.
  EXPECT_EQ(summing.GetpList()->components, (std::vector<CompHandle>{&summing, &member}));
  ASSERT_NE(member.GetpList(), nullptr);
  EXPECT_EQ(member.GetpList()->components, std::vector<CompHandle>{&summing});
  EXPECT_TRUE(diagram.Lists().currentTransformers.empty());
}

TEST_F(UndeleteTest, AnEmptyListOrAComponentNotDeletedChangesNothing) {
  TComp& shown = Place("imped_d_img");
  diagram.Lists().previousSelection = {&shown};
  // An empty list ends without touching the previous selection, whereas a restore that brings
  // something back replaces it.
  diagram.Undelete({});
  EXPECT_EQ(diagram.Lists().previousSelection, std::vector<CompHandle>{&shown});
  EXPECT_FALSE(diagram.Editing().undeleteRunning);

  // A handle listed twice, or one still in the diagram, is not added again.
  TComp& gone = Place("imped_d_img");
  gone.HideComp();
  const std::vector<CompHandle> list = {&gone, &shown, &gone};
  diagram.Undelete(list);
  EXPECT_EQ(std::count(diagram.Lists().components.begin(), diagram.Lists().components.end(), &shown), 1);
  EXPECT_EQ(std::count(diagram.Lists().components.begin(), diagram.Lists().components.end(), &gone), 1);
  // Just what was really brought back counts as selected, and once, although the list named it
  // twice.
  EXPECT_EQ(diagram.Lists().previousSelection, std::vector<CompHandle>{&gone});
}

}  // namespace
}  // namespace netprot
