/*
 * Sorts a cell's key presses into moves and typed characters. MoveOf only names the move and
 * leaves making it to the caller, while FilterTypedKey changes the edit box itself when the rule
 * swaps a character.
 */
#include "platform/qt/cell_keys.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <string>

#include "platform/qt/qt_text.h"

namespace netprot {

namespace {

// Keypad keys carry their own modifier, which is ignored so that the keypad's Enter moves down
// like Return.
bool Plain(const QKeyEvent& key) { return (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier; }

// Moving on, Escape and Delete go to the edit box untouched, whatever text they carry.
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

CellMove MoveOf(const QKeyEvent& key) {
  switch (key.key()) {
    case Qt::Key_Up:
      return Plain(key) ? CellMove::Up : CellMove::None;
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return Plain(key) ? CellMove::Down : CellMove::None;
    case Qt::Key_Tab:
      return key.modifiers().testFlag(Qt::ShiftModifier) ? CellMove::Previous : CellMove::Next;
    case Qt::Key_Backtab:
      return CellMove::Previous;
    default:
      return CellMove::None;
  }
}

bool FilterTypedKey(QLineEdit& edit, const QKeyEvent& key, const CellKeyRule& rule) {
  if (!rule || key.matches(QKeySequence::Copy) || key.matches(QKeySequence::Paste) || PassesUntouched(key))
    return false;
  const std::string typed = FromQString(key.text());
  if (typed.size() != 1) return false;
  const std::optional<char> kept = rule(typed[0]);
  if (!kept) return true;
  // If the rule turns "," into ".", the "." is inserted below and true keeps the comma from being
  // typed as well.
  if (*kept == typed[0]) return false;
  edit.insert(ToQString(std::string(1, *kept)));
  return true;
}

}  // namespace netprot
