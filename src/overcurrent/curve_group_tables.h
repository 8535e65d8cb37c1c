#pragma once

#include <string_view>

namespace netprot {

// The curve groups of a "PGQ Overcurrent relay" element: their display names, curve
// names, time-multiplier limits and curve constants.

inline constexpr int kCurveGroupCount = 12;
inline constexpr int kIeeeGroup = 2;
inline constexpr int kAbbGroup = 3;
inline constexpr int kMicGroup = 6;
inline constexpr int kBaslerGroup = 8;
inline constexpr int kMotorGroup = 11;
inline constexpr int kUserEquationGroup = 12;

struct CurveFamilyLimit {
  float highest = 1;
  float lowest = 1;
};
// The time-multiplier range of a group; 1 and 1 outside 1..12.
CurveFamilyLimit CurveFamilyLimits(int group);

// The name the settings window lists for a group; empty outside 1..12.
std::string_view CurveGroupName(int group);
// The number of built-in curves of a group: 0 for the user group (its curves are the
// user equations) and outside 1..12.
int CurveGroupSize(int group);
// The name of curve n (1-based) of a built-in group; empty outside the group's curves.
std::string_view BuiltInCurveName(int group, int curve);

// The constants of the plain inverse-time relays chosen by their type name, for
// t = TMS k / (M^alpha - 1).
struct IecConstants {
  float alpha = 0.02f;
  float k = 0.14f;
};
IecConstants IecCurveConstants(std::string_view typeName);

// Curve constants by form. They are constants of the curve, not the settings "B" and "C".

// t = TM (A / (M^p - C) + B) + Ta.
struct PowerLawConstants {
  float a, b, c, p;
};
// Groups 1, 2, 3, 7, 9 and 10; the curve must lie inside the group.
PowerLawConstants PowerLawCurve(int group, int curve);

// The power law with C = 1 whose constants change at M = 4 (group 6).
struct TwoRangeConstants {
  PowerLawConstants low;   // M <= 4
  PowerLawConstants high;  // M > 4
};
TwoRangeConstants TwoRangeCurve(int curve);

// t = TM (A + B u + D u^2 + E u^3) + Ta with u = 1 / (M - C) (groups 4 and 5).
struct PolynomialConstants {
  float a, b, c, d, e;
};
PolynomialConstants PolynomialCurve(int group, int curve);

// t = TM A / (M^p - C) + TM B + K + Ta (group 8).
struct FixedAdderConstants {
  float a, b, c, p, k;
};
FixedAdderConstants FixedAdderCurve(int curve);

// t = TM P1 / (P2 m^2 + P3 m) with m = min(M, 8) - 1; the time adder does not apply
// (group 11).
struct MotorOverloadConstants {
  double p1, p2, p3;
  double largestMultiple;
};
MotorOverloadConstants MotorOverloadCurve();

}  // namespace netprot
