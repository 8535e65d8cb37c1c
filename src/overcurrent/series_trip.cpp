/*
 * Finds when a relay trips while the fault current changes with time, by intersecting the stored
 * time-current points with the relay's characteristic. Both public functions load the points
 * through Read and join neighbouring points by straight lines. The inverse-time search tries the
 * vertical edge of the last definite-time stage first and walks along the curve only if that gives
 * nothing.
 */
#include "overcurrent/series_trip.h"

#include <algorithm>
#include <vector>

#include "model/component/component.h"
#include "model/diagram/diagram.h"

namespace netprot {

namespace {

struct Trajectory {
  std::vector<float> t;  // index 0 unused: stored points are 1-based
  std::vector<float> i;
  int Count() const { return static_cast<int>(t.size()) - 1; }
};

// Times come from the diagram and currents from the transformer under the same step number, so the
// transformer must belong to a diagram.
Trajectory Read(const TComp& ct, ElementCurrentKind kind) {
  Trajectory r;
  const int n = ct.Results().GetNSingle();
  r.t.assign(static_cast<std::size_t>(n + 1), 0.0f);
  r.i.assign(static_cast<std::size_t>(n + 1), 0.0f);
  const TCompSet& diagram = *ct.GetipSet();
  for (int k = 1; k <= n; ++k) {
    r.t[static_cast<std::size_t>(k)] = diagram.GetSingle(k);
    r.i[static_cast<std::size_t>(k)] = ElementCurrentAtStep(&ct, k, kind);
  }
  return r;
}

bool Between(float x, float a, float b) { return x >= std::min(a, b) && x <= std::max(a, b); }

// The time at which the current passes x between points k - 1 and k; `flatMean` takes the
// mean of both times on a flat stretch, else the earlier time.
float CrossingTime(const Trajectory& r, int k, float x, bool flatMean) {
  const auto at = [](const std::vector<float>& v, int j) { return v[static_cast<std::size_t>(j)]; };
  const float t0 = at(r.t, k - 1), t1 = at(r.t, k), i0 = at(r.i, k - 1), i1 = at(r.i, k);
  // A flat stretch would divide by zero below. Otherwise 10 A at 0.1 s and 6 A at 0.2 s pass 8 A
  // at 0.1 + (-2)(0.1)/(-4) = 0.15 s.
  if (i1 == i0) return flatMean ? 0.5f * (t0 + t1) : t0;
  return t0 + (x - i0) * (t1 - t0) / (i1 - i0);
}

}  // namespace

float DefiniteStageCrossingTime(const TComp* ct, ElementCurrentKind kind, float pickup, float delay, float nextDelay) {
  if (ct == nullptr) return -1.0f;
  const Trajectory r = Read(*ct, kind);
  for (int k = 2; k <= r.Count(); ++k) {
    if (!Between(pickup, r.i[static_cast<std::size_t>(k - 1)], r.i[static_cast<std::size_t>(k)])) continue;
    const float h = CrossingTime(r, k, pickup, false);
    // A crossing outside the two delays does not end the search, since the current may pass the
    // pickup again: with delays 0.1 and 0.5, crossings at 0.05 and 0.3 give 0.3.
    if (Between(h, delay, nextDelay)) return h;
  }
  return -1.0f;
}

float InverseTimeFromSeries(const ElementSettings& s, const TComp* ct, ElementCurrentKind kind, float lastPickup,
                            float lastDelay) {
  const CurveSettings& c = s.settings;
  if (ct == nullptr || c.setCurrent <= 0.0f || c.timeMultiplier <= 0.0f) return -1.0f;
  const Trajectory r = Read(*ct, kind);
  const int n = r.Count();
  if (n < 2) return -1.0f;
  const auto I = [&](int k) { return r.i[static_cast<std::size_t>(k)]; };
  const auto T = [&](int k) { return r.t[static_cast<std::size_t>(k)]; };
  const auto curve = [&](float current) { return CurveTimeAt(s, current); };

  // The start: where the current falls below the last stage's pickup, or the first point.
  float is = I(1), ts = T(1);
  int g = 2;
  if (lastPickup > 0.0f && I(1) > lastPickup) {
    // The last point serves as the start if the current never falls to the pickup. With pickup 8
    // and currents 12, 9, 7 the start lies between points 2 and 3, and g becomes 3.
    g = n;
    is = I(n);
    ts = T(n);
    for (int m = 2; m <= n; ++m) {
      if (I(m) > lastPickup) continue;
      is = lastPickup;
      ts = CrossingTime(r, m, lastPickup, true);
      g = m;
      break;
    }
  }

  // Down the vertical edge of the last definite-time stage.
  if (lastPickup > 0.0f) {
    // With a curve time of 1.2 s at the pickup and a stage delay of 0.5 s, a crossing at 0.8 s
    // lies on the edge and is the trip time.
    const float w = curve(lastPickup);
    if (Operates(w)) {
      for (int k = 2; k <= n; ++k) {
        if (!Between(lastPickup, I(k - 1), I(k))) continue;
        const float h = CrossingTime(r, k, lastPickup, true);
        if (Between(h, w, lastDelay)) return h;
      }
    }
  }

  // The walk along the trajectory from the start of the curve.
  const float start = MinimumOperatingCurrent(s);
  float tau = 0.0f;
  int first = g;
  if (is > start) {
    tau = curve(is);
  } else {
    // Points at or below the minimum operating current are passed over; 0 left in first means none
    // exceeds it.
    first = 0;
    for (int m = g; m <= n && first == 0; ++m)
      if (I(m) > start) first = m;
    if (first == 0) return -1.0f;
    tau = curve(I(first));
  }
  float tp = ts, taup = tau;
  for (int k = first; k <= n; ++k) {
    const float tauk = curve(I(k));
    // While elapsed time minus curve time keeps its sign, the characteristic is not reached. A
    // change of sign or a zero difference ends the walk.
    if ((tp - taup) * (T(k) - tauk) > 0.0f) {
      tp = T(k);
      taup = tauk;
      continue;
    }
    // A curve time of zero or less flips the sign as well, without a real crossing.
    if (tauk <= 0.0f) return -1.0f;
    const float denominator = T(k) + taup - tauk - tp;
    if (denominator == 0.0f) return -1.0f;
    // Elapsed and curve time are intersected as straight lines: 0.1 s against 0.5 s, then 0.4 s
    // against 0.3 s, gives (0.2 - 0.03) / 0.5 = 0.34 s.
    float trip = (T(k) * taup - tauk * tp) / denominator;
    // Applied after the crossing is known, so minTime does not shift where the walk stops: 0.34 s
    // with a minTime of 0.5 s becomes 0.5 s.
    if (s.curve != ElementCurve::PlainInverse && s.curve != ElementCurve::None && s.minTime > 0.0f && trip > 0.0f &&
        trip < s.minTime)
      trip = s.minTime;
    return Operates(trip) ? trip : -1.0f;
  }
  return -1.0f;
}

}  // namespace netprot
