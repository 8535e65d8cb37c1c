// The corners of polygon zones, the shape as the drawing and the evaluation read it, the
// zone-reach grid texts, and the zones drawn on the R-X image.

#include "protection/distance/polygon_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "distance_relay_fixture.h"
#include "numeric/complex.h"
#include "overcurrent/directional.h"
#include "platform/recording_canvas.h"
#include "protection/distance/polygon_angle_note.h"
#include "protection/distance/polygon_drawing.h"
#include "protection/distance/zone_evaluation.h"

namespace netprot {
namespace {

PolygonTangents Tangents(float alpha, float beta, float gamma, float deltaTurned) {
  return {TanOfDegrees(alpha), TanOfDegrees(beta), TanOfDegrees(gamma), TanOfDegrees(deltaTurned)};
}

void ExpectPoint(OhmPoint got, OhmPoint want, const char* what) {
  EXPECT_NEAR(got.r, want.r, 1e-4f) << what;
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
}

// Vertical sides, a flat top and flat bottom lines: a rectangle from -k R to R.
TEST(PolygonCorners, UprightSidesGiveARectangle) {
  const PolygonCorners z = PolygonZoneCorners({}, 2.0f, 5.0f, Tangents(90, 0, 0, 0), 0.0f, 1.0f);
  ExpectPoint(z.p1, {2, 5}, "P1");
  ExpectPoint(z.p2, {-2, 5}, "P2");
  ExpectPoint(z.p3, {-2, 0}, "P3");
  ExpectPoint(z.p4, {2, 0}, "P4");
  EXPECT_FALSE(z.p1Clipped || z.p2Clipped);
  EXPECT_NEAR(PolygonZoneExtents({z})[0], std::sqrt(29.0f), 1e-5f);
  // The left side at "R-/R+" times R; a ratio of 0 counts as 1.
  EXPECT_NEAR(PolygonZoneCorners({}, 2.0f, 5.0f, Tangents(90, 0, 0, 0), 0.0f, 0.5f).p3.r, -1.0f, 1e-5f);
  EXPECT_NEAR(PolygonZoneCorners({}, 2.0f, 5.0f, Tangents(90, 0, 0, 0), 0.0f, 0.0f).p3.r, -2.0f, 1e-5f);
}

TEST(PolygonCorners, WithoutRAllCornersSitAtTheOrigin) {
  for (const float r : {0.0f, -1.0f}) {
    const PolygonCorners z = PolygonZoneCorners({}, r, 5.0f, Tangents(70, 10, 5, 80), 75.0f, 1.0f);
    for (const OhmPoint p : {z.p1, z.p2, z.p3, z.p4}) EXPECT_EQ(p, OhmPoint{});
    EXPECT_EQ(PolygonZoneExtents({z})[0], 0.0f) << "not drawn";
  }
}

// Single-precision radians of 90 degrees leave a cosine of about -4e-8: the plain tangent
// comes out hugely negative, as if the sides leaned back.
TEST(PolygonCorners, NinetyDegreesIsAHugePositiveTangent) {
  EXPECT_LT(SafeTan(DegreesToRadians(90.0f)), 0.0f);
  EXPECT_EQ(TanOfDegrees(90.0f), 1e30f);
  EXPECT_EQ(TanOfDegrees(-90.0f), -1e30f);
  EXPECT_EQ(TanOfDegrees(270.0f), -1e30f);
  EXPECT_NEAR(TanOfDegrees(45.0f), 1.0f, 1e-6f);
  // A reverse zone with a negative delta puts its bottom-left corner on the left side ten
  // ohms beside the top-left corner, to the side the sides lean to.
  const PolygonCorners z = PolygonZoneCorners({true, false}, 2.0f, -5.0f, Tangents(90, 0, 0, 95), 0.0f, 1.0f);
  EXPECT_NEAR(z.p3.r, z.p2.r + 10.0f, 1e-4f);
}

TEST(PolygonCorners, ATopParallelToTheSidesMeetsThemFarOut) {
  const PolygonCorners z = PolygonZoneCorners({}, 2.0f, 5.0f, Tangents(60, 0, 60, 30), 80.0f, 1.0f);
  EXPECT_GT(z.p1.r, 99999.0f);
  EXPECT_NEAR(z.p1.x / z.p1.r, TanOfDegrees(60), 1e-3f) << "far along the right side";
}

// A forward zone whose top-right corner falls below the right bottom line is cut there: the
// right side vanishes.
TEST(PolygonCorners, ACornerBelowTheRightBottomLineIsCut) {
  const PolygonCorners z = PolygonZoneCorners({}, 10.0f, 1.0f, Tangents(90, -30, 0, 0), 0.0f, 1.0f);
  EXPECT_TRUE(z.p1Clipped);
  ExpectPoint(z.p1, {std::sqrt(3.0f), 1.0f}, "the top line meets y = tan 30 x");
  EXPECT_EQ(z.p4, z.p1);
}

TEST(PolygonCorners, NearlyParallelLinesTakeAPointTenOhmsAside) {
  const PolygonTangents t = Tangents(60, -60, 0, 30);
  ASSERT_LE(std::abs(t.alpha + t.beta), 0.01f);
  const PolygonCorners z = PolygonZoneCorners({}, 2.0f, -5.0f, t, 0.0f, 1.0f);
  ASSERT_FALSE(z.p1Clipped);
  EXPECT_NEAR(z.p4.r, z.p1.r + 10.0f, 1e-4f);
  EXPECT_NEAR(z.p4.x, (z.p4.r - 2.0f) * t.alpha, 1e-3f) << "on the right side";
}

class PolygonShapeTest : public testing::DistanceRelayTest {};

TEST_F(PolygonShapeTest, TheDrawingLimitsTheAnglesAndTheEvaluationFallsBack) {
  struct Case {
    const char* name;
    float alpha, beta, gamma, delta;
    PolygonTangents drawn;
    int flags;
  };
  const Case cases[] = {
      {"inside every range", 70, 10, 5, 80, Tangents(70, 10, 5, 10), 0},
      {"alpha too flat", 5, 10, 5, 80, Tangents(10, 10, 5, 10), kAlphaLimited},
      {"beta beyond 90", 70, 200, 5, 80, Tangents(70, 80, 5, 10), kBetaLimited},
      {"gamma below -80, delta above 100", 70, 10, -85, 120, Tangents(70, 10, -80, -10), kGammaLimited | kDeltaLimited},
      {"gamma -80 stays", 70, 10, -80, -20, Tangents(70, 10, -80, 100), kDeltaLimited},
      {"delta 0 takes beta's slope", 70, 10, 5, 0, Tangents(70, 10, 5, -10), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Shape(c.alpha, c.beta, c.gamma, c.delta, 1.0f);
    const PolygonShape shape = ReadPolygonShape(polygon);
    EXPECT_FLOAT_EQ(shape.tangents.alpha, c.drawn.alpha);
    EXPECT_FLOAT_EQ(shape.tangents.beta, c.drawn.beta);
    EXPECT_FLOAT_EQ(shape.tangents.gamma, c.drawn.gamma);
    EXPECT_FLOAT_EQ(shape.tangents.delta, c.delta == 0.0f ? shape.tangents.beta : c.drawn.delta);
    EXPECT_EQ(shape.limitedAngles, c.flags);
  }
  // The evaluation: beta 200 gives up the whole shape for upright sides and flat lines.
  Shape(70, 200, 5, -50, 1.0f);
  const PolygonEvaluationShape evaluated = PolygonShapeForEvaluation(polygon);
  EXPECT_EQ(evaluated.tangents.alpha, 1e30f);
  EXPECT_EQ(evaluated.tangents.beta, 0.0f);
  EXPECT_EQ(evaluated.tangents.gamma, 0.0f);
  EXPECT_EQ(evaluated.tangents.delta, 0.0f) << "delta below -45 takes beta";
  Shape(70, 10, 5, 200, 1.0f);
  EXPECT_EQ(PolygonShapeForEvaluation(polygon).tangents.delta, 0.0f) << "delta above 180";
  EXPECT_FLOAT_EQ(PolygonShapeForEvaluation(polygon).tangents.alpha, TanOfDegrees(70));
}

// Where the drawing limited an angle, the note under the R-X diagram names each angle the
// drawing and the evaluation take differently, "delta" in the relay's terms. The drawing's
// and the evaluation's own rules stay as they are.
TEST_F(PolygonShapeTest, TheAngleNoteTellsWhereTheDrawnZonesAreNotTheEvaluatedOnes) {
  polygon.PutLabel("P1");
  struct Case {
    const char* name;
    float alpha, beta, gamma, delta;
    const char* note;
  };
  const Case cases[] = {
      {"the palette's zeros", 0, 0, 0, 0,
       "P1: alpha drawn 10.0\xB0, evaluated 90.0\xB0; delta drawn 90.0\xB0, evaluated 0.0\xB0"},
      {"inside every range", 70, 10, 5, 80, ""},
      {"delta 0 alone limits nothing", 70, 10, 5, 0, ""},
      {"alpha too flat, evaluated as set", 5, 10, 5, 80, "P1: alpha drawn 10.0\xB0, evaluated 5.0\xB0"},
      {"alpha at the limit draws as set", 10, 10, 5, 80, ""},
      {"beta beyond 90 gives up the evaluated shape", 70, 95, 5, 80,
       "P1: alpha drawn 70.0\xB0, evaluated 90.0\xB0; beta drawn 80.0\xB0, evaluated 0.0\xB0; gamma drawn 5.0\xB0, "
       "evaluated 0.0\xB0"},
      {"gamma below -80", 70, 10, -85, 80, "P1: gamma drawn -80.0\xB0, evaluated -85.0\xB0"},
      {"delta above 100", 70, 10, 5, 150, "P1: delta drawn 100.0\xB0, evaluated 150.0\xB0"},
      {"delta above 180 is upright when evaluated", 70, 10, 5, 200, "P1: delta drawn 100.0\xB0, evaluated 90.0\xB0"},
      {"delta below -45 takes beta when evaluated", 70, 10, 5, -50, "P1: delta drawn -10.0\xB0, evaluated 80.0\xB0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Shape(c.alpha, c.beta, c.gamma, c.delta, 1.0f);
    EXPECT_EQ(PolygonAngleNote(polygon), c.note);
  }
}

TEST(ZoneReachGrid, ShowsEachZonesRAndSideLength) {
  const std::string cells[10] = {"2", "5", "3", "x", "1", "-4", "", "", "7", "8"};
  const std::optional<ZoneReachRows> rows = FillZoneReachGrid("90", cells);
  ASSERT_TRUE(rows);
  ASSERT_TRUE((*rows)[0]);
  EXPECT_EQ((*rows)[0]->r, "2");
  EXPECT_EQ((*rows)[0]->z, "5.0");
  EXPECT_FALSE((*rows)[1]) << "its X is no number";
  EXPECT_EQ((*rows)[2]->z, "-4.0");
  EXPECT_FALSE((*rows)[3]);
  EXPECT_EQ(FillZoneReachGrid("0", cells).value()[4]->z, "0") << "no side angle";
  EXPECT_FALSE(FillZoneReachGrid("alpha", cells)) << "nothing is filled";
  EXPECT_EQ(ZoneReachSourceRow('P'), 7);
  EXPECT_EQ(ZoneReachSourceRow('p'), 7);
  EXPECT_EQ(ZoneReachSourceRow('N'), 22);
}

// --- drawing -----------------------------------------------------------------------------------

TEST(PolygonDrawing, ZonesAndDirectionLinesOnThePixels) {
  const RxView view{200, 200, 10.0f, {}};
  const PolygonCorners rectangle = PolygonZoneCorners({}, 2.0f, 5.0f, Tangents(90, 0, 0, 0), 0.0f, 1.0f);
  PolygonZoneSet zones{rectangle, PolygonCorners{}, rectangle};
  PolygonZoneDrawing drawing;
  drawing.shown[2] = true;
  drawing.thickness = {2, 0, 0, 0, 0, 0};
  RecordingCanvas canvas;
  DrawPolygonZones(canvas, view, zones, drawing, Tangents(90, 0, 0, 0), false);
  EXPECT_EQ(canvas.Text(),
            "pen #FF0000 w2 solid\n"
            "polyline 120,100 120,50 80,50 80,100\n"
            "pen #FF00FF w1 dot\n"  // zone 3, pen digit 0; zone 2 lies at the origin
            "polyline 120,100 120,50 80,50 80,100\n"
            "pen #000000 w1 solid\n"
            "line 0,100,100,100\n"
            "line 100,100,200,100\n");

  // Hidden zones are not drawn; the view's shift moves everything.
  canvas.Clear();
  drawing.shown = {false, false, false, false, false};
  DrawPolygonZones(canvas, RxView{200, 200, 10.0f, {10, -20}}, zones, drawing, Tangents(90, 30, 0, -45), false);
  EXPECT_EQ(canvas.Text(),
            "pen #000000 w1 solid\n"
            "line 0,190,110,80\n"      // y = x, from the left edge to the origin
            "line 110,80,200,132\n");  // y = -tan 30 x to the right edge
}

TEST(PolygonDrawing, ALeftLineFallingToTheRightStartsAtTheOrigin) {
  RecordingCanvas canvas;
  DrawPolygonDirectionLines(canvas, RxView{200, 200, 10.0f, {}}, TanOfDegrees(-45), 0.0f, true);
  EXPECT_EQ(canvas.Text(),
            "pen #000000 w1 solid\n"
            "line 100,100,200,0\n"
            "line 100,100,200,100\n");
}

TEST(PolygonDrawing, PixelsStopAt32000) {
  const RxView view{200, 200, 10.0f, {5, 0}};
  EXPECT_EQ(OhmToPixel(view, {1e6f, -1e6f}), (Point{100 + 32000 + 5, 100 + 32000}));
  EXPECT_EQ(OhmToPixel(view, {-1e30f, 0.0f}), (Point{100 - 32000 + 5, 100}));
  EXPECT_EQ(OhmToPixel(view, {0.25f, 0.75f}), (Point{102 + 5, 92})) << "2.5 to even, 7.5 to even";
  const OhmPoint back = PixelToOhm(view, {150, 40});
  EXPECT_FLOAT_EQ(back.r, 5.0f);
  EXPECT_FLOAT_EQ(back.x, 6.0f);
}

TEST_F(PolygonShapeTest, ARelaysZonesAreDrawnWithTheThicknessOfItsPlane) {
  Shape(90, 0, 0, 90, 1.0f);
  PolygonZone(false, 1, 2.0f, 5.0f, 0.0f);
  PolygonZone(true, 1, 1.0f, 1.0f, 0.0f);
  polygon.PutPar(kPolygonSlots.phaseThickness, 3.0f);
  polygon.PutPar(kPolygonSlots.options, 1.0f);
  RecordingCanvas canvas;
  DrawRelayPolygonZones(polygon, canvas, RxView{200, 200, 10.0f, {}}, {true, true, true, true, true});
  EXPECT_EQ(canvas.Lines().at(0), "pen #FF0000 w3 solid");
  EXPECT_EQ(canvas.Lines().at(1), "polyline 120,100 120,150 80,150 80,100") << "reverse: below the R axis";
}

}  // namespace
}  // namespace netprot
