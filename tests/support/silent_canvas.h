/*
 * Gives the drawing calls of `Canvas` empty bodies, so that a test canvas derived from it
 * overrides just the calls it watches and the rest leave no trace.
 */
#pragma once

#include <span>
#include <string_view>

#include "platform/canvas.h"

namespace netprot::testing {

// A canvas that draws nothing; tests override the calls they look at.
class SilentCanvas : public Canvas {
 public:
  void Polyline(std::span<const Point>) override {}
  void Polygon(std::span<const Point>) override {}
  void Rectangle(int, int, int, int) override {}
  void Ellipse(int, int, int, int) override {}
  void Arc(int, int, int, int, int, int, int, int) override {}
  void FillRect(const Rect&) override {}
  void SetPixel(int, int, Color) override {}
  void TextOut(int, int, std::string_view) override {}
  // A default `Size` whatever the text: a test that depends on text widths overrides this.
  Size TextExtent(std::string_view) override { return {}; }
  void DrawPicture(int, int, const Raster&) override {}

 protected:
  void DrawLine(Point, Point) override {}
};

}  // namespace netprot::testing
