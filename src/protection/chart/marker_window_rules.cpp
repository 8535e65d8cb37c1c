/*
 * Moves markers between a grid of five text cells and the chart's list of separated lines.
 * ConstructLine checks the cells and builds the line that Add appends or Modify puts in place of
 * the selected one; SelectLine does the reverse. AppendChartMarker adds a marker from plain
 * numbers without using the grid. The list is the caller's, held by reference, so it must outlive
 * the rules object.
 */
#include "protection/chart/marker_window_rules.h"

#include <cmath>

#include "model/text/number_text.h"
#include "model/text/text_helpers.h"

namespace netprot {

MarkerWindowRules::MarkerWindowRules(ChartMarkers& markers) : markers_(markers) {}

void MarkerWindowRules::Show(float commonVoltage, float endCurrent) {
  SetCell(MarkerCell::Voltage, RemoveBlanks(FormatFixed(commonVoltage, 8, 0)));
  // Half the axis end, so 2000 gives "1000"; with markers in the list the current last entered
  // stays.
  if (markers_.lines.empty()) SetCell(MarkerCell::Current, std::to_string(std::lrint(endCurrent / 2.0f)));
  SetCell(MarkerCell::Time, "1");
  SetCell(MarkerCell::Type, "1");
  modifyEnabled_ = false;
}

void MarkerWindowRules::TypePicked(int x, int y) {
  SetCell(MarkerCell::Type, std::to_string(MarkerSymbolAt(x, y)));
  pickerShown_ = false;
}

std::optional<char> MarkerWindowRules::KeyPress(MarkerCell cell, char key) const {
  // The row decides the filter: the name takes any character but the list separator, the other
  // rows only what LabelNumberKey lets through.
  if (cell != MarkerCell::Name) return LabelNumberKey(key);
  if (key == ';') return std::nullopt;
  return key;
}

std::optional<std::string> MarkerWindowRules::ConstructLine(std::string& message) const {
  int errors = 0;
  // The work is done on a copy, so the normalised numbers go into the line while the cells keep
  // what was typed.
  std::array<std::string, kMarkerCells> texts = cells_;
  for (int row = 1; row < kMarkerCells; ++row) {
    const NumberCheck check = CheckNumberText(texts[static_cast<std::size_t>(row)]);
    if (check.code == 0) {
      texts[static_cast<std::size_t>(row)] = check.normalised;
      continue;
    }
    errors += check.code;
    // The loop goes on after an error and each later one replaces the message, so with current and
    // voltage both wrong it names row 4, the voltage.
    message = RowErrorText(row + 1);
  }
  if (errors != 0) return std::nullopt;
  return MarkerLineText(texts[0], texts[1], texts[2], texts[3], texts[4]);
}

LabelListResult MarkerWindowRules::Add() {
  LabelListResult r;
  // AppendChartMarker tests the same limit, so the list stays within it whichever way a marker is
  // added.
  if (static_cast<int>(markers_.lines.size()) >= kChartLabelSlots) {
    r.message = kMarkerLimitMessage;
    return r;
  }
  const std::optional<std::string> line = ConstructLine(r.message);
  if (!line) return r;
  markers_.lines.push_back(*line);
  r.changed = true;
  return r;
}

LabelListResult MarkerWindowRules::Delete() {
  if (selected_ < 0 || selected_ >= static_cast<int>(markers_.lines.size())) return {};
  markers_.lines.erase(markers_.lines.begin() + selected_);
  // The index is still needed here; ListReplaced below sets it to -1.
  markers_.DeleteIDCoord(selected_);
  // "Modify" worked on the line now gone.
  ListReplaced();
  return {.changed = true, .message = {}};
}

LabelListResult MarkerWindowRules::Modify() {
  LabelListResult r;
  const std::optional<std::string> line = ConstructLine(r.message);
  if (!line) return r;
  if (selected_ >= 0 && selected_ < static_cast<int>(markers_.lines.size()))
    markers_.lines[static_cast<std::size_t>(selected_)] = *line;
  r.changed = true;
  // The line stays selected, so Delete still applies to it, but another Modify needs a new click
  // in the list.
  modifyEnabled_ = false;
  return r;
}

void MarkerWindowRules::SelectLine(int k) {
  if (k < 0 || k >= static_cast<int>(markers_.lines.size())) return;
  selected_ = k;
  const std::string& line = markers_.lines[static_cast<std::size_t>(k)];
  SetCell(MarkerCell::Name, GetDelimitedField(line, 1, ';'));
  // Cells count from 0 and fields from 1, so the voltage, cell 3, comes from field 4. The order of
  // MarkerCell must therefore match the order of the fields in the line.
  for (int row = 1; row < kMarkerCells; ++row)
    cells_[static_cast<std::size_t>(row)] = LabelFieldNumberText(GetDelimitedField(line, row + 1, ';'));
  modifyEnabled_ = true;
}

bool AppendChartMarker(ChartMarkers& markers, std::string_view name, float current, float time, float voltage,
                       int type) {
  if (static_cast<int>(markers.lines.size()) >= kChartLabelSlots) return false;
  const auto number = [](float v) { return RemoveBlanks(FormatGeneral(v, 0, 6)); };
  // A ';' left in the name would push the later fields along: "a;b" would make "b" the current
  // when the line is read back.
  markers.lines.push_back(
      MarkerLineText(WithoutListSeparator(name), number(current), number(time), number(voltage), std::to_string(type)));
  return true;
}

// Must be called when the list is filled from elsewhere, since selected_ could then point at a
// different marker. The cells are not touched.
void MarkerWindowRules::ListReplaced() {
  selected_ = -1;
  modifyEnabled_ = false;
}

void MarkerWindowRules::Clear() {
  markers_.lines.clear();
  markers_.ClearArrays();
  ListReplaced();
}

}  // namespace netprot
