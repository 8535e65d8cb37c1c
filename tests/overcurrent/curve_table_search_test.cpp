/*
 * Runs CurveTableSearch over rising, falling and uneven tables and checks the pair of neighbours
 * it leaves around x. The helper first opens the bracket from the start point to the last entry;
 * the call then narrows both ends in place and returns whether x was found, lies before the start
 * or lies past the table. Indices count from 1, so the entry for index i is values[i - 1].
 */
#include "overcurrent/curve_table_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace netprot {
namespace {

struct SearchCase {
  const char* name;
  std::vector<float> values;
  int start;
  float x;
  TableSearchStatus status;
  int lower;  // expected bracket indices when found
  int upper;
};

TableSearchStatus Search(const SearchCase& c, TableBracketEnd& lower, TableBracketEnd& upper) {
  const int n = static_cast<int>(c.values.size());
  lower = {c.start, c.values[static_cast<std::size_t>(c.start - 1)]};
  upper = {n, c.values.back()};
  return CurveTableSearch(c.values, c.start, lower, upper, c.x);
}

TEST(CurveTableSearch, BracketsTheValueBetweenNeighbours) {
  const std::vector<float> rising = {1, 2, 3, 5, 8, 13, 21, 34, 55, 89};
  const std::vector<float> falling = {100, 40, 20, 10, 6, 4, 3, 2.5f, 2.2f, 2};
  // In a rising table a value on a point becomes the lower neighbour (13 gives 6 and 7), in a
  // falling one the upper (10 gives 3 and 4). A falling hit at the start gives the start point for
  // both ends (20 gives 3 and 3).
  const std::vector<SearchCase> cases = {
      {"rising inside", rising, 1, 10, TableSearchStatus::Found, 5, 6},
      {"rising on a point", rising, 1, 13, TableSearchStatus::Found, 6, 7},
      {"rising first interval", rising, 1, 1.5f, TableSearchStatus::Found, 1, 2},
      {"rising last interval", rising, 1, 88, TableSearchStatus::Found, 9, 10},
      {"falling inside", falling, 1, 7, TableSearchStatus::Found, 4, 5},
      {"falling on a point", falling, 1, 10, TableSearchStatus::Found, 3, 4},
      {"falling last interval", falling, 1, 2.1f, TableSearchStatus::Found, 9, 10},
      {"falling from a later start", falling, 3, 5, TableSearchStatus::Found, 5, 6},
      {"falling hit at the start", falling, 3, 20, TableSearchStatus::Found, 3, 3},
      {"falling before the start", falling, 3, 30, TableSearchStatus::Before, 0, 0},
      // Beyond the end the probes stop at the last interval; callers check the ends first.
      {"rising beyond the end", rising, 1, 100, TableSearchStatus::Found, 9, 10},
      // A rising table's upper neighbour must lie above x, so its last value lies past it.
      {"rising at the last value", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1, 10, TableSearchStatus::Past, 0, 0},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.name);
    TableBracketEnd lower, upper;
    const TableSearchStatus status = Search(c, lower, upper);
    EXPECT_EQ(status, c.status);
    // The bracket is compared for Found alone; the zeros in the other cases are fillers.
    if (c.status != TableSearchStatus::Found) continue;
    EXPECT_EQ(lower.index, c.lower);
    EXPECT_EQ(upper.index, c.upper);
    EXPECT_EQ(lower.value, c.values[static_cast<std::size_t>(c.lower - 1)]);
    EXPECT_EQ(upper.value, c.values[static_cast<std::size_t>(c.upper - 1)]);
  }
}

TEST(CurveTableSearch, BadTablesNeverReadOutside) {
  // Flat stretches, a step the wrong way and a bracket that does not fit the table.
  const std::vector<float> bumpy = {9, 9, 9, 7, 7.5f, 5, 5, 5, 1, 1};
  for (float x : {10.0f, 9.0f, 8.0f, 7.2f, 5.0f, 3.0f, 1.0f, 0.5f}) {
    SCOPED_TRACE(x);
    // Set anew for each x, because the search moves the ends.
    TableBracketEnd lower{1, 9}, upper{10, 1};
    CurveTableSearch(bumpy, 1, lower, upper, x);
    EXPECT_GE(lower.index, 1);
    EXPECT_LE(upper.index, 10);
  }
  // Ends of 0 and 11 do not fit a table of ten entries, and the answer is Past.
  TableBracketEnd lower{0, 0}, upper{11, 0};
  EXPECT_EQ(CurveTableSearch(bumpy, 1, lower, upper, 3), TableSearchStatus::Past);
  TableBracketEnd low{1, 9}, high{10, 1};
  // Start 0 lies in front of the first entry, yet the lower end must stay at 1 or above.
  CurveTableSearch(bumpy, 0, low, high, 20);
  EXPECT_GE(low.index, 1);
}

}  // namespace
}  // namespace netprot
