#include "graphics/qt/graphics_text_boxes.h"

#include <QKeyEvent>

namespace netprot {

void GraphicsEditBox::keyPressEvent(QKeyEvent* event) {
  QLineEdit::keyPressEvent(event);
  event->accept();
}

bool GraphicsMemoBox::focusNextPrevChild(bool /*next*/) { return false; }

void GraphicsMemoBox::keyPressEvent(QKeyEvent* event) {
  // A tab would be drawn as nothing on the diagram.
  if (event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab) QPlainTextEdit::keyPressEvent(event);
  event->accept();
}

}  // namespace netprot
