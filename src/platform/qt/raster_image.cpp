#include "platform/qt/raster_image.h"

#include <QBuffer>
#include <QByteArray>

#include "platform/cp1252.h"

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

FileWriteResult WriteBitmapFile(const QImage& image, const std::filesystem::path& path) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "BMP"))
    return FileWriteResult{false,
                           "Cannot write \"" + Utf8ToCp1252(path.string()) + "\": the picture cannot be encoded"};
  return WriteTextFileAtomic(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace netprot
