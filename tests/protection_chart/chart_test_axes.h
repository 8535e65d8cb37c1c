#pragma once

#include "protection/chart/chart_axes.h"

namespace netprot::testing {

// The axes the chart tests draw on: plot x 44..544, y 4..304 (500 x 300), 1 A .. 100 kA and
// 0.01 .. 10 s, 100 px per current and per time decade.
inline ChartAxes Axes() {
  ChartAxes axes;
  axes.HeightAndWidth(560, 336);
  axes.GetScale(1);
  return axes;
}

}  // namespace netprot::testing
