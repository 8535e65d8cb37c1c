#pragma once

#include <cstdint>
#include <span>

#include "numeric/complex.h"

namespace netprot {

// In-place LU factorisation (Crout, implicit row scaling, partial pivoting) of an n x n
// row-major matrix, and substitution for any number of right-hand sides afterwards.
//
// A factorisation works on four buffers of one system: the matrix (overwritten by L and U,
// the unit diagonal of L not stored), a scale vector of n, the pivot rows of n (entry j is
// the 1-based row swapped into row j) and, for each substitution, a right-hand side of n
// that is overwritten by the solution.

struct LUResult {
  float d = 1.0f;          // +1 or -1: parity of the row exchanges
  int singularCount = 0;   // singularRows + replacedPivots: whether anything was singular at all
  int singularRows = 0;    // rows found (near) zero: the matrix was left unfactorised
  int replacedPivots = 0;  // complex kind only: tiny pivots replaced, the factors still usable
  int firstSingular = 0;   // 1-based row or column of the first of those; 0 when none

  // Rows at or below the threshold stop a factorisation before it starts; a substitution
  // with the untouched matrix solves nothing. Replaced pivots still give a finite solution.
  bool Factorised() const { return singularRows == 0; }
};

// Single-precision complex. A row whose largest modulus is at most 1e-10 counts as singular
// and the matrix is then left unfactorised (pivot rows untouched). A pivot of modulus below
// that of 1e-10 + j0 becomes 1e-10 + j0 and is counted. Products with a zero factor are skipped.
// Besides the four buffers it works in about 1 MB (a block's rows of U in double over a strip
// of columns) and 1 kB per row (the rows' multipliers of a block in double).
LUResult ComplexLU(std::span<TComplex> a, std::span<TComplex> scale, int n, std::span<std::int32_t> pivotRows);
// A diagonal element whose modulus, as a single, is at most the single 1e-10 multiplies by
// 1e-10 instead of dividing; a replaced pivot (exactly 1e-10 + j0) therefore multiplies.
void ComplexLUSubstitute(std::span<const TComplex> a, int n, std::span<const std::int32_t> pivotRows,
                         std::span<TComplex> b);

// ComplexLUSubstitute for `count` right-hand sides side by side: b holds n rows of `count`
// values, row i the i-th value of every right-hand side, and each column is replaced by its
// solution with exactly the arithmetic ComplexLUSubstitute gives it. Nothing when b is
// shorter.
void ComplexLUSubstituteColumns(std::span<const TComplex> a, int n, std::span<const std::int32_t> pivotRows,
                                std::span<TComplex> b, int count);

// Single-precision real. A row whose largest magnitude is at most 1e-20 counts as singular
// and leaves the matrix unfactorised; a pivot below 1e-20 becomes 1e-20, not counted.
LUResult RealLU(std::span<float> a, std::span<float> scale, int n, std::span<std::int32_t> pivotRows);
// Back substitution limits each partial value to +-1e9; a diagonal element of magnitude at
// most 9e-10 multiplies by 1e9 instead of dividing.
void RealLUSubstitute(std::span<const float> a, int n, std::span<const std::int32_t> pivotRows, std::span<float> b);

// RealLUSubstitute for `count` right-hand sides side by side: b holds n rows of `count`
// values, row i the i-th value of every right-hand side, and each column is replaced by its
// solution with exactly the arithmetic RealLUSubstitute gives it. Nothing when b is shorter.
void RealLUSubstituteColumns(std::span<const float> a, int n, std::span<const std::int32_t> pivotRows,
                             std::span<float> b, int count);

// Double-precision real, thresholds as RealLU.
LUResult DoubleLU(std::span<double> a, std::span<double> scale, int n, std::span<std::int32_t> pivotRows);
// No limits; a diagonal element of magnitude at most 9e-21 multiplies by 1e20 instead of dividing.
void DoubleLUSubstitute(std::span<const double> a, int n, std::span<const std::int32_t> pivotRows, std::span<double> b);

}  // namespace netprot
