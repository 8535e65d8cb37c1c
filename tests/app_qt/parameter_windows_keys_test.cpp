// The parameter windows in the running program: the help note that "Hint" shows is used
// without closing the window, and the Delete key of a parameter window deletes on the
// diagram while none of its controls has the keyboard.

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <string_view>

#include "model/component/component.h"
#include "program_window_fixture.h"

namespace netprot {
namespace {

class ParameterWindowsKeysTest : public testing::ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
  }
  // The window loses the activation while the pointer is at `pointer` (global), as a press
  // there does.
  static void LeaveWith(QWidget* form, QPoint pointer) {
    QCursor::setPos(pointer);
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(form, &deactivate);
  }
};

TEST_F(ParameterWindowsKeysTest, TheHintNoteIsUsedWithoutClosingTheWindow) {
  TComp& load = Place("Load_d", 304, 304);
  Click(load);
  QWidget* form = Form("TGridForm");
  ASSERT_TRUE(form->isVisible());
  QTest::mouseClick(In<QPushButton>(form, "HintBut"), Qt::LeftButton);
  auto* note = Child<QPlainTextEdit>("HelpNoteMemo");
  ASSERT_TRUE(note->isVisible());

  // A press on the note's body, and its drag, leave the window as it is.
  LeaveWith(form, note->mapToGlobal(note->rect().center()));
  EXPECT_TRUE(form->isVisible());
  QWidget* body = note->viewport();
  const QPoint before = note->pos();
  QTest::mousePress(body, Qt::LeftButton, {}, QPoint(100, 100));
  QTest::mouseMove(body, QPoint(130, 90));
  QTest::mouseRelease(body, Qt::LeftButton, {}, QPoint(130, 90));
  EXPECT_EQ(note->pos(), before + QPoint(30, -10));
  // So does a press on its close corner, which hides the note.
  LeaveWith(form, note->mapToGlobal(QPoint(6, 6)));
  EXPECT_TRUE(form->isVisible());
  QTest::mouseClick(body, Qt::LeftButton, {}, body->mapFrom(note, QPoint(6, 6)));
  EXPECT_FALSE(note->isVisible());
  EXPECT_TRUE(form->isVisible());

  // Left for anywhere else the window stores and goes.
  LeaveWith(form, window->View().mapToGlobal(QPoint(5, 5)));
  EXPECT_FALSE(form->isVisible());
}

// The line window waits while its note is read beside it, but not for a click on another
// line, and not once the note is closed at its corner.
TEST_F(ParameterWindowsKeysTest, TheLineWindowWaitsForItsNoteOnlyWhileItShows) {
  TComp& first = Place("Trline_d", 304, 304);
  first.PutLabel("L1");
  TComp& second = Place("Trline_d", 496, 304);
  second.PutLabel("L2");
  Click(first);
  QWidget* form = Form("TTrLineForm");
  ASSERT_TRUE(form->isVisible());
  auto* note = Child<QPlainTextEdit>("HelpNoteMemo");
  QTest::mouseClick(In<QPushButton>(form, "HelpBut"), Qt::LeftButton);
  ASSERT_TRUE(note->isVisible());
  LeaveWith(form, note->mapToGlobal(note->rect().center()));
  ASSERT_TRUE(form->isVisible());

  Click(second);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "L2") << "the clicked line on show";

  QTest::mouseClick(In<QPushButton>(form, "HelpBut"), Qt::LeftButton);
  ASSERT_TRUE(note->isVisible());
  QWidget* body = note->viewport();
  QTest::mouseClick(body, Qt::LeftButton, {}, body->mapFrom(note, QPoint(6, 6)));
  ASSERT_FALSE(note->isVisible());
  EXPECT_FALSE(second.GetipMod()->GetpHelp()->visible) << "closed, also after the release";
  LeaveWith(form, window->View().mapToGlobal(QPoint(5, 5)));
  EXPECT_FALSE(form->isVisible());
}

// The note a window's "Hint" shows goes with that window: shown for one component, the window
// then showing another of its kinds, closed with OK the window takes the note along, which then
// does not cover the windows opened next.
TEST_F(ParameterWindowsKeysTest, EveryHintNoteGoesWithTheWindowThatShowedIt) {
  struct Case {
    const char* image;
    const char* next;  // another kind of component the window shows
    const char* windowClass;
    const char* box = nullptr;  // the "parameter windows" box that lets it open
  };
  const Case cases[] = {{"trafoyy_d", "Load_d", "TGridForm"},
                        {"PGQrelay_d", "EMrelay_d", "TPQForm"},
                        {"RCrelay_d", "UDrelay_d", "TRecloserForm", "RCBox"}};
  auto* note = Child<QPlainTextEdit>("HelpNoteMemo");
  int x = 304;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.windowClass);
    if (c.box != nullptr) Child<QAction>(c.box)->setChecked(true);
    TComp& component = Place(c.image, x += 96, 304);
    TComp& next = Place(c.next, x, 400);
    Click(component);
    QWidget* form = Form(c.windowClass);
    ASSERT_TRUE(form->isVisible());
    QTest::mouseClick(In<QPushButton>(form, "HintBut"), Qt::LeftButton);
    ASSERT_TRUE(note->isVisible());
    ASSERT_TRUE(note->toPlainText().startsWith(ToQString("(X) " + component.GetipMod()->GetComNam())));
    Click(next);
    ASSERT_TRUE(form->isVisible());
    QTest::mouseClick(In<QPushButton>(form, "OKBut"), Qt::LeftButton);
    ASSERT_FALSE(form->isVisible());
    EXPECT_FALSE(note->isVisible());
    EXPECT_FALSE(component.GetipMod()->GetpHelp()->visible) << "no longer on show for its type";
  }
}

// The Delete key that reaches a parameter or settings window while none of its controls has
// the keyboard deletes the clicked component on the diagram; the parameter window goes without
// storing, the feeder, line and settings windows go with their component. A Delete typed in
// a control is the control's: a grid with a cell chosen and no edit open, a button, leave the
// component where it is.
TEST_F(ParameterWindowsKeysTest, TheDeleteKeyOfAParameterWindowDeletesOnTheDiagram) {
  struct Case {
    const char* image;
    const char* windowClass;
    const char* box = nullptr;     // the "parameter windows" box that lets it open
    const char* opener = nullptr;  // the button of the first window that shows this one
  };
  const Case cases[] = {{"Load_d", "TGridForm"},
                        {"trafoyy_d", "TGridForm", "Trafo2wBox"},
                        {"feeder_d", "TFeederForm", "FeedBox"},
                        {"Trline_d", "TTrLineForm"},
                        {"mutual8_d", "TLineDataForm", "TLBox"},
                        {"mutual8_d", "TMutualDataForm", "TLBox", "MutualBut"},
                        {"CurrTrafo_d", "TCTForm", "CTBox"},
                        {"CTspec_d", "TSummingForm", "CTBox"},
                        {"PGQrelay_d", "TPQForm"}};
  int x = 304;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.windowClass);
    if (c.box != nullptr) Child<QAction>(c.box)->setChecked(true);
    TComp& component = Place(c.image, x += 96, 304);
    Click(component);
    if (c.opener != nullptr) QTest::mouseClick(In<QPushButton>(Form("TLineDataForm"), c.opener), Qt::LeftButton);
    QWidget* form = Form(c.windowClass);
    ASSERT_TRUE(form->isVisible());
    ASSERT_TRUE(Diagram().IsListed(&component));

    // A grid with a cell chosen (the window's first one that takes the keyboard), else a button.
    QWidget* control = nullptr;
    for (QTableWidget* grid : form->findChildren<QTableWidget*>())
      if (control == nullptr && grid->isVisible() && grid->isEnabled()) {
        grid->setCurrentCell(0, grid->columnCount() - 1);
        control = grid;
      }
    for (QPushButton* button : form->findChildren<QPushButton*>())
      if (control == nullptr && button->isVisible() && button->isEnabled()) control = button;
    ASSERT_NE(control, nullptr);
    control->setFocus();
    ASSERT_EQ(form->focusWidget(), control);
    QTest::keyClick(control, Qt::Key_Delete);
    EXPECT_TRUE(Diagram().IsListed(&component)) << "deleted from " << control->metaObject()->className();
    ASSERT_TRUE(form->isVisible());

    control->clearFocus();
    ASSERT_EQ(form->focusWidget(), nullptr);
    QTest::keyClick(form, Qt::Key_Delete);
    EXPECT_FALSE(Diagram().IsListed(&component));
    EXPECT_TRUE(Diagram().IsHidden(&component)) << "kept for undo";
    if (std::string_view(c.windowClass) != "TSummingForm") {
      EXPECT_FALSE(form->isVisible());
    }
    form->hide();
  }
  // With no component open on the diagram the key does nothing.
  const std::size_t count = Diagram().Lists().components.size();
  QTest::keyClick(Form("TGridForm"), Qt::Key_Delete);
  EXPECT_EQ(Diagram().Lists().components.size(), count);
}

}  // namespace
}  // namespace netprot
