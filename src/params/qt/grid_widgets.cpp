/*
 * Makes the grids and small named controls of the parameter windows and keeps them up to date.
 * `MakeGrid` sets a grid up together with its key filter. The functions that write cells, colours
 * and edit texts compare with what the widget already shows and touch only what differs, so a
 * window can run them on every refresh. No state is kept here beyond the widgets themselves.
 */
#include "params/qt/grid_widgets.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>

#include "platform/qt/grid_cell_editing.h"
#include "platform/qt/qt_text.h"

namespace netprot {

namespace {

constexpr int kRowHeight = 16;

// A grid whose cells take typing: a key typed while the chosen cell takes none goes nowhere,
// neither to a cell found by its first letters nor to a cell typed in before.
class TypingOnlyIntoEditableCells final : public QObject {
 public:
  explicit TypingOnlyIntoEditableCells(QTableWidget& grid) : QObject(&grid), grid_(grid) {}

 protected:
  // Returning true swallows the key before the grid sees it. Only key presses sent to the grid
  // itself are judged; an open cell editor is a widget of its own and gets its keys directly.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &grid_ || event->type() != QEvent::KeyPress) return false;
    if (!grid_.editTriggers().testFlag(QAbstractItemView::AnyKeyPressed)) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // Shift is not in the mask, so a capital letter counts as typing, while shortcuts such as
    // Ctrl+C pass on to the grid.
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString text = key.text();
    // Arrow keys have no text, and Enter, Tab and Escape carry control characters, so moving about
    // the grid still works.
    if (text.isEmpty() || !text.front().isPrint()) return false;
    const QTableWidgetItem* item = grid_.currentItem();
    // A cell without an item counts as taking no typing, although Qt would create an item for it;
    // so does a cell covered by a widget.
    return item == nullptr || !item->flags().testFlag(Qt::ItemIsEditable) ||
           grid_.cellWidget(grid_.currentRow(), grid_.currentColumn()) != nullptr;
  }

 private:
  QTableWidget& grid_;
};

}  // namespace

QTableWidget* MakeGrid(QWidget* parent, const char* objectName, int rows, int cols) {
  auto* grid = new QTableWidget(rows, cols, parent);
  grid->setObjectName(QString::fromLatin1(objectName));
  grid->verticalHeader()->hide();
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
  grid->verticalHeader()->setMinimumSectionSize(1);
  // Narrow columns keep their width (the two-pixel store columns show nothing).
  grid->horizontalHeader()->setMinimumSectionSize(1);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setAutoFillBackground(true);
  CutCellTextsAtTheEdge(*grid);
  // The filter is a child of the grid and is deleted with it, so its reference to the grid needs
  // no other care.
  grid->installEventFilter(new TypingOnlyIntoEditableCells(*grid));
  return grid;
}

void PutCell(QTableWidget& grid, int row, int col, const QString& text, bool editable) {
  QTableWidgetItem* item = grid.item(row, col);
  if (item == nullptr) {
    item = new QTableWidgetItem;
    grid.setItem(row, col, item);
  }
  // Setting an item's text or flags makes the grid report a changed cell, so equal values are
  // skipped; a real difference is still reported to listeners unless the caller blocks signals.
  if (item->text() != text) item->setText(text);
  const Qt::ItemFlags flags = editable ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable
                                       : Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  if (item->flags() != flags) item->setFlags(flags);
  // An empty brush lets the grid's base colour through, so `SetYellow` colours the editable cells
  // while the others stay button-grey.
  const QBrush background = editable ? QBrush() : grid.palette().button();
  if (item->background() != background) item->setBackground(background);
}

void PutCell(QTableWidget& grid, int row, int col, std::string_view text, bool editable) {
  PutCell(grid, row, col, ToQString(text), editable);
}

void SetYellow(QTableWidget& grid, bool yellow) {
  QPalette palette = grid.palette();
  const QColor base = yellow ? QColor(Qt::yellow) : QColor(Qt::white);
  if (palette.color(QPalette::Base) == base) return;
  palette.setColor(QPalette::Base, base);
  grid.setPalette(palette);
}

void ForgetCurrentCell(QTableWidget& grid) {
  // Only the grid's own signals are blocked; its selection model still tells the view, which drops
  // the old cell.
  const QSignalBlocker blocker(&grid);
  grid.setCurrentCell(-1, -1);
}

void FitGrid(QTableWidget& grid, int maxRows) {
  int width = 2 * grid.frameWidth();
  for (int c = 0; c < grid.columnCount(); ++c)
    if (!grid.isColumnHidden(c)) width += grid.columnWidth(c);
  if (grid.verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) width += grid.verticalScrollBar()->sizeHint().width();
  int height = 2 * grid.frameWidth();
  // `isHidden` asks whether the header was hidden explicitly, so the size also comes out right
  // before the window is first shown.
  if (!grid.horizontalHeader()->isHidden()) height += grid.horizontalHeader()->height();
  int rows = 0;
  // Hidden rows use up none of `maxRows`. With a frame of 1, no header and three shown rows of 16
  // the height is 2 + 48 = 50. The size is fixed, so call this again after rows or columns change.
  for (int r = 0; r < grid.rowCount() && rows < maxRows; ++r)
    if (!grid.isRowHidden(r)) {
      height += grid.rowHeight(r);
      ++rows;
    }
  grid.setFixedSize(width, height);
}

void ClearCellWhenLeft(QTableWidget& grid) {
  // With the grid as context object the connection ends when the grid is destroyed, so the
  // captured reference is not used afterwards.
  QObject::connect(qApp, &QApplication::focusChanged, &grid, [&grid](QWidget* old, QWidget* now) {
    const auto inside = [&grid](const QWidget* w) { return w != nullptr && (w == &grid || grid.isAncestorOf(w)); };
    // A cell's editor lies inside the grid, so starting to edit is not leaving. A null `now` means
    // that no widget of the program took the focus, as when the user switches to another program,
    // and the cell stays chosen.
    if (!inside(old) || now == nullptr || inside(now)) return;
    grid.setCurrentItem(nullptr);
    grid.clearSelection();
  });
}

void SetEditYellow(QLineEdit& edit, bool yellow) {
  QPalette palette = edit.palette();
  const QColor base = yellow ? QColor(Qt::yellow) : QColor(Qt::white);
  if (palette.color(QPalette::Base) == base) return;
  palette.setColor(QPalette::Base, base);
  edit.setPalette(palette);
}

void PutEditText(QLineEdit& edit, std::string_view text) {
  const QString shown = ToQString(text);
  if (!edit.hasFocus() && edit.text() != shown) edit.setText(shown);
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  // In a dialog Qt would otherwise let Enter press such a button.
  button->setAutoDefault(false);
  return button;
}

QToolButton* BarButton(QWidget* parent, const char* name, const char* caption, const char* hint, bool checkable) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setText(ToQString(caption));
  button->setToolTip(QString::fromLatin1(hint));
  button->setCheckable(checkable);
  return button;
}

QLabel* NamedLabel(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

QLineEdit* NamedEdit(QWidget* parent, const char* name, const char* hint) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setToolTip(QString::fromLatin1(hint));
  return edit;
}

}  // namespace netprot
