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

}  // namespace netprot
