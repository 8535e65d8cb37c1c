// The component pop-up menu and the variant pickers on the main window.

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include <algorithm>

#include "model/component/component.h"
#include "platform/raster.h"
#include "program_window_fixture.h"

namespace netprot {
namespace {

class ComponentPopupWindowTest : public testing::ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
  }
  void RightClick(const TComp& c) {
    const QPoint at(c.Left() + c.Width() / 2, c.Top() + c.Height() / 2);
    QTest::mousePress(&window->View(), Qt::RightButton, {}, at);
    QTest::mouseRelease(&window->View(), Qt::RightButton, {}, at);
  }
};

// "Symbol" on a breaker shows its picker on the diagram at the pickers' place; a click in a
// cell applies the variant and the picker goes away.
TEST_F(ComponentPopupWindowTest, TheBreakerPickerShowsAndApplies) {
  TComp& breaker = Place("Switch_d", 400, 200);
  RightClick(breaker);
  auto* popup = Child<QMenu>("CompPop");
  ASSERT_TRUE(popup->isVisible());
  QAction* symbol = Child<QAction>("SymbolItem");
  ASSERT_TRUE(symbol->isEnabled());
  EXPECT_EQ(symbol->text(), "Symbol");
  popup->hide();
  symbol->trigger();
  auto* picker = Child<QWidget>("SelectBrkrImg");
  ASSERT_TRUE(picker->isVisible());
  EXPECT_EQ(picker->parentWidget(), &window->View());
  EXPECT_EQ(picker->geometry(), QRect(15, 390, 64, 130));
  QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(40, 70));
  EXPECT_EQ(breaker.GetAdpar(), 3);
  EXPECT_FALSE(picker->isVisible());
  EXPECT_TRUE(Diagram().Modified());
}

// The clipboard entries name the clipboard of whatever system the program runs on.
TEST_F(ComponentPopupWindowTest, TheParameterClipboardEntriesNameNoPlatform) {
  TComp& load = Place("Load_d", 400, 200);
  RightClick(load);
  auto* popup = Child<QMenu>("CompPop");
  ASSERT_TRUE(popup->isVisible());
  popup->hide();
  EXPECT_EQ(Child<QAction>("ParamCopyItem")->text(), "copy parameters to clipboard");
  EXPECT_EQ(Child<QAction>("ParamPasteItem")->text(), "paste parameters from clipboard");
  for (const QAction* item : popup->actions()) EXPECT_FALSE(item->text().contains("Windows")) << item->text().toStdString();
}

int OpaquePixels(const Raster& picture) {
  return static_cast<int>(std::count_if(picture.Pixels().begin(), picture.Pixels().end(),
                                        [](std::uint32_t p) { return Raster::Alpha(p) != 0; }));
}

// Whether the picker's image shows something other than white in the 32 x 32 cell at (x, y).
bool CellDrawn(const QImage& image, int x, int y) {
  for (int j = y + 1; j < y + 31; ++j)
    for (int i = x + 1; i < x + 31; ++i)
      if (image.pixelColor(i, j) != QColor(Qt::white)) return true;
  return false;
}

// "Symbol" on a "breaker-2" shows the twenty symbols and the current one's open form; the
// picked symbol is the one the component then shows, upright or turned for a horizontal one.
TEST_F(ComponentPopupWindowTest, TheSymbolPickerShowsAndAppliesTheBreakerSymbols) {
  TComp& upright = Place("symbolv_a", 400, 200);
  TComp& lying = Place("symbolh_a", 400, 300);
  auto* picker = Child<QWidget>("SelectSymbImg");
  for (TComp* breaker : {&upright, &lying}) {
    RightClick(*breaker);
    Child<QMenu>("CompPop")->hide();
    Child<QAction>("SymbolItem")->trigger();
    ASSERT_TRUE(picker->isVisible());
    const QImage cells = picker->grab().toImage();
    for (int k = 0; k < 20; ++k) EXPECT_TRUE(CellDrawn(cells, (k % 4) * 32, 24 + (k / 4) * 36)) << "symbol " << k + 1;
    EXPECT_TRUE(CellDrawn(cells, 0, 204)) << "the open form";
  }
  // (40, 60): symbol 6; (72, 96): symbol 11, one of the compact forms.
  QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(40, 70));
  EXPECT_EQ(lying.GetAdpar(), 6);
  const int lyingPixels = OpaquePixels(lying.Picture());
  EXPECT_GT(lyingPixels, 30);
  RightClick(upright);
  Child<QMenu>("CompPop")->hide();
  Child<QAction>("SymbolItem")->trigger();
  QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(72, 100));
  EXPECT_EQ(upright.GetAdpar(), 11);
  EXPECT_GT(OpaquePixels(upright.Picture()), 30);
  EXPECT_NE(upright.Picture(), lying.Picture());
  // The open form.
  RightClick(upright);
  Child<QMenu>("CompPop")->hide();
  Child<QAction>("SymbolItem")->trigger();
  const Raster closed = upright.Picture();
  QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(10, 210));
  EXPECT_EQ(upright.TypeText(), "open");
  EXPECT_GT(OpaquePixels(upright.Picture()), 30);
  EXPECT_NE(upright.Picture(), closed);
}

// The pickers lie on the diagram, and every window of the program stands above the main
// window: the open-breakers window kept on top where the pickers open would hide a picker's
// title, close mark and left columns. A picker shown then opens clear of it, on the diagram;
// a drag moves it on from there, and the next picker opens where it was left.
TEST_F(ComponentPopupWindowTest, APickerOpensClearOfTheWindowsOverTheDiagram) {
  window->resize(1200, 800);
  TComp& breaker = Place("symbolv_a", 600, 200);
  QWidget* search = Form("TSearchForm");
  search->show();
  search->move(window->View().mapToGlobal(QPoint(0, 380)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(search));
  RightClick(breaker);
  Child<QMenu>("CompPop")->hide();
  Child<QAction>("SymbolItem")->trigger();
  auto* picker = Child<QWidget>("SelectSymbImg");
  ASSERT_TRUE(picker->isVisible());
  const QRect onScreen(picker->mapToGlobal(QPoint(0, 0)), picker->size());
  EXPECT_FALSE(onScreen.intersects(search->frameGeometry())) << picker->x() << "," << picker->y();
  EXPECT_TRUE(window->View().rect().contains(picker->geometry()));

  const QPoint placed = picker->pos();
  QTest::mouseMove(picker, QPoint(30, 8));
  QMouseEvent drag(QEvent::MouseMove, QPointF(40, 12), picker->mapToGlobal(QPointF(40, 12)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(picker, &drag);
  EXPECT_EQ(picker->pos(), placed + QPoint(10, 4));
  QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(40, 70));
  EXPECT_EQ(breaker.GetAdpar(), 6);

  search->hide();
  TComp& switcher = Place("Switch_d", 400, 200);
  RightClick(switcher);
  Child<QMenu>("CompPop")->hide();
  Child<QAction>("SymbolItem")->trigger();
  EXPECT_EQ(Child<QWidget>("SelectBrkrImg")->pos(), placed + QPoint(10, 4));
}

// Deleting any "breaker-2" puts the symbol picker away, whichever symbol it was opened for.
TEST_F(ComponentPopupWindowTest, DeletingABreakerSymbolHidesTheSymbolPicker) {
  TComp& shown = Place("symbolv_a", 400, 200);
  TComp& other = Place("symbolv_a", 500, 200);
  RightClick(shown);
  Child<QMenu>("CompPop")->hide();
  Child<QAction>("SymbolItem")->trigger();
  auto* picker = Child<QWidget>("SelectSymbImg");
  ASSERT_TRUE(picker->isVisible());
  window->DeleteItemClick(&other);
  EXPECT_FALSE(picker->isVisible());
  EXPECT_EQ(picker->pos(), QPoint(-200, -200));
}

// The "&Advanced" menu's "&Filter..." holds the three report filter commands.
TEST_F(ComponentPopupWindowTest, TheFilterCommandsResetAndRestoreTheMarks) {
  TComp& load = Place("Load_d", 400, 200);
  load.PutLabel("L1\xA4");
  ASSERT_NE(Child<QAction>("AdvFilterItem"), nullptr);
  Child<QAction>("ResetItem")->trigger();
  EXPECT_EQ(load.GetLabel().Caption(), "L1");
  Child<QAction>("RestoreItem")->trigger();
  EXPECT_EQ(load.GetLabel().Caption(), "L1\xA4");
}

// The pop-ups of the "&Advanced" and "&Options" menus open at their place in the main
// window, wherever the window stands on the screen.
TEST_F(ComponentPopupWindowTest, MenuPopUpsOpenRelativeToTheMainWindow) {
  window->move(120, 90);
  struct Case {
    const char* item;
    const char* menu;
    QPoint at;
  };
  for (const Case& c : {Case{"AdvFilterItem", "AdvFilterMenu", {250, 32}},
                        Case{"RelayParItem", "RelayParamMenu", {250, 32}},
                        Case{"RelayItem", "ShowNotesMenu", {250, 100}}}) {
    SCOPED_TRACE(c.item);
    Child<QAction>(c.item)->trigger();
    auto* menu = Child<QMenu>(c.menu);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->pos(), window->mapToGlobal(c.at));
    menu->hide();
  }
}

}  // namespace
}  // namespace netprot
