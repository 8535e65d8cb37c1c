#pragma once

#include <array>

#include "platform/canvas.h"
#include "protection/distance/distance_settings.h"
#include "protection/distance/polygon_geometry.h"
#include "protection/distance/rx_view.h"

namespace netprot {

class TComp;

// The polygon zones of a relay drawn on the R-X image.

// The colour of zone 1..5: red, green, fuchsia, black, aqua.
Color ZoneDrawColour(int zone);
// The pen of a thickness digit: 0 a dotted 1-pixel pen, 1..4 a solid pen that wide.
Pen ThicknessPen(Color colour, int digit);

// The open outline P4, P1, P2, P3 with a clear brush.
void DrawPolygonZone(Color colour, int penWidth, Canvas& canvas, const RxView& view, const PolygonCorners& zone);
// The two bottom lines, black, 1 pixel: from the left edge along y = -tan delta' x to the
// origin and on along y = -tan beta x to the right edge; a left line that falls to the right
// (negative tan delta' of a negative "delta") runs from the origin towards the right edge.
void DrawPolygonDirectionLines(Canvas& canvas, const RxView& view, float tanDelta, float tanBeta, bool negativeDelta);

// Which zones the window's View menu shows, and the pen digits of the plane drawn.
struct PolygonZoneDrawing {
  std::array<bool, 5> shown{true, true, true, true, true};
  ThicknessDigits thickness{};
};
// Every shown zone that lies away from the origin, then the direction lines.
void DrawPolygonZones(Canvas& canvas, const RxView& view, const PolygonZoneSet& zones,
                      const PolygonZoneDrawing& drawing, const PolygonTangents& tangents, bool negativeDelta);
// The relay's zones of the plane it shows (reverse relays mirrored), with that plane's
// thickness code.
void DrawRelayPolygonZones(const TComp& relay, Canvas& canvas, const RxView& view, const std::array<bool, 5>& shown);

}  // namespace netprot
