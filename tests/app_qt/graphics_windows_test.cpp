#include <QAction>
#include <QImage>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QToolButton>

#include "editor/qt/diagram_form.h"
#include "graphics/qt/draw_menu_form.h"
#include "program_window_fixture.h"

namespace netprot::testing {
namespace {

class GraphicsWindowsTest : public ProgramWindowTest {};

TEST_F(GraphicsWindowsTest, TheGraphButtonsWindowTakesTheMouseAndEveryDrawingMarksTheDiagram) {
  ShowWindow();
  QToolButton* graphBut = Child<QToolButton>("GraphBut");
  ASSERT_NE(graphBut, nullptr);
  graphBut->click();
  auto* drawMenu = qobject_cast<TDrawMenuForm*>(Form("TDrawMenuForm"));
  ASSERT_NE(drawMenu, nullptr);
  EXPECT_TRUE(drawMenu->isVisible());
  Diagram().SetModified(false);

  drawMenu->Rules().ToolClicked(kGraphelRectangle);
  QWidget& view = window->View();
  QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(300, 300));
  QTest::mouseMove(&view, QPoint(360, 340));
  QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(360, 340));
  ASSERT_EQ(window->Graphics().Count(), 1u);
  EXPECT_TRUE(Diagram().Modified());
  EXPECT_TRUE(Diagram().Lists().selection.empty()) << "the diagram editor had no part in it";

  graphBut->click();
  EXPECT_FALSE(drawMenu->isVisible());
}

// The user's way of writing a note: "A", a click on the diagram, the text, a click away.
TEST_F(GraphicsWindowsTest, TheTextToolPlacesTheTextTypedAfterAClick) {
  ShowWindow();
  Child<QToolButton>("GraphBut")->click();
  auto* drawMenu = qobject_cast<TDrawMenuForm*>(Form("TDrawMenuForm"));
  ASSERT_NE(drawMenu, nullptr);
  drawMenu->findChild<QToolButton*>("MemoBut")->click();
  QWidget& view = window->View();
  QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(500, 300));
  auto* box = view.findChild<QPlainTextEdit*>("GraphicsMemoBox");
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->isVisible());
  EXPECT_EQ(box->pos(), QPoint(500, 300));
  QTest::keyClicks(box, "T1 110/20 kV");
  QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(700, 500));
  EXPECT_FALSE(box->isVisible());
  ASSERT_EQ(window->Graphics().Count(), 1u);
  EXPECT_EQ(window->Graphics().Elements().back()->text, "T1 110/20 kV");
}

TEST_F(GraphicsWindowsTest, TheZoomedDiagramShowsFromTheViewMenuAndFollowsItsEdits) {
  ShowWindow();
  Place("Load_d", 400, 400);
  QAction* item = Child<QAction>("DiagrMenu");
  ASSERT_NE(item, nullptr);
  item->trigger();
  auto* zoom = qobject_cast<TDiagramForm*>(Form("TDiagramForm"));
  ASSERT_NE(zoom, nullptr);
  EXPECT_TRUE(zoom->isVisible());
  EXPECT_EQ(zoom->View().ZoomIndex(), kZoomWidth);
  EXPECT_GT(zoom->View().Ratio(), 0.0f);
  zoom->KeyCommand(46, false, false);  // Delete with nothing selected: nothing recorded
  EXPECT_TRUE(Diagram().Undo().undo.empty() || Diagram().Undo().undo.back()->GetUntype() != UndoKind::Delete);
}

// Black pixels of the window's picture below its menu: the symbols (the view indicator is
// blue).
int BlackPixels(QWidget& widget) {
  const QImage image = widget.grab().toImage();
  const auto* menu = widget.findChild<QMenuBar*>();
  int black = 0;
  for (int y = menu != nullptr ? menu->geometry().bottom() + 1 : 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() < 60 && c.green() < 60 && c.blue() < 60) ++black;
    }
  return black;
}

QAction* ItemOf(QWidget& form, const QString& text) {
  for (QAction* action : form.findChildren<QAction*>())
    if (action->text() == text) return action;
  return nullptr;
}

// A diagram far from the main window's middle is in the zoomed window at every zoom, and
// "Center" brings it back after the arrow keys panned it away.
TEST_F(GraphicsWindowsTest, TheZoomedDiagramShowsTheDiagramAtEveryZoomAndCenterFindsIt) {
  ShowWindow();
  window->resize(800, 600);
  for (const int y : {448, 480, 512, 544}) Place("Load_d", 1400, y);
  Child<QAction>("DiagrMenu")->trigger();
  auto* zoom = qobject_cast<TDiagramForm*>(Form("TDiagramForm"));
  ASSERT_NE(zoom, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(zoom));
  EXPECT_GT(BlackPixels(*zoom), 100) << "Width";
  for (const char* item : {"200%", "100%", "50%"}) {
    QAction* action = ItemOf(*zoom, item);
    ASSERT_NE(action, nullptr) << item;
    action->trigger();
    EXPECT_GT(BlackPixels(*zoom), 20) << item;
  }
  for (int i = 0; i < 4; ++i) zoom->KeyCommand(37, false, true);  // far to the right
  EXPECT_EQ(BlackPixels(*zoom), 0);
  ItemOf(*zoom, "Center")->trigger();
  EXPECT_GT(BlackPixels(*zoom), 20) << "Center";
}

}  // namespace
}  // namespace netprot::testing
