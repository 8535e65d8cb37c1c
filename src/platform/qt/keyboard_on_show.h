#pragma once

class QWidget;

namespace netprot {

// Shows the window above the others with the keyboard in none of its controls: a window whose
// first stop is its page tabs would otherwise show with the keyboard on them.
void ShowWithKeyboardNowhere(QWidget& window);

}  // namespace netprot
