#include "driver_dialogs.h"

#include <QAbstractButton>
#include <QAbstractPrintDialog>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>
#include <QWidget>

#include <algorithm>

namespace netprot::monkey {

const char* AnswerName(Answer answer) {
  switch (answer) {
    case Answer::Yes:
      return "yes";
    case Answer::No:
      return "no";
    case Answer::Cancel:
      return "cancel";
  }
  return "?";
}

namespace {

constexpr int kPollMilliseconds = 5;
// A pop-up menu still open after this long inside one step waits for a choice (a menu run
// by the program itself): it is closed, as a user would close it.
constexpr auto kPopupPatience = std::chrono::milliseconds(400);
constexpr int kMostAnswers = 20;
constexpr auto kAnswerTakes = std::chrono::milliseconds(100);

std::string Describe(const QWidget& dialog) {
  std::string text = dialog.metaObject()->className();
  if (!dialog.objectName().isEmpty()) text += "#" + dialog.objectName().toStdString();
  if (const auto* box = qobject_cast<const QMessageBox*>(&dialog))
    text += " \"" + box->text().left(60).simplified().toStdString() + "\"";
  else if (!dialog.windowTitle().isEmpty())
    text += " \"" + dialog.windowTitle().toStdString() + "\"";
  return text;
}

QAbstractButton* ButtonOfRoles(const QMessageBox& box, std::initializer_list<QMessageBox::ButtonRole> roles) {
  for (QMessageBox::ButtonRole role : roles)
    for (QAbstractButton* button : box.buttons())
      if (box.buttonRole(button) == role) return button;
  return nullptr;
}

void AnswerMessageBox(QMessageBox& box, Answer answer) {
  using R = QMessageBox::ButtonRole;
  QAbstractButton* button = nullptr;
  if (answer == Answer::Yes) button = ButtonOfRoles(box, {R::YesRole, R::AcceptRole, R::ApplyRole});
  if (answer == Answer::No) button = ButtonOfRoles(box, {R::NoRole, R::DestructiveRole, R::RejectRole});
  if (answer == Answer::Cancel) button = box.escapeButton() != nullptr ? box.escapeButton()
                                                                       : ButtonOfRoles(box, {R::RejectRole, R::NoRole});
  if (button == nullptr && !box.buttons().isEmpty()) button = box.buttons().front();
  if (button != nullptr)
    button->click();
  else
    box.reject();
}

void AcceptDialog(QDialog& dialog) {
  if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
    for (auto which : {QDialogButtonBox::Ok, QDialogButtonBox::Yes, QDialogButtonBox::Save})
      if (QPushButton* button = buttons->button(which); button != nullptr && button->isEnabled()) {
        button->click();
        return;
      }
  }
  for (QPushButton* button : dialog.findChildren<QPushButton*>())
    if (button->isDefault() && button->isVisible() && button->isEnabled()) {
      button->click();
      return;
    }
  dialog.accept();
}

}  // namespace

ModalAnswerer::ModalAnswerer(std::filesystem::path folder) : folder_(std::move(folder)) {
  timer_.setInterval(kPollMilliseconds);
  connect(&timer_, &QTimer::timeout, this, &ModalAnswerer::Poll);
  timer_.start();
}

void ModalAnswerer::Poll() {
  std::erase_if(seen_, [](const QPointer<QWidget>& w) { return w == nullptr || !w->isVisible(); });
  if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal->isVisible()) {
    // The progress window ends with its calculation.
    if (QString(modal->metaObject()->className()).contains("ProgressWindow")) return;
    const bool seenBefore = std::find(seen_.begin(), seen_.end(), modal) != seen_.end();
    if (!seenBefore) {
      // Its keyboard is read once it has shown; it is answered at the next turn.
      seen_.emplace_back(modal);
      return;
    }
    // An answer takes effect at the next turn or the one after: the dialog is given that time.
    // One that stays after this many answers will not take them: it is closed as the title
    // bar closes it, so that no run waits for it for ever.
    Answers& answers = answers_[modal];
    const auto now = std::chrono::steady_clock::now();
    if (answers.count > 0 && now - answers.last < kAnswerTakes) return;
    answers.last = now;
    if (++answers.count > kMostAnswers) {
      modal->close();
      if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
      return;
    }
    AnswerDialog(*modal);
    return;
  }
  answers_.clear();
  if (QWidget* popup = QApplication::activePopupWidget();
      popup != nullptr && inStep_ && std::chrono::steady_clock::now() - stepStart_ > kPopupPatience)
    popup->close();
}

void ModalAnswerer::AnswerDialog(QWidget& dialog) {
  AnsweredDialog record;
  record.what = Describe(dialog);
  record.answer = answer;
  QWidget* focus = QApplication::focusWidget();
  if (focus != nullptr && (focus == &dialog || dialog.isAncestorOf(focus))) {
    record.focus = focus->metaObject()->className();
    if (!focus->objectName().isEmpty()) record.focus += "#" + focus->objectName().toStdString();
    record.focusOnButton = qobject_cast<QAbstractButton*>(focus) != nullptr;
  }
  record.messageBox = qobject_cast<QMessageBox*>(&dialog) != nullptr;
  answered_.push_back(record);
  ++count_;
  if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
    AnswerMessageBox(*box, answer);
  } else if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
    if (answer == Answer::Yes && files->acceptMode() == QFileDialog::AcceptSave) {
      const QString suffix = files->defaultSuffix().isEmpty() ? QString("txt") : files->defaultSuffix();
      const std::filesystem::path name = folder_ / ("saved-" + std::to_string(++fileNumber_) + "." + suffix.toStdString());
      // The folder first: a whole path selects the folder until its listing is read.
      files->setDirectory(QString::fromStdString(folder_.string()));
      files->selectFile(QString::fromStdString(name.filename().string()));
      QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
    } else {
      files->reject();
    }
  } else if (auto* print = qobject_cast<QAbstractPrintDialog*>(&dialog)) {
    print->reject();  // nothing is ever printed
  } else if (auto* plain = qobject_cast<QDialog*>(&dialog)) {
    if (answer == Answer::Yes)
      AcceptDialog(*plain);
    else
      plain->reject();
  } else {
    dialog.close();
  }
}

}  // namespace netprot::monkey
