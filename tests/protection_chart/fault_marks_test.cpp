/*
 * Draws fault marks on a recording canvas and compares the recorded commands with pixel positions
 * worked out by hand. Currents arrive as base-10 logarithms, so on these axes 1 A stands at x = 44
 * and each decade adds 100 pixels. Drawing a spot also fills the mark's entry (hit rectangle,
 * value, colour), which is checked next to the picture. The last tests cover the note and the
 * current shift that depend on the edition plane.
 */
#include "protection/chart/fault_marks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart_test_axes.h"
#include "platform/recording_canvas.h"

namespace netprot {
namespace {

using testing::Axes;

TEST(FaultMarks, SpotOnTheBottomEdgeRecordsItsLegend) {
  const ChartAxes axes = Axes();
  FaultMarks marks;
  RecordingCanvas canvas;
  // x = 44 + 3 * 100 = 344, and the rectangle reaches 2 pixels to either side and 4 up and down.
  marks.DrawSpot(axes, canvas, {}, clRed, FaultMark::Initial, -1.0f, 3.0f);  // 1000 A
  // Time -1 stands at the visible bottom (0.01 s here): fy = 0, y = 300 + 4, the plot's edge.
  EXPECT_EQ(canvas.Lines().back(), "rectangle 342,300,346,308");
  const FaultMarkEntry& e = marks.Entry(FaultMark::Initial);
  EXPECT_EQ(e.hit, (Rect{342, 300, 346, 308}));
  EXPECT_NEAR(e.value, 1000.0f, 0.01f);
  EXPECT_EQ(e.color, clRed);
  EXPECT_EQ(FaultMarkLegend(FaultMark::Initial), " initial current");
}

TEST(FaultMarks, NoSpotWhileSwitchedOff) {
  const ChartAxes axes = Axes();
  FaultMarks marks;
  RecordingCanvas canvas;
  FaultMarks::Options off;
  off.showSpots = false;
  marks.DrawSpot(axes, canvas, off, clRed, FaultMark::Initial, 0.5f, 3.0f);
  EXPECT_TRUE(canvas.Lines().empty());
  // The entry keeps its empty rectangle, so a spot that was not drawn leaves no area to hit.
  EXPECT_EQ(marks.Entry(FaultMark::Initial).hit, Rect{});
}

TEST(FaultMarks, SpotLeftOfThePlotSitsOnTheImageBorder) {
  ChartAxes axes = Axes();
  FaultMarks marks;
  RecordingCanvas canvas;
  // The computed x of -56 lies outside the image, so the hit rectangle is pinned to columns 0 to
  // 6.
  marks.DrawSpot(axes, canvas, {}, clBlue, FaultMark::PhaseA, 1.0f, -1.0f);  // x = 44 - 100
  EXPECT_EQ(marks.Entry(FaultMark::PhaseA).hit.left, 0);
  EXPECT_EQ(marks.Entry(FaultMark::PhaseA).hit.right, 6);
}

TEST(FaultMarks, PlaneNote) {
  const ChartAxes axes = Axes();
  RecordingCanvas canvas;
  // Neither call draws: the first has no plane, the second passes false for its flag.
  DrawPlaneTexts(axes, canvas, EditionPlane::None, true, 0);
  DrawPlaneTexts(axes, canvas, EditionPlane::Phase, false, 0);
  EXPECT_TRUE(canvas.Lines().empty());
  DrawPlaneTexts(axes, canvas, EditionPlane::NegativeSequence, true, 10);
  // The literal is split because a hex escape takes in every hex digit after it: the 3 would
  // become part of the character code.
  EXPECT_EQ(canvas.Lines().back(),
            "text 52,298 \"Note : I * \xD6"
            "3, 3I0 * \xD6"
            "3\"");
  EXPECT_NE(canvas.Text().find("font \"Symbol\" 8pt #FF0000"), std::string::npos);
}

TEST(FaultMarks, PlaneShiftAndCurrentOverTime) {
  // Changing plane scales the current by the square root of 3, which is a shift of 0.238561 in the
  // logarithm. Here 100 A (log 2) becomes 57.7 A; the next case goes the other way, to 173.2 A.
  EXPECT_NEAR(PlaneShiftLog(FaultMark::NegativeSequence, 2.0f, EditionPlane::Phase), 1.761439f, 1e-5f);
  EXPECT_NEAR(PlaneShiftLog(FaultMark::Sum, 2.0f, EditionPlane::NegativeSequence), 2.238561f, 1e-5f);
  EXPECT_EQ(PlaneShiftLog(FaultMark::Sum, 2.0f, EditionPlane::None), 2.0f);

  const ChartAxes axes = Axes();
  FaultMarks marks;
  RecordingCanvas canvas;
  const std::vector<float> times = {0.01f, 0.1f, 1.0f};
  const std::vector<float> lg = {3.0f, 3.0f, 2.0f};
  // Each pair of neighbouring points gives one pen and one line, so three points record four
  // commands. The last point, 1 s at 100 A, lands at x = 44 + 200 = 244, y = 104.
  marks.DrawCurrent(axes, canvas, 0, EditionPlane::None, FaultMark::Initial, clRed, times, lg);
  ASSERT_EQ(canvas.Lines().size(), 4u);  // pen, line, pen, line
  EXPECT_EQ(canvas.Lines()[1], "line 344,304,344,204");
  EXPECT_EQ(canvas.Lines()[3], "line 344,204,244,104");
  canvas.Clear();
  marks.DrawCurrent(axes, canvas, 0, EditionPlane::None, FaultMark::Initial, clRed, {times.data(), 1}, lg);
  EXPECT_TRUE(canvas.Lines().empty()) << "one time point draws nothing";
}

}  // namespace
}  // namespace netprot
