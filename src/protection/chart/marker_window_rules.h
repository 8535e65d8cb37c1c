#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "protection/chart/chart_markers.h"

namespace netprot {

// The rules of the "Markers" window: a grid of name, current (A), time (s), voltage (V) and
// type, and the chart's marker list with Add, Delete and Modify.
enum class MarkerCell { Name, Current, Time, Voltage, Type };
inline constexpr int kMarkerCells = 5;
inline constexpr std::array<std::string_view, kMarkerCells> kMarkerCellTitles = {"name", "current (A)", "time (s)",
                                                                                 "voltage (V)", "type"};

class MarkerWindowRules {
 public:
  explicit MarkerWindowRules(ChartMarkers& markers);

  const std::string& Cell(MarkerCell cell) const { return cells_[Index(cell)]; }
  void SetCell(MarkerCell cell, std::string_view text) { cells_[Index(cell)] = text; }
  bool ModifyEnabled() const { return modifyEnabled_; }
  bool PickerShown() const { return pickerShown_; }
  int Selected() const { return selected_; }
  const std::vector<std::string>& List() const { return markers_.lines; }

  // The window shows: the voltage row gets the common voltage, an empty list the half of
  // the current axis's end; time and type "1"; "Modify" off.
  void Show(float commonVoltage, float endCurrent);
  // The type row shows the picker instead of editing.
  void SelectCell(MarkerCell cell) { pickerShown_ = cell == MarkerCell::Type; }
  void TypePicked(int x, int y);
  // A typed key as the cell takes it: number rows as `LabelNumberKey`, the name refuses ';'.
  std::optional<char> KeyPress(MarkerCell cell, char key) const;
  std::string Paste(std::string_view text) const { return WithoutListSeparator(text); }

  // The list line of the grid; none with a row that is not a number (the message names the
  // row, counted from 1 with the name as 1).
  std::optional<std::string> ConstructLine(std::string& message) const;
  LabelListResult Add();
  LabelListResult Delete();
  LabelListResult Modify();
  void SelectLine(int k);
  // The chart's list was filled anew (a recalled relay list, another window's point): no
  // line is selected and "Modify" is off.
  void ListReplaced();
  // The diagram is cleared or the relay-chart button toggled: the list empties, and with it
  // the places of its names.
  void Clear();

 private:
  static std::size_t Index(MarkerCell cell) { return static_cast<std::size_t>(cell); }
  ChartMarkers& markers_;
  std::array<std::string, kMarkerCells> cells_{"marker 1", "1000", "1", "1000", "1"};
  int selected_ = -1;
  bool modifyEnabled_ = false;
  bool pickerShown_ = false;
};

// A marker from numbers (another window's point) appended to the list; false when full.
bool AppendChartMarker(ChartMarkers& markers, std::string_view name, float current, float time, float voltage,
                       int type);

inline constexpr std::string_view kMarkerLimitMessage = "The chart holds at most 21 markers";

}  // namespace netprot
