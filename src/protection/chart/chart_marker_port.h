#pragma once

#include <string_view>

namespace netprot {

// How another window puts a point on the time-current chart as one of its markers (the
// coordination window shows an operating point found by its search):
//
//   ChartMarkerPort& chart = relayChartWindow.MarkerPort();
//   chart.AddChartMarker("found", 1234.0f, 0.35f, 20000.0f, 2);
class ChartMarkerPort {
 public:
  virtual ~ChartMarkerPort() = default;
  // Appends a marker (name without ';', current in A at `voltage` V, time in s, symbol type
  // 1..15) to the chart's marker list and redraws the chart; false when the chart holds its
  // 21 markers already.
  virtual bool AddChartMarker(std::string_view name, float current, float time, float voltage, int type) = 0;
};

}  // namespace netprot
