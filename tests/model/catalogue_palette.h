#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "model/component_type.h"
#include "model/diagram.h"
#include "model/palette.h"
#include "model/type_catalogue.h"

namespace netprot::testing {

// The palette type of a palette image; a test failure when the palette has none.
inline Telcomp& PaletteType(TCompSet& diagram, std::string_view image) {
  Telcomp* type = diagram.GetPalette().FindType(std::string(image) + "_m");
  EXPECT_NE(type, nullptr) << image;
  return *type;
}

// Gives the diagram the whole catalogue as its palette and then the dummy component a
// diagram starts with.
inline void FillCataloguePalette(TCompSet& diagram, PictureSource* pictures = nullptr,
                                 PaletteClickHandler clickHandler = {}) {
  PaletteScan scan;
  scan.images = CataloguePaletteImages();
  scan.pictures = pictures;
  scan.clickHandler = std::move(clickHandler);
  diagram.GetPalette().CreateComp(std::move(scan));
  diagram.NewComp(PaletteType(diagram, "dummy_a_img"), {});
}

}  // namespace netprot::testing
