#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "protection/chart/chart_lines.h"

namespace netprot {

// The rules of the "Current and Time Lines" window: a grid of name, value, colour, range
// start and end and thickness, the radio buttons current / time, and the chart's line list
// with Add, Delete and Modify.
enum class LineCell { Name, Value, Color, Start, End, Thickness };
inline constexpr int kLineCells = 6;

class LineWindowRules {
 public:
  explicit LineWindowRules(ChartLines& lines);

  const std::string& Cell(LineCell cell) const { return cells_[Index(cell)]; }
  void SetCell(LineCell cell, std::string_view text) { cells_[Index(cell)] = text; }
  // The grid's row titles for the kind of line chosen.
  std::array<std::string_view, kLineCells> RowTitles() const;
  bool CurrentLine() const { return current_; }
  bool ModifyEnabled() const { return modifyEnabled_; }
  bool PickerShown() const { return pickerShown_; }
  int Selected() const { return selected_; }
  const std::vector<std::string>& List() const { return lines_.lines; }

  // The window shows: with an empty list the grid is set for a current line.
  void Show(float endCurrent);
  // The radio buttons clicked by the user (a list click sets the kind without them).
  void CurrentClicked(float endCurrent);
  void TimeClicked();
  void SelectCell(LineCell cell) { pickerShown_ = cell == LineCell::Color; }
  // A click in the colour picker's 4 x 4 cells of 20 pixels.
  void ColorPicked(int x, int y);
  // Typed keys refuse the list separator ';' in every cell.
  std::optional<char> KeyPress(char key) const;
  std::string Paste(std::string_view text) const { return WithoutListSeparator(text); }

  std::optional<std::string> ConstructLine(std::string& message) const;
  LabelListResult Add();
  LabelListResult Delete();
  LabelListResult Modify();
  void SelectLine(int k);
  // As the marker window's rules.
  void ListReplaced();
  void Clear();

 private:
  static std::size_t Index(LineCell cell) { return static_cast<std::size_t>(cell); }
  void InitializeGrid(float endCurrent);

  ChartLines& lines_;
  std::array<std::string, kLineCells> cells_{"aa", "123", "1", "0.01", "10.0", "2"};
  bool current_ = true;
  bool listed_ = false;  // the kind set by a list click, not by a radio button
  int selected_ = -1;
  bool modifyEnabled_ = false;
  bool pickerShown_ = false;
};

inline constexpr std::string_view kLineLimitMessage = "The chart holds at most 21 lines";

}  // namespace netprot
