/*
 * Maps markers and R-X lines from ohms to pixels of a square diagram 2m wide, where the unshifted
 * origin sits at (m, m) and m pixels stand for h ohms. Placing an item adds the view's shift,
 * clips lines and decides whether it is drawn, while the label tables keep the unshifted
 * positions. Reading a relay's overlays also stores upgraded texts back into it.
 */
#include "protection/distance/overlay_geometry.h"

#include <algorithm>

#include "numeric/rounding.h"
#include "protection/distance/overlay_items.h"
#include "protection/distance/view_geometry.h"

namespace netprot {

namespace {

// Lines within this many pixels of the left or top edge start below or right of the
// zone colour legend.
constexpr int kLegendExtent = 80;

// With m = 200 and h = 100, 50 ohm are 100 pixels. The range h must not be zero.
int Pixels(float ohm, int m, float h) { return RoundHalfEven(static_cast<double>(ohm) * m / h); }

bool Within(int v, int m) { return v >= 0 && v <= 2 * m; }

}  // namespace

RxOverlayFrame OverlayFrameOf(const ViewGeometry& view, bool residual) {
  return {view.width / 2, view.halfRange, DeltaOrigo(view), SizeScaling(view), residual};
}

Point MarkerPixel(const MarkerRecord& marker, int m, float h) {
  // Pixel y grows downward, so X is subtracted: with m = 200 and h = 100, R = 50 and X = 25 land
  // at (300, 150).
  return {m + Pixels(marker.r, m, h), m - Pixels(marker.x, m, h)};
}

LineSpan RxLinePixels(const RxLineRecord& line, int m, float h) {
  LineSpan span;
  int a = 0;
  int b = 0;
  if (line.constantR) {
    span.at = m + Pixels(line.at, m, h);
    a = m - Pixels(line.start, m, h);
    b = m - Pixels(line.end, m, h);
  } else {
    span.at = m - Pixels(line.at, m, h);
    a = m + Pixels(line.start, m, h);
    b = m + Pixels(line.end, m, h);
  }
  // The flipped y axis makes an R line's start the larger pixel: with m = 200 and h = 100, -100 to
  // 100 ohm gives 400 and 0.
  span.lo = std::min(a, b);
  span.hi = std::max(a, b);
  return span;
}

MarkerPlacement PlaceMarker(const MarkerRecord& marker, const RxOverlayFrame& frame) {
  const Point p = MarkerPixel(marker, frame.m, frame.h);
  MarkerPlacement placed;
  placed.symbol = {p.x + frame.shift.x, p.y + frame.shift.y};
  placed.label = {placed.symbol.x + marker.labelDx, placed.symbol.y + marker.labelDy};
  placed.drawn = ShownInPlane(marker.plane, frame.residual) && Within(placed.symbol.x, frame.m) &&
                 Within(placed.symbol.y, frame.m);
  return placed;
}

RxLinePlacement PlaceRxLine(const RxLineRecord& line, const RxOverlayFrame& frame) {
  const LineSpan span = RxLinePixels(line, frame.m, frame.h);
  const int edge = 2 * frame.m;
  // along: the shift along the line; across: across it
  const int across = line.constantR ? frame.shift.x : frame.shift.y;
  const int along = line.constantR ? frame.shift.y : frame.shift.x;
  const int at = span.at + across;
  const int legend = at <= kLegendExtent ? kLegendExtent : 0;
  // The unshifted span is clipped and the shift added afterwards, so the clip limits move along
  // with the diagram.
  const int from = std::max(span.lo, legend) + along;
  const int to = std::min(span.hi, edge) + along;
  RxLinePlacement placed;
  placed.drawn = ShownInPlane(line.plane, frame.residual) && Within(at, frame.m) && span.lo + along <= edge &&
                 span.hi + along >= 0;
  if (line.constantR) {
    placed.from = {at, from};
    placed.to = {at, to};
    // The offset along the line scales with the diagram's size; the distance from the line stays
    // in plain pixels.
    placed.label = {at + line.labelDx, RoundHalfEven(line.labelDy * frame.sizeScaling) + along};
  } else {
    placed.from = {from, at};
    placed.to = {to, at};
    placed.label = {RoundHalfEven(line.labelDx * frame.sizeScaling) + along, at + line.labelDy};
  }
  return placed;
}

void RecordMarkerLabels(LabelTables& tables, std::span<const MarkerRecord> markers, int m, float h) {
  tables.markerCount = static_cast<int>(markers.size());
  // The table's own entry count bounds the loop, since more records can be read than it holds.
  for (int k = 0; k < tables.MarkerEntries(); ++k) {
    const MarkerRecord& marker = markers[static_cast<std::size_t>(k)];
    tables.markers[static_cast<std::size_t>(k)] = {MarkerPixel(marker, m, h), marker.labelDx, marker.labelDy};
  }
}

void RecordRxLineLabels(LabelTables& tables, std::span<const RxLineRecord> lines, int m, float h) {
  tables.lineCount = static_cast<int>(lines.size());
  for (int k = 0; k < tables.LineEntries(); ++k) {
    const RxLineRecord& line = lines[static_cast<std::size_t>(k)];
    tables.lines[static_cast<std::size_t>(k)] = {line.constantR, RxLinePixels(line, m, h).at, line.labelDx,
                                                 line.labelDy};
  }
}

RelayOverlays ReadRelayOverlays(TComp& relay, int creationWidth) {
  OverlayRecords<MarkerRecord> markers = ReadMarkerRecords(MarkerText(relay));
  // The records were already read from the upgraded text, so storing it needs no second read, and
  // the next call finds the current layout.
  if (markers.upgrade) PutMarkerText(relay, *markers.upgrade);
  OverlayRecords<RxLineRecord> lines = ReadRxLineRecords(RxLineText(relay), creationWidth);
  if (lines.upgrade) PutRxLineText(relay, *lines.upgrade);
  return {std::move(markers.records), std::move(lines.records)};
}

}  // namespace netprot
