#include "overcurrent/recloser_curves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "curve_reference.h"
// Its own namespace: the curve tests name their helpers alike (Time, Current).
namespace netprot::recloser_curves_test {
namespace {

// The shared axis, written out here: 200^((i-1)/199) rounded to three decimals.
double AxisMultiple(int i) { return std::round(1000.0 * std::pow(200.0, (i - 1) / 199.0)) / 1000.0; }

using testing::LogLog;

// A fixture row through anchor points (axis index, time), log-log between them.
std::vector<float> Row(const std::vector<std::pair<int, double>>& anchors) {
  std::vector<float> times(200);
  for (std::size_t a = 1; a < anchors.size(); ++a) {
    const auto [i1, t1] = anchors[a - 1];
    const auto [i2, t2] = anchors[a];
    for (int i = i1; i <= i2; ++i)
      times[static_cast<std::size_t>(i - 1)] =
          static_cast<float>(LogLog(AxisMultiple(i), AxisMultiple(i1), t1, AxisMultiple(i2), t2));
  }
  return times;
}

// Two recloser rows through a few known points, as fixtures of the table code.
const std::vector<float> kRowA = Row({{1, 0.139}, {2, 0.127}, {10, 0.06}, {200, 0.015}});
const std::vector<float> kRow200 = Row({{1, 100}, {2, 100}, {200, 2.001}});

float Time(const std::vector<float>& row, float current, float tm = 1, float ta = 0, float k = 100, float factor = 0) {
  float time = -99;
  TabulatedCurveTimeOnRow(row, CurveDirection::Time, current, time, {1, 1, k, tm, ta, factor});
  return time;
}

float Current(const std::vector<float>& row, float time, float tm = 1, float ta = 0, float k = 100) {
  float current = -99;
  TabulatedCurveTimeOnRow(row, CurveDirection::Current, current, time, {1, 1, k, tm, ta, 0});
  return current;
}

TEST(RecloserCurves, SharedAxis) {
  EXPECT_FLOAT_EQ(RecloserAxisMultiple(1), 1.0f);
  EXPECT_FLOAT_EQ(RecloserAxisMultiple(2), 1.027f);
  EXPECT_FLOAT_EQ(RecloserAxisMultiple(3), 1.055f);
  EXPECT_FLOAT_EQ(RecloserAxisMultiple(4), 1.083f);
  EXPECT_FLOAT_EQ(RecloserAxisMultiple(199), 194.745f);
  EXPECT_FLOAT_EQ(RecloserAxisMultiple(200), 200.0f);
  for (int i = 1; i <= 200; ++i) EXPECT_FLOAT_EQ(RecloserAxisMultiple(i), static_cast<float>(AxisMultiple(i))) << i;
  EXPECT_FLOAT_EQ(RecloserAxisMultiple(0), 0);
  EXPECT_FLOAT_EQ(RecloserAxisMultiple(201), 0);
  EXPECT_FLOAT_EQ(TabCurveMaxMultiple(), 200);
}

TEST(RecloserCurves, BuiltInRowsHaveNamesButNoData) {
  EXPECT_EQ(RecloserRowName(1), "101-A ");
  EXPECT_EQ(RecloserRowName(39), "200   ");
  EXPECT_EQ(RecloserRowName(42), "010   ");
  EXPECT_EQ(RecloserRowName(43), "");
  for (int row : {0, 1, 20, 42, 43}) {
    SCOPED_TRACE(row);
    EXPECT_FALSE(RecloserRowAvailable(row));
    float current = 500, time = -99;
    TabulatedCurveTime(CurveDirection::Time, current, time, {1, static_cast<float>(row), 100, 1, 0, 0});
    EXPECT_FLOAT_EQ(time, -1);
    TabulatedCurveTime(CurveDirection::Current, current, time = 1, {1, static_cast<float>(row), 100, 1, 0, 0});
    EXPECT_FLOAT_EQ(current, -1);
    EXPECT_FLOAT_EQ(TabCurvePoint(row, 1).multiple, 0);
    EXPECT_FLOAT_EQ(TabCurvePoint(row, 1).time, 0);
  }
}

TEST(RecloserCurves, RowReadBothWays) {
  EXPECT_FLOAT_EQ(Time(kRowA, 100), 0.139f);
  EXPECT_FLOAT_EQ(Time(kRowA, 99.5f), 0.139f);  // within 0.01 below the first multiple
  EXPECT_FLOAT_EQ(Time(kRowA, 98), -1);
  EXPECT_FLOAT_EQ(Time(kRowA, 20000), 0.015f);
  EXPECT_FLOAT_EQ(Time(kRowA, 30000), 0.015f);
  EXPECT_NEAR(Time(kRowA, 102.7f), 0.127, 1e-6);
  EXPECT_NEAR(Time(kRowA, 101.35f), LogLog(1.0135, 1.0, 0.139, 1.027, 0.127), 1e-6);
  EXPECT_NEAR(Time(kRowA, 800), LogLog(8, AxisMultiple(76), kRowA[75], AxisMultiple(77), kRowA[76]), 1e-6);

  EXPECT_NEAR(Current(kRowA, 0.127f), 102.7, 1e-3);
  EXPECT_NEAR(Current(kRowA, 0.13f), 100 * LogLog(0.13, 0.139, 1.0, 0.127, 1.027), 1e-3);
  EXPECT_FLOAT_EQ(Current(kRowA, 0.2f), 100);    // slower than the first point: the first multiple
  EXPECT_FLOAT_EQ(Current(kRowA, 0.01f), -100);  // faster than the last point
}

TEST(RecloserCurves, MultiplierAdderAndStartTime) {
  EXPECT_NEAR(Time(kRowA, 20000, 2, 0.05f), 2 * 0.015 + 0.05, 1e-6);
  // The adder never lets the fastest point come before 11 ms: 0.011 - TM t200.
  EXPECT_NEAR(Time(kRowA, 20000, 0.5f, -1), 0.011, 1e-6);
  EXPECT_NEAR(Time(kRowA, 100, 0.5f, -1), 0.5 * 0.139 + 0.011 - 0.5 * 0.015, 1e-6);
  EXPECT_NEAR(Time(kRowA, 100, 1, 2000), 1000.139, 1e-3);
  EXPECT_NEAR(Time(kRowA, 100, 0.0001f), 0.001 * 0.139 + 0.011 - 0.001 * 0.015, 1e-6);
  EXPECT_NEAR(Time(kRowA, 100, 20000), 10000 * 0.139, 1e-2);
  EXPECT_NEAR(Current(kRowA, 2 * 0.127f + 0.05f, 2, 0.05f), 102.7, 1e-2);
  // The current multiplier is held at 0.001.
  EXPECT_FLOAT_EQ(Time(kRowA, 0.001f, 1, 0, 0), 0.139f);
  // A start time above 3 s caps the time.
  EXPECT_FLOAT_EQ(Time(kRowA, 100, 100, 0, 100, 5), 5);
  EXPECT_NEAR(Time(kRowA, 100, 100, 0, 100, 3), 13.9, 1e-4);
}

TEST(RecloserCurves, BelowTheCurveNothingOperatesWhateverTheAdder) {
  // Multiplier and adder must not turn "below the curve" (-1) into a positive time.
  EXPECT_FLOAT_EQ(Time(kRowA, 98, 0.1f, 0.5f), -1);
  EXPECT_FLOAT_EQ(Time(kRowA, 50, 0.5f, 2), -1);
}

TEST(RecloserCurves, FlatStartAndStepUp) {
  EXPECT_FLOAT_EQ(Time(kRow200, 101.35f), 100);  // equal neighbours: their mean
  EXPECT_FLOAT_EQ(Current(kRow200, 100), 100);
  const auto crossing = std::find_if(kRow200.begin(), kRow200.end(), [](float t) { return t < 50; });
  const int j = static_cast<int>(crossing - kRow200.begin()) + 1;  // first point faster than 50 s
  EXPECT_NEAR(Current(kRow200, 50),
              100 * LogLog(50, kRow200[j - 2], AxisMultiple(j - 1), kRow200[j - 1], AxisMultiple(j)), 1e-2);
  EXPECT_FLOAT_EQ(Time(kRow200, 20000), 2.001f);

  // A row that rises once by a small step: every answer stays inside the row's range.
  std::vector<float> stepped = Row({{1, 10}, {200, 0.5}});
  stepped[123] = stepped[122] * 1.01f;
  for (float current = 95; current < 25000; current *= 1.07f) {
    const float t = Time(stepped, current);
    EXPECT_TRUE(t == -1 || (t >= 0.5f && t <= 10)) << current << " " << t;
  }
  for (float time = 0.4f; time < 12; time *= 1.05f) {
    const float c = Current(stepped, time);
    EXPECT_TRUE(c == -100 || (c >= 100 && c <= 20000)) << time << " " << c;
  }
}

}  // namespace
}  // namespace netprot::recloser_curves_test
