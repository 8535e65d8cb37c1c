#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QSignalBlocker>
#include <QToolButton>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QHideEvent;
class QShowEvent;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QTabWidget;
class QVBoxLayout;

namespace netprot {

class ReportBook;

// What the report and parameter report windows do alike around their book of sheets: the
// tab-caption editor above the tabs, printing, caption edits and deletes, and telling the
// owner when the window is hidden.
class SheetBookForm : public QMainWindow {
  Q_OBJECT

 public:
  // Called when the window is hidden (its exit item or closing it); minimised, it is still open.
  std::function<void()> onHidden;
  QTabWidget* Notebook() const { return tabs_; }
  // Prints the page on show (its lines as the user left them).
  void PrintActiveSheet(QPrinter& printer);
  // Applies a caption to the active page (the tab-caption editor's text).
  void ApplyCaption(const QString& caption);
  void DeleteActivePage(bool confirmed);

 protected:
  explicit SheetBookForm(QWidget* parent);
  virtual ReportBook& Book() = 0;
  // The tab-caption editor (hint, longest caption) and below it the tabs, with an empty
  // first sheet that shows `firstSheetHint` (how pages are written) while it is empty.
  void AddSheetArea(QVBoxLayout& layout, const QString& captionHint, const QString& tabsName,
                    const QString& firstSheetName, const QString& firstSheetHint);
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void Print();
  void EditCaption();
  // Puts the tab-caption editor away, its caption applied to the page it was opened on, at
  // once or once the event on hand is done.
  void LeaveCaptionEdit(bool afterEvent = false);
  // Sets the date and clock of a new page's heading to now.
  template <class Request>
  static void StampNow(Request& request) {
    StampNow(request.date, request.clock);
  }
  static void StampNow(std::string& date, std::string& clock);
  // The book's last page in a new tab.
  QPlainTextEdit* AddLastPageTab();
  // The file the user picks to save every sheet in, starting in `folder`; empty when cancelled.
  QString AskSaveFile(const QString& caption, const QString& folder, const QString& filter);

  QTabWidget* tabs_ = nullptr;
  QLineEdit* tabEdit_ = nullptr;
  // The page the tab-caption editor was opened on.
  QPointer<QWidget> captionPage_;
};

// One toggle button of a window's panel: the member of the button states it shows, its
// object name, caption and hint.
template <class States>
struct ToggleButtonSpec {
  bool States::*member;
  const char* name;
  const char* caption;
  const char* hint;
};

// A window's toggle buttons, each by the member of its button states it shows.
template <class States>
class ToggleButtons {
 public:
  QToolButton* Add(QWidget& panel, bool States::*member, const char* name, const QString& caption, const char* hint) {
    auto* button = new QToolButton(&panel);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setCheckable(true);
    buttons_.emplace_back(member, button);
    return button;
  }
  QToolButton* Button(bool States::*member) const {
    for (const auto& [at, button] : buttons_)
      if (at == member) return button;
    return nullptr;
  }
  // Each button checked as its state, without announcing it.
  void ShowChecked(const States& down) const {
    for (const auto& [member, button] : buttons_) {
      const QSignalBlocker quiet(button);
      button->setChecked(down.*member);
    }
  }
  const std::vector<std::pair<bool States::*, QToolButton*>>& All() const { return buttons_; }

 private:
  std::vector<std::pair<bool States::*, QToolButton*>> buttons_;
};

}  // namespace netprot
