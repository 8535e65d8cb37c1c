/*
 * Holds the constants of the built-in inverse-time curves as compile-time tables and hands them
 * out by 1-based group and curve number. PowerLawRows and PolynomialRows map a group to its table,
 * and an empty span tells the caller that the group uses another formula. The size and name
 * lookups try those two first, then the groups with constants of their own. Outside the ranges the
 * name lookups give an empty name, while the constant lookups fall back to an existing row.
 */
#include "overcurrent/curve_group_tables.h"

#include <array>
#include <span>

#include "model/kinds/relays.h"
namespace netprot {

namespace {

struct GroupRow {
  std::string_view name;
  float lowest;
};

// The position is the group number less one, so the order must agree with the cases of
// PowerLawRows and PolynomialRows and with the group constants of the header: "NOJA ANSI" at index
// 8 is group 9.
constexpr std::array<GroupRow, kCurveGroupCount> kGroups{{
    {"IEC", 0.01f},
    {"IEEE C37.112", 0.5f},
    {"ABB", 0.5f},
    {"ANSI", 0.01f},
    {"IAC", 0.01f},
    {"MIC", 0.05f},
    {"IEEE C37.112(variant 1)", 0.01f},
    {"Basler", 0.0f},
    {"NOJA ANSI", 0.01f},
    {"IEEE C37.112(variant 2)", 0.01f},
    {"GE Motor", 1.0f},
    {"User group", 0.01f},
}};
constexpr float kHighestMultiplier = 100.0f;

template <typename Constants>
struct Named {
  std::string_view name;
  Constants constants;
};

using PowerLawRow = Named<PowerLawConstants>;

constexpr std::array<PowerLawRow, 6> kIec{{
    {"standard inv.", {0.14f, 0, 1, 0.02f}},
    {"very inverse", {13.5f, 0, 1, 1}},
    {"Extremely inv.", {80, 0, 1, 2}},
    {"Long-time inv.", {120, 0, 1, 1}},
    {"Short-time inv.", {0.05f, 0, 1, 0.04f}},
    {"Inverse", {9.4f, 0, 1, 0.7f}},
}};

constexpr std::array<PowerLawRow, 5> kIeee{{
    {"moderately inv.", {0.0104f, 0.0226f, 1, 0.02f}},
    {"inverse", {5.95f, 0.18f, 1, 2}},
    {"very inverse", {3.88f, 0.0963f, 1, 2}},
    {"extremely inv.", {5.67f, 0.0352f, 1, 2}},
    {"Short-time inv.", {0.00342f, 0.00262f, 1, 0.02f}},
}};

// Shared by "ABB" and "NOJA ANSI".
constexpr std::array<PowerLawRow, 9> kAbb{{
    {"extremely inv.", {6.407f, 0.025f, 1, 2}},
    {"very inverse", {2.855f, 0.0712f, 1, 2}},
    {"inverse", {0.0086f, 0.0185f, 1, 0.02f}},
    {"short-time inv.", {0.00172f, 0.0037f, 1, 0.02f}},
    {"Short-time ext.inv.", {1.281f, 0.005f, 1, 2}},
    {"long-time ext.inv.", {64.07f, 0.25f, 1, 2}},
    {"long-time very inv.", {28.55f, 0.712f, 1, 2}},
    {"long-time inverse", {0.086f, 0.185f, 1, 0.02f}},
    {"recloser curve #8", {4.211f, 0.013f, 0.35f, 1.8f}},
}};

constexpr std::array<PowerLawRow, 7> kIeeeVariant1{{
    {"moderately inv.", {0.0515f, 0.114f, 1, 0.02f}},
    {"very inverse", {19.61f, 0.491f, 1, 2}},
    {"extremely inv.", {28.2f, 0.1217f, 1, 2}},
    {"inverse", {0.0086f, 0.0185f, 1, 0.02f}},
    {"long-time inverse", {0.086f, 0.185f, 1, 0.02f}},
    {"l-t very inverse", {28.55f, 0.712f, 1, 2}},
    {"l-t extremely inverse", {64.07f, 0.25f, 1, 2}},
}};

constexpr std::array<PowerLawRow, 7> kIeeeVariant2{{
    {"inverse", {8.9341f, 0.17966f, 1, 2.0938f}},
    {"short inverse", {0.2663f, 0.03393f, 1, 1.2969f}},
    {"long inverse", {5.6143f, 2.18592f, 1, 1}},
    {"definite inverse", {0.4797f, 0.21359f, 1, 1.5625f}},
    {"moderately inv.", {0.0103f, 0.0228f, 1, 0.02f}},
    {"very inverse", {3.922f, 0.0982f, 1, 2}},
    {"extremely inv.", {5.64f, 0.0243f, 1, 2}},
}};

// Each row holds the constants up to M = 4 first, then those above. For "inverse" the two sets
// nearly meet there, with about 4.70 s and 4.71 s, despite the negative B of the second.
constexpr std::array<Named<TwoRangeConstants>, 4> kMic{{
    {"BS142 inverse", {{0.14f, 0, 1, 0.02f}, {0.14f, 0, 1, 0.02f}}},
    {"inverse", {{0.005934f, 0.418944f, 1, 0.001f}, {0.006881f, -0.252552f, 1, 0.001f}}},
    {"veryinverse", {{52.95384f, 0.923352f, 1, 2.11176f}, {28.44709f, 1.007587f, 1, 1.70216f}}},
    {"extremely inv.", {{58.13214f, 0.166533f, 1, 2.1346f}, {58.13214f, 0.166533f, 1, 2.1346f}}},
}};

using PolynomialRow = Named<PolynomialConstants>;

// The order is A, B, C, D, E, where C shifts M and is no factor of u. At M = 5 the first row has u
// = 1 / 4.5 and gives about 0.247 s for a multiplier of 1.
constexpr std::array<PolynomialRow, 4> kAnsi{{
    {"ANSI extremely inv.", {0.0399f, 0.2294f, 0.5f, 3.0094f, 0.7222f}},
    {"ANSI very inverse", {0.0615f, 0.7989f, 0.34f, -0.284f, 4.0505f}},
    {"ANSI normally inv.", {0.0274f, 2.2614f, 0.3f, -4.1899f, 9.1272f}},
    {"ANSI moderat. inv.", {0.1735f, 0.6791f, 0.8f, -0.08f, 0.1271f}},
}};

constexpr std::array<PolynomialRow, 4> kIac{{
    {"extremely inv.", {0.004f, 0.6379f, 0.62f, 1.7872f, 0.2461f}},
    {"very inverse", {0.09f, 0.7955f, 0.1f, -1.2885f, 7.9586f}},
    {"inverse", {0.2078f, 0.863f, 0.8f, -0.418f, 0.1947f}},
    {"short inverse", {0.0428f, 0.0609f, 0.62f, -0.001f, 0.0221f}},
}};

// Curve 3 has A = 0.4794, unlike the 0.4797 of the "definite inverse" of group 10.
constexpr std::array<Named<FixedAdderConstants>, 9> kBasler{{
    {"short inv.", {0.2663f, 0.03393f, 1, 1.2969f, 0.028f}},
    {"long inverse", {5.6143f, 2.18592f, 1, 1, 0.028f}},
    {"definite time", {0.4794f, 0.21359f, 1, 1.5625f, 0.028f}},
    {"moderately inv.", {0.3022f, 0.1284f, 1, 0.5f, 0.028f}},
    {"inverse", {8.9341f, 0.17966f, 1, 2.0938f, 0.028f}},
    {"very inverse", {5.4678f, 0.10814f, 1, 2.0469f, 0.028f}},
    {"extremely inv.", {7.7624f, 0.02758f, 1, 2.0938f, 0.028f}},
    {"BS142 Very inv.", {1.4636f, 0, 1, 1.0469f, 0.028f}},
    {"BS142 Extr.inv.", {8.2506f, 0, 1, 2.0469f, 0.028f}},
}};

constexpr std::string_view kMotorCurveName = "standard overload";
// The last value is the multiple beyond which the curve stays flat: at M = 8, m is 7, and
// 2.2116623 / (0.02530337 * 49 + 0.05054758 * 7) gives about 1.39 s for a multiplier of 1.
constexpr MotorOverloadConstants kMotor{2.2116623, 0.02530337, 0.05054758, 8.0};

std::span<const PowerLawRow> PowerLawRows(int group) {
  switch (group) {
    case 1:
      return kIec;
    case 2:
      return kIeee;
    case 3:
    case 9:
      return kAbb;
    case 7:
      return kIeeeVariant1;
    case 10:
      return kIeeeVariant2;
    default:
      return {};
  }
}

std::span<const PolynomialRow> PolynomialRows(int group) {
  if (group == 4) return kAnsi;
  if (group == 5) return kIac;
  return {};
}

// The 0-based row of curve n in a table of `size` rows, the nearest row outside.
template <typename Row>
const Row& RowOf(std::span<const Row> rows, int curve) {
  // The table must not be empty, or the index would fall outside the span. With five rows, curve 0
  // reads row 1 and curve 9 reads row 5.
  const int last = static_cast<int>(rows.size());
  const int n = curve < 1 ? 1 : (curve > last ? last : curve);
  return rows[static_cast<std::size_t>(n - 1)];
}

}  // namespace

CurveFamilyLimit CurveFamilyLimits(int group) {
  if (group < 1 || group > kCurveGroupCount) return {};
  return {kHighestMultiplier, kGroups[static_cast<std::size_t>(group - 1)].lowest};
}

std::string_view CurveGroupName(int group) {
  if (group < 1 || group > kCurveGroupCount) return {};
  return kGroups[static_cast<std::size_t>(group - 1)].name;
}

// The user group matches no branch and so has 0 curves, which also makes BuiltInCurveName return
// an empty name for it.
int CurveGroupSize(int group) {
  if (const auto rows = PowerLawRows(group); !rows.empty()) return static_cast<int>(rows.size());
  if (const auto rows = PolynomialRows(group); !rows.empty()) return static_cast<int>(rows.size());
  if (group == kMicGroup) return static_cast<int>(kMic.size());
  if (group == kBaslerGroup) return static_cast<int>(kBasler.size());
  if (group == kMotorGroup) return 1;
  return 0;
}

std::string_view BuiltInCurveName(int group, int curve) {
  if (curve < 1 || curve > CurveGroupSize(group)) return {};
  const auto index = static_cast<std::size_t>(curve - 1);
  if (const auto rows = PowerLawRows(group); !rows.empty()) return rows[index].name;
  if (const auto rows = PolynomialRows(group); !rows.empty()) return rows[index].name;
  if (group == kMicGroup) return kMic[index].name;
  if (group == kBaslerGroup) return kBasler[index].name;
  return kMotorCurveName;
}

IecConstants IecCurveConstants(std::string_view typeName) {
  // The exponent comes first here and k second, the reverse of A and p in kIec, whose first four
  // rows hold the same pairs.
  if (typeName == kRelayVeryInverse) return {1.0f, 13.5f};
  if (typeName == kRelayExtremelyInverse) return {2.0f, 80.0f};
  if (typeName == kRelayLongTimeInverse) return {1.0f, 120.0f};
  return {};  // the normal inverse relay and any other name
}

// A group without a power-law table gets the IEC standard inverse constants, and a curve number
// outside the table gets the nearest row: group 2, curve 9 gives "Short-time inv.".
PowerLawConstants PowerLawCurve(int group, int curve) {
  const auto rows = PowerLawRows(group);
  return rows.empty() ? kIec[0].constants : RowOf(rows, curve).constants;
}

// The template argument is spelled out because an array does not deduce as a span.
TwoRangeConstants TwoRangeCurve(int curve) { return RowOf<Named<TwoRangeConstants>>(kMic, curve).constants; }

PolynomialConstants PolynomialCurve(int group, int curve) {
  const auto rows = PolynomialRows(group);
  return rows.empty() ? kAnsi[0].constants : RowOf(rows, curve).constants;
}

FixedAdderConstants FixedAdderCurve(int curve) { return RowOf<Named<FixedAdderConstants>>(kBasler, curve).constants; }

MotorOverloadConstants MotorOverloadCurve() { return kMotor; }

}  // namespace netprot
