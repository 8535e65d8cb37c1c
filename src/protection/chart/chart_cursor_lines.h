#pragma once

#include "platform/geometry.h"

namespace netprot {

struct ChartAxes;

// Which cursor lines follow the pointer over the chart.
struct CursorLineChoice {
  bool vertical = false;
  bool horizontal = false;
};

// The chart's cursor lines: a vertical line at x and a horizontal line at y across the
// plot, shown on the screen over the chart (never in a picture of it); 0 is none. A line is
// moved only to a place inside the plot.
class ChartCursorLines {
 public:
  void DrawVertAtX(const ChartAxes& axes, int x);
  void DrawHorizAtY(const ChartAxes& axes, int y);
  void WipeOldLines() { x_ = y_ = 0; }
  void ForgetVertical() { x_ = 0; }
  int X() const { return x_; }
  int Y() const { return y_; }

 private:
  int x_ = 0, y_ = 0;
};

// The small image that follows a label while it is dragged (image pixels).
struct DragImage {
  bool visible = false;
  Point at;
  // Where it stands while the pointer is at (x, y): a little up and left of it.
  static Point Following(int x, int y) { return {x - 6, y - 6}; }
};

}  // namespace netprot
