#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/color.h"
#include "platform/geometry.h"

namespace netprot {

class Raster;

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear };
enum class BrushStyle { Solid, Clear };

struct Pen {
  Color color = clBlack;
  int width = 1;
  PenStyle style = PenStyle::Solid;
  friend bool operator==(const Pen&, const Pen&) = default;
};

struct Brush {
  Color color = clWhite;
  BrushStyle style = BrushStyle::Solid;
  friend bool operator==(const Brush&, const Brush&) = default;
};

enum FontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

struct Font {
  std::string name = "Arial";  // the face names the painters ask for; backends map them
  int size = 8;                // points, at 96 dots per inch
  unsigned style = 0;          // FontStyle bits
  Color color = clBlack;
  int escapement = 0;  // text angle in tenths of a degree, counter-clockwise
  friend bool operator==(const Font&, const Font&) = default;
};

// The drawing surface every painter, chart and export draws on, with the classic pen,
// brush and font model the painters are written for: the pen, brush and font are state
// that persists between calls, and the current position is moved by MoveTo and LineTo.
// Texts are Windows-1252 bytes. Rectangle and Ellipse take the exclusive right-bottom
// corner.
class Canvas {
 public:
  virtual ~Canvas() = default;

  Pen pen;
  Brush brush;
  Font font;

  void MoveTo(int x, int y) { position_ = {x, y}; }
  void LineTo(int x, int y) {
    DrawLine(position_, {x, y});
    position_ = {x, y};
  }
  Point PenPos() const { return position_; }

  virtual void Polyline(std::span<const Point> points) = 0;
  virtual void Polygon(std::span<const Point> points) = 0;
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
  virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
  // Counter-clockwise arc of the ellipse in the box, from the ray towards (x3, y3)
  // to the ray towards (x4, y4).
  virtual void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
  // Fills the rectangle with the brush, without an outline.
  virtual void FillRect(const Rect& r) = 0;
  virtual void SetPixel(int x, int y, Color c) = 0;
  virtual void TextOut(int x, int y, std::string_view text) = 0;
  virtual Size TextExtent(std::string_view text) = 0;
  virtual void DrawPicture(int x, int y, const Raster& picture) = 0;

  int TextWidth(std::string_view text) { return TextExtent(text).width; }
  int TextHeight(std::string_view text) { return TextExtent(text).height; }

 protected:
  virtual void DrawLine(Point from, Point to) = 0;

 private:
  Point position_;
};

// Pixel height of a font of `points` at 96 dots per inch.
constexpr int FontPixelHeight(int points) { return (points * 96 + 36) / 72; }

}  // namespace netprot
