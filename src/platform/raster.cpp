/*
 * Stores a picture's pixels in a block that copies can share, and recolours, turns and draws them.
 * Writes go through Own, which first separates the raster from other holders of its block; reads
 * use the shared block directly. A raster built with no area has no block, so the methods check
 * for emptiness or range before they touch pixels.
 */
#include "platform/raster.h"

#include <algorithm>
#include <cstddef>

namespace netprot {

namespace {

constexpr std::uint32_t kRgbMask = 0x00FFFFFFu;
constexpr std::uint32_t kWhiteRgb = 0x00FFFFFFu;

}  // namespace

Raster::Raster(int width, int height, std::uint32_t fill) {
  // Both sizes stay 0 here even if only one was invalid, so later range checks reject every
  // coordinate.
  if (width <= 0 || height <= 0) return;
  width_ = width;
  height_ = height;
  // Widened before multiplying: 50000 by 50000 would overflow an int.
  pixels_ = std::make_shared<std::vector<std::uint32_t>>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                                                        fill);
}

const std::vector<std::uint32_t>& Raster::Pixels() const {
  // Static, because the caller gets a reference that must outlive this call.
  static const std::vector<std::uint32_t> kNone;
  return pixels_ ? *pixels_ : kNone;
}

std::uint32_t* Raster::MutablePixels() { return IsEmpty() ? nullptr : Own().data(); }

// After a copy the other holders keep the old block, so a pointer taken from this raster before
// the change may no longer point at its pixels.
std::vector<std::uint32_t>& Raster::Own() {
  if (!pixels_)
    pixels_ = std::make_shared<std::vector<std::uint32_t>>();
  else if (pixels_.use_count() > 1)
    pixels_ = std::make_shared<std::vector<std::uint32_t>>(*pixels_);
  return *pixels_;
}

std::uint32_t Raster::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return (*pixels_)[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void Raster::SetPixel(int x, int y, std::uint32_t argb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Own()[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = argb;
}

void Raster::Fill(std::uint32_t argb) {
  if (IsEmpty()) return;
  std::vector<std::uint32_t>& pixels = Own();
  std::fill(pixels.begin(), pixels.end(), argb);
}

// Any pixel that is not fully transparent counts as opaque here; its alpha stays.
void Raster::ReplaceColour(Color from, Color to) {
  const std::uint32_t fromRgb = FromColor(from, 0);
  const std::uint32_t toRgb = FromColor(to, 0);
  if (IsEmpty()) return;
  for (std::uint32_t& p : Own()) {
    // Only the low 24 bits change: with red to blue, 0x80FF0000 becomes 0x800000FF.
    if (Alpha(p) != 0 && (p & kRgbMask) == fromRgb) p = (p & ~kRgbMask) | toRgb;
  }
}

void Raster::MakeWhiteTransparent() {
  if (IsEmpty()) return;
  for (std::uint32_t& p : Own()) {
    // The constant has a zero alpha byte, so 0xFFFFFFFF becomes 0x00FFFFFF.
    if ((p & kRgbMask) == kWhiteRgb) p = kWhiteRgb;
  }
}

Raster Raster::Turned(int quarterTurnsClockwise) const {
  // The remainder of a negative number is negative in C++, hence the second step: -1 gives 3, and
  // 5 gives 1.
  const int turns = ((quarterTurnsClockwise % 4) + 4) % 4;
  if (turns == 0 || IsEmpty()) return *this;
  const int w = width_, h = height_;
  Raster out = turns == 2 ? Raster(w, h) : Raster(h, w);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = Pixel(x, y);
      switch (turns) {
        case 1:
          // In a picture 3 wide and 2 high, the top-left pixel (0, 0) lands at (1, 0), the top
          // right of the 2 by 3 result.
          out.SetPixel(h - 1 - y, x, p);
          break;
        case 2:
          out.SetPixel(w - 1 - x, h - 1 - y, p);
          break;
        default:
          // Three turns clockwise are one counter-clockwise: there (0, 0) lands at (0, 2), the
          // bottom left.
          out.SetPixel(y, w - 1 - x, p);
          break;
      }
    }
  }
  return out;
}

void Raster::Draw(int x, int y, const Raster& source) {
  // Clip in 64 bits so far-away offsets cannot overflow.
  const long long x0 = std::max<long long>(0, x), y0 = std::max<long long>(0, y);
  // A source 5 wide drawn at x = -2 covers target columns 0 to 2, read from its columns 2 to 4.
  const long long x1 = std::min<long long>(width_, static_cast<long long>(x) + source.width_);
  const long long y1 = std::min<long long>(height_, static_cast<long long>(y) + source.height_);
  for (long long ty = y0; ty < y1; ++ty) {
    for (long long tx = x0; tx < x1; ++tx) {
      const std::uint32_t p = source.Pixel(static_cast<int>(tx - x), static_cast<int>(ty - y));
      // There is no blending: a half-transparent pixel replaces the target's, alpha included.
      if (Alpha(p) != 0) SetPixel(static_cast<int>(tx), static_cast<int>(ty), p);
    }
  }
}

}  // namespace netprot
