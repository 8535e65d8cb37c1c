#include "settings/qt/pgq_pickers.h"

#include <QPainter>
#include <algorithm>

#include "model/text/grid_helpers.h"
#include "platform/qt/grid_cell_editing.h"

namespace netprot {

namespace {

constexpr int kLineHeight = 16;
constexpr int kPanelMargin = 8;

}  // namespace

void EditSettingsCells(QTableWidget& grid, SettingsCellEdited edited, SettingsKeyReleased released, int column) {
  GridCellEditing::Hooks hooks;
  hooks.edited = std::move(edited);
  // The grid has taken the rewritten cell; the editor stays open for the rest of the
  // number (a new editor would replace the cell with the next key).
  if (released)
    hooks.released = [released = std::move(released)](int row, int col, int qtKey) -> std::optional<QString> {
      if (qtKey == Qt::Key_Period) return released(row, col, kKeyPeriod);
      if (qtKey == Qt::Key_Comma) return released(row, col, kKeyComma);
      return std::nullopt;
    };
  // The rules hold the cell's text; the window's refresh writes the cell.
  hooks.committed = [](int, int, const QString&) {};
  hooks.paintOver = [](QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (!index.data(kQueryMarkRole).toBool()) return;
    painter.save();
    painter.setPen(Qt::red);
    painter.setFont(option.font);
    painter.drawText(option.rect.adjusted(16, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("?"));
    painter.restore();
  };
  GridCellEditing::Attach(grid, std::move(hooks), column);
}

PickerList::PickerList(QWidget* parent, const char* name) : QListWidget(parent) {
  setObjectName(QString::fromLatin1(name));
  setFrameShape(QFrame::Box);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setUniformItemSizes(true);
  // Chosen with the mouse only: the keyboard stays in the grid, which carries on after the
  // choice as after Enter.
  setFocusPolicy(Qt::NoFocus);
  hide();
  connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (chosen) chosen(row(item));
  });
}

void PickerList::Open(const QStringList& lines, QPoint at, const QColor& colour,
                      const std::function<bool(int line)>& refused) {
  clear();
  addItems(lines);
  int width = 0;
  for (int k = 0; k < count(); ++k) {
    item(k)->setSizeHint(QSize(item(k)->sizeHint().width(), kLineHeight));
    item(k)->setForeground(refused && refused(k) ? QColor(192, 192, 192) : colour);
    width = std::max(width, fontMetrics().horizontalAdvance(item(k)->text()));
  }
  const int panelWidth = width + 2 * kPanelMargin;
  const int x =
      parentWidget() != nullptr ? std::max(0, std::min(at.x(), parentWidget()->width() - panelWidth)) : at.x();
  setGeometry(x, at.y(), panelWidth, std::max(1, count()) * kLineHeight + kPanelMargin);
  raise();
  show();
}

}  // namespace netprot
