/*
 * Reads one column of a settings grid into element settings and runs the activation test on it,
 * writing the answer back into the same column. ValueGridKeyUp receives the edited cell: a line
 * impedance or angle is copied across the row, and any other row goes to RunActivationTest. That
 * function settles the direction, collects the settings through ParametersFromGrid, calculates in
 * the CT's setting unit and converts to primary amperes at the cells. The direction belongs to the
 * caller and must outlive the call, because edits outside the three test rows reuse the last one.
 */
#include "settings/activation_rows.h"

#include <algorithm>
#include <cmath>

#include "model/component/component.h"
#include "model/text/compact_number_text.h"
#include "model/text/deck_number_text.h"
#include "model/text/number_text.h"
#include "overcurrent/user_point_table.h"

namespace netprot {

namespace {

// The cell's number; `missing` when it is empty or no number.
float CellValue(const SettingsGrid& grid, int column, int row, float missing) {
  const ParsedLine parsed = ParseNumbersLine(grid.Text(column, row), 1, false);
  // A cell counts only if a number was found and the parse reported no error, so partly readable
  // text also gives `missing`.
  if (parsed.count < 1 || parsed.errorSum != 0) return missing;
  return parsed.value[0];
}

float RoleValue(const SettingsGrid& grid, int column, SettingsRole role) {
  const int row = SettingsRow(grid.Layout().kind, role);
  // A negative row means this kind of grid has no row for the role, and the setting then reads 0
  // like an unreadable cell.
  return row < 0 ? 0.0f : CellValue(grid, column, row, 0.0f);
}

std::string PositiveText3(float x) { return x > 0.0f ? FloatToText3Comma(x) : std::string(" "); }

// The comparison is negated so that a NaN also gives the blank, not only zero and negative
// currents.
std::string PrimaryCurrentText(float primary) {
  if (!(primary > 0.0f)) return " ";
  std::string text = FloatToText6Aligned(primary);
  const char separator = GetDecimalSeparator();
  // Whichever of the two marks the formatted text holds, the cell ends up with the separator
  // currently set.
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '.' || c == ','; }, separator);
  return text;
}

}  // namespace

GridElementSettings ParametersFromGrid(const SettingsGrid& grid, int column) {
  using R = SettingsRole;
  const SettingsLayout& layout = grid.Layout();
  GridElementSettings s;
  for (int k = 1; k <= 4; ++k) {
    // Stages count from 1 in the grid but from 0 in the arrays, so stage 4 lands in index 3.
    s.pickups[static_cast<std::size_t>(k - 1)] = CellValue(grid, column, PickupRow(k), 0.0f);
    s.delays[static_cast<std::size_t>(k - 1)] = CellValue(grid, column, DelayRow(k), 0.0f);
  }
  s.curve = static_cast<int>(std::lround(RoleValue(grid, column, R::Curve)));
  s.setCurrent = RoleValue(grid, column, R::SetCurrent);
  s.factor = RoleValue(grid, column, R::Factor);
  // RoleValue returns 0 for an empty cell or an absent factor row, so this also supplies the
  // neutral factor in those cases.
  if (s.factor <= 0.0f) s.factor = 1.0f;
  if (layout.kind == SettingsWindowKind::Pgq) {
    s.curveGroup = static_cast<int>(std::lround(RoleValue(grid, column, R::CurveGroup)));
    s.timeMultiplier = RoleValue(grid, column, R::PgqTimeMultiplier);
  } else {
    s.curveMultiplier = RoleValue(grid, column, R::RecloserTimeMultiplier);
  }
  s.timeAdder = RoleValue(grid, column, R::TimeAdder);
  s.minTime = RoleValue(grid, column, R::MinTime);
  const TComp* relay = grid.Relay();
  // For this type the scale comes from the relay's stored table and not from the grid, so unsaved
  // cell edits do not affect it.
  if (relay != nullptr && RelayTypeCode(relay->GetName()) == "UD") {
    const ElementSettings model = RelayElementParams(*relay, column);
    const UserPointTable table(model.userPoints, model.userMarkedPoint);
    s.currentScale = UserCurveFirstPoint(&table).current;
  }
  return s;
}

bool RerunsActivationTest(const SettingsLayout& layout, int row) {
  using R = SettingsRole;
  // The stage rows are tested as one range, so they must stay together: a row placed between the
  // first pickup and the last delay would rerun the test too.
  if (row >= PickupRow(1) && row <= DelayRow(4)) return true;
  for (const R role : {R::TestCurrent, R::TestTime, R::TestMultiples, R::CurveGroup, R::Curve, R::Show,
                       R::PgqTimeMultiplier, R::RecloserTimeMultiplier, R::TimeAdder, R::SetCurrent})
    if (row >= 0 && SettingsRow(layout.kind, role) == row) return true;
  return false;
}

void RunActivationTest(SettingsGrid& grid, int column, int editedRow, float settingToPrimary,
                       TestDirection& direction) {
  const SettingsLayout& layout = grid.Layout();
  if (grid.Relay() == nullptr || !RerunsActivationTest(layout, editedRow)) return;
  if (editedRow == kTestCurrentRow || editedRow == kTestMultiplesRow) direction = TestDirection::TimeFromCurrent;
  if (editedRow == kTestTimeRow) direction = TestDirection::CurrentFromTime;
  // A conversion factor that is not positive counts as 1, which also keeps the division below from
  // dividing by zero.
  const float f = settingToPrimary > 0.0f ? settingToPrimary : 1.0f;
  // The -1 marks a test cell without a number, which keeps it apart from a typed 0.
  const float primary = CellValue(grid, column, kTestCurrentRow, -1.0f);
  const float time = CellValue(grid, column, kTestTimeRow, -1.0f);
  const float multiples = CellValue(grid, column, kTestMultiplesRow, -1.0f);
  const GridElementSettings s = ParametersFromGrid(grid, column);
  // The test current is in setting units. With a set current of 5, a scale of 1 and 4 typed as the
  // multiple it is 20; with f = 120, a typed primary current of 600 becomes 5.
  const float testCurrent = editedRow == kTestMultiplesRow ? s.setCurrent * multiples * s.currentScale
                                                           : (primary > 0.0f ? primary / f : -1.0f);
  const ElementParts parts = PartsOfShowText(grid.Text(column, kShowRow));

  ElementTestResult result;
  if (direction == TestDirection::TimeFromCurrent) {
    result = TimeFromCurrent(*grid.Relay(), s, testCurrent, column, parts);
    grid.SetCell(column, kTestTimeRow, PositiveText3(result.value));
  } else {
    result = CurrentFromTime(*grid.Relay(), s, time, column, parts);
    // The result is in setting units and is multiplied by f for the cell, the reverse of the
    // division above: 5 with f = 120 shows as 600.
    grid.SetCell(column, kTestCurrentRow, PrimaryCurrentText(result.value * f));
  }
  // The multiple is rewritten only after edits of the current, the time or the set current. An
  // edit of the multiples row itself must not overwrite what is being typed, so that row instead
  // updates the primary current below.
  if (editedRow == kTestCurrentRow || editedRow == kTestTimeRow ||
      editedRow == SettingsRow(layout.kind, SettingsRole::SetCurrent))
    grid.SetCell(column, kTestMultiplesRow, PositiveText3(result.multiple));
  if (editedRow == kTestMultiplesRow) grid.SetCell(column, kTestCurrentRow, PrimaryCurrentText(testCurrent * f));
}

void ValueGridKeyUp(SettingsGrid& grid, int column, int row, float settingToPrimary, TestDirection& direction) {
  const SettingsWindowKind kind = grid.Layout().kind;
  // SettingsRow can give a negative row for an absent role, so the first check keeps a negative
  // `row` from matching it.
  if (row >= 0 &&
      (row == SettingsRow(kind, SettingsRole::LineImpedance) || row == SettingsRow(kind, SettingsRole::LineAngle))) {
    // Typing in another column changes that column alone; these rows never reach the activation
    // test.
    if (column != 1) return;
    const std::string text = grid.Text(1, row);
    for (int other = 2; other <= grid.Layout().valueColumns; ++other) grid.SetCell(other, row, text);
    return;
  }
  RunActivationTest(grid, column, row, settingToPrimary, direction);
}

}  // namespace netprot
