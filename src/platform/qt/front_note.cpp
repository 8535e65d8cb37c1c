#include "platform/qt/front_note.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace netprot {

namespace {

class PressedWindow final : public QObject {
 public:
  explicit PressedWindow(QObject* parent) : QObject(parent) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::KeyPress)
      if (auto* widget = qobject_cast<QWidget*>(watched)) last = widget->window();
    return false;
  }

  QPointer<QWidget> last;
};

PressedWindow* pressed = nullptr;

}  // namespace

void FollowAskingWindows() {
  if (pressed != nullptr || qApp == nullptr) return;
  pressed = new PressedWindow(qApp);
  qApp->installEventFilter(pressed);
}

QWidget* AskingWindow() {
  QWidget* window = pressed != nullptr ? pressed->last.data() : nullptr;
  return window != nullptr && window->isVisible() ? window : nullptr;
}

void ShowFrontNote(QWidget& note, QWidget* owner, const QWidget& host, const QRect& bounds) {
  if (owner == nullptr) owner = host.window();
  // A new owner takes the note over; the window manager stacks it with its owner from then on.
  if (note.parentWidget() != owner) note.setParent(owner, kFrontNoteFlags);
  note.setAttribute(Qt::WA_ShowWithoutActivating);
  note.setGeometry(QRect(host.mapToGlobal(bounds.topLeft()), bounds.size()));
  note.show();
  note.raise();
}

QPoint FrontNotePlace(const QWidget& note, const QWidget& host) { return host.mapFromGlobal(note.pos()); }

void MoveFrontNote(QWidget& note, const QWidget& host, QPoint place) { note.move(host.mapToGlobal(place)); }

}  // namespace netprot
