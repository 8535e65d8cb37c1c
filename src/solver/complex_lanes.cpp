/*
 * Divides sixteen complex values, kept as separate real and imaginary arrays, by one diagonal
 * element, in place. The element's magnitude is judged once, before the loops, so all lanes take
 * the same one of three routes.
 */
#include "solver/complex_lanes.h"

#include <algorithm>
#include <cmath>

#include "solver/complex_lu_rules.h"

namespace netprot::complex_lanes {

namespace {

// v = ComplexDiv(v, d) in every lane, for a divisor that is not (near) zero.
NETPROT_EXACT_PRODUCT_LOOPS
void Divide(float* re, float* im, TComplex d) {
  // Multiplying by the conjugate leaves a real divisor: (4+2j)/(1+1j) gives size 2 and products 6
  // and -2, hence 3-1j.
  const double br = d.re, bi = -static_cast<double>(d.im);
  const double size = static_cast<double>(d.re) * d.re + static_cast<double>(d.im) * d.im;
  for (int c = 0; c < kLanes; ++c) {
    const double ar = re[c], ai = im[c];
    const float tr = SaturatedPart(ar * br - ai * bi), ti = SaturatedPart(ai * br + ar * bi);
    re[c] = SaturatedPart(tr / size);
    im[c] = SaturatedPart(ti / size);
  }
}

}  // namespace

void DivideByDiagonal(float* re, float* im, const TComplex& d) {
  if (static_cast<float>(ComplexAbs(d)) <= complex_lu::kTinyPivot) {
    for (int c = 0; c < kLanes; ++c) {
      re[c] = static_cast<float>(static_cast<double>(re[c]) * complex_lu::kRowTiny);
      im[c] = static_cast<float>(static_cast<double>(im[c]) * complex_lu::kRowTiny);
    }
  } else if (std::fabs(static_cast<double>(d.re)) <= complex_detail::kZeroDivisor &&
             std::fabs(static_cast<double>(d.im)) <= complex_detail::kZeroDivisor) {
    // Both parts this small give zeros, which keeps Divide from dividing by a vanishing size.
    std::fill_n(re, kLanes, 0.0f);
    std::fill_n(im, kLanes, 0.0f);
  } else {
    Divide(re, im, d);
  }
}

}  // namespace netprot::complex_lanes
