/*
 * Moves a panel with the mouse: `DragPanelEvent` turns events on the panel or its direct children
 * into panel coordinates, the caller's `GrabDrag` keeps the grab between calls, and
 * `DragInsideParent` applies the position it returns.
 */
#include "params/qt/panel_drag.h"

#include <QMouseEvent>
#include <QWidget>

namespace netprot {

void DragInsideParent(QWidget& panel, GrabDrag& drag, QPoint at, bool leftHeld) {
  const QWidget* parent = panel.parentWidget();
  if (parent == nullptr) return;
  const std::optional<Point> to = drag.MoveInside(at.x(), at.y(), leftHeld, {panel.x(), panel.y()},
                                                  {panel.width(), panel.height()}, {parent->width(), parent->height()});
  if (to) panel.move(to->x, to->y);
}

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
    DragInsideParent(panel, drag, at, mouse->buttons().testFlag(Qt::LeftButton));
  }
  // False lets the panel's own event go on to its normal handling. On a label at (10, 20), a press
  // at (5, 3) counts as (15, 23) and ends here with true.
  return over != &panel;
}

}  // namespace netprot
