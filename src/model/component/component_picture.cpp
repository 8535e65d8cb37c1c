/*
 * Creates, shifts and empties a component's pictures, skipping absent images.
 */
#include "model/component/component_picture.h"

namespace netprot {

PlacedImage& ComponentPicture::CreateResultImage() {
  // An existing image is returned with its contents.
  if (!resultImage_) resultImage_.emplace();
  return *resultImage_;
}

void ComponentPicture::Shift(int dx, int dy) {
  for (std::optional<PlacedImage>* image : {&resultImage_, &colourWire_}) {
    if (!*image) continue;
    (*image)->left += dx;
    (*image)->top += dy;
  }
}

// The picture parameter, earth variant and wire type cell survive.
void ComponentPicture::Clear() {
  picture_ = Raster{};
  groupMark_.reset();
  resultImage_.reset();
  colourWire_.reset();
}

}  // namespace netprot
