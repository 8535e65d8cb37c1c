// The calculators in the running program: the capacitor calculator's size and its pages under
// its "&Help" menu, the impedance sum's help panel of each mode and its log.

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <filesystem>
#include <optional>
#include <vector>

#include "model/kinds/lines.h"
#include "params/impedance_sum.h"
#include "params/qt/impedance_sum_form.h"
#include "platform/qt/qt_text.h"
#include "program_window_fixture.h"

namespace netprot {
namespace {

class CalculatorFormsTest : public testing::ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
  }
  QWidget* Open(const char* item, const char* form) {
    Child<QAction>(item)->trigger();
    QWidget* opened = window->ProgramWindow(form);
    EXPECT_NE(opened, nullptr) << form;
    if (opened != nullptr) {
      EXPECT_TRUE(opened->isVisible()) << form;
    }
    return opened;
  }
  static QAction* MenuItem(QWidget& form, const QString& text) {
    for (QAction* action : form.findChildren<QMenuBar*>().value(0)->actions())
      if (action->text() == text) return action;
    return nullptr;
  }
};

TEST_F(CalculatorFormsTest, TheCapacitorCalculatorsHelpShowsItsPagesInTheLargerWindow) {
  QWidget* form = Open("CapItem", "TCapForm");
  ASSERT_NE(form, nullptr);
  auto* pages = form->findChild<QTabWidget*>("HelpPageControl");
  ASSERT_NE(pages, nullptr);
  EXPECT_FALSE(pages->isVisible());
  // 480 x 320, and every row shows: the 13 results, the inputs also with the faulted count of
  // a double wye, and the copy hint.
  const QSize withoutHelp = form->size();
  EXPECT_EQ(withoutHelp, QSize(480, 320));
  auto* results = form->findChild<QTableWidget*>("ResultGrid");
  auto* values = form->findChild<QTableWidget*>("ValueGrid");
  ASSERT_NE(results, nullptr);
  ASSERT_NE(values, nullptr);
  ASSERT_EQ(results->rowCount(), 13);
  const auto allShown = [form](const QWidget& w) {
    const QRect shown(w.mapTo(form, QPoint(0, 0)), w.size());
    return form->rect().contains(shown);
  };
  EXPECT_LE(results->rowViewportPosition(12) + results->rowHeight(12), results->viewport()->height());
  EXPECT_TRUE(allShown(*results));
  QTest::mouseClick(form->findChild<QToolButton*>("Wye2But"), Qt::LeftButton);
  QTest::mouseClick(form->findChild<QToolButton*>("CapCopyBut"), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(values->rowCount(), 6);
  EXPECT_LE(values->rowViewportPosition(5) + values->rowHeight(5), values->viewport()->height());
  EXPECT_TRUE(allShown(*values));
  EXPECT_TRUE(allShown(*form->findChild<QLabel*>("CopyLabel")));
  EXPECT_EQ(form->size(), withoutHelp);
  QTest::mouseClick(form->findChild<QToolButton*>("CapCopyBut"), Qt::LeftButton);
  QAction* help = MenuItem(*form, "&Help");
  ASSERT_NE(help, nullptr);
  help->trigger();
  EXPECT_TRUE(pages->isVisible());
  EXPECT_EQ(form->size(), QSize(577, 610));
  QStringList captions;
  for (int i = 0; i < pages->count(); ++i) captions << pages->tabText(i);
  EXPECT_EQ(captions, (QStringList{"Close", "Purpose", "Terminology", "How?", "Equations"}));
  pages->setCurrentIndex(0);
  QTest::mouseClick(form->findChild<QPushButton*>("CloseHelpBut"), Qt::LeftButton);
  EXPECT_FALSE(pages->isVisible());
  EXPECT_EQ(form->size(), withoutHelp);
}

// The number typed in a box that the keyboard reached without a click takes the place of the
// box's number: in the first box as the calculator shows, and in the next one by Tab. A click
// puts the caret where it points.
TEST_F(CalculatorFormsTest, ThePerUnitCalculatorsBoxesTakeTheNumberTypedInPlaceOfTheirs) {
  QWidget* form = Open("PerUnitMenu", "TPuForm");
  ASSERT_NE(form, nullptr);
  QApplication::processEvents();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([form] { return QApplication::activeWindow() == form; }));
  auto* voltage = form->findChild<QLineEdit*>("VoltEdit");
  auto* power = form->findChild<QLineEdit*>("PowEdit");
  ASSERT_EQ(QApplication::focusWidget(), voltage);
  ASSERT_EQ(voltage->text(), "1");
  QTest::keyClicks(voltage, "20");
  EXPECT_EQ(voltage->text(), "20");
  // Past "Previous" to the base power.
  for (int key = 0; key < 2; ++key) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), power);
  QTest::keyClicks(power, "100");
  EXPECT_EQ(power->text(), "100");
  EXPECT_EQ(form->findChild<QLineEdit*>("ZohmEdit")->text(), "0.0400");  // 1 % of 400 / 100 ohms

  auto* percent = form->findChild<QLineEdit*>("ZpuEdit");
  QTest::mouseClick(percent, Qt::LeftButton, {}, QPoint(percent->width() - 4, percent->height() / 2));
  ASSERT_EQ(QApplication::focusWidget(), percent);
  QTest::keyClicks(percent, "0");
  EXPECT_EQ(percent->text(), "10");
  form->close();
}

TEST_F(CalculatorFormsTest, TheImpedanceSumShowsTheHelpOfItsModeUntilXClosesIt) {
  QWidget* form = Open("ImpedCalcItem", "TImpedCalcForm");
  ASSERT_NE(form, nullptr);
  auto* lines = form->findChild<QWidget*>("HelpPanel");
  auto* transformers = form->findChild<QWidget*>("TrHelpPanel");
  ASSERT_NE(lines, nullptr);
  ASSERT_NE(transformers, nullptr);
  EXPECT_FALSE(lines->isVisible());
  const int height = form->height();
  QTest::mouseClick(form->findChild<QPushButton*>("HelpBut"), Qt::LeftButton);
  EXPECT_TRUE(lines->isVisible());
  EXPECT_FALSE(transformers->isVisible());
  EXPECT_GT(form->height(), height);
  QTest::mouseClick(form->findChild<QRadioButton*>("TrafoRadioBut"), Qt::LeftButton);
  EXPECT_FALSE(lines->isVisible());
  EXPECT_TRUE(transformers->isVisible());
  const int withHelp = form->height();
  QTest::mouseClick(transformers->findChild<QPushButton*>("XButton"), Qt::LeftButton);
  EXPECT_FALSE(lines->isVisible());
  EXPECT_FALSE(transformers->isVisible());
  EXPECT_LT(form->height(), withHelp);
}

// "Log" widens the window by the log, wide enough for every column of its heading, and
// narrows it again, also after a line is summed.
TEST_F(CalculatorFormsTest, TheImpedanceSumsLogShowsEveryColumnBesideThePage) {
  auto* form = qobject_cast<TImpedCalcForm*>(Open("ImpedCalcItem", "TImpedCalcForm"));
  ASSERT_NE(form, nullptr);
  auto* pages = form->findChild<QTabWidget*>("ImpedCalc");
  auto* log = form->findChild<QTextEdit*>("LogMemo");
  auto* logBut = form->findChild<QPushButton*>("LogBut");
  ASSERT_TRUE(pages != nullptr && log != nullptr && logBut != nullptr);
  TComp& line = Place("Trline_d", 200, 200);
  line.PutPar(LinePar::Length, 8.0f);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const int before = form->width();
    QTest::mouseClick(logBut, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(log->isVisible());
    EXPECT_EQ(form->width(), pages->width() + log->width() + 16);
    const QFontMetrics metrics(log->font());
    EXPECT_GE(log->viewport()->width(), metrics.horizontalAdvance(ToQString(kImpedSumLogHeading)));
    QTest::mouseClick(logBut, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(log->isVisible());
    EXPECT_EQ(form->width(), pages->width() + 8);
    EXPECT_EQ(form->width(), before);
    form->Rules().SetTool(ImpedSumTool::Add);
    form->Rules().AddComponent(line);
  }
}

// "A component only once! (OK)" takes the place of the hint: "S+", "S-" and "S=>" stay where
// they were, so that the next click on one of them lands on it.
TEST_F(CalculatorFormsTest, TheImpedanceSumsWarningLeavesItsToolButtonsInPlace) {
  auto* form = qobject_cast<TImpedCalcForm*>(Open("ImpedCalcItem", "TImpedCalcForm"));
  ASSERT_NE(form, nullptr);
  const auto places = [form] {
    QApplication::processEvents();
    std::vector<QRect> rects;
    for (const char* name : {"AddButton", "SubButton", "CopyButton"})
      rects.push_back(form->findChild<QToolButton*>(name)->geometry());
    return rects;
  };
  const std::vector<QRect> before = places();
  TComp& line = Place("Trline_d", 200, 200);
  line.PutPar(LinePar::Length, 8.0f);
  form->Rules().SetTool(ImpedSumTool::Add);
  form->Rules().AddComponent(line);
  form->Rules().AddComponent(line);
  ASSERT_TRUE(form->findChild<QPushButton*>("WarnBut")->isVisible());
  EXPECT_EQ(places(), before);
}

// Clearing the diagram, or opening another, empties the sum: the window shows zeros at once.
TEST_F(CalculatorFormsTest, TheImpedanceSumShowsZerosOnceTheDiagramIsClearedOrAnotherOpened) {
  auto* form = qobject_cast<TImpedCalcForm*>(Open("ImpedCalcItem", "TImpedCalcForm"));
  ASSERT_NE(form, nullptr);
  const auto shownR = [form] {
    QStringList texts;
    for (const QLabel* label : form->findChildren<QLabel*>())
      if (label->text().startsWith("R = ")) texts << label->text();
    texts.sort();
    return texts.join(", ").toStdString();
  };
  const auto sumALine = [this, form] {
    TComp& line = Place("Trline_d", 200, 200);
    line.PutPar(LinePar::R1, 0.125f);
    line.PutPar(LinePar::Length, 8.0f);
    form->Rules().SetTool(ImpedSumTool::Add);
    form->Rules().AddComponent(line);
  };
  const auto file = std::filesystem::path(dir.filePath("sum.sld").toStdString());
  window->SetFileChooser([&](const FileDialogRequest&) { return std::optional(file); });
  sumALine();
  ASSERT_EQ(shownR(), "R = 0, R = 1");
  ASSERT_TRUE(window->SaveButClick());
  dialogs.answers = {DialogAnswer::Yes};
  ASSERT_TRUE(window->DeleteButClick());
  EXPECT_EQ(shownR(), "R = 0, R = 0") << "cleared";

  sumALine();
  ASSERT_EQ(shownR(), "R = 0, R = 1");
  dialogs.answers = {DialogAnswer::Yes};  // clear the diagram first
  ASSERT_TRUE(window->OpenButClick());
  EXPECT_EQ(shownR(), "R = 0, R = 0") << "another opened";
}

}  // namespace
}  // namespace netprot
