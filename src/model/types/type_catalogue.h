#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/palette/palette_image.h"
#include "model/types/palette_hint.h"
#include "platform/geometry.h"

namespace netprot {

struct NamedParameter {
  std::string_view name;
  std::string_view value;  // the default as written in the definition
  friend constexpr bool operator==(NamedParameter, NamedParameter) = default;
};

// One palette entry of the program: a component type in one orientation. Its definition
// text is produced from these fields (DefinitionText); every number that equations,
// windows and files use to address a parameter is its 1-based place in `params`.
struct PaletteEntry {
  std::string_view imageName;
  std::string_view typeName;
  int unnamedParams = 0;  // parameters given only as a count (no names, default 0)
  std::vector<NamedParameter> params;
  std::vector<Point> pins;
  std::vector<std::string_view> results;
  int multiplicity = 1;
  Point labelOffset;
  std::string_view prefix;
  std::optional<ResultBox> resultBox;
  Point snapOffset;
  int typeBits = 0;
  Size size;
  bool colourVariants = false;  // has the five "_<colour>_clr" images

  int ParameterCount() const { return unnamedParams > 0 ? unnamedParams : static_cast<int>(params.size()); }
};

// Every palette entry, in the main window's component order.
const std::vector<PaletteEntry>& PaletteCatalogue();
const PaletteEntry* FindPaletteEntry(std::string_view imageName);

// The definition text the palette image carries as its hint.
std::string DefinitionText(const PaletteEntry& entry);

// The colour variant images of an entry, blue, green, red, aqua, fuchsia; none when it
// has no variants.
inline constexpr std::string_view kColourSuffixes[5] = {"_blue_clr", "_green_clr", "_red_clr", "_aqua_clr",
                                                        "_fuchsia_clr"};
std::vector<std::string> ColourImageNames(const PaletteEntry& entry);

// The main window's palette images made from the catalogue: every entry in order, the
// visible ones ("_d_img", "_a_img") laid out on a grid of `columns` cells `pitch` apart
// from `origin`, the others at the cell of the visible entry before them; then the colour
// variant images, hidden at (-200, -200) with the size of their entry.
std::vector<PaletteImage> CataloguePaletteImages(Point origin = {8, 8}, int columns = 2, int pitch = 40);

}  // namespace netprot
