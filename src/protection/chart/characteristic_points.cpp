/*
 * Turns an element's inverse-time settings into the points the chart draws. InverseCurvePoints has
 * EndsOf find the curve's short-time and long-time ends for its kind, places the short-time end on
 * a grid of 60 intervals, and then fills in the rest: by time, by current, or from the user's
 * table. Two sentinels steer it: ends that are not valid, and a start index past the grid, both
 * give a curve without points. CurvePointBuffersOf runs the same sampling without the axis' top
 * and spreads the result over fixed arrays by grid index.
 */
#include "protection/chart/characteristic_points.h"

#include <algorithm>
#include <cmath>

#include "overcurrent/electromechanical_curves.h"
#include "overcurrent/recloser_curves.h"
#include "overcurrent/user_point_table.h"
#include "protection/chart/chart_axes.h"

namespace netprot {

namespace {

// log10 of 5000 s and 500 s: the longest times a curve is followed on the chart and in the
// export of a plain curve.
constexpr float kLongestChartExponent = 3.69897f;
constexpr float kLongestExportExponent = 2.69897f;
// A by-current point this little slower than the curve's longest time is kept at that time.
constexpr float kLongestTimeSlack = 0.01f;

bool IsPlain(const ElementSettings& s) { return s.curve == ElementCurve::PlainInverse; }
bool ByCurrent(const ElementSettings& s) {
  return s.curve == ElementCurve::Electromechanical || s.curve == ElementCurve::Recloser ||
         s.curve == ElementCurve::UserDefined;
}

float TimeAt(const ElementSettings& s, float current) { return CurveTimeAt(s, current); }

float CurrentAt(const ElementSettings& s, float time) {
  if (IsPlain(s))
    return EquationCurrentFromTime(s.settings.timeMultiplier, s.settings.setCurrent, s.iec.k, s.iec.alpha, time);
  return CurveCurrentAt(s, time);
}

// The curve's two ends: the short-time end (iL, tL) at the end current or tx, the long-time
// end at the upper time exponent with its current iH.
struct CurveEnds {
  // Stays false when the end current does not exceed the curve's first current; no points are
  // drawn then.
  bool valid = false;
  float tL = 0.0f, iL = 0.0f;
  bool atTx = false;  // a PGQ curve's first point is taken at tx
  float upper = 0.0f;
  float iH = 0.0f;
  float floorFrom = 0.0f;  // RC kinds: the end current when tx holds the curve below it
};

// The log10 of the longest time, capped at the axis' top and the chart's limit when the range is
// bounded: 100 s under a top exponent of 1 gives 1. A time that is not positive has no logarithm
// and counts as 5000 s.
float UpperExponent(float longest, const CurveTimeRange& range) {
  const float lg = longest > 0.0f ? std::log10(longest) : kLongestChartExponent;
  return range.bounded ? std::min({lg, static_cast<float>(range.topExponent), kLongestChartExponent}) : lg;
}

CatalogueCurve EmTable(const CurveSettings& c) {
  const EMCurveChoice choice = EMCurveSelect(c.group, c.curve, c.timeMultiplier);
  return CatalogueCurvePoints(choice.family, choice.model, choice.dial);
}

CurveEnds PgqOrPlainEnds(const ElementSettings& s, float ie, const CurveTimeRange& range) {
  CurveEnds e;
  const CurveSettings& c = s.settings;
  if (ie <= c.setCurrent) return e;
  e.tL = TimeAt(s, ie);
  // With tx at 0.05 s and 0.03 s at the end current, the curve starts at (ie, 0.05). atTx then
  // makes the first sample fall at tx exactly instead of at its grid time, so the two points form
  // a level stretch.
  if (!IsPlain(s) && e.tL < s.minTime) {
    e.tL = s.minTime;
    e.atTx = true;
  }
  e.iL = ie;
  e.iH = c.setCurrent;
  if (IsPlain(s)) {
    e.upper =
        range.bounded ? std::min(static_cast<float>(range.topExponent), kLongestChartExponent) : kLongestExportExponent;
  } else {
    // A factor above kLargestStartFactor is itself the longest time; a smaller one is a multiple
    // of Is, and the curve's time there is the longest.
    e.upper = UpperExponent(c.factor > kLargestStartFactor ? c.factor : TimeAt(s, c.setCurrent * c.factor), range);
  }
  e.valid = true;
  return e;
}

CurveEnds ElectromechanicalEnds(const ElementSettings& s, float end, const CurveTimeRange& range) {
  CurveEnds e;
  const CurveSettings& c = s.settings;
  const CatalogueCurve table = EmTable(c);
  const CurveFirstPoint first = EMCurveFirstPoint(c.group, c.curve, c.timeMultiplier);
  // The table's times are counted one whole multiple apart, from the first multiple rounded down:
  // a first multiple of 1.5 with 20 times ends at 1 - 1 + 20 = 20. The end current is held to that
  // multiple, so the table is not read past its end.
  const float lastMultiple = std::floor(table.firstMultiple) - 1.0f + static_cast<float>(table.times.size());
  const float ie = std::min(end, c.setCurrent * lastMultiple);
  if (ie <= c.setCurrent * first.multiple) return e;
  e.tL = std::max(TimeAt(s, ie), s.minTime);
  e.iL = ie;
  const float atFactor = CatalogueTimeAt(table, c.timeAdder, c.factor);
  // A time at the factor that is not positive is ignored, and the curve starts at its first point.
  const float start = atFactor > 0.0f ? std::min(atFactor, first.time) : first.time;
  e.upper = UpperExponent(start, range);
  // Taken at the uncapped start time, so with a low axis top the samples run past it and
  // CappedPoint brings them back.
  e.iH = c.setCurrent * CatalogueCurrentAt(table, c.timeAdder, start);
  e.valid = true;
  return e;
}

// The short-time end of a recloser or user-defined curve: tx holds it when the curve is
// faster there.
void RcLowEnd(const ElementSettings& s, float ie, CurveEnds& e) {
  const float t = TimeAt(s, ie);
  // If the curve takes 0.05 s at an end current of 1000 A and reaches a tx of 0.1 s at 400 A, the
  // end becomes (400, 0.1) and floorFrom 1000, from which the level floor is drawn.
  if (s.minTime >= t) {
    e.tL = s.minTime;
    e.iL = CurrentAt(s, s.minTime);
  } else {
    e.tL = t;
    e.iL = ie;
  }
  if (e.iL < ie) e.floorFrom = ie;
}

CurveEnds RecloserEnds(const ElementSettings& s, float end, const CurveTimeRange& range) {
  CurveEnds e;
  const CurveSettings& c = s.settings;
  // An end current that is not positive becomes 0 and fails the next test.
  const float ie = end > 0.0f ? std::min(end, c.setCurrent * TabCurveMaxMultiple()) : 0.0f;
  if (ie <= c.setCurrent) return e;
  RcLowEnd(s, ie, e);
  if (c.factor > kLargestStartFactor) {
    e.upper = UpperExponent(c.factor, range);
    e.iH = c.setCurrent;
  } else {
    const float i = c.factor >= 1.0f ? c.setCurrent * c.factor : c.setCurrent;
    e.upper = UpperExponent(TimeAt(s, i), range);
    e.iH = i;
  }
  e.valid = true;
  return e;
}

CurveEnds UserEnds(const ElementSettings& s, float end, const CurveTimeRange& range) {
  CurveEnds e;
  const CurveSettings& c = s.settings;
  const UserPointTable table(s.userPoints, s.userMarkedPoint);
  const float is0 = c.setCurrent * UserCurveFirstPoint(&table).current;
  // The marked point ends the drawn curve; a table without one runs to the end current.
  const float marked = UserCurveMarkedPoint(&table).current;
  float ie = end > 0.0f ? end : 0.0f;
  if (marked > 0.0f) ie = std::min(ie, c.setCurrent * marked);
  if (ie <= is0) return e;
  RcLowEnd(s, ie, e);
  // Here the factor multiplies the table's first current, not Is; a negative factor counts as 1.
  e.upper = UpperExponent(TimeAt(s, c.factor >= 0.0f ? c.factor * is0 : is0), range);
  e.iH = is0;
  e.valid = true;
  return e;
}

CurveEnds EndsOf(const ElementSettings& s, float end, const CurveTimeRange& range) {
  switch (s.curve) {
    case ElementCurve::Pgq:
    case ElementCurve::PlainInverse:
      return PgqOrPlainEnds(s, end, range);
    case ElementCurve::Electromechanical:
      return ElectromechanicalEnds(s, end, range);
    case ElementCurve::Recloser:
      return RecloserEnds(s, end, range);
    case ElementCurve::UserDefined:
      return UserEnds(s, end, range);
    case ElementCurve::None:
      break;
  }
  return {};
}

// A by-current point slower than the curve's longest time is brought back to it.
CurvePoint CappedPoint(const ElementSettings& s, float current, float time, float tH) {
  // With tH at 10 s, a point at 10.005 s keeps its current and moves to 10 s, while one at 12 s is
  // replaced by the point where the curve itself takes 10 s.
  if (!(time > tH)) return {current, time};
  if (time < tH + kLongestTimeSlack) return {current, tH};
  return {CurrentAt(s, tH), tH};
}

// A user-defined curve: its table points from the end current down to the first one.
void UserTablePoints(const ElementSettings& s, const CurveEnds& e, float tH, InverseCurve& out) {
  const UserPointTable table(s.userPoints, s.userMarkedPoint);
  const CurveSettings& c = s.settings;
  const float tm = c.timeMultiplier > 0.0f ? c.timeMultiplier : 1.0f;
  const float ta = UserCurveClampAdder(&table, c.timeAdder, tm);
  const UserCurveInterval found = UserCurveFindInterval(&table, UserCurveSearch::ByCurrent, e.iL / c.setCurrent);
  for (int n = found.lower; n >= found.first && n >= 1; --n) {
    const float current = UserCurvePointCurrent(&table, n, c.setCurrent);
    // Currents must fall strictly from point to point, so a table point at the end current is not
    // added twice.
    if (!(current < out.points.back().current)) continue;
    const CurvePoint p = CappedPoint(s, current, UserCurvePointTime(&table, n, tm, ta), tH);
    out.points.push_back(p);
    // The curve has reached its longest time; lower table points are not drawn.
    if (p.time >= tH) return;
  }
}

}  // namespace

// Solves t = B k / ((I / Is)^alpha - 1) for I: with B = 1, k = 13.5, alpha = 1 and t = 1.5 s the
// result is 10 Is.
float EquationCurrentFromTime(float b, float is, float k, float alpha, float t) {
  if (b <= 0.0f || is <= 0.0f || k <= 0.0f || t <= 0.0f || alpha == 0.0f) return 1.0f;
  return is * std::pow(b * k / t + 1.0f, 1.0f / alpha);
}

InverseCurve InverseCurvePoints(const ElementSettings& s, float endCurrent, const CurveTimeRange& range) {
  InverseCurve out;
  const CurveSettings& c = s.settings;
  if (c.setCurrent <= 0.0f || c.timeMultiplier <= 0.0f) return out;
  CurveEnds e = EndsOf(s, endCurrent, range);
  const float l0 = static_cast<float>(range.bottomExponent);
  // The grid divides by e.upper - l0 and the sampling takes logarithms of both currents, so an
  // empty time span or a current that is not positive must stop here.
  if (!e.valid || !(e.upper > l0) || e.iH <= 0.0f || e.iL <= 0.0f) return out;
  if (s.curve == ElementCurve::Pgq && c.factor > kLargestStartFactor) {
    out.startTimeTail = true;
    out.tailCurrent = c.setCurrent;
  }
  const int w = InverseCurve::kIntervals;
  const float tH = Power10(e.upper);

  // A user-defined curve takes its points from its table, not the grid, so it keeps index 1 and
  // starts at its own short-time end.
  int i0 = 1;
  if (s.curve != ElementCurve::UserDefined) {
    const float lgL = e.tL > 0.0f ? std::log10(e.tL) : l0;
    // The added 0.501 picks the next grid index above the short-time end, even when the end lies
    // on a grid time: from exponent -2 to 1, 0.1 s is at 20, and 20.501 rounds to 21. An end at or
    // above the top gives 61 and draws nothing.
    i0 = ChartRound((lgL - l0) * static_cast<float>(w) / (e.upper - l0) + 0.501f);
    if (w < i0) return out;
  }
  out.floorCurrent = e.floorFrom;
  // One segment to the top is left. The loop below could not draw it by current, as its span would
  // be 0.
  if (i0 == w) {
    out.firstIndex = w;
    out.points = {{e.iL, e.tL}, {CurrentAt(s, tH), tH}};
    return out;
  }
  int first = i0;
  if (i0 >= 1) {
    out.points.push_back({e.iL, e.tL});
  } else {
    // The short-time end lies below the axis, so the curve enters at the bottom. e.iL must move
    // along, because sampling by current starts from it.
    first = 1;
    const float b0 = Power10(l0);
    e.iL = CurrentAt(s, b0);
    out.points.push_back({e.iL, b0});
  }
  out.firstIndex = first;
  if (s.curve == ElementCurve::UserDefined) {
    UserTablePoints(s, e, tH, out);
    return out;
  }
  for (int i = first; i <= w; ++i) {
    if (ByCurrent(s)) {
      const float span = static_cast<float>(w - first);
      // Interpolates the logarithms: from 1000 A to 10 A the middle sample is 100 A. The sample at
      // first is e.iL again, the one at w is e.iH.
      const float current = std::exp(
          (std::log(e.iL) * static_cast<float>(w - i) + std::log(e.iH) * static_cast<float>(i - first)) / span);
      float t = TimeAt(s, current);
      // A recloser needs no such floor, since RcLowEnd already starts it where the curve reaches
      // tx.
      if (s.curve == ElementCurve::Electromechanical) t = std::max(t, s.minTime);
      out.points.push_back(CappedPoint(s, current, t, tH));
      continue;
    }
    // With exponents from -2 to 1, index 40 gives exponent 0, that is 1 s.
    float t = Power10(l0 + (e.upper - l0) * static_cast<float>(i) / static_cast<float>(w));
    if (i == first && e.atTx) t = s.minTime;
    out.points.push_back({CurrentAt(s, t), t});
  }
  return out;
}

CurvePointBuffers CurvePointBuffersOf(const ElementSettings& s, float endCurrent, int bottomExponent) {
  CurvePointBuffers out;
  // The top exponent of 0 has no effect, as the range is not bounded.
  const InverseCurve curve = InverseCurvePoints(s, endCurrent, {bottomExponent, 0, false});
  if (curve.points.empty() || curve.firstIndex < 0) return out;
  // points[0] is the first point at firstIndex; points[k] (k >= 1) the point of index
  // firstIndex + k - 1, the single segment of a curve starting at the last index excepted.
  const auto put = [&](int index, const CurvePoint& p) {
    if (index < 0 || index > InverseCurve::kIntervals) return;
    out.currents[static_cast<std::size_t>(index)] = p.current;
    out.times[static_cast<std::size_t>(index)] = p.time;
  };
  put(curve.firstIndex, curve.points[0]);
  if (curve.firstIndex == InverseCurve::kIntervals) return out;
  // points[1] has the same index as points[0] and overwrites it: with firstIndex 21, both go to 21
  // and points[2] to 22.
  for (std::size_t k = 1; k < curve.points.size(); ++k)
    put(curve.firstIndex + static_cast<int>(k) - 1, curve.points[k]);
  return out;
}

}  // namespace netprot
