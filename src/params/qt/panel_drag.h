#pragma once

#include <optional>

#include "platform/grab_drag.h"

class QEvent;
class QObject;
class QPoint;
class QWidget;

namespace netprot {

// The panel dragged by the mouse (`at`: the pointer on the panel), kept inside its parent:
// a panel pulled past the window's edge would leave its buttons out of reach.
void DragInsideParent(QWidget& panel, GrabDrag& drag, QPoint at, bool leftHeld);

// The update panels of the parameter windows follow the mouse dragged on them or on their
// labels: `watched` is the panel or one of its children with mouse tracking and this event
// filter. Empty for another event; else whether the filter takes the event (a child's,
// which would reach the panel too and move it twice).
std::optional<bool> DragPanelEvent(QWidget& panel, GrabDrag& drag, QObject* watched, QEvent* event);

}  // namespace netprot
