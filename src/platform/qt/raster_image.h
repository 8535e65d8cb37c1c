#pragma once

#include <QImage>

#include "platform/raster.h"

namespace netprot {

QImage ToQImage(const Raster& raster);
Raster FromQImage(const QImage& image);

}  // namespace netprot
