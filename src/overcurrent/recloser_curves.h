#pragma once

#include <span>
#include <string_view>

#include "overcurrent/curve_types.h"

namespace netprot {

// The tabulated curves of a "Recloser relay": 42 rows of times on one shared axis of 200
// current multiples m(i) = 200^((i-1)/199), rounded to three decimals. A row is chosen by
// the element's "Curve" setting.

inline constexpr int kRecloserRows = 42;
inline constexpr int kRecloserPoints = 200;

// Multiple i (1..200) of the shared axis; 0 outside.
float RecloserAxisMultiple(int i);
// The last multiple of the axis, the chart's upper end for recloser curves.
float TabCurveMaxMultiple();

// The row's name as the settings window lists it; empty outside 1..42.
std::string_view RecloserRowName(int row);
// Whether the row has data; a row without gives no operating time.
bool RecloserRowAvailable(int row);
// The row's times, 200 of them; none outside 1..42 or without data.
std::span<const float> RecloserRowTimes(int row);

struct TabPoint {
  float multiple = 0;
  float time = 0;
};
// Point `index` (1..200) of a row; 0 and 0 outside those ranges or without data.
TabPoint TabCurvePoint(int row, int index);

// The time of a row of 200 times at a multiple: -1 below the first multiple (less 0.01),
// flat beyond the ends, log-log between points.
float TabCurveTimeAt(std::span<const float> times, float multiple);
// The multiple of a row of 200 times at a time: 1.0 at or above the first time, -1 below
// the last.
float TabCurveMultipleAt(std::span<const float> times, float time);

// The time for a current, or the current for a time, of recloser row `settings.curve`
// (rounded), with the current multiplier `setCurrent` (at least 0.001), timeMultiplier TM,
// timeAdder Ta and the start time in `factor` (above 3). A row outside 1..42 or without
// data gives -1.
void TabulatedCurveTime(CurveDirection direction, float& current, float& time, const CurveSettings& settings);
// The same on a given row of 200 times.
void TabulatedCurveTimeOnRow(std::span<const float> times, CurveDirection direction, float& current, float& time,
                             const CurveSettings& settings);

}  // namespace netprot
