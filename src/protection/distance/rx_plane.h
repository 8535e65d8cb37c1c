#pragma once

#include <array>
#include <optional>
#include <string>

#include "numeric/complex.h"
#include "platform/canvas.h"
#include "protection/distance/distance_settings.h"
#include "protection/distance/rx_view.h"
#include "protection/distance/view_geometry.h"

namespace netprot {

class TComp;

// The R-X plane of a distance window: the scale, the grid with its labels, the axis units,
// the zone colour legend, mho circles, the measured loops, the line impedance, the test
// point and the cursor readout, all on a Canvas.

// The range of the image: h the ohms from its centre to its right edge, s the grid step.
// The small-scale flag stops the window's "Decrease scale".
struct RxScale {
  float halfRange = 10.0f;
  float gridStep = 2.0f;
  bool smallScale = false;
};
// The steps of the choice for a largest zone size x > 0: the decade d, x as f in (10, 100]
// of that decade, the half-range units b and the grid unit c.
struct ScaleChoice {
  int d = 0;
  float f = 0.0f;
  int b = 0;
  int c = 0;
  float halfRange = 10.0f;
  float gridStep = 2.0f;
};
ScaleChoice ChooseScale(float x);
// x <= 0 gives 10 and 2 and leaves the small-scale flag alone; the flag is on below
// 0.051 ohm.
void CalculateScale(float x, RxScale& scale);
// The zone size the scale step n (the window's scale buttons) turns `base` into: 2^(n/4).
float SteppedScaleBase(float base, int step);

// The image as the drawing sees it: W, the view (origin fractions, creation width), the
// scale and the shift of the relay being drawn from the view origin.
struct RxCanvasFrame {
  ViewGeometry view;
  RxScale scale;
  Point relayOffset;  // a further relay's origin from the view origin
};
// The mapping of the relay being drawn: view shift plus its own offset.
RxView FrameView(const RxCanvasFrame& frame);

// The grid lines every s ohm from the origin, the axes black and the others in `colour`;
// the legend corner (80 pixels) stays free; integer labels unless s rounds to 0 ("%4.2f").
void DrawGrid(Canvas& canvas, const RxCanvasFrame& frame, Color colour);
// The grid label of line i: i [s], or "%4.2f" of i s when [s] is 0.
std::string GridLabel(int i, float gridStep);
// "R" and "X" with an omega sign at the axis labels' positions.
void DrawOhms(Canvas& canvas, const RxCanvasFrame& frame, const AxisLabels& labels);
// Five bars in the zone colours with " zone1" .. " zone5".
void DrawColors(Canvas& canvas);
// The circle through the origin of diameter `reach` along `angleRadians` (a negative reach
// the mirrored one), clear brush; nothing for a reach of 0 or h <= 0.
void DrawMhoCircle(Color colour, int digit, Canvas& canvas, const RxCanvasFrame& frame, float reach,
                   float angleRadians);
// The zones whose View-menu item is checked, each with its thickness digit.
void DrawMhoZones(Canvas& canvas, const RxCanvasFrame& frame, const ThicknessDigits& thickness,
                  const std::array<bool, 5>& shown, float angleRadians, const std::array<float, 5>& reaches);

// The loops a and b and c: those of its outcome at the result time (the time on show) when
// it is after the fault, else from the relay's result variables. A loop at the marks of no value
// (R 1.015625 or X 0.5078125) is not drawn.
std::array<TComplex, 3> RelayLoopImpedances(const TComp& relay, float resultTime);
bool IsNoValueLoop(TComplex z);
void DrawImpedances(Canvas& canvas, const RxCanvasFrame& frame, const std::array<TComplex, 3>& loops);
// The line from the origin to |Z| at angle theta (radians), blue, thickness digit 5.
void DrawLineImpedance(Canvas& canvas, const RxCanvasFrame& frame, float magnitude, float angleRadians,
                       int digit);
// The test impedance as marker symbol 9 when it lies on the image.
void DrawTestMarker(Canvas& canvas, const RxCanvasFrame& frame, TComplex z);

// The impedance under a pixel and its readout "R r X x Ohm  Z z Ohm < a\xB0".
struct MouseImpedanceText {
  TComplex z;
  std::string text;
};
MouseImpedanceText MouseImpedance(const RxCanvasFrame& frame, Point p);

}  // namespace netprot
