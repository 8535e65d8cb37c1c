/*
 * Checks the points from which the chart draws an element's inverse curve. Small builders make the
 * settings of one curve kind, InverseCurvePoints turns them into points from the highest current
 * down, and ExpectOnOperatingTime holds these against ElementOperatingTime, so that drawing and
 * relay calculation agree. The other checks cover where a curve starts and ends: at the end
 * current, the minimum time tx, the start time or the top of the time axis.
 */
#include "protection/chart/characteristic_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "chart_test_axes.h"

namespace netprot {
namespace {

// The last setting, factor, sets the start time: with tx 0, a factor of 4 ends the curve at 4 s
// and 50 at 50 s. Left at 0 it sets no such end.
ElementSettings Pgq(float is, float tms, float tx, float factor = 0.0f) {
  ElementSettings s;
  s.curve = ElementCurve::Pgq;
  s.settings = {1.0f, 1.0f, is, tms, 0.0f, factor};  // IEC standard inverse
  s.minTime = tx;
  return s;
}

ElementSettings Plain(float is, float tms) {
  ElementSettings s;
  s.curve = ElementCurve::PlainInverse;
  s.settings.setCurrent = is;
  s.settings.timeMultiplier = tms;
  s.iec = {0.02f, 0.14f};
  return s;
}

using testing::Axes;

// Every point of the drawn curve lies on the relay's operating time within one pixel.
void ExpectOnOperatingTime(const ElementSettings& s, const InverseCurve& curve) {
  const ChartAxes axes = Axes();
  ASSERT_FALSE(curve.points.empty());
  for (const CurvePoint& p : curve.points) {
    SCOPED_TRACE(::testing::Message() << "I " << p.current << " t " << p.time);
    const float t = ElementOperatingTime(s, p.current, {true, false});
    ASSERT_GT(t, 0.0f);
    // Compared in pixels, because a fixed tolerance in seconds would be too loose at the bottom of
    // a logarithmic axis and too tight at its top.
    EXPECT_LE(std::abs(axes.YfromT(t) - axes.YfromT(p.time)), 1);
  }
}

// At 1e4 A, 100 times Is, the relay takes about 0.145 s, longer than tx, so the curve starts at
// the end current itself. It stops at 10 s, the top decade 1 of the range.
TEST(CharacteristicPoints, PgqCurveLiesOnTheOperatingTime) {
  const ElementSettings s = Pgq(100.0f, 0.1f, 0.05f);
  const InverseCurve curve = InverseCurvePoints(s, 1e4f, {-2, 1, true});
  ExpectOnOperatingTime(s, curve);
  EXPECT_EQ(curve.points.front().current, 1e4f);
  EXPECT_NEAR(curve.points.back().time, 10.0f, 1e-3f);
  EXPECT_FALSE(curve.startTimeTail);
}

TEST(CharacteristicPoints, PgqFasterThanTxStartsAtEndCurrentAndTx) {
  const ElementSettings s = Pgq(100.0f, 0.1f, 0.3f);  // 0.172 s at 50 Is
  const InverseCurve curve = InverseCurvePoints(s, 5000.0f, {-2, 1, true});
  ASSERT_GE(curve.points.size(), 2u);
  EXPECT_EQ(curve.points[0], (CurvePoint{5000.0f, 0.3f}));
  // Then along tx to the curve's current at tx.
  EXPECT_EQ(curve.points[1].time, 0.3f);
  // The curve reaches 0.3 s near 978 A, so the run along tx covers the currents from there up to
  // 5000 A.
  EXPECT_LT(curve.points[1].current, 5000.0f);
  ExpectOnOperatingTime(s, curve);
}

// The curve reaches the start time of 4 s at about 119 A; the tail carries the line on from there
// to Is.
TEST(CharacteristicPoints, StartTimeEndsTheCurveWithATailToIs) {
  const ElementSettings s = Pgq(100.0f, 0.1f, 0.0f, 4.0f);
  const InverseCurve curve = InverseCurvePoints(s, 1e4f, {-2, 1, true});
  ASSERT_FALSE(curve.points.empty());
  EXPECT_NEAR(curve.points.back().time, 4.0f, 1e-4f);
  EXPECT_TRUE(curve.startTimeTail);
  EXPECT_EQ(curve.tailCurrent, 100.0f);
}

TEST(CharacteristicPoints, PlainCurveRunsTo500SecondsWithoutAxis) {
  const ElementSettings s = Plain(100.0f, 0.1f);
  ExpectOnOperatingTime(s, InverseCurvePoints(s, 1e4f, {-2, 1, true}));
  // Without an axis the limit is 500 s, where the current is only about 0.14 % above Is.
  const InverseCurve unbounded = InverseCurvePoints(s, 1e4f, {-2, 1, false});
  EXPECT_NEAR(unbounded.points.back().time, 500.0f, 0.01f);
}

ElementSettings Electromechanical(float is, float dial, float tx, float factor) {
  ElementSettings s;
  s.curve = ElementCurve::Electromechanical;
  s.settings = {1.0f, 1.0f, is, dial, 0.0f, factor};
  s.minTime = tx;
  return s;
}

// Points 1..4 of a user table (multiple, time), the third marked.
ElementSettings User(float is, float tx, float factor) {
  ElementSettings s;
  s.curve = ElementCurve::UserDefined;
  s.settings = {1.0f, 1.0f, is, 1.0f, 0.0f, factor};
  s.minTime = tx;
  s.userPoints = {1.5f, 20.0f, 3.0f, 4.0f, 10.0f, 0.5f, 30.0f, 0.2f};
  s.userMarkedPoint = 3.0f;
  return s;
}

TEST(CharacteristicPoints, ElectromechanicalCurveGoesByCurrentOnItsTable) {
  for (const float tx : {0.0f, 0.2f}) {
    SCOPED_TRACE(tx);
    const ElementSettings s = Electromechanical(100.0f, 0.5f, tx, 0.0f);
    const InverseCurve curve = InverseCurvePoints(s, 1e4f, {-2, 1, true});
    ASSERT_GE(curve.points.size(), 2u);
    ExpectOnOperatingTime(s, curve);
    // From the end current (at most the table's last multiple) down to the table's start.
    EXPECT_LE(curve.points.front().current, 1e4f);
    EXPECT_GE(curve.points.back().current, 100.0f * 1.5f * 0.999f);
    for (std::size_t i = 1; i < curve.points.size(); ++i)
      EXPECT_LE(curve.points[i].current, curve.points[i - 1].current);
    for (const CurvePoint& p : curve.points) EXPECT_GE(p.time, tx);
  }
}

TEST(CharacteristicPoints, UserCurveFollowsItsTableFromTheMarkedPoint) {
  const ElementSettings s = User(100.0f, 0.0f, 0.0f);
  const InverseCurve curve = InverseCurvePoints(s, 1e4f, {-2, 2, true});
  ExpectOnOperatingTime(s, curve);
  // Multiples of Is = 100 A, highest first: the marked third point is 10 * 100 = 1000 A. The
  // fourth, at 3000 A, is left out although the end current lies beyond it.
  const std::vector<CurvePoint> expected = {{1000.0f, 0.5f}, {300.0f, 4.0f}, {150.0f, 20.0f}};
  EXPECT_EQ(curve.points, expected);
  EXPECT_EQ(curve.floorCurrent, 0.0f);
}

TEST(CharacteristicPoints, UserCurveHeldAtTxDrawsItsFloor) {
  const ElementSettings s = User(100.0f, 2.0f, 0.0f);
  const InverseCurve curve = InverseCurvePoints(s, 1e4f, {-2, 2, true});
  ASSERT_GE(curve.points.size(), 2u);
  EXPECT_EQ(curve.points.front().time, 2.0f);
  EXPECT_LT(curve.points.front().current, 1000.0f);
  // The table reaches 2 s between 300 A (4 s) and 1000 A (0.5 s); the floor runs on along tx to
  // the marked point's 1000 A.
  EXPECT_EQ(curve.floorCurrent, 1000.0f);
  ExpectOnOperatingTime(s, curve);
}

TEST(CharacteristicPoints, UserCurveEndsAtTheTopOfTheAxis) {
  const ElementSettings s = User(100.0f, 0.0f, 0.0f);
  const InverseCurve curve = InverseCurvePoints(s, 1e4f, {-2, 1, true});  // top 10 s
  ASSERT_FALSE(curve.points.empty());
  // 10 s falls between the table's 20 s at 150 A and 4 s at 300 A, so the last point is worked out
  // between them.
  EXPECT_NEAR(curve.points.back().time, 10.0f, 1e-4f);
  ExpectOnOperatingTime(s, curve);
}

TEST(CharacteristicPoints, RecloserRowWithoutDataDrawsNothing) {
  ElementSettings s;
  s.curve = ElementCurve::Recloser;
  s.settings = {1.0f, 1.0f, 100.0f, 1.0f, 0.0f, 0.0f};
  EXPECT_TRUE(InverseCurvePoints(s, 1e4f, {-2, 1, true}).points.empty());
}

TEST(CharacteristicPoints, BuffersOfTheExportRunToTheStartTime) {
  const ElementSettings s = Pgq(100.0f, 0.1f, 0.0f, 50.0f);  // start time 50 s, beyond a 10 s axis
  const CurvePointBuffers b = CurvePointBuffersOf(s, 1e4f, -2);
  // Slot 60 holds the point at the start time.
  EXPECT_NEAR(b.times[60], 50.0f, 0.01f);
  EXPECT_GT(b.currents[60], 100.0f);
  int filled = 0;
  for (std::size_t i = 0; i < b.times.size(); ++i) {
    // A time of 0 marks an unused slot and has no logarithm.
    if (b.times[i] == 0.0f) continue;
    ++filled;
    const float t = ElementOperatingTime(s, b.currents[i], {true, false});
    EXPECT_NEAR(std::log10(t), std::log10(b.times[i]), 0.01f) << i;
  }
  EXPECT_GT(filled, 30);
}

// No set current, no time multiplier, or an end current equal to Is each leave nothing to draw.
TEST(CharacteristicPoints, NothingWithoutSettingsOrRange) {
  EXPECT_TRUE(InverseCurvePoints(Pgq(0.0f, 0.1f, 0.0f), 1e4f, {}).points.empty());
  EXPECT_TRUE(InverseCurvePoints(Pgq(100.0f, 0.0f, 0.0f), 1e4f, {}).points.empty());
  EXPECT_TRUE(InverseCurvePoints(Pgq(100.0f, 0.1f, 0.0f), 100.0f, {}).points.empty());
  EXPECT_EQ(EquationCurrentFromTime(0.1f, 100.0f, 0.14f, 0.0f, 1.0f), 1.0f);
}

}  // namespace
}  // namespace netprot
