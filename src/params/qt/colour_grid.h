#pragma once

#include <QMouseEvent>
#include <QPainter>
#include <QTableWidget>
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

// The colours of a grid's colour row: `show` opens them whenever the row becomes the current
// one or its cell is clicked while it is (as after a colour is picked), and closes them when
// another row is chosen.
inline void ColoursOnRow(QTableWidget& grid, int row, const std::function<void(bool)>& show) {
  QObject::connect(&grid, &QTableWidget::currentCellChanged, &grid,
                   [row, show](int current, int, int, int) { show(current == row); });
  QObject::connect(&grid, &QTableWidget::cellClicked, &grid, [row, show](int clicked, int) {
    if (clicked == row) show(true);
  });
}

}  // namespace netprot
