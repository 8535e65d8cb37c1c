/*
 * Draws a distance relay's load zones and out-of-step zones from its parameters. The two public
 * drawing functions look up the parameter slots for the relay's kind, then a helper works out one
 * zone's shape, turns it into pixels and draws outline and name. The geometry functions take plain
 * numbers and return none for a zone that is not to be drawn, which also leaves that zone's label
 * alone. Drawing can change the relay: a label still at (0, 0) gets a default place, which is
 * stored and added to the returned list.
 */
#include "protection/distance/load_zones.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "model/component/component.h"
#include "model/component/component_text.h"
#include "model/kinds/distance_relays.h"
#include "model/text/grid_helpers.h"
#include "numeric/rounding.h"
#include "overcurrent/directional.h"
#include "protection/distance/polygon_drawing.h"

namespace netprot {

namespace {

constexpr double kLoadZonePi = 3.14159265358979323846;
constexpr double kVerticalWithin = 0.001;  // radians: a line straight up or down
constexpr double kSidewaysWithin = 0.01;   // radians: a load line straight sideways
constexpr double kFlatLineWithin = 0.1;    // radians: no out-of-step zone along the R axis
constexpr int kNameFontSize = 10;
constexpr int kLabelRise = 16;  // pixels above the default place
constexpr int kZone7LabelStep = 8;

// Compares plain differences without wrapping at a full turn, so callers test -90 and 270 degrees
// separately.
bool NearAngle(double a, double b, double within) { return std::abs(a - b) < within; }

// The name of a load or out-of-step zone: item `index` (0-based) of text parameter 0.
std::string ZoneNameItem(const TComp& relay, std::size_t index) {
  const std::vector<std::string> names = SplitJoinedTexts(relay.GetStringPar(0));
  return index < names.size() ? names[index] : std::string();
}

// The parameter is a float, so it is rounded and then forced into 1 to 16: an unset 0 gives colour
// 1, and 20 gives colour 16.
Color ZonePenColour(const TComp& relay, int slot) {
  return TableColor(std::clamp(RoundHalfEven(relay.GetPar(slot)), 1, 16));
}

int ZonePenWidth(const TComp& relay, int slot) { return std::clamp(RoundHalfEven(relay.GetPar(slot)), 0, 4); }

RxView UnshiftedView(const RxView& view) {
  RxView plain = view;
  plain.shift = {};
  return plain;
}

// The zone's label: where it was placed, or at its default place, which the relay keeps.
OhmPoint ZoneLabelOf(TComp& relay, int slotR, int slotX, const RxView& view, Point defaultPixel,
                     LabelPlacements& placed) {
  // One coordinate other than 0 is enough to count as placed, so a label exactly on the origin is
  // taken as not placed yet.
  const OhmPoint stored{relay.GetPar(slotR), relay.GetPar(slotX)};
  if (stored.r != 0.0f || stored.x != 0.0f) return stored;
  const OhmPoint label = PixelToOhm(view, defaultPixel);
  // Storing the default makes the next drawing find the label as placed, so it is reported through
  // the list just once.
  relay.PutPar(slotR, label.r);
  relay.PutPar(slotX, label.x);
  placed.push_back({slotR, label.r});
  placed.push_back({slotX, label.x});
  return label;
}

void DrawZoneName(Canvas& canvas, const RxView& view, OhmPoint at, Color colour, const std::string& name) {
  canvas.font.name = "Arial";
  canvas.font.size = kNameFontSize;
  canvas.font.color = colour;
  const Point p = OhmToPixel(view, at);
  canvas.TextOut(p.x, p.y, name);
}

// From `start` along the angle to the image's edge; a load line near the vertical runs
// straight up or down, near the R axis straight sideways.
Point EdgeEnd(const RxView& view, Point start, double angle, bool forward) {
  // The width serves as the limit in both directions, so the image is treated as square.
  const int edge = view.width;
  const double up = 0.5 * kLoadZonePi;
  // Straight down is -90 degrees in the forward zone's range and 270 in the reverse zone's,
  // matching what LoadZoneSpan returns.
  const double down = forward ? -0.5 * kLoadZonePi : 1.5 * kLoadZonePi;
  if (NearAngle(angle, up, kVerticalWithin)) return {start.x, 0};
  if (NearAngle(angle, down, kVerticalWithin)) return {start.x, edge};
  if (NearAngle(angle, forward ? 0.0 : kLoadZonePi, kSidewaysWithin)) return {forward ? edge : 0, start.y};
  // The sine is negated because pixel rows grow downward while reactance grows upward.
  const double dx = std::cos(angle), dy = -std::sin(angle);
  // The distance to the first edge met is the smallest of those ahead; a zero direction is skipped
  // to avoid dividing by it. From (300, 200) at 45 degrees in 400 pixels, the right edge is 141.4
  // away and the top 282.8, so the line ends at (400, 100).
  double t = std::numeric_limits<double>::max();
  if (dx > 0.0) t = std::min(t, (edge - start.x) / dx);
  if (dx < 0.0) t = std::min(t, -start.x / dx);
  if (dy > 0.0) t = std::min(t, (edge - start.y) / dy);
  if (dy < 0.0) t = std::min(t, -start.y / dy);
  // A start already beyond an edge gives a negative distance; 0 then leaves a line without length
  // instead of one running backwards.
  t = std::max(t, 0.0);
  return {start.x + RoundHalfEven(t * dx), start.y + RoundHalfEven(t * dy)};
}

void DrawLoadZone(TComp& relay, const LoadZoneSlots& slots, bool forward, Canvas& canvas, const RxView& view,
                  bool withNames, std::size_t nameIndex, LabelPlacements& placed) {
  // This must come before the impedance is computed, because it rejects a power of 0, by which
  // LoadZoneImpedance would divide.
  const std::optional<LoadZoneAngles> span =
      LoadZoneSpan(forward, relay.GetPar(slots.plusAngle), relay.GetPar(slots.minusAngle), relay.GetPar(slots.mva));
  if (!span) return;
  const float impedance = LoadZoneImpedance(relay.Results().GetSystlev(), relay.GetPar(slots.mva));
  // The width covers twice the half range: at 400 pixels and a half range of 100, an impedance of
  // 50 gives a radius of 100 pixels.
  const int r = RoundHalfEven(static_cast<double>(view.width) * impedance / (2.0 * view.halfRange));
  const Color colour = ZonePenColour(relay, slots.colour);
  canvas.pen = ThicknessPen(colour, ZonePenWidth(relay, slots.width));
  const Point o = OriginPixel(view);
  // The smaller angle comes first, so the arc's ends are passed in counterclockwise order as seen
  // on the screen.
  const double a1 = span->from * kLoadZonePi / 180.0, a2 = span->to * kLoadZonePi / 180.0;
  const Point end1{o.x + RoundHalfEven(r * std::cos(a1)), o.y - RoundHalfEven(r * std::sin(a1))};
  const Point end2{o.x + RoundHalfEven(r * std::cos(a2)), o.y - RoundHalfEven(r * std::sin(a2))};
  canvas.Arc(o.x - r, o.y - r, o.x + r, o.y + r, end1.x, end1.y, end2.x, end2.y);
  for (const auto& [end, angle] : {std::pair{end1, a1}, std::pair{end2, a2}}) {
    const Point far = EdgeEnd(view, end, angle, forward);
    canvas.MoveTo(end.x, end.y);
    canvas.LineTo(far.x, far.y);
  }
  const int w0 = view.initialWidth;
  // With an initial width of 400 the forward label goes to (300, 184) and the reverse one to (100,
  // 184).
  const Point defaultPixel{forward ? 3 * w0 / 4 : w0 / 4, w0 / 2 - kLabelRise};
  // Called even without names, so a default place is stored whether or not the name is drawn.
  const OhmPoint label = ZoneLabelOf(relay, slots.labelR, slots.labelX, view, defaultPixel, placed);
  if (withNames) DrawZoneName(canvas, view, label, colour, ZoneNameItem(relay, nameIndex));
}

void DrawOutOfStepZone(TComp& relay, const OutOfStepSlots& slots, bool zone6, float lineAngle, Canvas& canvas,
                       const RxView& view, bool withNames, LabelPlacements& placed) {
  const std::optional<std::array<OhmPoint, 4>> corners =
      OutOfStepCorners(relay.GetPar(slots.top), relay.GetPar(slots.bottom), relay.GetPar(slots.right),
                       relay.GetPar(slots.left), lineAngle);
  if (!corners) return;
  const Color colour = ZonePenColour(relay, slots.colour);
  canvas.pen = ThicknessPen(colour, ZonePenWidth(relay, slots.width));
  const auto& c = *corners;
  // The first corner is repeated at the end to close the outline.
  const Point outline[] = {OhmToPixel(view, c[0]), OhmToPixel(view, c[1]), OhmToPixel(view, c[2]),
                           OhmToPixel(view, c[3]), OhmToPixel(view, c[0])};
  canvas.Polyline(outline);
  // Zone 6 takes the corner of its top and left bounds, zone 7 that of bottom and left, so this
  // relies on the corner order of OutOfStepCorners.
  const Point anchor = OhmToPixel(UnshiftedView(view), zone6 ? c[1] : c[2]);
  const Point defaultPixel{anchor.x + (zone6 ? 0 : kZone7LabelStep), anchor.y - kLabelRise};
  const OhmPoint label = ZoneLabelOf(relay, slots.labelR, slots.labelX, view, defaultPixel, placed);
  if (withNames) DrawZoneName(canvas, view, label, colour, ZoneNameItem(relay, zone6 ? 2 : 3));
}

}  // namespace

// Needs a power above 0. For example, 110000 V and 100 MVA give 1.21e10 / 1e8 = 121 ohms.
float LoadZoneImpedance(float volts, float mva) { return volts * volts / (mva * 1e6f); }

std::optional<LoadZoneAngles> LoadZoneSpan(bool forward, float plusAngle, float minusAngle, float mva) {
  // A forward zone with angles 30 and 330 becomes -30 to 30; a reverse one with 150 and -150
  // becomes 150 to 210.
  if (forward && minusAngle > 180.0f) minusAngle -= 360.0f;
  if (!forward && minusAngle < 0.0f) minusAngle += 360.0f;
  const float low = forward ? -90.0f : 90.0f, high = forward ? 90.0f : 270.0f;
  const auto within = [&](float a) { return a >= low && a <= high; };
  // Written as a negated comparison so that a power that is not a number is rejected too.
  if (!within(plusAngle) || !within(minusAngle) || !(mva > 0.0f)) return std::nullopt;
  return LoadZoneAngles{std::min(plusAngle, minusAngle), std::max(plusAngle, minusAngle)};
}

std::optional<std::array<OhmPoint, 4>> OutOfStepCorners(float top, float bottom, float right, float left,
                                                        float lineAngleDegrees) {
  if (top == 0.0f || bottom == 0.0f || right == 0.0f || left == 0.0f) return std::nullopt;
  const double theta = DegreesToRadians(lineAngleDegrees);
  // Near the vertical the bounds are parallel to the axes, so the corners are read off directly
  // without the tangent.
  if (NearAngle(theta, 0.5 * kLoadZonePi, kVerticalWithin) || NearAngle(theta, -0.5 * kLoadZonePi, kVerticalWithin) ||
      NearAngle(theta, 1.5 * kLoadZonePi, kVerticalWithin))
    return std::array<OhmPoint, 4>{OhmPoint{right, top}, {left, top}, {left, bottom}, {right, bottom}};
  // The cotangent below grows without limit towards these angles.
  if (NearAngle(theta, 0.0, kFlatLineWithin) || NearAngle(theta, kLoadZonePi, kFlatLineWithin)) return std::nullopt;
  // With l as the cotangent, a blinder is R - l * X = right and a reactance line X + l * R = top;
  // m comes from solving the pair. At 45 degrees l is 1 and m is 0.5, so top 10 and right 4 meet
  // at (7, 3).
  const float l = static_cast<float>(1.0 / std::tan(theta));
  const float m = 1.0f / (l * l + 1.0f);
  return std::array<OhmPoint, 4>{OhmPoint{m * (l * top + right), m * (top - l * right)},
                                 {m * (l * top + left), m * (top - l * left)},
                                 {m * (left + l * bottom), m * (bottom - l * left)},
                                 {m * (right + l * bottom), m * (bottom - l * right)}};
}

LabelPlacements DrawLoadZones(TComp& relay, Canvas& canvas, const RxView& view, bool withNames) {
  LabelPlacements placed;
  const std::optional<DistanceKind> kind = DistanceKindOf(relay.GetName());
  if (!kind) return placed;
  const DistanceSlots& slots = SlotsOf(*kind);
  DrawLoadZone(relay, slots.forward, true, canvas, view, withNames, 0, placed);
  DrawLoadZone(relay, slots.reverse, false, canvas, view, withNames, 1, placed);
  // The zones' pens stay on the canvas, so the style is set back to solid for whatever is drawn
  // next.
  canvas.pen.style = PenStyle::Solid;
  return placed;
}

LabelPlacements DrawOutOfStepChar(TComp& relay, Canvas& canvas, const RxView& view, bool withNames) {
  LabelPlacements placed;
  const std::optional<DistanceKind> kind = DistanceKindOf(relay.GetName());
  if (!kind) return placed;
  const DistanceSlots& slots = SlotsOf(*kind);
  const float lineAngle = relay.GetPar(slots.lineAngle);
  DrawOutOfStepZone(relay, slots.zone6, true, lineAngle, canvas, view, withNames, placed);
  DrawOutOfStepZone(relay, slots.zone7, false, lineAngle, canvas, view, withNames, placed);
  canvas.pen.style = PenStyle::Solid;
  return placed;
}

}  // namespace netprot
