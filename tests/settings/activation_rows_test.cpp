// The activation test rows of a settings grid.

#include "settings/activation_rows.h"

#include <gtest/gtest.h>

#include "../solver/solver_fixture.h"
#include "model/text/compact_number_text.h"

namespace netprot {
namespace {

// Column 1 of a PGQ grid: IEC standard inverse, Is 5, B 0.01, tx 1 s, stages (10 A, 0.5 s)
// and (20 A, 0.1 s), shown complete.
class ActivationTestRows : public ::testing::Test, public testing::DiagramSketch {
 protected:
  ActivationTestRows() : relay(At("PGQrelay_d_img", "P", 1, 0, 0)) {
    grid.Show(relay);
    const std::pair<int, const char*> cells[] = {{3, "5"},    {6, "0.01"}, {8, "1"},    {10, "10"},
                                                 {11, "0.5"}, {12, "20"},  {13, "0.1"}, {23, "1"}};
    for (const auto& [row, text] : cells) grid.SetCell(1, row, text);
  }
  void Edit(int row, const char* text, float f = 1.0f) {
    grid.SetCell(1, row, text);
    RunActivationTest(grid, 1, row, f, direction);
  }
  TComp& relay;
  SettingsGrid grid{PgqSettingsLayout()};
  TestDirection direction = TestDirection::TimeFromCurrent;
};

TEST_F(ActivationTestRows, TimeFromCurrentAndMultiples) {
  Edit(kTestCurrentRow, "15");
  EXPECT_EQ(grid.Text(1, kTestTimeRow), FloatToText3Comma(0.5f));
  EXPECT_EQ(grid.Text(1, kTestMultiplesRow), FloatToText3Comma(3.0f));
  Edit(kTestMultiplesRow, "5");  // 25 A
  EXPECT_EQ(grid.Text(1, kTestTimeRow), FloatToText3Comma(0.1f));
  EXPECT_NE(grid.Text(1, kTestCurrentRow).find("25"), std::string::npos) << grid.Text(1, kTestCurrentRow);
  // A CT set in secondary amperes with ratio 120: 1800 A primary is 15 A.
  Edit(kTestCurrentRow, "1800", 120.0f);
  EXPECT_EQ(grid.Text(1, kTestTimeRow), FloatToText3Comma(0.5f));
  Edit(23, "0");
  EXPECT_EQ(grid.Text(1, kTestTimeRow), " ") << "nothing shown, no time";
}

// The line impedance and angle are typed in the first column only and follow into the
// others; a key in any other row reruns the test.
TEST_F(ActivationTestRows, KeyUpCopiesTheLineImpedance) {
  grid.SetCell(1, 21, "4.5");
  ValueGridKeyUp(grid, 1, 21, 1.0f, direction);
  grid.SetCell(1, 22, "75");
  ValueGridKeyUp(grid, 1, 22, 1.0f, direction);
  for (int column = 2; column <= 3; ++column) {
    EXPECT_EQ(grid.Text(column, 21), "4.5");
    EXPECT_EQ(grid.Text(column, 22), "75");
  }
  grid.SetCell(3, 21, "9");
  ValueGridKeyUp(grid, 3, 21, 1.0f, direction);
  EXPECT_EQ(grid.Text(2, 21), "4.5") << "only the first column leads";
  grid.SetCell(1, kTestCurrentRow, "15");
  ValueGridKeyUp(grid, 1, kTestCurrentRow, 1.0f, direction);
  EXPECT_EQ(grid.Text(1, kTestTimeRow), FloatToText3Comma(0.5f));
}

TEST_F(ActivationTestRows, CurrentFromTimeKeepsItsDirection) {
  Edit(kTestTimeRow, "0.3");
  EXPECT_EQ(direction, TestDirection::CurrentFromTime);
  const std::string current = grid.Text(1, kTestCurrentRow);
  EXPECT_NE(current, " ");
  Edit(23, "3");  // stages only: the 20 A stage operates within 0.3 s
  EXPECT_EQ(direction, TestDirection::CurrentFromTime);
  EXPECT_NE(grid.Text(1, kTestCurrentRow).find("20"), std::string::npos) << grid.Text(1, kTestCurrentRow);
  // Editing the factor, tx or max current does not rerun the test.
  for (int row : {4, 8, 19}) EXPECT_FALSE(RerunsActivationTest(grid.Layout(), row)) << row;
  grid.SetCell(1, kTestCurrentRow, "x");
  RunActivationTest(grid, 1, 8, 1.0f, direction);
  EXPECT_EQ(grid.Text(1, kTestCurrentRow), "x");
}

TEST_F(ActivationTestRows, ParametersFromTheCells) {
  grid.SetCell(1, 4, "abc");
  grid.SetCell(1, 2, "2.6");
  const GridElementSettings s = ParametersFromGrid(grid, 1);
  EXPECT_EQ(s.factor, 1.0f) << "a factor not above 0 reads 1";
  EXPECT_EQ(s.curve, 3);
  EXPECT_EQ(s.curveGroup, 1);
  EXPECT_EQ(s.timeMultiplier, 0.01f);
  EXPECT_EQ(s.curveMultiplier, 0.0f);
  EXPECT_EQ(s.pickups[1], 20.0f);
  EXPECT_EQ(s.delays[1], 0.1f);
  EXPECT_EQ(s.currentScale, 1.0f);
}

}  // namespace
}  // namespace netprot
