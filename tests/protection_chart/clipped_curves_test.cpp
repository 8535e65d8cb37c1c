/*
 * Checks that curves are cut to the plot area of the shared test axes, x 44..544 and y 4..304,
 * first for single segments and then for a whole curve.
 */
#include "protection/chart/clipped_curves.h"

#include <gtest/gtest.h>

#include <vector>

#include "chart_test_axes.h"
#include "platform/recording_canvas.h"

namespace netprot {
namespace {

using testing::Axes;

TEST(ClipSegmentToPlot, CutsAtTheEdgesOrDropsTheSegment) {
  const ChartAxes axes = Axes();
  Point a{0, 104}, b{144, 104};
  ASSERT_TRUE(ClipSegmentToPlot(axes, a, b));
  EXPECT_EQ(a, (Point{44, 104}));
  EXPECT_EQ(b, (Point{144, 104}));
  // The diagonal enters at the left edge, x 44, and leaves at the bottom edge, y 304.
  Point c{0, 0}, d{600, 600};
  ASSERT_TRUE(ClipSegmentToPlot(axes, c, d));
  EXPECT_EQ(c, (Point{44, 44}));
  EXPECT_EQ(d, (Point{304, 304}));
  Point e{0, 10}, f{40, 300};
  EXPECT_FALSE(ClipSegmentToPlot(axes, e, f));
}

TEST(DrawClippedCurve, OnlyVisibleSegmentsWithTheirSpan) {
  const ChartAxes axes = Axes();
  RecordingCanvas canvas;
  // Points are current, then time. The first two lie below 1 A, left of the plot, so their segment
  // is dropped.
  const std::vector<CurvePoint> points = {{0.01f, 100.0f}, {0.1f, 50.0f}, {100.0f, 1.0f}, {1000.0f, 0.1f}};
  const VisibleSpan span = DrawClippedCurve(axes, canvas, points, 0);
  ASSERT_TRUE(span.any);
  EXPECT_EQ(canvas.Lines().size(), 3u);  // pen + two segments; the first lies off the plot
  EXPECT_EQ(span.last, (Point{axes.XfromI(1000.0f), axes.YfromT(0.1f)}));
}

}  // namespace
}  // namespace netprot
