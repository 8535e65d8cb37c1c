#include <gtest/gtest.h>

#include "platform/recording_canvas.h"

namespace netprot {
namespace {

TEST(RecordingCanvas, WritesStateOnlyWhenADrawingUsesIt) {
  RecordingCanvas c;
  c.pen.color = clRed;
  c.pen.width = 2;
  c.MoveTo(1, 2);
  c.LineTo(5, 2);
  c.LineTo(5, 9);  // same pen: not written again
  c.brush.style = BrushStyle::Clear;
  c.Rectangle(0, 0, 4, 4);
  c.font.size = 10;
  c.font.style = fsBold;
  c.TextOut(3, 4, "Z1");
  EXPECT_EQ(c.Text(),
            "pen #FF0000 w2 solid\n"
            "line 1,2,5,2\n"
            "line 5,2,5,9\n"
            "brush clear\n"
            "rectangle 0,0,4,4\n"
            "font \"Arial\" 10pt B #000000\n"
            "text 3,4 \"Z1\"\n");
  EXPECT_EQ(c.PenPos(), (Point{5, 9}));
}

// A painter that leans on a pen it did not set draws differently after another drawing:
// the recordings of two runs from different start states tell it apart.
TEST(RecordingCanvas, ShowsDependenceOnInheritedState) {
  auto painter = [](Canvas& c) { c.Ellipse(0, 0, 8, 8); };
  RecordingCanvas a, b;
  b.pen.color = clBlue;
  painter(a);
  painter(b);
  EXPECT_NE(a.Text(), b.Text());
}

TEST(RecordingCanvas, TextMetricsAreDeterministic) {
  RecordingCanvas c;
  c.font.size = 12;  // 16 pixels high
  EXPECT_EQ(c.TextExtent("abc"), (Size{24, 16}));
  EXPECT_EQ(c.TextWidth(""), 0);
}

}  // namespace
}  // namespace netprot
