#pragma once

#include <QPoint>
#include <QSize>
#include <functional>

#include "platform/ports.h"

class QWidget;

namespace netprot {

// Message boxes of the program, in front of the window that asks: the active window, or
// the main window when none of the program's windows is active. They stay in front of the
// windows kept on top.
class QtDialogs final : public UserDialogs {
 public:
  // Where a box's frame (of the size given) stands: a window that asks about its own content
  // keeps its boxes by it.
  using BoxPlace = std::function<QPoint(QSize frame)>;

  explicit QtDialogs(QWidget* parent, BoxPlace place = {}) : parent_(parent), place_(std::move(place)) {}
  DialogAnswer ShowBox(BoxKind kind, std::string_view text, DialogButtons buttons) override;
  QWidget* Owner() const;

 private:
  QWidget* parent_;
  BoxPlace place_;
};

}  // namespace netprot
