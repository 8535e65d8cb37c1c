#include "platform/qt/keyboard_on_show.h"

#include <QWidget>

namespace netprot {

void ShowWithKeyboardNowhere(QWidget& window) {
  window.show();
  window.raise();
  // The window itself holds the keyboard, so its activation hands it to no control.
  window.setFocus(Qt::OtherFocusReason);
}

}  // namespace netprot
