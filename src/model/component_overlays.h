#pragma once

#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/raster.h"

namespace netprot {

// A picture shown beside or under a component and moved with it: its result image
// (current-limit and tap displays) or its coloured wire.
struct PlacedImage {
  Raster picture;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool visible = false;
  bool enabled = true;
  int tag = 0;
  std::string hint;
};

// A floating result box of a component: the lines the result display writes into it and
// where it stands. The component owns its two boxes; the result display fills them.
struct TResMemo {
  std::vector<std::string> lines;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool visible = false;
  bool enabled = true;
  Color textColour = clBlue;  // of every line
  Color ground = clWhite;
};

}  // namespace netprot
