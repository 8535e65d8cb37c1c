// The locate, find and search windows in the program: the open-breakers button lists the
// open breakers, a chosen row brings its component into view, "Open &Breakers" reads a
// label file, and a deleted component leaves the lists.

#include <gtest/gtest.h>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <fstream>

#include "app/qt/locate_forms.h"
#include "program_window_fixture.h"

namespace netprot {
namespace {

class LocateWindowsTest : public testing::ProgramWindowTest {
 protected:
  QTableWidget* Grid(const char* windowClass) { return Form(windowClass)->findChild<QTableWidget*>("LocateGrid"); }
  QString Cell(const char* windowClass, int row, int column) {
    QTableWidgetItem* item = Grid(windowClass)->item(row, column);
    return item != nullptr ? item->text() : QString();
  }
};

TEST_F(LocateWindowsTest, TheBreakerButtonListsOpenBreakersAndADeletedOneLeaves) {
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  window->resize(1000, 700);
  TComp& open = Place("Switch_d", 29, 300);
  open.PutLabel("B1");
  TComp& closed = Place("Switch_d", 400, 300);
  closed.PutLabel("B2");
  closed.SetTypeText("wire");
  auto* breakerBut = Child<QToolButton>("BreakerBut");
  breakerBut->click();
  ASSERT_TRUE(Form("TLocateForm")->isVisible());
  EXPECT_EQ(Form("TLocateForm")->windowTitle(), "Open breakers");
  EXPECT_EQ(Cell("TLocateForm", 0, 1), "B1");
  EXPECT_EQ(Cell("TLocateForm", 1, 1), "");

  // A component that leaves the diagram leaves the list.
  CompHandle gone = &open;
  Diagram().ReallyDeleteComp(gone);
  EXPECT_EQ(Cell("TLocateForm", 0, 1), "");

  // Raising the button hides the windows.
  breakerBut->click();
  EXPECT_FALSE(Form("TLocateForm")->isVisible());
}

// Closing the window of the component menu's find or copy-parameters mode ends the mode,
// as a second press on the menu's button would; the breaker button is free again.
TEST_F(LocateWindowsTest, HidingTheLocateWindowEndsTheMenusLocateMode) {
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  for (int button : {45, 60}) {  // the find and the copy-parameters buttons, from the right
    SCOPED_TRACE(button);
    ComponentMenu& menu = window->Menu();
    menu.MouseDown(menu.Width() - button, 1);
    ASSERT_TRUE(Diagram().Editing().locate.paletteLocate);
    ASSERT_TRUE(Form("TLocateForm")->isVisible());
    ASSERT_FALSE(Child<QToolButton>("BreakerBut")->isEnabled());
    Form("TLocateForm")->hide();
    EXPECT_FALSE(Diagram().Editing().locate.paletteLocate);
    EXPECT_FALSE(Diagram().Editing().locate.find);
    EXPECT_FALSE(Diagram().Editing().locate.copyParameters);
    EXPECT_TRUE(Child<QToolButton>("BreakerBut")->isEnabled());
  }
}

TEST_F(LocateWindowsTest, AChosenRowCentresItsComponent) {
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  window->resize(1000, 700);
  TComp& open = Place("Switch_d", 29, 300);
  open.PutLabel("B1");
  Child<QToolButton>("BreakerBut")->click();
  // Choosing the row brings the breaker into view as one "move all" step.
  const std::size_t steps = Diagram().Undo().undo.size();
  QTableWidget* grid = Grid("TLocateForm");
  Form("TLocateForm")->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form("TLocateForm")));
  grid->setCurrentCell(1, 1);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(0, 1)).center());
  EXPECT_GT(open.Left(), 29);
  ASSERT_EQ(Diagram().Undo().undo.size(), steps + 1);
}

TEST_F(LocateWindowsTest, OpenBreakersReadsTheChosenLabelFile) {
  TComp& b1 = Place("Switch_d", 100, 100);
  b1.PutLabel("B1");
  b1.SetTypeText("wire");
  const std::string file = (dir.path() + "/open.txt").toStdString();
  std::ofstream(file, std::ios::binary) << "B1\r\n";
  window->SetLabelFileChooser([&file](const QString&) { return std::optional<std::filesystem::path>(file); });
  Child<QAction>("BreakerItem")->trigger();
  EXPECT_EQ(b1.TypeText(), "Breaker");
  EXPECT_TRUE(Diagram().Modified());
}

}  // namespace
}  // namespace netprot
