// How the distance windows paint their grid's value cells.

#include "protection/distance/distance_window_rules.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace netprot
