/*
 * Carries out a canvas's drawing calls on a QPainter. The shape methods copy the canvas's current
 * pen, and its brush where they fill, to the painter just before drawing, so a change to either
 * counts from the next call on. Text goes through a cached Qt font and its metrics, which drawing
 * and measuring share. The helpers at the top convert colours, boxes, angles and face names to
 * Qt's terms.
 */
#include "platform/qt/qpainter_canvas.h"

#include <QFontMetrics>
#include <QPolygon>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/qt/qt_text.h"
#include "platform/qt/raster_image.h"

namespace netprot {

namespace {

QColor ToQColor(Color c) { return QColor(c.Red(), c.Green(), c.Blue()); }

Qt::PenStyle ToQtPenStyle(PenStyle s) {
  switch (s) {
    case PenStyle::Solid:
      return Qt::SolidLine;
    case PenStyle::Dash:
      return Qt::DashLine;
    case PenStyle::Dot:
      return Qt::DotLine;
    case PenStyle::DashDot:
      return Qt::DashDotLine;
    case PenStyle::DashDotDot:
      return Qt::DashDotDotLine;
    case PenStyle::Clear:
      return Qt::NoPen;
  }
  return Qt::SolidLine;
}

QPolygon ToQPolygon(std::span<const Point> points) {
  QPolygon polygon;
  polygon.reserve(static_cast<qsizetype>(points.size()));
  for (const Point& p : points) polygon << QPoint(p.x, p.y);
  return polygon;
}

// The box of an outline given with the canvas's exclusive right-bottom corner.
// (A one-pixel outline of QRect(x, y, w, h) covers x..x+w, so w is one less than the box.)
QRect OutlineBox(int x1, int y1, int x2, int y2) {
  // Corners (10, 10) and (20, 15) give width 9 and height 4, so the outline covers 10..19 across
  // and 10..14 down; swapped corners give the same box.
  return QRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) - 1, std::abs(y2 - y1) - 1);
}

// Window y grows downwards, so it is subtracted from the centre's: a point straight above the
// centre gives 90, and angles grow counter-clockwise as drawArc counts them.
double RayAngleDegrees(double cx, double cy, int x, int y) {
  return std::atan2(cy - y, x - cx) * 180.0 / std::numbers::pi;
}

// Face names are compared as the window system does, without regard to case ("arial",
// "Symbol" and "symbol" are all asked for).
bool SameFace(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    // The casts are needed because tolower is undefined for a negative char, which a letter above
    // 127 can be.
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

bool IsSymbolFace(const Font& font) { return SameFace(font.name, "Symbol"); }

struct StandIn {
  std::string_view face;
  const char* family;
};

// The Symbol face is drawn in a serif face that has the Greek and mathematical signs its
// character set places on Latin codes (FontText).
constexpr StandIn kStandIns[] = {
    {"Arial", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Symbol", "Liberation Serif"},
};

}  // namespace

// A face missing from the table keeps its own name, and Qt then finds the nearest family.
QFont ToQFont(const Font& font) {
  QString family = ToQString(font.name);
  for (const StandIn& standIn : kStandIns)
    if (SameFace(font.name, standIn.face)) family = QString::fromLatin1(standIn.family);
  QFont q(family);
  // Qt refuses a pixel size of 0 or less, hence the lower bound of 1.
  q.setPixelSize(std::max(1, FontPixelHeight(font.size)));
  q.setBold(font.style & fsBold);
  q.setItalic(font.style & fsItalic);
  q.setUnderline(font.style & fsUnderline);
  q.setStrikeOut(font.style & fsStrikeOut);
  return q;
}

// For the Symbol face three codes become the signs it shows there: the square root, Delta and
// Omega. Drawing and measuring both convert text here, so a measured width belongs to the signs
// really drawn.
QString FontText(const Font& font, std::string_view text) {
  if (!IsSymbolFace(font)) return ToQString(text);
  QString result;
  for (char c : text) {
    if (c == '\xD6')
      result += QChar(0x221A);
    else if (c == 'D')
      result += QChar(0x0394);
    else if (c == 'W')
      result += QChar(0x03A9);
    else
      result += ToQString(std::string_view(&c, 1));
  }
  return result;
}

void QPainterCanvas::ApplyPen() {
  if (pen.style == PenStyle::Clear) {
    painter_.setPen(Qt::NoPen);
    return;
  }
  QPen q(ToQColor(pen.color));
  q.setWidth(std::max(1, pen.width));
  q.setStyle(ToQtPenStyle(pen.style));
  painter_.setPen(q);
}

void QPainterCanvas::ApplyBrush() {
  // A style other than Clear fills with the plain colour.
  if (brush.style == BrushStyle::Clear)
    painter_.setBrush(Qt::NoBrush);
  else
    painter_.setBrush(ToQColor(brush.color));
}

void QPainterCanvas::DrawLine(Point from, Point to) {
  ApplyPen();
  painter_.drawLine(from.x, from.y, to.x, to.y);
}

void QPainterCanvas::Polyline(std::span<const Point> points) {
  ApplyPen();
  painter_.drawPolyline(ToQPolygon(points));
}

void QPainterCanvas::Polygon(std::span<const Point> points) {
  ApplyPen();
  ApplyBrush();
  painter_.drawPolygon(ToQPolygon(points));
}

void QPainterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  ApplyPen();
  ApplyBrush();
  painter_.drawRect(OutlineBox(x1, y1, x2, y2));
}

void QPainterCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  ApplyPen();
  ApplyBrush();
  painter_.drawEllipse(OutlineBox(x1, y1, x2, y2));
}

// The arc runs counter-clockwise from the ray through (x3, y3) to the ray through (x4, y4), both
// from the box's centre. In a box 0, 0, 100, 100, rays through (100, 50) and (50, 0) give start 0
// and span 90; exchanged, they give start 90 and span -90, which becomes 270.
void QPainterCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  ApplyPen();
  const QRect box = OutlineBox(x1, y1, x2, y2);
  const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
  const double start = RayAngleDegrees(cx, cy, x3, y3);
  double span = RayAngleDegrees(cx, cy, x4, y4) - start;
  while (span <= 0) span += 360.0;  // counter-clockwise; equal rays draw the whole ellipse
  // drawArc counts in sixteenths of a degree, so 90 degrees is passed as 1440.
  painter_.drawArc(box, static_cast<int>(std::lround(start * 16)), static_cast<int>(std::lround(span * 16)));
}

void QPainterCanvas::FillRect(const Rect& r) {
  if (brush.style == BrushStyle::Clear) return;
  // A QRect made from two points includes both, so 1 is taken off to leave out the right and
  // bottom edges: 0 to 10 fills 0..9.
  painter_.fillRect(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)), ToQColor(brush.color));
}

void QPainterCanvas::SetPixel(int x, int y, Color c) {
  // A point is drawn with the painter's pen, so the pen is saved and put back around it.
  painter_.save();
  painter_.setPen(ToQColor(c));
  painter_.drawPoint(x, y);
  painter_.restore();
}

const QFontMetrics& QPainterCanvas::FontMetrics() {
  // Font and metrics are rebuilt together, only when the canvas's font differs from the one they
  // were made for. The returned reference shows the new font's metrics after such a rebuild.
  if (!metricsFont_ || *metricsFont_ != font) {
    metricsFont_ = font;
    qfont_ = ToQFont(font);
    metrics_.emplace(qfont_);
  }
  return *metrics_;
}

void QPainterCanvas::TextOut(int x, int y, std::string_view text) {
  // Must come before `qfont_` is used, since this call brings it up to date.
  const QFontMetrics& metrics = FontMetrics();
  const QFont& qfont = qfont_;
  const QString qtext = FontText(font, text);
  painter_.save();
  // With the origin moved to (x, y), the rotation turns the text and its background about that
  // point.
  painter_.translate(x, y);
  // Escapement is in tenths of a degree counter-clockwise, while Qt rotates clockwise: 900 becomes
  // -90, and the text runs upwards.
  if (font.escapement != 0) painter_.rotate(-font.escapement / 10.0);
  if (brush.style == BrushStyle::Solid) {
    painter_.fillRect(QRect(0, 0, metrics.horizontalAdvance(qtext), metrics.height()), ToQColor(brush.color));
  }
  painter_.setFont(qfont);
  painter_.setPen(ToQColor(font.color));
  // drawText places the baseline, so the ascent is added to make y the top of the text.
  painter_.drawText(0, metrics.ascent(), qtext);
  painter_.restore();
}

Size QPainterCanvas::TextExtent(std::string_view text) {
  const QFontMetrics& metrics = FontMetrics();
  return {metrics.horizontalAdvance(FontText(font, text)), metrics.height()};
}

void QPainterCanvas::DrawPicture(int x, int y, const Raster& picture) { painter_.drawImage(x, y, ToQImage(picture)); }

}  // namespace netprot
