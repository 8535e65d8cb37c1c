/*
 * Draws the characteristic of one relay element: definite-time steps, the inverse-time curve, and
 * the vertical that joins them. The steps come first, because the pickup of the last valid one
 * limits how far the inverse curve runs. The row where that curve begins, the junction, then
 * decides which part of the full curve turns silver and where the joining vertical ends. Rows grow
 * downwards, so a shorter time has a greater row. Rows and points handed back for labels leave out
 * the vertical offset, which is added only when drawing.
 */
#include "protection/chart/element_characteristic.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "protection/chart/characteristic_points.h"
#include "protection/chart/chart_axes.h"
#include "protection/chart/chart_axis_painting.h"

namespace netprot {

namespace {

bool WithDefinite(ShowMode m) { return m == ShowMode::Complete || m == ShowMode::DefiniteOnly; }
bool WithInverse(ShowMode m) { return m == ShowMode::Complete || m == ShowMode::InverseOnly; }

bool Valid(const DefiniteStage& st) { return st.pickup > 0.0f && st.delay > 0.0f; }

int RightEdge(const ChartAxes& axes) { return ChartAxes::kLeft + axes.w; }

// Draws the curve's segments; those starting below `silverBelow` (a greater row) in silver.
// Returns the first point's row, or the top edge when nothing is drawn.
int DrawCurve(const ChartAxes& axes, Canvas& canvas, const InverseCurve& curve, const ElementDrawing& d,
              int silverBelow, Point& last) {
  const int top = ChartAxes::kTop;
  // Leaves last untouched, so the caller's starting value shows that no point was drawn.
  if (curve.points.empty()) return top;
  const int dy = d.verticalOffset;
  Point prev{axes.XfromI(curve.points[0].current), axes.YfromT(curve.points[0].time)};
  const int junction = prev.y;
  // A horizontal at the first point's time joins it to the floor current.
  if (curve.floorCurrent > 0.0f) {
    canvas.pen = d.pen;
    canvas.MoveTo(axes.XfromI(curve.floorCurrent), prev.y + dy);
    canvas.LineTo(prev.x, prev.y + dy);
  }
  for (std::size_t i = 1; i < curve.points.size(); ++i) {
    const Point p{axes.XfromI(curve.points[i].current), axes.YfromT(curve.points[i].time)};
    // Only the start of a segment is tested against the side edges; its end may lie on one.
    if (prev.x > ChartAxes::kLeft && prev.x < RightEdge(axes)) {
      // Set again for each segment, since the one before may have turned the pen silver.
      canvas.pen = d.pen;
      if (prev.y > silverBelow) canvas.pen.color = clSilver;
      canvas.MoveTo(prev.x, prev.y + dy);
      canvas.LineTo(p.x, p.y + dy);
    }
    prev = p;
  }
  last = prev;
  if (curve.startTimeTail && prev.x > ChartAxes::kLeft && prev.x < RightEdge(axes) && prev.y > top &&
      prev.y < top + axes.h) {
    canvas.pen = d.pen;
    canvas.MoveTo(prev.x, prev.y + dy);
    canvas.LineTo(axes.XfromI(curve.tailCurrent), prev.y + dy);
  }
  return junction;
}

}  // namespace

Pen ElementPen(Color color, float thickness) {
  const int width = static_cast<int>(std::lrint(thickness));
  // A thickness of 0.4 rounds to 0 and gives a dotted line one pixel wide; 7 is cut to 4.
  if (width < 1) return Pen{color, 1, PenStyle::Dot};
  return Pen{color, std::min(width, 4), PenStyle::Solid};
}

Color ChartColorNumber(float index) {
  static constexpr std::array<Color, 16> kColors = {
      Color::Rgb(255, 0, 0),   Color::Rgb(0, 255, 0),   Color::Rgb(0, 0, 255),    Color::Rgb(0, 0, 0),
      Color::Rgb(255, 0, 255), Color::Rgb(0, 240, 240), Color::Rgb(255, 160, 32), Color::Rgb(192, 192, 192),
      Color::Rgb(0, 0, 208),   Color::Rgb(0, 208, 0),   Color::Rgb(208, 0, 0),    Color::Rgb(0, 208, 240),
      Color::Rgb(192, 0, 192), Color::Rgb(0, 192, 192), Color::Rgb(255, 255, 0),  Color::Rgb(80, 160, 80)};
  const long i = std::lrint(index);
  // Numbers count from 1; anything outside 1..16 gives the same blue as number 3.
  if (i < 1 || i > 16) return Color::Rgb(0, 0, 255);
  return kColors[static_cast<std::size_t>(i - 1)];
}

ElementAnchors DrawElementCharacteristic(const ChartAxes& axes, Canvas& canvas, const ElementSettings& s,
                                         const ElementDrawing& d) {
  ElementAnchors out;
  if (d.mode == ShowMode::None) return out;
  const int top = ChartAxes::kTop, dy = d.verticalOffset;
  const bool hasInverse = s.curve != ElementCurve::None;
  // Right end of the first step: the maximum current if one is given, else the plot's edge.
  const int x0 = d.maxCurrent > 0.0f ? axes.XfromI(d.maxCurrent) : RightEdge(axes);

  // Definite-time steps, largest pickup first.
  int prevX = x0, largestPrevX = -1;
  const DefiniteStage* lastStage = nullptr;
  out.labelRow = top;
  for (std::size_t i = 0; i < s.stages.size(); ++i) {
    const DefiniteStage& st = s.stages[i];
    // A stage not in use puts the label at the top.
    if (!Valid(st)) {
      out.labelRow = top;
      continue;
    }
    lastStage = &st;
    const int y = axes.YfromT(st.delay), x = axes.XfromI(st.pickup);
    // The vertical runs up to the next stage's delay; after the last stage in use (or one
    // before a stage not in use) it ends at the step with an inverse curve, else at the top.
    int y2 = hasInverse ? y : top;
    if (i + 1 < s.stages.size() && Valid(s.stages[i + 1])) y2 = axes.YfromT(s.stages[i + 1].delay);
    if (WithDefinite(d.mode)) {
      canvas.pen = d.pen;
      DrawEdge(x, y + dy, y2 + dy, prevX, canvas);
    }
    // The label takes the row of the step reaching furthest right, normally the first valid one,
    // unless a later stage not in use resets it to the top.
    if (prevX > largestPrevX) {
      largestPrevX = prevX;
      out.labelRow = y;
    }
    prevX = x;
  }

  // The inverse-time curve up to the last step's current (or the axis end).
  float end = lastStage != nullptr ? lastStage->pickup : axes.EndCurr();
  if (d.maxCurrent > 0.0f) end = std::min(end, d.maxCurrent);
  const CurveTimeRange range{ChartAxes::kTimeBottomExponent + axes.bottomOffset, axes.topExponent, true};
  out.junction = top;
  Point last{-1, -1};
  if (hasInverse && WithInverse(d.mode)) {
    // The limit of 32000 lies far below ordinary chart rows, so this pass keeps the element's own
    // colour.
    out.junction = DrawCurve(axes, canvas, InverseCurvePoints(s, end, range), d, 32000, last);
    out.anchor = last;
  }
  if (hasInverse && (d.fullCurve || d.mode == ShowMode::InverseOnly)) {
    float full = axes.EndCurr();
    if (d.maxCurrent > 0.0f) full = std::min(full, d.maxCurrent);
    Point scratch;
    // Segments starting below the junction, beyond the last step's current, come out silver.
    // Without a first pass the junction is the top edge, so segments starting anywhere below it
    // do.
    DrawCurve(axes, canvas, InverseCurvePoints(s, full, range), d, out.junction, scratch);
  }

  if (lastStage != nullptr && WithDefinite(d.mode) && (d.drawVerticalLine || s.settings.setCurrent > 0.0f)) {
    const int x = axes.XfromI(lastStage->pickup);
    canvas.pen = d.pen;
    canvas.MoveTo(x, axes.YfromT(lastStage->delay) + dy);
    // If no inverse curve was drawn the junction is still the top, and the vertical runs up to it.
    canvas.LineTo(x, out.junction + dy);
  }
  // A negative row means the inverse curve gave no point; the anchor then moves to the last step's
  // pickup at the junction.
  if (lastStage != nullptr && (out.anchor.y < 0 || out.anchor.y > out.junction))
    out.anchor = {axes.XfromI(lastStage->pickup), out.junction};
  return out;
}

}  // namespace netprot
