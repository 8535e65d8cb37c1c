#pragma once

#include <string_view>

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

// The colour-picker cell under a click on the 4 x 4 swatches of 20 pixels: 1..16.
constexpr int ColourImageIndex(int x, int y) { return (x / 20) * 4 + (y / 20) + 1; }

}  // namespace netprot
