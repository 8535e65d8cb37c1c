/*
 * Picks the control of a window that gets the keyboard, and gives the window itself the focus when
 * none fits. The search follows Qt's focus chain from the window and takes the first widget that
 * Tab can reach and that accepts input.
 */
#include "platform/qt/keyboard_on_show.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>

namespace netprot {

namespace {

// A widget under a hidden ancestor is not visible, so fields on a page not shown are passed over,
// and so are all of them while the window itself is still hidden.
bool Reachable(const QWidget& widget, const QWidget& window) {
  return widget.window() == &window && (widget.focusPolicy() & Qt::TabFocus) != 0 && widget.isVisible() &&
         widget.isEnabled();
}

QWidget* FirstInput(QWidget& window) {
  // The focus chain is a ring: coming back to the window ends the walk.
  for (QWidget* w = window.nextInFocusChain(); w != nullptr && w != &window; w = w->nextInFocusChain())
    if (Reachable(*w, window) && TakesInput(*w)) return w;
  return nullptr;
}

}  // namespace

bool TakesInput(const QWidget& widget) {
  // An edit's read-only state settles the answer at once; a spin box below counts even when
  // read-only.
  if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) return !edit->isReadOnly();
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&widget)) return !plain->isReadOnly();
  if (const auto* text = qobject_cast<const QTextEdit*>(&widget)) return !text->isReadOnly();
  return qobject_cast<const QAbstractSpinBox*>(&widget) != nullptr ||
         qobject_cast<const QComboBox*>(&widget) != nullptr ||
         qobject_cast<const QAbstractItemView*>(&widget) != nullptr ||
         qobject_cast<const QCheckBox*>(&widget) != nullptr || qobject_cast<const QRadioButton*>(&widget) != nullptr;
}

void ShowWithKeyboardNowhere(QWidget& window) {
  window.show();
  window.raise();
  // The window itself holds the keyboard, so its activation hands it to no control.
  window.setFocus(Qt::OtherFocusReason);
}

bool IsPressButton(const QWidget& widget) {
  return qobject_cast<const QPushButton*>(&widget) != nullptr || qobject_cast<const QToolButton*>(&widget) != nullptr;
}

void KeyboardToFirstField(QWidget& window) {
  if (QWidget* input = FirstInput(window))
    input->setFocus(Qt::OtherFocusReason);
  else
    window.setFocus(Qt::OtherFocusReason);
}

}  // namespace netprot
