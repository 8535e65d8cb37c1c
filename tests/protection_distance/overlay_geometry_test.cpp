// Where markers and R-X lines go on the R-X image.

#include "protection/distance/overlay_geometry.h"

#include <gtest/gtest.h>

#include "protection/distance/view_geometry.h"

namespace netprot {
namespace {

// Checks where markers and R-X lines land on the image, with pixel positions worked out by hand.
// Ohms become pixels around the centre, then the view shift is applied, and the placement tells
// whether the item is drawn at all. The label tables are checked on their own: they take the
// markers and cut the entries to a fixed number. The helpers build records for both planes by
// default, so a test sets only what it is about.
MarkerRecord MarkerAt(float r, float x, const char* plane = "both") {
  MarkerRecord marker;
  marker.r = r;
  marker.x = x;
  marker.plane = plane;
  return marker;
}

// The fixed coordinate is at; start and end run along the other axis, in ohms.
RxLineRecord LineAt(bool constantR, float at, float start, float end) {
  RxLineRecord line;
  line.constantR = constantR;
  line.at = at;
  line.start = start;
  line.end = end;
  line.plane = "both";
  return line;
}

// A 400-pixel image of 10 ohm to the edge: 20 pixels per ohm, the centre at 200.
RxOverlayFrame Frame(Point shift = {}, bool residual = false, double scaling = 1.0) {
  return {200, 10.0f, shift, scaling, residual};
}

TEST(OverlayGeometry, MarkersStandAtTheirOhmsAndAreDrawnOnlyOnTheImageInTheirPlane) {
  // 1 ohm is 20 pixels, and Y grows downwards: 200 + 20 = 220 and 200 - 40 = 160.
  EXPECT_EQ(MarkerPixel(MarkerAt(1.0f, 2.0f), 200, 10.0f), (Point{220, 160}));
  // The exact positions are 202.5 and 207.5, which round to 202 and 208.
  EXPECT_EQ(MarkerPixel(MarkerAt(0.125f, -0.375f), 200, 10.0f), (Point{202, 208})) << "halves to even";

  MarkerRecord marker = MarkerAt(1.0f, 2.0f);
  marker.labelDx = 3;
  marker.labelDy = -18;
  // The shift moves the symbol from (220, 160) to (230, 155), and the label offset counts from
  // there.
  const MarkerPlacement placed = PlaceMarker(marker, Frame({10, -5}));
  EXPECT_TRUE(placed.drawn);
  EXPECT_EQ(placed.symbol, (Point{230, 155}));
  EXPECT_EQ(placed.label, (Point{233, 137}));

  // 220 + 190 = 410 lies outside the 400 pixels, while 220 + 180 = 400 still counts as inside.
  EXPECT_FALSE(PlaceMarker(MarkerAt(1.0f, 2.0f), Frame({190, 0})).drawn) << "shifted off the image";
  EXPECT_TRUE(PlaceMarker(MarkerAt(1.0f, 2.0f), Frame({180, 0})).drawn) << "on its edge";
  struct Case {
    const char* plane;
    bool phase;
    bool residual;
  };
  // The plane word must match exactly: "21n" is drawn in neither plane.
  for (const Case& c :
       {Case{"both", true, true}, Case{"21", true, false}, Case{"21N", false, true}, Case{"21n", false, false}}) {
    SCOPED_TRACE(c.plane);
    EXPECT_EQ(PlaceMarker(MarkerAt(0, 0, c.plane), Frame()).drawn, c.phase);
    EXPECT_EQ(PlaceMarker(MarkerAt(0, 0, c.plane), Frame({}, true)).drawn, c.residual);
  }
}

TEST(OverlayGeometry, RxLinesRunAlongTheirExtentClearOfTheLegendWithScaledLabels) {
  RxLineRecord rLine = LineAt(true, 1.0f, -1.0f, 1.0f);
  rLine.labelDx = 4;
  rLine.labelDy = 384;
  // The extent from -1 to 1 ohm turns over on the image, so lo is the smaller pixel, 180, and
  // belongs to the end at +1.
  const LineSpan span = RxLinePixels(rLine, 200, 10.0f);
  EXPECT_EQ(span.at, 220);
  EXPECT_EQ(span.lo, 180);
  EXPECT_EQ(span.hi, 220);
  // The distance along the line is scaled and then shifted: 384 * 0.5 + 10 = 202. The 4 pixels
  // across the line are not scaled.
  const RxLinePlacement r = PlaceRxLine(rLine, Frame({0, 10}, false, 0.5));
  EXPECT_TRUE(r.drawn);
  EXPECT_EQ(r.from, (Point{220, 190}));
  EXPECT_EQ(r.to, (Point{220, 230}));
  EXPECT_EQ(r.label, (Point{224, 202})) << "the label keeps a scaled distance from the top";

  // an X line near the top starts right of the legend, an R line ends at the image's edge
  const RxLinePlacement x = PlaceRxLine(LineAt(false, 8.0f, -20.0f, 20.0f), Frame());
  EXPECT_EQ(x.from, (Point{80, 40}));
  EXPECT_EQ(x.to, (Point{400, 40}));
  const RxLinePlacement low = PlaceRxLine(LineAt(false, -2.0f, -20.0f, 20.0f), Frame());
  EXPECT_EQ(low.from, (Point{0, 240}));

  EXPECT_FALSE(PlaceRxLine(LineAt(true, 11.0f, -1.0f, 1.0f), Frame()).drawn) << "beside the image";
  EXPECT_FALSE(PlaceRxLine(LineAt(true, 1.0f, 20.0f, 30.0f), Frame()).drawn) << "above the image";
  EXPECT_TRUE(PlaceRxLine(LineAt(true, 1.0f, -1.0f, 1.0f), Frame({}, true)).drawn) << "both planes";
}

TEST(OverlayGeometry, LabelTablesKeepTwentyOneOfEachKind) {
  std::vector<MarkerRecord> markers(25, MarkerAt(1.0f, 1.0f));
  // Index 20 is the last entry the table keeps, so the offset shows that the twenty-first marker
  // still gets in.
  markers[20].labelDx = 7;
  LabelTables tables;
  RecordMarkerLabels(tables, markers, 200, 10.0f);
  EXPECT_EQ(tables.markerCount, 25);
  EXPECT_EQ(tables.MarkerEntries(), 21);
  EXPECT_EQ(tables.markers[20].point, (Point{220, 180}));
  EXPECT_EQ(tables.markers[20].dx, 7);
  // Recording replaces the former contents, so an empty list must clear the entries.
  RecordMarkerLabels(tables, {}, 200, 10.0f);
  EXPECT_EQ(tables.MarkerEntries(), 0) << "no marker left for the mouse";
}

TEST(OverlayGeometry, TheFrameComesFromTheView) {
  // The scaling is 401 / 200 = 2.005. The 0.25 gives a shift of -100, a quarter of 401 in whole
  // pixels, and the 0.5 gives none.
  const ViewGeometry view{401, 200, 5.0f, 0.25, 0.5};
  const RxOverlayFrame frame = OverlayFrameOf(view, true);
  EXPECT_EQ(frame.m, 200);
  EXPECT_EQ(frame.h, 5.0f);
  EXPECT_EQ(frame.shift, (Point{-100, 0}));
  EXPECT_DOUBLE_EQ(frame.sizeScaling, 2.005);
  EXPECT_TRUE(frame.residual);
}

}  // namespace
}  // namespace netprot
