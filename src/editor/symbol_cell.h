#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/canvas.h"

namespace netprot {

// An integer affine map of cell points, for symbols drawn from another orientation's
// geometry: (x, y) -> (xx·x + xy·y + x0, yx·x + yy·y + y0).
struct CellMap {
  int xx = 1, xy = 0, x0 = 0;
  int yx = 0, yy = 1, y0 = 0;

  constexpr Point operator()(Point p) const { return {xx * p.x + xy * p.y + x0, yx * p.x + yy * p.y + y0}; }
  // A mirror turns the sense of an arc round.
  constexpr bool Mirrors() const { return xx * yy - xy * yx < 0; }
};

// The 32 × 32 unit cell of a symbol on a canvas: cell point (x, y) is drawn at device
// (left + x·scale, top + y·scale). Every drawing call names cell units; the pen and brush
// setters set the whole pen or brush, so what was drawn before never shows through.
class SymbolCell {
 public:
  SymbolCell(Canvas& canvas, int left, int top, int scale, CellMap map = {});

  Canvas& canvas() const { return canvas_; }
  int Scale() const { return scale_; }
  int Left() const { return left_; }
  int Top() const { return top_; }
  // The same cell with its points mapped first.
  SymbolCell Mapped(CellMap map) const { return SymbolCell(canvas_, left_, top_, scale_, map); }

  // Device coordinates of cell coordinates (without the map), saturated to the int range.
  int X(int x) const;
  int Y(int y) const;
  Point Device(Point cellPoint) const;  // with the map

  void SetPen(Color color, int width) const;
  void ThinPen(Color color) const;
  void MediumPen(Color color) const;
  void ThickPen(Color color) const;
  void ClearBrush() const;
  void SolidBrush(Color color) const;
  // Arial of the given size in points (the caller scales it), regular, horizontal.
  void SetFont(Color color, int points) const;

  void Line(int x1, int y1, int x2, int y2) const;
  void Chain(std::initializer_list<Point> points) const;
  void Box(int x1, int y1, int x2, int y2) const;
  void Oval(int x1, int y1, int x2, int y2) const;
  // Counter-clockwise arc of the ellipse in the box, from the ray towards (px, py) to
  // the ray towards (qx, qy).
  void ArcBox(int x1, int y1, int x2, int y2, int px, int py, int qx, int qy) const;
  void Poly(std::initializer_list<Point> points) const;
  void Text(int x, int y, std::string_view text) const;

 private:
  struct Corners {
    Point a, b;
  };
  Corners BoxCorners(int x1, int y1, int x2, int y2) const;

  Canvas& canvas_;
  int left_;
  int top_;
  int scale_;
  CellMap map_;
};

}  // namespace netprot
