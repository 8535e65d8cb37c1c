#include "protection/chart/element_characteristic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "canvas_segments.h"
#include "platform/recording_canvas.h"
#include "protection/chart/chart_axes.h"

namespace netprot {
namespace {

using canvas_test::Segment;
using canvas_test::Segments;

class ElementCharacteristic : public ::testing::Test {
 protected:
  ElementCharacteristic() {
    axes.HeightAndWidth(560, 336);  // 1 A .. 100 kA, 0.01 .. 10 s, 100 px per decade
    axes.GetScale(1);
    s.curve = ElementCurve::Pgq;
    s.settings = {1.0f, 1.0f, 100.0f, 0.1f, 0.0f, 0.0f};  // IEC standard inverse
    s.stages = {{2000.0f, 0.1f}};
    d.pen = Pen{clRed, 1, PenStyle::Solid};
  }
  std::vector<Segment> Draw(ShowMode mode) {
    d.mode = mode;
    canvas.Clear();
    anchors = DrawElementCharacteristic(axes, canvas, s, d);
    return Segments(canvas);
  }
  ChartAxes axes;
  ElementSettings s;
  ElementDrawing d;
  RecordingCanvas canvas;
  ElementAnchors anchors;
};

TEST_F(ElementCharacteristic, CompleteCurveFollowsTheOperatingTime) {
  const auto segments = Draw(ShowMode::Complete);
  ASSERT_GT(segments.size(), 10u);
  // The step: from the right edge to x(2000 A) at y(0.1 s).
  EXPECT_EQ(segments[0].y1, axes.YfromT(0.1f));
  EXPECT_EQ(segments[0].x2, axes.XfromI(1e5f));
  for (const Segment& seg : segments) {
    if (seg.x1 == seg.x2 || seg.y1 == seg.y2) continue;  // steps
    SCOPED_TRACE(::testing::Message() << seg.x1 << "," << seg.y1);
    // Within one pixel: the point's row lies between the operating time's rows one column
    // either side (on steep parts a column spans many rows).
    int lowRow = 100000, highRow = -100000;
    for (int dx = -1; dx <= 1; dx += 2) {
      const auto tc = axes.CTfromXY(seg.x1 + dx, seg.y1);
      ASSERT_FALSE(tc.failed);
      const float t = ElementOperatingTime(s, tc.current, {true, false});
      const int row = t > 0.0f ? axes.YfromT(t) : ChartAxes::kTop;  // no operation: off the top
      lowRow = std::min(lowRow, row);
      highRow = std::max(highRow, row);
    }
    EXPECT_GE(seg.y1, lowRow - 1);
    EXPECT_LE(seg.y1, highRow + 1);
  }
  EXPECT_EQ(canvas.Text().find("#C0C0C0"), std::string::npos);
}

TEST_F(ElementCharacteristic, InverseOnlyDrawsTheFullCurveUnderTheStepInSilver) {
  const auto segments = Draw(ShowMode::InverseOnly);
  bool silver = false;
  for (const Segment& seg : segments) {
    EXPECT_FALSE(seg.y1 == seg.y2 && seg.y1 == axes.YfromT(0.1f)) << "no step";
    if (seg.color == "#C0C0C0") {
      silver = true;
      EXPECT_GT(seg.y1, anchors.junction);
    }
  }
  EXPECT_TRUE(silver);
}

TEST_F(ElementCharacteristic, DefiniteOnlyDrawsTheStepUpToTheTop) {
  const auto segments = Draw(ShowMode::DefiniteOnly);
  for (const Segment& seg : segments) EXPECT_TRUE(seg.x1 == seg.x2 || seg.y1 == seg.y2);
  EXPECT_EQ(anchors.junction, ChartAxes::kTop);
  EXPECT_EQ(segments.back().y2, ChartAxes::kTop) << "the vertical reaches the top edge";
  EXPECT_TRUE(Draw(ShowMode::None).empty());
}

// A step's vertical runs up to the very next stage's delay; a stage not in use there ends it
// at the step (with an inverse curve) or at the top (without), and puts the label row at the
// top.
TEST_F(ElementCharacteristic, AStageNotInUseEndsTheVerticalAndPutsTheLabelAtTheTop) {
  const DefiniteStage high{5000.0f, 0.05f}, unused{0.0f, 0.0f}, low{2000.0f, 0.1f};
  const int top = ChartAxes::kTop;
  struct Case {
    const char* name;
    std::vector<DefiniteStage> stages;
    ElementCurve curve;
    int vertical;  // where the first step's vertical ends
    int labelRow;
  };
  const Case cases[] = {
      {"both stages in use", {high, low}, ElementCurve::Pgq, axes.YfromT(0.1f), axes.YfromT(0.05f)},
      {"a stage not in use between", {high, unused, low}, ElementCurve::Pgq, axes.YfromT(0.05f), top},
      {"the same without a curve", {high, unused, low}, ElementCurve::None, top, top},
      {"the last stage not in use", {high, low, unused}, ElementCurve::Pgq, axes.YfromT(0.1f), top},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.stages = c.stages;
    s.curve = c.curve;
    const auto segments = Draw(ShowMode::DefiniteOnly);
    const int x = axes.XfromI(5000.0f), y = axes.YfromT(0.05f);
    const auto vertical = std::find_if(segments.begin(), segments.end(),
                                       [&](const Segment& seg) { return seg.x1 == x && seg.x2 == x && seg.y1 == y; });
    ASSERT_NE(vertical, segments.end());
    EXPECT_EQ(vertical->y2, c.vertical);
    EXPECT_EQ(anchors.labelRow, c.labelRow);
  }
}

TEST_F(ElementCharacteristic, UserCurveHeldAtTxDrawsItsFloorFromTheEndCurrent) {
  s.curve = ElementCurve::UserDefined;
  s.settings = {1.0f, 1.0f, 100.0f, 1.0f, 0.0f, 0.0f};
  s.stages.clear();
  s.userPoints = {1.5f, 20.0f, 3.0f, 4.0f, 10.0f, 0.5f, 30.0f, 0.2f};
  s.userMarkedPoint = 3.0f;
  s.minTime = 2.0f;
  const auto segments = Draw(ShowMode::Complete);
  ASSERT_FALSE(segments.empty());
  // At tx from the marked point's current (1000 A) to where the curve reaches tx.
  EXPECT_EQ(segments[0].y1, axes.YfromT(2.0f));
  EXPECT_EQ(segments[0].y2, segments[0].y1);
  EXPECT_EQ(segments[0].x1, axes.XfromI(1000.0f));
  EXPECT_LT(segments[0].x2, segments[0].x1);
}

TEST(ElementPen, ThicknessAndColourTable) {
  EXPECT_EQ(ElementPen(clRed, 0.4f).style, PenStyle::Dot);
  EXPECT_EQ(ElementPen(clRed, 3.0f).width, 3);
  EXPECT_EQ(ElementPen(clRed, 7.0f).width, 4);
  EXPECT_EQ(ChartColorNumber(1.0f), clRed);
  EXPECT_EQ(ChartColorNumber(8.0f), clSilver);
  EXPECT_EQ(ChartColorNumber(0.0f), Color::Rgb(0, 0, 255));
  EXPECT_EQ(ChartColorNumber(17.0f), Color::Rgb(0, 0, 255));
}

}  // namespace
}  // namespace netprot
