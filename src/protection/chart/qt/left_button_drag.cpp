/*
 * Moves one widget by watching the mouse on another: a left press gives drag_ its starting point,
 * and each later move asks drag_ for the shift to apply.
 */
#include "protection/chart/qt/left_button_drag.h"

#include <QMouseEvent>
#include <QWidget>

namespace netprot {

LeftButtonDrag::LeftButtonDrag(QWidget& handle, QWidget& moved) : QObject(&handle), moved_(moved) {
  handle.installEventFilter(this);
}

bool LeftButtonDrag::eventFilter(QObject* /*watched*/, QEvent* event) {
  if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseMove) return false;
  const auto* mouse = static_cast<QMouseEvent*>(event);
  const QPoint at = mouse->position().toPoint();
  if (event->type() == QEvent::MouseButtonPress) {
    if (mouse->button() == Qt::LeftButton) drag_.Press(at.x(), at.y());
    return false;
  }
  // Releases are not watched, so Move is told each time whether the left button is still down.
  const Point shift = drag_.Move(at.x(), at.y(), mouse->buttons().testFlag(Qt::LeftButton));
  if (shift.x != 0 || shift.y != 0) moved_.move(moved_.pos() + QPoint(shift.x, shift.y));
  return false;
}

}  // namespace netprot
