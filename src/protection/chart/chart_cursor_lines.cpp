/*
 * Stores a cursor line's place only inside the plot, edges included; elsewhere the earlier one
 * stays. Both margins exceed 0, so no stored place reads as none.
 */
#include "protection/chart/chart_cursor_lines.h"

#include "protection/chart/chart_axes.h"

namespace netprot {

void ChartCursorLines::DrawVertAtX(const ChartAxes& axes, int x) {
  if (x < ChartAxes::kLeft || x > ChartAxes::kLeft + axes.w) return;
  x_ = x;
}

void ChartCursorLines::DrawHorizAtY(const ChartAxes& axes, int y) {
  if (y < ChartAxes::kTop || y > ChartAxes::kTop + axes.h) return;
  y_ = y;
}

}  // namespace netprot
