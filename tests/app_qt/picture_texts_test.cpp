// Captions on component pictures: one that the picture rules skip as leaving no mark
// leaves the picture exactly as drawing it with the screen's text painter does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/qt/qt_picture_texts.h"
#include "model/types/picture_primitives.h"
#include "platform/raster.h"

namespace netprot {
namespace {

TEST(PictureTextsTest, ACaptionSkippedAsMarklessLeavesThePictureAsDrawingItDoes) {
  const Font times{.name = "Times New Roman", .size = 9, .color = clBlue};
  const Font underlined{.name = "Times New Roman", .size = 9, .style = fsUnderline, .color = clBlue};
  const Font struck{.name = "Times New Roman", .size = 9, .style = fsStrikeOut, .color = clBlue};
  const Brush clear{clWhite, BrushStyle::Clear};
  const Brush solid{clYellow, BrushStyle::Solid};
  struct Case {
    PictureCaption caption;
    bool marks;  // drawing it changes pixels
  };
  // clang-format off
  const std::vector<Case> cases{
      {{" ", {0, 0}, times, clear}, false},
      {{"   ", {2, 4}, times, clear}, false},
      {{"", {0, 0}, times, clear}, false},
      {{"  ", {0, 0}, underlined, clear}, true},
      {{"  ", {0, 0}, struck, clear}, true},
      {{" ", {0, 0}, times, solid}, true},
      {{"1", {0, 0}, times, clear}, true},
  };
  // clang-format on
  QtPictureTexts texts;
  // The ground of a result image: white, transparent.
  const Raster ground(40, 24, 0x00FFFFFFu);
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.caption.text + "\" style " + std::to_string(c.caption.font.style));
    Raster drawn = ground;
    texts.TextOut(drawn, c.caption.at.x, c.caption.at.y, c.caption.text, c.caption.font, c.caption.brush);
    EXPECT_EQ(drawn != ground, c.marks);
    Raster captioned = ground;
    DrawTextsOnPicture(captioned, texts, {&c.caption, 1});
    EXPECT_TRUE(captioned == drawn);
  }
}

}  // namespace
}  // namespace netprot
