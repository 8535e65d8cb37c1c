#pragma once

#include <cmath>
#include <limits>

namespace netprot {

// A wide intermediate result as a single-precision curve value: magnitudes beyond single
// precision saturate, so that no curve hands out an infinity.
inline float SaturatedSingle(double value) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  if (std::isnan(value)) return 0.0f;
  if (value > kLargest) return static_cast<float>(kLargest);
  if (value < -kLargest) return static_cast<float>(-kLargest);
  return static_cast<float>(value);
}

// Linear interpolation of ln y over ln x through (x1, y1) and (x2, y2), all positive and
// x1 != x2.
inline double LogLogInterpolate(double x, double x1, double y1, double x2, double y2) {
  const double lnY =
      std::log(y1) + (std::log(x) - std::log(x1)) * (std::log(y2) - std::log(y1)) / (std::log(x2) - std::log(x1));
  return std::exp(lnY);
}

}  // namespace netprot
