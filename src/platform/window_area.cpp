/*
 * Places windows with plain rectangle arithmetic: KeepOffBars brings the window into the area
 * first, and if it then overlaps the bars, runs KeepInArea again with the strip below them as the
 * area.
 */
#include "platform/window_area.h"

#include <algorithm>

namespace netprot {

bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

Rect KeepInArea(const Rect& window, const Rect& area) {
  if (area.Width() <= 0 || area.Height() <= 0) return window;
  const int width = std::clamp(window.Width(), 0, area.Width());
  const int height = std::clamp(window.Height(), 0, area.Height());
  // The size is cut first so that these upper bounds cannot fall below the lower ones, which
  // std::clamp requires.
  const int left = std::clamp(window.left, area.left, area.right - width);
  const int top = std::clamp(window.top, area.top, area.bottom - height);
  return {left, top, left + width, top + height};
}

Rect KeepOffBars(const Rect& window, const Rect& bars, const Rect& area) {
  const Rect kept = KeepInArea(window, area);
  if (!Overlap(kept, bars)) return kept;
  const Rect below{area.left, std::max(area.top, bars.bottom), area.right, area.bottom};
  if (below.Width() <= 0 || below.Height() <= 0) return kept;
  return KeepInArea({kept.left, below.top, kept.right, below.top + kept.Height()}, below);
}

}  // namespace netprot
