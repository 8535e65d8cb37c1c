/*
 * Filters the whole application's events and turns a plain Return or Enter on a push or tool
 * button into a click.
 */
#include "platform/qt/return_presses_button.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPushButton>
#include <QToolButton>

namespace netprot {

namespace {

class ReturnPressesButton final : public QObject {
 public:
  explicit ReturnPressesButton(QObject& owner) : QObject(&owner) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // The keypad's Enter carries the keypad modifier, so that one is ignored; Ctrl+Return still
    // passes through.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    // A key comes to the control that has the keyboard.
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (button == nullptr || !button->isEnabled() || !button->isVisible()) return false;
    // Check boxes and radio buttons are abstract buttons too, and keep their own handling of the
    // key.
    if (qobject_cast<QPushButton*>(button) == nullptr && qobject_cast<QToolButton*>(button) == nullptr) return false;
    // Held down, the key presses it once.
    if (!key->isAutoRepeat()) button->click();
    // The event stops here, auto-repeats included, so the button does not handle the key again.
    return true;
  }
};

}  // namespace

void PressFocusedButtonsOnReturn(QObject& owner) {
  // The filter is a child of the owner and is deleted with it, which also ends the filtering.
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(new ReturnPressesButton(owner));
}

}  // namespace netprot
