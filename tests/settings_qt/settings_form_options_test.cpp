// What the PGQ and recloser windows offer besides their grids, in the running program: the
// edition plane shared with the relay chart, "Hint", the highlight option, the column
// marker and the notes memo the left button drags.

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <string_view>
#include <vector>

#include "../support_qt/memo_lines.h"
#include "model/kinds/relays.h"
#include "platform/qt/qt_text.h"
#include "program_window_fixture.h"
#include "settings/qt/pgq_form.h"
#include "settings/qt/recloser_form.h"
#include "settings/settings_layout.h"

namespace netprot {
namespace {

class SettingsFormOptionsTest : public testing::ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    pgq = qobject_cast<TPQForm*>(Form("TPQForm"));
    recloser = qobject_cast<TRecloserForm*>(Form("TRecloserForm"));
    ASSERT_NE(pgq, nullptr);
    ASSERT_NE(recloser, nullptr);
    for (const char* box : {"PGQBox", "RCBox"}) Child<QAction>(box)->setChecked(true);
  }
  static QTableWidget& Grid(QWidget* form) { return *form->findChild<QTableWidget*>("ValueGrid"); }
  static void ClickCell(QTableWidget& grid, int row, int col) {
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(row, col)).center());
  }
  static void ClickCell(QWidget* form, int row, int col) { ClickCell(Grid(form), row, col); }
  static bool EditorOpen(const QTableWidget& grid) {
    for (const QLineEdit* editor : grid.viewport()->findChildren<QLineEdit*>())
      if (editor->isVisible()) return true;
    return false;
  }
  // The grid's open editor, else the grid: where a key typed into the grid goes.
  static QWidget* KeyTarget(QTableWidget& grid) {
    for (QLineEdit* editor : grid.viewport()->findChildren<QLineEdit*>())
      if (editor->isVisible()) return editor;
    return &grid;
  }
  static std::string Title(QWidget* form) { return FromQString(form->findChild<QMenu*>("PlaneMenu")->title()); }
  TComp& Shown(std::string_view image, QWidget* form, int x = 300) {
    TComp& relay = Place(image, x, 200);
    relay.GetStrtPro()(relay);
    Click(relay);
    EXPECT_TRUE(form->isVisible());
    return relay;
  }

  TPQForm* pgq = nullptr;
  TRecloserForm* recloser = nullptr;
};

// In both windows the buttons stand 8 pixels below the grid, and stay there while the texts
// show; the colour choices open with their bottom on the colour row and their right edge on
// the column's, the show choices at their column with their bottom on the show row.
TEST_F(SettingsFormOptionsTest, PickersStandOnTheirRowsAndTheTextsMoveNothing) {
  struct Window {
    const char* relay;
    QWidget* form;
    SettingsWindowKind kind;
    int lastColumn;
  };
  const Window windows[] = {{"PGQrelay_d", pgq, SettingsWindowKind::Pgq, 3},
                            {"RCrelay_d", recloser, SettingsWindowKind::Recloser, 6}};
  int x = 300;
  for (const Window& w : windows) {
    SCOPED_TRACE(w.relay);
    Shown(w.relay, w.form, x += 200);
    QApplication::processEvents();
    QTableWidget& grid = Grid(w.form);
    const auto cellIn = [&](int row, int col) {
      const QRect cell = grid.visualItemRect(grid.item(row, col));
      return QRect(grid.viewport()->mapTo(w.form, cell.topLeft()), cell.size());
    };
    const auto* ok = w.form->findChild<QPushButton*>("OKBut");
    const int gridBottom = grid.mapTo(w.form, QPoint(0, grid.height())).y();
    EXPECT_EQ(ok->y() - gridBottom, 8);
    const QSize size = w.form->size();
    const QPoint okAt = ok->pos();
    w.form->findChild<QAction*>("ParamItem")->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(w.form->findChild<QTableWidget*>("LabelGrid")->isVisible());
    EXPECT_EQ(w.form->size(), size);
    EXPECT_EQ(ok->pos(), okAt);
    w.form->findChild<QAction*>("ParamItem")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(w.form->size(), size);

    const int colourRow = SettingsRow(w.kind, SettingsRole::Colour);
    const int showRow = SettingsRow(w.kind, SettingsRole::Show);
    for (int column : {1, w.lastColumn}) {
      SCOPED_TRACE(column);
      ClickCell(w.form, colourRow, column);
      auto* colours = w.form->findChild<QWidget*>("ColorPanel");
      ASSERT_TRUE(colours->isVisible());
      EXPECT_EQ(colours->geometry().bottom(), cellIn(colourRow, column).bottom());
      EXPECT_EQ(colours->geometry().right(), cellIn(colourRow, column).right());
      ClickCell(w.form, showRow, column);
      auto* show = w.form->findChild<QWidget*>("ShowPanel");
      ASSERT_TRUE(show->isVisible());
      EXPECT_EQ(show->geometry().bottom(), cellIn(showRow, column).bottom());
      // At the column, unless the window's edge holds it back.
      EXPECT_EQ(show->x(), std::min(cellIn(showRow, column).left(), w.form->width() - show->width()));
      EXPECT_TRUE(w.form->rect().contains(show->geometry()));
    }
  }
}

// The plane menus work while the relay-chart button is down: a plane chosen in a settings
// window switches the chart and the other window, one chosen in the chart both windows; the
// button going up leaves them "Edition plane" and disabled (the recloser's reads "EDITION
// PLANE" until the button is first used).
TEST_F(SettingsFormOptionsTest, TheSettingsWindowsAndTheChartShareOnePlane) {
  QWidget* chart = Form("TRelayCurr");
  auto* chartPlane = chart->findChild<QMenu*>("PlaneMenu");
  ASSERT_NE(chartPlane, nullptr);
  EXPECT_EQ(Title(pgq), "Edition plane");
  EXPECT_EQ(Title(recloser), "EDITION PLANE");
  EXPECT_FALSE(pgq->findChild<QMenu*>("PlaneMenu")->isEnabled());
  auto* button = Child<QToolButton>("RelCharBut");
  button->click();
  ASSERT_TRUE(button->isChecked());
  EXPECT_TRUE(pgq->findChild<QMenu*>("PlaneMenu")->isEnabled());
  EXPECT_EQ(Title(pgq), "PHASE PLANE");
  EXPECT_EQ(Title(recloser), "PHASE PLANE");

  pgq->findChild<QAction*>("NegSeqItem")->trigger();
  EXPECT_EQ(Title(pgq), "Neg.Seq.Plane");
  EXPECT_EQ(Title(recloser), "NEGATIVE SEQUENCE PLANE");
  EXPECT_TRUE(recloser->findChild<QAction*>("NegSeqItem")->isChecked());
  EXPECT_EQ(FromQString(chartPlane->title()), "NEGATIVE SEQUENCE PLANE");
  EXPECT_TRUE(chart->findChild<QAction*>("NegSeqItem_rc")->isChecked());

  chart->findChild<QAction*>("PhaseItem_rc")->trigger();
  EXPECT_EQ(Title(pgq), "PHASE PLANE");
  EXPECT_TRUE(pgq->findChild<QAction*>("PhaseItem")->isChecked());
  EXPECT_EQ(Title(recloser), "PHASE PLANE");

  recloser->findChild<QAction*>("NegSeqItem")->trigger();
  button->click();  // "/"
  button->click();  // up: the chart returns to the phase plane
  ASSERT_FALSE(button->isChecked());
  for (QWidget* form : {static_cast<QWidget*>(pgq), static_cast<QWidget*>(recloser)}) {
    EXPECT_EQ(Title(form), "Edition plane");
    EXPECT_FALSE(form->findChild<QMenu*>("PlaneMenu")->isEnabled());
    EXPECT_TRUE(form->findChild<QAction*>("PhaseItem")->isChecked());
  }
}

// "Hint" shows the relay type's note on the main window.
TEST_F(SettingsFormOptionsTest, HintShowsTheRelayTypesNote) {
  Shown("PGQrelay_d", pgq);
  QTest::mouseClick(pgq->findChild<QPushButton*>("HintBut"), Qt::LeftButton);
  auto* note = window->findChild<QPlainTextEdit*>("HelpNoteMemo");
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->isVisible());
  EXPECT_TRUE(note->toPlainText().startsWith(ToQString("(X) " + std::string(kPgqOvercurrentRelay))));
  // In front of the window whose "Hint" showed it, at the settings windows' size or as much
  // larger as its lines need: none of them is cut.
  EXPECT_EQ(note->parentWidget(), pgq);
  EXPECT_GE(note->width(), 450);
  EXPECT_GT(note->height(), 300) << "the note has more lines than 300 pixels hold";
  EXPECT_EQ(note->horizontalScrollBar()->maximum(), 0);
  EXPECT_EQ(note->verticalScrollBar()->maximum(), 0);
  note->hide();

  Shown("RCrelay_d", recloser, 500);
  QTest::mouseClick(recloser->findChild<QPushButton*>("HintBut"), Qt::LeftButton);
  EXPECT_TRUE(note->isVisible());
  EXPECT_TRUE(note->toPlainText().startsWith(ToQString("(X) " + std::string(kRecloserRelay))));
}

// A click on an editable cell of either grid opens its editor unless the highlight option
// is checked; a cell chosen with a picker never opens one.
TEST_F(SettingsFormOptionsTest, TheHighlightOptionKeepsTheEditorClosed) {
  struct Case {
    const char* image;
    QWidget* form;
    int valueRow, pickerRow, textColumn;
  };
  for (const Case& t : {Case{"PGQrelay_d", pgq, 3, 1, 1}, Case{"RCrelay_d", recloser, 3, 2, 2}}) {
    SCOPED_TRACE(t.image);
    Shown(t.image, t.form);
    QTableWidget& values = Grid(t.form);
    auto& texts = *t.form->findChild<QTableWidget*>("LabelGrid");
    auto* highlight = t.form->findChild<QAction*>("HighlightItem");
    ClickCell(values, t.valueRow, 1);
    EXPECT_TRUE(EditorOpen(values));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ClickCell(values, t.pickerRow, 1);
    EXPECT_FALSE(EditorOpen(values)) << "the value is picked";
    t.form->findChild<QAction*>("ParamItem")->trigger();
    ASSERT_TRUE(texts.isVisible());
    ClickCell(texts, 0, t.textColumn);
    EXPECT_TRUE(EditorOpen(texts));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

    highlight->trigger();
    EXPECT_TRUE(highlight->isChecked());
    ClickCell(texts, 1, t.textColumn);
    EXPECT_FALSE(EditorOpen(texts));
    t.form->findChild<QAction*>("ParamItem")->trigger();
    ClickCell(values, t.valueRow, 2);
    EXPECT_FALSE(EditorOpen(values));
    highlight->trigger();
  }
}

// The recloser window marks the column of the cell selected, on its "C1" / "C2" cell.
TEST_F(SettingsFormOptionsTest, TheColumnMarkerStandsOverTheSelectedColumn) {
  Shown("RCrelay_d", recloser);
  auto* marker = recloser->findChild<QWidget*>("ColMarker");
  ASSERT_NE(marker, nullptr);
  EXPECT_FALSE(marker->isVisible());
  QTableWidget& grid = Grid(recloser);
  for (int column : {4, 1}) {
    ClickCell(recloser, 10, column);
    ASSERT_TRUE(marker->isVisible());
    const QRect cell = grid.visualItemRect(grid.item(1, column));
    const QRect inGrid(grid.viewport()->mapFrom(recloser, marker->geometry().topLeft()), marker->size());
    EXPECT_TRUE(cell.contains(inGrid)) << column;
  }
}

// A cell the keys move to is selected as a click selects it: the picker of its row opens, one
// of another row closes, and the column the window marks and acts on follows.
TEST_F(SettingsFormOptionsTest, AKeyMoveSelectsTheCellAsAClickDoes) {
  struct Step {
    Qt::Key key;
    int row, column;
    const char* panel;  // open after the key; none
  };
  struct Case {
    const char* image;
    QWidget* form;
    int row, column;  // clicked first
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"PGQrelay_d",
       pgq,
       3,
       2,
       {{Qt::Key_Up, 2, 2, "CurvePanel"},
        {Qt::Key_Up, 1, 2, "GroupPanel"},
        {Qt::Key_Down, 2, 2, "CurvePanel"},
        {Qt::Key_Down, 3, 2, nullptr},
        {Qt::Key_Tab, 3, 3, nullptr}}},
      {"RCrelay_d",
       recloser,
       24,
       1,
       {{Qt::Key_Return, 25, 1, "ColorPanel"},
        {Qt::Key_Down, 26, 1, nullptr},
        {Qt::Key_Tab, 26, 2, nullptr},
        {Qt::Key_Up, 25, 2, "ColorPanel"},
        {Qt::Key_Up, 24, 2, nullptr}}},
  };
  int x = 300;
  for (const Case& t : cases) {
    SCOPED_TRACE(t.image);
    Shown(t.image, t.form, x += 200);
    ClickCell(t.form, t.row, t.column);
    const SettingsWindow& rules = t.form == pgq ? static_cast<const SettingsWindow&>(pgq->Rules()) : recloser->Rules();
    for (const Step& step : t.steps) {
      SCOPED_TRACE(step.row);
      QTest::keyClick(KeyTarget(Grid(t.form)), step.key);
      EXPECT_EQ(Grid(t.form).currentRow(), step.row);
      EXPECT_EQ(Grid(t.form).currentColumn(), step.column);
      EXPECT_EQ(rules.SelectedRow(), step.row);
      EXPECT_EQ(rules.SelectedColumn(), step.column);
      for (const char* panel : {"CurvePanel", "GroupPanel", "ColorPanel", "ShowPanel"}) {
        if (auto* widget = t.form->findChild<QWidget*>(panel)) {
          EXPECT_EQ(widget->isVisible(), step.panel != nullptr && std::string_view(step.panel) == panel) << panel;
        }
      }
      if (t.form == recloser) {
        EXPECT_EQ(recloser->Rules().MarkedColumn(), step.column);
      }
    }
  }
}

// A window filled for a relay, again or for another, starts with the keyboard in the grid on
// its first curve cell, which takes no typing: a key the last use's button would take (Space on
// Cancel) and a digit change nothing.
TEST_F(SettingsFormOptionsTest, AWindowFilledForARelayStartsInItsGrid) {
  struct Case {
    const char* image;
    QWidget* form;
    int valueRow;
  };
  int x = 300;
  for (const Case& t : {Case{"PGQrelay_d", pgq, 3}, Case{"RCrelay_d", recloser, 3}}) {
    SCOPED_TRACE(t.image);
    TComp& first = Shown(t.image, t.form, x += 150);
    ClickCell(t.form, t.valueRow, 2);
    QTest::keyClicks(KeyTarget(Grid(t.form)), "7");
    auto* cancel = t.form->findChild<QPushButton*>("CancelBut");
    cancel->setFocus();
    QTest::mouseClick(cancel, Qt::LeftButton);
    ASSERT_FALSE(t.form->isVisible());
    TComp& second = Shown(t.image, t.form, x += 150);
    for (TComp* relay : {&second, &first}) {
      Click(*relay);
      ASSERT_TRUE(t.form->isVisible());
      QTableWidget& grid = Grid(t.form);
      // The window's keyboard, as it comes active.
      QWidget* keys = t.form->focusWidget();
      EXPECT_EQ(keys, &grid);
      EXPECT_EQ(grid.currentRow(), 2);
      EXPECT_EQ(grid.currentColumn(), 1);
      QTest::keyClick(keys, Qt::Key_Space);
      QTest::keyClicks(KeyTarget(grid), "5");
      EXPECT_TRUE(t.form->isVisible()) << "no Cancel";
      for (int row = 0; row < grid.rowCount(); ++row)
        EXPECT_NE(grid.item(row, 1)->text(), QStringLiteral("5")) << row;
    }
  }
}

// The notes memo lies over the grid and follows the pointer while the left button is held.
TEST_F(SettingsFormOptionsTest, TheNotesMemoIsDragged) {
  Shown("PGQrelay_d", pgq);
  pgq->findChild<QAction*>("NotesItem")->trigger();
  auto* notes = pgq->findChild<QPlainTextEdit*>("DescrMemo");
  ASSERT_TRUE(notes->isVisible());
  const QRect grid(Grid(pgq).mapTo(pgq, QPoint(0, 0)), Grid(pgq).size());
  EXPECT_EQ(notes->geometry(), grid.adjusted(10, 10, -10, -10));
  const QPoint start = notes->pos();
  QWidget* viewport = notes->viewport();
  QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(20, 20));
  const QPointF to(35, 28);
  QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &move);
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_EQ(notes->pos(), start + QPoint(15, 8));
}

// The notes of both windows and the recloser's information open at their first lines,
// however far they were scrolled or typed when they went.
TEST_F(SettingsFormOptionsTest, NotesAndInformationOpenAtTheirFirstLines) {
  struct Memo {
    const char* relay;
    QWidget* form;
    const char* item;
    const char* memo;
  };
  const Memo memos[] = {{"PGQrelay_d", pgq, "NotesItem", "DescrMemo"},
                        {"RCrelay_d", recloser, "NotesItem", "DescrMemo"},
                        {"RCrelay_d", recloser, "InfoItem", "InfoMemo"}};
  int x = 300;
  for (const Memo& m : memos) {
    SCOPED_TRACE(std::string(m.relay) + " " + m.memo);
    Shown(m.relay, m.form, x += 150);
    QAction* item = m.form->findChild<QAction*>(m.item);
    auto* memo = m.form->findChild<QPlainTextEdit*>(m.memo);
    ASSERT_NE(item, nullptr);
    ASSERT_NE(memo, nullptr);
    item->trigger();
    ASSERT_TRUE(memo->isVisible());
    QString many = "first line";
    for (int k = 1; k <= 40; ++k) many += QString("\nline %1").arg(k);
    memo->setPlainText(many);
    for (int opening = 1; opening <= 2; ++opening) {
      SCOPED_TRACE(opening);
      testing::ScrollMemoToEnd(*memo);
      item->trigger();
      ASSERT_FALSE(memo->isVisible());
      item->trigger();
      ASSERT_TRUE(memo->isVisible());
      EXPECT_TRUE(testing::AtFirstLine(*memo, "first line"));
    }
    item->trigger();
  }
}

}  // namespace
}  // namespace netprot
