/*
 * Copies pictures between the program's rasters and Qt images, and encodes a Qt image as BMP bytes
 * for the file writer.
 */
#include "platform/qt/raster_image.h"

#include <QBuffer>
#include <QByteArray>
#include <cstdint>
#include <cstring>

#include "platform/cp1252.h"

namespace netprot {

// Both hold 0xAARRGGBB words row by row: rows are copied whole.
QImage ToQImage(const Raster& raster) {
  QImage image(raster.Width(), raster.Height(), QImage::Format_ARGB32);
  const std::uint32_t* pixels = raster.Pixels().data();
  const auto width = static_cast<std::size_t>(raster.Width());
  // The raster's rows follow each other without gaps, so row 2 of a 5-wide picture starts at word
  // 10; the image finds its own row starts.
  for (int y = 0; y < raster.Height(); ++y)
    std::memcpy(image.scanLine(y), pixels + static_cast<std::size_t>(y) * width, width * sizeof(std::uint32_t));
  return image;
}

Raster FromQImage(const QImage& image) {
  // Other layouts, such as palette images, become plain ARGB words first, or the row copy would
  // misread them.
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  Raster raster(argb.width(), argb.height());
  std::uint32_t* pixels = raster.MutablePixels();
  if (pixels == nullptr) return raster;
  const auto width = static_cast<std::size_t>(argb.width());
  for (int y = 0; y < argb.height(); ++y)
    std::memcpy(pixels + static_cast<std::size_t>(y) * width, argb.constScanLine(y), width * sizeof(std::uint32_t));
  return raster;
}

FileWriteResult WriteBitmapFile(const QImage& image, const std::filesystem::path& path) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  // Encoding into memory first means that a failure here returns before the file is touched.
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "BMP"))
    return FileWriteResult{false,
                           "Cannot write \"" + Utf8ToCp1252(path.string()) + "\": the picture cannot be encoded"};
  return WriteTextFileAtomic(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace netprot
