#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/diagram/diagram.h"
#include "model/palette/palette.h"
#include "model/types/component_type.h"
#include "model/types/type_catalogue.h"

namespace netprot::testing {

// The palette type of a palette image; a test failure when the palette has none.
inline Telcomp& PaletteType(TCompSet& diagram, std::string_view image) {
  Telcomp* type = diagram.GetPalette().FindType(std::string(image) + "_m");
  EXPECT_NE(type, nullptr) << image;
  return *type;
}

// A help note for each type of the catalogue, holding its first line alone.
inline std::vector<HelpNote> TitleOnlyHelpNotes() {
  std::vector<HelpNote> notes;
  for (const PaletteEntry& e : PaletteCatalogue()) {
    const std::string title = "(X) " + std::string(e.typeName);
    if (std::none_of(notes.begin(), notes.end(), [&](const HelpNote& n) { return n.lines.front() == title; }))
      notes.push_back(HelpNote{.lines = {title}});
  }
  return notes;
}

// The catalogue's images of those names, and the dummy's.
inline std::vector<PaletteImage> CataloguePaletteImagesOf(const std::vector<std::string>& names) {
  std::vector<PaletteImage> images = CataloguePaletteImages();
  std::erase_if(images, [&names](const PaletteImage& image) {
    return image.name != "dummy_a_img" && std::find(names.begin(), names.end(), image.name) == names.end();
  });
  return images;
}

// Gives the diagram the whole catalogue (or the images given) as its palette and then the
// dummy component a diagram starts with.
inline void FillCataloguePalette(TCompSet& diagram, PictureSource* pictures = nullptr,
                                 PaletteClickHandler clickHandler = {}, std::vector<HelpNote> helpNotes = {},
                                 std::vector<PaletteImage> images = CataloguePaletteImages()) {
  PaletteScan scan;
  scan.images = std::move(images);
  scan.helpNotes = std::move(helpNotes);
  scan.pictures = pictures;
  scan.clickHandler = std::move(clickHandler);
  diagram.GetPalette().CreateComp(std::move(scan));
  diagram.NewComp(PaletteType(diagram, "dummy_a_img"), {});
}

}  // namespace netprot::testing
