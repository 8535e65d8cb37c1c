#include "overcurrent/inverse_time_curve.h"

#include <algorithm>
#include <cmath>

#include "numeric/rounding.h"
#include "overcurrent/curve_group_tables.h"
#include "overcurrent/curve_math.h"
#include "overcurrent/user_equation.h"

namespace netprot {

namespace {

// The largest exponent of a power-law current: a very short time reads at most e^20 Is.
constexpr double kLargestCurrentExponent = 20.0;

// The settings after rounding and the group's limits.
struct Evaluation {
  int group = 1;
  int curve = 1;
  double is = 0;
  double tm = 0;
  double ta = 0;
};

// Power law: t = TM (A / (M^p - C) + B) + Ta.
double PowerLawTime(const PowerLawConstants& k, const Evaluation& e, double current) {
  if (current <= 0) return -1.0;
  if (e.is <= 0) return NoTripTime;
  const double mp = std::exp(k.p * std::log(current / e.is));
  if (mp <= k.c) return NoTripTime;
  return e.tm * (k.a / (mp - k.c) + k.b) + e.ta;
}

// A time at or below the asymptote B TM + Ta reads C^(1/p) Is, the slow end of the curve.
double PowerLawCurrent(const PowerLawConstants& k, const Evaluation& e, double time, bool capped) {
  const double y = time - k.b * e.tm - e.ta;
  const double z = y > 0 ? e.tm * k.a / y + k.c : k.c;
  double w = std::log(z) / k.p;
  if (capped) w = std::min(w, kLargestCurrentExponent);
  return std::exp(w) * e.is;
}

// The power law whose constants change above M = 4.
constexpr double kRangeLimit = 4.0;

double TwoRangeTime(const TwoRangeConstants& k, const Evaluation& e, double current) {
  if (current <= 0) return -1.0;
  if (e.is <= 0) return NoTripTime;
  return PowerLawTime(current / e.is <= kRangeLimit ? k.low : k.high, e, current);
}

double TwoRangeCurrent(const TwoRangeConstants& k, const Evaluation& e, double time) {
  const double low = PowerLawCurrent(k.low, e, time, false);
  if (e.curve != 2 && e.curve != 3) return low;
  return low <= kRangeLimit * e.is ? low : PowerLawCurrent(k.high, e, time, false);
}

// Polynomial: t = TM (A + B u + D u^2 + E u^3) + Ta with u = 1 / (M - C).
double Polynomial(const PolynomialConstants& k, double u) { return k.a + u * (k.b + u * (k.d + u * k.e)); }

double PolynomialTime(const PolynomialConstants& k, const Evaluation& e, double current) {
  if (e.is <= 0) return 0.0;
  const double shifted = current / e.is - k.c;
  if (shifted <= 0) return -1.0;
  return e.tm * Polynomial(k, 1.0 / shifted) + e.ta;
}

// Newton's method on u, started from the quartic that matches the curve at M = 1.
double PolynomialCurrent(const PolynomialConstants& k, const Evaluation& e, double time) {
  constexpr int kMostSteps = 10;
  constexpr double kResidual = 0.0005;
  const double u1 = 1.0 / (1.0 - k.c);
  const double t1 = e.tm * Polynomial(k, u1);
  if (time - e.ta >= t1) return e.is;

  const double y = time - e.tm * k.a - e.ta;
  const double slope = (t1 - e.tm * k.a) / (u1 * u1 * u1 * u1);
  double u = (y < 0 || slope <= 0) ? 1.0 : std::sqrt(std::sqrt(y / slope));
  for (int step = 0; step < kMostSteps; ++step) {
    const double f = (time - e.ta) - e.tm * Polynomial(k, u);
    const double derivative = -e.tm * (k.b + u * (2.0 * k.d + 3.0 * k.e * u));
    if (derivative == 0) break;
    u -= f / derivative;
    if (std::fabs(f) < kResidual) break;
  }
  // A time below the curve's fastest asymptote has no current on it: it reads the
  // fastest end rather than a current at or below C Is.
  if (!(u > 0) || !std::isfinite(u)) return std::exp(kLargestCurrentExponent) * e.is;
  return (1.0 / u + k.c) * e.is;
}

// Power law with a fixed adder: t = TM A / (M^p - C) + TM B + K + Ta. The current limits
// are absolute amperes.
constexpr double kNoCurrent = 1.0;
constexpr double kLargestFixedAdderExponent = 15.0;
constexpr double kLargestFixedAdderCurrent = 3.2e6;

double FixedAdderTime(const FixedAdderConstants& k, const Evaluation& e, double current) {
  if (current <= 0 || e.is <= 0) return NoTripTime;
  const double mp = std::exp(k.p * std::log(current / e.is));
  if (mp <= k.c) return NoTripTime;
  return e.tm * k.a / (mp - k.c) + e.tm * k.b + k.k + e.ta;
}

double FixedAdderCurrent(const FixedAdderConstants& k, const Evaluation& e, double time) {
  if (e.tm <= 0) return kNoCurrent;
  const double y = time - k.k - k.b * e.tm - e.ta;
  if (y <= 0) return kNoCurrent;
  const double w = std::log(e.tm * k.a / y + k.c) / k.p;
  if (w >= kLargestFixedAdderExponent) return kLargestFixedAdderCurrent;
  return std::exp(w) * e.is;
}

// Motor overload, the multiple held at 8; the time adder does not apply.
double MotorTime(const Evaluation& e, double current) {
  if (current <= 0 || e.is <= 0 || current <= e.is) return -1.0;
  const MotorOverloadConstants k = MotorOverloadCurve();
  const double m = std::min(current / e.is, k.largestMultiple) - 1.0;
  return e.tm * k.p1 / (k.p2 * m * m + k.p3 * m);
}

double MotorCurrent(const Evaluation& e, double time) {
  if (time <= 0) return kNoCurrent;
  const MotorOverloadConstants k = MotorOverloadCurve();
  const double q = k.p3 * k.p3 + 4.0 * e.tm * k.p1 * k.p2 / time;
  if (q < 0) return kNoCurrent;
  const double x = std::min((std::sqrt(q) - k.p3) / (2.0 * k.p2), k.largestMultiple - 1.0);
  return (x + 1.0) * e.is;
}

// The built-in curve of the group, read in the direction asked: x is the current or the time.
double BuiltIn(CurveDirection direction, const Evaluation& e, double x) {
  const bool time = direction == CurveDirection::Time;
  switch (e.group) {
    case 4:
    case 5: {
      const PolynomialConstants k = PolynomialCurve(e.group, e.curve);
      return time ? PolynomialTime(k, e, x) : PolynomialCurrent(k, e, x);
    }
    case kMicGroup: {
      const TwoRangeConstants k = TwoRangeCurve(e.curve);
      return time ? TwoRangeTime(k, e, x) : TwoRangeCurrent(k, e, x);
    }
    case kBaslerGroup: {
      const FixedAdderConstants k = FixedAdderCurve(e.curve);
      return time ? FixedAdderTime(k, e, x) : FixedAdderCurrent(k, e, x);
    }
    case kMotorGroup:
      return time ? MotorTime(e, x) : MotorCurrent(e, x);
    default: {
      const PowerLawConstants k = PowerLawCurve(e.group, e.curve);
      return time ? PowerLawTime(k, e, x) : PowerLawCurrent(k, e, x, true);
    }
  }
}

// Group 12: curve n is the n-th user equation; at or below the set current it does not
// operate.
void UserGroupCurve(CurveDirection direction, bool warmStart, float& current, float& time, const Evaluation& e,
                    std::span<UserEquation* const> equations) {
  const bool timeDirection = direction == CurveDirection::Time;
  if (e.curve == 0) {  // no user equations
    if (timeDirection)
      time = -2.0f;
    else
      current = 1.0f;
    return;
  }
  UserEquation* equation = equations[static_cast<std::size_t>(e.curve - 1)];
  if (equation == nullptr) {
    (timeDirection ? time : current) = -1.0f;
  } else if (timeDirection) {
    time =
        equation->CalculateTime(static_cast<float>(e.is), static_cast<float>(e.tm), static_cast<float>(e.ta), current);
  } else {
    equation->CalculateCurrent(warmStart, current, static_cast<float>(e.is), static_cast<float>(e.tm),
                               static_cast<float>(e.ta), time);
  }
}

int CurveInGroup(int group, float curve, int userEquations) {
  if (group == kMotorGroup) return 1;
  const int last = group == kUserEquationGroup ? userEquations : CurveGroupSize(group);
  if (last < 1) return 0;
  return std::clamp(RoundHalfEven(curve), 1, last);
}

}  // namespace

void InverseTimeCurve(CurveDirection direction, bool warmStart, float& current, float& time,
                      const CurveSettings& settings, std::span<UserEquation* const> equations) {
  Evaluation e;
  e.group = RoundHalfEven(settings.group);
  if (e.group > kCurveGroupCount) return;
  e.group = std::max(e.group, 1);
  e.curve = CurveInGroup(e.group, settings.curve, static_cast<int>(equations.size()));
  e.is = settings.setCurrent;
  e.ta = settings.timeAdder;
  e.tm = settings.timeMultiplier;
  if (e.group != kMotorGroup) {
    const CurveFamilyLimit limits = CurveFamilyLimits(e.group);
    e.tm = std::clamp(e.tm, static_cast<double>(limits.lowest), static_cast<double>(limits.highest));
  }
  // The ABB multiplier is a time dial.
  if (e.group == kAbbGroup) e.tm = (14.0 * e.tm - 5.0) / 9.0;

  if (e.group == kUserEquationGroup)
    UserGroupCurve(direction, warmStart, current, time, e, equations);
  else if (direction == CurveDirection::Current)
    current = SaturatedSingle(BuiltIn(direction, e, time));
  else
    time = SaturatedSingle(BuiltIn(direction, e, current));
  if (direction != CurveDirection::Time) return;
  // The start time caps real operating times only: a curve that does not operate never
  // trips at the start time.
  const bool operates = time > 0 && time != NoTripTime;
  if (operates && settings.factor > kLargestStartFactor && time > settings.factor) time = settings.factor;
}

}  // namespace netprot
