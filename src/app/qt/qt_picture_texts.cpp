#include "app/qt/qt_picture_texts.h"

#include <QImage>
#include <QPainter>

#include "platform/qt/qpainter_canvas.h"

namespace netprot {

Size QtPictureTexts::TextExtent(std::string_view text, const Font& font) {
  QImage scratch(1, 1, QImage::Format_ARGB32);
  QPainter painter(&scratch);
  QPainterCanvas canvas(painter);
  canvas.font = font;
  return canvas.TextExtent(text);
}

void QtPictureTexts::TextOut(Raster& picture, int x, int y, std::string_view text, const Font& font,
                             const Brush& brush) {
  if (picture.Width() <= 0 || picture.Height() <= 0) return;
  // Drawn straight into the picture's pixels, which hold 0xAARRGGBB words row by row.
  QImage image(reinterpret_cast<uchar*>(picture.MutablePixels()), picture.Width(), picture.Height(),
               static_cast<qsizetype>(picture.Width()) * 4, QImage::Format_ARGB32);
  {
    QPainter painter(&image);
    // Pictures are recoloured pixel by pixel later: no smoothing that would mix colours.
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    QPainterCanvas canvas(painter);
    canvas.font = font;
    canvas.brush = brush;
    canvas.TextOut(x, y, text);
  }
}

}  // namespace netprot
