/*
 * Paints the decade grid, labels and titles of either axis in both chart orientations. The four
 * axis functions have ChartAxes recompute the plot size from its stored image size, then draw the
 * grid and after it the text. None of them sets the decades, so GetScale must have run before. In
 * the grid loops k is the decade and m the mantissa 1 to 9, so m = 1 gives the decade lines. The
 * far end of an axis gets no grid line; the frame from Outline closes it, and only the
 * current-axis functions draw that frame.
 */
#include "protection/chart/chart_axis_painting.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/canvas.h"
#include "protection/chart/chart_axes.h"

namespace netprot {

namespace {

void LabelFont(Canvas& canvas) {
  canvas.font.name = "Arial";
  canvas.font.size = 8;
  canvas.font.style = 0;
  canvas.font.color = clBlack;
  canvas.font.escapement = 0;
  canvas.brush.style = BrushStyle::Clear;
}

// Called after the grid is drawn; the clear brush keeps the frame from painting over it.
void Outline(const ChartAxes& axes, Canvas& canvas, int dy) {
  canvas.pen = Pen{clBlack, 1, PenStyle::Solid};
  canvas.brush.style = BrushStyle::Clear;
  canvas.Rectangle(ChartAxes::kLeft, ChartAxes::kTop + dy, ChartAxes::kLeft + axes.w + 1,
                   ChartAxes::kTop + axes.h + dy + 1);
}

}  // namespace

void DrawLogVer(ChartAxes& axes, Canvas& canvas, const AxisPaintOptions& options) {
  int a, b;
  CurrentAxisRange(axes, a, b);
  axes.HeightAndWidth(axes.imageWidth, axes.imageHeight);
  // CurrentAxisRange swaps reversed decades and widens equal ones, so n is at least 1 and can be
  // divided by.
  const int n = b - a;
  // Whole pixels per decade, the same step for grid and labels. With w = 503 and n = 5, p is 100
  // and the last decade ends 3 pixels before the frame.
  const int p = axes.w / n;
  const int dy = options.verticalOffset;
  const int top = ChartAxes::kTop + dy, bottom = ChartAxes::kTop + axes.h + dy;

  canvas.pen = Pen{options.gridColor, 1, PenStyle::Solid};
  for (int m = 1; m <= 9; ++m) {
    for (int k = 1; k <= n; ++k) {
      // With p = 100, m = 2 falls 30 pixels into its decade and m = 5 falls 70.
      const int x =
          (k - 1) * p + ChartAxes::kLeft + ChartRound(static_cast<float>(p) * std::log10(static_cast<float>(m)));
      canvas.MoveTo(x, bottom);
      canvas.LineTo(x, top);
    }
  }
  Outline(axes, canvas, dy);

  LabelFont(canvas);
  const CurrentUnit unit = CurrentAxisUnit(b, options.showAmperes);
  std::string previous;
  for (int j = 1; j <= n + 1; ++j) {
    // The shift moves powers of ten into the unit: with shift 3, decade 3 reads 1.0kA and decade 0
    // reads 0.001kA.
    const std::string number = DecadeLabelText(a + j - 1 - unit.shift);
    const std::string label = number + unit.suffix;
    int x = (j - 1) * p + ChartAxes::kLeft - 12;
    // The last label is pulled in so that it ends near the right edge, and never past it.
    if (j == n + 1) x = std::min(x + 12 - canvas.TextWidth(previous), axes.imageWidth - canvas.TextWidth(label));
    canvas.TextOut(x, bottom, label);
    previous = number;
  }
}

void DrawLogT(ChartAxes& axes, Canvas& canvas, const AxisPaintOptions& options) {
  axes.HeightAndWidth(axes.imageWidth, axes.imageHeight);
  const int n = axes.TimeDecades();
  // A top exponent at or below the visible bottom leaves no decade to draw, and n = 0 would break
  // the divisions below.
  if (n <= 0) return;
  const int q = axes.h / n;
  const int dy = options.verticalOffset;
  // The grid uses this fractional step, the labels the whole q. With h = 400 and n = 3 the top
  // label is placed for 399 pixels above the bottom, the frame's edge being at 400.
  const float step = static_cast<float>(axes.h) / static_cast<float>(n);

  canvas.pen = Pen{options.gridColor, 1, PenStyle::Solid};
  for (int m = 1; m <= 9; ++m) {
    for (int k = 1; k <= n; ++k) {
      const int y = axes.h + ChartAxes::kTop -
                    ChartRound(std::log10(static_cast<float>(m)) * step + step * static_cast<float>(k - 1)) + dy;
      canvas.MoveTo(ChartAxes::kLeft, y);
      canvas.LineTo(ChartAxes::kLeft + axes.w, y);
    }
  }

  LabelFont(canvas);
  canvas.TextOut(2, q / 2 + dy, "time (s)");
  const int first = ChartAxes::kTimeBottomExponent + axes.bottomOffset;
  for (int j = 1; j <= n + 1; ++j) {
    // Each label is centred on its grid line; the top one stays inside the image.
    const int y = axes.imageHeight - ChartAxes::kBottom - (j - 1) * q - 8 + dy;
    canvas.TextOut(8, std::max(y, dy), DecadeLabelText(first + j - 1));
  }
}

void DrawLogHoriz(ChartAxes& axes, Canvas& canvas, const TransposedAxisOptions& options) {
  int a, b;
  CurrentAxisRange(axes, a, b);
  axes.HeightAndWidth(axes.imageWidth, axes.imageHeight);
  const int n = b - a;
  const float p = static_cast<float>(axes.h) / static_cast<float>(n);

  canvas.pen = Pen{options.gridColor, 1, PenStyle::Solid};
  for (int m = 1; m <= 9; ++m) {
    for (int k = 1; k <= n; ++k) {
      const int y = axes.imageHeight - ChartRound((static_cast<float>(k - 1) + std::log10(static_cast<float>(m))) * p) -
                    ChartAxes::kBottom;
      canvas.MoveTo(ChartAxes::kLeft, y);
      canvas.LineTo(ChartAxes::kLeft + axes.w, y);
    }
  }
  Outline(axes, canvas, 0);

  LabelFont(canvas);
  const CurrentUnit unit = CurrentAxisUnit(b, false);
  std::string title;
  // Phase currents take precedence over the sum transformer, which with shift 3 gives "Sum Current
  // (kA)". The labels below carry no suffix, so the unit is named only here.
  if (options.phaseCurrents) {
    title = std::string("Phase Currents (") + unit.suffix + ")";
  } else {
    title = options.sumTransformer ? "Sum" : "";
    title += unit.shift == 6 ? std::string(" Current/MA") : std::string(" Current (") + unit.suffix + ")";
  }
  canvas.TextOut(ChartAxes::kLeft, 2, title);
  for (int j = 1; j <= n + 1; ++j) {
    canvas.TextOut(8, axes.imageHeight - (j - 1) * (axes.h / n) - ChartAxes::kBottom - ChartAxes::kTop + 8,
                   DecadeLabelText(a + j - 1 - unit.shift));
  }
}

void DrawVerLogT(ChartAxes& axes, Canvas& canvas, Color gridColor) {
  axes.HeightAndWidth(axes.imageWidth, axes.imageHeight);
  const int n = axes.TimeDecades();
  if (n <= 0) return;
  const int q = axes.w / n;
  canvas.pen = Pen{gridColor, 1, PenStyle::Solid};
  for (int m = 1; m <= 9; ++m) {
    for (int k = 1; k <= n; ++k) {
      const int x =
          (k - 1) * q + ChartAxes::kLeft + ChartRound(static_cast<float>(q) * std::log10(static_cast<float>(m)));
      canvas.MoveTo(x, ChartAxes::kTop);
      canvas.LineTo(x, ChartAxes::kTop + axes.h);
    }
  }
  LabelFont(canvas);
  canvas.TextOut(axes.imageWidth - 50, axes.imageHeight - ChartAxes::kBottom / 2, "time (s)");
  const int first = ChartAxes::kTimeBottomExponent + axes.bottomOffset;
  for (int j = 1; j <= n + 1; ++j)
    canvas.TextOut((j - 1) * q + ChartAxes::kLeft - 8, axes.imageHeight - ChartAxes::kBottom,
                   DecadeLabelText(first + j - 1));
}

// Both strokes start at the corner (x0, y0) with the pen the caller has set; y1 comes before x1 in
// the parameters.
void DrawEdge(int x0, int y0, int y1, int x1, Canvas& canvas) {
  canvas.MoveTo(x0, y0);
  canvas.LineTo(x1, y0);
  canvas.MoveTo(x0, y0);
  canvas.LineTo(x0, y1);
}

}  // namespace netprot
