/*
 * Keeps a transformer's tap offset in its result values and draws it as text on the transformer's
 * small image. The drawing reads the percent option from the diagram's calculation options, so a
 * change of that option has to be stored before the images are drawn again.
 */
#include "model/results/tap_display.h"

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/component/component_picture.h"
#include "model/diagram/diagram.h"
#include "model/results/calculation_codes.h"
#include "model/text/compact_number_text.h"
#include "model/text/deck_number_text.h"
#include "model/types/picture_primitives.h"

namespace netprot {

float TapOffset(const TComp& transformer) { return transformer.Results().GetZpar()[0]; }

// The offset is written as the first of three values, the other two being set to zero with it.
void SetTapOffset(TComp& transformer, float t) { transformer.Results().PutZpar(kZparFirst, {t, 0.0f, 0.0f}); }

// An offset of 0.05 gives 1 / 1.05, about 0.952, as the multiplier, or 5 as the percentage.
std::string TapPositionText(float tapOffset, bool percent) {
  if (percent) return FloatToText2Dec(100.0f * tapOffset) + "%";
  return FloatToText3Comma(1.0f / (1.0f + tapOffset));
}

Color TapPositionColour(bool percent) { return percent ? clFuchsia : clBlack; }

void ShowTapPosition(TComp& transformer) {
  PlacedImage* image = transformer.GetpImage();
  if (image == nullptr || !IsTransformer(transformer)) return;
  TCompSet& diagram = *transformer.GetipSet();
  const CalculationOptions& options = diagram.Calculation().options;
  const bool percent = options.tapInPercent;

  // A horizontal transformer keeps the upper half for the current-limit mark while limits
  // are checked and the image carries one.
  const bool horizontal = transformer.GetNxy(1).y == transformer.GetNxy(2).y;
  const int height = image->picture.Height();
  const int y0 = horizontal && !(image->tag > 0 && options.ampacityChecked) ? height / 2 : 0;
  if (image->picture.IsEmpty()) image->picture = Raster(image->width, image->height);
  // Whitens only the half that takes the text, so the old tap text goes and the other half of the
  // picture stays.
  FillBlock(image->picture, 0, y0, image->picture.Width(), y0 + image->picture.Height() / 2, clWhite);

  Font font;
  font.name = "symbol";
  font.size = 8;
  font.color = TapPositionColour(percent);
  diagram.ModelProcedures().Texts().TextOut(image->picture, 0, y0, TapPositionText(TapOffset(transformer), percent),
                                            font, {clWhite, BrushStyle::Solid});
  image->visible = true;
}

// Hides nothing: every call draws the taps anew and makes their images visible. Three-winding
// transformers are excluded here, since ShowTapPosition itself does not turn them away.
void ToggleTapDisplay(TCompSet& diagram) {
  for (const CompHandle c : diagram.Lists().components)
    if (c->IsInUse() && IsTransformer(*c) && !IsThreeWindingTransformer(*c)) ShowTapPosition(*c);
}

void ShowTapsInPercent(TCompSet& diagram, bool percent) {
  diagram.Calculation().options.tapInPercent = percent;
  // After other calculations only the option is stored, and the images stay as they are.
  const int applOp = diagram.Calculation().applOp;
  if (applOp == ApplOpCode::LoadFlowWithTapChangers || applOp == ApplOpCode::OutputVoltagesWithTapChangers)
    ToggleTapDisplay(diagram);
}

}  // namespace netprot
