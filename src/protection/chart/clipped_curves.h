#pragma once

#include <span>

#include "platform/canvas.h"
#include "platform/geometry.h"
#include "protection/chart/characteristic_points.h"

namespace netprot {

struct ChartAxes;

// Clips the pixel segment a-b to the plot rectangle (edges included); false when nothing of
// it is left.
bool ClipSegmentToPlot(const ChartAxes& axes, Point& a, Point& b);

struct VisibleSpan {
  bool any = false;
  Point first, last;  // the first and last visible points, for the curve's name
};

// Joins the points with the unlimited transforms, clipped to the plot, in the canvas's pen.
VisibleSpan DrawClippedCurve(const ChartAxes& axes, Canvas& canvas, std::span<const CurvePoint> points,
                             int verticalOffset);

}  // namespace netprot
