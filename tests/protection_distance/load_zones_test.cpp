// Load zones and out-of-step characteristics drawn around the view's origin, and the label
// places they choose.

#include "protection/distance/load_zones.h"

#include <gtest/gtest.h>

#include <cmath>

#include "distance_relay_fixture.h"
#include "platform/recording_canvas.h"

namespace netprot {
namespace {

TEST(LoadZoneSpanTest, AnglesAndWhenAZoneIsDrawn) {
  EXPECT_NEAR(LoadZoneImpedance(110000.0f, 100.0f), 121.0f, 1e-4f);
  struct Case {
    const char* name;
    bool forward;
    float plus, minus, mva;
    std::optional<LoadZoneAngles> span;
  };
  const Case cases[] = {
      {"forward 30 and 300", true, 30, 300, 50, LoadZoneAngles{-60, 30}},
      {"forward beyond 90", true, 100, -30, 50, std::nullopt},
      {"forward without power", true, 30, -30, 0, std::nullopt},
      {"reverse 150 and -150", false, 150, -150, 50, LoadZoneAngles{150, 210}},
      {"reverse without power", false, 150, 210, 0, std::nullopt},
      {"reverse below 90", false, 80, 210, 50, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<LoadZoneAngles> span = LoadZoneSpan(c.forward, c.plus, c.minus, c.mva);
    ASSERT_EQ(span.has_value(), c.span.has_value());
    if (span) {
      EXPECT_EQ(span->from, c.span->from);
      EXPECT_EQ(span->to, c.span->to);
    }
  }
}

TEST(OutOfStepCornersTest, BlindersAlongTheLineAndReactanceLinesAcrossIt) {
  const auto upright = OutOfStepCorners(10, -5, 3, -2, 90);
  ASSERT_TRUE(upright);
  EXPECT_EQ((*upright)[0], (OhmPoint{3, 10}));
  EXPECT_EQ((*upright)[1], (OhmPoint{-2, 10}));
  EXPECT_EQ((*upright)[2], (OhmPoint{-2, -5}));
  EXPECT_EQ((*upright)[3], (OhmPoint{3, -5}));
  EXPECT_FALSE(OutOfStepCorners(10, -5, 3, -2, 3)) << "within 0.1 rad of the R axis";
  EXPECT_FALSE(OutOfStepCorners(10, -5, 3, -2, 178));
  EXPECT_FALSE(OutOfStepCorners(10, 0, 3, -2, 80)) << "a bound of 0";
  // At 45 degrees: C1 lies on the blinder through (3, 0) and on the reactance line
  // through (0, 10) at right angles to it.
  const auto turned = OutOfStepCorners(10, -5, 3, -2, 45);
  ASSERT_TRUE(turned);
  const OhmPoint c1 = (*turned)[0];
  EXPECT_NEAR(c1.x, c1.r - 3.0f, 1e-4f);
  EXPECT_NEAR(c1.x, 10.0f - c1.r, 1e-4f);
}

class LoadZoneDrawing : public testing::DistanceRelayTest {
 protected:
  LoadZoneDrawing() {
    mho.PutStringPar(0, "Load F;Load R;OOS 6;OOS 7;");
    mho.Results().PutSystLev(110000.0f);
  }
  void ForwardZone(float mva, float plus, float minus) {
    mho.PutPar(kMhoSlots.forward.mva, mva);
    mho.PutPar(kMhoSlots.forward.plusAngle, plus);
    mho.PutPar(kMhoSlots.forward.minusAngle, minus);
    mho.PutPar(kMhoSlots.forward.colour, 3.0f);
    mho.PutPar(kMhoSlots.forward.width, 2.0f);
  }
  RecordingCanvas canvas;
  RxView view{200, 200, 200.0f, {}};
};

// 110 kV at 100 MVA: 121 ohm, 60 pixels at 200 ohm on a 200-pixel image.
TEST_F(LoadZoneDrawing, TheForwardZoneIsAnArcWithLinesToTheEdge) {
  ForwardZone(100.0f, 30.0f, 300.0f);
  const LabelPlacements placed = DrawLoadZones(mho, canvas, view, true);
  EXPECT_EQ(canvas.Text(),
            "pen #0000FF w2 solid\n"
            "arc 40,40,160,160,130,152,152,70\n"  // from -60 to 30 degrees
            "line 130,152,158,200\n"              // down to the bottom edge
            "line 152,70,200,42\n"                // right to the right edge
            "brush #FFFFFF\n"
            "font \"Arial\" 10pt #0000FF\n"
            "text 150,84 \"Load F\"\n");
  // The label had no place: three quarters across, 16 pixels above the middle.
  const float r = 50.0f * 200.0f / 100.0f, x = 16.0f * 200.0f / 100.0f;
  EXPECT_EQ(placed, (LabelPlacements{{kMhoSlots.forward.labelR, r}, {kMhoSlots.forward.labelX, x}}));
  EXPECT_EQ(mho.GetPar(kMhoSlots.forward.labelR), r);
  EXPECT_EQ(mho.GetPar(kMhoSlots.forward.labelX), x);
  // Placed once, it stays, and moves with the view.
  canvas.Clear();
  view.shift = {10, 5};
  EXPECT_TRUE(DrawLoadZones(mho, canvas, view, true).empty());
  EXPECT_EQ(canvas.Lines().back(), "text 160,89 \"Load F\"");
}

TEST_F(LoadZoneDrawing, ZonesOutsideTheirAnglesOrWithoutPowerAreNotDrawn) {
  ForwardZone(100.0f, 100.0f, -30.0f);
  mho.PutPar(kMhoSlots.reverse.plusAngle, 150.0f);
  mho.PutPar(kMhoSlots.reverse.minusAngle, 210.0f);
  EXPECT_TRUE(DrawLoadZones(mho, canvas, view, true).empty());
  EXPECT_TRUE(canvas.Lines().empty());
  // Straight sideways and straight up: the reverse zone from 90 to 180 degrees, white
  // colour numbers limited, a pen of 0 dotted.
  mho.PutPar(kMhoSlots.reverse.mva, 100.0f);
  mho.PutPar(kMhoSlots.reverse.plusAngle, 90.0f);
  mho.PutPar(kMhoSlots.reverse.minusAngle, 180.0f);
  mho.PutPar(kMhoSlots.reverse.colour, 40.0f);
  mho.PutPar(kMhoSlots.reverse.labelR, -50.0f);
  DrawLoadZones(mho, canvas, view, false);
  EXPECT_EQ(canvas.Text(),
            "pen #50A050 w1 dot\n"
            "arc 40,40,160,160,100,40,40,100\n"
            "line 100,40,100,0\n"
            "line 40,100,0,100\n");
  EXPECT_EQ(canvas.pen.style, PenStyle::Solid) << "the pen returns to solid";
}

TEST_F(LoadZoneDrawing, OutOfStepZonesAndTheirLabels) {
  const auto zone = [this](const OutOfStepSlots& s, float top, float bottom, float right, float left) {
    mho.PutPar(s.top, top);
    mho.PutPar(s.bottom, bottom);
    mho.PutPar(s.right, right);
    mho.PutPar(s.left, left);
    mho.PutPar(s.colour, 1.0f);
    mho.PutPar(s.width, 1.0f);
  };
  zone(kMhoSlots.zone6, 100.0f, -50.0f, 60.0f, -40.0f);
  zone(kMhoSlots.zone7, 40.0f, -20.0f, 20.0f, -20.0f);
  mho.PutPar(kMhoSlots.lineAngle, 3.0f);
  EXPECT_TRUE(DrawOutOfStepChar(mho, canvas, view, true).empty()) << "a line angle of 3 degrees hides them";
  EXPECT_TRUE(canvas.Lines().empty());

  mho.PutPar(kMhoSlots.lineAngle, 90.0f);
  const LabelPlacements placed = DrawOutOfStepChar(mho, canvas, view, true);
  EXPECT_EQ(canvas.Text(),
            "pen #FF0000 w1 solid\n"
            "polyline 130,50 80,50 80,125 130,125 130,50\n"
            "brush #FFFFFF\n"
            "font \"Arial\" 10pt #FF0000\n"
            "text 80,34 \"OOS 6\"\n"
            "polyline 110,80 90,80 90,110 110,110 110,80\n"
            "text 98,94 \"OOS 7\"\n");
  // Zone 6's label 16 pixels above its top-left corner, zone 7's 8 right of and 16 above
  // its bottom-left corner, in ohms.
  EXPECT_EQ(placed, (LabelPlacements{{kMhoSlots.zone6.labelR, -40.0f},
                                     {kMhoSlots.zone6.labelX, 132.0f},
                                     {kMhoSlots.zone7.labelR, -4.0f},
                                     {kMhoSlots.zone7.labelX, 12.0f}}));
  // A label dragged to the origin exactly goes back to its default place.
  mho.PutPar(kMhoSlots.zone7.labelR, 0.0f);
  mho.PutPar(kMhoSlots.zone7.labelX, 0.0f);
  canvas.Clear();
  EXPECT_EQ(DrawOutOfStepChar(mho, canvas, view, false).size(), 2u);
}

}  // namespace
}  // namespace netprot
