// Dragging labels and the origin on the R-X image.

#include "protection/distance/label_drag.h"

#include <gtest/gtest.h>

#include "../model/diagram_fixture.h"
#include "model/kinds/distance_relays.h"
#include "protection/distance/overlay_geometry.h"
#include "protection/distance/overlay_items.h"

namespace netprot {
namespace {

// Drives press, move and release on the R-X image and checks what ends up stored in the relay. A
// press looks for a label under the mouse and returns its top left corner, or nothing, in which
// case the drag moves the origin. The release turns the pixel move into the units of whatever was
// hit and writes it to the relay. Marker and line labels are found through the shared tables, so
// Draw has to run after their texts are set and before the press.
class LabelDragTest : public testing::DiagramTest {
 protected:
  // Draws the relay's texts into the label tables, as the drawing does.
  void Draw() {
    const RelayOverlays overlays = ReadRelayOverlays(relay, view.creationWidth);
    RecordMarkerLabels(tables, overlays.markers, view.width / 2, view.halfRange);
    RecordRxLineLabels(tables, overlays.lines, view.width / 2, view.halfRange);
  }
  // A null first relay stands for a view with no relay to store the results in.
  DragScene Scene(TComp* first) const { return {view, tables, first, axis}; }
  DragRelease Drag(Point from, Point to, TComp* first) {
    mouse.MouseDownAtID(from, Scene(first));
    mouse.MoveOrigMarker(to, true);
    return mouse.MouseUpAtID(to, Scene(first));
  }

  TComp& relay = Place("measZ_d_img");
  ViewGeometry view{400, 400, 10.0f, 0.5, 0.5};
  LabelTables tables;
  AxisLabels axis;
  DiagramMouse mouse;
};

// The press is 5 right of and 5 below the corner, and that grip does not count: the move of (10,
// 5) alone is added, turning 0 and -18 into 10 and -13.
TEST_F(LabelDragTest, AMarkerLabelMovesByTheMouse) {
  PutMarkerText(relay, "M\\ R = 1 Ohm\\ X = 2 Ohm\\   ( 1 )\\both\\point\\0\\-18\\");
  Draw();
  // the label's top left is the point (220, 160) plus its offsets
  EXPECT_EQ(mouse.MouseDownAtID({225, 147}, Scene(&relay)), (Point{220, 142}));
  EXPECT_TRUE(mouse.DraggingLabel());
  EXPECT_EQ(mouse.MoveOrigMarker({235, 152}, true), (Point{200, 200})) << "the origin stays while a label moves";
  const DragRelease release = mouse.MouseUpAtID({235, 152}, Scene(&relay));
  EXPECT_TRUE(release.redraw);
  EXPECT_FALSE(release.origin);
  EXPECT_EQ(MarkerText(relay), "M\\ R = 1 Ohm\\ X = 2 Ohm\\   ( 1 )\\both\\point\\10\\-13\\");
}

// The offset along the line is stored for the full-width window and halved here, so a 6 pixel move
// adds 12: 384 becomes 396. The offset across the line is in plain pixels, so 3 adds 3.
TEST_F(LabelDragTest, AnRLineLabelOnAHalfWidthWindowMovesTwiceTheVerticalMoveInStoredUnits) {
  view.width = 200;
  PutRxLineText(relay, "A\\ R = 1 Ohm\\ \\   (1 )\\both\\Xstart = -1\\Xend = 1\\line\\4\\384\\");
  Draw();
  // the line at x = 110, its label 4 to the right and 384 / 2 down
  EXPECT_EQ(mouse.MouseDownAtID({116, 195}, Scene(&relay)), (Point{114, 192}));
  mouse.MouseUpAtID({119, 201}, Scene(&relay));
  EXPECT_EQ(RxLineText(relay), "A\\ R = 1 Ohm\\ \\   (1 )\\both\\Xstart = -1\\Xend = 1\\line\\7\\396\\");

  PutRxLineText(relay, "B\\ \\ X = 1 Ohm\\   (1 )\\both\\Rstart = -1\\Rend = 1\\line\\384\\4\\");
  Draw();
  // an X line at y = 90: the label's x is scaled, its y follows the line
  EXPECT_EQ(mouse.MouseDownAtID({194, 96}, Scene(&relay)), (Point{192, 94}));
  mouse.MouseUpAtID({197, 99}, Scene(&relay));
  EXPECT_EQ(RxLineText(relay), "B\\ \\ X = 1 Ohm\\   (1 )\\both\\Rstart = -1\\Rend = 1\\line\\390\\7\\");
}

// Both labels have their corner at (220, 142), so the press hits either one, and the marker's text
// alone may change.
TEST_F(LabelDragTest, AMarkerLabelHitTakesPrecedenceOverAnRxLineLabel) {
  PutMarkerText(relay, "M\\ R = 1 Ohm\\ X = 2 Ohm\\   ( 1 )\\both\\point\\0\\-18\\");
  // an R line at x = 220 whose label lies on the marker's
  PutRxLineText(relay, "A\\ R = 1 Ohm\\ \\   (1 )\\both\\Xstart = -1\\Xend = 1\\line\\0\\142\\");
  Draw();
  const std::string lines = RxLineText(relay);
  Drag({225, 147}, {230, 150}, &relay);
  EXPECT_EQ(RxLineText(relay), lines);
  EXPECT_EQ(MarkerText(relay), "M\\ R = 1 Ohm\\ X = 2 Ohm\\   ( 1 )\\both\\point\\5\\-15\\");
}

TEST_F(LabelDragTest, TheRAxisLabelCountsFromTheNearerEdge) {
  axis = {10, -20, -20, -20};
  // the R label at x = 10, 20 above the origin
  EXPECT_EQ(mouse.MouseDownAtID({12, 185}, Scene(&relay)), (Point{10, 180}));
  // The label lands at 10 + 201 = 211, past the middle at 200, so it is stored from the right edge
  // as 211 - 400 = -189. Values up to the middle stay positive from the left.
  const DragRelease release = mouse.MouseUpAtID({12 + 400 / 2 + 1, 185}, Scene(&relay));
  ASSERT_TRUE(release.axis);
  EXPECT_EQ(release.axis->rx, -189);
  EXPECT_EQ(AxisLabelText(relay), "-189 -20 -20 -20");

  axis = {-20, -20, 30, -20};
  // the X label at 30 right of the origin, 20 above the bottom
  Drag({232, 385}, {240, 150}, &relay);
  EXPECT_EQ(AxisLabelText(relay), "-20 -20 38 145") << "235 above the bottom is 145 below the top";
}

TEST_F(LabelDragTest, ANameLabelMovesItsStoredImpedance) {
  relay.PutPar(kMhoSlots.forward.labelR, 2.0f);
  relay.PutPar(kMhoSlots.forward.labelX, 1.0f);
  EXPECT_EQ(mouse.MouseDownAtID({245, 185}, Scene(&relay)), (Point{240, 180}));
  // At 20 pixels per ohm the move of (20, -10) adds 1 to R and 0.5 to X, because pixels count
  // downwards while X grows upwards.
  const DragRelease release = mouse.MouseUpAtID({265, 175}, Scene(&relay));
  ASSERT_TRUE(release.nameLabel);
  EXPECT_EQ(release.nameLabel->slots.r, kMhoSlots.forward.labelR);
  EXPECT_EQ(release.nameLabel->rText, "3");
  EXPECT_EQ(release.nameLabel->xText, "1.5");
  EXPECT_EQ(relay.GetPar(kMhoSlots.forward.labelR), 3.0f);
  EXPECT_EQ(relay.GetPar(kMhoSlots.forward.labelX), 1.5f);

  TComp& polygon = Place("polyg_d_img");
  polygon.PutPar(kPolygonSlots.zone7.labelR, -5.0f);
  polygon.PutPar(kPolygonSlots.zone7.labelX, -5.0f);
  // The label at -5 - j5 lies at (100, 300), and 10 pixels to the right add half an ohm.
  Drag({102, 302}, {112, 302}, &polygon);
  EXPECT_EQ(polygon.GetPar(kPolygonSlots.zone7.labelR), -4.5f);
}

TEST_F(LabelDragTest, APressWithoutAMoveChangesNothing) {
  // The x offset is text that is no number, so rewriting the marker from parsed values would lose
  // it. An unmoved release must therefore skip the write altogether.
  const std::string markers = "M\\ R = 1 Ohm\\ X = 2 Ohm\\   ( 1 )\\both\\point\\x\\-18\\";
  PutMarkerText(relay, markers);
  relay.PutPar(kMhoSlots.reverse.labelR, 0.3f);
  Draw();
  const DragRelease release = Drag({225, 147}, {225, 147}, &relay);
  EXPECT_FALSE(release.redraw);
  EXPECT_FALSE(release.origin);
  EXPECT_EQ(MarkerText(relay), markers) << "the unread offset is not written";
  // An empty spot counts as a press on the origin, yet without a move no origin text is stored.
  Drag({10, 10}, {10, 10}, &relay);
  Drag({210, 205}, {210, 205}, &relay);  // on the name labels at the origin
  EXPECT_EQ(relay.GetPar(kMhoSlots.forward.labelR), 0.0f);
  EXPECT_EQ(relay.GetPar(kMhoSlots.reverse.labelR), 0.3f);
  EXPECT_EQ(AxisLabelText(relay), "");
  EXPECT_EQ(OriginText(relay), "");
}

TEST_F(LabelDragTest, DraggingElsewhereMovesTheOriginStoredInTheFirstRelay) {
  EXPECT_FALSE(mouse.MouseDownAtID({50, 50}, Scene(&relay)));
  EXPECT_EQ(mouse.MoveOrigMarker({60, 70}, false), (Point{200, 200})) << "the button is not held";
  EXPECT_EQ(mouse.MoveOrigMarker({60, 70}, true), (Point{210, 220}));
  const DragRelease release = mouse.MouseUpAtID({60, 70}, Scene(&relay));
  ASSERT_TRUE(release.origin);
  // The origin is kept as a fraction of the image, so it holds at another window size: 210 / 400 =
  // 0.525 and 220 / 400 = 0.55.
  EXPECT_DOUBLE_EQ(release.origin->x, 0.525);
  EXPECT_DOUBLE_EQ(release.origin->y, 0.55);
  EXPECT_EQ(OriginText(relay), "0.525  0.55");

  // The fixture's view still has its origin at 0.5, since a release reports the new origin without
  // changing the view. This drag therefore starts from 200 and gives 190 / 400 = 0.475.
  const DragRelease alone = Drag({50, 50}, {40, 50}, nullptr);
  ASSERT_TRUE(alone.origin) << "the view moves";
  EXPECT_DOUBLE_EQ(alone.origin->x, 0.475);
  EXPECT_EQ(OriginText(relay), "0.525  0.55") << "no relay stores it";
}

}  // namespace
}  // namespace netprot
