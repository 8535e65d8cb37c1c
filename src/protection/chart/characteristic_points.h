#pragma once

#include <array>
#include <vector>

#include "overcurrent/operating_time.h"

namespace netprot {

// The points of one inverse-time characteristic as the chart draws it, in chart amperes
// and seconds, from the shortest time to the longest. The settings' currents must already
// be in chart amperes (setting factor, plane factor and voltage referral applied).
//
//   CurveTimeRange range{-2, 1, true};
//   InverseCurve c = InverseCurvePoints(settings, endCurrent, range);
//   for (CurvePoint p : c.points) ... XfromI(p.current), YfromT(p.time)
struct CurvePoint {
  float current = 0.0f;
  float time = 0.0f;
  friend bool operator==(const CurvePoint&, const CurvePoint&) = default;
};

// The time axis the curve is sampled over: exponent of the visible bottom (L0) and the top
// exponent; `bounded` caps the curve at the top of the axis (drawing), otherwise it runs to
// the curve's own longest time (the curve-point export).
struct CurveTimeRange {
  int bottomExponent = -2;
  int topExponent = 1;
  bool bounded = true;
};

struct InverseCurve {
  static constexpr int kIntervals = 60;
  std::vector<CurvePoint> points;
  // The index of points[0] on the 0..60 sampling grid (-1 when nothing is drawn).
  int firstIndex = -1;
  // A PGQ curve capped by a start time continues horizontally at its last time to Is.
  bool startTimeTail = false;
  float tailCurrent = 0.0f;
  // A recloser or user-defined curve held at tx below its end current: the floor runs
  // horizontally at the first point's time from this current to the first point's.
  float floorCurrent = 0.0f;
};

// The points of an element's inverse-time curve. PGQ and plain inverse-time elements are
// sampled by time, 61 points over the axis, the current at each time from the curve code; a
// PGQ curve faster than tx at the end current starts at (end current, tx). Electromechanical
// and recloser elements are sampled by current, 61 points evenly on the log scale from the
// end current down to the curve's start; a user-defined element follows its own table
// points downward from the end current. Nothing when Is or the time multiplier is not
// positive, or the end current does not exceed the curve's first current.
InverseCurve InverseCurvePoints(const ElementSettings& s, float endCurrent, const CurveTimeRange& range);

// The curve-point buffers of the PGQ settings window's export: 61 currents and times, the
// index the point's number on the 0..60 grid, 0 where the curve has no point; evaluated
// without the axis' top (to the curve's own longest time).
struct CurvePointBuffers {
  std::array<float, InverseCurve::kIntervals + 1> currents{};
  std::array<float, InverseCurve::kIntervals + 1> times{};
};
CurvePointBuffers CurvePointBuffersOf(const ElementSettings& s, float endCurrent, int bottomExponent);

// The current of a plain inverse-time curve at a time: Is (B k / t + 1)^(1/alpha); 1 when an
// input is not positive or alpha is 0.
float EquationCurrentFromTime(float b, float is, float k, float alpha, float t);

}  // namespace netprot
