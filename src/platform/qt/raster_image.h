#pragma once

#include <QImage>
#include <filesystem>

#include "platform/raster.h"
#include "platform/text_file.h"

namespace netprot {

QImage ToQImage(const Raster& raster);
Raster FromQImage(const QImage& image);

// Writes the image as a bitmap (".bmp") file through the atomic writer.
FileWriteResult WriteBitmapFile(const QImage& image, const std::filesystem::path& path);

}  // namespace netprot
