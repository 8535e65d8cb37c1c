#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/raster.h"

namespace netprot {

struct PaletteEntry;

// One picture of the palette as the main window lays it out: a palette entry (its hint
// is the type's definition text, its tag the type bits), a colour variant of one (empty
// hint, name ending in "clr"), or a coloured wire drawn under a type.
struct PaletteImage {
  std::string name;
  std::string hint;
  int tag = 0;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool visible = true;
  bool enabled = true;
  Raster picture;
  const PaletteEntry* entry = nullptr;  // the catalogue row it was made from, if any
};

// A help note of the main window: shown for the type named in its first line, "(X) " + name.
struct HelpNote {
  std::vector<std::string> lines;
  int left = 0;
  int top = 0;
  bool visible = false;
};

// Where palette pictures come from: asked by image name (a palette entry such as
// "feeder_d_img" or a colour variant such as "feeder_d_blue_clr"); an empty raster when
// there is no picture of that name.
class PictureSource {
 public:
  virtual ~PictureSource() = default;
  virtual Raster Picture(std::string_view imageName) = 0;
};

}  // namespace netprot
