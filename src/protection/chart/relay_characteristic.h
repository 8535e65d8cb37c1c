#pragma once

#include <array>
#include <string>
#include <vector>

#include "overcurrent/element_currents.h"
#include "overcurrent/relay_group_members.h"
#include "platform/canvas.h"
#include "platform/geometry.h"
#include "protection/chart/chart_options.h"

namespace netprot {

class TComp;
struct ChartAxes;

// The relays that draw one characteristic: FindRelaysOfGroup (relay_group_members.h).

// The plane factor of an element's currents: in the negative-sequence plane the phase and
// residual elements' currents times root 3, in the phase plane the negative-sequence
// elements' divided by it; 1 outside a plane.
float PlaneFactorPGQ(int element, EditionPlane plane);
float PlaneFactorRecloser(int element, EditionPlane plane);

// Where the identifiers of a relay's curves go: elements 1..6 at 0..5, (-1, -1) for an
// element that drew nothing.
struct RelayAnchors {
  std::array<Point, 6> anchor{Point{-1, -1}, Point{-1, -1}, Point{-1, -1}, Point{-1, -1}, Point{-1, -1}, Point{-1, -1}};
};

struct RelayDrawOptions {
  const ChartOptions* options = nullptr;
  float commonVoltage = 0.0f;
  int verticalOffset = 0;
  bool shownRelay = true;  // the relay being shown: the axes are drawn first
  const TComp* fullCurveRelay = nullptr;
  int fullCurveElement = -1;
  Color ctChartColor = clBlue;  // the colour of a plain relay's curve
  Color gridColor = clSilver;
};

struct RelayDrawing {
  bool drawn = false;  // the relay has a group to draw
  RelayAnchors anchors;
};

// Draws every element of the relay: for the relay being shown the axes first, then per
// element the definite-time steps and the inverse-time curve in the element's pen, its
// currents in primary amperes (setting factor), the plane's factor and referred to the
// common voltage. Nothing is drawn for a relay without a current transformer; in the
// transposed orientation only the axes. While a fault's results are on show the relay's
// group is evaluated again, so that its times on the diagram agree with the curves drawn.
RelayDrawing DrawCombinedChar(ChartAxes& axes, Canvas& canvas, TComp& relay, const RelayDrawOptions& o);

// The "D" view of a transformer: its connection currents in primary amperes (ratio 1:1, so
// a delta divides by root 3), seen through its connection as the relay sees them.
CTData DeltaViewOf(const TComp& transformer);

// What the relay saw in the last fault: log10 of the primary currents P (largest phase), G
// (residual) and Q (3 I2) in chart amperes (through the transformer's connection, divided by
// root 3 for a delta, with the "D" view), each clamped at -2 (0.01 A).
struct RelayFaultCurrents {
  std::array<float, 3> lg{-2.0f, -2.0f, -2.0f};
};
RelayFaultCurrents FaultCurrentsOf(TComp& relay, const ChartOptions& options, float commonVoltage);

// The ten curve colours of relays without colour settings, by their transformer's chart
// colour index.
Color CtChartColor(int index);

}  // namespace netprot
