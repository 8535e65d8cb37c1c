/*
 * Corner arithmetic for elements: ordered boxes, and the quadrant a drawn line runs into.
 */
#include "graphics/graphel.h"

#include <algorithm>

namespace netprot {

Rect GraphelBounds(const TGraphel& element) {
  return {std::min(element.x1, element.x2), std::min(element.y1, element.y2), std::max(element.x1, element.x2),
          std::max(element.y1, element.y2)};
}

int LineOrientationOf(int startX, int startY, int endX, int endY) {
  // A tie in x counts as rightward, so straight down gives 0, while a level line running left
  // gives 3.
  if (endX >= startX) return endY >= startY ? 0 : 1;
  return endY > startY ? 2 : 3;
}

void SetNormalisedCorners(TGraphel& element, int ax, int ay, int bx, int by) {
  element.x1 = std::min(ax, bx);
  element.y1 = std::min(ay, by);
  element.x2 = std::max(ax, bx);
  element.y2 = std::max(ay, by);
}

}  // namespace netprot
