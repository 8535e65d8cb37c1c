#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue_palette.h"
#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/palette/palette.h"
#include "model/types/component_type.h"
#include "model/types/type_catalogue.h"

namespace netprot::testing {

// Two pixels per picture: black (the drawing colour) and one that names the image.
class TwoPixelPictures final : public PictureSource {
 public:
  Raster Picture(std::string_view name) override {
    Raster picture(2, 1);
    picture.SetPixel(0, 0, Raster::FromColor(clBlack));
    picture.SetPixel(1, 0, 0xFF000000u | static_cast<std::uint32_t>(std::hash<std::string_view>{}(name)&0xFFFFFF));
    return picture;
  }
};

inline constexpr IdTime kFixedTime{2024, 3, 5, 7, 8, 9, 10};

// A diagram with the whole catalogue as its palette, a fixed clock and its dummy component.
class DiagramTest : public ::testing::Test {
 protected:
  DiagramTest() : diagram([] { return kFixedTime; }) { FillCataloguePalette(diagram, &pictures); }

  Telcomp& Type(std::string_view image) { return PaletteType(diagram, image); }

  // A new component of the palette image at (left, top).
  TComp& Place(std::string_view image, int left = 100, int top = 100) {
    return *diagram.NewComp(Type(image), {.left = left, .top = top});
  }
  TComp& Place(std::string_view image, const CompPlacement& placement) {
    return *diagram.NewComp(Type(image), placement);
  }
  TComp& Labelled(std::string_view image, std::string_view label) {
    TComp& c = Place(image);
    c.PutLabel(label);
    return c;
  }

  // Puts the nodes on the component's pins, from pin 1 on.
  static void Connect(TComp& c, std::initializer_list<int> nodes) {
    int pin = 1;
    for (int node : nodes) c.PutNode(pin++, node);
  }

  TwoPixelPictures pictures;
  TCompSet diagram;
};

}  // namespace netprot::testing
