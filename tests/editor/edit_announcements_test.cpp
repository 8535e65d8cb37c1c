/*
 * Checks what the diagram announces while a user edits it: the modified mark and the selection.
 * Two tables of named cases hold small lambdas that drive one shared fixture through clicks, drags
 * and keys. Each parameterised test runs the case's preparation if it has one, forgets what was
 * heard so far, runs the one step under test, and then compares both the diagram's state and the
 * recorded announcements with the case. The forgetting has to come between the two steps, because
 * the preparation announces things as well.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "edit_announcements.h"
#include "editor_fixture.h"

namespace netprot::testing {
namespace {

// Two breakers and a voltmeter, and a window listening to the diagram's announcements.
class AnnouncingEditor : public EditorTest {
 public:
  // The cases' steps drive the editor as the user would.
  using EditorTest::Band;
  using EditorTest::Click;
  using EditorTest::diagram;
  using EditorTest::editor;
  using EditorTest::Press;
  using EditorTest::Release;

  // The positions are chosen to suit the selection helpers: their bands take in one or both
  // breakers and stop short of the voltmeter. Breaker a gets a visible label because the label
  // cases click and drag on it.
  AnnouncingEditor()
      : a(Place("Switch_r_img", 208, 200)),
        b(Place("Switch_r_img", 304, 296)),
        meter(Place("VoltMeter_a_img", 496, 400)) {
    a.PutLabel("S1");
    a.ShowLabel(true);
  }

  // The click on the free area first drops any selection, so the result doesn't depend on what was
  // selected before. The band ends at 260, 240, short of b's corner at 304, 296, so it takes a
  // alone.
  void SelectA() {
    Click(700, 600);
    Band({190, 180}, {260, 240});
  }
  void SelectBoth() {
    Click(700, 600);
    // The far corner at 360, 330 takes in b as well but stays short of the voltmeter at 496, 400.
    Band({190, 180}, {360, 330});
  }
  // Builds the same selection as `SelectBoth` by single clicks instead of a band, so that both
  // ways of forming a group are covered. A Ctrl-click on a selected component takes it out again,
  // which is why the free area is clicked first: with a still selected, its Ctrl-click would
  // remove it.
  void CtrlSelectBoth() {
    Click(700, 600);
    Click(Middle(a).x, Middle(a).y, kCtrl);
    Click(Middle(b).x, Middle(b).y, kCtrl);
  }
  void CtrlKey(int key) { editor.KeyDown(key, kCtrl); }
  void ClickOn(const TComp& c, Modifiers m = {}) { Click(Middle(c).x, Middle(c).y, m); }
  void DragBy(const TComp& c, Point d) { Drag(Middle(c), {Middle(c).x + d.x, Middle(c).y + d.y}); }
  // A point 5 pixels inside the label's corner, worked out from where the label is now, so a call
  // after the label has moved gives another point.
  Point OnLabel() const { return {a.GetLabel().left + 5, a.GetLabel().top + 5}; }
  // The values line typed and left.
  void StoreValues(const std::string& text) {
    // A component has to be clicked beforehand, so that the panel is open. The press and release
    // put the user in the line, the edit hands over the text, and only leaving the line stores it.
    editor.ValuesLineMouseDown();
    editor.ValuesLineMouseUp();
    editor.ValuesLineEdited(text);
    editor.ValuesLineFocusOut(PanelFocus::Elsewhere);
  }
  // The components the letters name: a, b, m the voltmeter, p the last pasted.
  std::vector<CompHandle> Named(const std::string& letters) {
    // Keeps the order of the letters, which matters because the result is compared with the
    // selection element by element. A 'p' adds the whole last paste, so one letter can stand for
    // several components, and an empty string gives an empty list.
    std::vector<CompHandle> list;
    for (char letter : letters) {
      if (letter == 'p') {
        for (CompHandle c : diagram.Lists().lastPaste) list.push_back(c);
      } else {
        // Any letter other than a, b and p ends up as the voltmeter, so a mistyped letter in a
        // case isn't reported here.
        list.push_back(letter == 'a' ? &a : letter == 'b' ? &b : &meter);
      }
    }
    return list;
  }

  TComp& a;
  TComp& b;
  TComp& meter;
  // Declared last, so it starts listening after the three components are placed and is destroyed
  // before them.
  EditAnnouncements heard{diagram};
};

using Step = void (*)(AnnouncingEditor&);

// --- the modified mark ------------------------------------------------------------------------

struct ModifiedCase {
  // Becomes part of the test's name, so it must be unique in the table and use only letters,
  // digits and underscores.
  const char* name;
  Step prepare;  // before the listening starts; may be none
  Step edit;
  bool changes;  // whether the edit modifies the diagram
};
// GoogleTest calls this to show the parameter; without it a failure would print the struct's raw
// bytes.
void PrintTo(const ModifiedCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const ModifiedCase kModifiedCases[] = {
    {"MoveOne",            nullptr, [](AnnouncingEditor& t) { t.DragBy(t.a, {32, 0}); }, true},
    {"MoveABandGroup",     [](AnnouncingEditor& t) { t.SelectBoth(); },
                           [](AnnouncingEditor& t) { t.DragBy(t.a, {32, 16}); }, true},
    {"MoveACtrlGroup",     [](AnnouncingEditor& t) { t.CtrlSelectBoth(); },
                           [](AnnouncingEditor& t) { t.DragBy(t.a, {32, 16}); }, true},
    {"ShiftTheDiagram",    nullptr, [](AnnouncingEditor& t) { t.editor.KeyDown(keys::kRight, {}); }, true},
    {"Paste",              [](AnnouncingEditor& t) { t.SelectBoth(); t.CtrlKey(keys::kC); },
                           [](AnnouncingEditor& t) { t.CtrlKey(keys::kV); }, true},
    {"Cut",                [](AnnouncingEditor& t) { t.SelectBoth(); },
                           [](AnnouncingEditor& t) { t.CtrlKey(keys::kX); }, true},
    {"DeleteAGroup",       [](AnnouncingEditor& t) { t.SelectBoth(); },
                           [](AnnouncingEditor& t) { t.editor.KeyDown(keys::kDelete, {}); }, true},
    {"DeleteTheClicked",   [](AnnouncingEditor& t) { t.ClickOn(t.a); },
                           [](AnnouncingEditor& t) { t.editor.KeyDown(keys::kDelete, {}); }, true},
    {"LabelTyped",         [](AnnouncingEditor& t) { t.Click(t.OnLabel().x, t.OnLabel().y); },
                           [](AnnouncingEditor& t) { t.editor.LabelEditorEdited("Q1"); t.editor.LabelEditorFocusOut(); },
                           true},
    {"LabelDragged",       nullptr, [](AnnouncingEditor& t) {
                             // Read once before the press: the drag shifts the label, so asking
                             // `OnLabel` again would add that shift to the mouse positions.
                             const Point at = t.OnLabel();
                             t.Press(at.x, at.y);
                             for (int dx : {4, 8, 12}) t.editor.MouseMove(at.x + dx, at.y, {});
                             t.Release(at.x + 12, at.y);
                           }, true},
    {"PanelStored",        [](AnnouncingEditor& t) { t.ClickOn(t.meter); },
                           [](AnnouncingEditor& t) { t.StoreValues("500 1.1 0.9"); }, true},
    {"Undo",               [](AnnouncingEditor& t) { t.DragBy(t.a, {32, 0}); },
                           [](AnnouncingEditor& t) { t.editor.Undo(); }, true},
    {"UndoPaste",          [](AnnouncingEditor& t) { t.SelectBoth(); t.CtrlKey(keys::kC); t.CtrlKey(keys::kV); },
                           [](AnnouncingEditor& t) { t.editor.UndoPaste(); }, true},
    {"Undelete",           [](AnnouncingEditor& t) { t.SelectBoth(); t.editor.KeyDown(keys::kDelete, {}); },
                           [](AnnouncingEditor& t) { t.editor.Undelete(); }, true},
    // Nothing changes: nothing is announced.
    {"ClickOnAComponent",  nullptr, [](AnnouncingEditor& t) { t.ClickOn(t.a); }, false},
    {"DragBackOnItsPlace", nullptr, [](AnnouncingEditor& t) { t.DragBy(t.a, {3, 0}); }, false},
    {"PanelLeftAsShown",   [](AnnouncingEditor& t) { t.ClickOn(t.meter); },
                           [](AnnouncingEditor& t) { t.StoreValues(t.editor.Panel().values); }, false},
    {"BandSelection",      nullptr, [](AnnouncingEditor& t) { t.SelectBoth(); }, false},
    {"Copy",               [](AnnouncingEditor& t) { t.SelectBoth(); },
                           [](AnnouncingEditor& t) { t.CtrlKey(keys::kC); }, false},
};
// clang-format on

class ModifiedAnnouncementTest : public AnnouncingEditor,
                                 public ::testing::WithParamInterface<std::tuple<ModifiedCase, bool>> {};

// An edit announces the mark once when it sets it, and nothing when the diagram is already
// modified or the edit changed nothing.
TEST_P(ModifiedAnnouncementTest, AnEditAnnouncesTheMarkOnceWhenItSetsIt) {
  const auto& [c, alreadyModified] = GetParam();
  if (c.prepare != nullptr) c.prepare(*this);
  // Set after the preparation, which may itself modify the diagram: the "Undo" case drags a
  // component first. Setting the mark may announce too, so the listener is cleared only
  // afterwards.
  diagram.SetModified(alreadyModified);
  heard.Clear();
  c.edit(*this);
  EXPECT_EQ(diagram.Modified(), c.changes || alreadyModified);
  // "MoveOne" on a saved diagram must be heard as exactly one true. On a modified diagram it must
  // be silent, as "Copy" must be in both runs. Comparing the whole list also catches a second
  // announcement or one of false.
  EXPECT_EQ(heard.marks, c.changes && !alreadyModified ? std::vector<bool>{true} : std::vector<bool>{});
}

// `Combine` pairs each case with false and true, so each edit runs once on a saved and once on an
// already modified diagram.
INSTANTIATE_TEST_SUITE_P(Edits, ModifiedAnnouncementTest,
                         ::testing::Combine(::testing::ValuesIn(kModifiedCases), ::testing::Bool()),
                         [](const auto& info) {
                           // The suffix keeps the two runs of a case apart, as in
                           // MoveOne_FromSaved and MoveOne_AlreadyModified; GoogleTest rejects
                           // duplicate names.
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_AlreadyModified" : "_FromSaved");
                         });

// --- the selection ----------------------------------------------------------------------------

struct SelectionCase {
  const char* name;
  Step prepare;
  Step operation;
  const char* selected;  // the selection afterwards (see `Named`)
  // Counts what the operation alone causes, not the preparation. It is 0 when the selection stays
  // as it was, even if components move.
  int announcements;
};
void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const SelectionCase kSelectionCases[] = {
    {"BandFromNothing",          nullptr, [](AnnouncingEditor& t) { t.SelectBoth(); }, "ab", 1},
    {"BandOverNothing",          nullptr, [](AnnouncingEditor& t) { t.Band({560, 500}, {680, 580}); }, "", 0},
    // The press drops the old selection, the release makes the new one.
    {"NewBandOverASelection",    [](AnnouncingEditor& t) { t.SelectA(); },
                                 [](AnnouncingEditor& t) { t.Band({290, 280}, {360, 330}); }, "b", 2},
    {"CtrlClickAdds",            nullptr, [](AnnouncingEditor& t) { t.ClickOn(t.a, kCtrl); }, "a", 1},
    {"CtrlClickTakesOut",        [](AnnouncingEditor& t) { t.CtrlSelectBoth(); },
                                 [](AnnouncingEditor& t) { t.ClickOn(t.b, kCtrl); }, "a", 1},
    {"CtrlClickOnTheBandGroup",  [](AnnouncingEditor& t) { t.SelectBoth(); },
                                 [](AnnouncingEditor& t) { t.ClickOn(t.b, kCtrl); }, "a", 1},
    {"FreeAreaDropsIt",          [](AnnouncingEditor& t) { t.SelectBoth(); },
                                 [](AnnouncingEditor& t) { t.Click(700, 600); }, "", 1},
    {"FreeAreaWithNothing",      nullptr, [](AnnouncingEditor& t) { t.Click(700, 600); }, "", 0},
    {"SelectAll",                nullptr, [](AnnouncingEditor& t) { t.editor.SelectAll(); }, "abm", 1},
    {"PasteSelectsThePasted",    [](AnnouncingEditor& t) { t.SelectBoth(); t.CtrlKey(keys::kC); },
                                 [](AnnouncingEditor& t) { t.CtrlKey(keys::kV); }, "p", 1},
    {"UndoPaste",                [](AnnouncingEditor& t) { t.SelectBoth(); t.CtrlKey(keys::kC); t.CtrlKey(keys::kV); },
                                 [](AnnouncingEditor& t) { t.editor.UndoPaste(); }, "", 1},
    {"DeleteAGroup",             [](AnnouncingEditor& t) { t.SelectBoth(); },
                                 [](AnnouncingEditor& t) { t.editor.KeyDown(keys::kDelete, {}); }, "", 1},
    {"UndoOfADeletion",          [](AnnouncingEditor& t) { t.SelectBoth(); t.editor.KeyDown(keys::kDelete, {}); },
                                 [](AnnouncingEditor& t) { t.editor.Undo(); }, "ab", 1},
    {"Reselect",                 [](AnnouncingEditor& t) { t.SelectBoth(); t.Click(700, 600); },
                                 [](AnnouncingEditor& t) { t.editor.ReselectComponents(); }, "ab", 1},
    {"MovingAGroupKeepsIt",      [](AnnouncingEditor& t) { t.SelectBoth(); },
                                 [](AnnouncingEditor& t) { t.DragBy(t.a, {32, 16}); }, "ab", 0},
    {"MovingAGroupUnselectsIt",  [](AnnouncingEditor& t) { t.SelectBoth(); t.diagram.SetAutomUnselect(true); },
                                 [](AnnouncingEditor& t) { t.DragBy(t.a, {32, 16}); }, "", 1},
};
// clang-format on

class SelectionAnnouncementTest : public AnnouncingEditor, public ::testing::WithParamInterface<SelectionCase> {};

// Each operation that changes the selection announces it once, when it is complete.
TEST_P(SelectionAnnouncementTest, AnOperationAnnouncesTheSelectionItLeaves) {
  const SelectionCase& c = GetParam();
  if (c.prepare != nullptr) c.prepare(*this);
  heard.Clear();
  c.operation(*this);
  // Looked up after the operation, since 'p' reads the list of pasted components, which the paste
  // under test has only just filled.
  const std::vector<CompHandle> selected = Named(c.selected);
  ASSERT_EQ(diagram.Lists().selection, selected);
  ASSERT_EQ(static_cast<int>(heard.selections.size()), c.announcements);
  // Without an announcement there is no last element to read. With two, as in
  // "NewBandOverASelection", only the final one is compared; the earlier one, from the press, is
  // merely counted.
  if (c.announcements > 0) {
    EXPECT_EQ(heard.selections.back(), selected) << "announced once complete";
  }
}

INSTANTIATE_TEST_SUITE_P(Operations, SelectionAnnouncementTest, ::testing::ValuesIn(kSelectionCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace netprot::testing
