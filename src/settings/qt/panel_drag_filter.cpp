/*
 * Turns left-button presses and moves on a handle widget into moves of another widget: the pointer
 * is mapped into the moved widget's own coordinates, and the rules object turns each move into a
 * shift.
 */
#include "settings/qt/panel_drag_filter.h"

#include <QMouseEvent>
#include <QWidget>

namespace netprot {

PanelDragFilter::PanelDragFilter(QWidget& handle, QWidget& moved) : QObject(&handle), moved_(moved) {
  handle.installEventFilter(this);
}

bool PanelDragFilter::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove) return QObject::eventFilter(watched, event);
  const auto& mouse = static_cast<const QMouseEvent&>(*event);
  const QPoint at = moved_.mapFromGlobal(mouse.globalPosition().toPoint());
  if (type == QEvent::MouseButtonPress) {
    if (mouse.button() == Qt::LeftButton) rules_.Press(at.x(), at.y());
  } else {
    const Point shift = rules_.Move(at.x(), at.y(), mouse.buttons().testFlag(Qt::LeftButton));
    if (shift.x != 0 || shift.y != 0) moved_.move(moved_.pos() + QPoint(shift.x, shift.y));
  }
  // False lets the event go on to the handle, which still acts on it.
  return false;
}

}  // namespace netprot
