#include "model/component/component_pictures.h"

#include "model/component/component.h"
#include "model/component/component_picture.h"
#include "model/types/component_type.h"
#include "model/types/model_procedure_state.h"

namespace netprot {

void RecolourComponentPicture(TComp& component, Color from, Color to) {
  Raster& picture = *component.GetpPict();
  picture.ReplaceColour(from, to);
  picture.MakeWhiteTransparent();
}

void PaintGroupMark(TComp& currentTransformer, const GroupMark& mark, PictureTexts* texts) {
  const Telcomp* type = currentTransformer.GetipMod();
  if (type == nullptr) return;
  const PaletteImage* image = type->GetPaletteImage();
  Raster picture = image != nullptr ? image->picture : type->Picture();
  if (texts != nullptr)
    for (const MarkText* text : {&mark.group, &mark.mode})
      texts->TextOut(picture, text->at.x, text->at.y, text->text, text->font, {clWhite, BrushStyle::Clear});
  picture.MakeWhiteTransparent();
  for (const ColourSwap& swap : mark.swaps) picture.ReplaceColour(swap.from, swap.to);
  currentTransformer.SetPicture(std::move(picture));
}

}  // namespace netprot
