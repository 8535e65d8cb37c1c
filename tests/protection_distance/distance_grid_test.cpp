// The parameter grid of a distance window: numbers, options, delta and the cell help.

#include "protection/distance/distance_grid.h"

#include <gtest/gtest.h>

#include <cfloat>

#include "distance_model_fixture.h"
#include "model/component/component.h"
#include "model/text/number_text.h"

namespace netprot {
namespace {

// Row 56 holds the mho options as a decimal number whose bits count from 1, so bit 1 is worth 1
// and bit 2 is worth 2. Clearing bit 1 of 3 leaves 2, setting bit 2 of 0 gives 2, and 2.6 is read
// as 3, where clearing or setting starts from the rounded value.
TEST(DistanceGrid, OptionBitsAreSetInTheGridsOptionsCell) {
  DistanceGrid grid(DistanceKind::Mho);
  const int row = 56;
  struct Case {
    const char* options;
    int bit;
    bool on;
    const char* result;
  };
  const Case cases[] = {
      {"256", 1, false, "0"},                                              // only the low eight bits survive a clear
      {"3", 1, false, "2"},   {"0", 2, true, "2"}, {"2.6", 1, true, "3"},  // the cell is read rounded
      {"5", 9, true, "5"},                                                 // no ninth bit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    grid.SetText(row, c.options);
    grid.PutOptionBit(c.bit, c.on);
    EXPECT_EQ(grid.Text(row), c.result);
  }
  // Without a relay the bits come from the grid, where the last case left 5, binary 101: bit 1 is
  // set and bit 2 is not.
  EXPECT_TRUE(grid.GetOptionBit(nullptr, 1));
  EXPECT_FALSE(grid.GetOptionBit(nullptr, 2));
}

TEST(DistanceGrid, NumbersAreTheFirstNumberOfTheText) {
  DistanceGrid grid(DistanceKind::Polygon);
  grid.SetText(2, "1E3");
  // Words before the number are skipped, the comma counts as a decimal point and the unit is
  // ignored, which gives -2.5.
  grid.SetText(3, "x = -2,5 Ohm");
  grid.SetText(4, "none");
  EXPECT_EQ(grid.GetParFromGrid(2), 1000.0f);
  EXPECT_EQ(grid.GetParFromGrid(3), -2.5f);
  EXPECT_EQ(grid.GetParFromGrid(4), 0.0f);
  EXPECT_EQ(grid.GetParFromGrid(77), 0.0f) << "outside the grid";
  EXPECT_EQ(grid.GetParFromGrid(0), 0.0f) << "a new grid holds \"0\"";
  grid.SetText(2, "1e300");
  EXPECT_EQ(grid.GetParFromGrid(2), FLT_MAX) << "limited to single precision";
}

class DistanceGridRelayTest : public testing::DistanceModelTest {};

// Each pair of angles goes into both the relay and grid rows 3 and 5, so the calls with the relay
// and with null must agree.
TEST_F(DistanceGridRelayTest, DeltaIsReadFromTheRelayOrFromTheGrid) {
  DistanceGrid grid(DistanceKind::Polygon);
  TComp& relay = Place("polyg_d_img");
  struct Case {
    float beta;
    float delta;
    bool negative;
    bool blunt;
  };
  // At delta 0 the sign of beta decides: blunt at -5, not at 5. Delta 90 with beta -5 is not
  // blunt.
  const Case cases[] = {
      {0, -10, true, false}, {0, 120, false, true}, {-5, 90, false, false}, {-5, 0, false, true}, {5, 0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delta);
    relay.PutPar(PolygonPar::Beta, c.beta);
    relay.PutPar(PolygonPar::Delta, c.delta);
    grid.SetText(3, FloatToText12(c.beta));
    grid.SetText(5, FloatToText12(c.delta));
    EXPECT_EQ(grid.NegativeDelta(&relay), c.negative);
    EXPECT_EQ(grid.BluntDelta(&relay), c.blunt);
    EXPECT_EQ(grid.NegativeDelta(nullptr), c.negative);
    EXPECT_EQ(grid.BluntDelta(nullptr), c.blunt);
  }
  // The relay still holds 0 from the last case, so reading the grid's -1 would turn this answer to
  // true.
  grid.SetText(5, "-1");
  EXPECT_FALSE(grid.NegativeDelta(&relay)) << "a relay given is read, not the grid";
}

TEST(DistanceGrid, EnteringARowLocksItOrShowsItsHelp) {
  DistanceGrid mho(DistanceKind::Mho);
  CellSelection s = mho.SelectCell(3, 50.0f);
  EXPECT_TRUE(s.editable);
  EXPECT_EQ(s.help, RowHelp::None);
  s = mho.SelectCell(31, 50.0f);
  EXPECT_FALSE(s.editable);
  EXPECT_EQ(s.help, RowHelp::ColourPanel);
  EXPECT_EQ(s.hint, "color of lines");
  s = mho.SelectCell(25, 50.0f);
  EXPECT_FALSE(s.editable);
  EXPECT_EQ(s.help, RowHelp::ThicknessPanel);
  s = mho.SelectCell(62, 50.0f);
  EXPECT_FALSE(s.editable);
  EXPECT_EQ(s.help, RowHelp::None) << "the residual plane's thickness row has no panel";
  EXPECT_FALSE(mho.SelectCell(57, 50.0f).editable) << "group index";
  EXPECT_TRUE(mho.SelectCell(56, 50.0f).editable) << "options";

  DistanceGrid polygon(DistanceKind::Polygon);
  // The text is set before the cell is entered because the inductance is worked out from it as X /
  // (2 * pi * f): 100 / 314.159 = 0.31831 at 50 Hz and 100 / 376.991 = 0.265258 at 60 Hz.
  polygon.SetText(8, "100");
  s = polygon.SelectCell(8, 50.0f);  // "X1(21)"
  EXPECT_TRUE(s.editable);
  EXPECT_EQ(s.help, RowHelp::Inductance);
  EXPECT_EQ(s.inductance, "0.31831") << "100 Ohm at 50 Hz, in henry";
  EXPECT_EQ(s.inductanceRow, 8);
  EXPECT_EQ(polygon.SelectCell(8, 60.0f).inductance, "0.265258");
  EXPECT_EQ(polygon.SelectCell(7, 50.0f).help, RowHelp::None) << "R1(21)";
  EXPECT_EQ(polygon.SelectCell(45, 50.0f).help, RowHelp::ColourPanel);

  // Typing into a reactance row: the text typed, not yet the grid's, gives the inductance.
  EXPECT_EQ(polygon.ReactToInductance(29, "10", 50.0f), "0.031831") << "X4(21N)";
  // In a reactance row a text without a number counts as 0, whereas a row that holds no reactance
  // gives no value at all.
  EXPECT_EQ(polygon.ReactToInductance(29, "x", 50.0f), "0");
  EXPECT_EQ(polygon.ReactToInductance(2, "10", 50.0f), std::nullopt) << "alpha";
  EXPECT_EQ(mho.ReactToInductance(8, "10", 50.0f), std::nullopt);
}

}  // namespace
}  // namespace netprot
