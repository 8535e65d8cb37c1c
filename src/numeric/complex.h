#pragma once

#include <cmath>

namespace netprot {

// A complex value of two single-precision parts: admittances, voltages, currents, powers.
struct TComplex {
  float re = 0.0f;
  float im = 0.0f;
  friend constexpr bool operator==(const TComplex&, const TComplex&) = default;
};
static_assert(sizeof(TComplex) == 8);

// The rotation operators a = e^(j120°) and a² = e^(-j120°), as singles.
inline constexpr TComplex A{-0.5f, 0.8660254f};
inline constexpr TComplex A2{-0.5f, -0.8660254f};
// The factor between line and phase quantities, as a single.
inline constexpr float kSqrt3 = 1.7320508f;

// Products and quotients saturate per part at this magnitude instead of overflowing.
inline constexpr double kComplexLimit = 1e35;

namespace complex_detail {
// A divisor with both parts within this magnitude divides to 0.
inline constexpr double kZeroDivisor = 1e-35;
// A part computed in double precision, stored as a single or saturated by sign.
inline float ClampPart(double v) {
  if (std::fabs(v) < kComplexLimit) return static_cast<float>(v);
  return v > 0.0 ? static_cast<float>(kComplexLimit) : static_cast<float>(-kComplexLimit);
}
}  // namespace complex_detail

// Every operation with an `out` parameter copies its operands first, so `out` may alias one.

inline TComplex ComplexMake(float re, float im) { return TComplex{re, im}; }

inline void ComplexAdd(const TComplex& a, const TComplex& b, TComplex& out) {
  const TComplex x = a, y = b;
  out = TComplex{x.re + y.re, x.im + y.im};
}

inline void ComplexAdd3(const TComplex& a, const TComplex& b, const TComplex& c, TComplex& out) {
  const TComplex x = a, y = b, z = c;
  out = TComplex{x.re + y.re + z.re, x.im + y.im + z.im};
}

inline void ComplexSub(const TComplex& a, const TComplex& b, TComplex& out) {
  const TComplex x = a, y = b;
  out = TComplex{x.re - y.re, x.im - y.im};
}

// Each part in double precision, saturated at ±1e35.
inline void ComplexMul(const TComplex& a, const TComplex& b, TComplex& out) {
  const double ar = a.re, ai = a.im, br = b.re, bi = b.im;
  out = TComplex{complex_detail::ClampPart(ar * br - ai * bi), complex_detail::ClampPart(ai * br + ar * bi)};
}

inline void ComplexConj(const TComplex& a, TComplex& out) {
  const TComplex x = a;
  out = TComplex{x.re, -x.im};
}

inline void ComplexScale(const TComplex& a, TComplex& out, float k) {
  const TComplex x = a;
  out = TComplex{k * x.re, k * x.im};
}

// a/b; a divisor with both parts within ±1e-35 gives 0, parts saturate at ±1e35.
void ComplexDiv(const TComplex& a, const TComplex& b, TComplex& out);
void ComplexInv(const TComplex& a, TComplex& out);

// The modulus; 1e35 whenever a part, a square or their sum exceeds 1e35. Inline: the
// pivot searches call it for every element of a column.
inline double ComplexAbs(const TComplex& a) {
  const double re = a.re, im = a.im;
  const double re2 = re * re, im2 = im * im, sum = re2 + im2;
  if (std::fabs(re) > kComplexLimit || std::fabs(im) > kComplexLimit || re2 > kComplexLimit || im2 > kComplexLimit ||
      sum > kComplexLimit) {
    return kComplexLimit;
  }
  return std::sqrt(sum);
}

// |a| as a single.
inline float Abs(const TComplex& a) { return static_cast<float>(ComplexAbs(a)); }
// The argument in radians, in (-pi, pi]; 0 for 0.
float ComplexArg(const TComplex& a);

// Symmetrical components of three phase values: positive, negative and zero sequence.
void PhaseToSeq(const TComplex& a, const TComplex& b, const TComplex& c, TComplex& pos, TComplex& neg, TComplex& zero);
// Phase values from positive, negative and zero sequence values.
void SeqToPhase(const TComplex& s1, const TComplex& s2, const TComplex& s0, TComplex& phaseA, TComplex& phaseB,
                TComplex& phaseC);

// tan x, saturated at ±1e30 when |cos x| <= 1e-30.
float SafeTan(float x);

// Value-returning forms of the same operations.
inline TComplex ComplexAdd(const TComplex& a, const TComplex& b) {
  TComplex r;
  ComplexAdd(a, b, r);
  return r;
}
inline TComplex ComplexAdd3(const TComplex& a, const TComplex& b, const TComplex& c) {
  TComplex r;
  ComplexAdd3(a, b, c, r);
  return r;
}
inline TComplex ComplexSub(const TComplex& a, const TComplex& b) {
  TComplex r;
  ComplexSub(a, b, r);
  return r;
}
inline TComplex ComplexMul(const TComplex& a, const TComplex& b) {
  TComplex r;
  ComplexMul(a, b, r);
  return r;
}
inline TComplex ComplexConj(const TComplex& a) { return TComplex{a.re, -a.im}; }
inline TComplex ComplexScale(const TComplex& a, float k) { return TComplex{k * a.re, k * a.im}; }
inline TComplex ComplexDiv(const TComplex& a, const TComplex& b) {
  TComplex r;
  ComplexDiv(a, b, r);
  return r;
}
inline TComplex ComplexInv(const TComplex& a) {
  TComplex r;
  ComplexInv(a, r);
  return r;
}

}  // namespace netprot
