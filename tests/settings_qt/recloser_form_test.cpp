// The recloser, copy-group and PGQ help windows in the running program.

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <functional>
#include <vector>

#include "model/kinds/relays.h"
#include "overcurrent/curve_catalogue.h"
#include "platform/qt/qt_text.h"
#include "program_window_fixture.h"
#include "settings/fuse_picker.h"
#include "settings/qt/char_form.h"
#include "settings/qt/copy_group_form.h"
#include "settings/qt/pgq_help_form.h"
#include "settings/qt/recloser_form.h"

namespace netprot {
namespace {

// Drives the program's windows with simulated clicks and keys, then checks the grid's cells and
// the parameters stored in the relay. SetUp shows the main window, looks up the recloser and copy
// windows, turns on RCBox and places one relay. Most tests then click that relay, which opens the
// recloser window on it, and work on from there. Windows and controls are found by object name, so
// renaming one of them breaks the lookups here.
class RecloserFormTest : public testing::ProgramWindowTest {
 protected:
  void SetUp() override {
    // A fatal failure inside the base SetUp only returns from that function; the wrapper makes
    // this one stop as well, before it uses a window that is not there.
    ASSERT_NO_FATAL_FAILURE(ProgramWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    form = qobject_cast<TRecloserForm*>(window->ProgramWindow("TRecloserForm"));
    copy = qobject_cast<TCopyGroupForm*>(window->ProgramWindow("TCopyGroupForm"));
    ASSERT_NE(form, nullptr);
    ASSERT_NE(copy, nullptr);
    window->findChild<QAction*>("RCBox")->setChecked(true);
    relay = &Place("RCrelay_d", 300, 200);
    // GetStrtPro() returns something callable that takes the relay, which is why the relay appears
    // twice.
    relay->GetStrtPro()(*relay);
  }
  QTableWidget& Grid() { return *form->findChild<QTableWidget*>("ValueGrid"); }
  std::string Cell(int row, int col) { return FromQString(Grid().item(row, col)->text()); }
  void ClickCell(int row, int col) {
    QTableWidget& grid = Grid();
    // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to the
    // table itself. The cell must have an item, because the rectangle is taken from it.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(row, col)).center());
  }
  QAction* Item(QWidget* owner, const char* name) {
    auto* item = owner->findChild<QAction*>(name);
    // ASSERT_NE cannot be used in a function that returns a value, so a missing action is reported
    // by name and null is still returned.
    EXPECT_NE(item, nullptr) << name;
    return item;
  }

  TRecloserForm* form = nullptr;
  TCopyGroupForm* copy = nullptr;
  TComp* relay = nullptr;
};

// Follows one curve choice all the way: the click on the cell opens the picture, the click on the
// picture closes it, and both the cell and relay parameter 3 change before OK is pressed.
TEST_F(RecloserFormTest, AClickedRelayIsSetWithTheCodePicture) {
  // Set before the click on the relay, because the cells are read as soon as the window opens.
  // Parameter 2 belongs to column 2 of the curve row, where blanks are expected for 43.
  relay->PutPar(2, 43.0f);
  Click(*relay);
  ASSERT_TRUE(form->isVisible());
  EXPECT_EQ(Cell(2, 1), " 101-A ");
  EXPECT_EQ(Cell(2, 2), "   ");
  EXPECT_EQ(Cell(1, 4), "C2");
  ClickCell(2, 3);
  QWidget* panel = form->findChild<QWidget*>("CurvePanel");
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->isVisible());
  auto* image = form->findChild<QWidget*>("CurveImage");
  QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(40, 20));  // code 8
  EXPECT_FALSE(panel->isVisible()) << "closed after the choice";
  EXPECT_EQ(Cell(2, 3), " 111-8+");
  EXPECT_EQ(relay->GetPar(3), 8.0f) << "applied at once";
  EXPECT_TRUE(form->isVisible());
  QTest::mouseClick(form->findChild<QPushButton*>("OKBut"), Qt::LeftButton);
  EXPECT_FALSE(form->isVisible());
}

// A curve code or show choice picked leaves the keyboard in the grid, on the cell picked
// for: the next key moves in the grid, not among the window's buttons.
TEST_F(RecloserFormTest, APickerLeavesTheKeyboardInTheGrid) {
  Click(*relay);
  ASSERT_TRUE(form->isVisible());
  form->activateWindow();
  // Activation is asynchronous, and QApplication::focusWidget() reports the focus of the active
  // window, so the focus checks below need this wait.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form; }));
  const int showRow = 23;
  const struct {
    int row;
    const char* picker;
    // The choices return void because ASSERT_TRUE leaves its function with a bare return. That
    // ends only the lambda, so the loop wraps the call in ASSERT_NO_FATAL_FAILURE.
    std::function<void()> pick;
  } pickers[] = {
      {2, "code picture",
       [&] { QTest::mouseClick(form->findChild<QWidget*>("CurveImage"), Qt::LeftButton, {}, QPoint(40, 20)); }},
      {showRow, "show choice", [&] {
         auto* panel = form->findChild<QListWidget*>("ShowPanel");
         ASSERT_TRUE(panel->isVisible());
         QTest::mouseClick(panel->viewport(), Qt::LeftButton, {}, panel->visualItemRect(panel->item(1)).center());
       }}};
  for (const auto& picker : pickers) {
    SCOPED_TRACE(picker.picker);
    ClickCell(picker.row, 3);
    ASSERT_NO_FATAL_FAILURE(picker.pick());
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), &Grid());
    // The key is sent straight to the grid, so it proves the current cell and not the focus, which
    // the line above checks. From row 2 it must reach row 3, and from row 23 row 24, both in
    // column 3.
    QTest::keyClick(&Grid(), Qt::Key_Down);
    EXPECT_EQ(Grid().currentRow(), picker.row + 1);
    EXPECT_EQ(Grid().currentColumn(), 3);
  }
  // The show choice made second must leave the curve picked first in place.
  EXPECT_EQ(Cell(2, 3), " 111-8+");
}

// The texts grid names its rows in bold, in their elements' colours.
TEST_F(RecloserFormTest, TheTextsGridNamesItsRowsInBold) {
  Click(*relay);
  ASSERT_TRUE(form->isVisible());
  Item(form, "ParamItem")->trigger();
  auto* texts = form->findChild<QTableWidget*>("LabelGrid");
  ASSERT_TRUE(texts->isVisible());
  // One colour serves four rows through r / 4: rows 0 to 3 are red, 4 to 7 dark green and 8 to 11
  // blue. A grid of more than 12 rows would need another entry here.
  const QColor colours[] = {Qt::red, Qt::darkGreen, Qt::blue};
  for (int r = 0; r < texts->rowCount(); ++r) {
    for (int c : {0, 1}) {
      EXPECT_TRUE(texts->item(r, c)->font().bold()) << r << ' ' << c;
      EXPECT_EQ(texts->item(r, c)->foreground().color(), colours[r / 4]) << r << ' ' << c;
    }
    EXPECT_FALSE(texts->item(r, 2)->font().bold()) << r;
  }
}

// "Save As" of a curve without public data says so and writes no file.
TEST_F(RecloserFormTest, SaveAsOfACurveWithoutData) {
  Click(*relay);
  ASSERT_TRUE(Item(form, "SaveAsItem")->isVisible());
  ClickCell(3, 1);
  const std::filesystem::path file = dir.filePath("rc.txt").toStdString();
  std::string told;
  // The chooser and the informer stand in for dialogs that would wait for a user. The chooser does
  // offer a path, so a missing file cannot be put down to a cancelled choice.
  form->SetFileChooser([&] { return std::optional<std::filesystem::path>(file); });
  form->SetInformer([&](const std::string& text) { told = text; });
  Item(form, "SaveAsItem")->trigger();
  EXPECT_EQ(told, kNoPublicCurveData);
  EXPECT_FALSE(std::filesystem::exists(file));
}

// "Copy" of the group menu opens the copy window on the relay: OK without a group is an
// error until the timer turns the caption back.
TEST_F(RecloserFormTest, TheCopyWindowCopiesTheGroupShown) {
  Click(*relay);
  Item(form, "CopyItem")->trigger();
  ASSERT_TRUE(copy->isVisible());
  EXPECT_TRUE(copy->findChild<QCheckBox*>("ParamBox")->isVisible());
  auto* ok = copy->findChild<QPushButton*>("OKBut");
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_EQ(ok->text(), "error");
  // qWaitFor keeps the event loop running, without which the timer could not fire; it gives up
  // after 3000 ms.
  EXPECT_TRUE(QTest::qWaitFor([&] { return ok->text() == "OK"; }, 3000));
  // Entered while the copy window is already open, so the copy must take the value the relay's
  // window holds when OK is pressed: 75 arrives as parameter 7 of group 4.
  form->Rules().EditCell(1, 3, "75");
  QTest::mouseClick(copy->findChild<QRadioButton*>("Group4But"), Qt::LeftButton);
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_EQ(ok->text(), "copied");
  EXPECT_EQ(relay->GetParOfParGroup(7, 4), 75.0f);
  // Cancel takes back the copy already made, so the parameter returns to 0; closing the window is
  // left to CloseBut.
  QTest::mouseClick(copy->findChild<QPushButton*>("CancelBut"), Qt::LeftButton);
  EXPECT_EQ(relay->GetParOfParGroup(7, 4), 0.0f);
  QTest::mouseClick(copy->findChild<QPushButton*>("CloseBut"), Qt::LeftButton);
  EXPECT_FALSE(copy->isVisible());
}

// The group buttons stand one below the other at the window's left edge, 16 apart from 8,
// before a group is chosen (nothing beside them) as after; Down and Up step through the
// groups.
TEST_F(RecloserFormTest, TheHelpWindowStepsThroughTheGroups) {
  auto* help = qobject_cast<TPQHelpForm*>(window->ProgramWindow("TPQHelpForm"));
  ASSERT_NE(help, nullptr);
  help->show();
  const auto buttonPlaces = [help] {
    std::vector<QPoint> places;
    // Button names count from 1 while the places checked below count from 0: Group11But is entry
    // 10 and stands at 8 + 16 * 10 = 168.
    for (int n = 1; n <= 11; ++n) places.push_back(help->findChild<QToolButton*>(QString("Group%1But").arg(n))->pos());
    return places;
  };
  const std::vector<QPoint> before = buttonPlaces();
  for (int n = 0; n < 11; ++n) EXPECT_EQ(before[static_cast<std::size_t>(n)], QPoint(8, 8 + 16 * n)) << n + 1;
  QTest::mouseClick(help->findChild<QToolButton*>("Group11But"), Qt::LeftButton);
  EXPECT_EQ(help->ShownGroup(), 11);
  EXPECT_EQ(buttonPlaces(), before);
  auto* range = help->findChild<QLineEdit*>("RangeEdit");
  EXPECT_EQ(range->text(), "time multiplier (Curve_Multiplier) range: 1 - 100  ( B in the parameter window)");
  // Stepping differs at the two ends: Down from group 11 wraps round to 1, but Up from 1 stays
  // there.
  QTest::keyClick(help, Qt::Key_Down);
  EXPECT_EQ(help->ShownGroup(), 1) << "after GE Motor comes IEC";
  EXPECT_TRUE(help->findChild<QToolButton*>("Group1But")->isChecked());
  QTest::keyClick(help, Qt::Key_Up);
  EXPECT_EQ(help->ShownGroup(), 1) << "nothing before IEC";
}

// A user-defined relay's curve cell opens the user characteristics window on its column:
// the typed points reach the relay on its "apply", and the recloser window's OK closes it.
TEST_F(RecloserFormTest, TheCurveCellOfAUserDefinedRelayOpensItsTable) {
  window->findChild<QAction*>("UDBox")->setChecked(true);
  TComp& ud = Place("UDrelay_d", 420, 200);
  ud.GetStrtPro()(ud);
  // Gives column 1 a catalogue curve while column 3 stays user-defined, so one relay shows both
  // kinds of curve cell.
  ud.PutPar(1, 3006.0f);
  Click(ud);
  ASSERT_TRUE(form->isVisible());
  EXPECT_EQ(Cell(2, 1), " " + FuseCode("3006")) << "a catalogue curve";
  EXPECT_EQ(Grid().item(2, 1)->font().pointSize(), 7);
  EXPECT_EQ(Cell(2, 3), " userdef");
  auto* table = qobject_cast<TCharForm*>(window->ProgramWindow("TCharForm"));
  ASSERT_NE(table, nullptr);
  ASSERT_FALSE(table->isVisible());

  ClickCell(2, 3);
  ASSERT_TRUE(table->isVisible());
  EXPECT_EQ(In<QMenu>(table, "IDMenu")->title(), "            User defined relay module  51G C1");
  QTableWidget& points = *In<QTableWidget>(table, "CharGrid");
  Type(points, 1, 1, "2");
  Type(points, 1, 2, "30");
  Type(points, 2, 1, "10");
  Type(points, 2, 2, "0.5");
  QTest::mouseClick(In<QPushButton>(table, "ApplyBut"), Qt::LeftButton);
  // Points lie in the table slots as consecutive pairs. The first, 2 and 30, takes offsets 0 and
  // 1, so the second, 10 and 0.5, is found at offsets 2 and 3. The 3 passed to the slot functions
  // is the column clicked.
  EXPECT_EQ(ud.GetPar(UserCurveTableSlot(3) + 2), 10.0f);
  EXPECT_EQ(ud.GetPar(UserCurveTableSlot(3) + 3), 0.5f);
  EXPECT_EQ(ud.GetPar(UserCurveMarkedPointSlot(3)), 2.0f);
  EXPECT_TRUE(form->isVisible());

  QTest::mouseClick(form->findChild<QPushButton*>("OKBut"), Qt::LeftButton);
  EXPECT_FALSE(table->isVisible());
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(ud.GetPar(UserCurveTableSlot(3) + 2), 10.0f) << "the relay holds the points";
}

}  // namespace
}  // namespace netprot
