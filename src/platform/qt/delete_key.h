#pragma once

#include <functional>

class QWidget;

namespace netprot {

// Calls `pressed` for a Delete key typed in the window while none of its controls has the
// keyboard. The window previews no key of its controls: a Delete that a control with the
// keyboard leaves alone (a grid's cell without an open edit, a button) is not the diagram's.
void OnDeleteKey(QWidget& window, std::function<void()> pressed);

}  // namespace netprot
