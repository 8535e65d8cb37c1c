/*
 * Shows a painted picture and reports where the mouse is released on it. Both callbacks are looked
 * up at the time of the event, so an owner may set them after construction, and neither event
 * hides the widget: that is left to the owner.
 */
#include "protection/distance/qt/canvas_picker.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

#include "platform/qt/qpainter_canvas.h"

namespace netprot {

namespace {
constexpr int kCloseSide = 14;
}  // namespace

CanvasPicker::CanvasPicker(const char* name, Size picture, std::function<void(Canvas&)> paint, bool closeButton,
                           QWidget* parent)
    : QWidget(parent), picture_(picture), paint_(std::move(paint)) {
  setObjectName(name);
  if (!closeButton) {
    setFixedSize(picture.width, picture.height);
    return;
  }
  // The button starts two pixels right of the picture; a 100 by 10 picture gives a widget of 116
  // by 15.
  setFixedSize(picture.width + kCloseSide + 2, std::max(picture.height, kCloseSide) + 1);
  auto* close = new QPushButton("x", this);
  close->setObjectName(QString(name) + "Close");
  close->setGeometry(picture.width + 2, 0, kCloseSide, kCloseSide);
  connect(close, &QPushButton::clicked, this, [this] {
    if (closed) closed();
  });
}

void CanvasPicker::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  QPainterCanvas canvas(painter);
  paint_(canvas);
}

void CanvasPicker::mousePressEvent(QMouseEvent* event) { event->accept(); }

void CanvasPicker::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  // The right and bottom edges count as inside, so x may equal the picture's width.
  if (picked && p.x() <= picture_.width && p.y() <= picture_.height) picked(p.x(), p.y());
}

}  // namespace netprot
