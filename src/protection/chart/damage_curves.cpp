#include "protection/chart/damage_curves.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "model/text/number_text.h"
#include "numeric/complex.h"

namespace netprot {

namespace {

constexpr std::array<float, 8> kEightCurrents = {2.0f, 3.0f, 4.75f, 6.3f, 11.3f, 25.0f, 35.0f, 40.0f};
constexpr std::array<float, 8> kEightTimes = {1800.0f, 300.0f, 60.0f, 30.0f, 10.0f, 2.0f, 1.02f, 0.78f};
constexpr std::array<float, 3> kThreeCurrents = {3.5f, 11.2f, 25.0f};
constexpr std::array<float, 3> kThreeTimes = {100.0f, 10.0f, 2.0f};

int EightPointCount(float s) { return s <= 75000.0f ? 8 : s <= 300000.0f ? 7 : 6; }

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
  const float u1 = in.primaryVoltage;
  const float ir = in.ratedPower / (u1 * kSqrt3);
  const float refer = u1 / commonVoltage;
  const float ci = in.currentMultiplier > 0.0f ? in.currentMultiplier : 1.0f;
  const float ct = in.timeMultiplier > 0.0f ? in.timeMultiplier : 1.0f;
  const bool eight = in.shape == DamageCurveShape::EightPoint;
  out.category = Category(in.ratedPower, in.shape);

  const int n = eight ? EightPointCount(in.ratedPower) : 3;
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const float multiple = eight ? kEightCurrents[k] : kThreeCurrents[k];
    const float time = eight ? kEightTimes[k] : kThreeTimes[k];
    out.table.push_back({ir * multiple * ci * refer, time * ct});
  }

  const float zpu = std::sqrt(in.r * in.r + in.x * in.x) / (u1 / (ir * kSqrt3));
  if (out.category < 2 || !(zpu > 0.0f)) return out;
  float share, longTime, midTime;
  if (out.category == 2) {
    share = 0.7f;
    longTime = 2551.0f;
    midTime = 4.08f;
  } else if (eight) {
    share = 0.5f;
    longTime = 5000.0f;
    midTime = 8.0f;
  } else {
    return out;
  }
  const float p1 = share * ir / zpu * refer * ci;
  const float p3 = ir / zpu * refer * ci;
  if (p3 < out.table.back().current)
    out.faultFrequency = {{p1, longTime * zpu * zpu * ct}, {p1, midTime * ct}, {p3, 2.0f * ct}};
  return out;
}

std::vector<CurvePoint> TransformerUserDamageCurve(std::string_view pairs, int maxPoints,
                                                   const TransformerDamageInput& in, float commonVoltage) {
  std::vector<CurvePoint> out;
  if (commonVoltage <= 0.0f || in.primaryVoltage <= 0.0f || in.ratedPower <= 0.0f) return out;
  const float ir = in.ratedPower / (in.primaryVoltage * kSqrt3);
  const float ci = in.currentMultiplier > 0.0f ? in.currentMultiplier : 1.0f;
  const float ct = in.timeMultiplier > 0.0f ? in.timeMultiplier : 1.0f;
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
  for (int j = 0; j < maxPoints; ++j) {
    float current = 0.0f, time = 0.0f;
    if (!next(current) || !next(time)) break;
    out.push_back({ir * current * ci * in.primaryVoltage / commonVoltage, time * ct});
  }
  return out;
}

std::vector<CurvePoint> CableDamageLine(const CableDamageInput& in, float commonVoltage, const ChartBox& box) {
  if (commonVoltage <= 0.0f || in.voltage <= 0.0f) return {};
  if (!(in.damageCurrent > 0.0f && in.damageTime > 0.0f && in.minTime > 0.0f && in.maxTime > in.minTime)) return {};
  const double referred = static_cast<double>(in.damageCurrent) * in.voltage / commonVoltage;
  const double k = in.damageTime * referred * referred;
  auto current = [k](double t) { return static_cast<float>(std::sqrt(k / t)); };
  // The current falls with time: the long end moves to the left edge or the top, the short
  // end to the right edge or the bottom.
  const double longEnd = std::min({static_cast<double>(in.maxTime), static_cast<double>(box.maxTime),
                                   k / (static_cast<double>(box.minCurrent) * box.minCurrent)});
  const double shortEnd = std::max({static_cast<double>(in.minTime), static_cast<double>(box.minTime),
                                    k / (static_cast<double>(box.maxCurrent) * box.maxCurrent)});
  if (!(shortEnd <= longEnd)) return {};
  return {{current(longEnd), static_cast<float>(longEnd)}, {current(shortEnd), static_cast<float>(shortEnd)}};
}

std::vector<CurvePoint> MotorStartingCurve(const MotorStartInput& in, float commonVoltage) {
  if (commonVoltage <= 0.0f) return {};
  if (!(in.efficiency > 0.0f && in.efficiency <= 1.0f) || in.startingRatio <= 0.0f || in.ratedPower <= 0.0f ||
      !(in.powerFactor > 0.0f && in.powerFactor < 1.0f) || in.startingTime <= 0.0f || in.ratedVoltage <= 0.0f)
    return {};
  const float refer = in.ratedVoltage / commonVoltage;
  const float rated = in.ratedPower / (in.powerFactor * in.efficiency * in.ratedVoltage * kSqrt3) * refer;
  const float starting = in.startingRatio * rated;
  return {{starting, 0.01f}, {starting, in.startingTime}, {rated, in.startingTime}, {rated, 100.0f}};
}

}  // namespace netprot
