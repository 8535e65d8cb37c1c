#pragma once

#include "platform/geometry.h"
#include "protection/distance/polygon_geometry.h"

namespace netprot {

// The square R-X image a distance relay is drawn on: its width in pixels, the width it had
// when its window was made, the ohms from its centre to its right edge, and the shift of
// the drawn origin from the centre (the view's, plus a further relay's own offset).
struct RxView {
  int width = 0;
  int initialWidth = 0;
  float halfRange = 10.0f;
  Point shift;
};

// The pixel of an ohm point: W/2 + [W R / 2h], W/2 - [W X / 2h], plus the shift; each
// pixel distance limited to +-32000 before it is rounded.
Point OhmToPixel(const RxView& view, OhmPoint p);
// The pixel of the origin.
Point OriginPixel(const RxView& view);
// The ohm point of a pixel of the image before the shift.
OhmPoint PixelToOhm(const RxView& view, Point unshifted);

}  // namespace netprot
