#include "settings/qt/pgq_pickers.h"

#include <QLineEdit>

namespace netprot {

namespace {

constexpr int kLineHeight = 16;
constexpr int kPanelMargin = 8;

}  // namespace

SettingsCellDelegate::SettingsCellDelegate(Edited edited, QObject* parent)
    : QStyledItemDelegate(parent), edited_(std::move(edited)) {}

QWidget* SettingsCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                            const QModelIndex& index) const {
  auto* editor = new QLineEdit(parent);
  editor->setFrame(false);
  const int row = index.row();
  const int col = index.column();
  connect(editor, &QLineEdit::textEdited, editor, [this, editor, row, col](const QString& text) {
    const std::optional<QString> kept = edited_(row, col, text);
    if (kept && *kept == text) return;
    const int caret = editor->cursorPosition();
    editor->setText(kept ? *kept : QString());
    editor->setCursorPosition(std::max(0, caret - 1));
  });
  return editor;
}

// The rules hold the cell's text; the window's refresh writes the cell.
void SettingsCellDelegate::setModelData(QWidget* /*editor*/, QAbstractItemModel* /*model*/,
                                        const QModelIndex& /*index*/) const {}

PickerList::PickerList(QWidget* parent, const char* name) : QListWidget(parent) {
  setObjectName(QString::fromLatin1(name));
  setFrameShape(QFrame::Box);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setUniformItemSizes(true);
  hide();
  connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (chosen) chosen(row(item));
  });
}

void PickerList::Open(const QStringList& lines, QPoint at, const QColor& colour) {
  clear();
  addItems(lines);
  int width = 0;
  for (int k = 0; k < count(); ++k) {
    item(k)->setSizeHint(QSize(item(k)->sizeHint().width(), kLineHeight));
    item(k)->setForeground(colour);
    width = std::max(width, fontMetrics().horizontalAdvance(item(k)->text()));
  }
  setGeometry(at.x(), at.y(), width + 2 * kPanelMargin, std::max(1, count()) * kLineHeight + kPanelMargin);
  raise();
  show();
}

}  // namespace netprot
