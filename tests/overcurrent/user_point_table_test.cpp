/*
 * Checks the time and current that a user-defined curve of up to 120 points gives. Table lays out
 * the raw values, View wraps them as a UserPointTable, and the Time and Current helpers run
 * UserCurveInterpolate in one direction each, filling in a set current of 100, a multiplier of 1
 * and an adder of 0 unless a test says otherwise. Currents in the table are multiples of the set
 * current, so 300 A reads as 3. Expected values between points come from LogLog, a straight line
 * on logarithmic axes, and the point, scan and adder functions are also tested directly.
 */
#include "overcurrent/user_point_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "curve_reference.h"
// Its own namespace: the curve tests name their helpers alike (Time, Current).
namespace netprot::user_point_table_test {
namespace {

using testing::LogLog;

// A table as the relay stores it: 240 values, current and time of each point in turn.
struct Table {
  std::vector<float> pairs = std::vector<float>(240, 0.0f);
  float marked = 0;

  // Fills consecutive points starting at from; the values not given stay 0, and the resulting
  // empty point is what ends the curve.
  Table(std::initializer_list<std::pair<float, float>> points, int from = 1) {
    int i = from;
    for (const auto& [current, time] : points) Put(i++, current, time);
  }
  // Points count from 1, so point 3 goes to elements 4 (current) and 5 (time); i has to stay
  // within 1..120 because the index is not checked.
  void Put(int i, float current, float time) {
    pairs[static_cast<std::size_t>(2 * i - 2)] = current;
    pairs[static_cast<std::size_t>(2 * i - 1)] = time;
  }
  // The marked point is handed over together with the pairs, so a test that changes marked takes a
  // new view before it looks at the result.
  UserPointTable View() const { return UserPointTable(pairs, marked); }
};

float Time(const UserPointTable* table, float current, float is = 100, float tm = 1, float ta = 0) {
  // No test expects -99, so an output that was left unwritten would fail the comparison.
  float time = -99;
  UserCurveInterpolate(table, CurveDirection::Time, current, time, {1, 1, is, tm, ta, 0});
  return time;
}

// The reverse direction: the time is the input and the current is written back in amperes, already
// multiplied by the set current.
float Current(const UserPointTable* table, float time, float is = 100, float tm = 1, float ta = 0) {
  float current = -99;
  UserCurveInterpolate(table, CurveDirection::Current, current, time, {1, 1, is, tm, ta, 0});
  return current;
}

class ThreePointTable : public ::testing::Test {
 protected:
  Table data{{2, 10}, {4, 2}, {8, 0.5f}};
  // Has to be declared after data, because members are initialised in declaration order and this
  // one is built from it.
  UserPointTable table = data.View();
};

TEST_F(ThreePointTable, TimeForCurrent) {
  // The literal checks the result independently of LogLog: 3 lies ln(1.5)/ln(2) = 0.585 of the way
  // from 2 to 4, and 10 * (2/10)^0.585 = 3.9006.
  EXPECT_NEAR(Time(&table, 300), 3.9006, 3.9006e-4);
  EXPECT_NEAR(Time(&table, 300), LogLog(3, 2, 10, 4, 2), 1e-5);
  EXPECT_FLOAT_EQ(Time(&table, 400), 2);
  EXPECT_FLOAT_EQ(Time(&table, 200), 10);
  EXPECT_NEAR(Time(&table, 600), LogLog(6, 4, 2, 8, 0.5), 1e-6);
  EXPECT_FLOAT_EQ(Time(&table, 1000), 0.5f);  // flat beyond the last point
  EXPECT_FLOAT_EQ(Time(&table, 150), -1);     // below the first current
  // Multiplier and adder act on the interpolated time: 2 * 3.9006 + 0.3 = 8.101.
  EXPECT_NEAR(Time(&table, 300, 100, 2, 0.3f), 2 * LogLog(3, 2, 10, 4, 2) + 0.3, 1e-5);
}

TEST_F(ThreePointTable, CurrentForTime) {
  EXPECT_NEAR(Current(&table, 2), 400, 1e-3);
  // LogLog takes the times as its abscissa here: 5 lies 0.431 of the way from 10 to 2, so the
  // multiple is 2 * 2^0.431 = 2.696, or 269.6 A.
  EXPECT_NEAR(Current(&table, 5), 100 * LogLog(5, 10, 2, 2, 4), 1e-3);
  EXPECT_FLOAT_EQ(Current(&table, 20), 200);    // slower than the first point: its current
  EXPECT_FLOAT_EQ(Current(&table, 0.1f), 800);  // faster than the last point: its current
  // Adder and multiplier are taken off before the search: (4.3 - 0.3) / 2 = 2, the time of the
  // second point, hence 4 * 100 A.
  EXPECT_NEAR(Current(&table, 4.3f, 100, 2, 0.3f), 400, 1e-3);
}

TEST_F(ThreePointTable, PointsAndScans) {
  EXPECT_EQ(UserCurveFirstPoint(&table).index, 1);
  EXPECT_FLOAT_EQ(UserCurveFirstPoint(&table).current, 2);
  EXPECT_FLOAT_EQ(UserCurveFirstPoint(&table).time, 10);
  EXPECT_EQ(UserCurveLastPoint(&table).index, 3);
  EXPECT_FLOAT_EQ(UserCurveLastPoint(&table).time, 0.5f);
  EXPECT_FLOAT_EQ(UserCurvePoint(&table, 2).current, 4);
  // An index outside 1..120 gives a point of zeros.
  EXPECT_FLOAT_EQ(UserCurvePoint(&table, 121).current, 0);
  EXPECT_FLOAT_EQ(UserCurvePoint(&table, 0).time, 0);
  EXPECT_FLOAT_EQ(UserCurvePointCurrent(&table, 3, 50), 400);
  // 2 * 0.5 + 0.1 = 1.1, the point's time with multiplier and adder applied.
  EXPECT_FLOAT_EQ(UserCurvePointTime(&table, 2, 0.5f, 0.1f), 1.1f);
  const UserCurveInterval between = UserCurveFindInterval(&table, UserCurveSearch::ByCurrent, 3);
  EXPECT_EQ(between.first, 1);
  EXPECT_EQ(between.lower, 1);
  EXPECT_EQ(between.upper, 2);
  const UserCurveInterval beyond = UserCurveFindInterval(&table, UserCurveSearch::ByTime, 0.1f);
  EXPECT_EQ(beyond.lower, 3);
  // The upper index doubles as a status: -2 means beyond the last point, 0 before the first one,
  // and -1 that there is no valid point.
  EXPECT_EQ(beyond.upper, -2);
  const UserCurveInterval slow = UserCurveFindInterval(&table, UserCurveSearch::ByTime, 11);
  EXPECT_EQ(slow.upper, 0);
}

TEST_F(ThreePointTable, MarkedPointBoundsTheAdder) {
  data.marked = 3;
  table = data.View();
  EXPECT_EQ(UserCurveMarkedPoint(&table).index, 3);
  // The marked point's time, scaled and with the adder, is kept at 0.011 or more: 0.5 * 0.01 =
  // 0.005, so the adder rises from 0 to 0.006. The upper limit is 1000.
  EXPECT_FLOAT_EQ(UserCurveClampAdder(&table, 0, 0.01f), 0.006f);
  EXPECT_NEAR(Time(&table, 1000, 100, 0.01f, 0), 0.011, 1e-7);
  EXPECT_FLOAT_EQ(UserCurveClampAdder(&table, 2000, 1), 1000);
  EXPECT_FLOAT_EQ(UserCurveClampAdder(&table, 0.5f, 1), 0.5f);
  // Without a marked time the adder is at least 0.
  for (float outside : {0.0f, 121.0f, -3.0f}) {
    // These marks lie outside 1..120 and so select no point; the lower bound of the adder is then
    // plain 0.
    data.marked = outside;
    table = data.View();
    EXPECT_EQ(UserCurveMarkedPoint(&table).index, 0);
    EXPECT_FLOAT_EQ(UserCurveClampAdder(&table, -1, 1), 0);
  }
}

TEST_F(ThreePointTable, MultiplierAndSetCurrentReadOneWhenNotPositive) {
  // With a set current read as 1, the 4 A are the multiple 4 of the second point, whose time is 2.
  EXPECT_FLOAT_EQ(Time(&table, 4, 0, 0), 2);
  EXPECT_FLOAT_EQ(Time(&table, 4, -5, -1), 2);
  EXPECT_FLOAT_EQ(Current(&table, 2, 0, 0), 4);
}

TEST(UserPointTables, NoTable) {
  EXPECT_FLOAT_EQ(Time(nullptr, 500), -1);
  // The -1 for no result comes back multiplied by the set current of 100.
  EXPECT_FLOAT_EQ(Current(nullptr, 1), -100);
  EXPECT_EQ(UserCurveFirstPoint(nullptr).index, 0);
  EXPECT_EQ(UserCurveLastPoint(nullptr).index, 0);
  EXPECT_EQ(UserCurveMarkedPoint(nullptr).index, 0);
  EXPECT_FLOAT_EQ(UserCurvePointTime(nullptr, 1, 1, 0), 0);
  EXPECT_FLOAT_EQ(UserCurveClampAdder(nullptr, -2, 1), 0);
  const UserCurveInterval none = UserCurveFindInterval(nullptr, UserCurveSearch::ByCurrent, 1);
  EXPECT_EQ(none.lower, -1);
  EXPECT_EQ(none.upper, -1);
}

TEST(UserPointTables, TablesWithoutOrWithOneValidPoint) {
  const Table empty{};
  const UserPointTable none = empty.View();
  EXPECT_FLOAT_EQ(Time(&none, 500), -1);
  // A table that exists but holds no valid point gives the set current itself, unlike the null
  // table above.
  EXPECT_FLOAT_EQ(Current(&none, 1), 100);
  EXPECT_EQ(UserCurveFindInterval(&none, UserCurveSearch::ByCurrent, 1).upper, -1);

  const Table single{{3, 2}};
  const UserPointTable one = single.View();
  EXPECT_FLOAT_EQ(Time(&one, 300), 2);
  EXPECT_FLOAT_EQ(Time(&one, 5000), 2);
  EXPECT_FLOAT_EQ(Time(&one, 250), -1);
  for (float t : {0.1f, 2.0f, 30.0f}) EXPECT_FLOAT_EQ(Current(&one, t), 300) << t;
}

TEST(UserPointTables, CurveStartsAtTheFirstValidPointAndEndsAtAGap) {
  // The first point is empty; the curve runs from point 2 up to the empty point 5.
  Table data{{0, 0}, {2, 10}, {4, 2}, {8, 0.5f}};
  // Point 6 is valid but lies behind the empty point 5, so the last point must still be 4.
  data.Put(6, 16, 0.1f);
  const UserPointTable table = data.View();
  EXPECT_EQ(UserCurveFirstPoint(&table).index, 2);
  EXPECT_EQ(UserCurveLastPoint(&table).index, 4);
  EXPECT_NEAR(Time(&table, 300), LogLog(3, 2, 10, 4, 2), 1e-5);
  // A span shorter than the table reads 0 beyond its end: point 3 has a current but no
  // time, and a half-empty point ends the curve.
  const std::vector<float> shortPairs = {2, 10, 4, 2, 8};
  const UserPointTable cut(shortPairs, 0);
  EXPECT_EQ(UserCurveLastPoint(&cut).index, 2);
  EXPECT_FLOAT_EQ(Time(&cut, 1000), 2);
}

TEST(UserPointTables, FullTableAndFuseCurves) {
  // 120 valid points: beyond the last one the curve stays flat.
  Table full{};
  // Point i has the multiple 1 + i/2 and the time 100/i, so point 120 lies at 61 with 0.833.
  for (int i = 1; i <= 120; ++i) full.Put(i, 1.0f + 0.5f * i, 100.0f / i);
  const UserPointTable all = full.View();
  EXPECT_EQ(UserCurveLastPoint(&all).index, 120);
  EXPECT_FLOAT_EQ(Time(&all, 1e6f, 1), 100.0f / 120);
  EXPECT_NEAR(Time(&all, 50.2f, 1), LogLog(50.2, 50.5, 100.0 / 99, 51, 100.0 / 100), 1e-5);
  // 0.9 lies between the times of points 111 (0.9009) and 112 (0.8929), whose multiples are 56.5
  // and 57.
  EXPECT_NEAR(Current(&all, 0.9f, 1), LogLog(0.9, 100.0 / 111, 56.5, 100.0 / 112, 57), 1e-4);

  // Fuse curves copied as tables in amperes (set current 1 A): a steep start and a flat end.
  const Table chance{{2.038f, 998.96f}, {2.04f, 70.43f}, {2.16f, 16.08f}, {40.06f, 0.01f}};
  const UserPointTable fuse = chance.View();
  EXPECT_FLOAT_EQ(Time(&fuse, 2.038f, 1), 998.96f);
  // The time falls from 998.96 to 70.43 within 0.002 A, so the rounding of a float current already
  // shifts the result; hence the wide tolerance.
  EXPECT_NEAR(Time(&fuse, 2.039f, 1), LogLog(2.039, 2.038, 998.96, 2.04, 70.43), 2e-2);
  EXPECT_NEAR(Time(&fuse, 10, 1), LogLog(10, 2.16, 16.08, 40.06, 0.01), 1e-6);
  EXPECT_FLOAT_EQ(Time(&fuse, 100, 1), 0.01f);
  EXPECT_FLOAT_EQ(Time(&fuse, 2, 1), -1);
  EXPECT_NEAR(Current(&fuse, 1, 1), LogLog(1, 16.08, 2.16, 0.01, 40.06), 1e-4);

  const Table slowFast{{0.77114f, 297.067f}, {0.85232f, 157.773f}, {187.695f, 0.01366f}};
  const UserPointTable slow = slowFast.View();
  EXPECT_NEAR(Time(&slow, 0.8f, 1), LogLog(0.8, 0.77114, 297.067, 0.85232, 157.773), 1e-3);
  EXPECT_NEAR(Current(&slow, 200, 1), LogLog(200, 297.067, 0.77114, 157.773, 0.85232), 1e-5);

  // A catalogue curve with an empty last point ends before it.
  Table standard{{2.59438f, 301.826f}};
  // Geometric steps: the exponent (i - 1) / 63 runs to exactly 1 at point 64, which lands on 10000
  // and 0.01344. Point 65 stays zero and ends the curve.
  for (int i = 2; i <= 64; ++i)
    standard.Put(i, 2.59438f * std::pow(10000 / 2.59438f, (i - 1) / 63.0f),
                 301.826f * std::pow(0.01344f / 301.826f, (i - 1) / 63.0f));
  const UserPointTable sixtyFour = standard.View();
  EXPECT_EQ(UserCurveLastPoint(&sixtyFour).index, 64);
  EXPECT_NEAR(UserCurveLastPoint(&sixtyFour).current, 10000, 0.1);
  EXPECT_NEAR(Time(&sixtyFour, 20000, 1), 0.01344, 1e-6);
}

}  // namespace
}  // namespace netprot::user_point_table_test
