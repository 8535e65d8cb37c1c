// Which grid cell is which relay parameter.

#include "settings/settings_layout.h"

#include <gtest/gtest.h>

#include <set>

namespace netprot {
namespace {

// Both layouts number cells row by row, left to right. PGQ has three columns and starts at row 1,
// so column 2 of row 3 is 2 * 3 + 2 = 8. The recloser has six columns and starts at row 2, so
// column 6 of row 29 is 27 * 6 + 6 = 168. Cells outside the stored area give 0, which is no
// parameter number.
TEST(SettingsLayout, CellParameterNumbers) {
  struct Row {
    // Must stay a reference: the trace text below tells the layouts apart by address, and a copy
    // would be labelled recloser in each row.
    const SettingsLayout& layout;
    int column;
    int row;
    int parameter;
  };
  const SettingsLayout& pq = PgqSettingsLayout();
  const SettingsLayout& rc = RecloserSettingsLayout();
  const Row rows[] = {
      {pq, 1, 1, 1}, {pq, 2, 3, 8}, {pq, 3, 29, 87},  {pq, 1, 30, 0}, {pq, 1, 0, 0},  {pq, 4, 3, 0},
      {pq, 0, 3, 0}, {rc, 1, 2, 1}, {rc, 6, 29, 168}, {rc, 6, 1, 0},  {rc, 6, 30, 0}, {rc, 7, 2, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.column << "," << r.row << (&r.layout == &pq ? " PGQ" : " recloser"));
    EXPECT_EQ(CellParameterNumber(r.layout, r.column, r.row), r.parameter);
  }
  // The grid never reaches the active-group parameter that follows it.
  EXPECT_EQ(pq.LastStoredParam(), 87);
  EXPECT_EQ(rc.LastStoredParam(), 168);
  EXPECT_EQ(pq.activeGroupParam, 88);
  EXPECT_EQ(pq.automaticParam, 89);
  EXPECT_EQ(rc.activeGroupParam, 169);
  EXPECT_EQ(rc.automaticParam, 170);
}

TEST(SettingsLayout, ParamNumberTables) {
  ASSERT_EQ(PQParamNumbers().size(), 66u);
  ASSERT_EQ(RCParamNumbers().size(), 144u);
  // Row k, element e at entry 3k + e: curve group, curve, set current ...; the caption
  // rows 5, 9 and 18 have no entry.
  EXPECT_EQ(PQParamNumber(1), 1);
  EXPECT_EQ(PQParamNumber(12), 12);  // factor of Q
  // Entries 1 to 12 fill rows 1 to 4; skipping caption row 5 puts entry 13 at 5 * 3 + 1 = 16.
  EXPECT_EQ(PQParamNumber(13), 16);  // B of P (row 6)
  EXPECT_EQ(PQParamNumber(22), 28);  // pickup 1 of P (row 10)
  EXPECT_EQ(PQParamNumber(46), 55);  // max current of P (row 19)
  EXPECT_EQ(PQParamNumber(66), 75);  // colour of Q
  // Entries count from 1, so 0 and one past the end both give 0.
  EXPECT_EQ(PQParamNumber(0), 0);
  EXPECT_EQ(PQParamNumber(67), 0);
  EXPECT_EQ(RCParamNumber(96), 96);
  // Entries 1 to 96 cover grid rows 2 to 17 without a gap; the six parameters of row 18, 97 to
  // 102, are skipped.
  EXPECT_EQ(RCParamNumber(97), 103);  // max current of column 1 (row 19)
  EXPECT_EQ(RCParamNumber(138), 144);
  // The last six entries lie beyond the grid's 168 parameters, one per column and 240 apart.
  const int tables[] = {175, 415, 655, 895, 1135, 1375};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(RCParamNumber(139 + k), tables[k]) << "entry " << 139 + k;
  EXPECT_EQ(RCParamNumber(145), 0);
  // Each parameter once.
  EXPECT_EQ(std::set<int>(PQParamNumbers().begin(), PQParamNumbers().end()).size(), 66u);
  EXPECT_EQ(std::set<int>(RCParamNumbers().begin(), RCParamNumbers().end()).size(), 144u);
}

TEST(SettingsLayout, RolesAndColumns) {
  using R = SettingsRole;
  EXPECT_EQ(SettingsRow(SettingsWindowKind::Pgq, R::CurveGroup), 1);
  EXPECT_EQ(SettingsRow(SettingsWindowKind::Recloser, R::CurveGroup), -1);
  EXPECT_EQ(SettingsRow(SettingsWindowKind::Recloser, R::SecondHeader), 1);
  EXPECT_EQ(SettingsRow(SettingsWindowKind::Pgq, R::PgqTimeMultiplier), 6);
  EXPECT_EQ(SettingsRow(SettingsWindowKind::Recloser, R::RecloserTimeMultiplier), 6);
  EXPECT_EQ(SettingsRow(SettingsWindowKind::Pgq, R::Delay4), 17);
  EXPECT_EQ(SettingsRow(SettingsWindowKind::Pgq, R::MaxCurrent), 19);
  // An absent role can give 0 as well as -1, so a valid row is one above 0.
  EXPECT_EQ(SettingsRow(SettingsWindowKind::Recloser, R::MaxCurrent), 0) << "the recloser has no max-current role";
  EXPECT_EQ(SettingsRow(SettingsWindowKind::Pgq, R::Colour), 25);
  EXPECT_EQ(SettingsRow(SettingsWindowKind::Recloser, R::TestMultiples), 30);
  EXPECT_EQ(PickupRow(1), 10);
  EXPECT_EQ(DelayRow(4), 17);
  // The argument is an element number, not a position: PGQ has no element 2, and element 3 takes
  // the second column.
  EXPECT_EQ(SettingsColumn(SettingsWindowKind::Pgq, 3), 2);
  EXPECT_EQ(SettingsColumn(SettingsWindowKind::Pgq, 2), -1);
  EXPECT_EQ(SettingsColumn(SettingsWindowKind::Recloser, 6), 6);
  EXPECT_EQ(SettingsColumn(SettingsWindowKind::Recloser, 7), -1);
}

TEST(SettingsLayout, RelayTypeCodes) {
  EXPECT_EQ(RelayTypeCode("PGQ Overcurrent relay"), "PQ");
  EXPECT_EQ(RelayTypeCode("Electromechanical relay"), "EM");
  EXPECT_EQ(RelayTypeCode("Recloser relay"), "RC");
  EXPECT_EQ(RelayTypeCode("User defined relay"), "UD");
  EXPECT_EQ(RelayTypeCode("relay"), "other");
}

}  // namespace
}  // namespace netprot
