#pragma once

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <functional>

#include "model/text/grid_helpers.h"
#include "platform/qt/qpainter_canvas.h"

namespace netprot {

// The sixteen colours of the curves, picked with the mouse.
class ColourGrid final : public QWidget {
 public:
  explicit ColourGrid(QWidget* parent) : QWidget(parent) {
    setObjectName("ColorPanel");
    setFixedSize(kColorGridExtent + 1, kColorGridExtent + 1);
  }
  // The pixel picked.
  std::function<void(int x, int y)> picked;

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    QPainterCanvas canvas(painter);
    DrawColorGrid(canvas);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (picked) picked(event->position().toPoint().x(), event->position().toPoint().y());
  }
};

}  // namespace netprot
