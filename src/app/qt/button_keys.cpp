#include "app/qt/button_keys.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>

namespace netprot {

namespace {

bool IsPressButton(const QWidget& widget) {
  return qobject_cast<const QPushButton*>(&widget) != nullptr || qobject_cast<const QToolButton*>(&widget) != nullptr;
}

// A field the user types into or chooses in.
bool TakesInput(const QWidget& widget) {
  if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) return !edit->isReadOnly();
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&widget)) return !plain->isReadOnly();
  if (const auto* text = qobject_cast<const QTextEdit*>(&widget)) return !text->isReadOnly();
  return qobject_cast<const QAbstractSpinBox*>(&widget) != nullptr || qobject_cast<const QComboBox*>(&widget) != nullptr ||
         qobject_cast<const QAbstractItemView*>(&widget) != nullptr ||
         qobject_cast<const QCheckBox*>(&widget) != nullptr || qobject_cast<const QRadioButton*>(&widget) != nullptr;
}

bool Reachable(const QWidget& widget, const QWidget& window) {
  return widget.window() == &window && (widget.focusPolicy() & Qt::TabFocus) != 0 && widget.isVisible() &&
         widget.isEnabled();
}

QWidget* FirstInput(QWidget& window) {
  for (QWidget* w = window.nextInFocusChain(); w != nullptr && w != &window; w = w->nextInFocusChain())
    if (Reachable(*w, window) && TakesInput(*w)) return w;
  return nullptr;
}

}  // namespace

ButtonKeys::ButtonKeys(QObject& owner) : QObject(&owner) { qApp->installEventFilter(this); }

bool ButtonKeys::eventFilter(QObject* watched, QEvent* event) {
  if (!watched->isWidgetType()) return false;
  auto& widget = static_cast<QWidget&>(*watched);
  if (event->type() == QEvent::KeyPress) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    const auto modifiers = key.modifiers() & ~Qt::KeypadModifier;
    // The key comes to the control that has the keyboard; consumed here, it presses the button
    // once, held down or not, also where the button would press itself as a dialog's default.
    if (enter && modifiers == Qt::NoModifier && IsPressButton(widget) && widget.isEnabled() && widget.isVisible()) {
      if (!key.isAutoRepeat()) static_cast<QAbstractButton&>(widget).click();
      return true;
    }
    return false;
  }
  const bool programWindow = widget.isWindow() && qobject_cast<QMessageBox*>(&widget) == nullptr &&
                             widget.windowType() != Qt::Popup && widget.windowType() != Qt::ToolTip;
  if (event->type() == QEvent::Hide && !event->spontaneous() && programWindow) {
    // Shown again, the window keeps no keyboard place of its last use; a place the program sets
    // before the next show still holds.
    if (QWidget* focus = widget.focusWidget(); focus != nullptr && focus != &widget) focus->clearFocus();
    return false;
  }
  if (event->type() == QEvent::Show && !event->spontaneous() && programWindow) {
    // A place the program set before the show holds, unless it is a button.
    if (QWidget* set = widget.focusWidget(); set != nullptr && (set == &widget || !IsPressButton(*set))) return false;
    if (QWidget* input = FirstInput(widget))
      input->setFocus(Qt::OtherFocusReason);
    else
      widget.setFocus(Qt::OtherFocusReason);
  }
  return false;
}

}  // namespace netprot
