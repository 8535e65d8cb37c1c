#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/ports.h"

namespace netprot {

// The file name of the executable up to its first '.', or empty for a name of one
// character or none. It names the settings file, the help file and the window caption.
std::string ProgramNameStem(std::string_view executableFileName);

// The windows in the order they are made, with the marks each one gives to the start-up
// progress. The marks add up to 48: the program is ready, and the dummy component is
// placed, when the last window has been made.
struct WindowMarks {
  std::string_view windowClass;
  std::string_view marks;
};
std::span<const WindowMarks> WindowCreationOrder();
inline constexpr int kStartupMarks = 48;

// Counts the marks of the windows as they are made and runs `onReady` exactly once, at
// the moment the count reaches 48.
class StartupSequence {
 public:
  explicit StartupSequence(std::function<void()> onReady) : onReady_(std::move(onReady)) {}
  void AddMarks(std::string_view marks);
  int Progress() const { return progress_; }
  bool Ready() const { return progress_ >= kStartupMarks; }

 private:
  std::function<void()> onReady_;
  int progress_ = 0;
};

// Answers of the save question, as the close protocol stores them.
inline constexpr int kAnswerCancel = 2;
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;
inline constexpr int kQuestionPending = 2;  // ExitQuestionState: still to be asked
inline constexpr int kSaveCancelled = 101;  // ExitQuestionState: the save was cancelled

// What the close protocol needs of the program.
struct ExitContext {
  UserDialogs* dialogs = nullptr;
  int componentHandles = 0;  // the dummy component included
  int graphicElements = 0;   // a drawing alone is worth the question too
  bool modified = false;
  // Commits an edit still open (a value typed in the parameter panel) before anything is
  // judged, and tells whether the diagram is modified then; none: `modified` tells.
  std::function<bool()> commitEdit;
  // Runs the save command; false when the user cancelled its file dialog.
  std::function<bool()> save;
  // Shows "Exit..." in the title while the program leaves.
  std::function<void()> showExiting;
};

// The save question before leaving and the close decision of the main window.
class ExitProtocol {
 public:
  // "E&xit": true when the main window is to be asked to close.
  bool ExitMenuClick(const ExitContext& context);
  // The save question; returns 2 (cancel), 6 (yes) or 7 (no).
  int AskSaveOnExit(const ExitContext& context);
  // Whether a close request may proceed.
  bool FormCloseQuery(const ExitContext& context);

  int ExitQuestionState() const { return exitQuestionState_; }
  bool ExitingFlag() const { return exitingFlag_; }

 private:
  int exitQuestionState_ = kQuestionPending;
  bool exitingFlag_ = false;
};

}  // namespace netprot
