#include "platform/qt/raster_image.h"

namespace netprot {

QImage ToQImage(const Raster& raster) {
  QImage image(raster.Width(), raster.Height(), QImage::Format_ARGB32);
  for (int y = 0; y < raster.Height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < raster.Width(); ++x) line[x] = raster.Pixel(x, y);
  }
  return image;
}

Raster FromQImage(const QImage& image) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  Raster raster(argb.width(), argb.height());
  for (int y = 0; y < argb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x) raster.SetPixel(x, y, line[x]);
  }
  return raster;
}

}  // namespace netprot
