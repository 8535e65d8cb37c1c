/*
 * Rounds by floor and fraction, handling NaN and out-of-range values before the integer cast.
 */
#include "numeric/rounding.h"

#include <climits>
#include <cmath>

namespace netprot {

int RoundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  const double below = std::floor(value);
  const double fraction = value - below;
  double rounded = below;
  // On a tie the even neighbour wins: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) rounded = below + 1.0;
  return static_cast<int>(rounded);
}

}  // namespace netprot
