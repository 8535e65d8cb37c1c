#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/diagram/component_key.h"
#include "params/invalid_inputs.h"

namespace netprot {

class TComp;
class TCompSet;

// The rows of the line's damage-curve page.
namespace line_curve_row {
inline constexpr int Current = 0, Time = 1, MinTime = 2, MaxTime = 3, Name = 4, Color = 5, Thickness = 6, Voltage = 7,
                     InUse = 8;
}
inline constexpr int kLineCurveRows = 9;

// The damage-curve page of the line window: the conductor damage curve of a line (a
// straight line in the time-current plane through a damage current and time, drawn between
// two times) with its name, colour and thickness, and whether the relay chart draws it.
// Only one line of the diagram has its curve on the chart.
class LineCurvePage {
 public:
  LineCurvePage(TCompSet& diagram, InvalidInputs& problems) : diagram_(diagram), problems_(problems) {}

  // From the line's parameters, values out of range replaced; a stored "in use" that is
  // neither 0 nor 1 becomes 0 in the line too.
  void Fill(TComp& line);
  // The rows of a line placed by the user.
  void Defaults(std::string_view label);
  // A row of a line placed by the user; the name row, the line's label, is empty here.
  static std::string_view Default(int row);

  static std::string_view Label(int row);
  const std::string& Cell(int row) const;
  // The colour, the voltage and the in-use row are not typed.
  static bool Editable(int row);
  // False, and the row kept, when a name holds the list separator ';'.
  bool EditRow(int row, std::string_view text);
  // The swatch in column `col` and row `row` of the 4 x 4 colour grid.
  void ChooseColour(int col, int row);
  bool InUse() const { return Cell(line_curve_row::InUse) == "1"; }

  // "Send damage curve to graph": the line's curve goes onto the chart, or comes off it.
  void Send(TComp& line);
  // The rows into the line; false when a row does not read as a number.
  bool Store(TComp& line);
  // "Cancel": the line's curve and the chart's line as they were at the fill.
  void Restore(TComp& line);

 private:
  void Put(int row, float value);
  void RefreshChart();

  TCompSet& diagram_;
  InvalidInputs& problems_;
  std::array<std::string, kLineCurveRows> cells_{};
  std::array<float, kLineCurveRows> loaded_{};
  std::string loadedName_;
  ComponentKey keptLine_;  // the chart's line at the fill, found again on Cancel
};

}  // namespace netprot
