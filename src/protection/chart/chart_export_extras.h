#pragma once

#include <string>
#include <vector>

#include "platform/canvas.h"

namespace netprot {

// What the vector picture of the chart window draws besides the chart itself, in window
// pixels: the window's labels over the chart (the CT ratio, the negative-sequence quantity,
// the floating labels), a one-pixel black frame around the chart, and on a combined chart
// the relay lists as text where their images stand.
struct ExportLabel {
  std::string text;
  Font font;
  Point at;  // top-left
};
struct ExportMemo {
  std::vector<std::string> lines;  // colour lines "}])" + index change the colour
  Color color = clBlack;
  Point at;  // the list image's top-left
};
struct ChartExportExtras {
  Rect chart;  // the chart image's place
  std::vector<ExportLabel> labels;
  std::vector<ExportMemo> memos;
};
// The list lines step down by this, the first one below the list's heading.
inline constexpr int kExportMemoLineHeight = 12;

void PaintChartExportExtras(Canvas& canvas, const ChartExportExtras& extras);

}  // namespace netprot
