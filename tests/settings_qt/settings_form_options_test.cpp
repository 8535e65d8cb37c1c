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

}  // namespace
}  // namespace netprot
