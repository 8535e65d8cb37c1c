/*
 * Works out where a window or box goes next to another one, purely from the rectangles passed in;
 * the caller does the moving.
 */
#include "params/beside_owner.h"

#include <algorithm>

#include "platform/window_area.h"

namespace netprot {

namespace {

bool Inside(Point at, const Rect& window, const Rect& room) {
  return at.x >= room.left && at.y >= room.top && at.x + window.Width() <= room.right &&
         at.y + window.Height() <= room.bottom;
}

}  // namespace

std::optional<Point> BesideGrownOwner(const Rect& window, const Rect& owner, const Rect& room, int gap) {
  if (!Overlap(window, owner)) return std::nullopt;
  const Point places[] = {{owner.right + gap, window.top},
                          {owner.left - gap - window.Width(), window.top},
                          {window.left, owner.bottom + gap}};
  for (const Point& at : places)
    if (Inside(at, window, room)) return at;
  return std::nullopt;
}

Point BesideWindow(const Rect& window, Size box, int top, const Rect& room, int gap) {
  const int right = window.right + gap;
  const int x = right + box.width <= room.right ? right : window.left - gap - box.width;
  // The outer max wins: a box taller than the room keeps its top at the room's top and runs over
  // the bottom.
  return {x, std::max(room.top, std::min(top, room.bottom - box.height))};
}

}  // namespace netprot
