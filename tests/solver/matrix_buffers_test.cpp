/*
 * Checks the buffer helpers for complex, float, double and 32-bit integer elements on small
 * literal buffers. Matrices are flat row-major arrays addressed with 1-based indices, and the
 * dimensions travel beside the buffer, so a helper has to compare them both with the index and
 * with the buffer's real length. A refused call must leave its target exactly as it was, which is
 * why the tests compare whole buffers. Several tests reuse one buffer from step to step, so the
 * order of their calls matters.
 */
#include "solver/matrix_buffers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace netprot {
namespace {

// Out-of-range indices: (row, column) pairs around a 2 x 3 matrix, and a buffer one element
// short of the dimensions, for every element kind.
struct Outside {
  // Both tests of the column matter: (1, 4) of 2 x 3 would map to position 3, which lies inside
  // the six elements but belongs to (2, 1).
  int i, j, rows, cols;
};
// clang-format off
const Outside kOutside[] = {
    {0, 1, 2, 3}, {1, 0, 2, 3}, {3, 1, 2, 3}, {1, 4, 2, 3}, {-1, -1, 2, 3},
    {2, 2, 2, 4},  // the buffer holds 6 elements, a 2 x 4 matrix needs 8: (2, 2) is position 5 yet refused
};
// clang-format on

template <typename T, typename Put, typename Get>
void ExpectOutsideIgnored(Put put, Get get, T value, T marker) {
  for (const Outside& o : kOutside) {
    SCOPED_TRACE(::testing::Message() << "(" << o.i << ", " << o.j << ") of " << o.rows << " x " << o.cols);
    std::vector<T> m(6, T{});
    put(std::span<T>(m), o.i, o.j, o.rows, o.cols, value);
    EXPECT_EQ(m, std::vector<T>(6, T{}));
    // The marker differs from the zeros in the buffer, so a getter that cleared its output on
    // refusal would be noticed.
    T out = marker;
    get(std::span<const T>(m), o.i, o.j, o.rows, o.cols, out);
    EXPECT_EQ(out, marker);
  }
  // Inside: row-major, 1-based.
  std::vector<T> m(6, T{});
  // Position (2 - 1) * 3 + (1 - 1) = 3.
  put(std::span<T>(m), 2, 1, 2, 3, value);
  EXPECT_EQ(m[3], value);
  T out = marker;
  get(std::span<const T>(m), 2, 1, 2, 3, out);
  EXPECT_EQ(out, value);
}

TEST(MatrixBuffers, ElementHelpersIgnoreIndicesOutsideTheDimensions) {
  ExpectOutsideIgnored<TComplex>(ComplexMatrixPut, ComplexMatrixGet, TComplex{1, -2}, TComplex{7, 7});
  ExpectOutsideIgnored<float>(RealMatrixPut, RealMatrixGet, 1.5f, 7.0f);
  // Reading with a second getter what RealMatrixPut stored holds both to the same layout.
  ExpectOutsideIgnored<float>(RealMatrixPut, ArrayGetElement, 1.5f, 7.0f);
  ExpectOutsideIgnored<std::int32_t>(IntMatrixPut, IntMatrixGet, 3, 7);
  ExpectOutsideIgnored<double>(DoubleMatrixPut, DoubleMatrixGet, 1.5, 7.0);
}

TEST(MatrixBuffers, VectorHelpersIgnoreIndicesOutsideTheDimensions) {
  // Index 0, n + 1, and an index within n but beyond a short buffer.
  for (const auto& [i, n] : {std::pair{0, 3}, std::pair{4, 3}, std::pair{4, 5}}) {
    SCOPED_TRACE(::testing::Message() << i << " of " << n);
    // Three elements against n = 5: index 4 passes the test on n, so only the buffer's length can
    // refuse it.
    std::vector<TComplex> c(3);
    ComplexVectorPut(c, i, n, TComplex{1, 1});
    EXPECT_EQ(c, std::vector<TComplex>(3));
    TComplex cOut{7, 7};
    ComplexVectorGet(c, i, n, cOut);
    EXPECT_EQ(cOut, (TComplex{7, 7}));

    std::vector<float> r(3);
    RealVectorPut(r, i, n, 1);
    // Two writers share one comparison; a stray write by either one breaks it.
    ArrayPutValue(r, i, n, 1.0f);
    EXPECT_EQ(r, std::vector<float>(3));
    float rOut = 7;
    RealVectorGet(r, i, n, rOut);
    ArrayGetValue(r, i, n, rOut);
    EXPECT_EQ(rOut, 7.0f);

    std::vector<std::int32_t> k(3);
    ArrayPutValue(k, i, n, std::int32_t{1});
    ArrayIncrement(k, i, n);
    EXPECT_EQ(k, std::vector<std::int32_t>(3));

    std::vector<double> d(3);
    DoubleVectorPut(d, i, n, 1);
    EXPECT_EQ(d, std::vector<double>(3));
  }
  // Index 2 equals n here, so the last valid element is covered too.
  std::vector<std::int32_t> k{5, 0};
  ArrayIncrement(k, 1, 2);
  ArrayIncrement(k, 2, 2);
  EXPECT_EQ(k, (std::vector<std::int32_t>{6, 1}));
}

TEST(MatrixBuffers, ComplexRowsColumnsAndCopies) {
  const std::vector<TComplex> a{{1, 1}, {2, 2}, {3, 3}, {4, -4}};
  std::vector<TComplex> m = a;
  ComplexMatrixClearRow(m, 2, 2);
  EXPECT_EQ(m, (std::vector<TComplex>{{1, 1}, {2, 2}, {0, 0}, {0, 0}}));
  ComplexMatrixClearRow(m, 3, 2);  // no row 3: nothing
  // Restores the row cleared above, which makes m equal to a again for the column steps.
  ComplexMatrixCopyRow(a, m, 2, 2);
  EXPECT_EQ(m, a);

  // Column 2 of a 2 x 2 matrix is positions 1 and 3; column 1 has to survive.
  ComplexVectorToColumn(std::vector<TComplex>{{9, 0}, {8, 0}}, m, 2, 2);
  EXPECT_EQ(m, (std::vector<TComplex>{{1, 1}, {9, 0}, {3, 3}, {8, 0}}));
  ComplexVectorToColumn(std::vector<TComplex>{{5, 5}, {5, 5}}, m, 3, 2);  // no column 3
  EXPECT_EQ(m[3], (TComplex{8, 0}));

  std::vector<float> imag(4);
  ComplexMatrixImag(a, imag, 2);
  EXPECT_EQ(imag, (std::vector<float>{1, 2, 3, -4}));

  std::vector<TComplex> copy(4);
  ComplexMatrixCopy(a, copy, 0);
  EXPECT_EQ(copy, std::vector<TComplex>(4));
  ComplexMatrixCopy(a, copy, 2);
  EXPECT_EQ(copy, a);
  ComplexMatrixClear(copy, 2);
  EXPECT_EQ(copy, std::vector<TComplex>(4));
  // Takes a plain element count, not a matrix order: three of the four are copied, then the first
  // is cleared, and the last stays zero from the clear before.
  ComplexVectorCopy(a, copy, 3);
  ComplexVectorClear(copy, 1);
  EXPECT_EQ(copy, (std::vector<TComplex>{{0, 0}, {2, 2}, {3, 3}, {0, 0}}));
}

// The result is the element itself, not its modulus. In the first row 3+4j, 5 and -5j all have
// modulus 5, and the earliest wins.
TEST(MatrixBuffers, ComplexVectorMaxAbsKeepsTheFirstOfEqualModuli) {
  struct Row {
    const char* name;
    std::vector<TComplex> v;
    int n;
    TComplex expected;
  };
  // clang-format off
  const Row rows[] = {
      {"FirstOfEquals", {{1, 0}, {3, 4}, {5, 0}, {0, -5}}, 4, {3, 4}},
      {"Negative",      {{1, 0}, {-6, 0}},                 2, {-6, 0}},
      {"OnlyFirstN",    {{1, 0}, {-6, 0}},                 1, {1, 0}},
      {"AllZero",       {{0, 0}, {0, 0}},                  2, {0, 0}},
      {"Empty",         {},                                3, {0, 0}},
      {"NotPositive",   {{2, 0}},                          0, {0, 0}},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ComplexVectorMaxAbs(row.v, row.n), row.expected);
  }
}

TEST(MatrixBuffers, ComplexToTextUsesTheShortestFormOfEachPart) {
  // The parts are joined by two spaces, and -0.1f prints as -0.1 without the extra digits of its
  // double value.
  EXPECT_EQ(ComplexToText(TComplex{1.5f, -0.1f}), "1.5  -0.1");
  EXPECT_EQ(ComplexToText(TComplex{0, 0}), "0  0");
  EXPECT_EQ(ComplexToText(TComplex{1e20f, 3.0f}), "1e+20  3");
}

TEST(MatrixBuffers, RealCopiesClearsAndDifferences) {
  std::vector<float> a{1, 2, 3, 4, 5, 6}, b{1, 1, 1, 1, 1, 1}, c(6, 9.0f);
  RealMatrixSub(a, b, c, 2, 3);
  EXPECT_EQ(c, (std::vector<float>{0, 1, 2, 3, 4, 5}));
  // 3 x 2 covers the same six elements as 2 x 3, so the whole buffer is replaced.
  RealMatrixCopy(a, c, 3, 2);
  EXPECT_EQ(c, a);
  RealVectorCopy(b, c, 0);
  EXPECT_EQ(c, a);
  // Copying two ones gives {1, 1, 3, ...}; clearing one element then leaves {0, 1, 3, ...}.
  RealVectorCopy(b, c, 2);
  RealVectorClear(c, 1);
  EXPECT_EQ(c, (std::vector<float>{0, 1, 3, 4, 5, 6}));
  std::vector<float> square{1, 2, 3, 4, 5};
  // Order 2 means four elements, so the fifth keeps its value.
  RealMatrixClear(square, 2);
  EXPECT_EQ(square, (std::vector<float>{0, 0, 0, 0, 5}));
  std::vector<std::int32_t> k{1, 2};
  IntVectorClear(k, 2);
  EXPECT_EQ(k, (std::vector<std::int32_t>{0, 0}));
  std::vector<double> d{1, 2, 3, 4};
  DoubleVectorClear(d, 1);
  DoubleMatrixClear(d, 3);  // needs 9 elements: nothing
  EXPECT_EQ(d, (std::vector<double>{0, 2, 3, 4}));
}

TEST(MatrixBuffers, RealVectorToColumnWritesColumnJOfRowsStepLong) {
  struct Row {
    const char* name;
    int j, count, step;
    std::vector<float> expected;  // a 3 x 2 matrix of zeros, then the copy of {1, 2, 3}
  };
  // clang-format off
  const Row rows[] = {
      {"Column2",       2, 3, 2, {0, 1, 0, 2, 0, 3}},
      {"FewerValues",   1, 2, 2, {1, 0, 2, 0, 0, 0}},
      {"ColumnBeyond",  3, 3, 2, {0, 0, 0, 0, 0, 0}},
      {"ColumnZero",    0, 3, 2, {0, 0, 0, 0, 0, 0}},
      {"NoCount",       1, 0, 2, {0, 0, 0, 0, 0, 0}},
      {"BeyondBuffer",  2, 4, 2, {0, 0, 0, 0, 0, 0}},
  };
  // clang-format on
  const std::vector<float> v{1, 2, 3, 4};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<float> m(6);
    // Value r (from 0) lands at r * step + j - 1: for column 2 with step 2 that is 1, 3 and 5.
    // Four rows would need eight elements, and then nothing is written, not even the three values
    // that fit.
    RealVectorToColumn(v, m, row.j, row.count, row.step);
    EXPECT_EQ(m, row.expected);
  }
}

}  // namespace
}  // namespace netprot
