/*
 * Builds the text of a help page for one curve group, its button caption and range text, and
 * decides which group a key press leads to. The fixed texts come from a table indexed by group
 * number, while the constants are read from the curve group tables at each call. A page is put
 * together from top to bottom: heading, equation, symbols, then a table whose column widths are
 * measured before its first line is written. Group numbers start at 1, and one outside the table
 * gives empty results.
 */
#include "settings/pgq_help.h"

#include <algorithm>
#include <array>

#include "model/text/number_text.h"
#include "overcurrent/curve_group_tables.h"

namespace netprot {

namespace {

// Holds views of string literals, so copies are cheap and nothing needs freeing.
struct HelpGroup {
  std::string_view button;
  std::string_view multiplier;  // the symbol of the time multiplier in the equation
  std::string_view range;
};

// The position is the group number less one, so the order must not change. Leaving an entry out
// would still compile and give the last group empty texts.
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

// The one place that checks the group range; callers test for null instead of checking the number
// again.
const HelpGroup* HelpGroupOf(int group) {
  return group >= 1 && group <= kPgqHelpGroups ? &kHelpGroups[static_cast<std::size_t>(group - 1)] : nullptr;
}

// One curve of a group's table: its number and name, its constants and, for the groups
// whose constants change with the current, the range they hold for.
struct CurveRow {
  int curve = 0;
  // In the same order as the column names handed to AppendCurveTable, which pairs them by index.
  std::vector<double> constants;
  // Empty for a curve with one set of constants; its line then ends after the last constant.
  std::string range;
};

std::string NumberedCurveName(int group, int curve) {
  // The blank before a one-digit number keeps the names aligned: " 9  " and "10  " both take four
  // characters.
  return (curve < 10 ? " " : "") + std::to_string(curve) + "  " + std::string(BuiltInCurveName(group, curve));
}

// A text already as wide or wider comes back whole; nothing is cut off.
std::string PaddedRight(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// The table of a group's curves under its heading: every column as wide as its widest
// entry, the constants right-aligned under their names, two blanks between two columns,
// so that it reads as a table in a fixed-pitch face.
void AppendCurveTable(std::vector<std::string>& page, int group, const std::vector<std::string_view>& names,
                      const std::vector<CurveRow>& rows) {
  constexpr std::string_view kGap = "  ";
  std::vector<std::string> curveNames;
  std::vector<std::vector<std::string>> constants;
  std::size_t nameWidth = std::string_view("curve").size();
  std::vector<std::size_t> widths;
  // Each column starts as wide as its name and grows with the entries, so the heading fits too.
  for (std::string_view name : names) widths.push_back(name.size());
  for (const CurveRow& row : rows) {
    curveNames.push_back(NumberedCurveName(group, row.curve));
    nameWidth = std::max(nameWidth, curveNames.back().size());
    std::vector<std::string>& texts = constants.emplace_back();
    // Constants beyond the number of names are dropped, which keeps the index inside widths.
    for (std::size_t k = 0; k < row.constants.size() && k < widths.size(); ++k) {
      texts.push_back(FormatGeneral(row.constants[k], 0, 7));
      widths[k] = std::max(widths[k], texts.back().size());
    }
  }
  // Written after the loop over the rows, because the widths are final only then: with entries
  // "0.14" and "13.5" under "A", the column is four wide and "A" gets three blanks before it.
  std::string heading = PaddedRight("curve", nameWidth);
  for (std::size_t k = 0; k < names.size(); ++k)
    heading += std::string(kGap) + PadLeft(std::string(names[k]), static_cast<int>(widths[k]));
  page.push_back(heading);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::string line = PaddedRight(curveNames[r], nameWidth);
    for (std::size_t k = 0; k < constants[r].size(); ++k)
      line += std::string(kGap) + PadLeft(constants[r][k], static_cast<int>(widths[k]));
    if (!rows[r].range.empty()) line += std::string(kGap) + rows[r].range;
    page.push_back(line);
  }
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
  // An owned copy, because a string_view cannot be joined to a literal with "+".
  const std::string s(g->multiplier);
  std::vector<std::string> page = {"Group " + std::to_string(group) + ": " + std::string(CurveGroupName(group)), ""};
  const std::string current = group == 4 || group == 5 ? "I" : "M";
  // This switch and the one that fills the rows must send a group to the same kind of curve, or
  // the equation would not fit the constants listed below it.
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
      // The multiplier's symbol comes from the table here, as the groups that end up in this
      // branch do not share one.
      page.push_back("t = " + s + " * ( A / (M^p - C) + B )");
      break;
  }
  page.push_back("");
  page.push_back("t   operating time (s)");
  page.push_back(s + "   time multiplier setting");
  page.push_back(current + "   multiples of the set current (I / Is)");
  page.push_back("");
  const int curves = CurveGroupSize(group);
  std::vector<std::string_view> names;
  std::vector<CurveRow> rows;
  switch (group) {
    case 4:
    case 5:
      for (int k = 1; k <= curves; ++k) {
        const PolynomialConstants c = PolynomialCurve(group, k);
        rows.push_back({k, {c.a, c.b, c.c, c.d, c.e}, {}});
      }
      names = {"A", "B", "C", "D", "E"};
      break;
    case kMicGroup:
      for (int k = 1; k <= curves; ++k) {
        const TwoRangeConstants c = TwoRangeCurve(k);
        // Two rows carry the same curve number and name; the range at the end of the line tells
        // them apart.
        rows.push_back({k, {c.low.a, c.low.b, c.low.c, c.low.p}, "M <= 4"});
        rows.push_back({k, {c.high.a, c.high.b, c.high.c, c.high.p}, "M > 4"});
      }
      names = {"A", "B", "C", "p"};
      break;
    case kBaslerGroup:
      for (int k = 1; k <= curves; ++k) {
        const FixedAdderConstants c = FixedAdderCurve(k);
        rows.push_back({k, {c.a, c.b, c.c, c.p, c.k}, {}});
      }
      names = {"A", "B", "C", "p", "K"};
      break;
    case kMotorGroup: {
      const MotorOverloadConstants c = MotorOverloadCurve();
      // One fixed curve, so the row is added without a loop and the curve count plays no part.
      rows.push_back({1, {c.p1, c.p2, c.p3}, {}});
      names = {"P1", "P2", "P3"};
      break;
    }
    default:
      for (int k = 1; k <= curves; ++k) {
        const PowerLawConstants c = PowerLawCurve(group, k);
        rows.push_back({k, {c.a, c.b, c.c, c.p}, {}});
      }
      names = {"A", "B", "C", "p"};
      break;
  }
  AppendCurveTable(page, group, names, rows);
  return page;
}

std::optional<int> PgqHelpGroupAfterKey(int shown, PgqHelpKey key) {
  // Tested before the shown group, so that other keys do nothing even while no group is shown.
  if (key == PgqHelpKey::Other) return std::nullopt;
  if (shown < 1 || shown > kPgqHelpGroups) return 1;
  // Going up stops at group 1 instead of wrapping round to the last group.
  if (key == PgqHelpKey::Up) return shown > 1 ? std::optional<int>(shown - 1) : std::nullopt;
  // The remainder makes the wrap: 10 gives 10 + 1 = 11, and 11 gives 0 + 1 = 1.
  return shown % kPgqHelpGroups + 1;
}

}  // namespace netprot
