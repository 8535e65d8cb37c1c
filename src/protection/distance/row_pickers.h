#pragma once

#include <string>

#include "platform/canvas.h"
#include "platform/signal.h"
#include "protection/distance/distance_grid.h"
#include "protection/distance/distance_settings.h"

namespace netprot {

class TCompSet;
class TDist;

// The pickers beside a distance window's grid: clicking a colour row offers the sixteen
// colours (`ColorImage`), clicking the phase-plane thickness row the pen widths of the five
// zones and the line impedance (`ThicknessImage`). A click writes into the row the picker
// was offered for and puts the picker away; a distance relay leaving the diagram puts it
// away too.
class RowPickers {
 public:
  RowPickers(TDist& model, const TCompSet& diagram);
  RowPickers(const RowPickers&) = delete;
  RowPickers& operator=(const RowPickers&) = delete;

  // Entering a grid row (`TDist.SelectCell`): whether it may be typed into, and the picker
  // or label beside it. The picker shows only for a row the user clicked: a row the keys
  // move to (Return down the grid) puts it away and opens none.
  CellSelection SelectCell(int row, float frequency, bool clicked);
  RowHelp Shown() const { return shown_; }
  // The row the picker belongs to; -1 when none is shown.
  int Row() const { return shown_ == RowHelp::None ? -1 : row_; }
  const std::string& Hint() const { return hint_; }

  // The colour under (x, y) of the 4 x 4 swatches of 20 pixels into the row.
  void ColorImageMouseUp(int x, int y);
  // The digit of the panel row under y gets the pen width of the column under x.
  void ThicknessImageMouseUp(int x, int y);
  void Hide() { shown_ = RowHelp::None; }

  // The pickers were put away because what they wrote into left.
  Signal<> forgot;

 private:
  TDist& model_;
  RowHelp shown_ = RowHelp::None;
  int row_ = -1;
  std::string hint_;
  Subscription removed_;
  Subscription freed_;
};

// The colour picker's picture: the sixteen colours, four columns of 20 pixels.
inline constexpr Size kColorImageSize{80, 80};
void DrawColorImage(Canvas& canvas);
// The thickness picker's picture: one row per digit (zones 1 to 5 in their colours, the
// line impedance blue), one column per pen width 0 (dotted) to 4; the digits set are framed.
Size ThicknessImageSize();
void DrawThicknessImage(Canvas& canvas, const ThicknessDigits& digits);

}  // namespace netprot
