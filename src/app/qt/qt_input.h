#pragma once

#include <Qt>

#include "editor/editor_input.h"

namespace netprot {

// The one place where Qt's keys, modifiers and buttons become the key codes, modifiers and
// buttons the diagram's handlers compare (editor/editor_input.h).

// The key code of a Qt key: letters and digits as their capital character, the keys the
// handlers compare by their number; 0 for any other key.
int KeyCodeOf(int qtKey);
// Many desktops keep Alt-click and Alt-drag for moving windows: Meta counts as Alt.
Modifiers ModifiersOf(Qt::KeyboardModifiers modifiers);
// The shift argument of the palette's mouse handlers: 1 Shift, 2 Alt, 4 Ctrl.
int ShiftArgument(Modifiers modifiers);
MouseButton MouseButtonOf(Qt::MouseButton button);
// The buttons hold the button (any Qt button the handlers take for the left one counts).
bool HoldsButton(Qt::MouseButtons buttons, MouseButton button);

}  // namespace netprot
