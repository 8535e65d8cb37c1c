/*
 * Chooses the scale of a square R-X image, paints its grid, legend, zones and impedances, and
 * turns a cursor pixel back into ohms. CalculateScale fills the RxScale that the drawing functions
 * then take in their RxCanvasFrame. Mho circles, loops, the line impedance and the test marker go
 * through FrameView and OhmToPixel and so move with relayOffset, while the grid and the cursor
 * readout use GetOrig and stay with the view's origin.
 */
#include "protection/distance/rx_plane.h"

#include <cmath>

#include "model/component/component.h"
#include "model/kinds/relays.h"
#include "model/text/number_text.h"
#include "numeric/rounding.h"
#include "protection/chart/chart_markers.h"
#include "protection/distance/measured_loops.h"
#include "protection/distance/polygon_drawing.h"

namespace netprot {

namespace {

constexpr int kGridLines = 20;
constexpr int kLegendCorner = 80;
constexpr float kSmallScale = 0.051f;
// 65/64, and 65/128 below, are exact in binary, so IsNoValueLoop can compare floats with == and no
// tolerance.
constexpr float kNoValueR = 1.015625f;
constexpr float kNoValueX = 0.5078125f;
constexpr int kTestSymbol = 9;
constexpr float kSymbolScale = 1.5f;
constexpr double kLn10 = 2.302585;

int Nearest(double v) { return RoundHalfEven(v); }

// The half-range units and grid unit of the table, by where f lies.
void UnitsOf(float f, int& b, int& c) {
  const auto units = [&](int unit, int step) {
    c = unit;
    // Adding 0.5 before rounding takes f up to a multiple of step, so the range covers the value:
    // f = 25 with step 3 gives 8.83, then 9, then b = 27.
    b = step * Nearest(f / step + 0.5);
  };
  if (f <= 11) return units(2, 1);
  if (f <= 15) return units(5, 1);
  if (f <= 20) return units(5, 2);
  if (f <= 30) return units(5, 3);
  if (f < 40) return units(5, 4);
  if (f <= 55) return units(10, 6);
  if (f <= 75) return units(10, 8);
  units(20, 10);
}

// The pixel distance of i grid steps.
int GridOffset(int i, float step, const RxCanvasFrame& frame) {
  return Nearest(i * static_cast<double>(step) * frame.view.width / (2.0 * frame.scale.halfRange));
}

}  // namespace

ScaleChoice ChooseScale(float x) {
  ScaleChoice choice;
  const double g = std::log10(static_cast<double>(x));
  // The cast cuts toward zero, so 1 is added for positive logarithms alone: x = 25 has g = 1.398
  // and d = 2, x = 0.5 has g = -0.301 and d = 0. The 0.001 lifts a logarithm that falls just short
  // of a whole number.
  choice.d = static_cast<int>(g + 0.001) + (g > 0 ? 1 : 0);
  const double p = std::exp(kLn10 * choice.d);
  // x = 25 gives p = 100 and f = 25, then b = 27 and c = 5, hence a half range of about 27 ohm
  // with lines every 5 ohm.
  choice.f = static_cast<float>(100.0 * x / p);
  UnitsOf(choice.f, choice.b, choice.c);
  choice.halfRange = static_cast<float>(0.01 * p * choice.b);
  choice.gridStep = static_cast<float>(0.01 * p * choice.c);
  return choice;
}

void CalculateScale(float x, RxScale& scale) {
  if (x <= 0) {
    scale.halfRange = 10.0f;
    scale.gridStep = 2.0f;
    return;
  }
  const ScaleChoice choice = ChooseScale(x);
  scale.halfRange = choice.halfRange;
  scale.gridStep = choice.gridStep;
  scale.smallScale = scale.halfRange < kSmallScale;
}

float SteppedScaleBase(float base, int step) {
  // Four steps double the base and -4 halve it; a single step is a factor of about 1.19.
  return static_cast<float>(std::pow(2.0, step / 4.0) * base);
}

RxView FrameView(const RxCanvasFrame& frame) {
  const Point shift = DeltaOrigo(frame.view);
  return {frame.view.width, frame.view.creationWidth, frame.scale.halfRange,
          {shift.x + frame.relayOffset.x, shift.y + frame.relayOffset.y}};
}

std::string GridLabel(int i, float gridStep) {
  const int whole = Nearest(gridStep);
  return whole > 0 ? std::to_string(i * whole) : FormatFixed(i * gridStep, 4, 2);
}

void DrawGrid(Canvas& canvas, const RxCanvasFrame& frame, Color colour) {
  const float h = frame.scale.halfRange;
  const float s = frame.scale.gridStep;
  if (h <= 0 || s <= 0) return;
  const int w = frame.view.width;
  const Point origin = GetOrig(frame.view);
  canvas.font = Font{"Arial", 8, 0, clBlack, 0};
  canvas.brush.style = BrushStyle::Clear;
  const auto inside = [w](int v) { return v >= 0 && v <= w; };
  for (int i = 0; i < kGridLines; ++i) {
    canvas.pen = Pen{i == 0 ? clBlack : colour, 1, PenStyle::Solid};
    const int d = GridOffset(i, s, frame);
    const std::string label = GridLabel(i, s);
    // Vertical lines, right of the axis then left of it.
    for (const int x : {origin.x + d, origin.x - d}) {
      if (!inside(x)) continue;
      // At i = 0 both passes fall on the axis, which counts as left so that it too clears the
      // legend; a line at x = 50 left of the axis begins at y = 80.
      const bool left = x < origin.x || i == 0;
      canvas.MoveTo(x, left && x < kLegendCorner ? kLegendCorner : 0);
      canvas.LineTo(x, w);
      if (i > 0) canvas.TextOut(x - 8, origin.y + 2, x < origin.x ? "-" + label : label);
    }
    // Horizontal lines, below the axis then above it.
    for (const int y : {origin.y + d, origin.y - d}) {
      if (!inside(y)) continue;
      const bool above = y < origin.y || i == 0;
      canvas.MoveTo(above && y < kLegendCorner ? kLegendCorner : 0, y);
      canvas.LineTo(w, y);
      if (i > 0) canvas.TextOut(origin.x + 4, y, y > origin.y ? "-" + label : label);
    }
  }
}

void DrawOhms(Canvas& canvas, const RxCanvasFrame& frame, const AxisLabels& labels) {
  const auto unitAt = [&canvas](Point p, std::string_view letter) {
    // The whole font is set anew because the previous call left the symbol face, in which W shows
    // as omega.
    canvas.font = Font{"Courier New", 12, 0, clBlack, 0};
    canvas.TextOut(p.x, p.y + 2, letter);
    canvas.font.name = "symbol";
    canvas.TextOut(p.x + 12, p.y, "[W]");
  };
  canvas.brush.style = BrushStyle::Clear;
  unitAt(RAxisLabelPos(labels, frame.view), "R");
  unitAt(XAxisLabelPos(labels, frame.view), "X");
}

void DrawColors(Canvas& canvas) {
  canvas.font = Font{"Arial", 8, 0, clBlack, 0};
  for (int k = 1; k <= 5; ++k) {
    canvas.brush = Brush{ZoneDrawColour(k), BrushStyle::Solid};
    // Zone 1 gets y = 24 and zone 5 gets y = 72, so the last bar ends at 76, within the 80 pixels
    // of the legend corner.
    const int y = 12 + 12 * k;
    canvas.FillRect(Rect{13, y, 13 + 8, y + 4});
    canvas.brush.style = BrushStyle::Clear;
    canvas.TextOut(21, y - 6, " zone" + std::to_string(k));
  }
}

void DrawMhoCircle(Color colour, int digit, Canvas& canvas, const RxCanvasFrame& frame, float reach,
                   float angleRadians) {
  if (reach == 0 || frame.scale.halfRange <= 0) return;
  const RxView view = FrameView(frame);
  const float half = 0.5f * reach;
  const float c = std::cos(angleRadians);
  const float s = std::sin(angleRadians);
  // a and b are opposite corners of the square around the centre half (c, s), whose distance from
  // the origin equals the radius. Reach 10 at 90 degrees gives (-5, 10) and (5, 0); a negative
  // reach swaps the sides, hence the min and max below.
  const Point a = OhmToPixel(view, {half * (c - 1), half * (s + 1)});
  const Point b = OhmToPixel(view, {half * (c + 1), half * (s - 1)});
  canvas.pen = ThicknessPen(colour, digit);
  canvas.brush.style = BrushStyle::Clear;
  canvas.Ellipse(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

void DrawMhoZones(Canvas& canvas, const RxCanvasFrame& frame, const ThicknessDigits& thickness,
                  const std::array<bool, 5>& shown, float angleRadians, const std::array<float, 5>& reaches) {
  for (std::size_t k = 0; k < reaches.size(); ++k)
    if (shown[k])
      DrawMhoCircle(ZoneDrawColour(static_cast<int>(k) + 1), thickness[k], canvas, frame, reaches[k], angleRadians);
}

std::array<TComplex, 3> RelayLoopImpedances(const TComp& relay, float resultTime) {
  // After the fault's inception the loops decided for the time on show.
  if (resultTime > 0) return relay.Results().Distance().Plane(relay.IsGroundRel()).loops;
  std::array<TComplex, 3> loops{};
  // n is the stride between phases: phase p has its Zr and Zi p times n slots after those of the
  // first.
  const int n = relay.Results().GetNvar();
  for (int p = 0; p < 3; ++p)
    loops[static_cast<std::size_t>(p)] = {relay.Results().GetVar(Slot(DistanceRelayVar::Zr) + p * n),
                                          relay.Results().GetVar(Slot(DistanceRelayVar::Zi) + p * n)};
  return loops;
}

bool IsNoValueLoop(TComplex z) { return z.re == kNoValueR || z.im == kNoValueX; }

void DrawImpedances(Canvas& canvas, const RxCanvasFrame& frame, const std::array<TComplex, 3>& loops) {
  if (frame.scale.halfRange <= 0) return;
  static constexpr Color kColours[] = {clRed, clLime, clBlack};
  static constexpr const char* kNames[] = {"a", "b", "c"};
  const RxView view = FrameView(frame);
  for (std::size_t k = 0; k < loops.size(); ++k) {
    if (IsNoValueLoop(loops[k])) continue;
    const Point p = OhmToPixel(view, {loops[k].re, loops[k].im});
    canvas.pen = Pen{kColours[k], 1, PenStyle::Solid};
    canvas.brush = Brush{kColours[k], BrushStyle::Solid};
    canvas.Rectangle(p.x - 3, p.y - 3, p.x + 3, p.y + 3);
    canvas.brush.style = BrushStyle::Clear;
    canvas.font = Font{"Arial", 9, 0, kColours[k], 0};
    canvas.TextOut(p.x + 5, p.y, kNames[k]);
  }
}

void DrawLineImpedance(Canvas& canvas, const RxCanvasFrame& frame, float magnitude, float angleRadians,
                       int digit) {
  if (magnitude <= 0 || frame.scale.halfRange <= 0) return;
  const RxView view = FrameView(frame);
  const Point from = OriginPixel(view);
  const Point to = OhmToPixel(view, {magnitude * std::cos(angleRadians), magnitude * std::sin(angleRadians)});
  canvas.pen = ThicknessPen(clBlue, digit);
  canvas.MoveTo(from.x, from.y);
  canvas.LineTo(to.x, to.y);
}

void DrawTestMarker(Canvas& canvas, const RxCanvasFrame& frame, TComplex z) {
  const Point p = OhmToPixel(FrameView(frame), {z.re, z.im});
  const int w = frame.view.width;
  if (p.x < 0 || p.y < 0 || p.x > w || p.y > w) return;
  DrawMarkerSymbol(canvas, p.x, p.y, kSymbolScale, kTestSymbol);
}

MouseImpedanceText MouseImpedance(const RxCanvasFrame& frame, Point p) {
  const Point origin = GetOrig(frame.view);
  // Float division keeps the half pixel of an odd width. With width 400, half range 10 and the
  // origin at (200, 200), pixel (300, 100) reads R 5, X 5 and a Z of about 7.07 at 45 degrees.
  const float half = static_cast<float>(frame.view.width) / 2.0f;
  const float h = frame.scale.halfRange;
  const TComplex z{static_cast<float>(p.x - origin.x) * h / half, static_cast<float>(origin.y - p.y) * h / half};
  const float magnitude = std::hypot(z.re, z.im);
  const float degrees = static_cast<float>(std::atan2(z.im, z.re) * 180.0 / 3.14159265358979323846);
  return {z, "R " + ShortText(z.re) + " X " + ShortText(z.im) + " Ohm" + "  Z " + ShortText(magnitude) + " Ohm" +
                 " < " + ShortText(degrees) + "\xB0"};
}

}  // namespace netprot
