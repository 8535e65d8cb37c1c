/*
 * Draws a curve as separate straight segments, each cut to the plot before it reaches the canvas.
 * DrawClippedCurve converts neighbouring points to unlimited pixels, and ClipSegmentToPlot
 * shortens them in place or rejects them, leaving both ends untouched.
 */
#include "protection/chart/clipped_curves.h"

#include <cmath>

#include "protection/chart/chart_axes.h"

namespace netprot {

bool ClipSegmentToPlot(const ChartAxes& axes, Point& a, Point& b) {
  const double left = ChartAxes::kLeft, right = ChartAxes::kLeft + axes.w;
  const double top = ChartAxes::kTop, bottom = ChartAxes::kTop + axes.h;
  const double dx = b.x - a.x, dy = b.y - a.y;
  double t0 = 0.0, t1 = 1.0;
  // Liang-Barsky: each edge as p t <= q.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - left, right - a.x, a.y - top, bottom - a.y};
  for (int i = 0; i < 4; ++i) {
    // A segment parallel to this edge never crosses it, so it is either wholly outside or
    // unaffected.
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    // Negative p enters, positive leaves: starting 20 pixels left of the plot with dx 100 gives t0
    // = 0.2.
    if (p[i] < 0.0) {
      if (r > t1) return false;
      if (r > t0) t0 = r;
    } else {
      if (r < t0) return false;
      if (r < t1) t1 = r;
    }
  }
  const Point from = a;
  a = {static_cast<int>(std::lround(from.x + t0 * dx)), static_cast<int>(std::lround(from.y + t0 * dy))};
  b = {static_cast<int>(std::lround(from.x + t1 * dx)), static_cast<int>(std::lround(from.y + t1 * dy))};
  return true;
}

VisibleSpan DrawClippedCurve(const ChartAxes& axes, Canvas& canvas, std::span<const CurvePoint> points,
                             int verticalOffset) {
  VisibleSpan span;
  for (std::size_t i = 1; i < points.size(); ++i) {
    Point a{axes.unlimXfromI(points[i - 1].current), axes.unlimYfromT(points[i - 1].time)};
    Point b{axes.unlimXfromI(points[i].current), axes.unlimYfromT(points[i].time)};
    if (!ClipSegmentToPlot(axes, a, b)) continue;
    canvas.MoveTo(a.x, a.y + verticalOffset);
    canvas.LineTo(b.x, b.y + verticalOffset);
    // The span keeps the clipped points without the vertical offset.
    if (!span.any) span.first = a;
    span.last = b;
    span.any = true;
  }
  return span;
}

}  // namespace netprot
