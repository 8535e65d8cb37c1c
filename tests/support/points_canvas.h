#pragma once

#include <span>
#include <utility>
#include <vector>

#include "platform/canvas.h"

namespace netprot::testing {

// A canvas that keeps the corner points of every drawing call and the straight segments
// drawn, for tests of where small pictures draw.
class PointsCanvas final : public Canvas {
 public:
  std::vector<Point> points;
  std::vector<std::pair<Point, Point>> segments;

  void Polyline(std::span<const Point> p) override {
    points.insert(points.end(), p.begin(), p.end());
    for (std::size_t i = 0; i + 1 < p.size(); ++i) segments.emplace_back(p[i], p[i + 1]);
  }
  void Polygon(std::span<const Point> p) override { points.insert(points.end(), p.begin(), p.end()); }
  void Rectangle(int x1, int y1, int x2, int y2) override { points.insert(points.end(), {{x1, y1}, {x2, y2}}); }
  void Ellipse(int x1, int y1, int x2, int y2) override { points.insert(points.end(), {{x1, y1}, {x2, y2}}); }
  void Arc(int x1, int y1, int x2, int y2, int, int, int, int) override {
    points.insert(points.end(), {{x1, y1}, {x2, y2}});
  }
  void FillRect(const Rect& r) override { points.insert(points.end(), {{r.left, r.top}, {r.right, r.bottom}}); }
  void SetPixel(int x, int y, Color) override { points.push_back({x, y}); }
  void TextOut(int x, int y, std::string_view) override { points.push_back({x, y}); }
  Size TextExtent(std::string_view) override { return {}; }
  void DrawPicture(int x, int y, const Raster&) override { points.push_back({x, y}); }

  // Every point lies in the box from `at` of `size` pixels (right and bottom exclusive).
  bool Within(Point at, Size size) const {
    for (const Point& p : points)
      if (p.x < at.x || p.y < at.y || p.x >= at.x + size.width || p.y >= at.y + size.height) return false;
    return true;
  }

 protected:
  void DrawLine(Point from, Point to) override {
    points.insert(points.end(), {from, to});
    segments.emplace_back(from, to);
  }
};

}  // namespace netprot::testing
