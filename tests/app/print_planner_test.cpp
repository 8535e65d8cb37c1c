#include "app/print_planner.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/component/component.h"
#include "platform/recording_canvas.h"
#include "program_diagram_fixture.h"

namespace netprot {
namespace {

// A Letter sheet at 1200 pixels per inch, printable to its edges.
constexpr PrinterPage kLetter{.dpi = 1200, .offsetX = 0, .offsetY = 0, .pageWidth = 10200, .printableHeight = 13200};

class PrintPlannerTest : public testing::ProgramDiagramTest {
 protected:
  // A 32 x 32 symbol whose drawing starts at (x, y).
  void PlaceSymbolAt(int x, int y) {
    TComp& c = Place("Load_d", x, y);
    c.SetSize(32, 32);
    c.SetCoord(x - c.GetXYsnap().x, y - c.GetXYsnap().y);
    ASSERT_EQ(c.Left() + c.GetXYsnap().x, x);
  }
  PrintPlan Plan(int scale, const PrinterPage& page = kLetter) {
    return PlanDiagramPrint(diagram, page, scale, canvas);
  }

  RecordingCanvas canvas;
};

TEST(PrintScaleTest, ThePrintersOwnScaleMultipliesAndCountsAtLeastTenPercent) {
  EXPECT_EQ(EffectivePrintScale(150, std::nullopt), 150);
  EXPECT_EQ(EffectivePrintScale(100, 200), 200);
  EXPECT_EQ(EffectivePrintScale(100, 5), 10);
  EXPECT_EQ(EffectivePrintScale(250, 3), 25);
}

TEST_F(PrintPlannerTest, PagesGoOnUntilEveryComponentIsPrintedEachRepeatingSixteenPixels) {
  for (const int x : {0, 1500, 3000}) ASSERT_NO_FATAL_FAILURE(PlaceSymbolAt(x, 100));
  struct Case {
    int scale;
    int pageWidth;
    std::vector<int> starts;
  };
  const Case cases[] = {
      {100, 1024, {0, 1484, 2984}},
      {200, 512, {0, 1484, 2984}},
      {50, 2048, {0, 2984}},
      {25, 4096, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    const PrintPlan plan = Plan(c.scale);
    EXPECT_EQ(plan.pageWidth, c.pageWidth);
    EXPECT_EQ(plan.pageStarts, c.starts);
    EXPECT_FALSE(plan.tooLarge);
    EXPECT_FALSE(plan.cut);
    EXPECT_EQ(plan.marginLeft, 600);
    EXPECT_DOUBLE_EQ(plan.devicePerDiagramPixel, 1200.0 / 128 * c.scale / 100);
  }
  // The half inch of margin counts from the sheet's edge, not from the printable area's.
  PrinterPage offset = kLetter;
  offset.offsetX = 100;
  offset.offsetY = 700;
  const PrintPlan plan = Plan(100, offset);
  EXPECT_EQ(plan.marginLeft, 500);
  EXPECT_EQ(plan.marginTop, 0);
}

TEST_F(PrintPlannerTest, AScaleAtWhichASymbolCannotFitAPagePrintsNothing) {
  ASSERT_NO_FATAL_FAILURE(PlaceSymbolAt(0, 100));
  ASSERT_NO_FATAL_FAILURE(PlaceSymbolAt(100, 100));
  // 1.25 inch across leave 96 pixels: the second page would start where the first did.
  PrinterPage narrow = kLetter;
  narrow.pageWidth = 1500;
  EXPECT_EQ(Plan(100, narrow).pageWidth, 96);
  EXPECT_EQ(Plan(100, narrow).pageStarts, (std::vector<int>{0, 84}));
  EXPECT_EQ(Plan(200, narrow).pageStarts, (std::vector<int>{0, 84}));  // 48 hold 16 + 32
  const PrintPlan tight = Plan(240, narrow);
  EXPECT_EQ(tight.pageWidth, 40);
  EXPECT_TRUE(tight.tooLarge);
  EXPECT_TRUE(tight.pageStarts.empty());
  EXPECT_TRUE(Plan(10000).tooLarge);
}

TEST_F(PrintPlannerTest, ADiagramTallerThanThePageIsCut) {
  ASSERT_NO_FATAL_FAILURE(PlaceSymbolAt(0, 0));
  ASSERT_NO_FATAL_FAILURE(PlaceSymbolAt(0, 1300));
  EXPECT_FALSE(Plan(100).cut);  // 1332 pixels x 9.375 + 600 = 13088
  ASSERT_NO_FATAL_FAILURE(PlaceSymbolAt(0, 1320));
  EXPECT_TRUE(Plan(100).cut);
  EXPECT_FALSE(Plan(50).cut);
}

TEST(FloatingDragTest, AMoveWithTheButtonShiftsByThePointersDisplacementFromWhereItWas) {
  FloatingDrag drag;
  EXPECT_EQ(drag.Move({5, 7}, false, {100, 200}), std::nullopt);
  EXPECT_EQ(drag.Move({15, 4}, true, {100, 200}), (Point{110, 197}));
  // The control moved under the pointer: the point held stays where it was on it.
  EXPECT_EQ(drag.Move({6, 7}, true, {110, 197}), (Point{111, 197}));
  EXPECT_TRUE(ClosesScalingHint(0, 19));
  EXPECT_FALSE(ClosesScalingHint(20, 0));
}

}  // namespace
}  // namespace netprot
