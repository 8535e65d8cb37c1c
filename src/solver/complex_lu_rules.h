#pragma once

#include "numeric/complex.h"
#include "solver/lu.h"

namespace netprot::complex_lu {

// The thresholds and element rules that the dense and the sparse complex factorisations
// share, so that both give the same factors, reports and solutions.

// A row whose largest modulus is at most this is singular.
inline constexpr double kRowTiny = 1e-10;
// A pivot of modulus below that of this value (+ j0) is replaced by it.
inline constexpr float kTinyPivot = 1e-10f;

// A complex value is zero only when both parts are exactly zero.
inline bool IsZero(const TComplex& z) { return z.re == 0.0f && z.im == 0.0f; }

// sum = sum - x*y, skipped when a factor is zero.
inline void SubtractProduct(TComplex& sum, const TComplex& x, const TComplex& y) {
  if (IsZero(x) || IsZero(y)) return;
  TComplex p;
  ComplexMul(x, y, p);
  ComplexSub(sum, p, sum);
}

// Counts one singular row, remembering the first (1-based).
inline void CountSingularRow(LUResult& result, int row) {
  if (result.singularCount++ == 0) result.firstSingular = row;
  ++result.singularRows;
}

// A pivot of modulus below that of 1e-10 + j0 is replaced by it so that the elimination
// and the later substitution always complete; the replacement is counted against the
// 1-based unknown it belongs to.
inline void GuardPivot(TComplex& pivot, int unknown, LUResult& result) {
  static const double tinyAbs = ComplexAbs(TComplex{kTinyPivot, 0.0f});
  if (ComplexAbs(pivot) < tinyAbs) {
    pivot = TComplex{kTinyPivot, 0.0f};
    if (result.singularCount++ == 0) result.firstSingular = unknown;
    ++result.replacedPivots;
  }
}

// The last step of the back substitution: sum / u_ii, except that a diagonal element whose
// modulus, as a single, is at most the single 1e-10 multiplies by 1e-10 instead, keeping
// the result finite. A replaced pivot (exactly 1e-10 + j0) is such an element.
inline TComplex DivideByDiagonal(const TComplex& sum, const TComplex& diagonal) {
  if (static_cast<float>(ComplexAbs(diagonal)) <= kTinyPivot)
    return TComplex{static_cast<float>(static_cast<double>(sum.re) * kRowTiny),
                    static_cast<float>(static_cast<double>(sum.im) * kRowTiny)};
  TComplex x;
  ComplexDiv(sum, diagonal, x);
  return x;
}

}  // namespace netprot::complex_lu
