/*
 * Checks that RoundHalfEven takes ties to the even neighbour, clamps values beyond the int range
 * and turns NaN into 0.
 */
#include "numeric/rounding.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <utility>

namespace netprot {
namespace {

TEST(RoundingTest, RoundHalfEven) {
  // 1.5 goes up and 2.5 down, both to 2; 2.5001 is no tie and gives 3.
  const std::pair<double, int> cases[] = {{0.5, 0},   {1.5, 2},        {2.5, 2},        {-0.5, 0},
                                          {-1.5, -2}, {-2.5, -2},      {2.4999, 2},     {2.5001, 3},
                                          {-7.6, -8}, {1e12, INT_MAX}, {-1e12, INT_MIN}};
  for (const auto& [value, expected] : cases) {
    SCOPED_TRACE(value);
    EXPECT_EQ(RoundHalfEven(value), expected);
  }
  EXPECT_EQ(RoundHalfEven(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(RoundHalfEven(std::numeric_limits<double>::infinity()), INT_MAX);
}

}  // namespace
}  // namespace netprot
