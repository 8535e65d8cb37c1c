#pragma once

#include "numeric/complex.h"
#include "numeric/vector_loops.h"

// Complex right-hand sides solved side by side: the values of kLanes of them at one row lie
// together, real parts and imaginary parts apart, so that one element of the factors serves
// them all while each keeps exactly the arithmetic of its own substitution.
namespace netprot::complex_lanes {

inline constexpr int kLanes = 16;

// t = t - x y (ComplexMul, then ComplexSub) in every lane whose y is not zero, as
// complex_lu::SubtractProduct does one value at a time; x is not zero.
NETPROT_VECTOR_INLINE void SubtractProducts(float* tRe, float* tIm, TComplex x, const float* yRe, const float* yIm) {
  const double xr = x.re, xi = x.im;
  for (int c = 0; c < kLanes; ++c) {
    const double yr = yRe[c], yi = yIm[c];
    const float pr = SaturatedPart(xr * yr - xi * yi), pi = SaturatedPart(xi * yr + xr * yi);
    const bool zero = yRe[c] == 0.0f && yIm[c] == 0.0f;
    tRe[c] = zero ? tRe[c] : tRe[c] - pr;
    tIm[c] = zero ? tIm[c] : tIm[c] - pi;
  }
}

// complex_lu::DivideByDiagonal in every lane.
void DivideByDiagonal(float* re, float* im, const TComplex& d);

}  // namespace netprot::complex_lanes
