#include "app/qt/button_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>

#include "platform/qt/keyboard_on_show.h"

namespace netprot {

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
    // A place the program set before the show holds if it is a field or the window itself; a
    // button or a read-only read-out is no place to start.
    if (QWidget* set = widget.focusWidget(); set != nullptr && (set == &widget || TakesInput(*set))) return false;
    KeyboardToFirstField(widget);
  }
  return false;
}

}  // namespace netprot
