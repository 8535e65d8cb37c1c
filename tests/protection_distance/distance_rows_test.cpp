// The rows of the distance windows' parameter grids: titles and roles.

#include "protection/distance/distance_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace netprot {
namespace {

// Rows count from 0. The mho grid lists five reaches, then five times, for each plane: rows 3 to 7
// and 8 to 12 for 21, then 13 to 22 for 21N. The polygon grid has R and X in pairs at rows 7 to 16
// and the times at 17 to 21, so its 21N plane starts at row 22 and its line rows at 37.
TEST(DistanceRows, TitlesFollowTheParameterTables) {
  struct Case {
    DistanceKind kind;
    int row;
    const char* title;
  };
  const Case cases[] = {
      {DistanceKind::Mho, 0, "Ko mag"},
      {DistanceKind::Mho, 3, "Z1mag(21)"},
      {DistanceKind::Mho, 12, "T5(21)"},
      {DistanceKind::Mho, 13, "Z1mag(21N)"},
      {DistanceKind::Mho, 22, "T5(21N)"},
      {DistanceKind::Mho, 23, "|Z line|"},
      {DistanceKind::Mho, 24, "\xD8 line"},
      {DistanceKind::Mho, 25, " thickness"},
      {DistanceKind::Mho, 26, "Load Zone"},
      {DistanceKind::Mho, 30, "- load angle"},
      {DistanceKind::Mho, 32, "  thickn. 0..4"},
      {DistanceKind::Mho, 33, ""},
      {DistanceKind::Mho, 34, "  name"},
      {DistanceKind::Mho, 40, "Out of step"},
      {DistanceKind::Mho, 42, "  top react."},
      {DistanceKind::Mho, 48, "  "},
      {DistanceKind::Mho, 50, "  top react"},
      {DistanceKind::Mho, 56, "  options"},
      {DistanceKind::Mho, 57, ""},
      {DistanceKind::Mho, 64, ""},
      {DistanceKind::Polygon, 0, "K0 magn"},
      {DistanceKind::Polygon, 6, "R-/R+"},
      {DistanceKind::Polygon, 7, "R1(21)"},
      {DistanceKind::Polygon, 8, "X1(21)"},
      {DistanceKind::Polygon, 16, "X5(21)"},
      {DistanceKind::Polygon, 17, "T1(21)"},
      {DistanceKind::Polygon, 22, "R1(21N)"},
      {DistanceKind::Polygon, 36, "T5(21N)"},
      {DistanceKind::Polygon, 37, "|Z line|"},
      {DistanceKind::Polygon, 39, " thickness"},
      {DistanceKind::Polygon, 40, "Load Zone"},
      {DistanceKind::Polygon, 70, "  options"},
      {DistanceKind::Polygon, 76, ""},
  };
  const std::vector<std::string> mho = DistanceRowTitles(DistanceKind::Mho);
  const std::vector<std::string> polygon = DistanceRowTitles(DistanceKind::Polygon);
  // The sizes are asserted first because the checks below index both vectors without a bounds
  // check.
  ASSERT_EQ(mho.size(), 65u);
  ASSERT_EQ(polygon.size(), 77u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ((c.kind == DistanceKind::Mho ? mho : polygon)[static_cast<std::size_t>(c.row)], c.title);
  }
  // From the load zone on, the two grids share their titles 14 rows apart: mho row 26 is polygon
  // row 40. The loop ends at 62 because 62 + 14 = 76 is the polygon grid's last row.
  for (int row = 26; row <= 62; ++row)
    EXPECT_EQ(mho[static_cast<std::size_t>(row)], polygon[static_cast<std::size_t>(row + 14)]);
}

TEST(DistanceRows, TheReportSkipsLabelNameAndLaterRows) {
  std::vector<int> skipped;
  for (int row = 0; row < 65; ++row) {
    if (IsMhoTextParam(row)) skipped.push_back(row);
    // Mho rows 63 and 64 map to polygon rows 77 and 78, past the last title; the predicate must
    // answer for them too.
    EXPECT_EQ(IsPolyTextParam(row + 14), IsMhoTextParam(row)) << row;
  }
  EXPECT_EQ(skipped, (std::vector<int>{26, 27, 33, 34, 40, 41, 48, 49, 56, 57, 58, 59, 60, 61, 62, 63, 64}));
  for (int row = 0; row < 40; ++row) EXPECT_FALSE(IsPolyTextParam(row)) << row;
}

// Each heading row comes directly before its name row, as mho rows 26 and 27. Headings are locked
// and names are not; rows 63 and 64 stay unlocked although the report skips them.
TEST(DistanceRows, RolesOfTheRows) {
  EXPECT_EQ(NameRows(DistanceKind::Mho), (std::array<int, 4>{27, 34, 41, 49}));
  EXPECT_EQ(HeadingRows(DistanceKind::Polygon), (std::array<int, 4>{40, 47, 54, 62}));
  std::vector<int> locked;
  for (int row = 0; row < 65; ++row)
    if (IsLockedRow(DistanceKind::Mho, row)) locked.push_back(row);
  EXPECT_EQ(locked, (std::vector<int>{25, 26, 31, 33, 38, 40, 46, 48, 54, 57, 58, 59, 60, 61, 62}));
}

}  // namespace
}  // namespace netprot
