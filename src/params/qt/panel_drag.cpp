#include "params/qt/panel_drag.h"

#include <QMouseEvent>
#include <QWidget>

namespace netprot {

std::optional<bool> DragPanelEvent(QWidget& panel, GrabDrag& drag, QObject* watched, QEvent* event) {
  auto* over = qobject_cast<QWidget*>(watched);
  if (over == nullptr || (over != &panel && over->parentWidget() != &panel) ||
      (event->type() != QEvent::MouseMove && event->type() != QEvent::MouseButtonPress))
    return std::nullopt;
  const auto* mouse = static_cast<QMouseEvent*>(event);
  // The pointer is taken on the panel, a label's place in it counted.
  const QPoint at = over->mapTo(&panel, mouse->position().toPoint());
  if (event->type() == QEvent::MouseButtonPress) {
    if (mouse->button() == Qt::LeftButton) drag.Press(at.x(), at.y());
  } else {
    const Point shift = drag.Move(at.x(), at.y(), mouse->buttons().testFlag(Qt::LeftButton));
    panel.move(panel.pos() + QPoint(shift.x, shift.y));
  }
  return over != &panel;
}

}  // namespace netprot
