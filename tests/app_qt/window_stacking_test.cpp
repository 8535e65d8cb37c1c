#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/qt/qt_dialogs.h"
#include "reports/qt/report_form.h"
#include "program_window_fixture.h"

namespace netprot {
namespace {

// Which windows stand above which: owned windows above their owner, questions and file dialogs
// above every window and beside the window the user works in.
class WindowStackingTest : public testing::ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
  }

  // The screen boxes of what the user types in or presses in the window.
  static std::vector<QRect> FieldsOf(const QWidget& form) {
    std::vector<QRect> fields;
    for (const QWidget* field : form.findChildren<QWidget*>()) {
      if (!field->isVisible() || field->isWindow() || qobject_cast<const QLabel*>(field) != nullptr ||
          !field->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty())
        continue;
      fields.emplace_back(field->mapToGlobal(QPoint(0, 0)), field->size());
    }
    return fields;
  }
  static void ExpectClearOf(const QRect& box, const QWidget& form) {
    for (const QRect& field : FieldsOf(form))
      EXPECT_FALSE(box.intersects(field)) << box.x() << "," << box.y() << " " << box.width() << "x" << box.height()
                                          << " over a field of " << form.objectName().toStdString() << " at "
                                          << field.x() << "," << field.y();
  }
  // Kept on top and above every window of the program: a dialog that belongs to one window
  // only is kept by the window manager above that one, under a window kept on top.
  static void ExpectAboveEveryWindow(const QWidget& dialog) {
    ASSERT_NE(dialog.windowHandle(), nullptr);
    EXPECT_TRUE(dialog.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(dialog.windowHandle()->transientParent(), nullptr);
  }
};

// The windows that came in front.
class CameInFront final : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ZOrderChange) raised.push_back(watched);
    return false;
  }
  bool Raised(const QObject* window) const { return std::find(raised.begin(), raised.end(), window) != raised.end(); }
  std::vector<QObject*> raised;
};

// The phasor windows belong to the report, whether they showed before it or after it: whenever
// the report comes in front (the program raises it, the user clicks it or makes it active), they
// come back above it, the keyboard staying with the report; both kept on top, the window manager
// alone would leave them under it, their "File" menus hidden.
TEST_F(WindowStackingTest, WindowsOwnedByTheReportComeBackAboveItWhenItComesInFront) {
  QWidget* report = &window->ReportForm();
  for (const bool reportFirst : {true, false}) {
    SCOPED_TRACE(reportFirst ? "the report shown first" : "the phasor windows shown first");
    if (reportFirst) Child<QAction>("ReportMenu")->trigger();
    std::vector<QWidget*> phasors;
    for (const char* windowClass : {"TCurrPhasorForm", "TVoltPhasorForm", "TCompPhasorForm"}) {
      phasors.push_back(Form(windowClass));
      phasors.back()->show();
    }
    if (!reportFirst) Child<QAction>("ReportMenu")->trigger();
    ASSERT_TRUE(report->isVisible());
    for (QWidget* form : phasors) {
      ASSERT_NE(form->windowHandle(), nullptr);
      EXPECT_EQ(form->windowHandle()->transientParent(), report->windowHandle())
          << form->objectName().toStdString() << " owned by the report";
    }
    auto* page = report->findChild<QPlainTextEdit*>();
    ASSERT_NE(page, nullptr);
    const struct {
      const char* how;
      void (*bring)(QWidget& report, QWidget& page);
    } ways[] = {
        {"raised by the program", [](QWidget& r, QWidget&) { r.raise(); }},
        {"made active", [](QWidget& r, QWidget&) { r.activateWindow(); }},
        {"clicked", [](QWidget&, QWidget& p) { QTest::mouseClick(&p, Qt::LeftButton, {}, QPoint(20, 20)); }},
    };
    for (const auto& way : ways) {
      SCOPED_TRACE(way.how);
      phasors.back()->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(phasors.back()));
      QApplication::processEvents();
      CameInFront front;
      for (QWidget* w : phasors) w->installEventFilter(&front);
      way.bring(*report, *page);
      QApplication::processEvents();
      for (QWidget* w : phasors) {
        EXPECT_TRUE(front.Raised(w)) << w->objectName().toStdString() << " back above the report";
        w->removeEventFilter(&front);
      }
      if (std::string(way.how) == "made active") {
        ASSERT_TRUE(QTest::qWaitForWindowActive(report));
        EXPECT_EQ(QApplication::activeWindow(), report) << "the keyboard stays with the report";
      }
    }
    for (QWidget* w : phasors) w->hide();
    report->hide();
  }
}

// A question asked from a window kept on top (the equation tools' "delete all", asked twice)
// opens beside that window, clear of the fields of the equation windows, and above every
// window; the second too, asked once the first is answered and no window is active.
TEST_F(WindowStackingTest, AQuestionFromAWindowKeptOnTopOpensBesideItAboveEveryWindow) {
  QWidget* equations = Form("TEquationForm");
  equations->show();
  QTest::mouseClick(In<QPushButton>(equations, "ShapeBut"), Qt::LeftButton);
  QWidget* tools = Form("TEquationMenuForm");
  ASSERT_TRUE(tools->isVisible());
  tools->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(tools));
  // The program's questions: parented to the main window, the active window their owner.
  QtDialogs boxes(window.get());
  std::vector<QRect> asked;
  QTimer answer;
  answer.setInterval(20);
  QObject::connect(&answer, &QTimer::timeout, [&asked] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    ExpectAboveEveryWindow(*box);
    asked.push_back(box->frameGeometry());
    // Answered as the user does, with a click on "Yes".
    QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
  });
  answer.start();
  QTest::mouseClick(tools, Qt::LeftButton, {}, QPoint(4, 4));
  if (boxes.Warn("Really delete ALL graphical elements?", DialogButtons::YesCancel) == DialogAnswer::Yes)
    boxes.Warn("Once more: Really delete ALL graphical elements?", DialogButtons::YesCancel);
  answer.stop();
  ASSERT_EQ(asked.size(), 2u);
  for (const QRect& box : asked) {
    EXPECT_FALSE(box.intersects(tools->frameGeometry())) << box.x() << "," << box.y();
    ExpectClearOf(box, *equations);
    ExpectClearOf(box, *tools);
  }
  tools->hide();
  equations->hide();
}

// A file dialog of the main window opens above every window, the report kept on top among
// them, and clear of the report's fields, so that the report's page and the dialog's buttons
// both stay in view.
TEST_F(WindowStackingTest, AFileDialogOfTheMainWindowOpensClearOfTheReport) {
  Child<QAction>("ReportMenu")->trigger();
  QWidget* report = &window->ReportForm();
  ASSERT_TRUE(report->isVisible());
  // Low on the screen, under where the dialog would open centred over the main window, with
  // the room for the dialog above it.
  const QRect area = window->screen()->availableGeometry();
  report->resize(360, 200);
  report->move(window->frameGeometry().center().x() - 180, area.bottom() - 240);
  QApplication::processEvents();
  report->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(report));
  int dialogs = 0;
  QTimer closer;
  closer.setInterval(20);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr) return;
    ++dialogs;
    ExpectAboveEveryWindow(*dialog);
    ExpectClearOf(dialog->frameGeometry(), *report);
    dialog->close();
  });
  closer.start();
  Child<QAction>("ExportMenu")->trigger();
  closer.stop();
  EXPECT_EQ(dialogs, 1);
  report->hide();
}

// The one-line message that waited for a modal dialog comes back clear of the fields of the
// window the dialog was asked from, as that window stands once the dialog is gone.
TEST_F(WindowStackingTest, TheMessageBackAfterADialogLeavesTheWindowsFieldsInView) {
  QWidget* calculator = Form("TPuForm");
  calculator->show();
  calculator->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(calculator));
  auto* message = Child<QPushButton>("MessageBut");
  QtDialogs boxes(window.get());
  QTimer closer;
  closer.setInterval(20);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr) return;
    // Shown while the question is open, the message waits; meanwhile the calculator comes to
    // stand where the message was put.
    window->ShowButtonMessage("The earth-return factor calculator (kelmutin) is a separate program");
    ASSERT_FALSE(message->isVisible());
    calculator->move(message->geometry().center() - QPoint(calculator->width() / 2, calculator->height() - 20));
    dialog->close();
  });
  closer.start();
  boxes.Inform("Calculated");
  closer.stop();
  QApplication::processEvents();
  ASSERT_TRUE(message->isVisible());
  ExpectClearOf(message->geometry(), *calculator);
  window->HideButtonMessage();
  calculator->hide();
}

// The one-line message stays off the window the user works in where the screen has the room:
// what that window draws itself (the equation window's formula) is none of its fields, and a
// message over it would hide the formula being edited.
TEST_F(WindowStackingTest, TheMessageStaysOffTheWindowTheUserWorksIn) {
  QWidget* equations = Form("TEquationForm");
  equations->show();
  const QRect area = window->screen()->availableGeometry();
  // Low on the screen, where the message opens.
  equations->move(equations->x(), area.bottom() + 1 - equations->frameGeometry().height());
  QApplication::processEvents();
  // The user presses a button of the window, and the message comes.
  QTest::mouseClick(In<QLineEdit>(equations, "NameEdit"), Qt::LeftButton);
  window->ShowButtonMessage("problem");
  auto* message = Child<QPushButton>("MessageBut");
  ASSERT_TRUE(message->isVisible());
  EXPECT_FALSE(message->geometry().intersects(equations->frameGeometry()))
      << message->geometry().x() << "," << message->geometry().y() << " " << message->geometry().width() << "x"
      << message->geometry().height() << " over the equation window at " << equations->frameGeometry().y();
  window->HideButtonMessage();
  equations->hide();
}

// The one-line message, kept above every window, goes where it leaves a window in view that is
// shown where it stands (the note and label windows) or grows under it (as the coordination
// window does, whose status line the message would hide).
TEST_F(WindowStackingTest, TheMessageMovesOffAWindowShownOrGrownUnderIt) {
  window->ShowButtonMessage("Unsuccessful ! Solve the network first !");
  auto* message = Child<QPushButton>("MessageBut");
  ASSERT_TRUE(message->isVisible());
  const auto expectClear = [message](const QWidget& form, const char* what) {
    QApplication::processEvents();
    ASSERT_TRUE(message->isVisible()) << what;
    const QRect at = message->geometry(), frame = form.frameGeometry();
    EXPECT_FALSE(at.intersects(frame)) << what << ": the message at " << at.y() << ".." << at.bottom()
                                       << " over the window at " << frame.y() << ".." << frame.bottom();
  };
  for (const char* windowClass : {"TNoteForm", "TLabelForm"}) {
    QWidget* form = Form(windowClass);
    form->show();
    form->hide();
    form->move(message->geometry().center() - QPoint(form->width() / 2, form->height() / 2));
    form->show();
    expectClear(*form, windowClass);
    form->hide();
  }
  QWidget* calculator = Form("TPuForm");
  calculator->show();
  QApplication::processEvents();
  const QRect frame = calculator->frameGeometry();
  calculator->move(message->x(), calculator->y() + message->geometry().top() - 4 - frame.bottom());
  QApplication::processEvents();
  ASSERT_FALSE(message->geometry().intersects(calculator->frameGeometry()));
  calculator->resize(calculator->width(), calculator->height() + message->height() + 40);
  expectClear(*calculator, "grown");
  calculator->hide();
  window->HideButtonMessage();
}

// A window left open by the window it was opened from (the per-unit calculator of a line window
// closed with Cancel) comes back above the main window at a click on the diagram: kept above
// the closed window only, the window manager would bury it under the main window.
TEST_F(WindowStackingTest, AWindowLeftOpenByAClosedOwnerStaysAboveTheDiagram) {
  QWidget* line = Form("TTrLineForm");
  line->show();
  line->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(line));
  QWidget* calculator = Form("TPuForm");
  calculator->show();
  ASSERT_NE(calculator->windowHandle(), nullptr);
  ASSERT_EQ(calculator->windowHandle()->transientParent(), line->windowHandle()) << "owned by the line window";
  line->hide();
  QApplication::processEvents();
  CameInFront front;
  calculator->installEventFilter(&front);
  QTest::mouseClick(window->centralWidget(), Qt::LeftButton, {}, QPoint(600, 500));
  QApplication::processEvents();
  EXPECT_TRUE(front.Raised(calculator)) << "the calculator back above the main window";
  calculator->removeEventFilter(&front);
  calculator->hide();
}

}  // namespace
}  // namespace netprot
