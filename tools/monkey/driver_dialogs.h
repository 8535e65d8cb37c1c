#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/ports.h"
#include "platform/qt/qt_dialogs.h"

class QWidget;

namespace netprot::monkey {

// How the next questions are answered: the first, accepting button (Yes, OK, Save), the
// second one (No), or the way out (Cancel, Escape, the title bar's close).
enum class Answer { Yes, No, Cancel };
const char* AnswerName(Answer answer);

// A question or dialog the program showed while a step ran, as the driver answered it.
struct AnsweredDialog {
  std::string what;  // its class and text
  Answer answer = Answer::Yes;
  // The keyboard's widget when it had just shown, and whether that is a button.
  std::string focus;
  bool focusOnButton = false;
  bool messageBox = false;  // a question or message: its keyboard starts on its button
};

// The program's questions through its dialogs port: shown as the program shows them, as
// message boxes, which `ModalAnswerer` answers.
class DriverDialogs final : public UserDialogs {
 public:
  explicit DriverDialogs(QWidget* parent) : boxes_(parent) {}
  DialogAnswer ShowBox(BoxKind kind, std::string_view text, DialogButtons buttons) override {
    asked.emplace_back(text);
    return boxes_.ShowBox(kind, text, buttons);
  }
  void SetParent(QWidget* parent) { boxes_ = QtDialogs(parent); }
  std::vector<std::string> asked;

 private:
  QtDialogs boxes_;
};

// Answers every modal dialog the program opens (its message boxes, the file and print
// dialogs, its own dialogs) while a step runs, as `answer` says, and closes a pop-up menu a
// step left waiting for a choice. A file dialog that saves gets a name in `folder`; one that
// opens is cancelled. The calculations' progress window is left to end by itself.
class ModalAnswerer final : public QObject {
 public:
  explicit ModalAnswerer(std::filesystem::path folder);
  Answer answer = Answer::Yes;
  // The dialogs answered since the last `Take`.
  std::vector<AnsweredDialog> Take() { return std::exchange(answered_, {}); }
  // A step starts and ends: a pop-up menu left open for longer than a step takes is closed.
  void StepStarts() { stepStart_ = std::chrono::steady_clock::now(); inStep_ = true; }
  void StepEnds() { inStep_ = false; }
  int Answered() const { return count_; }

 private:
  void Poll();
  void AnswerDialog(QWidget& dialog);

  std::filesystem::path folder_;
  QTimer timer_;
  std::vector<AnsweredDialog> answered_;
  std::vector<QPointer<QWidget>> seen_;
  struct Answers {
    int count = 0;
    std::chrono::steady_clock::time_point last;
  };
  std::map<QWidget*, Answers> answers_;  // the answers given to each dialog on show
  std::chrono::steady_clock::time_point stepStart_;
  bool inStep_ = false;
  int count_ = 0;
  int fileNumber_ = 0;
};

}  // namespace netprot::monkey
