#pragma once

#include "platform/color.h"

namespace netprot {

class Canvas;
struct ChartAxes;

// Axis and grid drawing of the time-current chart in the normal orientation. The vertical
// offset is added to every y (0 on screen, the title block's height in an exported picture).
struct AxisPaintOptions {
  Color gridColor = clSilver;
  bool showAmperes = false;  // current labels in amperes whatever the range
  int verticalOffset = 0;
};

// Current axis along the bottom: decade grid, the plot's outline and the decade labels.
void DrawLogVer(ChartAxes& axes, Canvas& canvas, const AxisPaintOptions& options);
// Time axis along the left: decade grid, title "time (s)" and the decade labels.
void DrawLogT(ChartAxes& axes, Canvas& canvas, const AxisPaintOptions& options);
// The transposed orientation (time horizontal): current axis up the left with its title,
// and time axis along the bottom.
struct TransposedAxisOptions {
  Color gridColor = clSilver;
  bool phaseCurrents = false;   // the relay shows its phase currents a, b, c
  bool sumTransformer = false;  // the relay's transformer is a sum current transformer
};
void DrawLogHoriz(ChartAxes& axes, Canvas& canvas, const TransposedAxisOptions& options);
void DrawVerLogT(ChartAxes& axes, Canvas& canvas, Color gridColor);

// A definite-time step: from (x0, y0) horizontally to (x1, y0) and vertically to (x0, y1).
void DrawEdge(int x0, int y0, int y1, int x1, Canvas& canvas);

}  // namespace netprot
