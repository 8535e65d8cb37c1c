#include "platform/window_area.h"

#include <algorithm>

namespace netprot {

Rect KeepInArea(const Rect& window, const Rect& area) {
  if (area.Width() <= 0 || area.Height() <= 0) return window;
  const int width = std::clamp(window.Width(), 0, area.Width());
  const int height = std::clamp(window.Height(), 0, area.Height());
  const int left = std::clamp(window.left, area.left, area.right - width);
  const int top = std::clamp(window.top, area.top, area.bottom - height);
  return {left, top, left + width, top + height};
}

namespace {

bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

Rect KeepOffBars(const Rect& window, const Rect& bars, const Rect& area) {
  const Rect kept = KeepInArea(window, area);
  if (!Overlap(kept, bars)) return kept;
  const Rect below{area.left, std::max(area.top, bars.bottom), area.right, area.bottom};
  if (below.Width() <= 0 || below.Height() <= 0) return kept;
  return KeepInArea({kept.left, below.top, kept.right, below.top + kept.Height()}, below);
}

Rect KeepClearOf(const Rect& note, std::span<const Rect> inFront, const Rect& area) {
  Rect placed = note;
  const int width = note.Width();
  // Each move clears one window, on the side with more room, as far as the area lets it;
  // a note squeezed between windows stops after as many moves as there are windows.
  for (std::size_t pass = 0; pass < inFront.size(); ++pass) {
    const auto covering =
        std::find_if(inFront.begin(), inFront.end(), [&](const Rect& w) { return Overlap(w, placed); });
    if (covering == inFront.end()) break;
    const int left = area.right - covering->right >= covering->left - area.left
                         ? std::max(area.left, std::min(covering->right, area.right - width))
                         : std::min(area.right, std::max(covering->left, area.left + width)) - width;
    if (left == placed.left) break;
    placed = {left, placed.top, left + width, placed.bottom};
  }
  return placed;
}

}  // namespace netprot
