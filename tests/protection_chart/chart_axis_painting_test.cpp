/*
 * Checks how the chart's axes are painted, in upright and transposed layouts, by comparing drawing
 * commands as text. Each test paints onto a RecordingCanvas, then filters the recorded lines by
 * command word. Expected pixels rest on the axes from Axes(), whose plot spans x 44 to 544 and y 4
 * to 304 at 100 pixels per decade.
 */
#include "protection/chart/chart_axis_painting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chart_test_axes.h"
#include "platform/recording_canvas.h"

namespace netprot {
namespace {

using testing::Axes;

// Keeps the drawing order, which the indexed checks below depend on. With position 0, rfind
// matches a prefix at the start of the line only.
std::vector<std::string> Starting(const RecordingCanvas& canvas, const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& l : canvas.Lines())
    if (l.rfind(prefix, 0) == 0) out.push_back(l);
  return out;
}

TEST(ChartAxisPainting, CurrentAxisGridOutlineAndLabels) {
  ChartAxes axes = Axes();
  RecordingCanvas canvas;
  DrawLogVer(axes, canvas, {});
  const auto lines = Starting(canvas, "line ");
  ASSERT_EQ(lines.size(), 45u);  // 9 mantissas x 5 decades
  // Decade lines at 44, 144, ...; the 2 of the first decade at Round(100 log 2) = 30.
  EXPECT_EQ(lines.front(), "line 44,304,44,4");
  // The grid is drawn mantissa by mantissa across all five decades, so index 5 is the first line
  // of mantissa 2.
  EXPECT_EQ(lines[5], "line 74,304,74,4");
  EXPECT_EQ(Starting(canvas, "rectangle ").at(0), "rectangle 44,4,545,305");
  const auto texts = Starting(canvas, "text ");
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_EQ(texts[0], "text 32,304 \"0.001kA\"");
  EXPECT_EQ(texts[4], "text 432,304 \"10kA\"");
  // The last label is pulled left by the width of "10" less 12 (532 + 12 - 2 x 6), and on
  // to end at the image's right edge rather than past it (560 - 5 x 6).
  EXPECT_EQ(texts[5], "text 530,304 \"100kA\"");
}

TEST(ChartAxisPainting, TimeAxisAndVerticalOffset) {
  ChartAxes axes = Axes();
  RecordingCanvas canvas;
  AxisPaintOptions options;
  options.verticalOffset = 20;
  options.gridColor = clRed;
  DrawLogT(axes, canvas, options);
  const auto lines = Starting(canvas, "line ");
  ASSERT_EQ(lines.size(), 27u);  // 9 mantissas x 3 decades
  EXPECT_EQ(lines.front(), "line 44,324,544,324");
  EXPECT_NE(canvas.Text().find("#FF0000"), std::string::npos);
  const auto texts = Starting(canvas, "text ");
  // The title plus four decade labels, 0.01 to 10; the assert stops the test before texts[4] could
  // be read out of range.
  ASSERT_EQ(texts.size(), 5u);
  EXPECT_EQ(texts[0], "text 2,70 \"time (s)\"");
  EXPECT_EQ(texts[1], "text 8,316 \"0.01\"");
  EXPECT_EQ(texts[4], "text 8,20 \"10\"") << "the top label, 4 pixels above the image, is kept inside it";
}

TEST(ChartAxisPainting, TransposedTitlesAndLabels) {
  ChartAxes axes = Axes();
  RecordingCanvas canvas;
  TransposedAxisOptions options;
  options.sumTransformer = true;
  DrawLogHoriz(axes, canvas, options);
  auto texts = Starting(canvas, "text ");
  ASSERT_EQ(texts.size(), 7u);
  EXPECT_EQ(texts[0], "text 44,2 \"Sum Current (kA)\"");
  EXPECT_EQ(texts[1], "text 8,308 \"0.001\"");
  EXPECT_EQ(Starting(canvas, "line ").size(), 45u);
  canvas.Clear();
  // sumTransformer is still set, so this also shows that the phase title takes precedence.
  options.phaseCurrents = true;
  DrawLogHoriz(axes, canvas, options);
  EXPECT_EQ(Starting(canvas, "text ").at(0), "text 44,2 \"Phase Currents (kA)\"");

  canvas.Clear();
  DrawVerLogT(axes, canvas, clSilver);
  texts = Starting(canvas, "text ");
  ASSERT_EQ(texts.size(), 5u);
  EXPECT_EQ(texts[0], "text 510,320 \"time (s)\"");
  EXPECT_EQ(texts[1], "text 36,304 \"0.01\"");
  EXPECT_EQ(Starting(canvas, "line ").front(), "line 44,4,44,304");
}

TEST(ChartAxisPainting, EdgeDrawsAStep) {
  RecordingCanvas canvas;
  // The third argument is the end y and the fourth the end x: across to 40, down to 50.
  DrawEdge(10, 20, 50, 40, canvas);
  const auto lines = Starting(canvas, "line ");
  EXPECT_EQ(lines, (std::vector<std::string>{"line 10,20,40,20", "line 10,20,10,50"}));
}

}  // namespace
}  // namespace netprot
