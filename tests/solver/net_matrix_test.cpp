#include "solver/net_matrix.h"

#include <gtest/gtest.h>

#include <vector>

namespace netprot {
namespace {

// The same stamps through the sparse matrix and through an n x n buffer read the same,
// and writes outside 1..n change neither.
TEST(NetMatrix, StampsReadAsInADenseBuffer) {
  const int n = 4;
  NetMatrix sparse(n);
  std::vector<TComplex> dense(static_cast<std::size_t>(n * n));
  for (NetMatrixRef y : {NetMatrixRef(sparse), NetMatrixRef(dense)}) {
    y.Add(2, 3, n, {1.0f, 2.0f});
    y.Add(2, 3, n, {0.5f, -1.0f});
    y.Put(4, 1, n, {7.0f, 0.0f});
    y.Add(1, 1, n, {0.1f, 0.2f});
    y.Put(1, 1, n, {3.0f, 3.0f});  // a put replaces what was added
    y.Put(3, 3, n, {});            // a zero entry
    for (const auto& [i, j] : {std::pair{0, 1}, {1, 0}, {5, 1}, {1, 5}, {-1, -1}}) {
      y.Add(i, j, n, {9.0f, 9.0f});
      y.Put(i, j, n, {9.0f, 9.0f});
    }
  }
  EXPECT_EQ(sparse.NonZeros(), 4u);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      SCOPED_TRACE(::testing::Message() << i << "," << j);
      EXPECT_EQ(sparse.Get(i, j), dense[static_cast<std::size_t>((i - 1) * n + (j - 1))]);
      EXPECT_EQ(NetMatrixRef(sparse).Get(i, j, n), NetMatrixRef(dense).Get(i, j, n));
    }
  EXPECT_EQ(sparse.Get(2, 3), (TComplex{1.5f, 1.0f}));
  EXPECT_EQ(sparse.Get(0, 0), TComplex{});
  EXPECT_EQ(sparse.Get(5, 5), TComplex{});
  for (int i = 1; i <= n; ++i) EXPECT_EQ(NetMatrixRef(sparse).RowIsZero(i, n), NetMatrixRef(dense).RowIsZero(i, n));
  EXPECT_TRUE(NetMatrixRef(sparse).RowIsZero(3, n));  // only the zero entry
  EXPECT_FALSE(NetMatrixRef(sparse).RowIsZero(4, n));
}

TEST(NetMatrix, RowsKeepColumnOrderAndClearingKeepsThePattern) {
  NetMatrix m(3);
  for (int j : {3, 1, 2, 1}) m.Add(2, j, {1.0f, 0.0f});
  const auto row = m.Row(2);
  ASSERT_EQ(row.size(), 3u);
  EXPECT_EQ(row[0].column, 1);
  EXPECT_EQ(row[1].column, 2);
  EXPECT_EQ(row[2].column, 3);
  EXPECT_EQ(row[0].value, (TComplex{2.0f, 0.0f}));
  EXPECT_TRUE(m.Row(0).empty());
  EXPECT_TRUE(m.Row(4).empty());

  m.ClearValues();
  EXPECT_EQ(m.NonZeros(), 3u);
  EXPECT_EQ(m.Get(2, 1), TComplex{});
}

}  // namespace
}  // namespace netprot
