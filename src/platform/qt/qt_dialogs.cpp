#include "platform/qt/qt_dialogs.h"

#include <QApplication>
#include <QMessageBox>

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

// Some windows stay on top of the others; a box they would cover stays on top too.
void KeepInFront(QMessageBox& box) { box.setWindowFlag(Qt::WindowStaysOnTopHint); }

}  // namespace

QWidget* QtDialogs::Owner() const {
  QWidget* active = QApplication::activeWindow();
  return active != nullptr && active->isVisible() ? active : parent_;
}

DialogAnswer QtDialogs::ShowBox(BoxKind kind, std::string_view text, DialogButtons buttons) {
  QMessageBox box(IconOf(kind), kTitle, ToQString(text), ToButtons(buttons), Owner());
  KeepInFront(box);
  switch (box.exec()) {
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
