/*
 * Turns Qt's keys, modifiers and mouse buttons into the values the diagram's handlers compare. The
 * functions keep no state and can be called in any order. The two button functions have to agree:
 * one takes every button but right and middle for the left one, and the other tests for a held
 * left button by the same rule.
 */
#include "app/qt/qt_input.h"

namespace netprot {

int KeyCodeOf(int qtKey) {
  // Qt's codes for these keys are the character codes themselves, so they pass unchanged: Key_A is
  // 65, with or without Shift.
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) return qtKey;
  switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return keys::kEnter;
    case Qt::Key_Escape:
      return keys::kEscape;
    case Qt::Key_Alt:
    case Qt::Key_Meta:
      return keys::kAlt;
    case Qt::Key_PageUp:
      return keys::kPageUp;
    case Qt::Key_PageDown:
      return keys::kPageDown;
    case Qt::Key_End:
      return keys::kEnd;
    case Qt::Key_Home:
      return keys::kHome;
    case Qt::Key_Left:
      return keys::kLeft;
    case Qt::Key_Up:
      return keys::kUp;
    case Qt::Key_Right:
      return keys::kRight;
    case Qt::Key_Down:
      return keys::kDown;
    case Qt::Key_Delete:
      return keys::kDelete;
    default:
      return 0;
  }
}

Modifiers ModifiersOf(Qt::KeyboardModifiers modifiers) {
  Modifiers m;
  m.shift = modifiers.testFlag(Qt::ShiftModifier);
  m.ctrl = modifiers.testFlag(Qt::ControlModifier);
  m.alt = modifiers.testFlag(Qt::AltModifier) || modifiers.testFlag(Qt::MetaModifier);
  return m;
}

int ShiftArgument(Modifiers modifiers) {
  // The bits combine: Shift with Ctrl gives 1 | 4 = 5.
  return (modifiers.shift ? 1 : 0) | (modifiers.alt ? 2 : 0) | (modifiers.ctrl ? 4 : 0);
}

MouseButton MouseButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::RightButton:
      return MouseButton::Right;
    case Qt::MiddleButton:
      return MouseButton::Middle;
    default:
      return MouseButton::Left;
  }
}

bool HoldsButton(Qt::MouseButtons buttons, MouseButton button) {
  switch (button) {
    case MouseButton::Right:
      return buttons.testFlag(Qt::RightButton);
    case MouseButton::Middle:
      return buttons.testFlag(Qt::MiddleButton);
    case MouseButton::Left:
      break;
  }
  // What remains without right and middle counts as left: right with a side button gives true,
  // right alone false.
  return (buttons & ~Qt::MouseButtons(Qt::RightButton | Qt::MiddleButton)) != Qt::NoButton;
}

}  // namespace netprot
