/*
 * Decides what a distance window shows from the relay kind, grid rows and window sizes passed in:
 * cell looks, visible rows, zone marks and the parameter arrow. Fixed rows are derived from the
 * kind's slots through RowOfSlot, so mho and polygon windows share the code. Nothing is kept
 * between calls, but the two drawing functions leave the canvas with their own pen and brush.
 */
#include "protection/distance/distance_window_rules.h"

#include <algorithm>
#include <array>

#include "model/component/component.h"
#include "model/text/number_text.h"
#include "numeric/rounding.h"
#include "protection/distance/distance_grid.h"
#include "protection/distance/distance_rows.h"
#include "protection/distance/polygon_drawing.h"

namespace netprot {

int ColourRowIndex(std::string_view cell) {
  constexpr int kColours = 16;
  // Bounded before rounding: any number of the single range reads.
  const float value = std::clamp(FirstSingle(cell).value_or(0.0f), 0.0f, static_cast<float>(kColours + 1));
  // When FirstSingle gives nothing, 0 is used and swatch 1 results; 300 is first cut to 17 and
  // ends as 16.
  return std::clamp(RoundHalfEven(value), 1, kColours);
}

DistanceCellLook DrawCellLook(DistanceKind kind, int row, std::string_view value) {
  using Fill = DistanceCellLook::Fill;
  const DistanceSlots& s = SlotsOf(kind);
  // Same order as kIdTexts: the index found here picks the name.
  const std::array<int, 4> ids{s.forward.labelR, s.reverse.labelR, s.zone6.labelR, s.zone7.labelR};
  static constexpr std::array<std::string_view, 4> kIdTexts{"forward", "reverse", "char. Z6", "char. Z7"};
  for (std::size_t k = 0; k < ids.size(); ++k)
    if (row == RowOfSlot(ids[k])) return {Fill::GridColour, std::string(kIdTexts[k]), 0};
  for (const int slot : {s.forward.labelX, s.reverse.labelX, s.zone6.labelX, s.zone7.labelX, s.groundThickness,
                         s.groupIndex})
    if (row == RowOfSlot(slot)) return {Fill::GridColour, {}, 0};
  if (row == RowOfSlot(s.phaseThickness)) return {Fill::White, " select ", 0};
  for (const int slot : {s.forward.colour, s.reverse.colour, s.zone6.colour, s.zone7.colour})
    if (row == RowOfSlot(slot)) return {Fill::Plain, std::string(value), ColourRowIndex(value)};
  return {Fill::Plain, std::string(value), 0};
}

bool RowVisible(int row, const GridWindowGeometry& g) {
  if (row > g.visibleRows - 1) return false;
  const int h = std::min(g.gridBottom, g.clientLimit);
  // At least 1, so a geometry without row height and line width never divides by zero.
  const int step = std::max(1, g.rowHeight + g.lineWidth);
  const int n = RoundHalfEven(static_cast<float>(h) / static_cast<float>(step) + 0.5f);
  // With 40 rows, h = 410 and a step of 20, n = 20.5 + 0.5 = 21, so rows 19 to 39 count as
  // visible.
  return row >= g.visibleRows - n;
}

std::optional<int> ClickNonData(DistanceKind kind, int scrollPosition, const std::function<bool(int)>& rowVisible) {
  constexpr int kScrolled = 8;
  // Calling an empty rowVisible would throw, so it gives no row instead.
  if (scrollPosition <= kScrolled || !rowVisible) return std::nullopt;
  for (const int row : HeadingRows(kind))
    if (rowVisible(row)) return row;
  return std::nullopt;
}

std::string TestIdMessage(const DistanceGrid& grid, const TComp* firstRelay) {
  // The same slot whatever the first relay's kind: the button is the mho window's.
  const int slot = kMhoSlots.reverse.labelX;
  std::string message = grid.Text(RowOfSlot(slot)) + "  ";
  if (firstRelay != nullptr) message += FloatToText12(firstRelay->GetPar(slot));
  return message;
}

std::vector<ZoneMark> ZoneMarks(DistanceKind kind) {
  std::vector<ZoneMark> marks;
  const int reachRows = kind == DistanceKind::Mho ? 1 : 2;  // mho: the reach; polygon: R and X
  // The reach rows of all zones come first, then one time row per zone: polygon zone 2 marks rows
  // 2 and 3, and its time row is kDistanceZones * 2 + 1.
  for (int zone = 1; zone <= kDistanceZones; ++zone)
    for (int k = 0; k < reachRows; ++k) marks.push_back({(zone - 1) * reachRows + k, ZoneDrawColour(zone), true});
  for (int zone = 1; zone <= kDistanceZones; ++zone)
    marks.push_back({kDistanceZones * reachRows + zone - 1, ZoneDrawColour(zone), false});
  return marks;
}

int MarkImageRow(DistanceKind kind, bool ground) {
  const DistanceSlots& slots = SlotsOf(kind);
  return RowOfSlot(ground ? slots.groundZone1 : slots.phaseZone1);
}

void DrawZoneMarks(Canvas& canvas, DistanceKind kind, int rowHeight) {
  constexpr int kSide = 6;
  for (const ZoneMark& mark : ZoneMarks(kind)) {
    // A row 20 pixels high leaves 14 over, so the mark starts 7 below the row's top.
    const int top = mark.row * rowHeight + (rowHeight - kSide) / 2;
    const int left = (kZoneMarkWidth - kSide) / 2;
    canvas.pen = Pen{mark.colour, 1, PenStyle::Solid};
    canvas.brush = mark.filled ? Brush{mark.colour, BrushStyle::Solid} : Brush{clWhite, BrushStyle::Clear};
    canvas.Rectangle(left, top, left + kSide, top + kSide);
  }
}

ParamArrow MarkParameterRelay(bool paramDown, Point localOrigo) {
  constexpr int kBelow = 16;
  if (!paramDown || localOrigo.x < 0 || localOrigo.y < 0) return {};
  // An origin at (50, 30) puts the arrow's top left at (45, 46), which brings its tip, 5 pixels
  // in, under the origin.
  return {true, {localOrigo.x - kParamArrowSize.width / 2, localOrigo.y + kBelow}};
}

void DrawParamArrow(Canvas& canvas) {
  const int mid = kParamArrowSize.width / 2;
  canvas.pen = Pen{clBlue, 1, PenStyle::Solid};
  canvas.brush = Brush{clBlue, BrushStyle::Solid};
  // The tip is at the top middle and the base at y = 6, where the 3-pixel shaft takes over down to
  // the arrow's full height.
  const Point head[] = {{mid, 0}, {kParamArrowSize.width - 1, 6}, {0, 6}};
  canvas.Polygon(head);
  canvas.pen = Pen{clBlue, 3, PenStyle::Solid};
  canvas.MoveTo(mid, 6);
  canvas.LineTo(mid, kParamArrowSize.height);
}

}  // namespace netprot
