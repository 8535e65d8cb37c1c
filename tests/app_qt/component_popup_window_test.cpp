// The component pop-up menu and the variant pickers on the main window.

#include <gtest/gtest.h>
#include <QAction>
#include <QMenu>
#include <QTest>

#include "model/component.h"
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
