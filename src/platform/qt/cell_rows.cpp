/*
 * Makes a column of line edits behave as a grid through one event filter set on each of them. A
 * key press is tried as a move first, then as a paste, then as a typed character for the key hook;
 * what is left goes to the line edit.
 */
#include "platform/qt/cell_rows.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "platform/qt/cell_keys.h"
#include "platform/qt/qt_text.h"

namespace netprot {

CellRows::CellRows(std::vector<QLineEdit*> rows, Hooks hooks, QObject* parent)
    : QObject(parent), rows_(std::move(rows)), hooks_(std::move(hooks)) {
  for (std::size_t k = 0; k < rows_.size(); ++k) {
    rows_[k]->installEventFilter(this);
    // textEdited fires for the user's changes but not for setText, so filling a row through Show
    // does not call the edited hook.
    connect(rows_[k], &QLineEdit::textEdited, this, [this, row = static_cast<int>(k)] {
      if (hooks_.edited) hooks_.edited(row);
    });
  }
}

void CellRows::Show(int row, const QString& text) {
  QLineEdit* edit = rows_.at(static_cast<std::size_t>(row));
  if (edit->text() != text) edit->setText(text);
}

void CellRows::Enter(int row) {
  QLineEdit* edit = rows_[static_cast<std::size_t>(row)];
  edit->setFocus(Qt::TabFocusReason);
  edit->selectAll();
}

bool CellRows::eventFilter(QObject* watched, QEvent* event) {
  const auto at = std::find(rows_.begin(), rows_.end(), watched);
  if (at == rows_.end()) return QObject::eventFilter(watched, event);
  const int row = static_cast<int>(at - rows_.begin());
  if (event->type() == QEvent::FocusIn) {
    if (hooks_.entered) hooks_.entered(row);
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  const int last = static_cast<int>(rows_.size()) - 1;
  switch (MoveOf(*key)) {
    case CellMove::Up:
      if (row > 0) Enter(row - 1);
      // Up in the first row, like Down in the last, is swallowed with no move.
      return true;
    case CellMove::Down:
      if (row < last) Enter(row + 1);
      return true;
    default:
      // Tab and Shift+Tab pass on from here untouched, so Qt moves the focus.
      break;
  }
  if (key->matches(QKeySequence::Paste)) {
    const std::string pasted = FromQString(QApplication::clipboard()->text());
    (*at)->insert(ToQString(hooks_.paste ? hooks_.paste(row, pasted) : pasted));
    return true;
  }
  if (!hooks_.key) return false;
  return FilterTypedKey(**at, *key, [this, row](char typed) { return hooks_.key(row, typed); });
}

}  // namespace netprot
