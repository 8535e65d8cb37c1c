#pragma once

#include <span>

#include "overcurrent/curve_types.h"

namespace netprot {

// The point tables of a "User defined relay": each of its six elements has a table of up
// to 120 points (current, time), the currents multiples of the element's set current, the
// times in seconds before its multiplier and adder, read on log-log axes. A point is valid
// when its current and time are both positive; the curve is the run of valid points from
// the first one on. One point may be marked: the adder never makes it faster than 11 ms.

inline constexpr int kUserTablePoints = 120;

// One element's table as the relay keeps it: the current of point i at pairs[2i-2] and its
// time at pairs[2i-1] (values beyond the span read 0), and the marked point's index as
// stored (it counts when it rounds to 1..120).
class UserPointTable {
 public:
  UserPointTable(std::span<const float> pairs, float markedPoint) : pairs_(pairs), markedPoint_(markedPoint) {}

  // Point i (1..120); 0 outside.
  float CurrentOf(int i) const { return Value(i, 0); }
  float TimeOf(int i) const { return Value(i, 1); }
  bool Valid(int i) const { return CurrentOf(i) > 0 && TimeOf(i) > 0; }
  // The marked point, 0 when none.
  int MarkedIndex() const;

 private:
  // The current (offset 0) or time (offset 1) of point i.
  float Value(int point, int offset) const {
    if (point < 1 || point > kUserTablePoints) return 0.0f;
    const auto position = static_cast<std::size_t>(2 * point - 2 + offset);
    return position < pairs_.size() ? pairs_[position] : 0.0f;
  }

  std::span<const float> pairs_;
  float markedPoint_ = 0;
};

// The operations take the table, or none (no relay, or an element outside 1..6).

struct UserTablePoint {
  int index = 0;
  float time = 0;
  float current = 0;
};
// The first valid point; 0, 0, 0 when there is none.
UserTablePoint UserCurveFirstPoint(const UserPointTable* table);
// The last valid point of the first run of valid points; 0, 0, 0 when there is none.
UserTablePoint UserCurveLastPoint(const UserPointTable* table);
// Point n as stored (valid or not); 0 and 0 outside 1..120.
UserTablePoint UserCurvePoint(const UserPointTable* table, int n);
// x times the current of point n.
float UserCurvePointCurrent(const UserPointTable* table, int n, float x);
// TM times the time of point n, plus Ta.
float UserCurvePointTime(const UserPointTable* table, int n, float tm, float ta);
// The marked point; 0, 0, 0 when its index is outside 1..120.
UserTablePoint UserCurveMarkedPoint(const UserPointTable* table);
// The adder to use: at least 0.011 - TM t_marked (0 without a marked time), below 1000.
float UserCurveClampAdder(const UserPointTable* table, float ta, float tm);

enum class UserCurveSearch {
  ByTime,     // the value is a time, searched among the falling times
  ByCurrent,  // the value is a current multiple, searched among the rising currents
};
// The interval that holds the value: upper = lower + 1 between two points, upper = lower
// on a point, upper = -2 beyond the last valid point (lower is that point), upper = 0
// beyond the slow end of the curve, upper = -1 without a valid point (lower 0) or without a
// table (lower -1).
struct UserCurveInterval {
  int first = 0;
  int lower = -1;
  int upper = -1;
};
UserCurveInterval UserCurveFindInterval(const UserPointTable* table, UserCurveSearch mode, float x);

// The time for a current, or the current for a time, with the element's setCurrent Is,
// timeMultiplier TM and timeAdder Ta (TM and Is read 1 when not positive). The curve is flat
// beyond its last point; below its first current there is no time (-1), and slower than
// its first time the current is the first point's. Without a table the time is -1 and the
// current -Is.
void UserCurveInterpolate(const UserPointTable* table, CurveDirection direction, float& current, float& time,
                          const CurveSettings& settings);

}  // namespace netprot
