/*
 * Drives the main window's undo, redo, copy, cut, paste, delete and undelete commands and checks
 * what they leave in the diagram and on the screen. Tests send synthetic mouse events to widgets
 * looked up by object name, or call the window's click handlers directly, then read the undo list,
 * the clip list, the last command code and the component list back through small helpers. Some
 * state outlives a single event: the undo button's tag, the copy/cut flag, the band selection and
 * the shown description line. The order of presses, hovers and releases in a test is therefore
 * part of what it checks.
 */
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/qt/main_window.h"
#include "editor/editor_input.h"
#include "model/component/component.h"
#include "model/diagram/undo_record.h"
#include "model/results/calculation_codes.h"
#include "program_window_fixture.h"

namespace netprot {
namespace {

class EditingCommandsTest : public testing::ProgramWindowTest {
 protected:
  void SetUp() override {
    // An ASSERT inside a called function only returns from that function. The wrapper turns its
    // failure into an end of SetUp, and gtest then skips the test body, so no test runs with a
    // null undoEdit.
    ASSERT_NO_FATAL_FAILURE(ProgramWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    undoEdit = window->findChild<QLineEdit*>("UndoEdit");
    ASSERT_NE(undoEdit, nullptr);
  }

  QToolButton* Button(const char* name) { return Child<QToolButton>(name); }
  // Hides the base class's three-argument Place, so tests here give only the position.
  TComp& Place(int x, int y) { return ProgramWindowTest::Place("imped_d", x, y); }
  // An arrow key on the diagram: every component moves, one whole-diagram shift is recorded.
  void Shift() { window->Editor().KeyDown(keys::kLeft, {}); }
  // Only the address is passed on. The tests rely on an undone delete listing the same object
  // again, so a reference taken before the delete still identifies it.
  bool Listed(const TComp& c) { return Diagram().IsListed(&c); }
  // Needs at least one undo record, as back() on an empty list is undefined.
  UndoKind Newest() { return Diagram().Undo().undo.back()->GetUntype(); }
  bool CopyCutFlag() { return Diagram().Editing().overCopyCutFlag; }
  int CommandCode() { return Diagram().Calculation().commandCode; }

  // A band over the diagram from (150, 150) to (400, 400) selects what lies inside.
  void BandSelect() {
    HideComponentMenu();
    QWidget* view = &window->View();
    // The click lands at (700, 500), outside the band, so the press that follows starts from a
    // click on a different spot.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(700, 500));
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(150, 150));
    QTest::mouseMove(view, QPoint(300, 300));
    QTest::mouseMove(view, QPoint(400, 400));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(400, 400));
  }

  // The pointer passes over the widget with no button held.
  static void Hover(QWidget* widget) {
    // The event goes straight to the given widget and is handled before sendEvent returns, so a
    // test can check the effect on its next line. The real pointer does not move and no Leave
    // event reaches the widget hovered before.
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
  }

  QLineEdit* undoEdit = nullptr;
};

TEST_F(EditingCommandsTest, HoldingUndoOverARunOfShiftsUndoesTheWholeRun) {
  struct Case {
    const char* what;
    int shifts;
    bool hold;
    bool multi;  // the held button offers the whole run
    int undone;  // steps the click takes
  };
  // In the run of three, the list holds a delete below three shifts; the held click takes all 3,
  // stops at the delete and leaves "Undo delete". The short click takes 1, leaving two shifts and
  // "Undo move all".
  const Case cases[] = {
      {"short click over shifts", 3, false, false, 1},
      {"held over one shift", 1, true, false, 1},
      {"held over a run of three", 3, true, true, 3},
      {"held with no shift on top", 0, true, false, 1},
  };
  QToolButton* undo = Button("UndoBut");
  // The icon's key stands for its current content: it must differ while a run is offered and be
  // the same again after the click.
  const qint64 single = undo->icon().cacheKey();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Diagram().ClearUndoList();
    TComp& kept = Place(320, 320);
    TComp& deleted = Place(416, 320);
    window->DeleteItemClick(&deleted);
    ASSERT_EQ(Newest(), UndoKind::Delete);
    // Entry i is the position after i shifts, with entry 0 the starting place, so the number of
    // shifts left is also the index of the expected position.
    std::vector<int> lefts{kept.Left()};  // after each shift
    for (int i = 0; i < c.shifts; ++i) {
      Shift();
      lefts.push_back(kept.Left());
    }
    const std::size_t steps = Diagram().Undo().undo.size();

    if (c.hold) {
      QTest::mousePress(undo, Qt::LeftButton);
      // Waiting this way keeps the event loop running, so timers can fire during the hold. The tag
      // and the icon are checked before the release, while the button is still down.
      QTest::qWait(650);
      EXPECT_EQ(window->UndoButTag(), c.multi ? 1 : 0);
      EXPECT_EQ(undo->icon().cacheKey() != single, c.multi);
      QTest::mouseRelease(undo, Qt::LeftButton);
    } else {
      QTest::mouseClick(undo, Qt::LeftButton);
    }
    EXPECT_EQ(undo->icon().cacheKey(), single);
    EXPECT_EQ(Diagram().Undo().undo.size(), steps - c.undone);
    // With no shifts the one step undone is the delete, so nothing is subtracted: 0 - 1 would give
    // -1 and index far outside lefts. With three shifts and a short click it is 3 - 1 = 2.
    const int shiftsLeft = c.shifts - (c.shifts > 0 ? c.undone : 0);
    EXPECT_EQ(kept.Left(), lefts[static_cast<std::size_t>(shiftsLeft)]);
    EXPECT_EQ(Listed(deleted), c.shifts == 0) << "the delete is undone only when it is on top";
    EXPECT_EQ(undoEdit->text().toStdString(), "Undo " + UndoText(Diagram()));
    // In the case without shifts the list was cleared before the components were placed, so "Undo
    // nothing" also requires that placing them records no step.
    EXPECT_EQ(undoEdit->text(), shiftsLeft > 0 ? "Undo move all" : c.shifts > 0 ? "Undo delete" : "Undo nothing");
  }

  // The menu's Undo reads the tag the held button left: the whole run of shifts.
  for (int i = 0; i < 3; ++i) Shift();
  QTest::mousePress(undo, Qt::LeftButton);
  QTest::qWait(650);
  ASSERT_EQ(window->UndoButTag(), 1);
  QTest::mouseRelease(undo, Qt::LeftButton);
  // The release above already undid the first three shifts, so a new run is needed for the menu
  // command to take.
  for (int i = 0; i < 3; ++i) Shift();
  const std::size_t steps = Diagram().Undo().undo.size();
  window->findChild<QAction*>("UndoItem")->trigger();
  EXPECT_EQ(Diagram().Undo().undo.size(), steps - 3);
  EXPECT_EQ(undoEdit->text().toStdString(), "Undo " + UndoText(Diagram()));
}

// The descriptions show below the lowest tool bar row, over no button of the tool bars nor of
// the palette, whose clicks they would take; the pointer leaving the button takes them away.
TEST_F(EditingCommandsTest, HoverShowsTheUndoAndRedoDescriptionsBelowTheToolBar) {
  QToolButton* undo = Button("UndoBut");
  QToolButton* redo = Button("RedoBut");
  ASSERT_TRUE(undoEdit->isHidden());
  Hover(undo);
  ASSERT_TRUE(undoEdit->isVisible());
  EXPECT_EQ(undoEdit->text(), "Undo nothing");
  EXPECT_EQ(undoEdit->palette().color(QPalette::Base), QColor(255, 255, 192));
  EXPECT_EQ(undoEdit->size(), QSize(129, 20));
  int lowestBar = 0;
  for (const QToolBar* bar : window->findChildren<QToolBar*>()) {
    if (!bar->isVisible()) continue;
    // A point at the bar's full height is the first row below it, in window coordinates. The
    // largest such value over the visible bars is where the line must start.
    lowestBar = std::max(lowestBar, bar->mapTo(window.get(), QPoint(0, bar->height())).y());
    for (const QWidget* button : bar->findChildren<QWidget*>()) {
      if (!button->isVisible()) continue;
      EXPECT_FALSE(undoEdit->geometry().intersects(QRect(button->mapTo(window.get(), QPoint(0, 0)), button->size())))
          << button->objectName().toStdString();
    }
  }
  EXPECT_EQ(undoEdit->y(), lowestBar);
  EXPECT_EQ(undoEdit->y(), window->View().geometry().top()) << "at the diagram's top";
  EXPECT_FALSE(undoEdit->geometry().intersects(PaletteInWindow()));
  QEvent leave(QEvent::Leave);
  // Hover never sends a Leave, so the test sends it itself.
  QApplication::sendEvent(undo, &leave);
  EXPECT_TRUE(undoEdit->isHidden());
  Hover(redo);
  EXPECT_TRUE(undoEdit->isVisible());
  QApplication::sendEvent(redo, &leave);
  EXPECT_TRUE(undoEdit->isHidden());
  Hover(undo);

  Place(320, 320);
  Shift();
  // The line is still showing the undo text from the hover before the shift. Moving to the other
  // button without a Leave must change both text and colour.
  Hover(redo);
  EXPECT_EQ(undoEdit->text(), "Redo nothing");
  EXPECT_EQ(undoEdit->palette().color(QPalette::Base), QColor(192, 255, 255));
  Hover(undo);
  EXPECT_EQ(undoEdit->text(), "Undo move all");
  EXPECT_EQ(undoEdit->palette().color(QPalette::Base), QColor(255, 255, 192));

  // Shown in its own colour it keeps its text; hidden and shown again it is refreshed.
  QTest::mouseClick(undo, Qt::LeftButton);
  EXPECT_EQ(undoEdit->text(), "Undo nothing");
  // The line is still shown in the undo colour, so the next hover leaves the old text although
  // there is now a shift to undo.
  Shift();
  Hover(undo);
  EXPECT_EQ(undoEdit->text(), "Undo nothing");
  window->HideUndoEdit();
  EXPECT_TRUE(undoEdit->isHidden());
  Hover(undo);
  EXPECT_TRUE(undoEdit->isVisible());
  EXPECT_EQ(undoEdit->text(), "Undo move all");
  // No hover comes first: the click by itself switches the line from the undo to the redo text.
  QTest::mouseClick(redo, Qt::LeftButton);
  EXPECT_EQ(undoEdit->text(), "Redo nothing");
}

// The undo description stays until the pointer moves over the zoomed diagram's picture.
TEST_F(EditingCommandsTest, ThePointerOverTheZoomedDiagramHidesTheUndoDescription) {
  Place(320, 320);
  Child<QAction>("DiagrMenu")->trigger();
  QWidget* zoom = Form("TDiagramForm");
  ASSERT_NE(zoom, nullptr);
  Hover(Button("UndoBut"));
  ASSERT_TRUE(undoEdit->isVisible());
  // The undo button got no Leave, so only the move over the zoomed diagram can have hidden the
  // line.
  Hover(zoom);
  EXPECT_TRUE(undoEdit->isHidden());
}

// The longest descriptions show whole: the line widens for them.
TEST_F(EditingCommandsTest, TheUndoDescriptionShowsWhole) {
  const TComp& c = Place(320, 320);
  QWidget* view = &window->View();
  const QPoint middle(c.Left() + c.Width() / 2, c.Top() + c.Height() / 2);
  // Dragging a single component by (32, 16) records the step whose description is the long text
  // needed here.
  QTest::mousePress(view, Qt::LeftButton, {}, middle);
  QTest::mouseMove(view, middle + QPoint(16, 8));
  QTest::mouseMove(view, middle + QPoint(32, 16));
  QTest::mouseRelease(view, Qt::LeftButton, {}, middle + QPoint(32, 16));
  ASSERT_EQ(Newest(), UndoKind::MoveOne);
  Hover(Button("UndoBut"));
  ASSERT_EQ(undoEdit->text(), "Undo move one component");
  undoEdit->grab();  // lays the text out as it is shown
  // With the caret after the last letter, the text has not scrolled out at the left.
  const int caret = undoEdit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
  // A text 150 pixels wide in a line of 129 would scroll left and put the caret at 129 at most,
  // failing this check. The next one keeps the end of the text inside the line.
  EXPECT_GE(caret, QFontMetrics(undoEdit->font()).horizontalAdvance(undoEdit->text()));
  EXPECT_LE(caret, undoEdit->width());
}

TEST_F(EditingCommandsTest, CopyAndCutRunOnReleaseAndKeepTheFlagWhileThePointerIsOnThem) {
  TComp& a = Place(208, 208);
  TComp& b = Place(304, 304);
  BandSelect();
  ASSERT_EQ(window->Editor().GetSelection().List().size(), 2u);
  QToolButton* copy = Button("CopyBut");
  QToolButton* cut = Button("CutBut");
  QToolButton* paste = Button("PasteBut");

  // The press only raises the flag; the copy itself runs on the release, which also clears the
  // flag.
  QTest::mousePress(copy, Qt::LeftButton);
  EXPECT_TRUE(CopyCutFlag());
  EXPECT_TRUE(Diagram().Editing().clipList.empty()) << "nothing is copied before the release";
  QTest::mouseRelease(copy, Qt::LeftButton);
  EXPECT_FALSE(CopyCutFlag());
  EXPECT_EQ(CommandCode(), CommandCodes::Copy);
  EXPECT_FALSE(Diagram().Editing().clipList.empty());

  // Over copy or cut the flag is set; over paste or the bare tool bar it is cleared.
  QWidget* bar = window->findChild<QToolBar*>("EditBar");
  ASSERT_NE(bar, nullptr);
  for (QWidget* over : {static_cast<QWidget*>(copy), static_cast<QWidget*>(cut)}) {
    SCOPED_TRACE(over->objectName().toStdString());
    Hover(over);
    EXPECT_TRUE(CopyCutFlag());
    Hover(paste);
    EXPECT_FALSE(CopyCutFlag());
    Hover(over);
    // The event is addressed to the bar itself, so it counts as the bare tool bar even if a button
    // lies at its centre.
    Hover(bar);
    EXPECT_FALSE(CopyCutFlag());
    // This part is skipped when the window has no such button.
    if (QWidget* selectAll = window->findChild<QWidget*>("PanBut")) {
      Hover(over);
      Hover(selectAll);
      EXPECT_FALSE(CopyCutFlag());
    }
  }

  const int before = Diagram().NumberOfComponents();
  BandSelect();
  QTest::mousePress(cut, Qt::LeftButton);
  EXPECT_TRUE(CopyCutFlag());
  EXPECT_EQ(Diagram().NumberOfComponents(), before);
  QTest::mouseRelease(cut, Qt::LeftButton);
  EXPECT_FALSE(CopyCutFlag());
  EXPECT_EQ(CommandCode(), CommandCodes::Cut);
  EXPECT_EQ(Diagram().NumberOfComponents(), before - 2);
  EXPECT_FALSE(Listed(a));
  EXPECT_FALSE(Listed(b));

  // The cut's release cleared the flag. Hovering sets it again, so that the check after the paste
  // shows the paste clearing it.
  Hover(cut);
  QTest::mouseClick(paste, Qt::LeftButton);
  EXPECT_EQ(CommandCode(), CommandCodes::Paste);
  EXPECT_FALSE(CopyCutFlag());
  EXPECT_EQ(Diagram().NumberOfComponents(), before);
  EXPECT_EQ(Newest(), UndoKind::Paste);
}

TEST_F(EditingCommandsTest, CopyGivesTheKeyboardBackToTheFirstShownRelayWindow) {
  Place(208, 208);
  BandSelect();
  QWidget* mho = window->ProgramWindow("TDistrel");
  QWidget* polygon = window->ProgramWindow("TPolyRel");
  ASSERT_NE(mho, nullptr);
  ASSERT_NE(polygon, nullptr);
  // This window is shown first, yet the other one is expected to get the keyboard: the order of
  // showing does not decide.
  polygon->show();
  mho->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(mho));
  window->activateWindow();
  // Showing the relay windows may already have made one of them active. The main window must be
  // active before the copy, or the check after it would prove nothing.
  ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == window.get(); }));

  QTest::mouseClick(Button("CopyBut"), Qt::LeftButton);
  EXPECT_EQ(CommandCode(), CommandCodes::Copy);
  EXPECT_TRUE(QTest::qWaitFor([mho] { return QApplication::activeWindow() == mho; }, 1000));

  // With no relay window shown the keyboard stays where it was.
  mho->hide();
  polygon->hide();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == window.get(); }));
  QTest::mouseClick(Button("CopyBut"), Qt::LeftButton);
  // Activation arrives through the event loop, so a wrong one gets time to show up before the
  // check.
  QTest::qWait(50);
  EXPECT_EQ(QApplication::activeWindow(), window.get());
}

TEST_F(EditingCommandsTest, PopupDeleteTakesTheShownGroupElseTheOneComponent) {
  TComp& a = Place(208, 208);
  TComp& b = Place(304, 304);
  // Lies right of the band's edge at x = 400, so it is not in the group.
  TComp& c = Place(600, 208);
  BandSelect();
  ASSERT_TRUE(window->Editor().Overlays().movingImage.has_value());
  // The menu's component is only one of the two selected, yet both must go because the group's
  // image is shown. The image goes with them, which lets the later delete of a single component
  // take just that one.
  window->DeleteItemClick(&a);
  EXPECT_FALSE(Listed(a));
  EXPECT_FALSE(Listed(b));
  EXPECT_TRUE(Listed(c));
  EXPECT_FALSE(window->Editor().Overlays().movingImage.has_value());

  window->UnDelItemClick();
  EXPECT_EQ(CommandCode(), CommandCodes::Undelete);
  EXPECT_TRUE(Listed(a));
  EXPECT_TRUE(Listed(b));

  // No group shown: only the component the menu was opened on.
  window->DeleteItemClick(&c);
  EXPECT_TRUE(Listed(a));
  EXPECT_TRUE(Listed(b));
  EXPECT_FALSE(Listed(c));
}

TEST_F(EditingCommandsTest, UndeleteExplainsItselfWhenPointedAt) {
  auto* item = window->findChild<QAction*>("UnDelItem");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->toolTip(), "Undelete recently deleted component(s)");
  // Guards the front() below, which needs at least one entry. The cast then gives null if the
  // first object is not a menu.
  ASSERT_FALSE(item->associatedObjects().isEmpty());
  auto* menu = qobject_cast<QMenu*>(item->associatedObjects().front());
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->toolTipsVisible()) << "a menu shows its items' hints only when asked to";
}

TEST_F(EditingCommandsTest, ActivatingTheMainWindowEnablesTheClipboardButtons) {
  const char* names[] = {"CopyBut", "CutBut", "PasteBut"};
  // Disabled by hand first, so that finding the buttons enabled at the end can only come from the
  // activation.
  for (const char* name : names) Button(name)->setEnabled(false);
  // A disabled button takes no press.
  QTest::mousePress(Button("CopyBut"), Qt::LeftButton);
  EXPECT_FALSE(CopyCutFlag());
  QTest::mouseRelease(Button("CopyBut"), Qt::LeftButton);
  EXPECT_NE(CommandCode(), CommandCodes::Copy);

  // Sent directly to the window, so the result does not depend on the window system granting
  // activation.
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(window.get(), &activate);
  for (const char* name : names) EXPECT_TRUE(Button(name)->isEnabled()) << name;
}

}  // namespace
}  // namespace netprot
