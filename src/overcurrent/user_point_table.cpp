/*
 * Reads a relay curve given as a table of points, giving the time for a current or the current for
 * a time. UserCurveInterpolate turns its input into table units, lets UserCurveFindInterval find
 * the neighbouring points by binary search, interpolates between them and scales the result back
 * with the element's settings. The search needs currents that rise and times that fall along the
 * table. Index 0 stands for "no point" throughout.
 */
#include "overcurrent/user_point_table.h"

#include <cmath>

#include "numeric/rounding.h"
#include "overcurrent/curve_math.h"

namespace netprot {

namespace {

constexpr float kFastestMarkedTime = 0.011f;
constexpr float kLargestAdder = 1000.0f;
constexpr int kMostSearchRounds = 20;

UserTablePoint PointOf(const UserPointTable& table, int i) { return {i, table.TimeOf(i), table.CurrentOf(i)}; }

}  // namespace

int UserPointTable::MarkedIndex() const {
  // Halves round to the even number: a stored 2.5 marks point 2, 120.5 still marks point 120, and
  // 0.5 marks none.
  const int index = RoundHalfEven(markedPoint_);
  return index >= 1 && index <= kUserTablePoints ? index : 0;
}

UserTablePoint UserCurveFirstPoint(const UserPointTable* table) {
  if (table == nullptr) return {};
  for (int i = 1; i <= kUserTablePoints; ++i)
    if (table->Valid(i)) return PointOf(*table, i);
  return {};
}

UserTablePoint UserCurveLastPoint(const UserPointTable* table) {
  const UserTablePoint first = UserCurveFirstPoint(table);
  if (first.index == 0) return {};
  // The run ends at the first gap: with points 3 to 7 and 9 valid, the last point is 7.
  int last = first.index;
  while (last < kUserTablePoints && table->Valid(last + 1)) ++last;
  return PointOf(*table, last);
}

UserTablePoint UserCurvePoint(const UserPointTable* table, int n) {
  if (table == nullptr || n < 1 || n > kUserTablePoints) return {};
  return PointOf(*table, n);
}

float UserCurvePointCurrent(const UserPointTable* table, int n, float x) {
  return x * UserCurvePoint(table, n).current;
}

float UserCurvePointTime(const UserPointTable* table, int n, float tm, float ta) {
  return tm * UserCurvePoint(table, n).time + ta;
}

UserTablePoint UserCurveMarkedPoint(const UserPointTable* table) {
  if (table == nullptr || table->MarkedIndex() == 0) return {};
  return PointOf(*table, table->MarkedIndex());
}

float UserCurveClampAdder(const UserPointTable* table, float ta, float tm) {
  const float marked = UserCurveMarkedPoint(table).time;
  // With TM = 0.1 and a marked time of 0.05 s the adder is at least 0.011 - 0.005 = 0.006. With TM
  // = 1 the limit is -0.039, so a negative adder can pass.
  const float lower = marked > 0 ? kFastestMarkedTime - tm * marked : 0.0f;
  if (ta < lower) return lower;
  if (ta >= kLargestAdder) return kLargestAdder;
  return ta;
}

UserCurveInterval UserCurveFindInterval(const UserPointTable* table, UserCurveSearch mode, float x) {
  if (table == nullptr) return {0, -1, -1};
  const UserTablePoint first = UserCurveFirstPoint(table);
  if (first.index == 0) return {0, 0, -1};
  const bool byTime = mode == UserCurveSearch::ByTime;
  // Beyond the slow end: longer than the first time, or below the first current.
  if (byTime ? x > first.time : x < first.current) return {first.index, 0, 0};

  // Binary search between the first valid point and the end of the table; points that
  // are not usable bound the search from above.
  int lo = first.index;
  int hiValid = 0;
  // Point 120 is not yet known to be invalid, but mid starts there too, so it is tested first. In
  // a full table this lets lo itself reach 120, which ends the search as beyond the last point.
  int hiInvalid = kUserTablePoints;
  int mid = kUserTablePoints;
  for (int round = 0; round < kMostSearchRounds; ++round) {
    // A point needs its current and its time to count: a half-empty point ends the curve
    // as it does for the first and last point scans.
    if (table->Valid(mid)) {
      const bool slower = byTime ? table->TimeOf(mid) > x : table->CurrentOf(mid) < x;
      (slower ? lo : hiValid) = mid;
      // With points 1 to 10 valid and a value beyond them, mid runs 120, 60, 30, 15, 8, 11, 9, 10;
      // lo ends at 10 beside the invalid 11, giving upper = -2.
      mid = (hiValid == 0 ? hiInvalid + lo : hiValid + lo) / 2;
    } else {
      hiInvalid = mid;
      mid = (hiInvalid + lo) / 2;
    }
    if (hiValid > 0 && (lo + 1 == hiValid || lo == hiValid)) return {first.index, lo, hiValid};
    if (hiValid == 0 && (lo + 1 == hiInvalid || lo == hiInvalid)) return {first.index, lo, -2};
  }
  return {first.index, lo, -1};
}

void UserCurveInterpolate(const UserPointTable* table, CurveDirection direction, float& current, float& time,
                          const CurveSettings& settings) {
  const float tm = settings.timeMultiplier > 0 ? settings.timeMultiplier : 1.0f;
  const float is = settings.setCurrent > 0 ? settings.setCurrent : 1.0f;
  // The limited adder serves both directions, so a current found from a time leads back to that
  // time.
  const float ta = UserCurveClampAdder(table, settings.timeAdder, tm);
  const bool timeDirection = direction == CurveDirection::Time;
  // With Is = 200 a current of 500 becomes 2.5; with TM = 2 and Ta = 0.3 a time of 1.3 s becomes
  // 0.5.
  const float x = timeDirection ? current / is : (time - ta) / tm;
  const UserCurveInterval found =
      UserCurveFindInterval(table, timeDirection ? UserCurveSearch::ByCurrent : UserCurveSearch::ByTime, x);

  double raw = timeDirection ? -1.0 : 1.0;  // also without a valid point
  if (table == nullptr) {
    raw = -1.0;
  } else if (found.upper == 0) {
    // Slower than the curve's start: no time; the first point's current.
    if (!timeDirection) {
      const float first = UserCurveFirstPoint(table).current;
      raw = first > 0 ? first : 1.0;
    }
  } else if (found.upper == found.lower + 1) {
    // Between (2, 4 s) and (8, 1 s) the multiple 4 gives 2 s on log-log axes. Equal currents or
    // times are handled apart because they leave no span to interpolate over.
    const double c1 = table->CurrentOf(found.lower), t1 = table->TimeOf(found.lower);
    const double c2 = table->CurrentOf(found.upper), t2 = table->TimeOf(found.upper);
    if (c1 <= 0 || c2 <= 0 || t1 <= 0 || t2 <= 0)
      raw = 1.0;
    else if (timeDirection)
      raw = c2 == c1 ? t1 : LogLogInterpolate(x, c1, t1, c2, t2);
    else
      raw = t2 == t1 ? (c1 + c2) / 2.0 : LogLogInterpolate(x, t1, c1, t2, c2);
  } else if (found.upper == found.lower || found.upper == -2) {
    // On a point, or flat beyond the last one.
    raw = timeDirection ? table->TimeOf(found.lower) : table->CurrentOf(found.lower);
  }

  // The -1 for "no time" must skip the scaling: with TM = 1 and Ta = 2 it would turn into an
  // operating time of 1 s.
  if (timeDirection)
    time = raw > 0 ? SaturatedSingle(raw * tm + ta) : static_cast<float>(raw);
  else
    current = SaturatedSingle(raw * is);
}

}  // namespace netprot
