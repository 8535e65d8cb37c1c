#pragma once

#include <QWidget>
#include <functional>

#include "platform/canvas.h"

namespace netprot {

// A picker of a distance window: a picture painted on a Canvas, the point released on it,
// and, when asked for, an "x" button beside it that closes it (object name + "Close").
class CanvasPicker final : public QWidget {
 public:
  CanvasPicker(const char* name, Size picture, std::function<void(Canvas&)> paint, bool closeButton, QWidget* parent);

  std::function<void(int x, int y)> picked;
  std::function<void()> closed;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // A press here is the picker's: it does not reach the diagram under it, which would show
  // its origin marker until a release the picker takes.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Size picture_;
  std::function<void(Canvas&)> paint_;
};

}  // namespace netprot
