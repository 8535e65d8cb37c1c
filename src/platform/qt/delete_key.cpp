#include "platform/qt/delete_key.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

#include <utility>

namespace netprot {

namespace {

class DeleteKeyFilter final : public QObject {
 public:
  DeleteKeyFilter(QWidget& window, std::function<void()> pressed)
      : QObject(&window), window_(window), pressed_(std::move(pressed)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Delete)
      return QObject::eventFilter(watched, event);
    // A key its control with the keyboard left alone (a tab bar, a button) stops here: the
    // diagram hears Delete only while no control of the window has the keyboard.
    const QWidget* focus = window_.focusWidget();
    if (focus == nullptr || focus == &window_) pressed_();
    return true;
  }

 private:
  QWidget& window_;
  std::function<void()> pressed_;
};

}  // namespace

void OnDeleteKey(QWidget& window, std::function<void()> pressed) {
  window.installEventFilter(new DeleteKeyFilter(window, std::move(pressed)));
}

}  // namespace netprot
