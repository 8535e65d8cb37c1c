// A small grid edited as every grid of the program is: keyed, clicked, refilled and left
// as a user does it.

#include "platform/qt/grid_cell_editing.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <cctype>
#include <memory>
#include <string>

#include "../support_qt/typed_keys.h"

namespace netprot {
namespace {

using testing::TypeKeys;

constexpr int kRows = 4;
constexpr int kUntypable = 2;  // a value row that takes no typing

// A window with a grid of captions and values, a button that refills the grid without
// taking the focus, and an edit box beside it.
struct GridWindow {
  QWidget window;
  QTableWidget* grid = new QTableWidget(kRows, 2, &window);
  QToolButton* refill = new QToolButton(&window);
  QLineEdit* beside = new QLineEdit(&window);
  GridCellEditing* editing = nullptr;
  std::string seenByRefill;
  std::string deletedRows;

  // `column`: the one column the editing is attached to (-1: every column).
  explicit GridWindow(bool rewriteWhileTyping = false, int column = -1) {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(grid);
    layout->addWidget(refill);
    layout->addWidget(beside);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // A click on the cell already current edits it too.
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    for (int r = 0; r < kRows; ++r) {
      auto* caption = new QTableWidgetItem(QString("row %1").arg(r));
      caption->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      grid->setItem(r, 0, caption);
      grid->setItem(r, 1, new QTableWidgetItem(QString::number(10 * (r + 1))));
    }
    GridCellEditing::Hooks hooks;
    // A number column: digits and the point only.
    hooks.key = [](int, int, char typed) -> std::optional<char> {
      if (std::isdigit(static_cast<unsigned char>(typed)) || typed == '.' || typed == '\b') return typed;
      return std::nullopt;
    };
    hooks.typable = [](int row, int col) { return col == 1 && row != kUntypable; };
    hooks.deleted = [this](int row, int) {
      deletedRows += std::to_string(row);
      return true;
    };
    // A grid whose rules write every key back into the cell, as the windows' refresh does.
    if (rewriteWhileTyping)
      hooks.edited = [this](int row, int col, const QString& text) -> std::optional<QString> {
        grid->item(row, col)->setText(text + " ");
        return text;
      };
    editing = &GridCellEditing::Attach(*grid, std::move(hooks), column);
    refill->setFocusPolicy(Qt::NoFocus);
    QObject::connect(refill, &QToolButton::clicked, [this] {
      seenByRefill = Values();
      for (int r = 0; r < kRows; ++r) grid->item(r, 1)->setText(QString::number(r));
    });
  }

  bool Show() {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
  }

  // The grid has the keyboard with the value of `row` current and selected.
  bool Enter(int row) {
    if (!Show()) return false;
    grid->setFocus();
    grid->setCurrentCell(row, 1);
    return QApplication::focusWidget() == grid;
  }

  std::string Values() const {
    std::string out;
    for (int r = 0; r < kRows; ++r) out += (r > 0 ? "|" : "") + grid->item(r, 1)->text().toStdString();
    return out;
  }
};

struct GridCase {
  int row;
  const char* keys;
  const char* values;  // after the keys and a click beside the grid
  int currentRow;      // the grid's current row after the keys
};

TEST(GridCellEditing, KeysMoveAndEditAsInAGrid) {
  const GridCase cases[] = {
      {0, "5{Return}", "5|20|30|40", 1},
      {0, "5{Return}6{Return}", "5|6|30|40", 2},
      {0, "{Return}{Return}", "10|20|30|40", 2},
      {0, "{Down}7", "10|7|30|40", 1},
      {1, "7{Up}8", "8|7|30|40", 0},
      {1, "7{Down}{Down}9", "10|7|30|9", 3},
      {0, "1{Tab}2", "1|2|30|40", 1},
      {1, "3{S-Tab}4", "4|3|30|40", 0},
      {1, "2{Tab}5", "10|2|30|5", 3},
      {3, "{S-Tab}6", "10|6|30|40", 1},
      {0, "9{Home}8{End}7", "897|20|30|40", 0},
      {0, "95{Home}8{Right}7", "8975|20|30|40", 0},
      {0, "12{BS}3", "13|20|30|40", 0},
      {0, "12{Home}{Del}", "2|20|30|40", 0},
      {0, "12{Esc}", "10|20|30|40", 0},
      {0, "12{Esc}{Down}3", "10|3|30|40", 1},
      {0, "1x2.y5", "12.5|20|30|40", 0},
      {0, "x", "10|20|30|40", 0},
      {kUntypable, "5", "10|20|30|40", kUntypable},
      {kUntypable, "{Down}5", "10|20|30|5", 3},
      {1, "6{Return}5", "10|6|30|40", kUntypable},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.keys);
    GridWindow w;
    ASSERT_TRUE(w.Enter(c.row));
    TypeKeys(c.keys);
    w.beside->setFocus();
    EXPECT_EQ(w.Values(), c.values);
    EXPECT_EQ(w.grid->currentRow(), c.currentRow);
  }
}

TEST(GridCellEditing, TabIntoACellSelectsItsValue) {
  GridWindow w;
  ASSERT_TRUE(w.Enter(0));
  TypeKeys("1{Tab}");
  // On to the value of the next row, past its caption: typing replaces it whole.
  TypeKeys("3");
  w.beside->setFocus();
  EXPECT_EQ(w.Values(), "1|3|30|40");
}

// The editing attached to the value column holds in the caption column too: a letter typed
// there finds no row by its first letters, Tab from a value passes the captions, and past
// the last value Tab takes the keyboard on to the window's next control.
TEST(GridCellEditing, TheCaptionColumnTakesNoKeyAndTabPassesIt) {
  GridWindow w(false, 1);
  ASSERT_TRUE(w.Show());
  w.grid->setFocus();
  w.grid->setCurrentCell(1, 0);
  TypeKeys("r");
  EXPECT_EQ(w.grid->currentRow(), 1) << "no row found by its caption's first letter";
  EXPECT_EQ(w.grid->currentColumn(), 0);
  TypeKeys("{Tab}5{Tab}");
  EXPECT_EQ(w.grid->currentRow(), 3) << "the untypable value passed";
  TypeKeys("7{Tab}8");
  EXPECT_EQ(w.Values(), "10|5|30|7");
  EXPECT_EQ(w.beside->text(), "8") << "the control after the grid";
}

// Entered from the window's other controls, the grid shows the cell it types into: the
// first that takes typing, the last one when entered backwards, or the one current before.
TEST(GridCellEditing, TabIntoTheGridShowsTheCellItTypesInto) {
  const struct {
    int currentBefore;  // none: -1
    const char* keys;   // typed in the edit box beside the grid
    const char* values;
  } cases[] = {
      {-1, "{Tab}5", "5|20|30|40"},
      {-1, "{S-Tab}5", "10|20|30|5"},
      {1, "{S-Tab}5", "10|5|30|40"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    GridWindow w;
    ASSERT_TRUE(w.Show());
    if (c.currentBefore >= 0)
      w.grid->selectionModel()->setCurrentIndex(w.grid->model()->index(c.currentBefore, 1),
                                                QItemSelectionModel::NoUpdate);
    w.beside->setFocus(Qt::OtherFocusReason);
    TypeKeys(c.keys);
    EXPECT_EQ(QApplication::focusWidget(), w.editing->OpenEditor());
    w.beside->setFocus();
    EXPECT_EQ(w.Values(), c.values);
  }
}

TEST(GridCellEditing, DeleteOnACellGoesToTheWindowsRule) {
  GridWindow w;
  ASSERT_TRUE(w.Enter(3));
  TypeKeys("{Del}");
  EXPECT_EQ(w.deletedRows, "3");
  // Inside an edit it deletes a character.
  TypeKeys("55{Home}{Del}");
  w.beside->setFocus();
  EXPECT_EQ(w.deletedRows, "3");
  EXPECT_EQ(w.Values(), "10|20|30|5");
}

TEST(GridCellEditing, AnEditIsCommittedWhenTheEditorLosesTheFocus) {
  GridWindow w;
  ASSERT_TRUE(w.Enter(1));
  TypeKeys("42");
  QTest::mouseClick(w.beside, Qt::LeftButton);
  EXPECT_EQ(w.Values(), "10|42|30|40");
  EXPECT_EQ(w.editing->OpenEditor(), nullptr);
}

// A button that takes no focus refills the grid: what was typed is in the cell before the
// refill, and the old editor types nothing into the refilled grid.
TEST(GridCellEditing, ARefillingButtonFindsTheEditCommitted) {
  GridWindow w;
  ASSERT_TRUE(w.Enter(1));
  TypeKeys("42");
  QTest::mouseClick(w.refill, Qt::LeftButton);
  EXPECT_EQ(w.seenByRefill, "10|42|30|40");
  EXPECT_EQ(w.Values(), "0|1|2|3");
  EXPECT_EQ(w.editing->OpenEditor(), nullptr);
  TypeKeys("7");
  w.beside->setFocus();
  EXPECT_EQ(w.Values(), "0|7|2|3");
}

TEST(GridCellEditing, CommitOpenEditBeforeARefillByProgram) {
  GridWindow w;
  ASSERT_TRUE(w.Enter(2 + 1));
  TypeKeys("8");
  w.editing->CommitOpenEdit();
  EXPECT_EQ(w.Values(), "10|20|30|8");
  EXPECT_EQ(w.editing->OpenEditor(), nullptr);
  w.editing->CommitOpenEdit();  // nothing open: nothing happens
  EXPECT_EQ(w.Values(), "10|20|30|8");
}

// The grid goes with an edit open and its editor focused: the editor hears its focus leave
// while the grid is being destroyed, and asks nothing of it.
TEST(GridCellEditing, AGridDestroyedWithAnOpenEditGoesQuietly) {
  for (const bool gridFirst : {false, true}) {
    SCOPED_TRACE(gridFirst ? "the grid goes first, in a window still active" : "the whole window goes");
    auto w = std::make_unique<GridWindow>();
    ASSERT_TRUE(w->Enter(1));
    TypeKeys("42");
    ASSERT_NE(w->editing->OpenEditor(), nullptr);
    ASSERT_EQ(QApplication::focusWidget(), w->editing->OpenEditor());
    if (gridFirst) {
      delete w->grid;
      w->beside->setFocus();
      TypeKeys("5");
      EXPECT_EQ(w->beside->text(), "5");
    }
    w.reset();
  }
}

void ClickCell(QTableWidget& grid, int row) {
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(row, 1)).center());
}

TEST(GridCellEditing, AClickOnTheCurrentCellEditsIt) {
  const int wait = QApplication::doubleClickInterval() + 100;
  {
    SCOPED_TRACE("a key at once after the click types into the cell, and the click's edit opens nothing over it");
    GridWindow w;
    ASSERT_TRUE(w.Enter(1));
    ClickCell(*w.grid, 1);
    TypeKeys("7");
    ASSERT_NE(w.editing->OpenEditor(), nullptr);
    EXPECT_EQ(w.editing->OpenEditor()->text(), "7");
    QTest::qWait(wait);
    TypeKeys("8{Return}");
    EXPECT_EQ(w.Values(), "10|78|30|40");
    EXPECT_EQ(w.grid->currentRow(), 2);
  }
  {
    SCOPED_TRACE("with no key, the edit opens once no double click can follow, its value selected");
    GridWindow w;
    ASSERT_TRUE(w.Enter(1));
    ClickCell(*w.grid, 1);
    QTest::qWait(wait);
    ASSERT_NE(w.editing->OpenEditor(), nullptr);
    EXPECT_EQ(w.editing->OpenEditor()->selectedText(), "20");
    TypeKeys("5{Return}");
    EXPECT_EQ(w.Values(), "10|5|30|40");
  }
  {
    SCOPED_TRACE("a click on another cell only makes it current");
    GridWindow w;
    ASSERT_TRUE(w.Enter(1));
    ClickCell(*w.grid, 3);
    QTest::qWait(wait);
    EXPECT_EQ(w.editing->OpenEditor(), nullptr);
    EXPECT_EQ(w.grid->currentRow(), 3);
  }
}

TEST(GridCellEditing, AKeyRightAfterShowEditsOnlyACellShownCurrent) {
  GridWindow w;
  ASSERT_TRUE(w.Show());
  w.grid->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), w.grid);
  // A current cell the grid shows no mark of.
  w.grid->selectionModel()->setCurrentIndex(w.grid->model()->index(1, 1), QItemSelectionModel::NoUpdate);
  TypeKeys("7");
  EXPECT_EQ(w.editing->OpenEditor(), nullptr);
  w.beside->setFocus();
  EXPECT_EQ(w.Values(), "10|20|30|40");
}

TEST(GridCellEditing, TheCursorStaysWhereTheUserPutItWhileTheRulesRewriteTheCell) {
  GridWindow w(true);
  ASSERT_TRUE(w.Enter(0));
  TypeKeys("12{Left}3");
  ASSERT_NE(w.editing->OpenEditor(), nullptr);
  EXPECT_EQ(w.editing->OpenEditor()->text(), "132");
  EXPECT_EQ(w.editing->OpenEditor()->cursorPosition(), 2);
}

}  // namespace
}  // namespace netprot
