// The momentary display of a settings grid: its current-valued cells shown in another unit
// than the CT's setting unit, without touching the relay.

#include "model/text/number_text.h"
#include "settings/settings_grid.h"

namespace netprot {

namespace {

// The factor from the CT's setting unit `from` to unit `to` (ratio R, rated secondary N).
float UnitFactor(int from, int to, float ratio, float secondary) {
  if (from == 0 && to == 1) return 1.0f / ratio;
  if (from == 0 && to == 2) return 1.0f / (ratio * secondary);
  if (from == 1 && to == 0) return ratio;
  if (from == 1 && to == 2) return 1.0f / secondary;
  if (from == 2 && to == 0) return ratio * secondary;
  if (from == 2 && to == 1) return secondary;
  return 1.0f;
}

}  // namespace

bool SettingsGrid::CurrentValuedRow(const SettingsLayout& layout, int row) {
  if (row < 0) return false;
  if (row == SettingsRow(layout.kind, SettingsRole::SetCurrent)) return true;
  for (int stage = 1; stage <= 4; ++stage)
    if (row == PickupRow(stage)) return true;
  return false;
}

bool SettingsGrid::ShowMomentary(int mode, const CTData& ct) {
  if (Relay() == nullptr || mode < 0 || mode > 2 || mode == ct.settingMode) {
    CancelMomentary();
    return false;
  }
  // Every unit starts from the texts in the CT's unit, also when another unit is shown.
  if (momentaryMode_ < 0) {
    momentarySaved_.clear();
    for (int column = 1; column <= layout_.valueColumns; ++column)
      for (int row = 0; row < RowCount(); ++row)
        if (CurrentValuedRow(layout_, row)) momentarySaved_[{column, row}] = Text(column, row);
  }
  const float ratio = ct.ratio > 0.0f ? ct.ratio : 1.0f;
  const float secondary = ct.secondary > 0.0f ? ct.secondary : 1.0f;
  const float factor = UnitFactor(ct.settingMode, mode, ratio, secondary);
  for (const auto& [cell, text] : momentarySaved_) {
    const ParsedLine parsed = ParseNumbersLine(text, 1, false);
    const bool number = parsed.count >= 1 && parsed.errorSum == 0;
    cells_[static_cast<std::size_t>(cell.first)][static_cast<std::size_t>(cell.second)] =
        number ? FloatToEngText11(parsed.value[0] * factor, false) : "?";
  }
  momentaryMode_ = mode;
  return true;
}

void SettingsGrid::CancelMomentary() {
  if (momentaryMode_ < 0) return;
  for (const auto& [cell, text] : momentarySaved_)
    cells_[static_cast<std::size_t>(cell.first)][static_cast<std::size_t>(cell.second)] = text;
  momentarySaved_.clear();
  momentaryMode_ = -1;
}

}  // namespace netprot
