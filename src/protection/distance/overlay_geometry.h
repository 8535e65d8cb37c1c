#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "platform/geometry.h"
#include "protection/distance/marker_records.h"

namespace netprot {

class TComp;
struct ViewGeometry;

// Where the markers and R-X lines of the first relay of a view go on its R-X image, and
// the positions the mouse finds their labels by.

// The image's half width m (W div 2), its scale h (ohm from the centre to the edge), the
// view shift, W over the width at creation, and the plane drawn.
struct RxOverlayFrame {
  int m = 0;
  float h = 10.0f;
  Point shift;
  double sizeScaling = 1.0;
  bool residual = false;
};
RxOverlayFrame OverlayFrameOf(const ViewGeometry& view, bool residual);

// The point before the view shift: (m + [R m/h], m - [X m/h]).
Point MarkerPixel(const MarkerRecord& marker, int m, float h);
// A line before the view shift: x of an R line or y of an X line, and the ends of its
// extent along it (the smaller first).
struct LineSpan {
  int at = 0;
  int lo = 0;
  int hi = 0;
};
LineSpan RxLinePixels(const RxLineRecord& line, int m, float h);

// A marker is drawn in its plane when its point lies on the image after the shift, with
// its name at the label offsets from the point.
struct MarkerPlacement {
  bool drawn = false;
  Point symbol;
  Point label;
};
MarkerPlacement PlaceMarker(const MarkerRecord& marker, const RxOverlayFrame& frame);
// An R-X line is drawn in its plane when it crosses the image after the shift; within 80
// pixels of the left (an R line) or the top (an X line) it keeps clear of the legend. Its
// label keeps a scaled distance from the top (an R line) or the left (an X line).
struct RxLinePlacement {
  bool drawn = false;
  Point from;
  Point to;
  Point label;
};
RxLinePlacement PlaceRxLine(const RxLineRecord& line, const RxOverlayFrame& frame);

// The labels the mouse can drag: 21 of each kind; records past them are drawn but stay put.
inline constexpr int kLabelTableEntries = 21;
struct MarkerLabel {
  Point point;  // before the view shift
  int dx = 0;
  int dy = 0;
};
struct RxLineLabel {
  bool constantR = true;
  int at = 0;  // x of an R line, y of an X line, before the view shift
  int dx = 0;
  int dy = 0;
};
struct LabelTables {
  int markerCount = 0;  // the records of the texts
  int lineCount = 0;
  std::array<MarkerLabel, kLabelTableEntries> markers{};
  std::array<RxLineLabel, kLabelTableEntries> lines{};
  int MarkerEntries() const { return std::min(markerCount, kLabelTableEntries); }
  int LineEntries() const { return std::min(lineCount, kLabelTableEntries); }
};
void RecordMarkerLabels(LabelTables& tables, std::span<const MarkerRecord> markers, int m, float h);
void RecordRxLineLabels(LabelTables& tables, std::span<const RxLineRecord> lines, int m, float h);

// Both texts of the relay read; a text in an older layout is stored back in the current one.
struct RelayOverlays {
  std::vector<MarkerRecord> markers;
  std::vector<RxLineRecord> lines;
};
RelayOverlays ReadRelayOverlays(TComp& relay, int creationWidth);

}  // namespace netprot
