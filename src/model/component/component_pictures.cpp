#include "model/component/component_pictures.h"

#include "model/component/component.h"
#include "model/component/component_picture.h"
#include "model/types/component_type.h"

namespace netprot {

void ComponentPictures::RecolourPicture(TComp& component, Color from, Color to) {
  Raster& picture = *component.GetpPict();
  picture.ReplaceColour(from, to);
  picture.MakeWhiteTransparent();
}

void ComponentPictures::DrawGroupMark(TComp& currentTransformer, const GroupMark& mark) {
  const Telcomp* type = currentTransformer.GetipMod();
  if (type == nullptr) return;
  const PaletteImage* image = type->GetPaletteImage();
  Raster picture = image != nullptr ? image->picture : type->Picture();
  DrawMarkText(picture, mark.group);
  DrawMarkText(picture, mark.mode);
  picture.MakeWhiteTransparent();
  for (const ColourSwap& swap : mark.swaps) picture.ReplaceColour(swap.from, swap.to);
  currentTransformer.SetPicture(std::move(picture));
}

}  // namespace netprot
