/*
 * Keeps track of which picker is offered beside the grid and for which row, and turns a click in a
 * picker's image into a setting. SelectCell sets that state, and the two mouse-up methods act only
 * while their own picker is shown and put it away afterwards. The free functions draw the images
 * the clicks refer to, so the cell sizes used for drawing and for picking have to agree.
 */
#include "protection/distance/row_pickers.h"

#include <algorithm>

#include "model/diagram/diagram.h"
#include "model/diagram/diagram_events.h"
#include "model/text/grid_helpers.h"
#include "protection/distance/distance_model.h"
#include "protection/distance/distance_window_rules.h"
#include "protection/distance/polygon_drawing.h"

namespace netprot {

namespace {

constexpr int kThicknessRows = 6;      // five zones and the line impedance
constexpr int kThicknessColumns = 5;   // pen widths 0..4
constexpr int kThicknessRowStep = kThicknessCellHeight + kThicknessCellGap;

}  // namespace

RowPickers::RowPickers(TDist& model, const TCompSet& diagram) : model_(model) {
  // Silent when no picker is shown, so listeners hear forgot only when something was really put
  // away. The picker is hidden before the signal, and Shown already answers None to them.
  const auto forget = [this] {
    if (shown_ == RowHelp::None) return;
    Hide();
    forgot.Notify();
  };
  removed_ = diagram.Events().componentRemoved.Subscribe([forget](const TComp& component) {
    if (DistanceKindOfRelay(component).has_value()) forget();
  });
  freed_ = diagram.Events().componentsFreed.Subscribe(forget);
}

CellSelection RowPickers::SelectCell(int row, float frequency, bool clicked) {
  CellSelection selection = model_.Grid().SelectCell(row, frequency);
  // The inductance help is not a picker, so it is passed back in the selection but not kept as
  // shown.
  shown_ = !clicked || selection.help == RowHelp::Inductance ? RowHelp::None : selection.help;
  row_ = row;
  hint_ = selection.hint;
  return selection;
}

void RowPickers::ColorImageMouseUp(int x, int y) {
  if (shown_ != RowHelp::ColourPanel) return;
  const int last = kColorImageSize.width - 1;
  // A release can lie outside the image, so both coordinates are clamped to 0..79; x = 85 counts
  // as 79 and picks the last column.
  model_.Grid().SetText(row_, std::to_string(ColourImageIndex(std::clamp(x, 0, last), std::clamp(y, 0, last))));
  Hide();
}

void RowPickers::ThicknessImageMouseUp(int x, int y) {
  if (shown_ != RowHelp::ThicknessPanel) return;
  model_.ThicknessImageMouseUp(x, y);
  Hide();
}

void DrawColorImage(Canvas& canvas) {
  canvas.brush = Brush{clWhite, BrushStyle::Solid};
  canvas.pen = Pen{clWhite, 1, PenStyle::Solid};
  canvas.Rectangle(0, 0, kColorImageSize.width, kColorImageSize.height);
  DrawColorGrid(canvas);
}

Size ThicknessImageSize() {
  // Six rows have five gaps between them; the last row adds its cell height but no gap.
  return {kThicknessColumns * kThicknessCellWidth, (kThicknessRows - 1) * kThicknessRowStep + kThicknessCellHeight};
}

void DrawThicknessImage(Canvas& canvas, const ThicknessDigits& digits) {
  const Size size = ThicknessImageSize();
  canvas.brush = Brush{clWhite, BrushStyle::Solid};
  canvas.pen = Pen{clWhite, 1, PenStyle::Solid};
  canvas.Rectangle(0, 0, size.width, size.height);
  for (int k = 0; k < kThicknessRows; ++k) {
    const int top = k * kThicknessRowStep;
    // Rows 0 to 4 take the colours of zones 1 to 5, and row 5 is the line impedance.
    const Color colour = k < kThicknessRows - 1 ? ZoneDrawColour(k + 1) : clBlue;
    for (int width = 0; width < kThicknessColumns; ++width) {
      const int left = width * kThicknessCellWidth;
      // Set anew for each cell, because framing a chosen cell leaves the pen black.
      canvas.pen = ThicknessPen(colour, width);
      canvas.MoveTo(left + 2, top + kThicknessCellHeight / 2);
      canvas.LineTo(left + kThicknessCellWidth - 2, top + kThicknessCellHeight / 2);
      if (digits[static_cast<std::size_t>(k)] != width) continue;
      canvas.pen = Pen{clBlack, 1, PenStyle::Solid};
      // With a clear brush the rectangle is only an outline; a solid one would paint over the line
      // just drawn.
      canvas.brush.style = BrushStyle::Clear;
      canvas.Rectangle(left, top, left + kThicknessCellWidth, top + kThicknessCellHeight);
    }
  }
}

}  // namespace netprot
