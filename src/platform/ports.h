#pragma once

#include <string_view>

namespace netprot {

class TComp;

enum class DialogButtons { Ok, YesNo, YesCancel, YesNoCancel, OkCancel };
enum class DialogAnswer { Ok, Yes, No, Cancel };

// Blocking questions and information boxes.
class UserDialogs {
 public:
  virtual ~UserDialogs() = default;
  virtual void Inform(std::string_view text) = 0;
  virtual DialogAnswer Confirm(std::string_view text, DialogButtons buttons) = 0;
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
};

}  // namespace netprot
