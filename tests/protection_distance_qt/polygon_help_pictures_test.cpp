// The help pages' pictures measured with the screen's fonts: every text they draw lies
// inside its picture, and every picture fits its tab.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTabWidget>
#include <string>
#include <vector>

#include "../support/silent_canvas.h"
#include "platform/qt/qpainter_canvas.h"
#include "protection/distance/polygon_help.h"
#include "protection/distance/qt/polygon_relay_help.h"

namespace netprot {
namespace {

// Draws nothing; measures texts as the screen does and keeps where each one ends.
class TextBoundsCanvas final : public testing::SilentCanvas {
 public:
  TextBoundsCanvas() : pixmap_(1, 1), painter_(&pixmap_), screen_(painter_) {}

  // The point x, y is taken as the text's top left corner: a text 40 wide and 12 high drawn at 10,
  // 20 is kept as 10, 20, 50, 32.
  void TextOut(int x, int y, std::string_view text) override {
    const Size size = TextExtent(text);
    texts_.push_back({std::string(text), {x, y, x + size.width, y + size.height}});
  }
  Size TextExtent(std::string_view text) override {
    // Pages set the font on this canvas, so it is handed on before each measurement; otherwise
    // screen_ would measure with its own font.
    screen_.font = font;
    return screen_.TextExtent(text);
  }

  struct Drawn {
    std::string text;
    Rect bounds;
  };
  const std::vector<Drawn>& Texts() const { return texts_; }

 private:
  // The order of these members matters: painter_ paints on pixmap_ and screen_ uses painter_, and
  // destruction in reverse ends the painter before its pixmap goes.
  QPixmap pixmap_;
  QPainter painter_;
  QPainterCanvas screen_;
  std::vector<Drawn> texts_;
};

TEST(PolygonHelpPictures, EveryTextLiesInsideItsPicture) {
  for (const HelpPage& page : PolygonHelpPages()) {
    TextBoundsCanvas canvas;
    page.paint(canvas);
    // Without a recorded text the loop below would check nothing and pass.
    ASSERT_FALSE(canvas.Texts().empty()) << page.title;
    for (const auto& drawn : canvas.Texts()) {
      SCOPED_TRACE(std::string(page.title) + ": " + drawn.text);
      EXPECT_GE(drawn.bounds.left, 0);
      EXPECT_GE(drawn.bounds.top, 0);
      // The right edge is x plus width, so a text ending exactly at the picture's width still
      // fits.
      EXPECT_LE(drawn.bounds.right, page.picture.width);
      EXPECT_LE(drawn.bounds.bottom, page.picture.height);
    }
  }
}

TEST(PolygonHelpPictures, EveryPictureFitsItsTab) {
  PolygonRelayHelp help(nullptr);
  help.show();
  QApplication::processEvents();
  auto* tabs = help.findChild<QTabWidget*>("HelpPages");
  ASSERT_NE(tabs, nullptr);
  for (int k = 0; k < tabs->count(); ++k) {
    tabs->setCurrentIndex(k);
    // A page gets its final layout once it is the current one, so events run before its widths are
    // read.
    QApplication::processEvents();
    QWidget* sheet = tabs->widget(k);
    const auto labels = sheet->findChildren<QLabel*>();
    for (const QLabel* label : labels) {
      if (label->pixmap().isNull()) continue;
      SCOPED_TRACE(tabs->tabText(k).toStdString());
      EXPECT_LE(label->pixmap().width(), label->contentsRect().width());
      // A label can be wider than its sheet, which the check against the label alone would miss.
      EXPECT_LE(label->pixmap().width(), sheet->width());
    }
  }
}

}  // namespace
}  // namespace netprot
