// The pixels of the R-X image, the origin and the axis labels a relay stores.

#include "protection/distance/view_geometry.h"

#include <gtest/gtest.h>

#include "../model/diagram_fixture.h"
#include "model/text/number_text.h"
#include "protection/distance/overlay_items.h"

namespace netprot {
namespace {

TEST(ViewGeometry, PixelsAndOhmsMeetAtTheOriginAndScale) {
  const ViewGeometry view{400, 200, 10.0f, 0.75, 0.5};
  // Both fractions are taken of 400, giving 300 and 200. DeltaOrigo is that origin less the image
  // centre (200, 200).
  EXPECT_EQ(GetOrig(view), (Point{300, 200}));
  EXPECT_EQ(DeltaOrigo(view), (Point{100, 0}));
  // One ohm is 20 pixels and X points up: 200 + 1 * 20 and 200 - 2 * 20. The point counts from the
  // image centre, so the origin's shift of 100 is not in it.
  EXPECT_EQ(ImpedToPos(view, {1.0f, 2.0f}), (Point{220, 160}));
  const TComplex z = PosToImped(view, {220, 160});
  EXPECT_FLOAT_EQ(z.re, 1.0f);
  EXPECT_FLOAT_EQ(z.im, 2.0f);
  EXPECT_DOUBLE_EQ(SizeScaling(view), 2.0);
}

TEST(ViewGeometry, TheOriginIsStoredAsTwoFractions) {
  EXPECT_EQ(OriginFractionsText({0.5, 0.5625}), "0.5  0.5625");
  SetDecimalSeparator(',');
  EXPECT_EQ(OriginFractionsText({0.25, 0.1}), "0,25  0,1");
  // Parsed before the point is restored, because reading follows the separator in force. The
  // separator outlives this test, so it must be put back.
  const OriginFractions comma = OrigoFromText("0,25  0,1");
  SetDecimalSeparator('.');
  EXPECT_DOUBLE_EQ(comma.x, 0.25);
  EXPECT_DOUBLE_EQ(comma.y, 0.1);
  // One unreadable or absent number discards both: "0.3  x" gives 0.5 for x too, not 0.3.
  for (const char* bad : {"", "0.3", "0.3  x", "x 0.3"}) {
    SCOPED_TRACE(bad);
    EXPECT_DOUBLE_EQ(OrigoFromText(bad).x, 0.5);
    EXPECT_DOUBLE_EQ(OrigoFromText(bad).y, 0.5);
  }
  EXPECT_DOUBLE_EQ(OrigoFromComp(nullptr).x, 0.5);
}

TEST(ViewGeometry, AxisLabelsTakeFourNumbersOrAllMinusTwenty) {
  EXPECT_EQ(AxisLabelsFromText("10 -5 3 -40"), (AxisLabels{10, -5, 3, -40}));
  EXPECT_EQ(AxisLabelsFromText("10 -5 3"), AxisLabels{});
  EXPECT_EQ(AxisLabelsFromText("10 -5 3 4 5"), AxisLabels{});
  EXPECT_EQ(AxisLabelsFromText("10 -5 a 4"), AxisLabels{});
  EXPECT_EQ(AxisLabelsText({10, -5, 3, -40}), "10 -5 3 -40");

  // negative positions count from the right and the bottom edge
  const ViewGeometry view{400, 400, 10.0f, 0.25, 0.75};
  EXPECT_EQ(RAxisLabelPos({-20, -20, -20, -20}, view), (Point{380, 280}));
  EXPECT_EQ(XAxisLabelPos({-20, -20, -20, -20}, view), (Point{80, 380}));
  // With the origin at (100, 300), the R label takes 15 as its x and lies 4 below the R axis; the
  // X label lies 6 right of the X axis, at y 30.
  EXPECT_EQ(RAxisLabelPos({15, 4, 6, 30}, view), (Point{15, 304}));
  EXPECT_EQ(XAxisLabelPos({15, 4, 6, 30}, view), (Point{106, 30}));
}

class ViewGeometryRelayTest : public testing::DiagramTest {};

TEST_F(ViewGeometryRelayTest, TheRelayKeepsItsOriginAndAxisLabelsInItsDescriptions) {
  TComp& relay = Place("polyg_d_img");
  PutOriginText(relay, OriginFractionsText({0.3, 0.6}));
  PutAxisLabelText(relay, "1 2 3 4");
  PutRxLineText(relay, "lines");
  EXPECT_EQ(relay.GetDescrQ()[0], "lines");
  EXPECT_EQ(relay.GetDescrQ()[1], "1 2 3 4");
  EXPECT_EQ(relay.GetDescrQ()[2], "0.3  0.6");
  EXPECT_DOUBLE_EQ(OrigoFromComp(&relay).y, 0.6);
  // Markers go into the other description set, so the R-X lines stored in Q stay as they were.
  PutMarkerText(relay, "markers");
  EXPECT_EQ(relay.GetDescrG()[2], "markers");
  EXPECT_EQ(relay.GetDescrQ()[0], "lines");
}

}  // namespace
}  // namespace netprot
