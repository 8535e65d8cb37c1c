#pragma once

#include "model/types/model_procedure_state.h"

namespace netprot {

// Texts on component pictures, measured and written with the screen's fonts.
class QtPictureTexts final : public PictureTexts {
 public:
  Size TextExtent(std::string_view text, const Font& font) override;
  void TextOut(Raster& picture, int x, int y, std::string_view text, const Font& font, const Brush& brush) override;
};

}  // namespace netprot
