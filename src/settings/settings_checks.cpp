/*
 * Decides from layout, cell texts and context which cells take typing, whether a PGQ time
 * multiplier is out of range, and which characters a relay text refuses. Rows are found by their
 * role in the window kind, not by fixed numbers, except the test rows. The functions share no
 * state and leave the grid unchanged.
 */
#include "settings/settings_checks.h"

#include <algorithm>
#include <cmath>

#include "model/text/compact_number_text.h"
#include "model/text/number_text.h"
#include "overcurrent/curve_group_tables.h"

namespace netprot {

namespace {

bool IsRole(const SettingsLayout& layout, int row, SettingsRole role) {
  // A negative row matches no role, whatever SettingsRow returns for a role the window lacks.
  return row >= 0 && SettingsRow(layout.kind, role) == row;
}

constexpr char kPound = static_cast<char>(0xA3);
constexpr char kCurrency = static_cast<char>(0xA4);

}  // namespace

bool CellEditable(const SettingsLayout& layout, int column, int row, const CellContext& context) {
  using R = SettingsRole;
  if (column < 1 || column > layout.valueColumns || row < layout.fixedRows || row >= kSettingsGridRows) return false;
  for (const R title : {R::Header, R::ModifierTitle, R::DefiniteTitle, R::CommonTitle, R::TestTitle})
    if (IsRole(layout, row, title)) return false;
  for (const R picked : {R::Colour, R::CurveGroup, R::Curve, R::Show})
    if (IsRole(layout, row, picked)) return false;
  if ((IsRole(layout, row, R::LineImpedance) || IsRole(layout, row, R::LineAngle)) && column != 1) return false;
  const int element = ElementOfColumn(layout.kind, column);
  // Element 3 belongs to the negative-sequence plane, the others to the phase plane. With
  // phasePlane true, element 3 gives true == true and its test rows are locked; element 1 gives
  // false == true and passes.
  if (row >= kTestCurrentRow && row <= kTestMultiplesRow && context.relayCurvesShown &&
      (element == 3) == context.phasePlane)
    return false;
  if (context.electromechanical && IsRole(layout, row, R::PgqTimeMultiplier)) return false;
  if (element == 2 && context.ctDelta && context.ctMode != 0) return false;
  if (context.sumCT && row > 0 && element != 2) return false;
  return true;
}

TimeMultiplierWarning CheckTimeMultipliers(const SettingsGrid& grid) {
  const SettingsLayout& layout = grid.Layout();
  TimeMultiplierWarning warning;
  if (layout.kind != SettingsWindowKind::Pgq) return warning;
  using R = SettingsRole;
  const char* const names[] = {" in 51P", " in 51G", " in 51Q"};
  for (int element = 1; element <= 3; ++element) {
    const int c = SettingsColumn(layout.kind, 2 * element - 1);
    float setCurrent = 0.0f, maxCurrent = 0.0f, show = 0.0f, family = 0.0f, b = 0.0f;
    // An unreadable number counts as not in use, which lifts the lower limit only; the upper limit
    // still applies.
    const bool inUse = ReadNumber(grid.Text(c, SettingsRow(layout.kind, R::SetCurrent)), setCurrent) &&
                       ReadNumber(grid.Text(c, SettingsRow(layout.kind, R::MaxCurrent)), maxCurrent) &&
                       ReadNumber(grid.Text(c, SettingsRow(layout.kind, R::Show)), show) && setCurrent > 0.0f &&
                       maxCurrent > 0.0f && show > 0.0f;
    // Without a readable curve group or multiplier there is nothing to compare, and the check
    // moves on to the next element.
    if (!ReadNumber(grid.Text(c, SettingsRow(layout.kind, R::CurveGroup)), family) ||
        !ReadNumber(grid.Text(c, SettingsRow(layout.kind, R::PgqTimeMultiplier)), b))
      continue;
    const CurveFamilyLimit limits = CurveFamilyLimits(static_cast<int>(std::lround(family)));
    // B above the highest limit warns even when the set current is 0; B below the lowest warns
    // only in use. The first element found ends the check, so a warning for 51P hides one for 51G.
    if (b > limits.highest || (inUse && b < limits.lowest)) {
      warning.raised = true;
      warning.first = "Warning, time multiplier must be";
      warning.second = "between " + FloatToText2Fixed(limits.lowest) + " and " + FloatToText2Fixed(limits.highest) +
                       names[element - 1];
      return warning;
    }
  }
  return warning;
}

bool RefusedInRelayText(char c) { return c == ';' || c == kPound || c == kCurrency; }

// The other characters keep their order: "a;b" becomes "ab".
std::string WithoutRefusedCharacters(std::string_view text) {
  std::string clean;
  std::copy_if(text.begin(), text.end(), std::back_inserter(clean), [](char c) { return !RefusedInRelayText(c); });
  return clean;
}

}  // namespace netprot
