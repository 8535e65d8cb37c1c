#pragma once

#include <QImage>
#include <map>
#include <string>
#include <string_view>

#include "model/palette/palette_image.h"
#include "platform/raster.h"

namespace netprot {

// The drawn pictures rendered at scale 1 into 32 × 32 rasters: white transparent, and the
// marked parts in their mark colour. Empty for a name without a picture.
Raster RenderSymbolPicture(std::string_view name, bool plain = false);

// Serves the palette and the model's picture procedures: each picture is rendered once,
// when it is first asked for.
class SymbolPictureSource final : public PictureSource {
 public:
  Raster Picture(std::string_view imageName) override;

 private:
  std::map<std::string, Raster, std::less<>> cache_;
};

// Every drawn picture side by side for looking at: per cell the symbol at scale 1 and at
// scale 2 on white, with its name below. Cells are kGalleryCell wide and high, in
// kGalleryColumns columns, in the order of SymbolPictureNames().
inline constexpr int kGalleryColumns = 8;
inline constexpr QSize kGalleryCell{120, 84};
// Where the scale-1 cell of the picture at `index` lies in the gallery.
QPoint GalleryCellOrigin(int index);
QImage RenderSymbolGallery();

}  // namespace netprot
