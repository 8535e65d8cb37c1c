/*
 * Draws a polygonal relay's zones on the R-X canvas. The relay's shape and the signs of its X
 * values are settled first, the corners are computed from them, and the shown zones with an extent
 * above 0 are stroked in index order, followed by the two direction lines. The geometry stays in
 * ohms until the view converts it to pixels for the strokes. The canvas's pen and brush are
 * changed and not restored.
 */
#include "protection/distance/polygon_drawing.h"

#include "model/component/component.h"
#include "numeric/rounding.h"

namespace netprot {

Color ZoneDrawColour(int zone) {
  static constexpr Color kColours[] = {clRed, clGreen, clFuchsia, clBlack, clAqua};
  return zone >= 1 && zone <= 5 ? kColours[zone - 1] : clBlack;
}

Pen ThicknessPen(Color colour, int digit) {
  return digit <= 0 ? Pen{colour, 1, PenStyle::Dot} : Pen{colour, digit, PenStyle::Solid};
}

void DrawPolygonZone(Color colour, int penWidth, Canvas& canvas, const RxView& view, const PolygonCorners& zone) {
  canvas.pen = ThicknessPen(colour, penWidth);
  canvas.brush.style = BrushStyle::Clear;
  const Point outline[] = {OhmToPixel(view, zone.p4), OhmToPixel(view, zone.p1), OhmToPixel(view, zone.p2),
                           OhmToPixel(view, zone.p3)};
  canvas.Polyline(outline);
}

void DrawPolygonDirectionLines(Canvas& canvas, const RxView& view, float tanDelta, float tanBeta, bool negativeDelta) {
  canvas.pen = Pen{clBlack, 1, PenStyle::Solid};
  const Point origin = OriginPixel(view);
  // The resistances at the image's left and right edges.
  const float left = PixelToOhm(view, {-view.shift.x, 0}).r;
  const float right = PixelToOhm(view, {view.width - view.shift.x, 0}).r;
  const auto along = [&view](float r, float t) { return OhmToPixel(view, {r, -t * r}); };
  const Point betaEnd = along(right, tanBeta);
  // Both branches must leave the pen at the origin, since the last LineTo draws the beta line from
  // there. Here the second MoveTo brings it back from the right edge; the other branch draws
  // towards the origin and ends on it.
  if (tanDelta < 0.0f && negativeDelta) {
    canvas.MoveTo(origin.x, origin.y);
    const Point deltaEnd = along(right, tanDelta);
    canvas.LineTo(deltaEnd.x, deltaEnd.y);
    canvas.MoveTo(origin.x, origin.y);
  } else {
    const Point deltaEnd = along(left, tanDelta);
    canvas.MoveTo(deltaEnd.x, deltaEnd.y);
    canvas.LineTo(origin.x, origin.y);
  }
  canvas.LineTo(betaEnd.x, betaEnd.y);
}

void DrawPolygonZones(Canvas& canvas, const RxView& view, const PolygonZoneSet& zones,
                      const PolygonZoneDrawing& drawing, const PolygonTangents& tangents, bool negativeDelta) {
  const std::array<float, 5> extents = PolygonZoneExtents(zones);
  for (std::size_t k = 0; k < zones.size(); ++k) {
    // A zone with r of 0 or less keeps its four corners at the origin, so its extent is 0 and
    // nothing is stroked.
    if (!drawing.shown[k] || !(extents[k] > 0.0f)) continue;
    DrawPolygonZone(ZoneDrawColour(static_cast<int>(k) + 1), drawing.thickness[k], canvas, view, zones[k]);
  }
  DrawPolygonDirectionLines(canvas, view, tangents.delta, tangents.beta, negativeDelta);
}

void DrawRelayPolygonZones(const TComp& relay, Canvas& canvas, const RxView& view, const std::array<bool, 5>& shown) {
  PolygonShape shape = ReadPolygonShape(relay);
  // X has to change sign before the corners are computed, because its sign selects the clipping
  // rules of a reverse zone.
  if (IsReverse(relay))
    for (float& x : shape.x) x = -x;
  const DeltaKind delta = DeltaKindOf(relay);
  const PolygonZoneSet zones = PolygonAllZoneCorners(delta, shape.r, shape.x, shape.tangents,
                                                     relay.GetPar(kPolygonSlots.lineAngle), shape.ratio);
  const int thicknessSlot = shape.residualPlane ? kPolygonSlots.groundThickness : kPolygonSlots.phaseThickness;
  const PolygonZoneDrawing drawing{shown, DecodeThickness(RoundHalfEven(relay.GetPar(thicknessSlot)))};
  DrawPolygonZones(canvas, view, zones, drawing, shape.tangents, delta.negative);
}

}  // namespace netprot
