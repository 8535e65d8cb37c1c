#pragma once

#include "overcurrent/operating_time.h"
#include "platform/canvas.h"
#include "platform/geometry.h"

namespace netprot {

struct ChartAxes;

// "Show curve and Act. test": which parts of an element the chart draws.
enum class ShowMode { None = 0, Complete = 1, InverseOnly = 2, DefiniteOnly = 3 };

struct ElementDrawing {
  ShowMode mode = ShowMode::Complete;
  Pen pen;
  float maxCurrent = 0.0f;        // "Max current [A,prim]" in chart amperes; 0: none
  bool drawVerticalLine = false;  // "Draw vertical line (def.time only)"
  bool fullCurve = false;         // "&Draw Full Curve" or the element chosen for it
  int verticalOffset = 0;
};

struct ElementAnchors {
  Point anchor{-1, -1};  // where the element's identifier goes
  int junction = 0;      // the row where the definite-time steps meet the inverse curve
  int labelRow = 0;
};

// Draws one element (normal orientation): the definite-time steps from the largest pickup
// down, then the inverse-time curve up to the last step's current, and, for mode 2 or a
// chosen full curve, the whole curve with its part under the steps in silver. The settings'
// currents are in chart amperes.
ElementAnchors DrawElementCharacteristic(const ChartAxes& axes, Canvas& canvas, const ElementSettings& s,
                                         const ElementDrawing& d);

// The pen of an element by its "Line thickness": dotted width 1 below 1, else solid 1..4.
Pen ElementPen(Color color, float thickness);
// "Color" 1..16 of the chart's colour table; any other index is blue.
Color ChartColorNumber(float index);

}  // namespace netprot
