#pragma once

#include <numbers>

#include "numeric/complex.h"

namespace netprot {

inline constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
// The degree sign of the result texts (Windows-1252).
inline constexpr char kDegree[] = "\xB0";

// The angle of the point (x, y) in radians, in (-pi, pi]; 0 at the origin.
double PolarAngle(double x, double y);

// A complex value as the result texts show it: magnitude and angle in degrees.
struct Polar {
  float magnitude = 0.0f;
  float degrees = 0.0f;
};
Polar PolarOf(const TComplex& value);
// The same, both 0 when the magnitude is below `smallest`.
Polar PolarAbove(const TComplex& value, float smallest);
// magnitude * (cos + j sin) of the angle in degrees.
TComplex FromPolar(float magnitude, float degrees);

// The sequence component a displayed set picks out of three phase values: 4 the positive,
// 5 the negative and 6 the zero sequence, the last two times `factor`; the positive for
// any other set.
TComplex SequenceOfSet(int set, const TComplex& a, const TComplex& b, const TComplex& c, int factor);

}  // namespace netprot
