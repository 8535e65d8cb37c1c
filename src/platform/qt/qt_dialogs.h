#pragma once

#include "platform/ports.h"

class QWidget;

namespace netprot {

// Message boxes of the program, parented to the main window.
class QtDialogs final : public UserDialogs {
 public:
  explicit QtDialogs(QWidget* parent) : parent_(parent) {}
  void Inform(std::string_view text) override;
  DialogAnswer Confirm(std::string_view text, DialogButtons buttons) override;

 private:
  QWidget* parent_;
};

}  // namespace netprot
