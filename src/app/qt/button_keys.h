#pragma once

#include <QObject>

namespace netprot {

// The keyboard on buttons, alike in every window of the program: Return and keypad Enter
// press the button that has the keyboard, as Space does; and a window the program shows never
// starts with the keyboard on a button, so that a Space or Return right after the show presses
// nothing: it starts in its first field that takes typing, else nowhere. Message boxes keep
// their own: their keyboard starts on their button by design.
class ButtonKeys final : public QObject {
 public:
  // Watches every window of the application for as long as `owner` lives.
  explicit ButtonKeys(QObject& owner);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace netprot
