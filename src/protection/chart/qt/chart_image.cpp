#include "protection/chart/qt/chart_image.h"

#include <QMouseEvent>
#include <QPainter>

namespace netprot {

ChartImage::ChartImage(QWidget* parent) : QWidget(parent) {
  setObjectName("ChartImage");
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChartImage::SetPicture(QImage picture) {
  picture_ = std::move(picture);
  update();
}

void ChartImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.drawImage(0, 0, picture_);
}

void ChartImage::mousePressEvent(QMouseEvent* event) { Q_EMIT Pressed(event); }
void ChartImage::mouseMoveEvent(QMouseEvent* event) { Q_EMIT Moved(event); }
void ChartImage::mouseReleaseEvent(QMouseEvent* event) { Q_EMIT Released(event); }

}  // namespace netprot
