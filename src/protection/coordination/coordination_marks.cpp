/*
 * Computes where the coordination's marks lie on the diagram, in whole pixels: the fault marker,
 * the circle, the squares and the bus dash. Nothing is drawn or stored here; each function derives
 * a point or box from a component's pins and edges. OrientationOf supplies the direction that the
 * marker and square placement depend on.
 */
#include "protection/coordination/coordination_marks.h"

#include "model/component/component.h"
#include "model/text/grid_helpers.h"

namespace netprot {

namespace {

constexpr int kMarkerSize = 32;
constexpr int kCircleSize = 16;
constexpr int kSquareSize = 32;
constexpr int kDashLength = 32;
constexpr int kDashWidth = 4;
constexpr int kPinsPerMutualLine = 5;

Rect Box(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }

}  // namespace

SymbolOrientation OrientationOf(const TComp& c) {
  const Point p = c.GetNxy(1);
  // The horizontal edges are tested first, so a pin exactly on a top corner counts as Down, not as
  // Right or Left.
  if (p.y == c.Top()) return SymbolOrientation::Down;
  if (p.y == c.Top() + c.Height()) return SymbolOrientation::Up;
  if (p.x == c.Left()) return SymbolOrientation::Right;
  if (p.x == c.Left() + c.Width()) return SymbolOrientation::Left;
  return SymbolOrientation::Unknown;
}

bool MarkerCorner(SymbolOrientation marker, Point pin, Point& corner) {
  // For a pin at (100, 100), Down gives the corner (84, 100) and Up gives (84, 68).
  const int half = kMarkerSize / 2;
  switch (marker) {
    case SymbolOrientation::Down: corner = {pin.x - half, pin.y}; return true;
    case SymbolOrientation::Up: corner = {pin.x - half, pin.y - kMarkerSize}; return true;
    case SymbolOrientation::Right: corner = {pin.x, pin.y - half}; return true;
    case SymbolOrientation::Left: corner = {pin.x - kMarkerSize, pin.y - half}; return true;
    case SymbolOrientation::Unknown: break;
  }
  return false;
}

Point LineMiddlePin(const TComp& line) {
  const Point a = line.GetNxy(1), b = line.GetNxy(2);
  return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

bool MutualLineMiddlePin(const TComp& mutual, int k, Point& pin) {
  const int faultPin = kPinsPerMutualLine * k - 2;
  if (k < 1 || faultPin > mutual.GetNnod()) return false;
  pin = mutual.GetNxy(faultPin);
  return true;
}

Rect RedCircleBounds(Point centre) {
  return Box(centre.x - kCircleSize / 2, centre.y - kCircleSize / 2, kCircleSize, kCircleSize);
}

Rect GreenSquareBounds(const TComp& line, int lineNumber) {
  if (lineNumber < 1) {
    const Point snap = line.GetXYsnap();
    return Box(line.Left() + snap.x, line.Top() + snap.y, kSquareSize, kSquareSize);
  }
  const SymbolOrientation o = OrientationOf(line);
  const int along = 32 * lineNumber - 48;
  if (o == SymbolOrientation::Down || o == SymbolOrientation::Up)
    return Box(line.Left() + along, line.Top(), kSquareSize, kSquareSize);
  if (o == SymbolOrientation::Left || o == SymbolOrientation::Right)
    return Box(line.Left(), line.Top() + along, kSquareSize, kSquareSize);
  return Box(line.Left(), line.Top(), kSquareSize, kSquareSize);
}

Rect ForbiddenBusDash(const TComp& bus) {
  // A bus as high as it is wide is treated as vertical.
  if (bus.Height() < bus.Width())
    return Box(bus.Left() + bus.Width() / 2 - kDashLength / 2, bus.Top() + 2, kDashLength, kDashWidth);
  return Box(bus.Left() + 2, bus.Top() + bus.Height() / 2 - kDashLength / 2, kDashWidth, kDashLength);
}

Rect MoveMark(const Rect& mark, int dx, int dy, int back) {
  // The shift comes after the snap; applied before it, the snap would swallow the offset.
  const int left = SnapToGrid(mark.left + dx) - back, top = SnapToGrid(mark.top + dy) - back;
  return Box(left, top, mark.Width(), mark.Height());
}

}  // namespace netprot
