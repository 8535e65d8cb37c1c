/*
 * Drives copy, cut, paste, undelete and delete through the editor's keys and popup entry, and
 * checks the diagram afterwards. Each test selects components with a rubber band, sends a key, and
 * reads the result from the diagram's lists: the last paste, the selection, the components and the
 * undo steps. Components that are cut, deleted or taken back are hidden and not destroyed, which
 * is what lets undo and undelete list them again. A pasted group first hangs on the moving image
 * and shows itself once it is let go.
 */
#include "editor/local_clipboard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "model/diagram/diagram_refresh.h"

namespace netprot::testing {
namespace {

// Starts every test with two labelled breakers on the grid. The references stay usable after a cut
// or delete, because the component is then hidden and still exists.
class ClipboardTest : public EditorTest {
 protected:
  ClipboardTest() : a(Place("Switch_r_img", 208, 200)), b(Place("Switch_r_img", 304, 296)) {
    a.PutLabel("S1");
    b.PutLabel("S2");
  }

  void SelectBoth() {
    // The click on the free area lets go of a group pasted earlier, so that the band starts a
    // fresh selection holding just the originals.
    Click(700, 600);
    Band({190, 180}, {360, 330});
    ASSERT_EQ(SelectionList(), (std::vector<CompHandle>{&a, &b}));
  }
  void Key(int key) { editor.KeyDown(key, kCtrl); }
  // Returns a copy of the list, so a caller can still look at the pasted components after the
  // editor has emptied lastPaste.
  std::vector<CompHandle> Pasted() const { return diagram.Lists().lastPaste; }

  TComp& a;
  TComp& b;
};

TEST_F(ClipboardTest, EachPasteStandsSixtyFourFurtherAsOneStep) {
  SelectBoth();
  Key(keys::kC);
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    Key(keys::kV);
    const std::vector<CompHandle> pasted = Pasted();
    ASSERT_EQ(pasted.size(), 2u);
    // The distance counts from the original and not from the previous paste: a stands at x = 208,
    // so its copies stand at 272, 336 and 400, all at the same height.
    EXPECT_EQ(At(*pasted[0]), (Point{a.Left() + 64 * n, a.Top()}));
    EXPECT_EQ(At(*pasted[1]), (Point{b.Left() + 64 * n, b.Top()}));
    // Carried by the moving image, unseen until dropped or moved.
    EXPECT_FALSE(pasted[0]->Visible());
    EXPECT_TRUE(editor.Overlays().movingImage.has_value());
    EXPECT_EQ(SelectionList(), pasted);
    EXPECT_EQ(LastStep().GetUntype(), UndoKind::Paste);
    // Equals n because neither placing nor copying records a step; each paste adds exactly one.
    EXPECT_EQ(static_cast<int>(diagram.Undo().undo.size()), n);
  }
  EXPECT_EQ(diagram.NumberOfComponents(), 8);
}

TEST_F(ClipboardTest, APasteKeepsIdsOnlyWhileTheOriginalIsGone) {
  port.answer = DialogAnswer::Yes;  // undoing the first paste after a cut empties the diagram
  const std::string idA = a.GetID();
  struct Case {
    const char* name;
    bool cut;
    bool withLabels;
    bool keepsId;  // first paste
    bool keepsLabel;
  };
  // Copying keeps the label only with the option on, and takes a new ID because the original still
  // holds its own. A cut keeps both even with the option off, since the original has left the
  // diagram.
  const Case cases[] = {
      {"copy", false, false, false, false},
      {"copy with labels", false, true, false, true},
      {"cut", true, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    diagram.Settings().copyWithLabels = c.withLabels;
    SelectBoth();
    Key(c.cut ? keys::kX : keys::kC);
    EXPECT_EQ(diagram.IsHidden(&a), c.cut);
    Key(keys::kV);
    TComp& first = *Pasted().at(0);
    EXPECT_EQ(first.GetID() == idA, c.keepsId);
    EXPECT_EQ(first.GetLabel().Caption() == "S1", c.keepsLabel);
    // A second paste never gives the ID twice.
    Key(keys::kV);
    TComp& second = *Pasted().at(0);
    EXPECT_NE(second.GetID(), first.GetID());
    EXPECT_NE(second.GetID(), idA);
    // Back to the two originals.
    ASSERT_TRUE(editor.Undo());
    ASSERT_TRUE(editor.Undo());
    // Two undos take back the two pastes. A cut is a step of its own and needs a third, while a
    // copy leaves nothing to undo.
    if (c.cut) {
      ASSERT_TRUE(editor.Undo());
    }
    ASSERT_EQ(diagram.Lists().components.size(), 2u);
    ASSERT_TRUE(diagram.IsListed(&a) && diagram.IsListed(&b));
  }
}

TEST_F(ClipboardTest, AnUndeletedOriginalOfAPastedCutTakesANewId) {
  const std::string idA = a.GetID();
  SelectBoth();
  Key(keys::kX);
  Key(keys::kV);
  TComp& pasted = *Pasted().at(0);
  ASSERT_EQ(pasted.GetID(), idA);
  ASSERT_TRUE(editor.Undelete());
  ASSERT_TRUE(diagram.IsListed(&a));
  // The ID belongs to whoever holds it in the diagram: the pasted component got it first, so the
  // returning original has to give way.
  EXPECT_EQ(pasted.GetID(), idA);
  EXPECT_NE(a.GetID(), idA);
  std::set<std::string> ids;
  for (CompHandle c : diagram.Lists().components) ids.insert(c->GetID());
  EXPECT_EQ(ids.size(), diagram.Lists().components.size());
}

TEST_F(ClipboardTest, PastePositionWrapsAtTheScreenEdges) {
  SelectBoth();
  Key(keys::kC);
  editor.Clipboard().SetColumnChoice([] { return 2; });
  const Point origin = editor.Clipboard().CopyOrigin();
  Point expected = origin;
  for (int n = 0; n < 40; ++n) {
    Key(keys::kV);
    expected.x += 64;
    // The expected position is modelled here: past the right limit x returns to 96 and y drops by
    // 32. If y then passes its limit too, y returns to 128 and x becomes 96 + 16 = 112, so that
    // the next round does not cover the first.
    if (expected.x > metrics.screenWidth - 128) {
      expected.x = 96;
      expected.y += 32;
      if (expected.y > metrics.screenHeight - 128) {
        expected.y = 128;
        expected.x += 16;
      }
    }
    ASSERT_EQ(editor.Clipboard().PastePosition(), expected) << n;
    // Placing lands on the grid; the copy stands where the paste position took it.
    const Point at = At(*Pasted().at(0));
    // The paste position is compared exactly, but the component only within 8 pixels, half of the
    // 16 pixel grid it snaps to.
    ASSERT_LE(std::abs(at.x - (a.Left() + expected.x - origin.x)), 8) << n;
    ASSERT_LE(std::abs(at.y - (a.Top() + expected.y - origin.y)), 8) << n;
  }
}

TEST_F(ClipboardTest, APastedGroupAppearsWithItsLabelsAndTheTextOptionOnceLetGo) {
  TComp& text = Place("text_a_img", 400, 200);
  a.ShowLabel(false);  // as the label options may leave it
  struct Case {
    const char* name;
    std::function<void(const TComp& pasted)> letGo;
  };
  const Case cases[] = {
      {"click on the free area", [this](const TComp&) { Click(700, 600); }},
      {"drag of the group",
       [this](const TComp& pasted) {
         Drag(Middle(pasted), {Middle(pasted).x + 32, Middle(pasted).y + 64});
       }},
      {"copy of the pasted group", [this](const TComp&) { Key(keys::kC); }},
  };
  for (const Case& c : cases) {
    for (const bool textsHidden : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (textsHidden ? ", texts hidden" : ", texts shown"));
      // Passing true hides the texts, as the check on pasted[2] below confirms.
      ShowTextComponents(diagram, textsHidden);
      Click(700, 600);
      Band({190, 180}, {460, 330});
      ASSERT_EQ(SelectionList(), (std::vector<CompHandle>{&a, &b, &text}));
      Key(keys::kC);
      Key(keys::kV);
      const std::vector<CompHandle> pasted = Pasted();
      ASSERT_EQ(pasted.size(), 3u);
      for (CompHandle p : pasted) EXPECT_FALSE(p->Visible() || p->GetLabel().visible);

      c.letGo(*pasted[0]);
      // The third component is the text, whose visibility follows the text option and is checked
      // separately.
      for (CompHandle p : {pasted[0], pasted[1]}) {
        EXPECT_TRUE(p->Visible());
        EXPECT_TRUE(p->GetLabel().visible && p->GetLabel().enabled);
      }
      EXPECT_EQ(pasted[2]->Visible(), !textsHidden);
      EXPECT_FALSE(a.GetLabel().visible) << "a component on show keeps its label as it was";
      editor.UndoPaste();
    }
  }
}

TEST_F(ClipboardTest, APastedLineNeverTakesTheDamageCurveMarkOver) {
  TComp& line = Place("Trline_d_img", 520, 400);
  line.PutPar(20, 1.0f);
  // The copy has to run first: nothing in the loop undoes the cut, so afterwards the line is
  // hidden and a band could no longer select it.
  for (const int key : {keys::kC, keys::kX}) {
    SCOPED_TRACE(key == keys::kC ? "copy" : "cut");
    Click(700, 600);
    Band({500, 380}, {580, 460});
    ASSERT_EQ(SelectionList(), std::vector<CompHandle>{&line});
    Key(key);
    Key(keys::kV);
    ASSERT_EQ(Pasted().size(), 1u);
    EXPECT_EQ(Pasted()[0]->GetPar(20), 0.0f);
    EXPECT_EQ(line.GetPar(20), 1.0f);
    editor.UndoPaste();
  }
}

TEST_F(ClipboardTest, UndoPasteRemovesThePastedGroupWithoutAStep) {
  SelectBoth();
  Key(keys::kC);
  Key(keys::kV);
  const std::vector<CompHandle> pasted = Pasted();
  const std::size_t steps = diagram.Undo().undo.size();
  editor.UndoPaste();
  for (CompHandle c : pasted) EXPECT_TRUE(diagram.IsHidden(c));
  EXPECT_TRUE(Pasted().empty());
  EXPECT_TRUE(SelectionList().empty());
  EXPECT_FALSE(editor.Overlays().movingImage.has_value());
  // The count stays as it was, so the step recorded by the paste is still in the list.
  EXPECT_EQ(diagram.Undo().undo.size(), steps);
  EXPECT_EQ(diagram.NumberOfComponents(), 2);
}

// Undo puts the deleted components back at their places in the diagram's order.
TEST_F(ClipboardTest, DeleteHidesAndUndoBringsBackInPlaceSelected) {
  // Placed outside the band and after a and b. Undo must therefore yield a, b, c; appending the
  // restored ones would give c, a, b.
  TComp& c = Place("imped_d_img", 500, 400);
  SelectBoth();
  editor.KeyDown(keys::kDelete, {});
  EXPECT_TRUE(diagram.IsHidden(&a) && diagram.IsHidden(&b));
  EXPECT_EQ(diagram.Lists().components, (std::vector<CompHandle>{&c}));
  EXPECT_TRUE(SelectionList().empty());
  EXPECT_EQ(UndoText(diagram), "delete");
  EXPECT_TRUE(diagram.Modified());

  ASSERT_TRUE(editor.Undo());
  EXPECT_EQ(diagram.Lists().components, (std::vector<CompHandle>{&a, &b, &c}));
  EXPECT_EQ(SelectionList(), (std::vector<CompHandle>{&a, &b}));
  EXPECT_EQ(RedoText(diagram), "delete");
  ASSERT_TRUE(editor.Redo());
  EXPECT_TRUE(diagram.IsHidden(&a) && diagram.IsHidden(&b));
}

TEST_F(ClipboardTest, PopupDeleteTakesTheShownGroupElseTheOneComponent) {
  TComp& c = Place("imped_d_img", 500, 400);
  SelectBoth();
  // The popup names only a, yet b goes too because both belong to the shown group. With that group
  // gone, the next call deletes c alone.
  editor.DeleteFromPopup(&a);
  EXPECT_TRUE(diagram.IsHidden(&a) && diagram.IsHidden(&b));
  editor.DeleteFromPopup(&c);
  EXPECT_TRUE(diagram.IsHidden(&c));
  EXPECT_EQ(LastStep().Components(), (std::vector<CompHandle>{&c}));
  editor.DeleteFromPopup(nullptr);  // nothing
  EXPECT_EQ(diagram.Undo().undo.size(), 2u);
}

TEST_F(ClipboardTest, CopyOfNothingPastesAnEmptyStep) {
  Click(700, 600);
  Key(keys::kC);
  EXPECT_TRUE(diagram.Editing().clipList.empty());
  // Pasting an empty clipboard still records a step, one that holds no components.
  Key(keys::kV);
  EXPECT_EQ(diagram.NumberOfComponents(), 2);
  ASSERT_EQ(diagram.Undo().undo.size(), 1u);
  EXPECT_TRUE(LastStep().Components().empty());
}

}  // namespace
}  // namespace netprot::testing
