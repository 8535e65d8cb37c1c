#pragma once

#include <functional>

class QWidget;

namespace netprot {

// Calls `pressed` for every Delete key that reaches the window itself: pressed while none
// of its inputs has the keyboard, or one that its input with the keyboard leaves alone.
void OnDeleteKey(QWidget& window, std::function<void()> pressed);

}  // namespace netprot
