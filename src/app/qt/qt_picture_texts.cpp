#include "app/qt/qt_picture_texts.h"

#include <QImage>
#include <QPainter>

#include "platform/qt/qpainter_canvas.h"
#include "platform/qt/raster_image.h"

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
  QImage image = ToQImage(picture);
  {
    QPainter painter(&image);
    // Pictures are recoloured pixel by pixel later: no smoothing that would mix colours.
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    QPainterCanvas canvas(painter);
    canvas.font = font;
    canvas.brush = brush;
    canvas.TextOut(x, y, text);
  }
  picture = FromQImage(image);
}

}  // namespace netprot
