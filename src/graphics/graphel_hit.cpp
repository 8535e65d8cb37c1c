/*
 * Decides whether a point lies on an element, for picking it with the mouse. HitGraphel chooses a
 * test by kind, and the result is both returned and stored in the element. The comparisons are
 * strict, so a point exactly on a box edge or a line's end misses. Boxes and triangles rely on
 * ordered corners (x1 <= x2, y1 <= y2), while ellipses, lines and arrows accept them in either
 * order.
 */
#include "graphics/graphel_hit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "graphics/graphel_drawing.h"

namespace netprot {

namespace {

// Lines are hit closer than this, measured along the axis across which they run.
constexpr float kLineReach = 5.0f;

bool StrictlyBetween(float value, float low, float high) { return low < value && value < high; }

bool HitBox(const TGraphel& e, int x, int y) { return e.x1 < x && x < e.x2 && e.y1 < y && y < e.y2; }

// A point is inside when its distances to the two foci add up to less than the long axis. At 100
// wide and 60 high the foci lie 40 either side of the centre: the centre gives 80 and hits, the
// topmost point gives 50 + 50 = 100 and misses.
bool HitEllipse(const TGraphel& e, int x, int y) {
  const float cx = static_cast<float>(e.x1 + e.x2) / 2.0f;
  const float cy = static_cast<float>(e.y1 + e.y2) / 2.0f;
  const float a = static_cast<float>(std::abs(e.x2 - e.x1));
  const float b = static_cast<float>(std::abs(e.y2 - e.y1));
  const float major = std::max(a, b);
  const float minor = std::min(a, b);
  const float focus = std::sqrt(std::fabs(major * major - minor * minor)) / 2.0f;
  // The foci lie on the longer axis, so a tall ellipse has them above and below the centre.
  const float fx = a >= b ? focus : 0.0f;
  const float fy = a >= b ? 0.0f : focus;
  const float px = static_cast<float>(x);
  const float py = static_cast<float>(y);
  const float d1 = std::hypot(px - (cx - fx), py - (cy - fy));
  const float d2 = std::hypot(px - (cx + fx), py - (cy + fy));
  return d1 + d2 < major;
}

bool HitLine(const TGraphel& e, int x, int y) {
  // Without any length, both divisors below would be zero.
  if (e.x1 == e.x2 && e.y1 == e.y2) return false;
  const float px = static_cast<float>(x);
  const float py = static_cast<float>(y);
  const float dx = static_cast<float>(e.x1 - e.x2);
  const float dy = static_cast<float>(e.y1 - e.y2);
  if (e.x1 == e.x2)
    return StrictlyBetween((py - static_cast<float>(e.y2)) / dy, 0.0f, 1.0f) && std::fabs(px - e.x1) < kLineReach;
  if (e.y1 == e.y2)
    return StrictlyBetween((px - static_cast<float>(e.x2)) / dx, 0.0f, 1.0f) && std::fabs(py - e.y1) < kLineReach;
  // Measuring across the flatter axis keeps the divisor away from zero. For a line from (0, 0) to
  // (100, 50) and the point (50, 28), t is 0.5, the line is at y = 25 there, and the distance of 3
  // is a hit. An exact diagonal takes the steep case below.
  if (std::abs(e.y1 - e.y2) < std::abs(e.x1 - e.x2)) {
    const float t = (px - static_cast<float>(e.x2)) / dx;
    return StrictlyBetween(t, 0.0f, 1.0f) && std::fabs(py - (static_cast<float>(e.y2) + t * dy)) < kLineReach;
  }
  const float t = (py - static_cast<float>(e.y2)) / dy;
  return StrictlyBetween(t, 0.0f, 1.0f) && std::fabs(px - (static_cast<float>(e.x2) + t * dx)) < kLineReach;
}

// Inside a triangle whose base runs across the axis from `base` to `apex`, `across` being
// the point's other coordinate between `low` and `high`.
bool HitTriangleAlong(int along, int across, int base, int apex, int low, int high) {
  if (base == apex) return false;
  const int half = (high - low) / 2;
  // r grows from 0 at the base to 1 at the apex, and both sides close in by half the width times
  // r. With base 0, apex 100 and a width from 0 to 40, a point at 50 must lie between 10 and 30.
  const float r = static_cast<float>(along - base) / static_cast<float>(apex - base);
  return StrictlyBetween(static_cast<float>(along), static_cast<float>(std::min(base, apex)),
                         static_cast<float>(std::max(base, apex))) &&
         StrictlyBetween(static_cast<float>(across), static_cast<float>(low) + static_cast<float>(half) * r,
                         static_cast<float>(high) - static_cast<float>(half) * r);
}

bool HitTriangle(const TGraphel& e, int x, int y) {
  switch (DrawnDirection(e.direction)) {
    case kEast:
      return HitTriangleAlong(x, y, e.x1, e.x2, e.y1, e.y2);
    case kSouth:
      return HitTriangleAlong(y, x, e.y1, e.y2, e.x1, e.x2);
    // Pointing west, the base is on the right, so x2 comes first; north likewise starts from y2.
    case kWest:
      return HitTriangleAlong(x, y, e.x2, e.x1, e.y1, e.y2);
    default:
      return HitTriangleAlong(y, x, e.y2, e.y1, e.x1, e.x2);
  }
}

// Tests one strip instead of the outline: the shaft's width, from the tail to halfway into the
// head, so the head's outer corners and its tip do not react. For 100 by 40 at the origin pointing
// east, that is y between 10 and 30 and x between 0 and 88.
bool HitArrow(const TGraphel& e, int x, int y) {
  const Rect b = GraphelBounds(e);
  const int quarterW = (b.right - b.left) / 4;
  const int quarterH = (b.bottom - b.top) / 4;
  const bool acrossVertical = b.left + quarterW < x && x < b.right - quarterW;
  const bool acrossHorizontal = b.top + quarterH < y && y < b.bottom - quarterH;
  switch (DrawnDirection(e.direction)) {
    case kEast:
      return acrossHorizontal && b.left < x && x < b.right + ((b.left - b.right) / 4) / 2;
    case kWest:
      return acrossHorizontal && b.left + ((b.right - b.left) / 4) / 2 < x && x < b.right;
    case kSouth:
      return acrossVertical && b.top < y && y < b.bottom + ((b.top - b.bottom) / 4) / 2;
    default:
      return acrossVertical && b.top + quarterH / 2 < y && y < b.bottom;
  }
}

}  // namespace

bool HitGraphel(TGraphel& element, int x, int y) {
  bool hit = false;
  switch (element.kind) {
    case kGraphelRectangle:
    case kGraphelText:
    case kGraphelMemo:
      hit = HitBox(element, x, y);
      break;
    case kGraphelEllipse:
      hit = HitEllipse(element, x, y);
      break;
    case kGraphelLine:
      hit = HitLine(element, x, y);
      break;
    case kGraphelTriangle:
      hit = HitTriangle(element, x, y);
      break;
    case kGraphelArrow:
      hit = HitArrow(element, x, y);
      break;
    default:
      break;
  }
  // Written on a miss too, which clears the mark left by an earlier test.
  element.hit = hit;
  return hit;
}

}  // namespace netprot
