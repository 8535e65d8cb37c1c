#include "platform/qt/qt_dialogs.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWindow>

#include "platform/qt/qt_text.h"

namespace netprot {

namespace {
const QString kTitle = QStringLiteral("NetProt");

QMessageBox::StandardButtons ToButtons(DialogButtons buttons) {
  switch (buttons) {
    case DialogButtons::Ok:
      return QMessageBox::Ok;
    case DialogButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case DialogButtons::YesCancel:
      return QMessageBox::Yes | QMessageBox::Cancel;
    case DialogButtons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case DialogButtons::OkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(BoxKind kind) {
  switch (kind) {
    case BoxKind::Information:
      break;
    case BoxKind::Warning:
      return QMessageBox::Warning;
    case BoxKind::Confirmation:
      return QMessageBox::Question;
    case BoxKind::Error:
      return QMessageBox::Critical;
  }
  return QMessageBox::Information;
}

QWidget* WindowOf(const QWindow* handle) {
  if (handle == nullptr) return nullptr;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->windowHandle() == handle) return window;
  return nullptr;
}

// Some windows stay on top of the others; a box they would cover stays on top too.
void KeepInFront(QMessageBox& box) { box.setWindowFlag(Qt::WindowStaysOnTopHint); }

}  // namespace

QWidget* QtDialogs::Owner() const {
  if (fixed_ && parent_ != nullptr && parent_->isVisible()) return parent_;
  // The window the system has given the keyboard to may not be active for its controls yet (a
  // window closed and shown again): the question is still its own, and so is the keyboard after.
  for (QWidget* window : {QApplication::activeWindow(), WindowOf(QGuiApplication::focusWindow())})
    if (window != nullptr && window->isVisible()) return window;
  return parent_;
}

DialogAnswer QtDialogs::ShowBox(BoxKind kind, std::string_view text, DialogButtons buttons) {
  const QPointer<QWidget> owner = Owner();
  QMessageBox box(IconOf(kind), kTitle, ToQString(text), ToButtons(buttons), owner);
  KeepInFront(box);
  const int answer = box.exec();
  // Answered, the keyboard is back in the window that asked, where it was in it.
  if (owner != nullptr && owner->isVisible() && !owner->isActiveWindow()) owner->activateWindow();
  switch (answer) {
    case QMessageBox::Ok:
      return DialogAnswer::Ok;
    case QMessageBox::Yes:
      return DialogAnswer::Yes;
    case QMessageBox::No:
      return DialogAnswer::No;
    default:
      return DialogAnswer::Cancel;
  }
}

}  // namespace netprot
