/*
 * Converts chart markers to and from their list texts, draws their symbols and names, and finds
 * the name under the pointer. Text i in lines belongs to slot i in slots. Draw computes each
 * symbol's point from current and time, stores it in the slot and places the name relative to it;
 * LabelAt relies on the points of the last Draw, and MoveLabel changes only the offsets. Stored
 * points leave out the vertical offset. The symbol picker uses the same symbol drawing and numbers
 * its cells by type.
 */
#include "protection/chart/chart_markers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/text/text_helpers.h"
#include "protection/chart/chart_axes.h"

namespace netprot {

namespace {

Color MarkerColor(int type) {
  if (type <= 5) return clRed;
  if (type <= 10) return clBlue;
  return clBlack;
}

int Scaled(float v, float scale) { return ChartRound(v * scale); }

// The fraction of a log value between two exponents, held to 0..1.
float ClampedFraction(float log, float low, float high) {
  if (log < low) return 0.0f;
  // Equal bounds end here or one line above, so the division never meets a zero range.
  if (log >= high) return 1.0f;
  return (log - low) / (high - low);
}

}  // namespace

// A type combines colour and shape: 9 is blue, as it lies in 6 to 10, and has shape (9 - 1) % 5 =
// 3, a small square with a cross. Other types than 1 to 15 draw nothing.
void DrawMarkerSymbol(Canvas& canvas, int x, int y, float scale, int type, int verticalOffset) {
  if (type < 1 || type > 15) return;
  y += verticalOffset;
  canvas.pen = Pen{};
  canvas.pen.color = MarkerColor(type);
  canvas.pen.width = 1;
  canvas.brush.style = BrushStyle::Clear;
  const int shape = (type - 1) % 5;
  const bool small = shape >= 2;
  // Half and side are rounded separately. At scale 1.5 a small shape has half 4 (4.5 goes to even)
  // and side 9, so it reaches from x - 4 to x + 5, while the strokes with u = 7 stick out on both
  // sides.
  const int half = Scaled(small ? 3.0f : 4.0f, scale);
  const int side = Scaled(small ? 6.0f : 8.0f, scale);
  const int left = x - half, top = y - half;
  if (shape == 1 || shape == 3)
    canvas.Rectangle(left, top, left + side, top + side);
  else
    canvas.Ellipse(left, top, left + side, top + side);
  const int u = Scaled(4.5f, scale);
  if (shape == 2 || shape == 3) {
    canvas.MoveTo(x - u, y);
    canvas.LineTo(x + u, y);
    canvas.MoveTo(x, y - u);
    canvas.LineTo(x, y + u);
  } else if (shape == 4) {
    canvas.MoveTo(x - u, y - u);
    canvas.LineTo(x + u, y + u);
    canvas.MoveTo(x + u, y - u);
    canvas.LineTo(x - u, y + u);
  }
}

void DrawMarkerSymbolPicker(Canvas& canvas) {
  using L = MarkerSymbolLayout;
  for (int row = 0; row < L::kRows; ++row)
    for (int column = 0; column < L::kColumns; ++column)
      DrawMarkerSymbol(canvas, column * L::kCell + L::kCell / 2, row * L::kCell + L::kCell / 2, 2.0f,
                       row * L::kColumns + column + 1);
}

// The inverse of the numbering in DrawMarkerSymbolPicker. The point must lie inside the picker: an
// x past the last column would count into the next row.
int MarkerSymbolAt(int x, int y) {
  using L = MarkerSymbolLayout;
  return (y / L::kCell) * L::kColumns + x / L::kCell + 1;
}

std::string MarkerLineText(std::string_view name, std::string_view current, std::string_view time,
                           std::string_view voltage, std::string_view type) {
  return Joined({name, "; I = ", current, "A; t = ", time, "s; V = ", voltage, "V;   ( ", type, " )"});
}

ChartMarker ReadMarkerLine(std::string_view line) {
  ChartMarker m;
  m.name = GetDelimitedField(line, 1, ';');
  m.current = LabelFieldNumber(GetDelimitedField(line, 2, ';'));
  m.time = LabelFieldNumber(GetDelimitedField(line, 3, ';'));
  m.voltage = LabelFieldNumber(GetDelimitedField(line, 4, ';'));
  // The field "   ( 7 )" gives 7. A missing type gives 0, for which Draw writes the name but no
  // symbol.
  m.type = static_cast<int>(std::lrint(LabelFieldNumber(GetDelimitedField(line, 5, ';'))));
  return m;
}

void ChartMarkers::ClearArrays() {
  for (Slot& s : slots) s.dx = s.dy = kLabelCleared;
}

// Later slots move down to stay level with their texts; the caller removes the same index from
// lines.
void ChartMarkers::DeleteIDCoord(int index) {
  if (index < 0 || index >= kChartLabelSlots) return;
  for (auto i = static_cast<std::size_t>(index); i + 1 < slots.size(); ++i) slots[i] = slots[i + 1];
  slots.back().dx = slots.back().dy = kLabelDeleted;
}

void ChartMarkers::Draw(const ChartAxes& axes, Canvas& canvas, float commonVoltage, bool transformCurrent,
                        int verticalOffset) {
  const std::size_t count = std::min(lines.size(), slots.size());
  for (std::size_t i = 0; i < count; ++i) {
    const ChartMarker m = ReadMarkerLine(lines[i]);
    // All three must be positive: the logarithms need current and time above 0, and a voltage of 0
    // would turn a converted current into 0.
    if (!(m.current > 0.0f && m.time > 0.0f && m.voltage > 0.0f)) continue;
    float current = m.current;
    // Refers the current to the common voltage at equal power: 100 A at 20000 V becomes 200 A at
    // 10000 V.
    if (commonVoltage > 0.0f && transformCurrent) current = current * m.voltage / commonVoltage;
    const float timeBottom = static_cast<float>(ChartAxes::kTimeBottomExponent + axes.bottomOffset);
    // Values outside the axes are held at 0 or 1, so such a marker sits on the edge of the plot
    // instead of vanishing.
    const float ft = ClampedFraction(std::log10(m.time), timeBottom, static_cast<float>(axes.topExponent));
    const int y = axes.h + ChartAxes::kTop - ChartRound(static_cast<float>(axes.h) * ft);
    const float fi = ClampedFraction(std::log10(current), static_cast<float>(axes.lowerDecade),
                                     static_cast<float>(axes.upperDecade));
    const int x = ChartRound(static_cast<float>(axes.w) * fi) + ChartAxes::kLeft;
    DrawMarkerSymbol(canvas, x, y, 1.5f, m.type, verticalOffset);
    Slot& s = slots[i];
    s.symbol = {x, y};
    canvas.font = Font{};
    canvas.font.name = "arial";
    canvas.font.size = 8;
    canvas.font.color = clBlack;
    // A new name is centred 18 pixels above its symbol. One dragged more than 100 pixels away in
    // either direction returns to a place 8 pixels to the right.
    if (s.dx < kLabelUnplacedBelow) {
      s.dx = -(canvas.TextWidth(m.name) / 2);
      s.dy = -18;
    } else if (std::abs(s.dx) > 100 || std::abs(s.dy) > 100) {
      s.dx = 8;
      s.dy = 0;
    }
    canvas.TextOut(x + s.dx, y + s.dy + verticalOffset, m.name);
  }
}

int ChartMarkers::LabelAt(int x, int y) const {
  const std::size_t count = std::min(lines.size(), slots.size());
  for (std::size_t i = 0; i < count; ++i) {
    const Slot& s = slots[i];
    // A slot not yet placed has no name on the chart to hit.
    if (s.dx < kLabelUnplacedBelow) continue;
    const int left = s.symbol.x + s.dx, top = s.symbol.y + s.dy;
    if (left < x && x < left + 18 && top < y && y < top + 12) return static_cast<int>(i);
  }
  return -1;
}

// The shift shows at the next Draw, which also applies the 100 pixel limit.
void ChartMarkers::MoveLabel(int index, int dx, int dy) {
  if (index < 0 || index >= kChartLabelSlots) return;
  slots[static_cast<std::size_t>(index)].dx += dx;
  slots[static_cast<std::size_t>(index)].dy += dy;
}

}  // namespace netprot
