/*
 * Turns drawing calls given in cell units into device calls on the canvas. A point goes through
 * the cell's map first and is then scaled and shifted by X and Y; boxes are mapped and sorted
 * before the same scaling. Pen, brush and font are state of the shared canvas, so a setter must
 * run before the shapes that depend on it.
 */
#include "editor/symbol_cell.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "editor/painters.h"

namespace netprot {

namespace {

int Saturate(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX)); }

}  // namespace

SymbolCell::SymbolCell(Canvas& canvas, int left, int top, int scale, CellMap map)
    : canvas_(canvas), left_(left), top_(top), scale_(std::max(scale, 1)), map_(map) {}

// The sum is formed in 64 bits, where it cannot overflow, and cut to the int range afterwards.
// With left 100 and scale 2, x = 16 gives 132.
int SymbolCell::X(int x) const { return Saturate(std::int64_t{left_} + std::int64_t{x} * scale_); }
int SymbolCell::Y(int y) const { return Saturate(std::int64_t{top_} + std::int64_t{y} * scale_); }

Point SymbolCell::Device(Point cellPoint) const {
  const Point p = map_(cellPoint);
  return {X(p.x), Y(p.y)};
}

void SymbolCell::SetPen(Color color, int width) const { canvas_.pen = Pen{color, width, PenStyle::Solid}; }
void SymbolCell::ThinPen(Color color) const { SetPen(color, ThinPenWidth(scale_)); }
void SymbolCell::MediumPen(Color color) const { SetPen(color, MediumPenWidth(scale_)); }
void SymbolCell::ThickPen(Color color) const { SetPen(color, ThickPenWidth(scale_)); }
void SymbolCell::ClearBrush() const { canvas_.brush = Brush{clWhite, BrushStyle::Clear}; }
void SymbolCell::SolidBrush(Color color) const { canvas_.brush = Brush{color, BrushStyle::Solid}; }

void SymbolCell::SetFont(Color color, int points) const {
  Font font;
  font.name = "Arial";
  font.size = points;
  font.color = color;
  canvas_.font = font;
}

void SymbolCell::Line(int x1, int y1, int x2, int y2) const { Chain({{x1, y1}, {x2, y2}}); }

void SymbolCell::Chain(std::initializer_list<Point> points) const {
  bool first = true;
  for (Point p : points) {
    const Point d = Device(p);
    if (first)
      canvas_.MoveTo(d.x, d.y);
    else
      canvas_.LineTo(d.x, d.y);
    first = false;
  }
}

// Both corners are mapped and then sorted, because a turn or mirror can exchange them: under x ->
// 32 - x the corners (10, 5) and (22, 27) become (22, 5) and (10, 27), and come back as (10, 5)
// and (22, 27).
SymbolCell::Corners SymbolCell::BoxCorners(int x1, int y1, int x2, int y2) const {
  const Point a = map_({x1, y1});
  const Point b = map_({x2, y2});
  // A mapped box keeps its corners in the order the canvas expects.
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

void SymbolCell::Box(int x1, int y1, int x2, int y2) const {
  const Corners c = BoxCorners(x1, y1, x2, y2);
  // The corners are already mapped, so X and Y are used here; Device would map them twice.
  canvas_.Rectangle(X(c.a.x), Y(c.a.y), X(c.b.x), Y(c.b.y));
}

void SymbolCell::Oval(int x1, int y1, int x2, int y2) const {
  const Corners c = BoxCorners(x1, y1, x2, y2);
  canvas_.Ellipse(X(c.a.x), Y(c.a.y), X(c.b.x), Y(c.b.y));
}

void SymbolCell::ArcBox(int x1, int y1, int x2, int y2, int px, int py, int qx, int qy) const {
  const Corners c = BoxCorners(x1, y1, x2, y2);
  Point p = Device({px, py});
  Point q = Device({qx, qy});
  // The canvas draws in one fixed sense, so under a mirror the start and end rays change places to
  // keep the same part of the ellipse.
  if (map_.Mirrors()) std::swap(p, q);
  canvas_.Arc(X(c.a.x), Y(c.a.y), X(c.b.x), Y(c.b.y), p.x, p.y, q.x, q.y);
}

void SymbolCell::Poly(std::initializer_list<Point> points) const {
  std::vector<Point> device;
  device.reserve(points.size());
  for (Point p : points) device.push_back(Device(p));
  canvas_.Polygon(device);
}

void SymbolCell::Text(int x, int y, std::string_view text) const {
  const Point d = Device({x, y});
  canvas_.TextOut(d.x, d.y, text);
}

}  // namespace netprot
