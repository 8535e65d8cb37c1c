/*
 * Checks the chart's mapping between amperes, seconds and pixels, with the axis labels and scale
 * commands that belong to it. The axes are given their size first and then scaled by GetScale,
 * which the tests call again after each scale command. On the default axes both directions come to
 * 100 pixels a decade, so the expected pixels can be counted from the decades.
 */
#include "protection/chart/chart_axes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/text/number_text.h"

namespace netprot {
namespace {

ChartAxes DefaultAxes(int finalTimeDecade = 1) {
  ChartAxes axes;
  axes.HeightAndWidth(560, 336);  // plot 500 x 300
  axes.GetScale(finalTimeDecade);
  return axes;
}

// A mark is set only where at least two digits stand before it: 10^4 is 10'000, but 10^3 stays
// 1000 and 10^6 is 1000'000.
TEST(DecadeLabelText, WritesDecadesWithThousandsMarks) {
  const struct {
    int exponent;
    const char* text;
  } cases[] = {{-3, "0.001"}, {-1, "0.1"},    {0, "1.0"},      {1, "10"},         {3, "1000"},
               {4, "10'000"}, {5, "100'000"}, {6, "1000'000"}, {7, "10'000'000"}, {9, "1000'000'000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exponent);
    EXPECT_EQ(DecadeLabelText(c.exponent), c.text);
  }
  // The fractions are written with the program's decimal separator.
  SetDecimalSeparator(',');
  EXPECT_EQ(DecadeLabelText(-2), "0,01");
  EXPECT_EQ(DecadeLabelText(0), "1,0");
  EXPECT_EQ(DecadeLabelText(4), "10'000");
  // The separator is shared by the whole program, so the point must be back before other tests
  // run.
  SetDecimalSeparator('.');
}

// A float ends near 3.4e38, so larger powers stop at 1e38; at -38 the result is plain 0.
TEST(Power10, ClampsOutsideTheFloatRange) {
  EXPECT_FLOAT_EQ(Power10(2.0f), 100.0f);
  EXPECT_FLOAT_EQ(Power10(39.0f), 1e38f);
  EXPECT_EQ(Power10(-38.0f), 0.0f);
}

TEST(ChartAxes, DefaultLabels) {
  const ChartAxes axes = DefaultAxes();
  EXPECT_EQ(axes.lowerDecade, 0);
  EXPECT_EQ(axes.upperDecade, 5);
  EXPECT_EQ(CurrentAxisLabels(axes, false),
            (std::vector<std::string>{"0.001kA", "0.01kA", "0.1kA", "1.0kA", "10kA", "100kA"}));
  EXPECT_EQ(CurrentAxisLabels(axes, true),
            (std::vector<std::string>{"1.0A", "10A", "100A", "1000A", "10'000A", "100'000A"}));
  EXPECT_EQ(TimeAxisLabels(axes), (std::vector<std::string>{"0.01", "0.1", "1.0", "10"}));
}

TEST(ChartAxes, CurrentUnitFollowsTheUpperDecade) {
  EXPECT_STREQ(CurrentAxisUnit(2, false).suffix, "A");
  EXPECT_STREQ(CurrentAxisUnit(6, false).suffix, "MA");
  EXPECT_EQ(CurrentAxisUnit(6, false).shift, 6);
  EXPECT_EQ(CurrentAxisUnit(6, true).shift, 0);
}

// Decades 0 to 5 span 500 pixels, so 100 A lies two decades, or 200 pixels, in. XfromI holds
// values at the edges; unlimXfromI lets them run on beyond.
TEST(ChartAxes, CurrentMapping) {
  const ChartAxes axes = DefaultAxes();
  EXPECT_EQ(axes.XfromI(1.0f), ChartAxes::kLeft);  // 10^cl: the left edge
  EXPECT_EQ(axes.XfromI(0.0f), ChartAxes::kLeft);
  EXPECT_EQ(axes.XfromI(0.5f), axes.XfromI(1.0f));
  EXPECT_EQ(axes.XfromI(1e5f), ChartAxes::kLeft + 500);
  EXPECT_EQ(axes.XfromI(1e7f), ChartAxes::kLeft + 500);
  EXPECT_GT(axes.unlimXfromI(1e7f), ChartAxes::kLeft + 500);
  EXPECT_EQ(axes.XfromI(100.0f), ChartAxes::kLeft + 200);
  EXPECT_FLOAT_EQ(axes.EndCurr(), 1e5f);
}

TEST(ChartAxes, TimeMapping) {
  const ChartAxes axes = DefaultAxes();  // 0.01 s .. 10 s over 300 px
  const int bottom = ChartAxes::kTop + 300;
  EXPECT_EQ(axes.YfromT(0.0f), bottom);
  EXPECT_EQ(axes.YfromT(10.0f), ChartAxes::kTop);
  EXPECT_EQ(axes.YfromT(1000.0f), ChartAxes::kTop);
  EXPECT_EQ(axes.YfromT(1.0f), bottom - 200);
  // Between 0.001 s and 0.01 s: below the plot, but on its edge for TimeCoord.
  EXPECT_GT(axes.YfromT(0.005f), bottom);
  EXPECT_EQ(axes.TimeCoord(0.005f), bottom);
  // No time at all is answered with -1 instead of a pixel.
  EXPECT_EQ(axes.TimeCoord(0.0f), -1);
  EXPECT_EQ(axes.TimeCoord(1.0f), bottom - 200);
  EXPECT_LT(axes.unlimYfromT(1000.0f), ChartAxes::kTop);
}

TEST(ChartAxes, PixelBackToTimeAndCurrent) {
  const ChartAxes axes = DefaultAxes();
  const auto tc = axes.CTfromXY(ChartAxes::kLeft + 200, ChartAxes::kTop + 100);
  ASSERT_FALSE(tc.failed);
  EXPECT_NEAR(tc.current, 100.0f, 0.01f);
  EXPECT_NEAR(tc.time, 1.0f, 1e-4f);
  EXPECT_TRUE(axes.CTfromXY(100, ChartAxes::kTop).failed);
  EXPECT_TRUE(axes.CTfromXY(100, ChartAxes::kTop + 300).failed);
  EXPECT_TRUE(ChartAxes{}.CTfromXY(100, 100).failed);
}

// Raising the minimum ten times stops at decade 4, one below the upper 5, and from there the
// maximum cannot come down either.
TEST(ChartAxes, ScaleCommandsKeepOneDecade) {
  ChartAxes axes = DefaultAxes();
  for (int i = 0; i < 10; ++i) {
    axes.RaiseMinimumCurrent();
    axes.GetScale(1);
  }
  EXPECT_EQ(axes.lowerDecade, 4);
  EXPECT_EQ(axes.upperDecade, 5);
  for (int i = 0; i < 10; ++i) {
    axes.LowerMaximumCurrent();
    axes.GetScale(1);
  }
  EXPECT_EQ(axes.upperDecade, 5);
  axes.ResetScales();
  axes.GetScale(1);
  EXPECT_EQ(axes.lowerDecade, 0);

  for (int i = 0; i < 10; ++i) {
    axes.LowerTopTime();
    axes.GetScale(1);
  }
  EXPECT_EQ(axes.topExponent, -1);  // one decade above 0.01 s
  // One step up shows at once, so the lowering steps past the limit were not stored up.
  axes.RaiseTopTime();
  axes.GetScale(1);
  EXPECT_EQ(axes.topExponent, 0);
}

// The offset would put the top at 1 - 4 = -3. GetScale then keeps the former top of 1 and does not
// stop at -1, as repeated lowering does.
TEST(ChartAxes, TopBelowMinusOneKeepsThePreviousTop) {
  ChartAxes axes = DefaultAxes(1);
  axes.topOffset = -4;
  axes.GetScale(1);
  EXPECT_EQ(axes.topExponent, 1);
}

// Values that are no numbers or infinite map to pixels still: the edges, or far beyond the plot
// where the unlimited mappings put what lies outside it.
TEST(ChartAxes, NonFiniteValuesMapToSafePixels) {
  const ChartAxes axes = DefaultAxes();
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const int bottom = ChartAxes::kTop + 300;
  EXPECT_EQ(axes.XfromI(nan), ChartAxes::kLeft);
  EXPECT_EQ(axes.unlimXfromI(nan), ChartAxes::kLeft);
  EXPECT_EQ(axes.XfromI(inf), ChartAxes::kLeft + 500);
  EXPECT_EQ(axes.unlimXfromI(inf), ChartAxes::kLeft + 1000000);
  EXPECT_EQ(axes.YfromT(nan), bottom);
  EXPECT_EQ(axes.unlimYfromT(nan), bottom);
  EXPECT_EQ(axes.TimeCoord(nan), -1);
  EXPECT_EQ(axes.YfromT(inf), ChartAxes::kTop);
  EXPECT_EQ(axes.unlimYfromT(inf), bottom - 1000000);
  // Halves go to the even neighbour, 2.5 to 2 and -3.5 to -4. Results are held within a million
  // pixels either way, since a float such as 3e9 does not fit a 32-bit int.
  const struct {
    float value;
    int pixel;
  } cases[] = {{2.5f, 2}, {-3.5f, -4}, {nan, 0}, {inf, 1000000}, {-inf, -1000000}, {3e9f, 1000000}, {-3e38f, -1000000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(ChartRound(c.value), c.pixel);
  }
}

}  // namespace
}  // namespace netprot
