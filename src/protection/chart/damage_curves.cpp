/*
 * Computes the points of transformer, cable and motor curves from plain settings, without touching
 * components or canvas. Currents are formed at the component's own voltage and multiplied by its
 * ratio to the common voltage. The arithmetic runs in double, and results are tested before
 * narrowing wherever large settings could overflow a float. Settings that cannot give a curve
 * yield an empty result, which callers must expect.
 */
#include "protection/chart/damage_curves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "model/text/number_text.h"
#include "numeric/complex.h"

namespace netprot {

namespace {

// Currents are multiples of rated current and pair by index with the times in seconds: 2 times
// rated for 1800 s. They must stay in rising order, because the last point used is taken as the
// table's highest current.
constexpr std::array<float, 8> kEightCurrents = {2.0f, 3.0f, 4.75f, 6.3f, 11.3f, 25.0f, 35.0f, 40.0f};
constexpr std::array<float, 8> kEightTimes = {1800.0f, 300.0f, 60.0f, 30.0f, 10.0f, 2.0f, 1.02f, 0.78f};
constexpr std::array<float, 3> kThreeCurrents = {3.5f, 11.2f, 25.0f};
constexpr std::array<float, 3> kThreeTimes = {100.0f, 10.0f, 2.0f};

// A point the chart can map: finite in single precision. The products of large settings or
// points overflow a single, so they are formed wider and tested before they are narrowed.
bool FitsSingle(double v) { return std::isfinite(v) && std::abs(v) <= std::numeric_limits<float>::max(); }

// The points up to the first that does not fit a single: the curve ends there, as a user
// curve ends at a point that does not read.
struct PointsInRange {
  // A reference, so points land directly in the caller's vector, which must outlive this object.
  std::vector<CurvePoint>& points;
  bool Add(double current, double time) {
    if (!FitsSingle(current) || !FitsSingle(time)) return false;
    points.push_back({static_cast<float>(current), static_cast<float>(time)});
    return true;
  }
};

// Larger ratings lose points from the high-current end: 100 kVA uses 7 and stops at 35 times rated
// current.
int EightPointCount(float s) { return s <= 75000.0f ? 8 : s <= 300000.0f ? 7 : 6; }

// Limits belong to the lower category: exactly 500 kVA is 1. The three-point shape does not go
// beyond 3.
int Category(float s, DamageCurveShape shape) {
  if (s <= 500000.0f) return 1;
  if (s <= 5000000.0f) return 2;
  if (shape == DamageCurveShape::ThreePoint) return 3;
  return s <= 30000000.0f ? 3 : 4;
}

}  // namespace

TransformerDamageCurve TransformerStandardDamageCurve(const TransformerDamageInput& in, float commonVoltage) {
  TransformerDamageCurve out;
  if (commonVoltage <= 0.0f || in.primaryVoltage <= 0.0f || in.ratedPower <= 0.0f) return out;
  const double u1 = in.primaryVoltage;
  // For 1 MVA at 10 kV this is 57.7 A. On a 20 kV chart refer is 0.5, so with multipliers of 1 the
  // first eight-point entry lies at 57.7 A and 1800 s, and the sixth and last at 722 A and 2 s.
  const double ir = in.ratedPower / (u1 * kSqrt3);
  const double refer = u1 / commonVoltage;
  const double ci = in.currentMultiplier > 0.0f ? in.currentMultiplier : 1.0f;
  const double ct = in.timeMultiplier > 0.0f ? in.timeMultiplier : 1.0f;
  const bool eight = in.shape == DamageCurveShape::EightPoint;
  out.category = Category(in.ratedPower, in.shape);

  const int n = eight ? EightPointCount(in.ratedPower) : 3;
  PointsInRange table{out.table};
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const double multiple = eight ? kEightCurrents[k] : kThreeCurrents[k];
    const double time = eight ? kEightTimes[k] : kThreeTimes[k];
    if (!table.Add(ir * multiple * ci * refer, time * ct)) break;
  }

  // Impedance in per unit of U1 / (Ir sqrt 3): at 1 MVA and 10 kV the base is 100 ohm, so 6 ohm
  // gives 0.06.
  const double zpu =
      std::sqrt(static_cast<double>(in.r) * in.r + static_cast<double>(in.x) * in.x) / (u1 / (ir * kSqrt3));
  // Zero impedance would divide by zero below, and an empty table has no last point to compare
  // with.
  if (out.category < 2 || !(zpu > 0.0) || out.table.empty()) return out;
  double share, longTime, midTime;
  if (out.category == 2) {
    share = 0.7;
    longTime = 2551.0;
    midTime = 4.08;
  } else if (eight) {
    share = 0.5;
    longTime = 5000.0;
    midTime = 8.0;
  } else {
    return out;
  }
  // Continuing with 0.06 per unit in category 2: p3 is 481 A, below the table's 722 A, so the part
  // is drawn. It runs from 337 A at 9.18 s down to 4.08 s, then to 481 A at 2 s.
  const double p1 = share * ir / zpu * refer * ci;
  const double p3 = ir / zpu * refer * ci;
  if (p3 < out.table.back().current) {
    PointsInRange part{out.faultFrequency};
    // Unlike the table, which keeps its leading points, this part is dropped whole when one point
    // does not fit.
    if (!part.Add(p1, longTime * zpu * zpu * ct) || !part.Add(p1, midTime * ct) || !part.Add(p3, 2.0 * ct))
      out.faultFrequency.clear();
  }
  return out;
}

std::vector<CurvePoint> TransformerUserDamageCurve(std::string_view pairs, int maxPoints,
                                                   const TransformerDamageInput& in, float commonVoltage) {
  std::vector<CurvePoint> out;
  if (commonVoltage <= 0.0f || in.primaryVoltage <= 0.0f || in.ratedPower <= 0.0f) return out;
  const double ir = in.ratedPower / (static_cast<double>(in.primaryVoltage) * kSqrt3);
  const double ci = in.currentMultiplier > 0.0f ? in.currentMultiplier : 1.0f;
  const double ct = in.timeMultiplier > 0.0f ? in.timeMultiplier : 1.0f;
  const double refer = static_cast<double>(in.primaryVoltage) / commonVoltage;
  const int length = static_cast<int>(pairs.size());
  int pos = 1;
  bool atEnd = length == 0;
  // The next positive number, or false at the end of the text or on a word that does not read.
  auto next = [&](float& value) {
    if (atEnd) return false;
    const NumberAt read = ReadNumberAt(pairs, pos, value);
    if (read.word.empty() || read.code != 0 || !(value > 0.0f)) return false;
    atEnd = read.endPos >= length;
    pos = read.endPos;
    return true;
  };
  PointsInRange points{out};
  for (int j = 0; j < maxPoints; ++j) {
    float current = 0.0f, time = 0.0f;
    // The current is read before the time, and a current without a readable time adds no point.
    if (!next(current) || !next(time) || !points.Add(ir * current * ci * refer, time * ct)) break;
  }
  return out;
}

std::vector<CurvePoint> CableDamageLine(const CableDamageInput& in, float commonVoltage, const ChartBox& box) {
  if (commonVoltage <= 0.0f || in.voltage <= 0.0f) return {};
  if (!(in.damageCurrent > 0.0f && in.damageTime > 0.0f && in.minTime > 0.0f && in.maxTime > in.minTime)) return {};
  const double referred = static_cast<double>(in.damageCurrent) * in.voltage / commonVoltage;
  // The product of time and squared current is constant along the line. 1000 A for 1 s at equal
  // voltages gives 1e6, hence 447 A at 5 s and 3162 A at 0.1 s.
  const double k = in.damageTime * referred * referred;
  auto current = [k](double t) { return static_cast<float>(std::sqrt(k / t)); };
  // The current falls with time: the long end moves to the left edge or the top, the short
  // end to the right edge or the bottom.
  const double longEnd = std::min({static_cast<double>(in.maxTime), static_cast<double>(box.maxTime),
                                   k / (static_cast<double>(box.minCurrent) * box.minCurrent)});
  const double shortEnd = std::max({static_cast<double>(in.minTime), static_cast<double>(box.minTime),
                                    k / (static_cast<double>(box.maxCurrent) * box.maxCurrent)});
  if (!(shortEnd <= longEnd)) return {};
  // Two points are enough, as such a line is straight on logarithmic axes.
  return {{current(longEnd), static_cast<float>(longEnd)}, {current(shortEnd), static_cast<float>(shortEnd)}};
}

std::vector<CurvePoint> MotorStartingCurve(const MotorStartInput& in, float commonVoltage) {
  if (commonVoltage <= 0.0f) return {};
  // A power factor of exactly 1 is refused while an efficiency of 1 is accepted.
  if (!(in.efficiency > 0.0f && in.efficiency <= 1.0f) || in.startingRatio <= 0.0f || in.ratedPower <= 0.0f ||
      !(in.powerFactor > 0.0f && in.powerFactor < 1.0f) || in.startingTime <= 0.0f || in.ratedVoltage <= 0.0f)
    return {};
  const double refer = static_cast<double>(in.ratedVoltage) / commonVoltage;
  // 100 kW at 400 V with power factor 0.85 and efficiency 0.95 gives 178.7 A, or 7.15 A on a 10 kV
  // chart.
  const double rated =
      in.ratedPower / (static_cast<double>(in.powerFactor) * in.efficiency * in.ratedVoltage * kSqrt3) * refer;
  const double starting = in.startingRatio * rated;
  if (!FitsSingle(starting) || !FitsSingle(rated)) return {};
  return {{static_cast<float>(starting), 0.01f},
          {static_cast<float>(starting), in.startingTime},
          {static_cast<float>(rated), in.startingTime},
          {static_cast<float>(rated), 100.0f}};
}

std::optional<float> CurrentReferredTo(float current, float fromVoltage, float toVoltage) {
  // Only the divisor is checked; a fromVoltage of 0 gives a current of 0, which StoredNamePoint
  // then rejects.
  if (!(toVoltage > 0.0f)) return std::nullopt;
  const double referred = static_cast<double>(current) * fromVoltage / toVoltage;
  if (!FitsSingle(referred)) return std::nullopt;
  return static_cast<float>(referred);
}

}  // namespace netprot
