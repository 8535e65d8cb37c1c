#pragma once

#include "platform/ports.h"

class QWidget;

namespace netprot {

// Message boxes of the program, in front of the window that asks: the active window (or the
// one the system has just given the keyboard to), or the main window when none of the
// program's windows has it. They stay in front of the windows kept on top; answered, they
// give the keyboard back to the window that asked.
class QtDialogs final : public UserDialogs {
 public:
  explicit QtDialogs(QWidget* parent) : parent_(parent) {}
  // Asks from this window while it shows, whichever window is active: its own menu's
  // question, asked while one of its dialogs has the keyboard.
  static QtDialogs AskingFrom(QWidget& window) {
    QtDialogs dialogs(&window);
    dialogs.fixed_ = true;
    return dialogs;
  }
  DialogAnswer ShowBox(BoxKind kind, std::string_view text, DialogButtons buttons) override;
  QWidget* Owner() const;

 private:
  QWidget* parent_;
  bool fixed_ = false;
};

}  // namespace netprot
