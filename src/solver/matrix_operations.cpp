#include "solver/matrix_operations.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <new>
#include <vector>

#include "numeric/vector_loops.h"
#include "solver/lu.h"
#include "solver/matrix_buffers.h"

namespace netprot {

namespace {

std::size_t At(int i, int j, int cols) { return MatrixElementCount(i - 1, cols) + static_cast<std::size_t>(j - 1); }

bool Overlap(std::span<const float> x, std::span<const float> y) {
  if (x.empty() || y.empty()) return false;
  const std::less<const float*> before;
  return before(x.data(), y.data() + y.size()) && before(y.data(), x.data() + x.size());
}

// Copies the rows x cols block of A (n x n) starting at (top, left) into C.
void CopyBlock(std::span<const float> a, std::span<float> c, int n, int top, int left, int rows, int cols) {
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j) c[At(i, j, cols)] = a[At(top + i - 1, left + j - 1, n)];
}

bool BlockSizesBad(std::span<const float> a, std::span<float> c, int n, int rows, int cols) {
  return n <= 0 || rows <= 0 || cols <= 0 || rows > n || cols > n || a.size() < MatrixElementCount(n, n) ||
         c.size() < MatrixElementCount(rows, cols);
}

// row_j = row_j + x source_j for j < count, in double and stored as a single.
NETPROT_EXACT_PRODUCT_LOOPS
void AddScaledRow(float* row, const float* source, float x, int count) {
  const double dx = x;
  for (int j = 0; j < count; ++j)
    row[j] = static_cast<float>(static_cast<double>(row[j]) + dx * static_cast<double>(source[j]));
}

}  // namespace

void ComplexMatMul(std::span<const TComplex> a, std::span<const TComplex> b, std::span<TComplex> c, int n, int m) {
  if (n <= 0 || m <= 0 || a.size() < MatrixElementCount(n, n) || b.size() < MatrixElementCount(n, m) ||
      c.size() < MatrixElementCount(n, m))
    return;
  // c_ij = sum_k a_ik b_kj, every product and sum through the saturating operations.
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= m; ++j) {
      TComplex sum{};
      for (int k = 1; k <= n; ++k) {
        TComplex p;
        ComplexMul(a[At(i, k, n)], b[At(k, j, m)], p);
        ComplexAdd(sum, p, sum);
      }
      c[At(i, j, m)] = sum;
    }
  }
}

void RealMatMul(std::span<const float> a, std::span<const float> b, std::span<float> c, int cols, int inner, int rows) {
  if (cols <= 0 || inner <= 0 || rows <= 0 || a.size() < MatrixElementCount(rows, inner) ||
      b.size() < MatrixElementCount(inner, cols) || c.size() < MatrixElementCount(rows, cols))
    return;
  // c_ij = sum_k a_ik b_kj in ascending k, the sum stored as a single after every term.
  if (Overlap(a, c) || Overlap(b, c)) {
    for (int i = 1; i <= rows; ++i) {
      for (int j = 1; j <= cols; ++j) {
        float sum = 0.0f;
        for (int k = 1; k <= inner; ++k)
          sum = static_cast<float>(static_cast<double>(sum) +
                                   static_cast<double>(a[At(i, k, inner)]) * static_cast<double>(b[At(k, j, cols)]));
        c[At(i, j, cols)] = sum;
      }
    }
    return;
  }
  // The same sums a row of c at a time, each term of a_ik along row k of b.
  for (int i = 1; i <= rows; ++i) {
    float* const row = &c[At(i, 1, cols)];
    std::fill_n(row, cols, 0.0f);
    for (int k = 1; k <= inner; ++k) AddScaledRow(row, &b[At(k, 1, cols)], a[At(i, k, inner)], cols);
  }
}

int RealMatrixTopLeft(std::span<const float> a, std::span<float> c, int n, int k) {
  if (BlockSizesBad(a, c, n, k, k)) return 1;
  CopyBlock(a, c, n, 1, 1, k, k);
  return 0;
}

int RealMatrixBottomRight(std::span<const float> a, std::span<float> c, int n, int k) {
  if (BlockSizesBad(a, c, n, k, k)) return -1;
  CopyBlock(a, c, n, n - k + 1, n - k + 1, k, k);
  return 0;
}

int RealMatrixBottomLeft(std::span<const float> a, std::span<float> c, int n, int cols, int rows) {
  if (BlockSizesBad(a, c, n, rows, cols)) return 1;
  CopyBlock(a, c, n, n - rows + 1, 1, rows, cols);
  return 0;
}

int RealMatrixInverse(std::span<float> a, std::span<float> aInv, int n) {
  if (n <= 0) return -2;
  if (a.size() < MatrixElementCount(n, n) || aInv.size() < MatrixElementCount(n, n)) return -1;
  RealMatrixClear(aInv, n);
  if (Overlap(a, aInv)) return -1;
  std::vector<std::int32_t> pivotRows;
  std::vector<float> work;
  try {
    // Zeroed, so a factorisation that stops at a singular row leaves pivot rows that read
    // as "no exchange needed" instead of undefined values.
    pivotRows.assign(static_cast<std::size_t>(n), 0);
    work.assign(static_cast<std::size_t>(n), 0.0f);
  } catch (const std::bad_alloc&) {
    return -1;
  }

  // A = P L U once; then column i of A^-1 solves A x = e_i, all columns side by side. The
  // columns are filled even for a singular A, whose status tells the caller not to trust
  // them.
  const int status = RealLU(a, work, n, pivotRows).singularCount != 0 ? 1 : 0;
  for (int i = 1; i <= n; ++i) aInv[MatrixElementCount(i - 1, n) + static_cast<std::size_t>(i - 1)] = 1.0f;
  RealLUSubstituteColumns(a, n, pivotRows, aInv, n);
  return status;
}

int RealKronReduce(std::span<float> a, std::span<float> c, std::span<std::int32_t> pivotRows, int k, int n) {
  if (k == n && n > 0) {
    if (a.size() < MatrixElementCount(n, n) || c.size() < MatrixElementCount(n, n)) return -1;
    RealMatrixCopy(a, c, n, n);
    return 0;
  }
  if (n <= 0 || k < 0 || k > n) return -1;
  if (a.size() < MatrixElementCount(n, n) || c.size() < MatrixElementCount(k, k) ||
      pivotRows.size() < static_cast<std::size_t>(n))
    return -1;

  auto at = [&](int i, int j) -> float& { return a[At(i, j, n)]; };
  const int m = n - k;  // unknowns eliminated
  int status = 0;
  for (int i = 1; i <= n; ++i) {
    // Partial pivoting that never mixes eliminated and kept unknowns: among rows i..m while
    // eliminating, among rows i..n afterwards (largest magnitude, first of equals).
    int last = i;
    if (i < m)
      last = m;
    else if (i > m && i < n)
      last = n;
    int pivot = i;
    for (int r = i + 1; r <= last; ++r) {
      if (std::abs(at(r, i)) > std::abs(at(pivot, i))) pivot = r;
    }
    if (pivot != i) {
      for (int j = 1; j <= n; ++j) std::swap(at(pivot, j), at(i, j));
    }
    pivotRows[i - 1] = pivot;

    if (std::abs(static_cast<double>(at(i, i))) <= 1e-6) {
      status = 1;
    } else {
      // Gaussian step: f = a_ri / a_ii (kept in a_ri), a_rj = a_rj - a_ij f for j > i.
      for (int r = i + 1; r <= n; ++r) {
        const float f = at(r, i) / at(i, i);
        at(r, i) = f;
        for (int j = i + 1; j <= n; ++j)
          at(r, j) = static_cast<float>(static_cast<double>(at(r, j)) -
                                        static_cast<double>(at(i, j)) * static_cast<double>(f));
      }
    }
    // With the first m unknowns eliminated, the lower-right block is A22 - A21 A11^-1 A12.
    if (i == m && status == 0 && k > 0) RealMatrixBottomRight(a, c, n, k);
  }
  return status;
}

}  // namespace netprot
