#pragma once

#include <string>
#include <string_view>

#include "model/kinds/distance_relays.h"

namespace netprot {

// The scale step of a distance window's R-X diagram: "Increase scale" up to 36, "Decrease
// scale" without a lower limit but not while the diagram is at its small scale, "Reset
// scale" back to 0.
class ScaleStep {
 public:
  static constexpr int kLargest = 36;
  int Step() const { return step_; }
  void Increase() {
    if (step_ < kLargest) ++step_;
  }
  void Decrease(bool smallScale) {
    if (!smallScale) --step_;
  }
  void Reset() { step_ = 0; }

 private:
  int step_ = 0;
};

// The swatch a colour row shows: its value as an integer, kept within 1..16.
int ColourRowIndex(std::string_view cell);

// How a value cell of a distance window's grid is painted (`TDist.DrawCell`): the rows set
// by dragging, the second thickness row and the group index are covered with the grid's
// colour (the ID rows show their names on it), the first thickness row is white with
// " select ", a colour row shows a swatch of its palette colour at the left.
struct DistanceCellLook {
  enum class Fill { Plain, GridColour, White };
  Fill fill = Fill::Plain;
  std::string text;  // what the cell shows
  int swatch = 0;    // 1..16, 0 for none
};
DistanceCellLook DrawCellLook(DistanceKind kind, int row, std::string_view value);

// The colour-picker cell under a click on the 4 x 4 swatches of 20 pixels: 1..16.
constexpr int ColourImageIndex(int x, int y) { return (x / 20) * 4 + (y / 20) + 1; }

}  // namespace netprot
