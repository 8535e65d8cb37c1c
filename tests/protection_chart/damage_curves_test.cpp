#include "protection/chart/damage_curves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace netprot {
namespace {

constexpr float kU1 = 11000.0f;

float RatedCurrent(float s) { return s / (kU1 * std::sqrt(3.0f)); }

TEST(TransformerDamageCurve, SmallTransformerSevenPointsCategoryOne) {
  TransformerDamageInput in;
  in.ratedPower = 200e3f;
  in.primaryVoltage = kU1;
  in.x = 10.0f;
  const auto curve = TransformerStandardDamageCurve(in, kU1);
  EXPECT_EQ(curve.category, 1);
  ASSERT_EQ(curve.table.size(), 7u);
  EXPECT_NEAR(curve.table[6].current, 35.0f * RatedCurrent(200e3f), 1e-3f);
  EXPECT_FLOAT_EQ(curve.table[6].time, 1.02f);
  EXPECT_TRUE(curve.faultFrequency.empty());
}

TEST(TransformerDamageCurve, CategoryTwoAddsTheFaultFrequencyPart) {
  TransformerDamageInput in;
  in.ratedPower = 2e6f;
  in.primaryVoltage = kU1;
  const float ir = RatedCurrent(2e6f);
  in.x = 0.06f * kU1 / (ir * std::sqrt(3.0f));  // Zpu 0.06
  // Referred to a common voltage of half U1: every current doubles.
  const auto curve = TransformerStandardDamageCurve(in, kU1 / 2.0f);
  EXPECT_EQ(curve.category, 2);
  ASSERT_EQ(curve.table.size(), 6u);
  EXPECT_NEAR(curve.table.back().current, 2.0f * 25.0f * ir, 0.01f);
  ASSERT_EQ(curve.faultFrequency.size(), 3u);
  const float p1 = 2.0f * ir * 0.7f / 0.06f, p3 = 2.0f * ir / 0.06f;
  EXPECT_NEAR(curve.faultFrequency[0].current, p1, 0.05f);
  EXPECT_NEAR(curve.faultFrequency[0].time, 9.1836f, 1e-3f);
  EXPECT_NEAR(curve.faultFrequency[1].current, p1, 0.05f);
  EXPECT_FLOAT_EQ(curve.faultFrequency[1].time, 4.08f);
  EXPECT_NEAR(curve.faultFrequency[2].current, p3, 0.05f);
  EXPECT_FLOAT_EQ(curve.faultFrequency[2].time, 2.0f);
}

TEST(TransformerDamageCurve, ThreePointShapeAndMissingInputs) {
  TransformerDamageInput in;
  in.ratedPower = 10e6f;
  in.primaryVoltage = kU1;
  in.x = 5.0f;
  in.shape = DamageCurveShape::ThreePoint;
  const auto curve = TransformerStandardDamageCurve(in, kU1);
  EXPECT_EQ(curve.category, 3);
  EXPECT_EQ(curve.table.size(), 3u);
  EXPECT_TRUE(curve.faultFrequency.empty());
  // No common voltage yet: skipped, never divided by zero.
  EXPECT_TRUE(TransformerStandardDamageCurve(in, 0.0f).table.empty());
  in.primaryVoltage = 0.0f;
  EXPECT_TRUE(TransformerStandardDamageCurve(in, kU1).table.empty());
}

TEST(TransformerDamageCurve, UserPointsReadUntilTheFirstBadPair) {
  TransformerDamageInput in;
  in.ratedPower = 1e6f;
  in.primaryVoltage = kU1;
  const float ir = RatedCurrent(1e6f);
  const struct {
    const char* text;
    int points;
  } cases[] = {{"2 100 10 5", 2}, {"2 100 10 5 ", 2},    {"2 100 10", 1}, {"2 100 x 5 20 1", 1}, {"2 100 0 5", 1},
               {"", 0},           {"2 100 3 50 4 20", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TransformerUserDamageCurve(c.text, 2, in, kU1).size(), static_cast<std::size_t>(c.points));
  }
  const auto curve = TransformerUserDamageCurve("2 100 10 5", 5, in, kU1);
  ASSERT_EQ(curve.size(), 2u);
  EXPECT_NEAR(curve[1].current, 10.0f * ir, 1e-3f);
  EXPECT_FLOAT_EQ(curve[1].time, 5.0f);
}

TEST(CableDamageLine, EndsMovedIntoTheBoxOrNotDrawn) {
  const ChartBox box;  // 1 A .. 100 kA, 0.01 .. 10 s
  // 10 kA for 1 s at 20 kV, drawn at a common voltage of 10 kV: 20 kA for 1 s.
  const CableDamageInput cable{10000.0f, 1.0f, 0.001f, 100.0f, 20000.0f};
  const auto line = CableDamageLine(cable, 10000.0f, box);
  ASSERT_EQ(line.size(), 2u);
  // Long end moved to the top (10 s), short end to the right edge (100 kA at 0.04 s).
  EXPECT_FLOAT_EQ(line[0].time, 10.0f);
  EXPECT_NEAR(line[0].current, 20000.0f / std::sqrt(10.0f), 0.5f);
  EXPECT_NEAR(line[1].current, 1e5f, 1.0f);
  EXPECT_NEAR(line[1].time, 0.04f, 1e-6f);

  // Entirely left of the current axis.
  const CableDamageInput small{0.1f, 1.0f, 1.0f, 10.0f, 400.0f};
  EXPECT_TRUE(CableDamageLine(small, 400.0f, box).empty());
  EXPECT_TRUE(CableDamageLine(cable, 0.0f, box).empty());
  CableDamageInput reversed = cable;
  reversed.maxTime = reversed.minTime;
  EXPECT_TRUE(CableDamageLine(reversed, 10000.0f, box).empty());
}

TEST(MotorStartingCurve, FourPointsOrNone) {
  MotorStartInput m{400.0f, 100e3f, 0.85f, 0.95f, 6.0f, 5.0f};
  const auto curve = MotorStartingCurve(m, 400.0f);
  ASSERT_EQ(curve.size(), 4u);
  const float rated = 100e3f / (0.85f * 0.95f * 400.0f * std::sqrt(3.0f));
  EXPECT_NEAR(curve[2].current, rated, 0.01f);
  EXPECT_NEAR(curve[0].current, 6.0f * rated, 0.05f);
  EXPECT_EQ(curve[0].time, 0.01f);
  EXPECT_EQ(curve[3].time, 100.0f);
  EXPECT_TRUE(MotorStartingCurve(m, 0.0f).empty());
  m.powerFactor = 1.0f;
  EXPECT_TRUE(MotorStartingCurve(m, 400.0f).empty());
}

// Values far beyond any chart are formed wide: a user point of 1E34 per unit stays a finite
// current; a point or a setting whose result does not fit a single ends the curve before it.
// The chart gets finite values only.
TEST(DamageCurves, HugeValuesStayFiniteOrEndTheCurve) {
  const auto finite = [](const std::vector<CurvePoint>& points) {
    for (const CurvePoint& p : points)
      if (!std::isfinite(p.current) || !std::isfinite(p.time)) return false;
    return true;
  };
  TransformerDamageInput in;
  in.ratedPower = 1e6f;
  in.primaryVoltage = kU1;
  const float ir = RatedCurrent(1e6f);
  auto user = TransformerUserDamageCurve("2 100 1E34 0.1 40 0.5", 5, in, kU1);
  ASSERT_EQ(user.size(), 3u);
  EXPECT_NEAR(user[1].current / (1e34f * ir), 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(user[1].time, 0.1f);
  // 3E37 per unit of 52 A, and a time of 1E30 s with a time factor of 1E10, are too large.
  EXPECT_EQ(TransformerUserDamageCurve("2 100 3E37 0.1 40 0.5", 5, in, kU1).size(), 1u);
  in.timeMultiplier = 1e10f;
  EXPECT_EQ(TransformerUserDamageCurve("2 100 3 1E30 40 0.5", 5, in, kU1).size(), 1u);
  in.timeMultiplier = 1.0f;
  // Referred to a tiny common voltage the whole curve is too large.
  EXPECT_TRUE(TransformerUserDamageCurve("1E30 100", 5, in, 1e-10f).empty());

  // Settings no transformer has: every point of the standard curve too large.
  in.ratedPower = 3e38f;
  in.primaryVoltage = 1.0f;
  in.x = 1e-30f;
  const TransformerDamageCurve standard = TransformerStandardDamageCurve(in, 1e-30f);
  EXPECT_TRUE(standard.table.empty());
  EXPECT_TRUE(finite(standard.faultFrequency));
  // A table that fits; the fault-frequency part's long time (Zpu 1E30 squared) does not.
  in.ratedPower = 1e8f;
  in.primaryVoltage = 1e4f;
  in.x = 1e30f;
  const TransformerDamageCurve part = TransformerStandardDamageCurve(in, 1e4f);
  EXPECT_EQ(part.table.size(), 6u);
  EXPECT_TRUE(finite(part.table));
  EXPECT_TRUE(part.faultFrequency.empty());

  const MotorStartInput motor{1e-30f, 3e38f, 0.5f, 1e-30f, 6.0f, 5.0f};
  EXPECT_TRUE(MotorStartingCurve(motor, 1e-30f).empty());

  EXPECT_FLOAT_EQ(CurrentReferredTo(10.0f, 20000.0f, 10000.0f).value_or(0.0f), 20.0f);
  EXPECT_FALSE(CurrentReferredTo(1e34f, 1e10f, 1.0f).has_value());
  EXPECT_FALSE(CurrentReferredTo(10.0f, 20000.0f, 0.0f).has_value());
}

}  // namespace
}  // namespace netprot
