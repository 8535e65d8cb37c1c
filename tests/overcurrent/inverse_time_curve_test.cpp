/*
 * Checks the conversion between current and operating time, in both directions, against formulas
 * and constants written out a second time below. Time and Current put the set current, multiplier,
 * adder and factor into one call of InverseTimeCurve, and the Ref functions give the expected
 * value for a multiple M of the set current. The table tests sweep the constants over many
 * multiples and feed each time back to recover the current. The remaining tests pin limits,
 * rounding of group and curve numbers, and the results when nothing operates. No state passes
 * between tests.
 */
#include "overcurrent/inverse_time_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "overcurrent/curve_group_tables.h"

namespace netprot {
namespace {

// The curve formulas written out here, apart from the code under test.
double RefPowerLaw(double a, double b, double c, double p, double tm, double m, double ta = 0) {
  // The adder ta stands outside the multiplier. The formula holds only where m^p exceeds c; with a
  // = 13.5, c = 1, p = 1 and m = 10 it gives 13.5 / 9 = 1.5 s.
  return tm * (a / (std::pow(m, p) - c) + b) + ta;
}
// Here c shifts the multiple and is no coefficient: for 0.0399, 0.2294, 0.5, 3.0094, 0.7222 at m =
// 10, u = 1 / 9.5 and the time is 0.0982 s.
double RefPolynomial(double a, double b, double c, double d, double e, double tm, double m, double ta = 0) {
  const double u = 1.0 / (m - c);
  return tm * (a + b * u + d * u * u + e * u * u * u) + ta;
}
// The multiple is held at 8, so x never exceeds 7 and the shortest time at tm = 1 is 1.3878 s. At
// m = 1 the divisor is zero, so callers must pass more than 1.
double RefMotor(double tm, double m) {
  const double x = std::min(m, 8.0) - 1.0;
  return tm * 2.2116623 / (0.02530337 * x * x + 0.05054758 * x);
}

// The output starts at -99, a value no curve yields here, so a call that writes nothing can be
// told from one that reports no operation.
float Time(float group, float curve, float is, float tm, float current, float ta = 0, float factor = 0) {
  float time = -99.0f;
  float in = current;
  InverseTimeCurve(CurveDirection::Time, false, in, time, {group, curve, is, tm, ta, factor});
  return time;
}

// The current keeps its place before the time in the call; the direction decides which of the two
// is read. The factor is fixed at 0, so no start time plays a part in this direction.
float Current(float group, float curve, float is, float tm, float time, float ta = 0) {
  float current = -99.0f;
  float in = time;
  InverseTimeCurve(CurveDirection::Current, false, current, in, {group, curve, is, tm, ta, 0});
  return current;
}

// The margin scales with the expected value, so an expected 0 would demand an exact match; results
// such as 0 and -1 are compared with EXPECT_FLOAT_EQ instead.
void ExpectRelative(double actual, double expected, double tolerance = 1e-4) {
  EXPECT_NEAR(actual, expected, std::fabs(expected) * tolerance) << "expected " << expected;
}

struct Known {
  int group;
  int curve;
  double time;  // at M = 10, TM = 1
  // Must cover the rounding of the listed time: 0.24330 is 0.000027 off the formula, just more
  // than the 0.000024 that 1e-4 allows, hence 2e-4 in that row.
  double tolerance = 1e-4;
};

TEST(InverseTimeCurve, KnownTimesAtTenTimesTheSetting) {
  const std::vector<Known> known = {
      {1, 1, 2.9706},  {1, 2, 1.5},           {1, 3, 0.80808},  {1, 4, 13.333},  {1, 5, 0.51826},
      {1, 6, 2.3430},  {2, 1, 0.24330, 2e-4}, {7, 1, 1.2068},   {7, 2, 0.68912}, {7, 3, 0.40655},
      {4, 1, 0.09823}, {8, 3, 0.25509},       {11, 1, 1.38775},
  };
  for (const Known& k : known) {
    SCOPED_TRACE("group " + std::to_string(k.group) + " curve " + std::to_string(k.curve));
    ExpectRelative(Time(k.group, k.curve, 100, 1, 1000), k.time, k.tolerance);
  }
  // 0.24330 is rounded; the formula gives 0.243273.
  ExpectRelative(Time(2, 1, 100, 1, 1000), 0.0104 / (std::pow(10.0, 0.02) - 1) + 0.0226, 1e-6);
}

TEST(InverseTimeCurve, IecStandardInverseBothWays) {
  ExpectRelative(Time(1, 1, 100, 0.1f, 1000), 0.29706);
  ExpectRelative(Time(1, 1, 100, 0.1f, 1000), 0.1 * 0.14 / (std::pow(10.0, 0.02) - 1.0), 1e-6);
  // The inverse is M = (TM a / t + 1)^(1/p). With 1/p = 50 a small change in time grows: 0.297 s
  // instead of 0.29706 s already moves the current from 1000 to 1000.45 A.
  ExpectRelative(Current(1, 1, 100, 0.1f, 0.297f), 1000.45);
  ExpectRelative(Current(1, 1, 100, 0.1f, 0.297f), 100 * std::pow(0.1 * 0.14 / 0.297 + 1.0, 1 / 0.02), 1e-5);
}

// The constants of every built-in curve, written out again for the reference formulas.
struct PowerLawRef {
  // The columns follow the argument order of RefPowerLaw. A c below 1 puts the curve's limit below
  // the setting: 0.35 with p = 1.8 gives M = 0.558.
  int group;
  int curve;
  double a, b, c, p;
};
const std::vector<PowerLawRef> kPowerLaw = {
    {1, 1, 0.14, 0, 1, 0.02},
    {1, 2, 13.5, 0, 1, 1},
    {1, 3, 80, 0, 1, 2},
    {1, 4, 120, 0, 1, 1},
    {1, 5, 0.05, 0, 1, 0.04},
    {1, 6, 9.4, 0, 1, 0.7},
    {2, 1, 0.0104, 0.0226, 1, 0.02},
    {2, 2, 5.95, 0.18, 1, 2},
    {2, 3, 3.88, 0.0963, 1, 2},
    {2, 4, 5.67, 0.0352, 1, 2},
    {2, 5, 0.00342, 0.00262, 1, 0.02},
    {9, 1, 6.407, 0.025, 1, 2},
    {9, 2, 2.855, 0.0712, 1, 2},
    {9, 3, 0.0086, 0.0185, 1, 0.02},
    {9, 4, 0.00172, 0.0037, 1, 0.02},
    {9, 5, 1.281, 0.005, 1, 2},
    {9, 6, 64.07, 0.25, 1, 2},
    {9, 7, 28.55, 0.712, 1, 2},
    {9, 8, 0.086, 0.185, 1, 0.02},
    {9, 9, 4.211, 0.013, 0.35, 1.8},
    {7, 1, 0.0515, 0.114, 1, 0.02},
    {7, 2, 19.61, 0.491, 1, 2},
    {7, 3, 28.2, 0.1217, 1, 2},
    {7, 4, 0.0086, 0.0185, 1, 0.02},
    {7, 5, 0.086, 0.185, 1, 0.02},
    {7, 6, 28.55, 0.712, 1, 2},
    {7, 7, 64.07, 0.25, 1, 2},
    {10, 1, 8.9341, 0.17966, 1, 2.0938},
    {10, 2, 0.2663, 0.03393, 1, 1.2969},
    {10, 3, 5.6143, 2.18592, 1, 1},
    {10, 4, 0.4797, 0.21359, 1, 1.5625},
    {10, 5, 0.0103, 0.0228, 1, 0.02},
    {10, 6, 3.922, 0.0982, 1, 2},
    {10, 7, 5.64, 0.0243, 1, 2},
};

// All multiples lie above 1, so M^p exceeds c in every row of the table.
const std::vector<double> kMultiples = {1.2, 1.5, 2, 3.3, 7, 10, 20, 45};
// These values have to stay inside the multiplier limits of every group in the table, since a
// multiplier held at a limit would no longer match the formula. Group 2 starts at 0.5, so 0.6 is
// still free.
const std::vector<double> kMultipliers = {0.6, 1, 2.5, 40};

TEST(InverseTimeCurve, PowerLawCurvesMatchTheirFormulaBothWays) {
  for (const PowerLawRef& r : kPowerLaw) {
    for (double tm : kMultipliers) {
      for (double m : kMultiples) {
        SCOPED_TRACE("group " + std::to_string(r.group) + " curve " + std::to_string(r.curve) + " TM " +
                     std::to_string(tm) + " M " + std::to_string(m));
        const double t = RefPowerLaw(r.a, r.b, r.c, r.p, tm, m, 0.05);
        ExpectRelative(Time(r.group, r.curve, 50, tm, 50 * m, 0.05f), t);
        // The time is narrowed to float and the fixed part is then most of it: group 2 curve 2 at
        // TM 1 and M 45 leaves 0.0029 s of 0.233 s to find the current from, so the margin is
        // wider.
        ExpectRelative(Current(r.group, r.curve, 50, tm, static_cast<float>(t), 0.05f), 50 * m, 2e-4);
      }
    }
  }
}

TEST(InverseTimeCurve, AbbMultiplierIsATimeDial) {
  // The NOJA group shares the ABB constants but takes the multiplier as it is.
  for (int curve = 1; curve <= 9; ++curve) {
    SCOPED_TRACE(curve);
    EXPECT_FLOAT_EQ(Time(3, curve, 100, 1, 700), Time(9, curve, 100, 1, 700));
    // The multipliers expected in this test lie on (14 B - 5) / 9: 0.5 gives 2/9, 1 gives 1 and 2
    // gives 23/9. Group 9 uses the 2 directly, which leaves the ratio 23/18.
    ExpectRelative(Time(3, curve, 100, 2, 700), Time(9, curve, 100, 2, 700) * 23.0 / 18.0, 1e-6);
  }
  // "B" = 0.2 is below the lowest dial 0.5, which is the multiplier 2/9.
  ExpectRelative(Time(3, 1, 100, 0.2f, 500), RefPowerLaw(6.407, 0.025, 1, 2, 2.0 / 9.0, 5));
  // 155 is the multiplier for a dial of 100; a dial of 250 taken as entered would give 388.
  ExpectRelative(Time(3, 1, 100, 250, 500), RefPowerLaw(6.407, 0.025, 1, 2, 155, 5));
}

TEST(InverseTimeCurve, MultiplierHeldInsideTheGroupLimits) {
  // At M = 10 the curve takes 1.5 s per unit of multiplier, so 0.001 held at 0.01 gives 0.015 s,
  // and 500 held at 100 gives 150 s.
  ExpectRelative(Time(1, 2, 100, 0.001f, 1000), RefPowerLaw(13.5, 0, 1, 1, 0.01, 10));
  ExpectRelative(Time(1, 2, 100, 500, 1000), RefPowerLaw(13.5, 0, 1, 1, 100, 10));
  ExpectRelative(Time(2, 2, 100, 0.1f, 1000), RefPowerLaw(5.95, 0.18, 1, 2, 0.5, 10));
  ExpectRelative(Time(6, 1, 100, 0.01f, 1000), RefPowerLaw(0.14, 0, 1, 0.02, 0.05, 10));
  // The motor curve takes the multiplier as entered.
  ExpectRelative(Time(11, 1, 100, 0.2f, 300), RefMotor(0.2, 3));
  // The limits reported for group 11 start at 1, yet neither 0.2 nor 300 is held here.
  ExpectRelative(Time(11, 1, 100, 300, 300), RefMotor(300, 3));
}

TEST(InverseTimeCurve, LimitsAndPlainRelayConstants) {
  const CurveFamilyLimit iec = CurveFamilyLimits(1);
  EXPECT_FLOAT_EQ(iec.lowest, 0.01f);
  EXPECT_FLOAT_EQ(iec.highest, 100);
  // A lowest value of 0 lets a zero multiplier reach the group 8 formulas, a case FixedAdderCurves
  // covers.
  EXPECT_FLOAT_EQ(CurveFamilyLimits(8).lowest, 0);
  EXPECT_FLOAT_EQ(CurveFamilyLimits(11).lowest, 1);
  // The limits do not fold group 0 or a negative group into group 1 as InverseTimeCurve does; they
  // return 1 to 1.
  for (int outside : {0, 13, -4}) {
    EXPECT_FLOAT_EQ(CurveFamilyLimits(outside).lowest, 1);
    EXPECT_FLOAT_EQ(CurveFamilyLimits(outside).highest, 1);
  }
  EXPECT_EQ(CurveGroupName(7), "IEEE C37.112(variant 1)");
  EXPECT_EQ(BuiltInCurveName(8, 3), "definite time");
  EXPECT_EQ(BuiltInCurveName(11, 1), "standard overload");
  // Group 2 ends at curve 5. A name lookup past the end is empty, while the time calculation falls
  // back to the last curve.
  EXPECT_EQ(BuiltInCurveName(2, 6), "");
  EXPECT_EQ(CurveGroupSize(12), 0);

  struct Plain {
    const char* name;
    float alpha, k;
  };
  // A name without one of the bracketed types gets the normal inverse constants, as the last row
  // shows.
  for (const Plain& p : {Plain{"relay (normal inverse)", 0.02f, 0.14f}, Plain{"relay (very inverse)", 1, 13.5f},
                         Plain{"relay (extremely inverse)", 2, 80}, Plain{"relay (long time inverse)", 1, 120},
                         Plain{"relay", 0.02f, 0.14f}}) {
    SCOPED_TRACE(p.name);
    EXPECT_FLOAT_EQ(IecCurveConstants(p.name).alpha, p.alpha);
    EXPECT_FLOAT_EQ(IecCurveConstants(p.name).k, p.k);
  }
}

TEST(InverseTimeCurve, GroupAndCurveNumbers) {
  // Groups below 1 read as 1, curve numbers are held between 1 and the group's last curve, and
  // fractions are rounded to the nearest number, so 2.6 means curve 3.
  EXPECT_FLOAT_EQ(Time(0, 1, 100, 1, 1000), Time(1, 1, 100, 1, 1000));
  EXPECT_FLOAT_EQ(Time(-3, 2, 100, 1, 1000), Time(1, 2, 100, 1, 1000));
  EXPECT_FLOAT_EQ(Time(2, 20, 100, 1, 1000), Time(2, 5, 100, 1, 1000));
  EXPECT_FLOAT_EQ(Time(2, 0, 100, 1, 1000), Time(2, 1, 100, 1, 1000));
  EXPECT_FLOAT_EQ(Time(1.4f, 2.6f, 100, 1, 1000), Time(1, 3, 100, 1, 1000));
  // A group above 12 leaves the output as the caller set it.
  EXPECT_FLOAT_EQ(Time(13, 1, 100, 1, 1000), -99.0f);
  // 12.6 rounds to 13 and is refused like 13 itself.
  EXPECT_FLOAT_EQ(Time(12.6f, 1, 100, 1, 1000), -99.0f);
  EXPECT_FLOAT_EQ(Current(13, 1, 100, 1, 1), -99.0f);
}

TEST(InverseTimeCurve, NoOperationValues) {
  // There are two different answers for no operation: -1 for a current that is not positive, and
  // NoTripTime for a positive current that does not trip or a set current of 0. Callers have to
  // handle both.
  EXPECT_FLOAT_EQ(Time(1, 1, 100, 1, 0), -1);
  EXPECT_FLOAT_EQ(Time(1, 1, 100, 1, -5), -1);
  EXPECT_FLOAT_EQ(Time(1, 1, 0, 1, 500), NoTripTime);
  EXPECT_FLOAT_EQ(Time(1, 1, 100, 1, 100), NoTripTime);
  EXPECT_FLOAT_EQ(Time(1, 1, 100, 1, 90), NoTripTime);
  // Group 8 answers NoTripTime even for zero current, where groups 1 and 6 answer -1.
  EXPECT_FLOAT_EQ(Time(8, 1, 100, 1, 0), NoTripTime);
  EXPECT_FLOAT_EQ(Time(8, 1, 0, 1, 500), NoTripTime);
  EXPECT_FLOAT_EQ(Time(6, 3, 100, 1, 0), -1);
  EXPECT_FLOAT_EQ(Time(6, 3, -1, 1, 10), NoTripTime);
  // "recloser curve #8" operates below the setting: M^1.8 > 0.35 at M = 0.7.
  ExpectRelative(Time(3, 9, 100, 1, 70), RefPowerLaw(4.211, 0.013, 0.35, 1.8, 1, 0.7));
}

TEST(InverseTimeCurve, StartTimeCapsRealTimesOnly) {
  // 13.333 s capped at a start time of 5 s; a factor of 3 or less is no start time.
  EXPECT_FLOAT_EQ(Time(1, 4, 100, 1, 1000, 0, 5), 5);
  ExpectRelative(Time(1, 4, 100, 1, 1000, 0, 3), 13.3333);
  // The start time only shortens: 20 s is longer than the curve's 13.333 s and changes nothing.
  ExpectRelative(Time(1, 4, 100, 1, 1000, 0, 20), 13.3333);
  // Below the setting the curve does not operate, start time or not.
  EXPECT_FLOAT_EQ(Time(1, 1, 100, 1, 100, 0, 5), NoTripTime);
  EXPECT_FLOAT_EQ(Time(1, 1, 100, 1, 0, 0, 5), -1);
  EXPECT_FLOAT_EQ(Time(4, 1, 0, 1, 500, 0, 5), 0);
  EXPECT_FLOAT_EQ(Time(11, 1, 100, 1, 100, 0, 5), -1);
}

TEST(InverseTimeCurve, ShortTimesReadAtMostTheLargestPowerLawCurrent) {
  // Unbounded, the inverse would be 141^50 times the setting, too large for a float. The multiple
  // is held at e^20, about 4.85e8.
  ExpectRelative(Current(1, 1, 100, 1, 1e-3f), 100 * std::exp(20.0), 1e-5);
  // At or below the asymptote B TM + Ta the slow end: C^(1/p) Is.
  ExpectRelative(Current(2, 2, 100, 1, 0.18f), 100);
  // The asymptote is 0.013 x 0.5 = 0.0065 s, so 0.001 s lies below it and the result is 0.558 x
  // 100 = 55.8 A.
  ExpectRelative(Current(3, 9, 100, 0.5f, 0.001f), 100 * std::pow(0.35, 1 / 1.8));
}

struct PolynomialRef {
  int group;
  int curve;
  double a, b, c, d, e;
};
const std::vector<PolynomialRef> kPolynomial = {
    {4, 1, 0.0399, 0.2294, 0.5, 3.0094, 0.7222},  {4, 2, 0.0615, 0.7989, 0.34, -0.284, 4.0505},
    {4, 3, 0.0274, 2.2614, 0.3, -4.1899, 9.1272}, {4, 4, 0.1735, 0.6791, 0.8, -0.08, 0.1271},
    {5, 1, 0.004, 0.6379, 0.62, 1.7872, 0.2461},  {5, 2, 0.09, 0.7955, 0.1, -1.2885, 7.9586},
    {5, 3, 0.2078, 0.863, 0.8, -0.418, 0.1947},   {5, 4, 0.0428, 0.0609, 0.62, -0.001, 0.0221},
};

TEST(InverseTimeCurve, PolynomialCurvesMatchTheirFormulaBothWays) {
  for (const PolynomialRef& r : kPolynomial) {
    for (double tm : {0.3, 1.0, 4.0}) {
      for (double m : {1.5, 2.0, 4.0, 10.0, 30.0}) {
        SCOPED_TRACE("group " + std::to_string(r.group) + " curve " + std::to_string(r.curve) + " TM " +
                     std::to_string(tm) + " M " + std::to_string(m));
        const double t = RefPolynomial(r.a, r.b, r.c, r.d, r.e, tm, m, 0.02);
        ExpectRelative(Time(r.group, r.curve, 100, tm, 100 * m, 0.02f), t);
        // Newton stops at a residual of 0.5 ms.
        const double back = Current(r.group, r.curve, 100, tm, static_cast<float>(t), 0.02f);
        // Times are compared because the curves flatten: at M = 30 and TM 1, group 5 curve 4
        // changes by about 0.07 ms per multiple, so the allowed residual spans several multiples
        // of current.
        EXPECT_NEAR(RefPolynomial(r.a, r.b, r.c, r.d, r.e, tm, back / 100, 0.02), t, 0.0006);
      }
    }
  }
  ExpectRelative(Current(4, 1, 100, 1, 0.098228f), 1000);
}

TEST(InverseTimeCurve, PolynomialEdges) {
  // Any multiple above C gives a time, also below the setting.
  ExpectRelative(Time(4, 1, 100, 1, 80), RefPolynomial(0.0399, 0.2294, 0.5, 3.0094, 0.7222, 1, 0.8));
  // M = 0.5 equals C, where 1 / (M - C) has no value. A set current of 0 gives 0 here, not the
  // NoTripTime of the power-law groups.
  EXPECT_FLOAT_EQ(Time(4, 1, 100, 1, 50), -1);
  EXPECT_FLOAT_EQ(Time(4, 1, 0, 1, 50), 0);
  // At or above the time at M = 1 the current is the setting.
  EXPECT_FLOAT_EQ(Current(4, 1, 100, 1, 50), 100);
  // Below the fastest asymptote TM A + Ta no current operates the curve so fast: the fastest
  // end, never a current below the setting.
  for (int curve = 1; curve <= 4; ++curve) {
    SCOPED_TRACE(curve);
    // 0.02 s is below A for all four curves, the smallest being 0.0274.
    ExpectRelative(Current(4, curve, 100, 1, 0.02f), 100 * std::exp(20.0), 1e-5);
  }
}

TEST(InverseTimeCurve, TwoRangeCurveChangesConstantsAboveFour) {
  const double lowA = 52.95384, lowB = 0.923352, lowP = 2.11176;
  const double highA = 28.44709, highB = 1.007587, highP = 1.70216;
  ExpectRelative(Time(6, 3, 100, 1, 400), RefPowerLaw(lowA, lowB, 1, lowP, 1, 4));
  // The ranges do not meet: the time steps up from 3.918 s at exactly 4 to 3.975 s just above it,
  // so a wrong choice of range exceeds the margin.
  ExpectRelative(Time(6, 3, 100, 1, 400.01f), RefPowerLaw(highA, highB, 1, highP, 1, 4.0001));
  // The current of a time is the low-range one while it stays at or below 4 Is.
  const double slow = RefPowerLaw(lowA, lowB, 1, lowP, 1, 3);
  ExpectRelative(Current(6, 3, 100, 1, static_cast<float>(slow)), 300);
  const double fast = RefPowerLaw(highA, highB, 1, highP, 1, 9);
  // The low-range constants would place this 1.70 s at about 7.4 Is, outside their range, so the
  // high-range result of 9 Is applies.
  ExpectRelative(Current(6, 3, 100, 1, static_cast<float>(fast)), 900);
  // Curve 4 has one range; curve 2 is the "inverse" pair.
  ExpectRelative(Time(6, 4, 100, 2, 900), RefPowerLaw(58.13214, 0.166533, 1, 2.1346, 2, 9));
  // With p = 0.001 the divisor M^p - 1 is only 0.0022 at M = 9, and the negative b shortens the
  // time: 2 x (3.128 - 0.253) = 5.75 s.
  ExpectRelative(Time(6, 2, 100, 2, 900), RefPowerLaw(0.006881, -0.252552, 1, 0.001, 2, 9));
  ExpectRelative(Time(6, 2, 100, 2, 300), RefPowerLaw(0.005934, 0.418944, 1, 0.001, 2, 3));
}

TEST(InverseTimeCurve, FixedAdderCurves) {
  struct Ref {
    int curve;
    double a, b, p;
  };
  for (const Ref& r : {Ref{1, 0.2663, 0.03393, 1.2969}, Ref{2, 5.6143, 2.18592, 1}, Ref{3, 0.4794, 0.21359, 1.5625},
                       Ref{4, 0.3022, 0.1284, 0.5}, Ref{5, 8.9341, 0.17966, 2.0938}, Ref{6, 5.4678, 0.10814, 2.0469},
                       Ref{7, 7.7624, 0.02758, 2.0938}, Ref{8, 1.4636, 0, 1.0469}, Ref{9, 8.2506, 0, 2.0469}}) {
    for (double m : {1.3, 4.0, 17.0}) {
      SCOPED_TRACE("curve " + std::to_string(r.curve) + " M " + std::to_string(m));
      // The 0.028 s is added after the multiplier, like the adder. Curve 3 at TM 1 and M 10
      // without adder gives 0.0135 + 0.2136 + 0.028 = 0.2551 s.
      const double t = 0.7 * r.a / (std::pow(m, r.p) - 1) + 0.7 * r.b + 0.028 + 0.1;
      ExpectRelative(Time(8, r.curve, 100, 0.7f, 100 * m, 0.1f), t);
      ExpectRelative(Current(8, r.curve, 100, 0.7f, static_cast<float>(t), 0.1f), 100 * m, 2e-4);
    }
  }
  // "B" = 0, at or below the fixed part of the time, and very fast times: absolute amperes.
  EXPECT_FLOAT_EQ(Current(8, 1, 100, 0, 1), 1);
  // The fixed part is 0.03393 + 0.028 = 0.0619 s, so no current gives 0.05 s; the answer is 1 A,
  // not 1 x Is.
  EXPECT_FLOAT_EQ(Current(8, 1, 100, 1, 0.05f), 1);
  // Only about 0.0001 s remains above the fixed part, which would mean some nine million times the
  // setting; the result stops at 3.2e6 A.
  EXPECT_FLOAT_EQ(Current(8, 4, 100, 1, 0.1285f + 0.028f + 1e-6f), 3.2e6f);
}

TEST(InverseTimeCurve, MotorOverload) {
  // Both currents exceed 8 times the setting, so they share one time.
  ExpectRelative(Time(11, 1, 100, 1, 1000), Time(11, 1, 100, 1, 2000), 1e-7);
  EXPECT_FLOAT_EQ(Time(11, 1, 100, 1, 100), -1);
  // The adder of 3.5 s has no effect on this curve.
  EXPECT_FLOAT_EQ(Time(11, 1, 100, 2, 400, 3.5f), Time(11, 1, 100, 2, 400));
  ExpectRelative(Time(11, 1, 100, 2, 400), RefMotor(2, 4));
  ExpectRelative(Current(11, 1, 100, 2, static_cast<float>(RefMotor(2, 4))), 400);
  EXPECT_FLOAT_EQ(Current(11, 1, 100, 2, 0), 1);
  // The current is held at 8 times the setting.
  EXPECT_FLOAT_EQ(Current(11, 1, 100, 2, 1e-4f), 800);
}

}  // namespace
}  // namespace netprot
