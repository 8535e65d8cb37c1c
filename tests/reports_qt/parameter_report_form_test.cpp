/*
 * Drives the parameter report window through its buttons and page command and checks the sheets,
 * the button states and the saved file. Buttons affect the pages made after they are pressed, and
 * each page is a tab with an editable text sheet. Saving writes the text as it stands in the tabs,
 * so the tests read the file back as raw bytes. The window starts with an empty first page, which
 * puts the first written page at tab index 1.
 */
#include "reports/qt/parameter_report_form.h"

#include <gtest/gtest.h>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../solver/solver_fixture.h"
#include "temp_folder.h"

namespace netprot {
namespace {

class ParamFormTest : public ::testing::Test, public testing::DiagramSketch {
 protected:
  // The sketch is a base class, so its diagram exists before the form is built on it and outlives
  // it. The function passed in supplies the "Net" shown in the title line.
  ParamFormTest() : form(diagram, [] { return std::string("Net"); }) {}
  TParamForm form;
};

TEST_F(ParamFormTest, ButtonsChooseTheSectionsOfANewSheet) {
  At("Trline_d_img", "L1", 1, 100, 100);
  form.PageItemClick();
  form.Button(&ParamButtons::imped)->click();
  form.PageItemClick();
  ASSERT_EQ(form.Notebook()->count(), 3);
  EXPECT_EQ(form.Notebook()->tabText(2), "3");
  const auto* plain = qobject_cast<QPlainTextEdit*>(form.Notebook()->widget(1));
  const auto* tables = qobject_cast<QPlainTextEdit*>(form.Notebook()->widget(2));
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(tables, nullptr);
  // With no section button down the page holds its header alone.
  EXPECT_EQ(plain->toPlainText().split('\n').size(), 4);
  EXPECT_EQ(plain->toPlainText().split('\n')[2], "      Title: Net");
  EXPECT_TRUE(tables->toPlainText().contains("  Transmission lines"));
}

// The empty first page says how a page is written (this window has no "OK" button); the
// hint is no line of it.
TEST_F(ParamFormTest, TheEmptyFirstPageSaysHowAPageIsWritten) {
  auto* first = form.findChild<QPlainTextEdit*>("ParamMemo");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->toPlainText().isEmpty());
  EXPECT_TRUE(first->placeholderText().contains("then choose File, New page"))
      << first->placeholderText().toStdString();
  form.PageItemClick();
  testing::TempFolder folder("param_form");
  const std::filesystem::path file = folder.path() / "p.txt";
  EXPECT_TRUE(form.SaveAllSheets(QString::fromStdString(file.string())));
  // Binary mode keeps the carriage returns, so the CRLF line ends can be checked on every
  // platform.
  std::ifstream in(file, std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(bytes.substr(0, 3), " \r\n") << "page 2's first line first";
  EXPECT_EQ(bytes.find("No parameters"), std::string::npos);
}

TEST_F(ParamFormTest, GroupAndCurrentTransformerButtonsReleaseEachOther) {
  QToolButton* group = form.Button(&ParamButtons::group);
  QToolButton* ct = form.Button(&ParamButtons::ct);
  // The caption follows the button's state: "Act" while it is up, "All" while it is down. It
  // therefore has to change back when the other button releases it.
  EXPECT_EQ(group->text(), "Act");
  ct->click();
  group->click();
  EXPECT_FALSE(ct->isChecked());
  EXPECT_EQ(group->text(), "All");
  ct->click();
  EXPECT_FALSE(group->isChecked());
  EXPECT_FALSE(form.Rules().down.group);
  EXPECT_EQ(group->text(), "Act");
}

TEST_F(ParamFormTest, SavingShowsThePathWritten) {
  testing::TempFolder folder("param_form");
  const std::filesystem::path file = folder.path() / "p.txt";
  // With only the empty first page there is nothing to write: the call still reports success, but
  // no file is created.
  EXPECT_TRUE(form.SaveAllSheets(QString::fromStdString(file.string())));
  EXPECT_FALSE(std::filesystem::exists(file));
  form.PageItemClick();
  // An edit in the sheet is saved as it stands.
  auto* sheet = qobject_cast<QPlainTextEdit*>(form.Notebook()->widget(1));
  sheet->setPlainText("edited");
  EXPECT_TRUE(form.SaveAllSheets(QString::fromStdString(file.string())));
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "edited\r\n");
  EXPECT_EQ(form.statusBar()->currentMessage().toStdString(), "Parameter report written to " + file.string());
  // The folder of the last save is kept in the form's rules.
  EXPECT_EQ(form.Rules().Folder(), folder.path());
}

}  // namespace
}  // namespace netprot
