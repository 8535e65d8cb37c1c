#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <optional>

#include "platform/canvas.h"

namespace netprot {

// The canvas on a QPainter: screen, pictures, JPEG export, printing.
class QPainterCanvas final : public Canvas {
 public:
  explicit QPainterCanvas(QPainter& painter) : painter_(painter) {}

  void Polyline(std::span<const Point> points) override;
  void Polygon(std::span<const Point> points) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
  void FillRect(const Rect& r) override;
  void SetPixel(int x, int y, Color c) override;
  void TextOut(int x, int y, std::string_view text) override;
  Size TextExtent(std::string_view text) override;
  void DrawPicture(int x, int y, const Raster& picture) override;

 protected:
  void DrawLine(Point from, Point to) override;

 private:
  void ApplyPen();
  void ApplyBrush();
  // The Qt font of the canvas's font and its metrics, made again only when the font
  // changed (a diagram's labels share one).
  const QFontMetrics& FontMetrics();

  QPainter& painter_;
  std::optional<Font> metricsFont_;
  QFont qfont_;
  std::optional<QFontMetrics> metrics_;
};

// The installed stand-ins of the face names the painters and windows ask for, in any case:
// Arial and MS Sans Serif become Liberation Sans, Arial Narrow Liberation Sans Narrow, Times
// New Roman and Symbol Liberation Serif, Courier New Liberation Mono; sizes are points at
// 96 dpi.
QFont ToQFont(const Font& font);
// Text in the font's character set: the Symbol face draws 0xD6 as a square root, "D" as a
// capital delta and "W" as the ohm sign.
QString FontText(const Font& font, std::string_view text);

}  // namespace netprot
