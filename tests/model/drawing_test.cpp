#include "model/diagram/diagram_drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/component/component_label.h"
#include "model/component/component_picture.h"
#include "model_procedures_fixture.h"
#include "platform/recording_canvas.h"

namespace netprot {
namespace {

using testing::ModelDiagramTest;

struct Box {
  int left;
  int top;
  int width;
  int height;
};

class DrawingTest : public ModelDiagramTest {
 protected:
  // A component without a label at exactly this place and size (no snap offset).
  TComp& Unlabelled(const Box& box) {
    TComp& c = Place("wireh_a_img", {.left = box.left, .top = box.top, .width = box.width, .height = box.height});
    c.SetCoord(box.left, box.top);
    c.SetSize(box.width, box.height);
    return c;
  }

  std::vector<std::string> Draw(const DiagramPage& page, PageOverflow* overflow = nullptr) {
    RecordingCanvas canvas;
    const PageOverflow result = DrawDiagram(diagram, canvas, page);
    if (overflow != nullptr) *overflow = result;
    return canvas.Lines();
  }

  static bool Mentions(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(DrawingTest, ExtentCoversComponentsLabelsAndARightMargin) {
  const Rect none = DiagramDim(diagram, 800, 600);
  EXPECT_EQ(none, (Rect{0, 0, 800, 600}));

  Unlabelled({100, 50, 16, 16});
  EXPECT_EQ(DiagramDim(diagram, 800, 600), (Rect{100, 50, 164, 82}));

  // A wide component keeps 32 beyond its end; a tall one its own height.
  Unlabelled({20, 300, 400, 40});
  EXPECT_EQ(DiagramDim(diagram, 800, 600), (Rect{20, 50, 452, 340}));

  // A label further right widens its component (measured in the label font).
  TComp& relay = Place("Relay_a_img", {.left = 96, .top = 96});
  relay.SetCoord(500, 100);
  relay.pLabel_s()->left = 520;
  relay.PutLabel("ABCDEFGHIJ");
  RecordingCanvas measure;
  const int labelWidth = 10 * ((FontPixelHeight(8) + 1) / 2);
  EXPECT_EQ(DiagramDim(diagram, 800, 600, &measure).right, 520 + labelWidth + 32);
  EXPECT_EQ(DiagramDim(diagram, 800, 600).right, 500 + 64);  // unmeasured: its left edge only
}

struct PageCase {
  const char* name;
  Box component;
  DiagramPage page;
  bool drawn;
  std::string rectangle;  // as recorded when drawn
  bool overflow;
  int nextX;
};

class DrawingPageTest : public DrawingTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(DrawingPageTest, LeavesOutAndClipsAtThePageEdges) {
  const PageCase& c = GetParam();
  Unlabelled(c.component);
  PageOverflow overflow;
  const std::vector<std::string> lines = Draw(c.page, &overflow);
  EXPECT_EQ(Mentions(lines, "rectangle"), c.drawn);
  if (c.drawn) {
    EXPECT_TRUE(Mentions(lines, c.rectangle)) << ::testing::PrintToString(lines);
  }
  EXPECT_EQ(overflow.overflow, c.overflow);
  if (c.overflow) {
    EXPECT_EQ(overflow.nextX, c.nextX);
  }
}

// clang-format off
const PageCase kPageCases[] = {
  // Scale 2 over [0, 600]: a symbol at 290 ends at 644 and waits for the next page there.
  {"SymbolPastRightEdge", {290, 40, 32, 32}, {.scale = 2, .leftEdge = 0, .rightEdge = 600}, false, "", true, 290},
  {"SymbolInside", {100, 40, 32, 32}, {.scale = 2, .leftEdge = 0, .rightEdge = 600}, true,
   "rectangle 200,80,264,144", false, 0},
  // A wire 400 wide at 100 (h = 200) is cut to 200 at the right edge.
  {"WireCutAtRightEdge", {100, 40, 400, 8}, {.scale = 2, .leftEdge = 0, .rightEdge = 600}, true,
   "rectangle 200,80,600,96", false, 0},
  // Crossing both edges: the page's width; crossing the left edge only: what is left of it.
  {"WireAcrossThePage", {100, 40, 400, 8}, {.scale = 2, .leftEdge = 300, .rightEdge = 600}, true,
   "rectangle 300,80,600,96", false, 0},
  {"WireCutAtLeftEdge", {100, 40, 200, 8}, {.scale = 2, .leftEdge = 300, .rightEdge = 600}, true,
   "rectangle 300,80,600,96", false, 0},
  // Wholly left of the page: neither drawn nor waiting for a page.
  {"SymbolLeftOfPage", {50, 40, 32, 32}, {.scale = 2, .leftEdge = 300, .rightEdge = 600}, false, "", false, 0},
  // The next page starts at the waiting symbol: x0 = 290 puts it at the page's left.
  {"NextPage", {290, 40, 32, 32}, {.x0 = 290, .y0 = 20, .ox = 10, .oy = 5, .scale = 2, .leftEdge = 0,
   .rightEdge = 600}, true, "rectangle 10,45,74,109", false, 0},
  {"ScaleOne", {290, 40, 32, 32}, {.scale = 1, .leftEdge = 0, .rightEdge = 600}, true,
   "rectangle 290,40,322,72", false, 0},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Pages, DrawingPageTest, ::testing::ValuesIn(kPageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawingTest, OverflowNamesTheLeftmostComponentLeftOut) {
  Unlabelled({400, 40, 32, 32});
  Unlabelled({290, 100, 32, 32});
  Unlabelled({100, 40, 32, 32});
  PageOverflow overflow;
  Draw({.scale = 2, .leftEdge = 0, .rightEdge = 600}, &overflow);
  EXPECT_TRUE(overflow.overflow);
  EXPECT_EQ(overflow.nextX, 290);
}

TEST_F(DrawingTest, LabelsFollowTheScaleAndLoseTheFilterMark) {
  TComp& relay = Place("Relay_a_img", {.left = 96, .top = 96});
  relay.SetCoord(100, 40);
  relay.pLabel_s()->left = 110;
  relay.pLabel_s()->top = 80;
  relay.PutLabel(std::string("R1") + kFilterMark);
  relay.ShowLabel(true);

  RecordingCanvas canvas;
  DrawDiagram(diagram, canvas, {.scale = 2, .leftEdge = 0, .rightEdge = 600});
  const std::string text = canvas.Text();
  EXPECT_NE(text.find("text 220,160 \"R1\""), std::string::npos) << text;
  EXPECT_NE(text.find("font \"Arial\" 12pt #008000"), std::string::npos) << text;
  EXPECT_EQ(text.find("#00FFFF"), std::string::npos) << "no frame without the highlight flag";

  // With the flag, an aqua frame 4 pixels around the symbol, drawn before it.
  diagram.Editing().filterHighlight = true;
  canvas.Clear();
  DrawDiagram(diagram, canvas, {.scale = 2, .leftEdge = 0, .rightEdge = 600});
  const std::vector<std::string>& lines = canvas.Lines();
  const auto frame = std::find_if(lines.begin(), lines.end(),
                                  [](const std::string& l) { return l.starts_with("rectangle 196,76,236,148"); });
  const auto symbol = std::find_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return l.starts_with("rectangle 200,80,232,144"); });
  ASSERT_NE(frame, lines.end()) << canvas.Text();
  ASSERT_NE(symbol, lines.end()) << canvas.Text();
  EXPECT_LT(frame, symbol);
}

// Pictures and print show the labels the main window shows, each whole.
TEST_F(DrawingTest, OnlyShownLabelsAreDrawnAndThePictureHoldsThemWhole) {
  TComp& shown = Place("Relay_a_img", {.left = 96, .top = 96});
  shown.SetCoord(200, 100);
  shown.pLabel_s()->left = 100;  // far left of its symbol: "CT-feeder-A" is 11 characters
  shown.pLabel_s()->top = 90;
  shown.PutLabel("CT-feeder-A");
  shown.ShowLabel(true);
  TComp& hidden = Place("Relay_a_img", {.left = 96, .top = 96});
  hidden.SetCoord(300, 100);
  hidden.pLabel_s()->left = 310;
  hidden.pLabel_s()->top = 140;
  hidden.PutLabel("R9");
  hidden.ShowLabel(false);

  const std::vector<std::string> lines = Draw({.leftEdge = 0, .rightEdge = 600});
  EXPECT_TRUE(Mentions(lines, "\"CT-feeder-A\""));
  EXPECT_FALSE(Mentions(lines, "\"R9\""));

  RecordingCanvas measure;
  const int charWidth = (FontPixelHeight(8) + 1) / 2;
  const Rect extent = DiagramDim(diagram, 32, 32, &measure);
  ASSERT_EQ(extent.left, 200);
  // With a margin of 32 the picture starts at the label's left; the hidden label widens nothing.
  const Rect grown = ExtentWithShownTexts(diagram, extent, 32, measure);
  EXPECT_EQ(grown.left, 100 + 32);
  EXPECT_EQ(grown.top, std::min(extent.top, 90 + 32));
  EXPECT_EQ(grown.right, std::max(extent.right, 100 + 11 * charWidth - 32));
  EXPECT_EQ(grown.bottom, extent.bottom);
  // A label inside the margin needs nothing more.
  EXPECT_EQ(ExtentWithShownTexts(diagram, extent, 100, measure).left, extent.left);
}

// Pictures, print and the zoomed window show a component's result image where the main
// window shows it, while it is shown there.
TEST_F(DrawingTest, ResultImagesAreDrawnWhereTheMainWindowShowsThem) {
  TComp& shown = Unlabelled({100, 40, 32, 32});
  PlacedImage& image = shown.CreateResultImage();
  image.picture = Raster(30, 12);
  image.left = 140;
  image.top = 44;
  image.visible = true;
  TComp& hidden = Unlabelled({300, 40, 32, 32});
  PlacedImage& other = hidden.CreateResultImage();
  other.picture = Raster(30, 12);
  other.left = 340;
  other.top = 44;

  const DiagramPage page{.x0 = 100, .y0 = 40, .ox = 32, .oy = 32, .leftEdge = 0, .rightEdge = 600};
  EXPECT_FALSE(Mentions(Draw(page), "picture")) << "not without being asked";
  DiagramPage withImages = page;
  withImages.resultImages = true;
  const std::vector<std::string> lines = Draw(withImages);
  EXPECT_TRUE(Mentions(lines, "picture 72,36 30x12"));
  EXPECT_FALSE(Mentions(lines, "picture 272,36")) << "a hidden image stays hidden";

  // A picture holds the shown image whole, however far right it stands.
  image.left = 500;
  RecordingCanvas measure;
  const Rect extent = DiagramDim(diagram, 32, 32, &measure);
  ASSERT_LT(extent.right, 500 + 30 - 8);
  EXPECT_EQ(ExtentWithShownTexts(diagram, extent, 8, measure).right, 500 + 30 - 8);
}

// A text component's painter writes its lines where its result image stands; drawn with
// the shown result images, the lines are written once.
TEST_F(DrawingTest, ATextComponentsLinesAreNotDrawnTwice) {
  TComp& text = Place("text_a_img", {.left = 96, .top = 96});
  diagram.ModelProcedures().TextEdit().SetText("North;;20 kV");
  text.GetRePro()(text);
  const PlacedImage* image = text.GetpImage();
  ASSERT_NE(image, nullptr);
  ASSERT_TRUE(image->visible);
  ASSERT_FALSE(image->picture.IsEmpty());
  EXPECT_FALSE(DrawsResultImage(text));
  const std::vector<std::string> lines =
      Draw({.x0 = 0, .y0 = 0, .leftEdge = 0, .rightEdge = 600, .resultImages = true});
  EXPECT_FALSE(Mentions(lines, "picture")) << "its painter wrote the lines";
  EXPECT_TRUE(DrawsResultImage(Place("Relay_a_img", {.left = 200, .top = 96})));
}

TEST_F(DrawingTest, DrawsComponentsOutOfUseAndNamesTheOneBeingDrawn) {
  TComp& first = Unlabelled({100, 40, 32, 32});
  TComp& second = Unlabelled({200, 40, 32, 32});
  second.ChangeInUseState();
  drawnComponents.clear();
  RecordingCanvas canvas;
  DrawDiagram(diagram, canvas, {.scale = 1, .leftEdge = 0, .rightEdge = 600});
  EXPECT_EQ(drawnComponents, (std::vector<CompHandle>{&first, &second}));
  EXPECT_EQ(CurrentDrawingComp(), nullptr);
}

}  // namespace
}  // namespace netprot
