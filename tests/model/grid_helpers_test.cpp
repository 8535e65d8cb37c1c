/*
 * Checks grid snapping, the colour table and its swatch grid, the decimal key and the message
 * button by their exact results. Drawing helpers paint on a canvas that records rectangles, and
 * the tests compare these with worked coordinates. The swatch test also feeds each drawn position
 * back into the picking function, so drawing and picking must share one layout. Button messages go
 * to a recording host, which shows the captions in the order they arrived.
 */
#include "model/text/grid_helpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "fakes.h"
#include "model/ports/message_button.h"

namespace netprot {
namespace {

// Keeps each rectangle with the pen and brush it was drawn with.
class RectCanvas final : public Canvas {
 public:
  struct Drawn {
    Rect rect;
    Pen pen;
    Brush brush;
  };
  std::vector<Drawn> rects;
  // Counts drawing done by other means than Rectangle, so a test can demand that there was none.
  int otherCalls = 0;

  // Pen and brush are copied at the moment of the call, so a later change to the canvas leaves
  // earlier records as they were.
  void Rectangle(int x1, int y1, int x2, int y2) override { rects.push_back({{x1, y1, x2, y2}, pen, brush}); }
  void Polyline(std::span<const Point>) override { ++otherCalls; }
  void Polygon(std::span<const Point>) override { ++otherCalls; }
  void Ellipse(int, int, int, int) override { ++otherCalls; }
  void Arc(int, int, int, int, int, int, int, int) override { ++otherCalls; }
  void FillRect(const Rect&) override { ++otherCalls; }
  void SetPixel(int, int, Color) override { ++otherCalls; }
  void TextOut(int, int, std::string_view) override { ++otherCalls; }
  Size TextExtent(std::string_view) override { return {}; }
  void DrawPicture(int, int, const Raster&) override { ++otherCalls; }

 protected:
  void DrawLine(Point, Point) override { ++otherCalls; }
};

// The step is 16, or 8 when fine, and a tie goes upwards for negative values too: 8 gives 16, but
// -8 gives 0 and -24 gives -16.
TEST(GridHelpersTest, SnapToGridRoundsHalfUp) {
  struct Case {
    int v;
    bool fine;
    int snapped;
  };
  const std::vector<Case> cases = {
      {8, false, 16},  {-8, false, 0}, {-9, false, -16},  {7, false, 0},     {23, false, 16},
      {24, false, 32}, {-7, false, 0}, {-24, false, -16}, {-25, false, -32}, {0, false, 0},
      {4, true, 8},    {3, true, 0},   {-4, true, 0},     {-5, true, -8},    {12, true, 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.v) + (c.fine ? " fine" : ""));
    EXPECT_EQ(SnapToGrid(c.v, c.fine), c.snapped);
  }
  // The ends of the int range stay in range.
  EXPECT_EQ(SnapToGrid(INT_MAX), INT_MAX - 15);
  // INT_MAX would round up to 2^31, which an int cannot hold, so the multiple of 16 below it is
  // expected; INT_MIN is a multiple already.
  EXPECT_EQ(SnapToGrid(INT_MIN), INT_MIN);
}

TEST(GridHelpersTest, SnapCentrePutsTheBoxCentreOnTheGrid) {
  int x = 3, y = 5;
  // The corner moves by as much as the centre does: 3 + 5 = 8 goes to 16, so x gains 8.
  SnapCentre(10, 20, x, y);
  EXPECT_EQ(x, 11);  // centre 8 -> 16
  EXPECT_EQ(y, 6);   // centre 15 -> 16
  x = -20;
  y = 40;
  SnapCentre(9, 9, x, y);  // half of 9 is 4
  EXPECT_EQ(x, -20);       // centre -16 stays
  EXPECT_EQ(y, 44);        // centre 44 -> 48
}

TEST(GridHelpersTest, ColourTable) {
  EXPECT_EQ(TableColor(1), Color::Rgb(255, 0, 0));
  EXPECT_EQ(TableColor(7).value, 0x20A0FFu);  // red in the low byte
  EXPECT_EQ(TableColor(12), Color::Rgb(0, 208, 240));
  EXPECT_EQ(TableColor(16), Color::Rgb(80, 160, 80));
  // Numbers outside 1 to 16 give black instead of reading past the table.
  EXPECT_EQ(TableColor(0), clBlack);
  EXPECT_EQ(TableColor(17), clBlack);
}

TEST(GridHelpersTest, CornerMarksAreFourSolidSquares) {
  RectCanvas canvas;
  // Starting from a clear brush shows that the marks set a solid one themselves.
  canvas.brush.style = BrushStyle::Clear;
  const Color c = Color::Rgb(1, 2, 3);
  DrawCornerMarks(canvas, 50, 30, c);
  const std::vector<Rect> expected = {{0, 0, 4, 4}, {46, 0, 50, 4}, {0, 26, 4, 30}, {46, 26, 50, 30}};
  ASSERT_EQ(canvas.rects.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(canvas.rects[i].rect, expected[i]);
    EXPECT_EQ(canvas.rects[i].pen.color, c);
    EXPECT_EQ(canvas.rects[i].brush, (Brush{c, BrushStyle::Solid}));
  }
  EXPECT_EQ(canvas.otherCalls, 0);
}

TEST(GridHelpersTest, ColourGridDrawsSwatchesThatPickBackTheirColour) {
  EXPECT_EQ(ColorGridSize().cell, 16);
  EXPECT_EQ(ColorGridSize().gap, 4);
  RectCanvas canvas;
  DrawColorGrid(canvas);
  // One outline and 16 swatches; four cells of 16 and five gaps of 4 make its side of 84.
  ASSERT_EQ(canvas.rects.size(), 17u);
  EXPECT_EQ(canvas.rects[0].rect, (Rect{0, 0, 84, 84}));
  EXPECT_EQ(canvas.rects[0].pen.color, clBlack);
  EXPECT_EQ(canvas.rects[0].brush.style, BrushStyle::Clear);
  // Numbers run down the columns.
  EXPECT_EQ(canvas.rects[2].rect, (Rect{4, 24, 20, 40}));
  EXPECT_EQ(canvas.rects[5].rect, (Rect{24, 4, 40, 20}));
  // The outline is entry 0, so from 1 on the index is also the colour number.
  for (std::size_t i = 1; i < canvas.rects.size(); ++i) {
    const auto& d = canvas.rects[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(d.rect.Width(), 16);
    EXPECT_EQ(d.brush.style, BrushStyle::Solid);
    EXPECT_EQ(d.pen.color, d.brush.color);
    const int number = static_cast<int>(i);
    EXPECT_EQ(d.brush.color, TableColor(number));
    EXPECT_EQ(ColorGridPick(d.rect.left + 8, d.rect.top + 8), number);
  }
  // The gap before a swatch belongs to it, in steps of 20: 79 / 20 = 3 is the fourth column and
  // row, 3 * 4 + 4 = 16.
  EXPECT_EQ(ColorGridPick(0, 0), 1);
  EXPECT_EQ(ColorGridPick(79, 79), 16);
  // The outline beyond the swatches picks nothing.
  EXPECT_EQ(ColorGridPick(82, 10), 0);
  EXPECT_EQ(ColorGridPick(10, 83), 0);
  // Integer division takes -1 / 20 to 0, the first column, so negative positions need a check of
  // their own.
  EXPECT_EQ(ColorGridPick(-1, 10), 0);
}

// Only a period or comma key that differs from the separator asks for a rewrite. Separators
// already in the text are kept, a lone one becomes empty text, and without a rewrite the result is
// empty.
TEST(GridHelpersTest, DecimalKeyRewritesWithTheSeparator) {
  struct Case {
    const char* text;
    int key;
    char separator;
    bool rewrite;
    const char* result;
  };
  const std::vector<Case> cases = {
      {"1.5", kKeyPeriod, ',', true, "1,5"},
      {"1.5", kKeyComma, ',', false, ""},
      {"1,5", kKeyComma, '.', true, "1.5"},
      {"1,5", kKeyPeriod, '.', false, ""},
      {"1.2,3", kKeyPeriod, ',', true, "1,2,3"},
      {".", kKeyPeriod, ',', true, ""},
      {"", kKeyComma, '.', true, ""},
      {"1.5", 65, ',', false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " key " + std::to_string(c.key) + " sep " + c.separator);
    const DecimalKeyResult r = GridDecimalKey(c.text, c.key, c.separator);
    EXPECT_EQ(r.rewrite, c.rewrite);
    EXPECT_EQ(r.text, c.result);
  }
}

TEST(MessageButtonTest, CaptionAndBounds) {
  EXPECT_EQ(MessageButtonCaption("Done"), "Done     OK");
  // Width 100 + 20 + 20, height 20 + 8, top at half height, centred.
  EXPECT_EQ(MessageButtonBounds(100, 801, 601), (Rect{330, 300, 470, 328}));
  // The halves are cut separately: 800 / 2 - 131 / 2 = 400 - 65 = 335, where (800 - 131) / 2 would
  // give 334.
  EXPECT_EQ(MessageButtonBounds(101, 800, 600, {30, 10, 24}), (Rect{335, 300, 466, 338}));
  // Three lines: three font heights + 8, as wide as the widest.
  EXPECT_EQ(MessageButtonBounds(100, 801, 601, {}, 3), (Rect{330, 300, 470, 368}));
}

TEST(MessageButtonTest, ShowForwardsTheCaptionToTheHost) {
  NoButtonMessages().Show("nobody listens");  // none given: dropped
  testing::RecordingHost host;
  HostButtonMessages messages(host);
  messages.Show("first");
  std::vector<std::string> said{"second", "third"};
  messages.ShowAndClear(said);
  EXPECT_EQ(host.messages, (std::vector<std::string>{"first     OK", "second     OK", "third     OK"}));
  EXPECT_TRUE(said.empty());
  EXPECT_TRUE(host.messageVisible);
}

// From a calculation's click to its end the messages stand together, so that what the click
// said (say, a coordination search's leftovers) is not hidden by what the run says; a text
// said twice stands once. Outside a calculation each message takes the button alone.
TEST(MessageButtonTest, ACalculationsMessagesStandTogether) {
  testing::RecordingHost host;
  HostButtonMessages messages(host);
  messages.Gather(true);
  messages.Show("left by the search");
  std::vector<std::string> said{"relay pin", "left by the search"};
  messages.ShowAndClear(said);
  messages.Gather(false);
  messages.Show("alone");
  // The repeated text adds no line but is still sent to the host, hence the equal second and third
  // entries. The OK ending stands once, after the last gathered line.
  EXPECT_EQ(host.messages, (std::vector<std::string>{"left by the search     OK",
                                                     "left by the search\nrelay pin     OK",
                                                     "left by the search\nrelay pin     OK", "alone     OK"}));
}

}  // namespace
}  // namespace netprot
