/*
 * Drives a diagram editor with simulated pointer and key input and checks where a group of two
 * components lands, which undo step is left and where the overlays are drawn. A band selection
 * travels in the moving image and a Ctrl-click selection in the control image, and a short drag is
 * recorded differently for the two. Input passes through the fixture's helpers to the editor, and
 * the results are read back from the diagram, the overlays and the recording port. The expected
 * numbers follow from the starting places and a 16-pixel grid, so changing either means
 * recalculating them.
 */
#include "editor/group_move.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "model/diagram/on_top_selection.h"

namespace netprot::testing {
namespace {

// Both switches start on the grid: columns are multiples of 16, rows lie 8 past one (200, 296).
// Off-grid starts would change the rounding the tests count on.
class GroupMoveTest : public EditorTest {
 protected:
  // Members are initialised in the order of their declaration, so a is placed before b.
  GroupMoveTest() : a(Place("Switch_r_img", 208, 200)), b(Place("Switch_r_img", 304, 296)) {}

  // Both components must lie inside the band when this runs, so tests that moved them far put them
  // back first. The click on an empty spot drops an earlier selection. A failed ASSERT leaves only
  // this helper, not the calling test.
  void SelectBoth() {
    Click(700, 600);
    Band({190, 180}, {360, 330});
    ASSERT_EQ(SelectionList(), (std::vector<CompHandle>{&a, &b}));
  }
  // Each Ctrl-click adds to the list, so the order of the clicks gives the expected order a, b.
  void CtrlSelectBoth() {
    Click(700, 600);
    Click(Middle(a).x, Middle(a).y, {.ctrl = true});
    Click(Middle(b).x, Middle(b).y, {.ctrl = true});
    ASSERT_EQ(SelectionList(), (std::vector<CompHandle>{&a, &b}));
  }

  TComp& a;
  TComp& b;
};

struct DragCase {
  std::string name;
  Point drag;   // pointer displacement
  Point moved;  // displacement of every component
};

// Every component lands on the grid nearest to its place moved by the drag; the drag itself,
// not where the components landed, decides the undo step: only more than 15 pixels count.
TEST_F(GroupMoveTest, BandSelectionDragSnapsEveryComponentAndRecordsOnlyLongDrags) {
  // clang-format off
  const std::vector<DragCase> cases = {
      {"no move",           {0, 0},    {0, 0}},
      {"7 snaps back",      {7, 0},    {0, 0}},
      {"-8 snaps back",     {-8, 0},   {0, 0}},
      {"8 is half a step",  {8, 0},    {16, 0}},
      {"10",                {10, 0},   {16, 0}},
      {"15",                {15, -3},  {16, 0}},
      {"16",                {16, 0},   {16, 0}},
      {"-10",               {-10, 0},  {-16, 0}},
      {"down 23",           {0, 23},   {0, 16}},
      {"24 is a step and a half", {24, 0}, {32, 0}},
      {"diagonal",          {25, 40},  {32, 48}},
  };
  // clang-format on
  const Point homeA = At(a);
  const Point homeB = At(b);
  // The cases share one diagram, so each must end with both components at home, or the next would
  // start from the wrong place.
  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.name);
    SelectBoth();
    const std::size_t steps = diagram.Undo().undo.size();
    const Point from = Middle(a);
    Drag(from, {from.x + c.drag.x, from.y + c.drag.y});

    EXPECT_EQ(At(a), (Point{homeA.x + c.moved.x, homeA.y + c.moved.y}));
    EXPECT_EQ(At(b), (Point{homeB.x + c.moved.x, homeB.y + c.moved.y}));
    // The frames stay on the components.
    const std::optional<OverlayPicture> image = editor.Overlays().movingImage;
    // The ASSERT stops the test here, because reading through an empty optional on the next line
    // is undefined.
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->frames, (std::vector<Rect>{CompRect(a), CompRect(b)}));

    // A drag of 8 carries a from 208 to 216, halfway between columns, and it lands on 224: moved
    // by 16, yet without a step. Undo() takes the newest step, so it cannot bring such a case
    // home; the coordinates are set directly instead.
    if (std::abs(c.drag.x) <= 15 && std::abs(c.drag.y) <= 15) {
      EXPECT_EQ(diagram.Undo().undo.size(), steps) << "a short drag is no step, whatever it moved";
      // Back home for the next case.
      a.SetCoord(homeA.x, homeA.y);
      b.SetCoord(homeB.x, homeB.y);
      continue;
    }
    // One step of the distance the group went, and undoing it restores the places exactly.
    ASSERT_EQ(diagram.Undo().undo.size(), steps + 1);
    EXPECT_EQ(LastStep().GetUntype(), UndoKind::GroupMove);
    // The step holds the snapped distance, not the pointer's. For the diagonal case that is (32,
    // 48) after a drag of (25, 40); undoing by the drag would leave the group 7 and 8 pixels off.
    EXPECT_EQ((Point{LastStep().Dx(), LastStep().Dy()}), c.moved);
    EXPECT_EQ(LastStep().Components(), (std::vector<CompHandle>{&a, &b}));
    Undo();
    EXPECT_EQ(At(a), homeA);
    EXPECT_EQ(At(b), homeB);
  }
}

// Unlike with a band selection, a drag of 10 leaves a step here: a goes from 208 to 218, snaps to
// 224, and the resulting 16 is what counts. The 3 pixels down round back to row 200.
TEST_F(GroupMoveTest, CtrlClickGroupLandsWithTheDraggedComponentOnTheGrid) {
  CtrlSelectBoth();
  const Point from = Middle(a);
  Drag(from, {from.x + 10, from.y + 3});
  EXPECT_EQ(At(a), (Point{224, 200}));
  EXPECT_EQ(At(b), (Point{320, 296}));
  ASSERT_EQ(UndoKinds(), std::vector<UndoKind>{UndoKind::GroupMove});
  EXPECT_EQ((Point{LastStep().Dx(), LastStep().Dy()}), (Point{16, 0}));
  // The frames follow the group.
  const std::optional<OverlayPicture> frames = editor.Overlays().controlImage;
  ASSERT_TRUE(frames.has_value());
  EXPECT_EQ(frames->frames, (std::vector<Rect>{CompRect(a), CompRect(b)}));
}

TEST_F(GroupMoveTest, GroupMovesOfEightToFifteenPixelsMoveWithoutAStep) {
  // The dragged component stands off the grid, so the group moves by 11 pixels.
  a.SetCoord(213, 200);
  CtrlSelectBoth();
  const Point from = Middle(a);
  Drag(from, {from.x + 8, from.y});
  EXPECT_EQ(At(a), (Point{224, 200}));
  // Moving b by the same 11 pixels gives 315, and it ends on the grid at 320, so the two
  // components travel different distances.
  EXPECT_EQ(At(b), (Point{320, 296}));
  EXPECT_TRUE(UndoKinds().empty());
}

TEST_F(GroupMoveTest, ShortCtrlClickGroupDragMovesNothing) {
  CtrlSelectBoth();
  const Point from = Middle(a);
  // One pixel below half a grid step both ways: 215 is still nearest to column 208, and 193 to row
  // 200.
  Drag(from, {from.x + 7, from.y - 7});
  EXPECT_EQ(At(a), (Point{208, 200}));
  EXPECT_EQ(At(b), (Point{304, 296}));
  EXPECT_TRUE(UndoKinds().empty());
}

TEST_F(GroupMoveTest, UnselectAutomaticallyDropsTheSelectionAfterAMove) {
  diagram.SetAutomUnselect(true);
  // The second pass starts where the first left the components, 16 further right, which is why the
  // grab point is worked out anew in each pass.
  for (bool band : {true, false}) {
    SCOPED_TRACE(band ? "band selection" : "Ctrl-click selection");
    if (band)
      SelectBoth();
    else
      CtrlSelectBoth();
    const Point from = Middle(a);
    Drag(from, {from.x + 16, from.y});
    EXPECT_TRUE(SelectionList().empty());
    EXPECT_EQ(diagram.Lists().previousSelection, (std::vector<CompHandle>{&a, &b}));
    // Both overlays are checked in both passes, since neither way of selecting may leave a picture
    // of a dropped selection behind.
    const EditorOverlays overlays = editor.Overlays();
    EXPECT_FALSE(overlays.movingImage.has_value());
    EXPECT_FALSE(overlays.controlImage.has_value());
  }
}

TEST_F(GroupMoveTest, ScrollingDuringAGroupDragIsNotCountedTwice) {
  SelectBoth();
  const Point from = Middle(a);  // (224, 208); the image's left is 190
  Press(from.x, from.y);
  // With a client width of 1016, x = 1015 is the last visible column, which starts the scrolling
  // to the right.
  editor.MouseMove(1015, from.y, {});
  ASSERT_EQ(diagram.Editing().autoScrollDirection, 'r');
  // The port only notes whether the timer should run, so the test has to fire the tick itself.
  editor.MoveTimerTick();  // every component 16 to the left
  EXPECT_EQ(At(a), (Point{192, 200}));
  Release(1015, from.y);
  // The image moved 791 pixels, 16 of them scrolled: the group moves by 807, snapped 800.
  EXPECT_EQ(At(a), (Point{992, 200}));
  // After the tick b stands at 288; adding 807 gives 1095, which snaps to 1088. In the same way a
  // goes from 192 to 999 and lands on 992.
  EXPECT_EQ(At(b), (Point{1088, 296}));
  EXPECT_EQ(LastStep().Dx(), 800);
  EXPECT_FALSE(port.timerRunning);
}

// Here shift tells whether the Shift key is held, while shift_by is the expected displacement of
// the diagram and also the distance the undo step must hold.
struct KeyCase {
  std::string name;
  int key;
  bool shift;
  Point shift_by;
};

// The diagram moves against the key, as the view does the travelling: Down takes components up by
// 16. Paging goes 192 pixels, twelve grid steps, and Shift turns an arrow into paging.
TEST_F(GroupMoveTest, ArrowAndPagingKeysScrollTheWholeDiagram) {
  // clang-format off
  const std::vector<KeyCase> cases = {
      {"Up",          keys::kUp,       false, {0, 16}},
      {"Down",        keys::kDown,     false, {0, -16}},
      {"Left",        keys::kLeft,     false, {16, 0}},
      {"Right",       keys::kRight,    false, {-16, 0}},
      {"PgUp",        keys::kPageUp,   false, {0, 192}},
      {"PgDn",        keys::kPageDown, false, {0, -192}},
      {"Home",        keys::kHome,     false, {192, 0}},
      {"End",         keys::kEnd,      false, {-192, 0}},
      {"Shift+Right", keys::kRight,    true,  {-192, 0}},
      {"Shift+Up",    keys::kUp,       true,  {0, 192}},
  };
  // clang-format on
  a.PutLabel("S1");
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Nothing is undone between the cases, so the shifts add up and each case compares with the
    // places it found.
    const Point before = At(a);
    const Point labelBefore{a.GetLabel().left, a.GetLabel().top};
    const std::size_t steps = diagram.Undo().undo.size();
    editor.KeyDown(c.key, {.shift = c.shift});
    EXPECT_EQ(At(a), (Point{before.x + c.shift_by.x, before.y + c.shift_by.y}));
    EXPECT_EQ((Point{a.GetLabel().left, a.GetLabel().top}),
              (Point{labelBefore.x + c.shift_by.x, labelBefore.y + c.shift_by.y}));
    ASSERT_EQ(diagram.Undo().undo.size(), steps + 1);
    EXPECT_EQ(LastStep().GetUntype(), UndoKind::ShiftAll);
    EXPECT_EQ((Point{LastStep().Dx(), LastStep().Dy()}), c.shift_by);
  }
}

TEST_F(GroupMoveTest, ArrowKeysCarryTheShownSelectionAlong) {
  SelectBoth();
  const Rect image = editor.Overlays().movingImage->bounds;
  editor.KeyDown(keys::kDown, {});
  const std::optional<OverlayPicture> moved = editor.Overlays().movingImage;
  ASSERT_TRUE(moved.has_value());
  EXPECT_EQ(moved->bounds, (Rect{image.left, image.top - 16, image.right, image.bottom - 16}));
  EXPECT_EQ(moved->frames, (std::vector<Rect>{CompRect(a), CompRect(b)}));
  // A later drag is measured from the new place.
  const Point from = Middle(a);
  Drag(from, {from.x + 16, from.y});
  EXPECT_EQ(At(a), (Point{224, 184}));
}

// The moving image shows the graphical elements lying wholly inside it as grey outlines,
// which travel with it while it is dragged or moved with Alt and the arrows.
TEST_F(GroupMoveTest, TheMovingImageOutlinesTheDrawingsInsideIt) {
  // The port reports this outline relative to the image at (190, 180), as (30, 70) for its corner;
  // the overlay must give it back in diagram coordinates.
  const Rect inside{220, 250, 260, 280};
  port.drawings = {inside, {100, 100, 150, 150}, {350, 300, 370, 320}};  // the last crosses the edge
  SelectBoth();
  std::optional<OverlayPicture> image = editor.Overlays().movingImage;
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->graphicsFrames, std::vector<Rect>{inside});

  const Point from = Middle(a);
  Press(from.x, from.y);
  editor.MouseMove(from.x + 30, from.y + 10, {});
  image = editor.Overlays().movingImage;
  ASSERT_TRUE(image.has_value());
  // While the button is down the outline follows the pointer by exactly (30, 10); snapping to (32,
  // 16) comes only with the release.
  EXPECT_EQ(image->graphicsFrames, std::vector<Rect>{(Rect{250, 260, 290, 290})});
  Release(from.x + 30, from.y + 10);
  EXPECT_EQ(port.graphicsShifts.back(), (Point{32, 16})) << "the selected drawings go the snapped distance";

  Click(700, 600);
  EXPECT_FALSE(editor.Overlays().movingImage.has_value());
  // The port records graphics shifts without moving its drawings, so only the components need to
  // go back for the same band to catch everything again.
  a.SetCoord(208, 200);
  b.SetCoord(304, 296);
  SelectBoth();
  const Modifiers alt{.alt = true};
  editor.KeyDown(keys::kAlt, alt);
  editor.KeyDown(keys::kLeft, alt);
  EXPECT_EQ(editor.Overlays().movingImage->graphicsFrames, std::vector<Rect>{(Rect{204, 250, 244, 280})});
}

TEST_F(GroupMoveTest, AltArrowsMoveTheBandSelectionWhenAltIsReleased) {
  SelectBoth();
  const Rect image = editor.Overlays().movingImage->bounds;
  const Modifiers alt{.alt = true};
  editor.KeyDown(keys::kAlt, alt);
  // Each arrow moves only the picture by 16; the components wait for the Alt release, so three
  // presses end up as a single undo step of -48.
  for (int i = 0; i < 3; ++i) editor.KeyDown(keys::kLeft, alt);
  EXPECT_EQ(editor.Overlays().movingImage->bounds.left, image.left - 48);
  EXPECT_EQ(At(a), (Point{208, 200}));  // nothing moved yet
  EXPECT_TRUE(UndoKinds().empty());

  editor.KeyUp(keys::kAlt, {});
  EXPECT_EQ(At(a), (Point{160, 200}));
  EXPECT_EQ(At(b), (Point{256, 296}));
  ASSERT_EQ(UndoKinds(), std::vector<UndoKind>{UndoKind::GroupMove});
  EXPECT_EQ(LastStep().Dx(), -48);
  EXPECT_EQ(editor.Overlays().movingImage->frames, (std::vector<Rect>{CompRect(a), CompRect(b)}));
}

TEST_F(GroupMoveTest, AltArrowsMoveACtrlClickGroup) {
  CtrlSelectBoth();
  const Modifiers alt{.alt = true};
  editor.KeyDown(keys::kAlt, alt);
  editor.KeyDown(keys::kRight, alt);
  // The control image starts at 206, two pixels left of a.
  EXPECT_EQ(editor.Overlays().controlImage->bounds.left, 206 + 16);
  editor.KeyUp(keys::kAlt, {});
  EXPECT_EQ(At(a), (Point{224, 200}));
  EXPECT_EQ(At(b), (Point{320, 296}));
  ASSERT_EQ(UndoKinds(), std::vector<UndoKind>{UndoKind::GroupMove});
  EXPECT_EQ(LastStep().Dx(), 16);
}

TEST_F(GroupMoveTest, CtrlClickOnTheMovingImageTakesAComponentOut) {
  SelectBoth();
  Click(Middle(b).x, Middle(b).y, {.ctrl = true});
  EXPECT_EQ(SelectionList(), std::vector<CompHandle>{&a});
  EXPECT_FALSE(editor.GetSelection().IsCarried(b));
  EXPECT_EQ(editor.Overlays().movingImage->frames, std::vector<Rect>{CompRect(a)});
  // Only what stays selected moves.
  const Point from = Middle(a);
  Drag(from, {from.x + 16, from.y});
  EXPECT_EQ(At(a), (Point{224, 200}));
  EXPECT_EQ(At(b), (Point{304, 296}));
}

// With a listed twice, moving once per entry would take it to 240 instead of 224, and undoing once
// per entry would overshoot its home at 208.
TEST_F(GroupMoveTest, AComponentListedTwiceMovesOnce) {
  Place("Switch_r_img", 208, 200);  // lies on a
  SelectOnTopOfAnother(diagram);
  SelectionList().push_back(&b);
  ASSERT_EQ(SelectionList(), (std::vector<CompHandle>{&a, &b}));
  SelectionList().push_back(&a);
  // The list was changed directly, without the editor's input handling, so the control image must
  // be rebuilt before the drag.
  editor.GetSelection().UpdateCtrlImage();
  const Point from = Middle(b);
  Drag(from, {from.x + 16, from.y});
  EXPECT_EQ(At(a), (Point{224, 200}));
  EXPECT_EQ(At(b), (Point{320, 296}));
  Undo();
  EXPECT_EQ(At(a), (Point{208, 200}));
}

// A key that shifts nothing must give an empty optional, which is distinct from a shift of zero.
TEST(ArrowShiftTest, OtherKeysShiftNothing) {
  for (int key : {keys::kEnter, keys::kAlt, keys::kDelete, 32, 41, keys::kC})
    EXPECT_FALSE(ArrowShift(key, false).has_value()) << key;
}

}  // namespace
}  // namespace netprot::testing
