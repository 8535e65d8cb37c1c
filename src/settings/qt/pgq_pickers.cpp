#include "settings/qt/pgq_pickers.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <algorithm>

#include "model/text/grid_helpers.h"

namespace netprot {

namespace {

constexpr int kLineHeight = 16;
constexpr int kPanelMargin = 8;

// The cell editor, which tells the key releases of '.' and ','.
class CellEditor final : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;
  std::function<void(int key)> released;

 protected:
  void keyReleaseEvent(QKeyEvent* event) override {
    QLineEdit::keyReleaseEvent(event);
    if (!released) return;
    if (event->key() == Qt::Key_Period) released(kKeyPeriod);
    if (event->key() == Qt::Key_Comma) released(kKeyComma);
  }
};

}  // namespace

SettingsCellDelegate::SettingsCellDelegate(Edited edited, QObject* parent, KeyReleased released)
    : QStyledItemDelegate(parent), edited_(std::move(edited)), released_(std::move(released)) {}

QWidget* SettingsCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                            const QModelIndex& index) const {
  auto* editor = new CellEditor(parent);
  editor->setFrame(false);
  const int row = index.row();
  const int col = index.column();
  connect(editor, &QLineEdit::textEdited, editor, [this, editor, row, col](const QString& text) {
    const std::optional<QString> kept = edited_(row, col, text);
    if (kept && *kept == text) return;
    // The caret stays after what was typed, less what the rules dropped.
    const int dropped = static_cast<int>(text.size() - (kept ? kept->size() : 0));
    const int caret = editor->cursorPosition();
    editor->setText(kept ? *kept : QString());
    editor->setCursorPosition(std::max(0, caret - std::max(dropped, 0)));
  });
  // The grid has taken the rewritten cell; the editor stays open for the rest of the
  // number (a new editor would replace the cell with the next key).
  if (released_)
    editor->released = [this, editor, row, col](int key) {
      if (const std::optional<QString> text = released_(row, col, key)) {
        editor->setText(*text);
        editor->setCursorPosition(static_cast<int>(text->size()));
      }
    };
  return editor;
}

// The rules hold the cell's text; the window's refresh writes the cell.
void SettingsCellDelegate::setModelData(QWidget* /*editor*/, QAbstractItemModel* /*model*/,
                                        const QModelIndex& /*index*/) const {}

void SettingsCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  QStyledItemDelegate::paint(painter, option, index);
  if (!index.data(kQueryMarkRole).toBool()) return;
  painter->save();
  painter->setPen(Qt::red);
  painter->setFont(option.font);
  painter->drawText(option.rect.adjusted(16, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("?"));
  painter->restore();
}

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
