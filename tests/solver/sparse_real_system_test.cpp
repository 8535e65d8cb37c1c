// The real sparse system of the load flow's Newton step: entries added in pieces, the
// pattern kept while an assembly repeats it, the pivots of the last factorisation reused
// only while they stay sound.

#include "solver/sparse_real_system.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace netprot {
namespace {

// The tridiagonal places of a 3 x 3 matrix, zeros included, the (0, 0) entry in two halves.
void AssembleThree(SparseRealSystem& system, const std::array<std::array<double, 3>, 3>& a) {
  system.BeginValues();
  system.Add(0, 0, a[0][0] / 2.0);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (i - j <= 1 && j - i <= 1) system.Add(i, j, i == 0 && j == 0 ? a[0][0] / 2.0 : a[i][j]);
  system.Add(5, 0, 1.0);  // outside: ignored
}

// b = A (1, 2, 3).
std::vector<double> RightHandSide(const std::array<std::array<double, 3>, 3>& a) {
  std::vector<double> b(3, 0.0);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) b[static_cast<std::size_t>(i)] += a[i][j] * (j + 1);
  return b;
}

TEST(SparseRealSystem, SolvesEachAssemblyWithItsOwnValues) {
  // The second needs a row exchange the first did not (its (0, 0) entry is tiny), the third
  // puts a zero on the pivot the first ones chose, the fourth is singular.
  const std::array<std::array<std::array<double, 3>, 3>, 3> matrices{{
      {{{4.0, 1.0, 0.0}, {1.0, 3.0, 1.0}, {0.0, 1.0, 2.0}}},
      {{{1e-14, 1.0, 0.0}, {1.0, 3.0, 1.0}, {0.0, 1.0, 2.0}}},
      {{{0.0, 1.0, 0.0}, {1.0, 0.0, 1.0}, {0.0, 1.0, 2.0}}},
  }};
  SparseRealSystem system(3);
  for (const auto& a : matrices) {
    AssembleThree(system, a);
    ASSERT_TRUE(system.Factor());
    EXPECT_EQ(system.Entries(), 7u);
    std::vector<double> x = RightHandSide(a);
    system.Solve(x);
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(x[static_cast<std::size_t>(j)], j + 1.0, 1e-9) << j;
  }
  AssembleThree(system, {{{1.0, 1.0, 0.0}, {1.0, 1.0, 0.0}, {0.0, 1.0, 2.0}}});
  EXPECT_FALSE(system.Factor());
  std::vector<double> untouched{1.0, 2.0, 3.0};
  system.Solve(untouched);
  EXPECT_EQ(untouched, (std::vector<double>{1.0, 2.0, 3.0}));
}

TEST(SparseRealSystem, NewPatternIsAnalysedAfresh) {
  SparseRealSystem system(2);
  system.BeginValues();
  system.Add(0, 0, 2.0);
  system.Add(1, 1, 4.0);
  ASSERT_TRUE(system.Factor());
  // The same places in another order, and one more: x0 + x1 = 3, 4 x1 = 8.
  system.BeginValues();
  system.Add(1, 1, 4.0);
  system.Add(0, 0, 1.0);
  system.Add(0, 1, 1.0);
  ASSERT_TRUE(system.Factor());
  std::vector<double> x{3.0, 8.0};
  system.Solve(x);
  EXPECT_DOUBLE_EQ(x[0], 1.0);
  EXPECT_DOUBLE_EQ(x[1], 2.0);
  EXPECT_FALSE(SparseRealSystem(0).Factor());
}

}  // namespace
}  // namespace netprot
