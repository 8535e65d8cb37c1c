#pragma once

#include <filesystem>
#include <string>

#include "platform/raster.h"

namespace netprot {

struct JpegResult {
  bool ok = false;
  std::string error;
};

// Encodes the picture (transparency composited on white) and replaces the file atomically,
// so a failure leaves an existing file as it was.
JpegResult WriteJpeg(const Raster& raster, const std::filesystem::path& path, int quality = 100);

}  // namespace netprot
