#include "settings/pgq_help.h"

#include <array>

#include "model/text/number_text.h"
#include "overcurrent/curve_group_tables.h"

namespace netprot {

namespace {

struct HelpGroup {
  std::string_view button;
  std::string_view multiplier;  // the symbol of the time multiplier in the equation
  std::string_view range;
};

constexpr std::array<HelpGroup, kPgqHelpGroups> kHelpGroups{{
    {"IEC", "TD", "time multiplier (TD) range: 0.01 - 100  ( B in the parameter window)"},
    {"IEEE C37.112", "TD", "time multiplier (TD) range: 0.5 - 100  ( B in the parameter window)"},
    {"ABB", "n", "time multiplier (n) range: 0.5 - 100  ( B in the parameter window)"},
    {"ANSI", "M", "multiplier (M) range: 0.01 - 100  ( B in the parameter window)"},
    {"IAC", "M", "multiplier (M) range: 0.01 - 100  ( B in the parameter window)"},
    {"MIC", "TD", "time multiplier (TD) range: 0.05 - 100  ( B in the parameter window)"},
    {"IEEE C37.112 v1", "TD", "time multiplier (TD) range: 0.01 - 100  ( B in the parameter window)"},
    {"Basler", "D", "time multiplier (D) range: 0.0 - 100  ( B in the parameter window)"},
    {"NOJA ANSI", "TM", "time multiplier (TM) range: 0.01 - 100  ( B in the parameter window)"},
    {"IEEE C37.112 v2", "TM", "time multiplier (TM) range: 0.01 - 100  ( B in the parameter window)"},
    {"GE Motor", "Curve_Multiplier", "time multiplier (Curve_Multiplier) range: 1 - 100  ( B in the parameter window)"},
}};

const HelpGroup* HelpGroupOf(int group) {
  return group >= 1 && group <= kPgqHelpGroups ? &kHelpGroups[static_cast<std::size_t>(group - 1)] : nullptr;
}

std::string Constant(double value) { return FormatGeneral(value, 10, 7); }

// "k  name" padded to a column, then the constants.
std::string CurveLine(int group, int curve, std::initializer_list<double> constants) {
  std::string line =
      (curve < 10 ? " " : "") + std::to_string(curve) + "  " + std::string(BuiltInCurveName(group, curve));
  line.resize(28, ' ');
  for (double c : constants) line += Constant(c);
  return line;
}

// The names of the constants right-aligned over their columns.
std::string Heading(std::initializer_list<std::string_view> names) {
  std::string line = "curve";
  line.resize(28, ' ');
  for (std::string_view name : names) line += std::string(10 - name.size(), ' ') + std::string(name);
  return line;
}

}  // namespace

std::string_view PgqHelpButtonCaption(int group) {
  const HelpGroup* g = HelpGroupOf(group);
  return g != nullptr ? g->button : std::string_view();
}

std::string_view PgqHelpRangeText(int group) {
  const HelpGroup* g = HelpGroupOf(group);
  return g != nullptr ? g->range : std::string_view();
}

std::vector<std::string> PgqHelpPage(int group) {
  const HelpGroup* g = HelpGroupOf(group);
  if (g == nullptr) return {};
  const std::string s(g->multiplier);
  std::vector<std::string> page = {"Group " + std::to_string(group) + ": " + std::string(CurveGroupName(group)), ""};
  const std::string current = group == 4 || group == 5 ? "I" : "M";
  switch (group) {
    case 4:
    case 5:
      page.push_back("t = M * ( A + B / (I - C) + D / (I - C)^2 + E / (I - C)^3 )");
      break;
    case kMicGroup:
      page.push_back("t = TD * ( A / (M^p - C) + B ),  constants for M <= 4 and for M > 4");
      break;
    case kBaslerGroup:
      page.push_back("t = D * ( A / (M^p - C) + B ) + K");
      break;
    case kMotorGroup:
      page.push_back("t = Curve_Multiplier * P1 / ( P2 (M - 1)^2 + P3 (M - 1) ),  M at most 8");
      break;
    default:
      page.push_back("t = " + s + " * ( A / (M^p - C) + B )");
      break;
  }
  page.push_back("");
  page.push_back("t   operating time (s)");
  page.push_back(s + "   time multiplier setting");
  page.push_back(current + "   multiples of the set current (I / Is)");
  page.push_back("");
  const int curves = CurveGroupSize(group);
  switch (group) {
    case 4:
    case 5:
      page.push_back(Heading({"A", "B", "C", "D", "E"}));
      for (int k = 1; k <= curves; ++k) {
        const PolynomialConstants c = PolynomialCurve(group, k);
        page.push_back(CurveLine(group, k, {c.a, c.b, c.c, c.d, c.e}));
      }
      break;
    case kMicGroup:
      page.push_back(Heading({"A", "B", "C", "p"}));
      for (int k = 1; k <= curves; ++k) {
        const TwoRangeConstants c = TwoRangeCurve(k);
        page.push_back(CurveLine(group, k, {c.low.a, c.low.b, c.low.c, c.low.p}) + "   M <= 4");
        page.push_back(CurveLine(group, k, {c.high.a, c.high.b, c.high.c, c.high.p}) + "   M > 4");
      }
      break;
    case kBaslerGroup:
      page.push_back(Heading({"A", "B", "C", "p", "K"}));
      for (int k = 1; k <= curves; ++k) {
        const FixedAdderConstants c = FixedAdderCurve(k);
        page.push_back(CurveLine(group, k, {c.a, c.b, c.c, c.p, c.k}));
      }
      break;
    case kMotorGroup: {
      const MotorOverloadConstants c = MotorOverloadCurve();
      page.push_back(Heading({"P1", "P2", "P3"}));
      page.push_back(CurveLine(group, 1, {c.p1, c.p2, c.p3}));
      break;
    }
    default:
      page.push_back(Heading({"A", "B", "C", "p"}));
      for (int k = 1; k <= curves; ++k) {
        const PowerLawConstants c = PowerLawCurve(group, k);
        page.push_back(CurveLine(group, k, {c.a, c.b, c.c, c.p}));
      }
      break;
  }
  return page;
}

std::optional<int> PgqHelpGroupAfterKey(int shown, PgqHelpKey key) {
  if (key == PgqHelpKey::Other) return std::nullopt;
  if (shown < 1 || shown > kPgqHelpGroups) return 1;
  if (key == PgqHelpKey::Up) return shown > 1 ? std::optional<int>(shown - 1) : std::nullopt;
  return shown % kPgqHelpGroups + 1;
}

}  // namespace netprot
