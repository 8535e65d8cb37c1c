/*
 * Draws the symbols by name, either one at a time into a 32 × 32 raster or all together on one
 * sheet. Both ways use DrawSymbolPicture on a painter with smoothing turned off.
 * SymbolPictureSource answers requests from its cache and renders a picture when the name is not
 * there yet.
 */
#include "editor/qt/symbol_picture_source.h"

#include <QPainter>

#include "editor/symbol_pictures.h"
#include "platform/qt/qpainter_canvas.h"
#include "platform/qt/raster_image.h"

namespace netprot {

namespace {

constexpr int kPictureSize = 32;

// Pictures are recoloured pixel by pixel later: no smoothing that would mix colours.
void CrispHints(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
}

QImage DrawPicture(std::string_view name, bool plain) {
  QImage image(kPictureSize, kPictureSize, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  CrispHints(painter);
  QPainterCanvas canvas(painter);
  DrawSymbolPicture(canvas, name, 0, 0, 1, plain);
  painter.end();
  return image;
}

}  // namespace

// Finds the marked parts by drawing the symbol twice, normally and plain: a pixel that differs
// belongs to the mark and gets the full mark colour. Without a mark, or when `plain` is asked for,
// one drawing is enough.
Raster RenderSymbolPicture(std::string_view name, bool plain) {
  if (!HasSymbolPicture(name)) return {};
  const QImage image = DrawPicture(name, plain);
  if (const std::optional<Color> mark = SymbolPictureMark(name); mark && !plain) {
    const QImage without = DrawPicture(name, true);
    QImage marked = image;
    const QRgb markColour = qRgb(mark->Red(), mark->Green(), mark->Blue());
    // Compares the two untouched drawings and writes to a third image, so recoloured pixels do not
    // enter the comparison.
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) != without.pixel(x, y)) marked.setPixel(x, y, markColour);
    Raster raster = FromQImage(marked);
    raster.MakeWhiteTransparent();
    return raster;
  }
  Raster raster = FromQImage(image);
  raster.MakeWhiteTransparent();
  return raster;
}

// An empty raster for an unknown name is cached too. The map's transparent comparison lets find()
// take the view without building a string.
Raster SymbolPictureSource::Picture(std::string_view imageName) {
  const auto found = cache_.find(imageName);
  if (found != cache_.end()) return found->second;
  Raster picture = RenderSymbolPicture(imageName);
  cache_.emplace(std::string(imageName), picture);
  return picture;
}

// With 8 columns, index 10 is column 2 of row 1, so its origin is (2 * 120 + 4, 84 + 18) = (244,
// 102).
QPoint GalleryCellOrigin(int index) {
  return {(index % kGalleryColumns) * kGalleryCell.width() + 4, (index / kGalleryColumns) * kGalleryCell.height() + 18};
}

QImage RenderSymbolGallery() {
  const std::vector<std::string> names = SymbolPictureNames();
  // Rounds up, so a last row that is partly filled still gets its space: 17 names give (17 + 7) /
  // 8 = 3 rows.
  const int rows = (static_cast<int>(names.size()) + kGalleryColumns - 1) / kGalleryColumns;
  QImage image(kGalleryColumns * kGalleryCell.width(), rows * kGalleryCell.height(), QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  CrispHints(painter);
  QPainterCanvas canvas(painter);
  for (int i = 0; i < static_cast<int>(names.size()); ++i) {
    const QPoint at = GalleryCellOrigin(i);
    // A faint frame shows where each cell lies.
    canvas.pen = Pen{Color::Rgb(220, 220, 220), 1, PenStyle::Dot};
    canvas.brush = Brush{clWhite, BrushStyle::Clear};
    canvas.Rectangle(at.x() - 1, at.y() - 1, at.x() + kPictureSize + 1, at.y() + kPictureSize + 1);
    // The double size symbol takes 64 pixels and starts 40 to the right and 14 above, so its frame
    // runs from 39 to 105 across, which fits the 120 wide cell.
    canvas.Rectangle(at.x() + 39, at.y() - 15, at.x() + 40 + 2 * kPictureSize + 1, at.y() + 2 * kPictureSize - 14);
    DrawSymbolPicture(canvas, names[static_cast<std::size_t>(i)], at.x(), at.y());
    DrawSymbolPicture(canvas, names[static_cast<std::size_t>(i)], at.x() + 40, at.y() - 14, 2);
    Font label;
    label.size = 6;
    canvas.font = label;
    canvas.brush = Brush{clWhite, BrushStyle::Clear};
    canvas.TextOut(at.x() - 2, at.y() + 2 * kPictureSize - 12, names[static_cast<std::size_t>(i)]);
  }
  painter.end();
  return image;
}

}  // namespace netprot
