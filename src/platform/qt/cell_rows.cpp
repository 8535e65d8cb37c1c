#include "platform/qt/cell_rows.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "platform/qt/qt_text.h"

namespace netprot {

namespace {

// Moving on, Escape and Delete go to the line edit untouched, whatever text they carry.
bool PassesUntouched(const QKeyEvent& key) {
  switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Delete:
      return true;
    default:
      return key.text().isEmpty();
  }
}

}  // namespace

CellRows::CellRows(std::vector<QLineEdit*> rows, Hooks hooks, QObject* parent)
    : QObject(parent), rows_(std::move(rows)), hooks_(std::move(hooks)) {
  for (std::size_t k = 0; k < rows_.size(); ++k) {
    rows_[k]->installEventFilter(this);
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
  const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  const int last = static_cast<int>(rows_.size()) - 1;
  switch (key->key()) {
    case Qt::Key_Up:
      if (plain && row > 0) Enter(row - 1);
      return plain;
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (plain && row < last) Enter(row + 1);
      return plain;
    default:
      break;
  }
  if (key->matches(QKeySequence::Paste)) {
    const std::string pasted = FromQString(QApplication::clipboard()->text());
    (*at)->insert(ToQString(hooks_.paste ? hooks_.paste(row, pasted) : pasted));
    return true;
  }
  if (key->matches(QKeySequence::Copy) || PassesUntouched(*key)) return false;
  const std::string typed = FromQString(key->text());
  if (typed.size() != 1 || !hooks_.key) return false;
  const std::optional<char> kept = hooks_.key(row, typed[0]);
  if (!kept) return true;
  if (*kept == typed[0]) return false;
  (*at)->insert(ToQString(std::string(1, *kept)));
  return true;
}

}  // namespace netprot
