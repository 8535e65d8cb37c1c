#include <QAction>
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

}  // namespace
}  // namespace netprot::testing
