#pragma once

#include <string>

#include "platform/canvas.h"
#include "platform/color.h"

namespace netprot {

// Positions snap to a 16-pixel grid, 8 in fine mode; half-way goes to the larger multiple.
int SnapToGrid(int v, bool fine = false);
// Puts the centre of a w x h box on the 16-pixel grid.
void SnapCentre(int w, int h, int& x, int& y);

// The 16-colour table of curves, relays and markers, numbers 1..16; others give black.
Color TableColor(int number);

void DrawCornerMarks(Canvas& canvas, int width, int height, Color colour);

struct ColorGridCell {
  int cell = 16;
  int gap = 4;
};
ColorGridCell ColorGridSize();
inline constexpr int kColorGridLeft = 4, kColorGridTop = 4, kColorGridExtent = 84;
// The colour number under (x, y) of the grid image; 0 outside the 4 x 4 swatch area.
int ColorGridPick(int x, int y);
void DrawColorGrid(Canvas& canvas);

// The key-up hook of the numeric grids: '.' (key 190) or ',' (key 188) when it is not the
// separator's own key rewrites the cell with the separator and asks for Shift+Enter.
inline constexpr int kKeyPeriod = 190, kKeyComma = 188;
struct DecimalKeyResult {
  bool rewrite = false;  // the cell text is replaced and Shift down, Enter down, Shift up follow
  std::string text;
};
DecimalKeyResult GridDecimalKey(const std::string& cellText, int key, char separator);

}  // namespace netprot
