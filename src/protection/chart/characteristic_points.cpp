#include "protection/chart/characteristic_points.h"

#include <algorithm>
#include <cmath>

#include "protection/chart/chart_axes.h"

namespace netprot {

namespace {

// log10 of 5000 s and 500 s: the longest times a curve is followed on the chart and in the
// export of a plain curve.
constexpr float kLongestChartExponent = 3.69897f;
constexpr float kLongestExportExponent = 2.69897f;

bool IsPlain(const ElementSettings& s) { return s.curve == ElementCurve::PlainInverse; }

float TimeAt(const ElementSettings& s, float current) { return CurveTimeAt(s, current); }

float CurrentAt(const ElementSettings& s, float time) {
  if (IsPlain(s))
    return EquationCurrentFromTime(s.settings.timeMultiplier, s.settings.setCurrent, s.iec.k, s.iec.alpha, time);
  return CurveCurrentAt(s, time);
}

}  // namespace

float EquationCurrentFromTime(float b, float is, float k, float alpha, float t) {
  if (b <= 0.0f || is <= 0.0f || k <= 0.0f || t <= 0.0f || alpha == 0.0f) return 1.0f;
  return is * std::pow(b * k / t + 1.0f, 1.0f / alpha);
}

InverseCurve InverseCurvePoints(const ElementSettings& s, float endCurrent, const CurveTimeRange& range) {
  InverseCurve out;
  if (s.curve != ElementCurve::Pgq && !IsPlain(s)) return out;
  const CurveSettings& c = s.settings;
  const float is = c.setCurrent, ie = endCurrent;
  if (is <= 0.0f || c.timeMultiplier <= 0.0f || ie <= is) return out;

  // Low end: the time at the end current, raised to tx for a PGQ curve.
  float tL = TimeAt(s, ie);
  bool atTx = false;
  if (!IsPlain(s) && tL < s.minTime) {
    tL = s.minTime;
    atTx = true;
  }
  const float iL = ie;

  // High end: a start time, the time at factor x Is, or the axis top.
  float upper;
  if (IsPlain(s)) {
    upper =
        range.bounded ? std::min(static_cast<float>(range.topExponent), kLongestChartExponent) : kLongestExportExponent;
  } else {
    const float start = c.factor > kLargestStartFactor ? c.factor : TimeAt(s, is * c.factor);
    const float lg = start > 0.0f ? std::log10(start) : kLongestChartExponent;
    upper = range.bounded ? std::min({lg, static_cast<float>(range.topExponent), kLongestChartExponent}) : lg;
    if (c.factor > kLargestStartFactor) {
      out.startTimeTail = true;
      out.tailCurrent = is;
    }
  }
  const float l0 = static_cast<float>(range.bottomExponent);
  const int w = InverseCurve::kIntervals;
  if (!(upper > l0)) return out;

  const float lgL = tL > 0.0f ? std::log10(tL) : l0;
  const int i0 = ChartRound((lgL - l0) * static_cast<float>(w) / (upper - l0) + 0.501f);
  if (w < i0) return out;

  const float tH = Power10(upper);
  if (i0 == w) {
    out.firstIndex = w;
    out.points = {{iL, tL}, {CurrentAt(s, tH), tH}};
    return out;
  }
  int first = i0;
  if (i0 >= 1) {
    out.points.push_back({iL, tL});
  } else {
    first = 1;
    const float b0 = Power10(l0);
    out.points.push_back({CurrentAt(s, b0), b0});
  }
  out.firstIndex = first;
  for (int i = first; i <= w; ++i) {
    float t = Power10(l0 + (upper - l0) * static_cast<float>(i) / static_cast<float>(w));
    if (i == first && atTx) t = s.minTime;
    out.points.push_back({CurrentAt(s, t), t});
  }
  return out;
}

}  // namespace netprot
