/*
 * Swaps one colour in a component's picture in place, then makes its white transparent.
 */
#include "model/component_pictures.h"

#include "model/component.h"

namespace netprot {

void ComponentPictures::RecolourPicture(TComp& component, Color from, Color to) {
  Raster& picture = *component.GetpPict();
  picture.ReplaceColour(from, to);
  picture.MakeWhiteTransparent();
}

}  // namespace netprot
