/*
 * Converts between complex values and the magnitude and degrees that result texts show, and picks
 * sequence components out of phase values. PolarAbove builds on PolarOf; the results are narrowed
 * to float after computing in double.
 */
#include "editor/result_values.h"

#include <cmath>
#include <numbers>

namespace netprot {

namespace {}  // namespace

double PolarAngle(double x, double y) {
  constexpr double pi = std::numbers::pi;
  if (x > 0.0) return std::atan(y / x);
  if (x == 0.0) return y > 0.0 ? pi / 2 : (y < 0.0 ? -pi / 2 : 0.0);
  if (y > 0.0) return pi - std::atan(std::abs(y / x));
  if (y == 0.0) return pi;
  // Third quadrant: (-1, -1) gives pi/4 - pi = -3pi/4, where a plain atan(y / x) would give pi/4.
  return std::atan(std::abs(y / x)) - pi;
}

Polar PolarOf(const TComplex& value) {
  return {static_cast<float>(ComplexAbs(value)), static_cast<float>(ComplexArg(value) * kDegreesPerRadian)};
}

Polar PolarAbove(const TComplex& value, float smallest) {
  const Polar polar = PolarOf(value);
  // Drops the angle along with a tiny magnitude; a magnitude equal to the limit is kept.
  return polar.magnitude < smallest ? Polar{} : polar;
}

TComplex FromPolar(float magnitude, float degrees) {
  const double radians = degrees / kDegreesPerRadian;
  return {static_cast<float>(magnitude * std::cos(radians)), static_cast<float>(magnitude * std::sin(radians))};
}

TComplex SequenceOfSet(int set, const TComplex& a, const TComplex& b, const TComplex& c, int factor) {
  TComplex positive, negative, zero;
  PhaseToSeq(a, b, c, positive, negative, zero);
  const auto times = [factor](const TComplex& z) { return TComplex{z.re * factor, z.im * factor}; };
  if (set == 5) return times(negative);
  if (set == 6) return times(zero);
  // The positive sequence is returned without the factor.
  return positive;
}

}  // namespace netprot
