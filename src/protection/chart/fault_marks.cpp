/*
 * Places fault currents and times on a chart with logarithmic axes and draws them as filled spots
 * or as polylines over time. Each time or log10 current first becomes a share of its axis, which
 * is then scaled by the plot's width or height and moved by its margin. Image rows count
 * downwards, so shares on the vertical axis are subtracted from the plot height. DrawSpot also
 * records its rectangle, value and colour in entries_, which Entry hands out until Clear; the two
 * polyline methods leave those entries alone.
 */
#include "protection/chart/fault_marks.h"

#include <cmath>

#include "platform/canvas.h"
#include "protection/chart/chart_axes.h"

namespace netprot {

namespace {

// Half of log10 3. Adding it to a log10 current multiplies the current by root 3: 100 A has log 2,
// and 2.238561 is about 173.2 A.
constexpr float kLgSqrt3 = 0.238561f;

// The share is 0 at the lower decade and 1 at the upper one, and it is not limited: with decades 1
// to 4, a log of 2.5 gives 0.5 and a log of 5 gives 1.33.
float CurrentFraction(const ChartAxes& axes, float lg) {
  // An axis without any decades would divide by zero, so every current then stands at the far end.
  if (axes.lowerDecade == axes.upperDecade) return 1.0f;
  return (lg - static_cast<float>(axes.lowerDecade)) / static_cast<float>(axes.upperDecade - axes.lowerDecade);
}

// The bottom of the time axis on show, as a power of ten.
float VisibleBottom(const ChartAxes& axes) {
  return static_cast<float>(ChartAxes::kTimeBottomExponent + axes.bottomOffset);
}

// A time's place on the time axis as a share of the axis from its bottom on show, 1 at and
// above the top; a time of 0 or less stands at the bottom on show.
float TimeFraction(const ChartAxes& axes, float time) {
  // log10 has no finite result at 0 or below; the visible bottom used instead makes the share
  // exactly 0.
  const float lt = time > 0.0f ? std::log10(time) : VisibleBottom(axes);
  // Only the top is limited here. With a bottom of -2, a top of 2 and 4 decades, 1 s gives 0.5,
  // while a positive time below the visible bottom gives a negative share.
  return static_cast<float>(axes.topExponent) > lt ? (lt - VisibleBottom(axes)) / static_cast<float>(axes.TimeDecades())
                                                   : 1.0f;
}

}  // namespace

std::string_view FaultMarkLegend(FaultMark mark) {
  static constexpr std::string_view kTexts[kFaultMarks] = {" prefault current", " initial current", " phase a current",
                                                           " phase b current",  " phase c current", " sum current",
                                                           " 3*Ineg current"};
  // The enum value is the index, so the texts must stay in the order of FaultMark.
  return kTexts[static_cast<int>(mark)];
}

float PlaneShiftLog(FaultMark mark, float lg, EditionPlane plane) {
  if (plane == EditionPlane::Phase && mark == FaultMark::NegativeSequence) return lg - kLgSqrt3;
  if (plane == EditionPlane::NegativeSequence && (mark == FaultMark::Initial || mark == FaultMark::Sum))
    return lg + kLgSqrt3;
  // Prefault and phase currents are the same in both planes, and without a plane nothing is
  // shifted.
  return lg;
}

void DrawPlaneTexts(const ChartAxes& axes, Canvas& canvas, EditionPlane plane, bool showNote, int verticalOffset) {
  if (!showNote || plane == EditionPlane::None) return;
  canvas.font.name = "Symbol";
  canvas.font.size = 8;
  canvas.font.style = 0;
  canvas.font.escapement = 0;
  canvas.brush = Brush{clWhite, BrushStyle::Solid};
  const bool phase = plane == EditionPlane::Phase;
  canvas.font.color = phase ? clBlue : clRed;
  // The literals are split after \xD6 because a hex escape takes in every hex digit that follows;
  // joined, the 3 would become part of the character code.
  canvas.TextOut(ChartAxes::kLeft + 8, axes.imageHeight + verticalOffset - ChartAxes::kBottom - 16,
                 phase ? "Note : 3*I2 / \xD6"
                         "3"
                       : "Note : I * \xD6"
                         "3, 3I0 * \xD6"
                         "3");
}

void FaultMarks::DrawSpot(const ChartAxes& axes, Canvas& canvas, const Options& options, Color color, FaultMark mark,
                          float time, float lgCurrent) {
  if (!options.showSpots) return;
  // A time of 0 or less (the callers' -1 and 0) stands on the bottom edge of the plot.
  const float fy = TimeFraction(axes, time);
  // The current is placed as given, without the plane shift that DrawCurrent applies, so a caller
  // that wants the shift passes a log already put through PlaneShiftLog.
  const float fx = CurrentFraction(axes, lgCurrent);
  const float w = static_cast<float>(axes.w), h = static_cast<float>(axes.h);
  Rect r;
  if (axes.normalOrientation) {
    const int x = ChartRound(w * fx) + ChartAxes::kLeft;
    const int y = axes.h - ChartRound(h * fy) + ChartAxes::kTop;
    // A current at or beyond the image's side gets a flat mark held at that edge, so it stays
    // visible: with an image 600 wide, x = 900 gives columns 595 to 600.
    if (x <= 2)
      r = {0, y - 2, 6, y + 2};
    else if (x >= axes.imageWidth - 2)
      r = {axes.imageWidth - 5, y - 2, axes.imageWidth, y + 2};
    else
      r = {x - 2, y - 4, x + 2, y + 4};
  } else {
    const int x = ChartRound(w * fy) + ChartAxes::kLeft;
    const int y = axes.h - ChartRound(h * fx) + ChartAxes::kTop;
    // With the axes swapped the current runs vertically, so here the top and bottom edges hold the
    // mark.
    if (y <= 2)
      r = {x - 2, 0, x + 2, 6};
    else if (y >= axes.imageHeight - 2)
      r = {x - 6, axes.imageHeight - 4, x + 2, axes.imageHeight};
    else
      r = {x - 4, y - 2, x + 4, y + 2};
  }
  canvas.pen = Pen{color, 1, PenStyle::Solid};
  canvas.brush = Brush{color, BrushStyle::Solid};
  canvas.Rectangle(r.left, r.top + options.verticalOffset, r.right, r.bottom + options.verticalOffset);
  FaultMarkEntry& e = entries_[static_cast<std::size_t>(mark)];
  // The rectangle is kept without the vertical offset, in the same coordinates as x and y above.
  e.hit = r;
  // Turns the log back into amperes, so a log of 3 is stored as 1000; a shift already in the log
  // stays in the value.
  e.value = std::pow(10.0f, lgCurrent);
  e.color = color;
}

void FaultMarks::DrawCurrent(const ChartAxes& axes, Canvas& canvas, int verticalOffset, EditionPlane plane,
                             FaultMark mark, Color color, std::span<const float> times,
                             std::span<const float> lgCurrents) {
  // Points are pairs, so the surplus of the longer span is ignored.
  const std::size_t count = std::min(times.size(), lgCurrents.size());
  const float w = static_cast<float>(axes.w), h = static_cast<float>(axes.h);
  Point previous;
  for (std::size_t i = 0; i < count; ++i) {
    float fy = TimeFraction(axes, times[i]);
    // A time below the visible bottom would fall under the plot; the line runs along the bottom
    // edge instead.
    if (fy < 0.0f) fy = 0.0f;
    const Point p{ChartRound(w * CurrentFraction(axes, PlaneShiftLog(mark, lgCurrents[i], plane))) + ChartAxes::kLeft,
                  axes.h + ChartAxes::kTop - ChartRound(h * fy) + verticalOffset};
    // The first point only sets the start, so a single point draws nothing.
    if (i > 0) {
      canvas.pen = Pen{color, i == 1 ? 3 : 1, PenStyle::Solid};
      canvas.MoveTo(previous.x, previous.y);
      canvas.LineTo(p.x, p.y);
    }
    previous = p;
  }
}

void FaultMarks::PlotCurrent(const ChartAxes& axes, Canvas& canvas, Color color, std::span<const float> times,
                             std::span<const float> lgCurrents) {
  const std::size_t count = std::min(times.size(), lgCurrents.size());
  const float w = static_cast<float>(axes.w), h = static_cast<float>(axes.h);
  Point previous;
  for (std::size_t i = 0; i < count; ++i) {
    const float fy = TimeFraction(axes, times[i]);
    // Time gives x and current gives y here, the reverse of DrawCurrent.
    const Point p{ChartRound(w * fy) + ChartAxes::kLeft,
                  ChartAxes::kTop + axes.h - ChartRound(h * CurrentFraction(axes, lgCurrents[i]))};
    if (i > 0) {
      canvas.pen = Pen{color, i == 1 ? 3 : 1, PenStyle::Solid};
      canvas.MoveTo(previous.x, previous.y);
      canvas.LineTo(p.x, p.y);
    }
    previous = p;
  }
}

}  // namespace netprot
