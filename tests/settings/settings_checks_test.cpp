// Editable cells, the time-multiplier warning and the characters a relay text refuses.

#include "settings/settings_checks.h"

#include <gtest/gtest.h>

#include "../solver/solver_fixture.h"

namespace netprot {
namespace {

// Checks the rules that decide whether a settings cell takes input, whether a time multiplier
// draws a warning, and what is stripped from relay texts. The cell rules are plain calls with a
// layout, column, row and context, starting from an empty context and then changing the flags by
// case. The multiplier tests instead edit a shown grid and run the check on it, so the cells typed
// so far decide each result.
TEST(CellEditable, ByRowAndContext) {
  const SettingsLayout& pq = PgqSettingsLayout();
  const CellContext plain;
  EXPECT_TRUE(CellEditable(pq, 1, 3, plain));
  for (int row : {0, 1, 2, 5, 9, 18, 23, 25, 27}) EXPECT_FALSE(CellEditable(pq, 1, row, plain)) << "row " << row;
  EXPECT_TRUE(CellEditable(pq, 1, 21, plain));
  EXPECT_FALSE(CellEditable(pq, 2, 21, plain)) << "|Z line| only in the first column";
  EXPECT_FALSE(CellEditable(pq, 3, 22, plain));

  // Both parts of the context matter: the delta connection locks column 2 only together with mode
  // 1, and mode 0 opens the cell again. Column 1 stays open in either case.
  const CellContext delta{.ctDelta = true, .ctMode = 1};
  EXPECT_FALSE(CellEditable(pq, 2, 3, delta)) << "G behind a delta CT in secondary units";
  EXPECT_TRUE(CellEditable(pq, 1, 3, delta));
  EXPECT_TRUE(CellEditable(pq, 2, 3, CellContext{.ctDelta = true, .ctMode = 0}));

  // The columns a summation transformer leaves open depend on the layout: column 2 in the PGQ
  // grid, columns 3 and 4 in the recloser grid.
  const CellContext sum{.sumCT = true};
  EXPECT_TRUE(CellEditable(pq, 2, 3, sum));
  EXPECT_FALSE(CellEditable(pq, 1, 3, sum));
  EXPECT_FALSE(CellEditable(pq, 3, 3, sum));
  const SettingsLayout& rc = RecloserSettingsLayout();
  EXPECT_TRUE(CellEditable(rc, 3, 3, sum));
  EXPECT_TRUE(CellEditable(rc, 4, 3, sum));
  EXPECT_FALSE(CellEditable(rc, 5, 3, sum));

  EXPECT_FALSE(CellEditable(pq, 1, 6, CellContext{.electromechanical = true})) << "the dial has its spin button";
  // The test cells follow the plane on show: the phase plane opens column 1 and locks column 3,
  // the other plane does the reverse.
  const CellContext shownPhase{.relayCurvesShown = true, .phasePlane = true};
  EXPECT_TRUE(CellEditable(pq, 1, 28, shownPhase));
  EXPECT_FALSE(CellEditable(pq, 3, 28, shownPhase));
  const CellContext shownNegative{.relayCurvesShown = true, .phasePlane = false};
  EXPECT_FALSE(CellEditable(pq, 1, 29, shownNegative));
  EXPECT_TRUE(CellEditable(pq, 3, 29, shownNegative));
}

class TimeMultiplier : public ::testing::Test, public testing::DiagramSketch {
 protected:
  // The constructor body runs after both members are built, so the grid already shows the relay
  // when a test starts typing.
  TimeMultiplier() : relay(At("PGQrelay_d_img", "P", 1, 0, 0)) { grid.Show(relay); }
  TComp& relay;
  SettingsGrid grid{PgqSettingsLayout()};
};

TEST_F(TimeMultiplier, AboveTheRangeWarnsEvenUnused) {
  // Just the multiplier is typed, with no set current, max current or show choice, so 150 must
  // warn on its value alone.
  grid.SetCell(1, 6, "150");
  const TimeMultiplierWarning w = CheckTimeMultipliers(grid);
  ASSERT_TRUE(w.raised);
  EXPECT_EQ(w.first, "Warning, time multiplier must be");
  EXPECT_EQ(w.second, "between 0.01 and 100.00 in 51P");
}

// The check is the PGQ grid's: a recloser grid, whose row 6 is its own time multiplier,
// never warns.
TEST_F(TimeMultiplier, RecloserGridNeverWarns) {
  TComp& recloser = At("RCrelay_d_img", "R", 1, 300, 0);
  SettingsGrid rc(RecloserSettingsLayout());
  // Asserted because a grid that shows no relay could also stay silent and make the test pass for
  // the wrong reason.
  ASSERT_TRUE(rc.Show(recloser));
  for (int column = 1; column <= 6; ++column) rc.SetCell(column, 6, "150");
  EXPECT_FALSE(CheckTimeMultipliers(rc).raised);
}

TEST_F(TimeMultiplier, BelowTheRangeWarnsOnlyInUse) {
  // 0.001 lies below 0.01, but column 3 counts as in use only once set current, max current and a
  // show choice other than 0 are there; the cells are filled step by step to prove it.
  grid.SetCell(3, 6, "0.001");
  EXPECT_FALSE(CheckTimeMultipliers(grid).raised);
  grid.SetCell(3, 3, "100");    // set current
  grid.SetCell(3, 19, "5000");  // max current
  EXPECT_FALSE(CheckTimeMultipliers(grid).raised) << "show is 0";
  grid.SetCell(3, 23, "1");
  const TimeMultiplierWarning w = CheckTimeMultipliers(grid);
  ASSERT_TRUE(w.raised);
  EXPECT_EQ(w.second, "between 0.01 and 100.00 in 51Q");
  // The element is still in use here, so the unreadable multiplier alone silences the warning.
  grid.SetCell(3, 6, "abc");
  EXPECT_FALSE(CheckTimeMultipliers(grid).raised) << "an element that does not parse is skipped";
}

TEST(RelayText, RefusedCharacters) {
  // The casts keep the list elements of one type, char; a bare 0xA3 is an int and the list would
  // not compile. 0xA5, just past the refused codes, checks the upper edge.
  for (char c : {';', static_cast<char>(0xA3), static_cast<char>(0xA4)}) EXPECT_TRUE(RefusedInRelayText(c));
  for (char c : {'a', ',', ' ', static_cast<char>(0xA5)}) EXPECT_FALSE(RefusedInRelayText(c));
  // The blank after \xA3 also ends the hex escape; without it the A would be read as another hex
  // digit.
  EXPECT_EQ(WithoutRefusedCharacters("P1;feeder\xA3 A\xA4"), "P1feeder A");
}

}  // namespace
}  // namespace netprot
