#pragma once

#include <cmath>

namespace netprot::testing {

// ln y linear in ln x through (x1, y1) and (x2, y2): the log-log interpolation the curve
// tables use, written out apart from the code under test.
inline double LogLog(double x, double x1, double y1, double x2, double y2) {
  return std::exp(std::log(y1) +
                  (std::log(x) - std::log(x1)) * (std::log(y2) - std::log(y1)) / (std::log(x2) - std::log(x1)));
}

}  // namespace netprot::testing
