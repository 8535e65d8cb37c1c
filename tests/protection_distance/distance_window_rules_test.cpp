// How the distance windows paint their grid's value cells.

#include "protection/distance/distance_window_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "distance_relay_fixture.h"
#include "protection/distance/distance_grid.h"
#include "protection/distance/distance_rows.h"

namespace netprot {
namespace {

using Fill = DistanceCellLook::Fill;

TEST(DistanceCellLooks, RolesDecideFillTextAndSwatch) {
  struct Case {
    DistanceKind kind;
    int row;
    const char* value;
    Fill fill;
    std::string text;
    int swatch;
  };
  const Case cases[] = {
      {DistanceKind::Mho, 26, "1.5", Fill::GridColour, "forward", 0},
      {DistanceKind::Mho, 33, "1.5", Fill::GridColour, "reverse", 0},
      {DistanceKind::Mho, 40, "1.5", Fill::GridColour, "char. Z6", 0},
      {DistanceKind::Mho, 48, "1.5", Fill::GridColour, "char. Z7", 0},
      {DistanceKind::Mho, 58, "2.5", Fill::GridColour, "", 0},  // a label's X
      {DistanceKind::Mho, 62, "22222", Fill::GridColour, "", 0},  // the residual plane's thickness
      {DistanceKind::Mho, 57, "3", Fill::GridColour, "", 0},      // the group index
      {DistanceKind::Mho, 25, "22222", Fill::White, " select ", 0},
      {DistanceKind::Mho, 31, "0", Fill::Plain, "0", 1},
      {DistanceKind::Mho, 38, "25", Fill::Plain, "25", 16},
      {DistanceKind::Mho, 46, "7", Fill::Plain, "7", 7},
      {DistanceKind::Mho, 3, "4.5", Fill::Plain, "4.5", 0},
      {DistanceKind::Polygon, 40, "1", Fill::GridColour, "forward", 0},
      {DistanceKind::Polygon, 76, "2", Fill::GridColour, "", 0},
      {DistanceKind::Polygon, 71, "2", Fill::GridColour, "", 0},
      {DistanceKind::Polygon, 39, "2", Fill::White, " select ", 0},
      {DistanceKind::Polygon, 68, "x", Fill::Plain, "x", 1},
      {DistanceKind::Polygon, 7, "3", Fill::Plain, "3", 0},
  };
  for (const Case& c : cases) {
    const DistanceCellLook look = DrawCellLook(c.kind, c.row, c.value);
    SCOPED_TRACE(::testing::Message() << "row " << c.row);
    EXPECT_EQ(look.fill, c.fill);
    EXPECT_EQ(look.text, c.text);
    EXPECT_EQ(look.swatch, c.swatch);
  }
}

// A grid of 62 rows of 24 pixels with one-pixel lines whose bottom lies 300 pixels below the
// window's client limit: the rows counted from the bottom that fit in the limit show.
TEST(DistanceGridRows, RowsShownAreCountedFromTheGridsBottom) {
  GridWindowGeometry g{.visibleRows = 62, .gridBottom = 1800, .clientLimit = 1000, .rowHeight = 24, .lineWidth = 1};
  // n = round(1000 / 25 + 0.5) = 40 (halves to even): rows 22..61.
  struct Case {
    int row;
    bool shown;
  };
  for (const Case c : {Case{21, false}, {22, true}, {61, true}, {62, false}}) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(RowVisible(c.row, g), c.shown);
  }
  g.gridBottom = 500;  // the grid ends above the limit: n = round(20.5) = 20, rows 42..61
  EXPECT_FALSE(RowVisible(41, g));
  EXPECT_TRUE(RowVisible(42, g));
}

// A click on the title or the read-out selects the first heading row shown, only once the
// window is scrolled more than 8 pixels.
TEST(DistanceGridRows, AClickBesideTheGridSelectsTheFirstHeadingRowShown) {
  for (const DistanceKind kind : {DistanceKind::Mho, DistanceKind::Polygon}) {
    const std::array<int, 4> headings = HeadingRows(kind);
    const auto from = [](int first) { return [first](int row) { return row >= first; }; };
    EXPECT_EQ(ClickNonData(kind, 9, from(0)), headings[0]);
    EXPECT_EQ(ClickNonData(kind, 9, from(headings[1])), headings[1]);
    EXPECT_EQ(ClickNonData(kind, 9, from(headings[3] + 1)), std::nullopt) << "none shown";
    EXPECT_EQ(ClickNonData(kind, 8, from(0)), std::nullopt) << "not scrolled far enough";
  }
}

class DistanceTestIdButton : public testing::DistanceRelayTest {};

TEST_F(DistanceTestIdButton, ShowsRow59AndTheFirstRelaysParameter60) {
  DistanceGrid grid(DistanceKind::Mho, 65);
  grid.SetText(59, "label X");
  EXPECT_EQ(TestIdMessage(grid, nullptr), "label X  ");
  mho.PutPar(60, 3.0f);
  EXPECT_EQ(TestIdMessage(grid, &mho), "label X  3");
  polygon.PutPar(60, 7.0f);
  EXPECT_EQ(TestIdMessage(grid, &polygon), "label X  7") << "slot 60 whatever the relay's kind";
}

// Reach rows filled, time rows outlined, in the zone colours, beside the plane's first zone row.
TEST(DistanceZoneMarks, ReachRowsFilledTimeRowsOutlined) {
  const std::vector<ZoneMark> mho = ZoneMarks(DistanceKind::Mho);
  ASSERT_EQ(mho.size(), 2u * kDistanceZones);
  EXPECT_TRUE(mho[0].filled);
  EXPECT_EQ(mho[0].row, 0);
  EXPECT_FALSE(mho[kDistanceZones].filled);
  EXPECT_EQ(mho[kDistanceZones].row, kDistanceZones);
  EXPECT_EQ(mho[1].colour, mho[kDistanceZones + 1].colour) << "zone 2's reach and time";
  const std::vector<ZoneMark> polygon = ZoneMarks(DistanceKind::Polygon);
  ASSERT_EQ(polygon.size(), 3u * kDistanceZones);
  EXPECT_EQ(polygon[2].colour, polygon[3].colour) << "zone 2's R and X";
  EXPECT_EQ(polygon[2 * kDistanceZones + 1].row, 2 * kDistanceZones + 1);
  EXPECT_EQ(MarkImageRow(DistanceKind::Mho, false), RowOfSlot(kMhoSlots.phaseZone1));
  EXPECT_EQ(MarkImageRow(DistanceKind::Polygon, true), RowOfSlot(kPolygonSlots.groundZone1));
}

TEST(DistanceParameterArrow, ShownWhilePIsDownUnderAnOriginOnTheImage) {
  EXPECT_FALSE(MarkParameterRelay(false, {100, 50}).visible);
  EXPECT_FALSE(MarkParameterRelay(true, {-1, 50}).visible);
  EXPECT_FALSE(MarkParameterRelay(true, {100, -1}).visible);
  const ParamArrow arrow = MarkParameterRelay(true, {100, 50});
  EXPECT_TRUE(arrow.visible);
  EXPECT_EQ(arrow.at, (Point{100 - kParamArrowSize.width / 2, 66}));
}

}  // namespace
}  // namespace netprot

