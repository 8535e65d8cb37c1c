#include "params/qt/grid_widgets.h"

#include <QHeaderView>
#include <QScrollBar>

#include "platform/qt/qt_text.h"

namespace netprot {

namespace {

constexpr int kRowHeight = 16;

}  // namespace

QTableWidget* MakeGrid(QWidget* parent, const char* objectName, int rows, int cols) {
  auto* grid = new QTableWidget(rows, cols, parent);
  grid->setObjectName(QString::fromLatin1(objectName));
  grid->verticalHeader()->hide();
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
  grid->verticalHeader()->setMinimumSectionSize(1);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setAutoFillBackground(true);
  return grid;
}

void PutCell(QTableWidget& grid, int row, int col, const QString& text, bool editable) {
  QTableWidgetItem* item = grid.item(row, col);
  if (item == nullptr) {
    item = new QTableWidgetItem;
    grid.setItem(row, col, item);
  }
  if (item->text() != text) item->setText(text);
  const Qt::ItemFlags flags = editable ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable
                                       : Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  if (item->flags() != flags) item->setFlags(flags);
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

void FitGrid(QTableWidget& grid, int maxRows) {
  int width = 2 * grid.frameWidth();
  for (int c = 0; c < grid.columnCount(); ++c)
    if (!grid.isColumnHidden(c)) width += grid.columnWidth(c);
  if (grid.verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) width += grid.verticalScrollBar()->sizeHint().width();
  int height = 2 * grid.frameWidth();
  if (!grid.horizontalHeader()->isHidden()) height += grid.horizontalHeader()->height();
  int rows = 0;
  for (int r = 0; r < grid.rowCount() && rows < maxRows; ++r)
    if (!grid.isRowHidden(r)) {
      height += grid.rowHeight(r);
      ++rows;
    }
  grid.setFixedSize(width, height);
}

}  // namespace netprot
