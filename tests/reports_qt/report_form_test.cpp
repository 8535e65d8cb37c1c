#include "reports/qt/report_form.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../solver/solver_fixture.h"
#include "model/results/calculation_codes.h"
#include "reports/qt/decimals_dialog.h"
#include "temp_folder.h"

namespace netprot {
namespace {

class ReportFormTest : public ::testing::Test, public testing::DiagramSketch {
 protected:
  ReportFormTest()
      : form(diagram, [] {
          ReportRequest request;
          request.title = "Net";
          return request;
        }) {}
  // The window shown and active, and its "&Edit Tab Caption" menu item (none when either fails).
  QAction* ShownWithItsCaptionItem() {
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form)) return nullptr;
    for (QAction* action : form.findChildren<QAction*>())
      if (action->text() == "&Edit Tab Caption") return action;
    return nullptr;
  }

  TReportForm form;
  // The rules follow the operations as the app wires them.
  Subscription operationSet = diagram.Events().operationSet.Subscribe(
      [this](int applOp, int faultMethod) { form.Rules().OperationSet(applOp, faultMethod); });
};

// A question of the window's own menu, asked while its Decimals dialog has the keyboard, is
// the window's: it stands over it, and answered, the keyboard is back in the window.
TEST_F(ReportFormTest, AMenuQuestionAskedOverTheDecimalsDialogIsTheWindows) {
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  const auto item = [this](const QString& text) {
    const QList<QAction*> all = form.findChildren<QAction*>();
    const auto found = std::ranges::find_if(all, [&text](QAction* a) { return a->text() == text; });
    return found == all.end() ? nullptr : *found;
  };
  ASSERT_NE(item("Decimals"), nullptr);
  item("Decimals")->trigger();
  auto* decimals = form.findChild<TDecimalsDlg*>();
  ASSERT_NE(decimals, nullptr);
  decimals->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([decimals] { return QApplication::activeWindow() == decimals; }));
  QWidget* askedOver = nullptr;
  QTimer::singleShot(0, [&askedOver] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      askedOver = box->parentWidget();
      box->button(QMessageBox::No)->click();
    }
  });
  ASSERT_NE(item("Delete A&ll pages"), nullptr);
  item("Delete A&ll pages")->trigger();
  EXPECT_EQ(askedOver, &form);
  EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &form; }));
}

TEST_F(ReportFormTest, NewPagesAreNumberedAndSavedInOrder) {
  diagram.SetApplOp(ApplOpCode::LoadFlow);
  for (int i = 0; i < 20; ++i) form.TabNewClick();
  ASSERT_EQ(form.Notebook()->count(), 20) << "the twentieth press does nothing";
  EXPECT_EQ(form.Notebook()->tabText(1), "2");
  EXPECT_EQ(form.Notebook()->widget(1)->objectName(), "A2");
  auto* sheet = qobject_cast<QPlainTextEdit*>(form.Notebook()->widget(1));
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->toPlainText().contains("      Load flow calculation"));

  testing::TempFolder folder("report_form");
  const std::filesystem::path file = folder.path() / "r.txt";
  sheet->setPlainText("edited");
  ASSERT_TRUE(form.WriteReportFile(QString::fromStdString(file.string())));
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str().substr(0, 8), "edited\r\n") << "the first memo is empty, then page 2 as edited";
}

// Counts the pages of a PDF file the printer wrote.
int PdfPageCount(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string pdf = bytes.str();
  int pages = 0;
  for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
    if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
  return pages;
}

// "OK" writes a new tab and leaves the page on show where it was; printing takes the page
// on show alone, never the empty first memo nor the other sheets.
TEST_F(ReportFormTest, PrintsTheActiveSheetOnly) {
  diagram.SetApplOp(ApplOpCode::LoadFlow);
  form.TabNewClick();
  form.TabNewClick();
  ASSERT_EQ(form.Notebook()->count(), 3);
  EXPECT_EQ(form.Notebook()->currentIndex(), 0) << "a new page does not become the active page by itself";
  form.Notebook()->setCurrentIndex(1);
  auto* sheet = qobject_cast<QPlainTextEdit*>(form.Notebook()->widget(1));
  ASSERT_NE(sheet, nullptr);
  QStringList lines;
  for (int i = 0; i < 90; ++i) lines << QString("row %1").arg(i);
  sheet->setPlainText(lines.join('\n'));

  testing::TempFolder folder("report_form");
  const auto print = [&](const char* name) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString((folder.path() / name).string()));
    form.PrintActiveSheet(printer);
    return PdfPageCount(folder.path() / name);
  };
  EXPECT_EQ(print("long.pdf"), 2) << "page 2's 90 rows go on over a second printer page";
  sheet->setPlainText("one row");
  EXPECT_EQ(print("short.pdf"), 1) << "page 2 alone: not the first memo, not page 3";
}

// The empty first page says how a page is written; the hint is no line of it, neither
// saved nor printed.
TEST_F(ReportFormTest, TheEmptyFirstPageSaysHowAPageIsWritten) {
  auto* first = form.findChild<QPlainTextEdit*>("FirstMemo");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->toPlainText().isEmpty());
  EXPECT_TRUE(first->placeholderText().contains("press \"OK\" or choose File, New page"))
      << first->placeholderText().toStdString();
  diagram.SetApplOp(ApplOpCode::LoadFlow);
  form.TabNewClick();
  testing::TempFolder folder("report_form");
  const std::filesystem::path file = folder.path() / "r.txt";
  ASSERT_TRUE(form.WriteReportFile(QString::fromStdString(file.string())));
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str().substr(0, 3), " \r\n") << "page 2's first line first";
  EXPECT_EQ(bytes.str().find("No report"), std::string::npos);
}

// The tab-caption editor names the page it was opened on: a click on a tab leaves it, and
// leaving applies the caption to that page, never to the page clicked; Enter applies it.
TEST_F(ReportFormTest, TheCaptionEditorLeftByATabClickNamesItsOwnPage) {
  diagram.SetApplOp(ApplOpCode::LoadFlow);
  for (int i = 0; i < 5; ++i) form.TabNewClick();
  QTabWidget* tabs = form.Notebook();
  ASSERT_EQ(tabs->count(), 6);
  QAction* item = ShownWithItsCaptionItem();
  ASSERT_NE(item, nullptr);
  auto* editor = form.findChild<QLineEdit*>("TabEdit");
  QTabBar* bar = tabs->tabBar();
  const auto type = [&](const char* text) {
    item->trigger();
    ASSERT_TRUE(editor->isVisible());
    ASSERT_TRUE(editor->hasFocus());
    editor->selectAll();
    QTest::keyClicks(editor, text);
  };
  const auto clickSheet = [&] {
    auto* sheet = qobject_cast<QPlainTextEdit*>(tabs->currentWidget());
    QTest::mouseClick(sheet->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
  };

  tabs->setCurrentIndex(3);
  ASSERT_NO_FATAL_FAILURE(type("Summary"));
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(5).center());
  EXPECT_EQ(tabs->currentIndex(), 5);
  EXPECT_FALSE(editor->isVisible());
  QTest::qWait(0);
  clickSheet();
  EXPECT_EQ(tabs->tabText(3), "Summary") << "the caption typed for page 4 is kept";
  EXPECT_EQ(tabs->tabText(5), "6") << "the page clicked keeps its caption";

  // A click on the tab on show leaves it as well.
  ASSERT_NO_FATAL_FAILURE(type("Totals"));
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(5).center());
  EXPECT_FALSE(editor->isVisible());
  QTest::qWait(0);
  clickSheet();
  EXPECT_EQ(tabs->tabText(5), "Totals");

  // Another page shown by the keyboard leaves it too.
  ASSERT_NO_FATAL_FAILURE(type("Last"));
  tabs->setCurrentIndex(2);
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(tabs->tabText(5), "Last");
  EXPECT_EQ(tabs->tabText(2), "3");

  ASSERT_NO_FATAL_FAILURE(type("Middle"));
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(tabs->tabText(2), "Middle");
}

// Closed with the caption editor open, the window takes the caption and opens again with the
// editor put away and the keyboard in its page.
TEST_F(ReportFormTest, ClosingLeavesTheCaptionEditor) {
  form.TabNewClick();
  QTabWidget* tabs = form.Notebook();
  QAction* item = ShownWithItsCaptionItem();
  ASSERT_NE(item, nullptr);
  auto* editor = form.findChild<QLineEdit*>("TabEdit");
  tabs->setCurrentIndex(1);
  for (const char* typed : {"", "Kept"}) {
    SCOPED_TRACE(typed);
    item->trigger();
    ASSERT_TRUE(editor->hasFocus());
    editor->selectAll();
    QTest::keyClicks(editor, typed);
    // Another window in front first (a dialog of the report's): the editor keeps its text.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    form.close();
    EXPECT_EQ(tabs->tabText(1), *typed != 0 ? typed : "2");
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(form.focusWidget(), tabs->currentWidget());
  }
}

TEST_F(ReportFormTest, ButtonsFollowTheOperationAndTheDisplayedTime) {
  EXPECT_TRUE(form.Button(&ReportButtons::bus)->isChecked()) << "down at start";
  EXPECT_FALSE(form.Button(&ReportButtons::bus)->isEnabled());
  EXPECT_TRUE(form.Button(&ReportButtons::pu)->isHidden());
  form.Button(&ReportButtons::volt)->click();
  form.Button(&ReportButtons::impedance)->click();
  diagram.SetApplOp(ApplOpCode::LoadFlow);
  form.Rules().Sync(diagram);
  form.ShowButtonStates();
  EXPECT_TRUE(form.Button(&ReportButtons::volt)->isChecked());
  EXPECT_FALSE(form.Button(&ReportButtons::pu)->isHidden());
  diagram.Calculation().displayTime = 0.2f;
  form.Rules().Sync(diagram);
  form.ShowButtonStates();
  for (auto member : {&ReportButtons::volt, &ReportButtons::voltSeq, &ReportButtons::watt, &ReportButtons::ctWatt,
                      &ReportButtons::impedance}) {
    EXPECT_FALSE(form.Button(member)->isChecked());
    EXPECT_FALSE(form.Button(member)->isEnabled());
  }
  diagram.Calculation().displayTime = 0.0f;
  diagram.SetApplOp(ApplOpCode::FaultAtAllBuses);
  form.Rules().Sync(diagram);
  form.ShowButtonStates();
  EXPECT_FALSE(form.Button(&ReportButtons::amp)->isEnabled());
  EXPECT_TRUE(form.Button(&ReportButtons::shortBut)->isEnabled());
  EXPECT_TRUE(form.Button(&ReportButtons::bus)->isEnabled());
  EXPECT_FALSE(form.Button(&ReportButtons::volt)->isChecked()) << "released for the fault at all buses";
}

TEST(DecimalsDialog, ShowsStoredCountsAndKeepsThemThroughAutomatic) {
  ReportWindow rules;
  rules.SetReportDecimals({2, 9, 1, 3, true});
  TDecimalsDlg dialog(rules);
  dialog.Activate();
  EXPECT_EQ(dialog.Spin(0)->value(), 2);
  EXPECT_EQ(dialog.Spin(3)->value(), 0) << "9 is outside 0..3";
  EXPECT_TRUE(dialog.ManualBut()->isChecked());
  dialog.AutoBut()->setChecked(true);
  EXPECT_FALSE(dialog.Spin(0)->isEnabled());
  dialog.Accept();
  EXPECT_EQ(rules.GetReportDecimals(), (ReportDecimals{2, 0, 1, 3, false}));
  dialog.Activate();
  dialog.Spin(0)->setValue(3);
  dialog.reject();  // Cancel stores nothing
  EXPECT_EQ(rules.GetReportDecimals().current, 2);

  // Every activation reads the stored counts again, also without the menu.
  dialog.Spin(0)->setValue(3);
  dialog.ManualBut()->setChecked(true);
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(&dialog, &activate);
  EXPECT_EQ(dialog.Spin(0)->value(), 2);
  EXPECT_TRUE(dialog.AutoBut()->isChecked());
  EXPECT_FALSE(dialog.Spin(0)->isEnabled());
}

// In the automatic look the counts stay readable: grey digits in the silver boxes, not text
// of the silver's own shade.
TEST(DecimalsDialog, TheAutomaticLookShowsTheCountsGreyOnSilver) {
  ReportWindow rules;
  rules.SetReportDecimals({2, 3, 1, 3, false});
  TDecimalsDlg dialog(rules);
  dialog.Activate();
  ASSERT_TRUE(dialog.AutoBut()->isChecked());
  for (int i = 0; i < 4; ++i) {
    QSpinBox* spin = dialog.Spin(i);
    ASSERT_FALSE(spin->isEnabled());
    const QImage picture = spin->grab().toImage();
    // Inside the box's frame, left of the arrows.
    int digitPixels = 0;
    for (int y = 4; y < picture.height() - 4; ++y)
      for (int x = 4; x < picture.width() / 2; ++x) digitPixels += qGray(picture.pixel(x, y)) < 150 ? 1 : 0;
    EXPECT_GT(digitPixels, 5) << "count " << i << " shows no digit";
  }
}

}  // namespace
}  // namespace netprot
