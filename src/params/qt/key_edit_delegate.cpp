/*
 * Gives a grid cell a frameless line editor that passes its text to a callback on each user edit
 * and falls back to the cell's text when refused.
 */
#include "params/qt/key_edit_delegate.h"

#include <QLineEdit>

namespace netprot {

KeyEditDelegate::KeyEditDelegate(Edited edited, QObject* parent)
    : QStyledItemDelegate(parent), edited_(std::move(edited)) {}

QWidget* KeyEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                       const QModelIndex& index) const {
  auto* editor = new QLineEdit(parent);
  editor->setFrame(false);
  const int row = index.row();
  const int col = index.column();
  const QPersistentModelIndex cell(index);
  connect(editor, &QLineEdit::textEdited, editor, [this, editor, row, col, cell](const QString& text) {
    if (!edited_(row, col, text)) {
      const int caret = editor->cursorPosition();
      // setText does not emit textEdited, so putting the old text back cannot call the callback
      // again.
      editor->setText(cell.data().toString());
      editor->setCursorPosition(std::max(0, caret - 1));
    }
  });
  return editor;
}

// Left empty because the base class would write the editor's text to the model here.
void KeyEditDelegate::setModelData(QWidget* /*editor*/, QAbstractItemModel* /*model*/,
                                   const QModelIndex& /*index*/) const {}

}  // namespace netprot
