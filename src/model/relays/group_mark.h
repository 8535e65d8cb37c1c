#pragma once

#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/geometry.h"

namespace netprot {

// One text written onto a symbol picture, at its top-left corner in picture pixels.
struct MarkText {
  std::string text;
  Point at;
  Font font;
  friend bool operator==(const MarkText&, const MarkText&) = default;
};

struct ColourSwap {
  Color from;
  Color to;
  friend bool operator==(ColourSwap, ColourSwap) = default;
};

// The relay group mark of a current transformer: the group text (connection letter and
// active parameter group), the relay's automatic-mode letter, and the colour swaps that
// show the transformer's connection, summing state and direction, in the order applied.
struct GroupMark {
  MarkText group;
  MarkText mode;
  std::vector<ColourSwap> swaps;
  friend bool operator==(const GroupMark&, const GroupMark&) = default;
};

}  // namespace netprot
