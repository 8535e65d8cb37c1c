#pragma once

class QWidget;

namespace netprot {

// Shows the window above the others with the keyboard in none of its controls: a window whose
// first stop is its page tabs would otherwise show with the keyboard on them.
void ShowWithKeyboardNowhere(QWidget& window);

// A push or tool button.
bool IsPressButton(const QWidget& widget);

// A field the user types into or chooses in (an edit that is not read-only, a box, a grid, a
// check or radio button).
bool TakesInput(const QWidget& widget);

// Puts the keyboard where a window just shown starts: in its first field that takes typing,
// else in the window itself (none of its controls). A window filled again for another
// component starts there too, never on the button its last use left it on.
void KeyboardToFirstField(QWidget& window);

}  // namespace netprot
