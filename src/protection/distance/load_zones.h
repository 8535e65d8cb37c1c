#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/canvas.h"
#include "protection/distance/polygon_geometry.h"
#include "protection/distance/rx_view.h"

namespace netprot {

class TComp;

// A distance relay's two load zones (the impedances load may reach, forward and reverse)
// and its out-of-step characteristics, zones 6 and 7, drawn around the view's origin.

// The load impedance U^2 / (MVA 1e6) of a zone of `mva` at `volts`.
float LoadZoneImpedance(float volts, float mva);

// The angles (degrees) a load zone spans, the smaller first. The forward zone's "- load
// angle" above 180 counts 360 less, the reverse zone's below 0 360 more; none when the
// zone is not drawn (no power, or an angle outside -90..90 forward, 90..270 reverse).
struct LoadZoneAngles {
  float from = 0.0f;
  float to = 0.0f;
};
std::optional<LoadZoneAngles> LoadZoneSpan(bool forward, float plusAngle, float minusAngle, float mva);

// The four corners of an out-of-step zone bounded by blinders through (right, 0) and
// (left, 0) parallel to the line angle and by reactance lines through (0, top) and
// (0, bottom) perpendicular to it; a rectangle at +-90 degrees, none within 0.1 rad of 0 or
// 180 degrees or when a bound is 0.
std::optional<std::array<OhmPoint, 4>> OutOfStepCorners(float top, float bottom, float right, float left,
                                                        float lineAngleDegrees);

// A label position a drawing placed by default and stored in the relay's parameter `slot`;
// a window that shows the relay in its grid takes the value too.
struct LabelPlacement {
  int slot = 0;
  float value = 0.0f;
  friend bool operator==(const LabelPlacement&, const LabelPlacement&) = default;
};
using LabelPlacements = std::vector<LabelPlacement>;

// The load zones of the first relay of a view: an arc of the load impedance between the
// two angles and from each end a line outward to the image's edge, in the zone's colour
// and pen; with names, the zone's name at its label. A label not placed yet (0, 0) goes
// to its default place, which is stored in the relay and returned.
LabelPlacements DrawLoadZones(TComp& relay, Canvas& canvas, const RxView& view, bool withNames);
// Zones 6 and 7 as closed outlines, with their names likewise.
LabelPlacements DrawOutOfStepChar(TComp& relay, Canvas& canvas, const RxView& view, bool withNames);

}  // namespace netprot
