/*
 * Paints a small red triangle on a ten-pixel square that starts hidden and lets mouse events
 * through, so the widget beneath it still gets its clicks.
 */
#include "settings/qt/red_marker.h"

#include <QPainter>
#include <QPolygon>

namespace netprot {

namespace {

constexpr int kRedMarkerSize = 10;

}  // namespace

RedMarker::RedMarker(QWidget* parent, const char* name, Qt::ArrowType direction)
    : QWidget(parent), direction_(direction) {
  setObjectName(name);
  setFixedSize(kRedMarkerSize, kRedMarkerSize);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
}

void RedMarker::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::red);
  // The last pixel is 9, so the down arrow joins (0, 1), (9, 1) and (4, 9).
  const int s = kRedMarkerSize - 1;
  QPolygon arrow;
  if (direction_ == Qt::DownArrow)
    arrow << QPoint(0, 1) << QPoint(s, 1) << QPoint(s / 2, s);
  else
    arrow << QPoint(s, 0) << QPoint(s, s) << QPoint(1, s / 2);  // pointing left, at the text before it
  painter.drawPolygon(arrow);
}

}  // namespace netprot
