/*
 * Checks the arithmetic that scales a diagram into the zoom window, on plain numbers and with no
 * window open. A test sets sizes or a zoom, then calls Refresh with the diagram's extent, which
 * settles the ratio and returns where the picture lies. Pans, shifts and indicator drags follow,
 * often with another Refresh to show their effect. The zoom index and offsets live on in the view
 * between calls, so the order of the calls matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "editor/zoom_view.h"

namespace netprot {
namespace {

TEST(ZoomView, WidthFitsTheExtentAndShowsItsPercentage) {
  ZoomView view;
  view.SetSizes({544, 405}, {1000, 700});
  // Components at left 0 and 968, 32 wide: the extent ends 32 beyond the last, at 1032.
  view.Refresh({0, 0, 1032, 100});
  EXPECT_FLOAT_EQ(view.Ratio(), 512.0f / 1032.0f);
  EXPECT_NEAR(view.Ratio(), 0.496124, 1e-6);
  EXPECT_EQ(view.Caption(), "&Zoom ( 49.6%)");
  // A tall diagram's width fits the window's width as well: its height does not count.
  view.Refresh({0, 0, 256, 2000});
  EXPECT_FLOAT_EQ(view.Ratio(), (544.0f - 32.0f) / 256.0f);
  // An empty diagram's extent (0, 0, 32, 32) too.
  view.Refresh({0, 0, 32, 32});
  EXPECT_FLOAT_EQ(view.Ratio(), (544.0f - 32.0f) / 32.0f);
}

// Where the diagram's extent appears in the window (zoom pixels).
Rect Shown(const ZoomView& view, const ZoomPlacement& placement) {
  // The placement includes the margin round the extent, so the margin is stepped over here. Each
  // length is rounded by itself, which can put an edge one pixel off.
  const double r = view.Ratio();
  const Rect& e = view.Extent();
  const int left = placement.diagram.left + static_cast<int>(std::lround(view.Margin() * r));
  const int top = placement.diagram.top + static_cast<int>(std::lround(view.Margin() * r));
  return {left, top, left + static_cast<int>(std::lround(e.Width() * r)),
          top + static_cast<int>(std::lround(e.Height() * r))};
}

// A tall, narrow diagram right of the main window's middle: "Width" fits its width, each
// zoom shows its middle in the window's middle, and "Center" brings it back after panning.
TEST(ZoomView, EveryZoomShowsTheDiagramInTheMiddleOfTheWindow) {
  // The extent is 96 wide, so "Width" gives 512 / 96 = 5.33 and the picture runs from 16 to 528,
  // with its middle at 272, half of 544.
  const Rect extent{784, 448, 880, 640};
  for (const int index : {kZoomWidth, 12, 9, 7}) {
    ZoomView view;
    view.SetSizes({544, 405}, {800, 600});
    view.ChooseZoom(index);
    const Rect shown = Shown(view, view.Refresh(extent));
    EXPECT_NEAR((shown.left + shown.right) / 2, 272, 1) << index;
    EXPECT_NEAR((shown.top + shown.bottom) / 2, 202, 1) << index;
    if (index == kZoomWidth) {
      EXPECT_FLOAT_EQ(view.Ratio(), (544.0f - 32.0f) / 96.0f);
      EXPECT_NEAR(shown.left, 16, 1) << "the margin left of the picture";
      EXPECT_NEAR(shown.right, 544 - 16, 1);
    }
    // Panned away and back with "Center".
    view.PanKey(37, true);
    view.PanKey(38, true);
    const Rect panned = Shown(view, view.Refresh(extent));
    EXPECT_EQ(panned.left, shown.left + 256) << index;
    view.Recentre();
    EXPECT_EQ(Shown(view, view.Refresh(extent)), shown) << index;
  }
}

// The main window shifting the diagram moves the indicator, not the picture; "Center" then
// finds the diagram where it went.
TEST(ZoomView, ShiftsKeepThePictureAndCenterFollowsThem) {
  ZoomView view;
  view.SetSizes({544, 405}, {800, 600});
  view.ChooseZoom(9);
  const Rect extent{784, 448, 880, 640};
  const Rect before = Shown(view, view.Refresh(extent));
  // The shift of -160 has to match the next extent, whose left goes from 784 to 624; the two
  // cancel out and the picture stays put.
  view.MarkerPosition(3, -160, 0);
  const Rect moved{624, 448, 720, 640};
  EXPECT_EQ(Shown(view, view.Refresh(moved)), before);
  view.Recentre();
  EXPECT_EQ(Shown(view, view.Refresh(moved)), before) << "its middle was already in the middle";
}

TEST(ZoomView, PercentTexts) {
  // A whole number drops its decimal point and a value below 1 its leading zero. The padding does
  // not give one fixed width: 25 takes five characters, 5 takes six.
  const std::pair<float, const char*> cases[] = {{100.0f, "  100"}, {37.5f, " 37.5"},   {7.5f, "  7.5"},
                                                 {0.5f, "   .5"},   {25.0f, "   25"},   {500.0f, "  500"},
                                                 {5.0f, "     5"},  {1234.5f, "1234.5"}};
  for (const auto& [percent, text] : cases) EXPECT_EQ(FormatZoomPercent(percent), text) << percent;
}

TEST(ZoomView, StepsFromWidthAndAtTheEndsOfTheTable) {
  for (const auto& [zoomIn, index] : {std::pair{true, 6}, std::pair{false, 4}}) {
    ZoomView view;
    view.SetSizes({544, 405}, {1000, 700});
    view.Refresh({0, 0, 2048, 100});
    // 512 / 2048 is exactly 0.25, so no tolerance is needed. From there a step in gives index 6
    // and a step out 4, passing over 5 both ways.
    ASSERT_EQ(view.Ratio(), 0.25f);
    EXPECT_TRUE(zoomIn ? view.ZoomIn() : view.ZoomOut());
    EXPECT_EQ(view.ZoomIndex(), index);
    EXPECT_TRUE(view.RedrawPending());
  }
  ZoomView view;
  view.ChooseZoom(1);
  EXPECT_FALSE(view.ZoomOut());
  EXPECT_EQ(view.ZoomIndex(), 1);
  view.ChooseZoom(15);
  EXPECT_FALSE(view.ZoomIn());
  EXPECT_EQ(view.ZoomIndex(), 15);
  EXPECT_TRUE(view.ZoomOut());
  EXPECT_EQ(view.ZoomIndex(), 14);
}

TEST(ZoomView, ConversionsRoundHalvesToEven) {
  ZoomView view;
  view.ChooseZoom(9);
  view.Refresh({0, 32, 500, 300});
  const Point l = view.Indicator();
  view.MarkerPosition(1, -l.x, -l.y);
  // The expected values are those of coordinates that end on a half: 2.5 goes to 2 but 3.5 to 4,
  // and y, counted from the extent's top at 32, takes 0.5 to 0 and 1.5 to 2.
  EXPECT_EQ(view.MainToZoom(2, 32), (Point{2, 0}));
  EXPECT_EQ(view.MainToZoom(3, 33), (Point{4, 2}));
  EXPECT_EQ(view.ZoomToMain(2, 0), (Point{2, 32}));
}

TEST(ZoomView, ADroppedIndicatorShiftsByWholeGridSteps) {
  for (const auto& [moved, snapped] : {std::pair{10, 16}, std::pair{7, 0}, std::pair{-10, -16}}) {
    ZoomView view;
    view.ChooseZoom(9);
    view.Refresh({0, 32, 500, 300});
    const Point from = view.Indicator();
    const Rect extent = view.Extent();
    view.DragIndicator({from.x + moved, from.y});
    const IndicatorDrop drop = view.DropIndicator(from);
    EXPECT_EQ(drop.moved, (Point{moved, 0}));
    // The drop goes to the nearest multiple of 16: 10 is past the half of a step and becomes 16, 7
    // falls back to 0. The raw distance stays available in moved.
    EXPECT_EQ(drop.snapped, (Point{snapped, 0}));
    EXPECT_EQ(view.Extent().left, extent.left - snapped) << "the diagram moves against the drop";
  }
}

TEST(ZoomView, TheIndicatorFollowsShiftsWithoutDrift) {
  ZoomView view;
  view.ChooseZoom(3);  // 10 %
  view.Refresh({0, 32, 500, 300});
  const Point start = view.Indicator();
  // Each shift is 1.6 zoom pixels. Rounding each one to 2 would end 20 pixels away, so fractions
  // must be carried from call to call to arrive at 16.
  for (int i = 0; i < 10; ++i) view.MarkerPosition(3, 16, 0);
  EXPECT_EQ(view.Indicator().x, start.x - 16);  // 160 diagram pixels at 10 %
  view.MarkerPosition(4, -160, 0);
  EXPECT_EQ(view.Indicator(), start);
  const IndicatorLayout h = view.Handles();
  EXPECT_EQ(h[kScreenImg], start);
  EXPECT_EQ(h[kEdgeL], (Point{start.x - 15, h[kCenter].y}));
}

TEST(ZoomView, ANarrowWindowKeepsASmallPositiveScale) {
  ZoomView view;
  view.SetSizes({10, 10}, {1000, 700});
  // A width of 10 less the 32 kept free is negative, so the fitted ratio needs a floor above zero.
  const ZoomPlacement p = view.Refresh({0, 0, 1000, 500});
  EXPECT_GT(view.Ratio(), 0.0f);
  EXPECT_GE(p.diagram.Width(), 0);
  EXPECT_GE(p.diagram.Height(), 0);
}

TEST(ZoomView, ARefreshAfterTheDiagramGrewRightKeepsItsLeftPart) {
  ZoomView view;
  view.ChooseZoom(7);
  const ZoomPlacement before = view.Refresh({0, 32, 500, 300});
  // Centring again here would make the picture jump left under the user, because the middle of the
  // extent moves from 250 to 450.
  const ZoomPlacement after = view.Refresh({0, 32, 900, 300});
  EXPECT_EQ(after.diagram.left, before.diagram.left);
  EXPECT_EQ(after.diagram.top, before.diagram.top);
  EXPECT_GT(after.diagram.right, before.diagram.right);
  EXPECT_FALSE(after.indicatorPlaced);
}

TEST(ZoomView, PanningMovesThePictureOnly) {
  ZoomView view;
  view.ChooseZoom(9);
  view.Refresh({0, 32, 500, 300});
  EXPECT_EQ(view.PanKey(37, false), (Point{32, 0}));
  EXPECT_EQ(view.PanKey(40, true), (Point{0, -256}));
  EXPECT_EQ(view.PanOffset(), (Point{32, -256}));
  EXPECT_EQ(view.PanKey(65, false), (Point{0, 0}));
}

TEST(ZoomView, PasteStepsAndBands) {
  // The step is 64 zoom pixels in diagram pixels, snapped to the grid: 64 / 0.375 is 170.7, and
  // the nearest multiple of 16 is 176.
  EXPECT_EQ(ZoomPasteStep(1.0f), 64);
  EXPECT_EQ(ZoomPasteStep(0.5f), 128);
  EXPECT_EQ(ZoomPasteStep(0.375f), 176);
  EXPECT_FALSE(BandSelects({0, 0, 8, 40}));
  EXPECT_TRUE(BandSelects({0, 0, 9, 40}));
}

}  // namespace
}  // namespace netprot
