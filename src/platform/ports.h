#pragma once

#include <string_view>

namespace netprot {

class TComp;

enum class DialogButtons { Ok, YesNo, YesCancel, YesNoCancel, OkCancel };
enum class DialogAnswer { Ok, Yes, No, Cancel };
// The kinds of message box, each with its own icon: a plain message, a warning before
// something that cannot be taken back or a refused input, a question, a failure.
enum class BoxKind { Information, Warning, Confirmation, Error };

// Blocking message boxes and questions.
class UserDialogs {
 public:
  virtual ~UserDialogs() = default;
  // Shows the text in a box of the kind with the buttons and waits for the answer.
  virtual DialogAnswer ShowBox(BoxKind kind, std::string_view text, DialogButtons buttons) = 0;

  void Inform(std::string_view text) { ShowBox(BoxKind::Information, text, DialogButtons::Ok); }
  DialogAnswer Confirm(std::string_view text, DialogButtons buttons) {
    return ShowBox(BoxKind::Confirmation, text, buttons);
  }
  DialogAnswer Warn(std::string_view text, DialogButtons buttons = DialogButtons::Ok) {
    return ShowBox(BoxKind::Warning, text, buttons);
  }
  void ShowError(std::string_view text) { ShowBox(BoxKind::Error, text, DialogButtons::Ok); }
};

// What the diagram needs of the window that shows it.
class DiagramHost {
 public:
  virtual ~DiagramHost() = default;
  virtual void SetBusyCursor(bool busy) = 0;
  virtual void Repaint() = 0;
  virtual void ComponentChanged(const TComp* component) = 0;
  // The one-line non-modal message with its OK button; a new message replaces the old one.
  virtual void ShowButtonMessage(std::string_view caption) = 0;
  virtual void HideButtonMessage() = 0;
  // Hides the message while it still reads `caption`: one shown since stays.
  virtual void WithdrawButtonMessage(std::string_view caption) = 0;
};

}  // namespace netprot
