#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/geometry.h"
#include "protection/chart/chart_label_texts.h"

namespace netprot {

struct ChartAxes;

// Point markers on the time-current chart: a name, a current, a time, the voltage the
// current is given at and a symbol type, kept as list lines
//   "marker 1; I = 1000A; t = 1s; V = 1000V;   ( 1 )"
// and drawn as a symbol with the name beside it (the name can be dragged).

// Symbol types 1..15: red 1..5, blue 6..10, black 11..15; by (type - 1) mod 5 a circle, a
// square, a small circle with "+", a small square with "+", a small circle with "x". Other
// types draw nothing. Centred at (x, y + verticalOffset); the chart uses scale 1.5.
void DrawMarkerSymbol(Canvas& canvas, int x, int y, float scale, int type, int verticalOffset = 0);

// The symbol picker: 3 rows of 5 cells of 24 pixels, 4 pixels inside its panel.
struct MarkerSymbolLayout {
  static constexpr int kRows = 3, kColumns = 5, kCell = 24, kMargin = 4;
};
// The 15 symbols at scale 2, centred in their cells.
void DrawMarkerSymbolPicker(Canvas& canvas);
// The type under a click in the picker.
int MarkerSymbolAt(int x, int y);

struct ChartMarker {
  std::string name;
  float current = 0.0f;  // A at `voltage`
  float time = 0.0f;     // s
  float voltage = 0.0f;  // V
  int type = 0;
};
// The list line of a marker from the grid's texts.
std::string MarkerLineText(std::string_view name, std::string_view current, std::string_view time,
                           std::string_view voltage, std::string_view type);
// Fields split at ';': 1 the name, 2..4 the numbers, 5 the type.
ChartMarker ReadMarkerLine(std::string_view line);

// The chart's markers: the marker window's list and, per list entry, the name's offset from
// its symbol (saved with the relay lists) and where the symbol was drawn last.
class ChartMarkers {
 public:
  struct Slot {
    int dx = kLabelCleared, dy = kLabelCleared;
    Point symbol{0, 0};
  };

  std::vector<std::string> lines;
  std::array<Slot, kChartLabelSlots> slots{};

  // Every name unplaced (the chart's reset).
  void ClearArrays();
  // Entry `index` (0..20) leaves the slots; the later ones move down, the last becomes
  // unplaced (-2002). Other indices do nothing.
  void DeleteIDCoord(int index);
  // Draws the markers whose current, time and voltage are all positive; a current is
  // referred to the common voltage when that is positive and `transformCurrent` is on.
  void Draw(const ChartAxes& axes, Canvas& canvas, float commonVoltage, bool transformCurrent, int verticalOffset);
  // The marker whose name box (18 x 12 at symbol + offset) holds the point; -1 for none.
  int LabelAt(int x, int y) const;
  void MoveLabel(int index, int dx, int dy);
};

}  // namespace netprot
