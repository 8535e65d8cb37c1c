/*
 * Turns a read-only text box into a note that the mouse can put away or move. The filter set on
 * its viewport takes presses and moves before the text box does: a left press near the top-left
 * corner hides the note, one elsewhere starts a drag, and later moves carry it on.
 */
#include "params/qt/corner_note.h"

#include <QMouseEvent>

#include "params/qt/panel_drag.h"

namespace netprot {

CornerNote::CornerNote(const QString& text, QWidget* parent, int corner)
    : QPlainTextEdit(text, parent), corner_(corner) {
  setReadOnly(true);
  setFocusPolicy(Qt::NoFocus);
  setTextInteractionFlags(Qt::NoTextInteraction);
  // Without tracking, Qt sends moves only while a button is down.
  viewport()->setMouseTracking(true);
  viewport()->installEventFilter(this);
  hide();
}

void CornerNote::ShowAt(QPoint at) {
  move(at);
  show();
  raise();
}

bool CornerNote::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type kind = event->type();
  if (watched != viewport() || (kind != QEvent::MouseButtonPress && kind != QEvent::MouseMove))
    return QPlainTextEdit::eventFilter(watched, event);
  const auto& mouse = static_cast<const QMouseEvent&>(*event);
  // The corner counts from the note's own edge, its frame included.
  const QPoint at = viewport()->mapTo(this, mouse.position().toPoint());
  if (kind == QEvent::MouseButtonPress) {
    // Presses of the other buttons end here too, so the text box does not get them.
    if (mouse.button() != Qt::LeftButton) return true;
    if (at.x() < corner_ && at.y() < corner_) {
      hide();
      return true;
    }
    drag_.Press(at.x(), at.y());
    return true;
  }
  DragInsideParent(*this, drag_, at, mouse.buttons().testFlag(Qt::LeftButton));
  return true;
}

}  // namespace netprot
