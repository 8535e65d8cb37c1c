/*
 * Recolours a component's own picture in place.
 */
#include "model/component/component_pictures.h"

#include "model/component/component.h"

namespace netprot {

void RecolourComponentPicture(TComp& component, Color from, Color to) {
  Raster& picture = *component.GetpPict();
  picture.ReplaceColour(from, to);
  // Coming second, this also clears pixels that `to` just made white.
  picture.MakeWhiteTransparent();
}

}  // namespace netprot
