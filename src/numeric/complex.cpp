/*
 * Implements complex division, argument, symmetrical components and a bounded tangent on
 * single-precision values. Intermediate work is partly in double, and the sequence transforms are
 * built from the header's add, multiply and scale operations.
 */
#include "numeric/complex.h"

#include <numbers>

namespace netprot {

namespace {

constexpr float kThird = 0.33333334f;
constexpr double kTanCosGuard = 1e-30;
constexpr float kTanLimit = 1e30f;

}  // namespace

void ComplexDiv(const TComplex& a, const TComplex& b, TComplex& out) {
  const TComplex x = a, y = b;
  if (std::fabs(static_cast<double>(y.re)) <= complex_detail::kZeroDivisor &&
      std::fabs(static_cast<double>(y.im)) <= complex_detail::kZeroDivisor) {
    out = TComplex{};
    return;
  }
  // The squares need double: a part of 1e-30 squares to 1e-60, which a single would flush to 0,
  // leaving a zero denominator.
  const double d = static_cast<double>(y.re) * y.re + static_cast<double>(y.im) * y.im;
  TComplex t;
  ComplexMul(x, ComplexConj(y), t);
  out = TComplex{complex_detail::ClampPart(t.re / d), complex_detail::ClampPart(t.im / d)};
}

void ComplexInv(const TComplex& a, TComplex& out) { ComplexDiv(TComplex{1.0f, 0.0f}, a, out); }

float ComplexArg(const TComplex& a) {
  const double re = a.re, im = a.im;
  double arg = 0.0;
  if (re > 0.0) {
    arg = std::atan(im / re);
  } else if (re == 0.0) {
    if (im > 0.0)
      arg = std::numbers::pi / 2;
    else if (im < 0.0)
      arg = -std::numbers::pi / 2;
  } else {
    // Left half-plane: take the acute angle to the real axis, then reflect it by the sign of im.
    // For (-1, 1) t is pi/4 and the result 3pi/4; for (-1, -1) it is -3pi/4.
    const double t = std::atan(std::fabs(im / re));
    if (im > 0.0)
      arg = std::numbers::pi - t;
    else if (im < 0.0)
      arg = t - std::numbers::pi;
    else
      arg = std::numbers::pi;
  }
  return static_cast<float>(arg);
}

void PhaseToSeq(const TComplex& a, const TComplex& b, const TComplex& c, TComplex& pos, TComplex& neg, TComplex& zero) {
  // The copies matter when outputs alias inputs, since pos is written before the phases are read
  // again for neg and zero. A balanced set 1, A2, A gives about pos 1, neg 0 and zero 0.
  const TComplex pa = a, pb = b, pc = c;
  TComplex t1, t2, sum;

  ComplexMul(A, pb, t1);
  ComplexMul(A2, pc, t2);
  ComplexAdd(t1, t2, sum);
  ComplexAdd(pa, sum, sum);
  ComplexScale(sum, pos, kThird);

  ComplexMul(A2, pb, t1);
  ComplexMul(A, pc, t2);
  ComplexAdd(t1, t2, sum);
  ComplexAdd(pa, sum, sum);
  ComplexScale(sum, neg, kThird);

  ComplexAdd(pb, pc, sum);
  ComplexAdd(pa, sum, sum);
  ComplexScale(sum, zero, kThird);
}

// Inverse of PhaseToSeq, so no factor of a third: s1 = 1 alone gives 1, A2, A.
void SeqToPhase(const TComplex& s1, const TComplex& s2, const TComplex& s0, TComplex& phaseA, TComplex& phaseB,
                TComplex& phaseC) {
  const TComplex p = s1, n = s2, z = s0;
  TComplex t1, t2;

  ComplexAdd3(p, n, z, phaseA);

  ComplexMul(A2, p, t1);
  ComplexMul(A, n, t2);
  ComplexAdd3(t1, t2, z, phaseB);

  ComplexMul(A, p, t1);
  ComplexMul(A2, n, t2);
  ComplexAdd3(t1, t2, z, phaseC);
}

float SafeTan(float x) {
  const double s = std::sin(static_cast<double>(x));
  const float c = static_cast<float>(std::cos(static_cast<double>(x)));
  // The sine alone gives the saturated value its sign.
  if (std::fabs(c) <= kTanCosGuard) return s > 0.0 ? kTanLimit : -kTanLimit;
  return static_cast<float>(s / c);
}

}  // namespace netprot
