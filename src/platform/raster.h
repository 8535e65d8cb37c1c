#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/color.h"

namespace netprot {

// A picture as RGBA pixels, for the pixel work the pictures need (recolouring, turning,
// transparency) without any screen library. Pixels are 0xAARRGGBB. Copies share their
// pixels until one of them is changed: the components of a type hold its picture once.
class Raster {
 public:
  Raster() = default;
  Raster(int width, int height, std::uint32_t fill = 0xFFFFFFFFu);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool IsEmpty() const { return width_ <= 0 || height_ <= 0; }

  // Out-of-range reads give 0 (transparent black); out-of-range writes are ignored.
  std::uint32_t Pixel(int x, int y) const;
  void SetPixel(int x, int y, std::uint32_t argb);

  void Fill(std::uint32_t argb);
  // Every opaque pixel of colour `from` becomes `to` (compared on red, green, blue).
  void ReplaceColour(Color from, Color to);
  // Every white pixel becomes fully transparent.
  void MakeWhiteTransparent();
  // The picture turned by quarter turns clockwise (negative: counter-clockwise).
  Raster Turned(int quarterTurnsClockwise) const;
  // Copies `source` with its top-left at (x, y), clipped; transparent source pixels are skipped.
  void Draw(int x, int y, const Raster& source);

  const std::vector<std::uint32_t>& Pixels() const;
  // The pixels row by row, to change in place (a copy of its own first when shared); none
  // for an empty picture.
  std::uint32_t* MutablePixels();
  // Every pixel passed through `f` (one copy at most, however many pixels change).
  template <typename F>
  void Transform(F f) {
    if (IsEmpty()) return;
    for (std::uint32_t& p : Own()) p = f(p);
  }

  static constexpr std::uint32_t FromColor(Color c, int alpha = 255) {
    return (static_cast<std::uint32_t>(alpha & 0xFF) << 24) | (static_cast<std::uint32_t>(c.Red()) << 16) |
           (static_cast<std::uint32_t>(c.Green()) << 8) | static_cast<std::uint32_t>(c.Blue());
  }
  static constexpr Color ToColor(std::uint32_t argb) {
    return Color::Rgb(static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
                      static_cast<int>(argb & 0xFF));
  }
  static constexpr int Alpha(std::uint32_t argb) { return static_cast<int>(argb >> 24); }

  friend bool operator==(const Raster& a, const Raster& b) {
    return a.width_ == b.width_ && a.height_ == b.height_ && (a.pixels_ == b.pixels_ || a.Pixels() == b.Pixels());
  }

 private:
  // The pixels to change: a copy of its own first when they are shared.
  std::vector<std::uint32_t>& Own();

  int width_ = 0;
  int height_ = 0;
  std::shared_ptr<std::vector<std::uint32_t>> pixels_;
};

}  // namespace netprot
