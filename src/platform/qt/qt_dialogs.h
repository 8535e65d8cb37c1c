#pragma once

#include "platform/ports.h"

class QWidget;

namespace netprot {

// Message boxes of the program: each belongs to the window the user works in (else to
// the window given) and stays in front of the windows kept on top.
class QtDialogs final : public UserDialogs {
 public:
  explicit QtDialogs(QWidget* parent) : parent_(parent) {}
  void Inform(std::string_view text) override;
  DialogAnswer Confirm(std::string_view text, DialogButtons buttons) override;

 private:
  QWidget* parent_;
};

}  // namespace netprot
