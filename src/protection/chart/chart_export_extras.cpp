/*
 * Draws the frame, then the labels, then the relay lists, so later items lie over earlier ones.
 */
#include "protection/chart/chart_export_extras.h"

#include "protection/chart/relay_lists.h"

namespace netprot {

void PaintChartExportExtras(Canvas& canvas, const ChartExportExtras& extras) {
  canvas.pen = {clBlack, 1, PenStyle::Solid};
  canvas.brush.style = BrushStyle::Clear;
  canvas.Rectangle(extras.chart.left, extras.chart.top, extras.chart.right, extras.chart.bottom);
  for (const ExportLabel& label : extras.labels) {
    if (label.text.empty()) continue;
    canvas.font = label.font;
    canvas.brush.style = BrushStyle::Clear;
    canvas.TextOut(label.at.x, label.at.y, label.text);
  }
  for (const ExportMemo& memo : extras.memos) {
    // Each list starts from the default font; otherwise it would take over the font of the last
    // label drawn.
    canvas.font = Font{};
    DrawMemoLines(canvas, memo.lines, memo.color, memo.at.y, memo.at.x + 2, kExportMemoLineHeight);
  }
}

}  // namespace netprot
