// Where the polygon window's zone-reach panels and its "H" box stand beside the grid.

#include "protection/distance/polygon_window_layout.h"

#include <gtest/gtest.h>

namespace netprot {
namespace {

// The reach grid at (1, 1) in its panel lays its outer edge on the grid's, shifted by the
// offset of the row it covers; a panel whose row lies above the rows shown is above the
// grid's top.
TEST(PolygonWindowLayout, AReachPanelLiesOverItsRowsAndFollowsTheScrolling) {
  struct Case {
    Point grid;
    int rowOffset;
    Point panel;
    bool above;
  };
  const Case cases[] = {
      {{-2, -2}, 7 * 25, {-3, 172}, false},  // grid scrolled to its top: row 7 at 7 rows down
      {{-2, -2}, 0, {-3, -3}, true},         // the covered row is the top row shown
      {{-2, -2}, 1, {-3, -2}, false},
      {{10, 40}, -3 * 25, {9, -36}, true},  // scrolled past the covered row
  };
  for (const Case& c : cases) {
    const Point at = ReachPanelAt(c.grid, c.rowOffset);
    EXPECT_EQ(at, c.panel) << c.rowOffset;
    EXPECT_EQ(ReachPanelAboveGrid(at, c.grid), c.above) << c.rowOffset;
  }
}

// Right of the grid by the gap, centred on its row, and kept within the rows shown when the
// row scrolls away.
TEST(PolygonWindowLayout, TheInductanceBoxStandsRightOfTheGridBesideItsRow) {
  const Rect grid{10, 40, 230, 540};
  const Rect rows{12, 42, 216, 538};
  const Size box{90, 20};
  struct Case {
    const char* what;
    Rect rows;
    int rowTop;
    int y;
  };
  const Case cases[] = {
      {"a row shown", rows, 200, 203},
      {"the first row", rows, 42, 45},
      {"a row above the rows shown", rows, -60, 42},
      {"a row below them", rows, 700, 518},
      {"the last row shown", rows, 512, 515},
      {"rows lower than the box", {12, 42, 216, 52}, 42, 42},
  };
  for (const Case& c : cases) {
    const Point at = InductanceBoxAt(grid, c.rows, c.rowTop, 26, box);
    EXPECT_EQ(at, (Point{grid.right + kInductanceBoxGap, c.y})) << c.what;
  }
  EXPECT_EQ(InductanceStripWidth(box), kInductanceBoxGap + box.width);
}

}  // namespace
}  // namespace netprot
