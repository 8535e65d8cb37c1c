#pragma once

#include <functional>

class QWidget;

namespace netprot {

// Calls `pressed` for every Delete key that reaches the window itself while none of its
// controls has the keyboard; one that the control with the keyboard leaves alone ends there.
void OnDeleteKey(QWidget& window, std::function<void()> pressed);

}  // namespace netprot
