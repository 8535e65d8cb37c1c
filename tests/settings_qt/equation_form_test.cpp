// The equation windows in the program: the equation files of the program folder become
// the library at start, and the window shows and computes a library equation.

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "../support_qt/typed_keys.h"
#include "program_window_fixture.h"
#include "settings/qt/equation_form.h"

namespace netprot {
namespace {

class EquationForms : public testing::ProgramWindowTest {
 protected:
  void SetUp() override {
    const std::filesystem::path folder = dir.path().toStdString();
    std::filesystem::create_directories(folder / "curves");
    std::ofstream(folder / "curves" / "square.equ", std::ios::binary)
        << "13\r\nsquare\r\n14\r\nM^2\r\n12\r\nM;3\r\n15\r\nCurrent/Set current;0\r\n1\r\n6\r\n2\r\n8;8;48;24\r\n8\r\n"
           "M^2\r\n";
    ASSERT_NO_FATAL_FAILURE(ProgramWindowTest::SetUp());
  }
};

TEST_F(EquationForms, LibraryFromTheProgramFolderShownAndComputed) {
  ASSERT_EQ(Diagram().FileLists().equations.size(), 1u) << "built when the equation window was made";
  EXPECT_EQ(Diagram().FileLists().equations[0]->GetEquationName(), "square");
  auto* form = qobject_cast<TEquationForm*>(Form("TEquationForm"));
  ASSERT_NE(form, nullptr);
  ASSERT_NE(Form("TEquationMenuForm"), nullptr);
  form->show();
  auto* box = In<QComboBox>(form, "EquationBox");
  ASSERT_EQ(box->count(), 1);
  EXPECT_EQ(box->currentText(), "") << "no equation is loaded yet";
  EXPECT_EQ(In<QLineEdit>(form, "NameEdit")->text(), "");
  form->Rules().SelectEquation("square");
  form->Refresh();
  EXPECT_EQ(In<QLineEdit>(form, "NameEdit")->text(), "square");
  In<QPushButton>(form, "CalcBut")->click();
  EXPECT_EQ(In<QLineEdit>(form, "ResultEdit")->text(), "9");
  EXPECT_EQ(In<QLineEdit>(form, "TestEdit")->text(), "M^2");
  In<QPushButton>(form, "ShapeBut")->click();
  EXPECT_TRUE(Form("TEquationMenuForm")->isVisible());
  form->hide();
}

// "Save As..." that finds no variable for the current writes nothing and says why.
TEST_F(EquationForms, SaveWithoutTheCurrentsVariableShowsWhy) {
  auto* form = qobject_cast<TEquationForm*>(Form("TEquationForm"));
  ASSERT_NE(form, nullptr);
  form->show();
  auto* warning = In<QLineEdit>(form, "WarnEdit");
  EXPECT_FALSE(warning->isVisible());
  auto* file = form->findChild<QMenu*>("FileMenu");
  ASSERT_NE(file, nullptr);
  QAction* save = nullptr;
  for (QAction* action : file->actions())
    if (action->text() == "Save As...") save = action;
  ASSERT_NE(save, nullptr);
  dialogs.answers = {DialogAnswer::Yes};
  save->trigger();
  EXPECT_TRUE(warning->isVisible());
  EXPECT_EQ(warning->text(), "Variable for Current/Set current not found! Drag text!");
  form->hide();
}

// The "?" buttons show their memos over the curve image one at a time; "NOTE" shows its
// three labels while it is down.
TEST_F(EquationForms, TheHelpButtonsShowTheirMemos) {
  auto* form = qobject_cast<TEquationForm*>(Form("TEquationForm"));
  ASSERT_NE(form, nullptr);
  form->show();
  auto* draw = In<QPushButton>(form, "DrawHelpBut");
  auto* save = In<QPushButton>(form, "SaveHelpBut");
  auto* drawMemo = In<QPlainTextEdit>(form, "DrawHelpMemo");
  auto* saveMemo = In<QPlainTextEdit>(form, "SaveHelpMemo");
  ASSERT_EQ(form->findChildren<QPushButton*>(QRegularExpression("HelpBut$")).size(), 7);
  EXPECT_FALSE(drawMemo->isVisible());
  QTest::mouseClick(draw, Qt::LeftButton);
  EXPECT_TRUE(drawMemo->isVisible());
  const QWidget* image = In<QWidget>(form, "CurveImg");
  EXPECT_EQ(drawMemo->pos(), image->pos() + QPoint(0, 8));
  QTest::mouseClick(save, Qt::LeftButton);
  EXPECT_FALSE(drawMemo->isVisible());
  EXPECT_FALSE(draw->isChecked());
  EXPECT_TRUE(saveMemo->isVisible());
  QTest::mouseClick(save, Qt::LeftButton);
  EXPECT_FALSE(saveMemo->isVisible());
  QTest::mouseClick(In<QPushButton>(form, "EditHelpBut"), Qt::LeftButton);
  EXPECT_EQ(In<QPlainTextEdit>(form, "EditHelpMemo")->toPlainText(),
            "Display the window with the tools to edit the equation (or to write a new equation)");

  auto* note = In<QPushButton>(form, "NoteBut");
  auto* first = In<QLabel>(form, "NoteLabel1");
  EXPECT_FALSE(first->isVisible());
  QTest::mouseClick(note, Qt::LeftButton);
  EXPECT_EQ(first->text(), "Note: Current/Set current, Time mutilplier (B),");
  EXPECT_EQ(In<QLabel>(form, "NoteLabel2")->text(), "and Time Adder (C) are relay parameters.");
  EXPECT_EQ(In<QLabel>(form, "NoteLabel3")->text(), "Their values are used here only for the curve.");
  for (const char* name : {"NoteLabel1", "NoteLabel2", "NoteLabel3"}) EXPECT_TRUE(In<QLabel>(form, name)->isVisible());
  QTest::mouseClick(note, Qt::LeftButton);
  EXPECT_FALSE(first->isVisible());
}

// Beside the grid's rows, where the role labels are dropped, stands nothing else of the
// window: not "Important !" with its "?", not "NOTE", nor the note's lines while it is down.
TEST_F(EquationForms, NothingStandsWhereTheRoleLabelsAreDropped) {
  auto* form = qobject_cast<TEquationForm*>(Form("TEquationForm"));
  ASSERT_NE(form, nullptr);
  form->show();
  const Rect area = form->Rules().RoleDropArea();
  const QRect drop =
      QRect(area.left, area.top, area.Width(), area.Height()).translated(0, form->contentsMargins().top());
  ASSERT_GE(drop.width(), 24 + In<QLabel>(form, "CurrentLabel")->width()) << "the widest label is in it";
  const auto standing = [&] {
    std::vector<std::string> names;
    for (const QWidget* w : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      const std::string name = w->objectName().toStdString();
      const bool dropped = name == "CurrentLabel" || name == "MultiLabel" || name == "AdderLabel";
      if (w->isVisible() && !w->isWindow() && name != "ValueGrid" && !dropped && w->geometry().intersects(drop))
        names.push_back(name.empty() ? w->metaObject()->className() : name);
    }
    return names;
  };
  EXPECT_TRUE(In<QLabel>(form, "ImportantLabel")->isVisible());
  EXPECT_TRUE(In<QPushButton>(form, "LabelHelpBut")->isVisible());
  EXPECT_EQ(standing(), std::vector<std::string>{});
  QTest::mouseClick(In<QPushButton>(form, "NoteBut"), Qt::LeftButton);
  ASSERT_TRUE(In<QLabel>(form, "NoteLabel1")->isVisible());
  EXPECT_EQ(standing(), std::vector<std::string>{});
}

// A role label dragged beside the grid stands at its row; the drag is the label's and draws
// no band of the formula editor on the window.
TEST_F(EquationForms, DraggingARoleLabelLeavesTheFormulaAlone) {
  auto* form = qobject_cast<TEquationForm*>(Form("TEquationForm"));
  ASSERT_NE(form, nullptr);
  form->show();
  auto* label = In<QLabel>(form, "CurrentLabel");
  const QPoint grab(4, 4);
  const QPoint target = In<QWidget>(form, "ValueGrid")->geometry().topRight() + QPoint(2, 3 * 19);
  QTest::mousePress(label, Qt::LeftButton, {}, grab);
  QTest::mouseMove(label, grab + target - label->pos());
  ASSERT_EQ(label->pos(), target);
  QTest::mouseRelease(label, Qt::LeftButton, {}, grab);
  form->Rules().CollectRoles();
  EXPECT_EQ(form->Rules().Label(EquationRole::Current).row, 3);
  EXPECT_FALSE(form->Editor().HandlesShown());
  EXPECT_FALSE(form->Editor().Outline().has_value());
}

// The variable grid shows its ten rows and both columns whole, without scroll bars, inside
// the window, also when a letter in a value cell turns it yellow.
TEST_F(EquationForms, TheGridShowsEveryRowAndColumn) {
  auto* form = qobject_cast<TEquationForm*>(Form("TEquationForm"));
  ASSERT_NE(form, nullptr);
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  auto* grid = In<QTableWidget>(form, "ValueGrid");
  for (const bool yellow : {false, true}) {
    SCOPED_TRACE(yellow ? "yellow" : "white");
    if (yellow) {
      form->Rules().SetCell(1, 0, "abc");
      form->Rules().Calculate();
      form->Refresh();
      ASSERT_TRUE(form->Rules().GridYellow());
    }
    QApplication::processEvents();
    EXPECT_FALSE(grid->verticalScrollBar()->isVisible());
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
    const QRect viewport = grid->viewport()->rect();
    for (int row = 0; row < grid->rowCount(); ++row)
      for (int column = 0; column < grid->columnCount(); ++column)
        EXPECT_TRUE(viewport.contains(grid->visualRect(grid->model()->index(row, column))))
            << "row " << row << ", column " << column << " in a view " << viewport.width() << "x" << viewport.height();
    EXPECT_TRUE(form->rect().contains(grid->geometry())) << "the grid lies inside the window";
  }
}

// A comment typed in its inline editor reaches the formula whichever way the editor is left:
// by the focus going elsewhere in the window, or by an action that reads the formula (here
// "Save As..."). Its editor takes the keys at once, shows every line typed whole, and the
// tools' "font" button shows exactly while a comment is handled.
TEST_F(EquationForms, ATypedCommentReachesTheFormula) {
  auto* form = qobject_cast<TEquationForm*>(Form("TEquationForm"));
  ASSERT_NE(form, nullptr);
  form->show();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  form->Rules().SelectEquation("square");
  form->Refresh();
  In<QPushButton>(form, "ShapeBut")->click();
  QWidget* menu = Form("TEquationMenuForm");
  auto* font = In<QPushButton>(menu, "FontBut");
  auto* editor = In<QPlainTextEdit>(form, "InlineCommentEditor");
  const int top = form->contentsMargins().top();
  const auto comments = [&] {
    std::vector<std::string> texts;
    for (const FormulaElement& e : form->Rules().Formula().Elements())
      if (e.kind == kFormulaComment) texts.push_back(e.text);
    return texts;
  };
  // A comment drawn with the tool at (x, y) and typed.
  const auto typeComment = [&](int x, int y, const QString& first, const QString& second) {
    In<QToolButton>(menu, "MemoBut")->click();
    EXPECT_TRUE(font->isVisible()) << "the comment tool";
    // The press on the formula makes its window the active one, as the window manager does.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    QTest::mousePress(form, Qt::LeftButton, {}, QPoint(x, top + y));
    QTest::mouseMove(form, QPoint(x + 120, top + y + 24));
    QTest::mouseRelease(form, Qt::LeftButton, {}, QPoint(x + 120, top + y + 24));
    ASSERT_TRUE(editor->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), editor) << "typing goes into the new comment";
    QTest::keyClicks(editor, first);
    if (second.isEmpty()) return;
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, second);
  };

  ASSERT_NO_FATAL_FAILURE(typeComment(40, 120, "hello", "world"));
  QApplication::processEvents();
  EXPECT_EQ(editor->verticalScrollBar()->maximum(), 0) << "both lines shown whole";
  EXPECT_EQ(editor->horizontalScrollBar()->maximum(), 0);
  EXPECT_FALSE(editor->verticalScrollBar()->isVisible());
  const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / "commented.equ";
  form->Rules().SetFileChooser([&](bool) { return std::optional<std::filesystem::path>(file); });
  dialogs.answers = {DialogAnswer::Yes};
  for (QAction* action : form->findChild<QMenu*>("FileMenu")->actions())
    if (action->text() == "Save As...") action->trigger();
  EXPECT_FALSE(editor->isVisible());
  EXPECT_FALSE(font->isVisible()) << "no comment handled";
  EXPECT_EQ(comments(), std::vector<std::string>{"hello\r\nworld"});
  std::ifstream in(file, std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(written.find("hello"), std::string::npos) << written;
  EXPECT_NE(written.find("world"), std::string::npos) << written;

  // The focus going to another control of the window commits the comment.
  ASSERT_NO_FATAL_FAILURE(typeComment(200, 72, "note", ""));
  QTest::mouseClick(In<QLineEdit>(form, "NameEdit"), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_FALSE(editor->isVisible());
  EXPECT_FALSE(font->isVisible());
  EXPECT_EQ(comments(), (std::vector<std::string>{"hello\r\nworld", "note"}));

  // The select tool hitting a comment opens its editor and shows "font".
  In<QToolButton>(menu, "ResetBut")->click();
  const FormulaElement& note = form->Rules().Formula().Elements().back();
  QTest::mouseClick(form, Qt::LeftButton, {}, QPoint((note.x1 + note.x2) / 2, top + (note.y1 + note.y2) / 2));
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->toPlainText(), "note");
  EXPECT_TRUE(font->isVisible());
  form->hide();
}

// The variable grid is edited as every grid: Return goes down a row and Tab on to the next
// cell, each committing what was typed; Escape gives the cell its text back; an edit left
// open is committed by the window's buttons and menu before they read the grid.
TEST_F(EquationForms, TheVariableGridIsKeyedAsAGrid) {
  auto* form = qobject_cast<TEquationForm*>(Form("TEquationForm"));
  ASSERT_NE(form, nullptr);
  auto* grid = In<QTableWidget>(form, "ValueGrid");
  struct Case {
    const char* keys;
    const char* cells;  // rows 0 and 1, name;value each
    int row;            // the grid's current cell afterwards
    int column;
  };
  const Case cases[] = {
      {"4{Return}", "M;4|;", 1, 1},
      {"4{Return}5{Return}", "M;4|;5", 2, 1},
      {"4{Tab}K{Tab}2", "M;4|K;2", 1, 1},
      {"4{S-Tab}N", "N;4|;", 0, 0},
      {"4{Home}1{End}7{Return}", "M;147|;", 1, 1},
      {"45{BS}{Down}", "M;4|;", 1, 1},
      {"45{Esc}{Down}", "M;3|;", 1, 1},
      {"8", "M;8|;", 0, 1},
  };
  form->show();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    form->Rules().SelectEquation("square");
    form->Refresh();
    grid->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), grid);
    grid->setCurrentCell(0, 1);
    testing::TypeKeys(c.keys);
    // What is still open goes into the grid before "calculate" reads it.
    In<QPushButton>(form, "CalcBut")->click();
    const EquationWindow& rules = form->Rules();
    const std::string cells =
        rules.Cell(0, 0) + ";" + rules.Cell(1, 0) + "|" + rules.Cell(0, 1) + ";" + rules.Cell(1, 1);
    EXPECT_EQ(cells, c.cells);
    EXPECT_EQ(grid->item(0, 1)->text().toStdString(), rules.Cell(1, 0)) << "the grid shows what the rules hold";
    EXPECT_EQ(grid->currentRow(), c.row);
    EXPECT_EQ(grid->currentColumn(), c.column);
  }
  form->hide();
}

// The window redrawn from its rules while the user types the name (a role label dragged, a
// button) leaves the name's cursor where the user put it.
TEST_F(EquationForms, TheNameKeepsItsCursorWhenTheWindowIsRedrawn) {
  auto* form = qobject_cast<TEquationForm*>(Form("TEquationForm"));
  ASSERT_NE(form, nullptr);
  form->show();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  auto* name = In<QLineEdit>(form, "NameEdit");
  name->setFocus();
  testing::TypeKeys("curve{Home}");
  form->Refresh();
  testing::TypeKeys("my ");
  EXPECT_EQ(name->text(), "my curve");
  EXPECT_EQ(form->Rules().Name(), "my curve");
  form->hide();
}

}  // namespace
}  // namespace netprot
