// The title and notes of distance relays, the separator filter of typed text, and which
// memo shows the notes.

#include "protection/distance/distance_notes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "distance_model_fixture.h"
#include "model/component/component.h"

namespace netprot {
namespace {

TEST(DistanceNotes, TypedAndPastedSeparatorsAreRefused) {
  struct Case {
    const char* text;
    int start;
    int length;
    const char* typed;
    const char* result;
    int caret;
  };
  const Case cases[] = {
      {"abc", 1, 0, ";", "abc", 1},              // a typed separator changes nothing
      {"abc", 1, 1, "\xA3", "ac", 1},            // ... but the selection it replaces goes
      {"abc", 3, 0, "x;y\\z\xA4", "abcxyz", 6},  // pasted: only the separators are dropped
      {"abc", 0, 3, "new", "new", 3},
      {"abc", 9, 4, "d", "abcd", 4},  // a selection outside the text is bounded
      {"abc", -2, -1, "d", "dabc", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const TextInput input = InsertDistanceText(c.text, c.start, c.length, c.typed);
    EXPECT_EQ(input.text, c.result);
    EXPECT_EQ(input.caret, c.caret);
  }
}

TEST(DistanceNotes, NotesAreLinesEachEndedByA3) {
  EXPECT_EQ(JoinNotes({"one", "two", "three"}), "one\xA3two\xA3three\xA3");
  EXPECT_EQ(JoinNotes({"a;b", "c\xA3\xA4\\d", ""}),
            "ab\xA3"
            "cd\xA3\xA3");
  EXPECT_EQ(JoinNotes({}), "");

  const MemoLines memo = SplitMemoText("one\xA3three\xA3\xA3last");
  EXPECT_EQ(memo.lines, (std::vector<std::string>{"one", "three", ""})) << "the text after the last 0xA3 is no line";
  EXPECT_EQ(memo.longest, 5);
  EXPECT_TRUE(SplitMemoText("").lines.empty());
}

class DistanceNotesTest : public testing::DistanceModelTest {};

TEST_F(DistanceNotesTest, NotesTypedInEitherMemoAreStoredAndMirrored) {
  TComp& relay = Place("polyg_d_img");
  const std::vector<std::string> lines{"first", "se;cond", "third"};
  for (const char* memo : {"PolyMemo", "CopyMemo"}) {
    relay.PutDescrG(2, {"", "", ""});
    const NotesKeyUp typed = NotesMemoKeyUp(DistanceKind::Polygon, &relay, memo, lines, false);
    EXPECT_TRUE(typed.stored) << memo;
    EXPECT_EQ(relay.GetDescrG()[1], "first\xA3second\xA3third\xA3");
    EXPECT_EQ(SplitMemoText(typed.text).lines, (std::vector<std::string>{"first", "second", "third"}));
  }
  relay.PutDescrG(2, {"", "kept", ""});
  EXPECT_FALSE(NotesMemoKeyUp(DistanceKind::Polygon, &relay, "MatMemo", lines, false).stored)
      << "the mho window's memo";
  EXPECT_FALSE(NotesMemoKeyUp(DistanceKind::Polygon, &relay, "CopyMemo", lines, true).stored) << "closing";
  EXPECT_EQ(relay.GetDescrG()[1], "kept");

  const NotesKeyUp alone = NotesMemoKeyUp(DistanceKind::Mho, nullptr, "MatMemo", lines, false);
  EXPECT_FALSE(alone.stored);
  EXPECT_EQ(alone.message, "no act rel");
}

TEST_F(DistanceNotesTest, TheTitleIsDescriptionG1WithoutSeparators) {
  TComp& relay = Place("measZ_d_img");
  relay.PutDescrG(2, {"", "notes\xA3", ""});
  StoreTitle(relay, "Feeder\xA4 7;");
  EXPECT_EQ(relay.GetDescrG()[0], "Feeder 7");
  EXPECT_EQ(relay.GetDescrG()[1], "notes\xA3");
  EXPECT_EQ(TitleEditWidth(9), 25);
}

// Typed notes and titles are diagram data: a change marks the diagram modified, so that
// leaving it asks to save; a key that changes nothing (an arrow) leaves the mark alone.
TEST_F(DistanceNotesTest, TypingNotesOrATitleMarksTheDiagramModified) {
  TComp& relay = Place("measZ_d_img");
  diagram.SetModified(false);
  NotesMemoKeyUp(DistanceKind::Mho, &relay, "MatMemo", {"first"}, false);
  EXPECT_TRUE(diagram.Modified());
  diagram.SetModified(false);
  NotesMemoKeyUp(DistanceKind::Mho, &relay, "MatMemo", {"first"}, false);
  EXPECT_FALSE(diagram.Modified()) << "the same notes again";
  StoreTitle(relay, "Feeder 7");
  EXPECT_TRUE(diagram.Modified());
  diagram.SetModified(false);
  StoreTitle(relay, "Feeder 7");
  EXPECT_FALSE(diagram.Modified()) << "the same title again";
  EXPECT_EQ(relay.GetDescrG()[1], "first\xA3") << "the title keeps the notes";
}

// The memo (340 pixels) is wider than a window showing only its grid: it stays where the
// window hides at most 32 pixels of it, else it goes beside the window.
TEST(DistanceNotes, TheMainWindowsMemoMovesBesideANarrowWindow) {
  const Rect narrow{400, 50, 700, 450};
  const auto memoAt = [](int left) { return Rect{left, 60, left + 340, 188}; };
  EXPECT_EQ(MoveNotesIf(memoAt(92), narrow, 1600), std::nullopt) << "left of the window, 32 pixels under it";
  EXPECT_EQ(MoveNotesIf(memoAt(668), narrow, 1600), std::nullopt) << "right of it, 32 pixels under it";
  EXPECT_EQ(MoveNotesIf(memoAt(93), narrow, 1600), 16) << "the window stands away from the screen's left edge";
  EXPECT_EQ(MoveNotesIf(memoAt(380), narrow, 1600), 16) << "wider than the window, still under it";
  const Rect nearLeft{100, 50, 400, 450};
  EXPECT_EQ(MoveNotesIf(memoAt(120), nearLeft, 1600), 400) << "no room left of the window: right of it";
  const Rect atLeft{-6, 50, 286, 450};
  EXPECT_EQ(MoveNotesIf(memoAt(0), atLeft, 1600), 286) << "right of a window at the left edge";
  EXPECT_EQ(MoveNotesIf(memoAt(0), atLeft, 300), 16) << "unless that leaves no room on the screen";
}

// The memo shows whole in the main window (1584 wide here): not right of a window where the
// main window would cut it off, but at the main window's right edge when that clears the
// window; where no place beside the window shows it whole, the window shows the notes inside.
TEST(DistanceNotes, TheMainWindowsMemoShowsWhole) {
  const auto memoAt = [](int left) { return Rect{left, 60, left + 340, 188}; };
  const Rect wide{-6, 50, 1270, 450};
  EXPECT_EQ(MoveNotesIf(memoAt(0), wide, 1584), 1244) << "right of it only 314 pixels would show";
  EXPECT_EQ(MoveNotesIf(memoAt(1300), wide, 1584), 1244) << "where it was the main window cut it off";
  EXPECT_TRUE(MemoShowsWholeBeside(memoAt(0), wide, 1584));

  const Rect wider{200, 50, 1426, 450};
  EXPECT_FALSE(MemoShowsWholeBeside(memoAt(0), wider, 1584)) << "right of it only 158 pixels would show";
  EXPECT_EQ(MoveNotesIf(memoAt(600), wider, 1584), 16) << "the place that shows the most of it";
  NotesScene scene;
  scene.notesChecked = true;
  scene.mainWidth = scene.screenWidth = 1584;
  scene.window = wider;
  const NotesMemos memos = ShowNotesIf(NotesReason::Resize, scene);
  EXPECT_TRUE(memos.copyVisible) << "the notes inside the window";
  EXPECT_FALSE(memos.mainVisible);

  // A window too narrow to hold them keeps them beside it, where the most of them shows.
  scene.window = {200, 50, 500, 450};
  scene.mainWidth = scene.screenWidth = 700;
  scene.memos.mainAt = {250, 60};
  const NotesMemos narrow = ShowNotesIf(NotesReason::Resize, scene);
  EXPECT_FALSE(narrow.copyVisible);
  EXPECT_TRUE(narrow.mainVisible);
  EXPECT_EQ(narrow.mainAt.x, 500) << "200 of its pixels show right of the window, 184 left of it";
}

TEST(DistanceNotes, WhichMemoShowsTheNotes) {
  NotesScene scene;
  scene.notesChecked = true;
  scene.mainWidth = 1000;
  scene.screenWidth = 1600;
  scene.window = {20, 0, 420, 600};  // narrow
  scene.memos.mainAt = {30, 10};

  NotesMemos memos = ShowNotesIf(NotesReason::Resize, scene);
  EXPECT_TRUE(memos.mainVisible);
  EXPECT_FALSE(memos.copyVisible);
  EXPECT_TRUE(memos.mainToFront);
  EXPECT_EQ(memos.mainAt, (Point{420, 10}));

  scene.window = {20, 0, 892, 600};  // 872 wide: at least the main window's width less 128
  memos = ShowNotesIf(NotesReason::Resize, scene);
  EXPECT_FALSE(memos.mainVisible);
  EXPECT_TRUE(memos.copyVisible);

  scene.memos = {.mainVisible = true, .mainAt = {30, 10}, .copyAt = {}};
  memos = ShowNotesIf(NotesReason::Toggle, scene);
  EXPECT_TRUE(memos.copyVisible);
  EXPECT_FALSE(memos.mainVisible);
  EXPECT_EQ(memos.copyAt, (Point{32, 300}));

  scene.window = {20, 0, 520, 600};  // at most half as wide as the main window
  scene.memos = {.copyVisible = true, .mainAt = {30, 10}, .copyAt = {}};
  memos = ShowNotesIf(NotesReason::Toggle, scene);
  EXPECT_TRUE(memos.mainVisible);
  EXPECT_FALSE(memos.copyVisible);
  EXPECT_EQ(memos.mainAt.x, 520);

  scene.window = {20, 0, 620, 600};  // between: the notes stay where they are
  memos = ShowNotesIf(NotesReason::Toggle, scene);
  EXPECT_TRUE(memos.copyVisible);
  EXPECT_FALSE(memos.mainVisible);

  scene.notesChecked = false;
  memos = ShowNotesIf(NotesReason::Toggle, scene);
  EXPECT_FALSE(memos.copyVisible || memos.mainVisible);
  EXPECT_FALSE(ShowNotesIf(NotesReason::Activate, scene).mainVisible);
  scene.notesChecked = true;
  scene.memos = {};
  EXPECT_TRUE(ShowNotesIf(NotesReason::Activate, scene).mainVisible);
}

// Checking "&Notes" shows them: on the main window's memo beside a narrow window (never over
// the main window's menu and tool bars), in `CopyMemo` inside a wide one. A resize that
// brings `CopyMemo` in puts it at half the window's height too.
TEST(DistanceNotes, CheckingNotesShowsThemWhereTheWindowLeavesRoom) {
  NotesScene scene;
  scene.notesChecked = true;
  scene.mainWidth = 1000;
  scene.screenWidth = 1000;
  scene.clientTop = 60;
  scene.window = {20, 100, 420, 700};  // narrow, at the main window's left edge

  NotesMemos memos = ShowNotesIf(NotesReason::Toggle, scene);
  EXPECT_TRUE(memos.mainVisible);
  EXPECT_TRUE(memos.mainToFront);
  EXPECT_FALSE(memos.copyVisible);
  EXPECT_EQ(memos.mainAt, (Point{420, 60})) << "right of the window, under the bars";

  scene.memos = memos;
  scene.memos.mainVisible = false;
  memos = ShowNotesIf(NotesReason::Toggle, scene);
  EXPECT_EQ(memos.mainAt, (Point{420, 60})) << "placed once, it stays where it is";

  scene.memos = {};
  scene.window = {500, 100, 900, 700};  // narrow, away from the left edge
  memos = ShowNotesIf(NotesReason::Toggle, scene);
  EXPECT_EQ(memos.mainAt, (Point{0, 60})) << "left of the window, where the window hides none of it";

  scene.window = {0, 100, 900, 700};  // wide
  memos = ShowNotesIf(NotesReason::Toggle, scene);
  EXPECT_FALSE(memos.mainVisible);
  EXPECT_TRUE(memos.copyVisible);
  EXPECT_EQ(memos.copyAt, (Point{32, 300}));

  scene.memos = {.mainVisible = true, .mainAt = {420, 200}, .copyAt = {}};
  memos = ShowNotesIf(NotesReason::Resize, scene);
  EXPECT_TRUE(memos.copyVisible);
  EXPECT_FALSE(memos.mainVisible);
  EXPECT_EQ(memos.copyAt, (Point{32, 300}));
  scene.memos = memos;
  scene.memos.copyAt = {50, 80};  // dragged there
  EXPECT_EQ(ShowNotesIf(NotesReason::Resize, scene).copyAt, (Point{50, 80})) << "a shown memo stays where it is";
}

}  // namespace
}  // namespace netprot
