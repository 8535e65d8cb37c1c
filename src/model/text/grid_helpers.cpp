/*
 * Serves the drawing and grid windows with position snapping, a colour table with its swatch
 * picker, and the decimal key of numeric cells. DrawColorGrid and ColorGridPick must agree on one
 * numbering, column by column from the top left, because the picked number is looked up in
 * TableColor.
 */
#include "model/text/grid_helpers.h"

#include <climits>

namespace netprot {

int SnapToGrid(int v, bool fine) {
  const long long step = fine ? 8 : 16;
  // Floor division so that half-way goes to the larger multiple for negative values too.
  const long long shifted = static_cast<long long>(v) + step / 2;
  long long q = shifted / step;
  // Division truncates towards zero, so negative remainders need one step down: -20 gives shifted
  // -12, q 0 then -1, and so -16.
  if (shifted % step != 0 && shifted < 0) --q;
  long long snapped = q * step;
  // Close to INT_MAX the next multiple can be 2147483648, which no int holds. INT_MIN is itself a
  // multiple, so the low end needs no such step.
  if (snapped > INT_MAX) snapped -= step;
  return static_cast<int>(snapped);
}

void SnapCentre(int w, int h, int& x, int& y) {
  // The same truncated half is added and taken off, so odd sizes work too: x 5 and w 30 have
  // centre 20, snapped to 16, and x becomes 1.
  x = SnapToGrid(x + w / 2) - w / 2;
  y = SnapToGrid(y + h / 2) - h / 2;
}

Color TableColor(int number) {
  static constexpr Color kTable[16] = {
      Color::Rgb(255, 0, 0),   Color::Rgb(0, 255, 0),   Color::Rgb(0, 0, 255),    Color::Rgb(0, 0, 0),
      Color::Rgb(255, 0, 255), Color::Rgb(0, 240, 240), Color::Rgb(255, 160, 32), Color::Rgb(192, 192, 192),
      Color::Rgb(0, 0, 208),   Color::Rgb(0, 208, 0),   Color::Rgb(208, 0, 0),    Color::Rgb(0, 208, 240),
      Color::Rgb(192, 0, 192), Color::Rgb(0, 192, 192), Color::Rgb(255, 255, 0),  Color::Rgb(80, 160, 80),
  };
  if (number < 1 || number > 16) return clBlack;
  return kTable[number - 1];
}

void DrawCornerMarks(Canvas& canvas, int width, int height, Color colour) {
  canvas.pen.color = colour;
  canvas.brush.color = colour;
  canvas.brush.style = BrushStyle::Solid;
  canvas.Rectangle(0, 0, 4, 4);
  canvas.Rectangle(width - 4, 0, width, 4);
  canvas.Rectangle(0, height - 4, 4, height);
  canvas.Rectangle(width - 4, height - 4, width, height);
}

ColorGridCell ColorGridSize() { return {16, 4}; }

int ColorGridPick(int x, int y) {
  const int step = ColorGridSize().cell + ColorGridSize().gap;
  // The outline beyond the fourth column or row belongs to no swatch.
  if (x < 0 || y < 0 || x / step > 3 || y / step > 3) return 0;
  // x chooses the column and counts in fours: (25, 45) gives 1 * 4 + 2 + 1 = 7.
  return (x / step) * 4 + (y / step) + 1;
}

void DrawColorGrid(Canvas& canvas) {
  canvas.pen.color = clBlack;
  canvas.brush.style = BrushStyle::Clear;
  canvas.Rectangle(0, 0, kColorGridExtent, kColorGridExtent);
  canvas.brush.style = BrushStyle::Solid;
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 4; ++j) {
      const Color c = TableColor((i - 1) * 4 + j);
      canvas.pen.color = c;
      canvas.brush.color = c;
      // The 20 and 4 match the cell and gap of ColorGridSize; change them together or clicks miss
      // their swatch.
      canvas.Rectangle((i - 1) * 20 + 4, (j - 1) * 20 + 4, (i - 1) * 20 + 20, (j - 1) * 20 + 20);
    }
  }
}

DecimalKeyResult GridDecimalKey(const std::string& cellText, int key, char separator) {
  DecimalKeyResult result;
  const bool foreignKey = (key == kKeyPeriod && separator != '.') || (key == kKeyComma && separator != ',');
  if (!foreignKey) return result;
  result.rewrite = true;
  // A cell with at most the typed character is rewritten as empty text.
  if (cellText.size() <= 1) return result;
  result.text = cellText;
  for (char& c : result.text)
    if (c == '.' || c == ',') c = separator;
  return result;
}

}  // namespace netprot
