/*
 * Paints a stored image with temporary marks on top and passes mouse events on as signals.
 * SetPicture and SetOverlay store their value and ask for a repaint; paintEvent then draws white,
 * the picture and the marks afresh, so a mark can move without the picture being made again.
 */
#include "protection/chart/qt/chart_image.h"

#include <QMouseEvent>
#include <QPainter>

namespace netprot {

ChartImage::ChartImage(QWidget* parent) : QWidget(parent) {
  setObjectName("ChartImage");
  setMouseTracking(true);
  // Qt no longer clears the background before a paint, so paintEvent has to cover the whole
  // widget; its white fill does so where the picture is smaller.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChartImage::SetPicture(QImage picture) {
  picture_ = std::move(picture);
  update();
}

void ChartImage::SetOverlay(const ChartImageOverlay& overlay) {
  if (overlay == overlay_) return;
  overlay_ = overlay;
  update();
}

void ChartImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.drawImage(0, 0, picture_);
  const ChartImageOverlay& o = overlay_;
  if (o.lineX > 0 || o.lineY > 0) {
    painter.save();
    // XOR with white inverts each channel: black turns white, red (255, 0, 0) turns cyan (0, 255,
    // 255). Where both lines cross, the pixel is inverted twice and keeps the picture's colour.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 1));
    if (o.lineX > 0) painter.drawLine(o.lineX, o.plot.top(), o.lineX, o.plot.bottom());
    if (o.lineY > 0) painter.drawLine(o.plot.left(), o.lineY, o.plot.right(), o.lineY);
    painter.restore();
  }
  if (o.drag) {
    // Our drag image: a small frame with a cross, as a moved label's handle.
    constexpr int kSide = 12;
    const QRect box(o.dragAt, QSize(kSide, kSide));
    painter.setPen(QPen(Qt::darkGray, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.drawLine(box.center().x(), box.top() + 2, box.center().x(), box.bottom() - 2);
    painter.drawLine(box.left() + 2, box.center().y(), box.right() - 2, box.center().y());
  }
}

void ChartImage::mousePressEvent(QMouseEvent* event) { Q_EMIT Pressed(event); }
void ChartImage::mouseMoveEvent(QMouseEvent* event) { Q_EMIT Moved(event); }
void ChartImage::mouseReleaseEvent(QMouseEvent* event) { Q_EMIT Released(event); }

}  // namespace netprot
