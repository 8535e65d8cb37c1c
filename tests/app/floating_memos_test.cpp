// The floating memos and boxes of the main window: dragging and resizing memos, the matrix
// memo's size, and the parameter-window box's Cancel.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/floating_memos.h"
#include "app/param_box.h"

namespace netprot {
namespace {

constexpr MemoBox kMemo{100, 50, 200, 120};

// Presses at (x, y), then drags from there to (x + 10, y + 7), as a pointer does: moves
// without the button first, then with it.
MemoBox PressAndDrag(bool closeCorner, int x, int y, bool* hidden = nullptr) {
  MemoDragState state;
  MemoDragMove(state, kMemo, false, x, y);
  const bool hides = MemoDragStart(state, kMemo, false, closeCorner, x, y);
  if (hidden != nullptr) *hidden = hides;
  return MemoDragMove(state, kMemo, true, x + 10, y + 7).box;
}

TEST(FloatingMemosTest, APressNearAnEdgeResizesElsewhereItMoves) {
  const struct {
    const char* where;
    int x, y;
    MemoBox after;
  } cases[] = {
      {"middle", 50, 50, {110, 57, 200, 120}},
      {"right edge", 197, 50, {100, 50, 210, 120}},
      {"bottom edge", 50, 117, {100, 50, 200, 127}},
      {"bottom-right corner: the right edge wins", 198, 118, {100, 50, 210, 120}},
      {"4 pixels in from the right is no edge", 196, 50, {110, 57, 200, 120}},
  };
  for (const auto& c : cases) EXPECT_EQ(PressAndDrag(false, c.x, c.y), c.after) << c.where;
}

TEST(FloatingMemosTest, TheCloseCornerHidesOnlyTheMemoThatHasOne) {
  bool hidden = false;
  PressAndDrag(true, 5, 5, &hidden);
  EXPECT_TRUE(hidden);
  EXPECT_EQ(PressAndDrag(false, 5, 5, &hidden), (MemoBox{110, 57, 200, 120}));
  EXPECT_FALSE(hidden);
  PressAndDrag(true, 20, 5, &hidden);
  EXPECT_FALSE(hidden);

  MemoDragState state;
  EXPECT_TRUE(MemoDragStart(state, kMemo, true, false, 100, 60));  // a right click anywhere
}

TEST(FloatingMemosTest, TheCursorShowsTheEdgeUnderThePointer) {
  MemoDragState state;
  EXPECT_EQ(MemoDragMove(state, kMemo, false, 198, 118).cursor, CursorShape::SizeWE);
  EXPECT_EQ(MemoDragMove(state, kMemo, false, 50, 118).cursor, CursorShape::SizeNS);
  EXPECT_EQ(MemoDragMove(state, kMemo, false, 50, 50).cursor, CursorShape::Default);
}

TEST(FloatingMemosTest, AReleaseEndsAResize) {
  MemoDragState state;
  MemoDragMove(state, kMemo, false, 197, 50);
  MemoDragStart(state, kMemo, false, false, 197, 50);
  MemoDragEnd(state);
  // A left-held move after the release (the button pressed outside) moves.
  EXPECT_EQ(MemoDragMove(state, kMemo, true, 199, 50).box, (MemoBox{102, 50, 200, 120}));
}

TEST(FloatingMemosTest, APlainDragFollowsThePointerOnlyWhileHeld) {
  PlainDrag drag;
  EXPECT_EQ(drag.Move(10, 10, false), (Point{0, 0}));
  EXPECT_EQ(drag.Move(15, 12, true), (Point{5, 2}));
  EXPECT_EQ(drag.Move(40, 40, false), (Point{0, 0}));
  EXPECT_EQ(drag.Move(38, 41, true), (Point{-2, 1}));
}

TEST(FloatingMemosTest, TheMatrixMemoIsSizedByItsLongestLine) {
  const std::vector<std::int32_t> one{1, 22, 333};
  const std::optional<IntMatrixMemo> small = ShowIntMatrix(one, 1, 3);
  ASSERT_TRUE(small.has_value());
  EXPECT_EQ(small->lines, std::vector<std::string>{"         1        22       333"});
  EXPECT_EQ(small->height, 48);
  EXPECT_EQ(small->width, 352);

  const std::vector<std::int32_t> wide{1, 2, 3, 4, 5, -6, 7, 8, 9, 12345678};
  const std::optional<IntMatrixMemo> two = ShowIntMatrix(wide, 2, 5);
  ASSERT_TRUE(two.has_value());
  EXPECT_EQ(two->height, 64);
  EXPECT_EQ(two->width, 432);
  EXPECT_EQ(two->lines[1], "        -6         7         8         9  12345678");

  EXPECT_FALSE(ShowIntMatrix({}, 1, 1).has_value());
  EXPECT_FALSE(ShowIntMatrix(one, 0, 3).has_value());
  EXPECT_FALSE(ShowIntMatrix(one, 1, 0).has_value());
  // A matrix smaller than it is said to be reads 0 outside.
  EXPECT_EQ(ShowIntMatrix(one, 2, 3)->lines[1], "         0         0         0");
}

TEST(ParamBoxTest, CancelRestoresTheBoxesCheckedAtOpening) {
  ParamBox box;
  box.SetMask(0b101);
  box.Open();
  box.ClearAll();
  EXPECT_EQ(box.Mask(), 0u);
  box.SetChecked(3, true);
  box.Cancel();
  EXPECT_EQ(box.Mask(), 0b101u);

  // "OK" keeps the states; a later Cancel goes back to the next opening's.
  box.SetAll();
  EXPECT_EQ(box.Mask(), 0xFFFu);
  box.Open();
  box.SetChecked(0, false);
  box.Cancel();
  EXPECT_EQ(box.Mask(), 0xFFFu);
  EXPECT_FALSE(box.Checked(12));
}

}  // namespace
}  // namespace netprot
