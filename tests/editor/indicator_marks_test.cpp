#include "editor/indicator_marks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "points_canvas.h"

namespace netprot {
namespace {

// Each handle draws inside its own cell, and through the point of the indicator's rectangle
// that it marks: its corner, or the middle of its edge; the cursor says which way it goes.
TEST(IndicatorMarks, EachHandleMarksItsPartOfTheRectangleInsideItsCell) {
  struct Case {
    IndicatorHandle handle;
    Point marked;  // in the cell
    CursorShape cursor;
  };
  const Case cases[] = {
      {kScreenImg, {0, 0}, CursorShape::SizeNWSE},  {kCornerUR, {31, 0}, CursorShape::SizeNESW},
      {kCornerLL, {0, 31}, CursorShape::SizeNESW},  {kCornerLR, {31, 31}, CursorShape::SizeNWSE},
      {kCenter, {16, 16}, CursorShape::SizeNESW},   {kEdgeU, {16, 15}, CursorShape::SizeNS},
      {kEdgeD, {16, 16}, CursorShape::SizeNS},      {kEdgeL, {15, 16}, CursorShape::SizeWE},
      {kEdgeR, {16, 16}, CursorShape::SizeWE},
  };
  const Point at{100, 40};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.handle));
    testing::PointsCanvas canvas;
    DrawIndicatorHandle(canvas, c.handle, at);
    ASSERT_FALSE(canvas.points.empty());
    EXPECT_TRUE(canvas.Within(at, {kIndicatorHandleSize, kIndicatorHandleSize}));
    const Point m{at.x + c.marked.x, at.y + c.marked.y};
    bool onLine = false;
    for (const auto& [a, b] : canvas.segments)
      onLine |= (a.x == b.x && a.x == m.x && std::min(a.y, b.y) <= m.y && m.y <= std::max(a.y, b.y)) ||
                (a.y == b.y && a.y == m.y && std::min(a.x, b.x) <= m.x && m.x <= std::max(a.x, b.x));
    EXPECT_TRUE(onLine) << "a stroke through the marked point";
    EXPECT_EQ(IndicatorCursor(c.handle), c.cursor);
  }
}

}  // namespace
}  // namespace netprot
