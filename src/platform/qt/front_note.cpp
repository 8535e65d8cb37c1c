#include "platform/qt/front_note.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <utility>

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

// Hides the note when the program hides the window that owns it: a window the program hides
// does not take the windows it owns along (only the window manager's minimising does).
class GoesWithOwner final : public QObject {
 public:
  explicit GoesWithOwner(QWidget& note) : QObject(&note), note_(note) { setObjectName(kName); }

  static GoesWithOwner& Of(QWidget& note) {
    auto* watch = note.findChild<GoesWithOwner*>(kName, Qt::FindDirectChildrenOnly);
    return watch != nullptr ? *watch : *new GoesWithOwner(note);
  }

  void Follow(QWidget& owner, std::function<void()> gone) {
    if (owner_ != &owner) {
      if (owner_ != nullptr) owner_->removeEventFilter(this);
      owner_ = &owner;
      owner.installEventFilter(this);
    }
    gone_ = std::move(gone);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == owner_ && event->type() == QEvent::Hide && !event->spontaneous() && note_.isVisible()) {
      note_.hide();
      if (gone_) gone_();
    }
    return false;
  }

 private:
  static constexpr const char* kName = "GoesWithOwner";
  QWidget& note_;
  QPointer<QWidget> owner_;
  std::function<void()> gone_;
};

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

void ShowFrontNote(QWidget& note, QWidget* owner, const QWidget& host, const QRect& bounds,
                   std::function<void()> gone) {
  if (owner == nullptr) owner = host.window();
  // A new owner takes the note over; the window manager stacks it with its owner from then on.
  if (note.parentWidget() != owner) note.setParent(owner, kFrontNoteFlags);
  GoesWithOwner::Of(note).Follow(*owner, std::move(gone));
  note.setAttribute(Qt::WA_ShowWithoutActivating);
  // Shown afresh, so that it is placed as a note shown the first time is: asked for again,
  // it leaves the fields of its owner in view again.
  if (note.isVisible()) note.hide();
  note.setGeometry(QRect(host.mapToGlobal(bounds.topLeft()), bounds.size()));
  note.show();
  note.raise();
}

QPoint FrontNotePlace(const QWidget& note, const QWidget& host) { return host.mapFromGlobal(note.pos()); }

void MoveFrontNote(QWidget& note, const QWidget& host, QPoint place) { note.move(host.mapToGlobal(place)); }

}  // namespace netprot
