#include "solver/matrix_operations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace netprot {
namespace {

using Floats = std::vector<float>;
using Pivots = std::vector<std::int32_t>;

void ExpectNear(const Floats& actual, const Floats& expected, float tol) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t k = 0; k < actual.size(); ++k) EXPECT_NEAR(actual[k], expected[k], tol) << "element " << k;
}

TEST(MatrixProducts, ComplexMatMulSaturatesLikeComplexMul) {
  // [[1+j, 2], [0, j]] * [[1], [j]] = [[1+3j], [-1]]
  const std::vector<TComplex> a{{1, 1}, {2, 0}, {0, 0}, {0, 1}}, b{{1, 0}, {0, 1}};
  std::vector<TComplex> c(2);
  ComplexMatMul(a, b, c, 2, 1);
  EXPECT_EQ(c, (std::vector<TComplex>{{1, 3}, {-1, 0}}));
  // Each product clamps at 1e35 before the sum.
  const std::vector<TComplex> big{{1e20f, 0}};
  std::vector<TComplex> c1(1);
  ComplexMatMul(big, big, c1, 1, 1);
  EXPECT_EQ(c1[0], (TComplex{1e35f, 0}));
}

TEST(MatrixProducts, RealMatMulTakesColsInnerRows) {
  // (2 x 3) * (3 x 1)
  const Floats a{1, 2, 3, 4, 5, 6}, b{1, 0, -1};
  Floats c(2, 9);
  RealMatMul(a, b, c, 1, 3, 2);
  EXPECT_EQ(c, (Floats{-2, -2}));
  // Summed in single precision: 1e8 + 1 - 1e8 loses the 1.
  const Floats row{1e8f, 1, -1e8f}, ones{1, 1, 1};
  Floats s(1);
  RealMatMul(row, ones, s, 1, 3, 1);
  EXPECT_EQ(s[0], 0.0f);
}

TEST(MatrixBlocks, CopyTheNamedBlockOrReportBadSizes) {
  const Floats a{1, 2, 3, 4, 5, 6, 7, 8, 9};
  struct Row {
    const char* name;
    int (*op)(std::span<const float>, std::span<float>, int, int, int);
    int n, cols, rows, status;
    Floats expected;  // C prefilled with -1
  };
  auto topLeft = [](std::span<const float> x, std::span<float> c, int n, int, int k) {
    return RealMatrixTopLeft(x, c, n, k);
  };
  auto bottomRight = [](std::span<const float> x, std::span<float> c, int n, int, int k) {
    return RealMatrixBottomRight(x, c, n, k);
  };
  auto bottomLeft = [](std::span<const float> x, std::span<float> c, int n, int cols, int rows) {
    return RealMatrixBottomLeft(x, c, n, cols, rows);
  };
  // clang-format off
  const Row rows[] = {
      {"TopLeft2",        topLeft,     3, 2, 2, 0,  {1, 2, 4, 5}},
      {"TopLeftTooBig",   topLeft,     3, 4, 4, 1,  {-1, -1, -1, -1}},
      {"TopLeftZero",     topLeft,     3, 0, 0, 1,  {-1, -1, -1, -1}},
      {"BottomRight2",    bottomRight, 3, 2, 2, 0,  {5, 6, 8, 9}},
      {"BottomRightAll",  bottomRight, 2, 2, 2, 0,  {1, 2, 3, 4}},
      {"BottomRightBadN", bottomRight, 0, 1, 1, -1, {-1, -1, -1, -1}},
      {"BottomLeft2x1",   bottomLeft,  3, 2, 1, 0,  {7, 8, -1, -1}},
      {"BottomLeft1x2",   bottomLeft,  3, 1, 2, 0,  {4, 7, -1, -1}},
      {"BottomLeftWide",  bottomLeft,  3, 4, 1, 1,  {-1, -1, -1, -1}},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Floats c(4, -1);
    EXPECT_EQ(row.op(a, c, row.n, row.cols, row.rows), row.status);
    EXPECT_EQ(c, row.expected);
  }
}

TEST(RealMatrixInverse, InvertsThroughOneFactorisation) {
  struct Row {
    const char* name;
    Floats a, inverse;
  };
  // clang-format off
  const Row rows[] = {
      {"TwoByTwo",   {4, 7, 2, 6},                {0.6f, -0.7f, -0.2f, 0.4f}},
      {"NeedsPivot", {0, 1, 0, 0, 0, 1, 2, 0, 0}, {0, 0, 0.5f, 1, 0, 0, 0, 1, 0}},
      {"Scaled",     {1e-6f, 0, 0, 1e6f},         {1e6f, 0, 0, 1e-6f}},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Floats a = row.a, inv(row.a.size(), 9);
    const int n = row.a.size() == 4 ? 2 : 3;
    EXPECT_EQ(RealMatrixInverse(a, inv, n), 0);
    for (std::size_t k = 0; k < inv.size(); ++k)
      EXPECT_NEAR(inv[k], row.inverse[k], 1e-6f * std::max(1.0f, std::abs(row.inverse[k]))) << "element " << k;
  }
}

TEST(RealMatrixInverse, ReportsSingularAndBadArguments) {
  // A zero row: the factorisation stops, the columns are still filled from the raw matrix.
  Floats a{1, 2, 0, 0}, inv(4, 9);
  EXPECT_EQ(RealMatrixInverse(a, inv, 2), 1);
  EXPECT_NE(inv, Floats(4, 9));
  for (float v : inv) EXPECT_TRUE(std::isfinite(v));

  Floats none{1};
  EXPECT_EQ(RealMatrixInverse(none, none, 0), -2);
  Floats same{1, 2, 3, 4};
  EXPECT_EQ(RealMatrixInverse(same, same, 2), -1);
  Floats shortInv(3);
  EXPECT_EQ(RealMatrixInverse(same, shortInv, 2), -1);
}

TEST(RealKronReduce, GivesTheMatrixOfTheKeptUnknowns) {
  struct Row {
    const char* name;
    Floats a;
    int k;
    Floats c;       // A22 - A21 A11^-1 A12
    Pivots pivots;  // empty: not checked
  };
  // clang-format off
  const Row rows[] = {
      {"KeepTwo",     {2, 1, 1, 1, 3, 1, 1, 1, 4}, 2, {2.5f, 0.5f, 0.5f, 3.5f}, {1, 2, 3}},
      {"KeepOne",     {2, 1, 1, 1, 3, 1, 1, 1, 4}, 1, {3.4f},                  {1, 2, 3}},
      // a11 = 0: rows 1 and 2 exchange; the eliminated block [[0, 1], [1, 0]] is its own inverse.
      {"NeedsPivot",  {0, 1, 1, 1, 0, 2, 1, 2, 5}, 1, {1},                     {2, 2, 3}},
      {"KeepAll",     {2, 1, 1, 3},                2, {2, 1, 1, 3},            {}},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Floats a = row.a, c(row.c.size(), -1);
    const int n = row.a.size() == 9 ? 3 : 2;
    Pivots pivots(n, 0);
    EXPECT_EQ(RealKronReduce(a, c, pivots, row.k, n), 0);
    ExpectNear(c, row.c, 1e-6f);
    if (!row.pivots.empty()) {
      EXPECT_EQ(pivots, row.pivots);
    }
  }
}

TEST(RealKronReduce, StatusForSmallPivotsAndBadSizes) {
  Pivots pivots(3);
  // k = 0 only eliminates: C stays as it was.
  Floats a{2, 1, 1, 3}, c{-1};
  EXPECT_EQ(RealKronReduce(a, c, pivots, 0, 2), 0);
  EXPECT_EQ(c[0], -1);
  EXPECT_FLOAT_EQ(a[2], 0.5f);  // the multiplier is kept below the pivot
  EXPECT_EQ(RealKronReduce(a, c, pivots, 3, 2), -1);
  EXPECT_EQ(RealKronReduce(a, c, pivots, -1, 2), -1);
  EXPECT_EQ(RealKronReduce(a, c, pivots, 0, 0), -1);

  // A pivot of at most 1e-6 among the eliminated unknowns: status 1, no C.
  Floats tiny{1e-6f, 1, 1, 1};
  EXPECT_EQ(RealKronReduce(tiny, c, pivots, 1, 2), 1);
  EXPECT_EQ(c[0], -1);

  // Reduced block all zero: C is produced, then its own zero pivot still sets status 1.
  Floats dependent{2, 1, 1, 1, 0.5f, 0.5f, 1, 0.5f, 0.5f}, c2(4, -1);
  EXPECT_EQ(RealKronReduce(dependent, c2, pivots, 2, 3), 1);
  EXPECT_EQ(c2, Floats(4, 0));
}

}  // namespace
}  // namespace netprot
