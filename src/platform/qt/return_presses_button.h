#pragma once

class QObject;

namespace netprot {

// Return (and the keypad's Enter) on a push or tool button that has the keyboard presses it,
// as Space does, in every window of the application; a key on any other control goes where
// it went. The rule holds as long as `owner` lives.
void PressFocusedButtonsOnReturn(QObject& owner);

}  // namespace netprot
