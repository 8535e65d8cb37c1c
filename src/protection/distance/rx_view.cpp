/*
 * Maps ohms to pixels on the square image and back; OhmToPixel adds the view's shift, while
 * PixelToOhm expects it already taken off.
 */
#include "protection/distance/rx_view.h"

#include <algorithm>

#include "numeric/rounding.h"

namespace netprot {

namespace {

constexpr double kPixelLimit = 32000.0;

int PixelDistance(const RxView& view, float ohms) {
  // Width 400 and half range 10 put 5 ohm at 100 pixels; clamping before the rounding keeps
  // distant points within the range of int.
  const double pixels = static_cast<double>(view.width) * ohms / (2.0 * view.halfRange);
  return RoundHalfEven(std::clamp(pixels, -kPixelLimit, kPixelLimit));
}

}  // namespace

Point OhmToPixel(const RxView& view, OhmPoint p) {
  const int centre = view.width / 2;
  return {centre + PixelDistance(view, p.r) + view.shift.x, centre - PixelDistance(view, p.x) + view.shift.y};
}

Point OriginPixel(const RxView& view) { return OhmToPixel(view, {}); }

OhmPoint PixelToOhm(const RxView& view, Point unshifted) {
  const float half = static_cast<float>(view.width) / 2.0f;
  const int centre = view.width / 2;
  return {static_cast<float>(unshifted.x - centre) * view.halfRange / half,
          static_cast<float>(centre - unshifted.y) * view.halfRange / half};
}

}  // namespace netprot
