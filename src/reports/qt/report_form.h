#pragma once

#include <QMainWindow>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "reports/report_window.h"

class QHideEvent;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QTabWidget;
class QToolButton;

namespace netprot {

class TCompSet;
class TDecimalsDlg;

// The report window: toggle buttons choose the sections, "New page" writes a sheet of the
// last results, and the sheets are renamed, deleted, saved together and printed. The
// rules live in `ReportWindow`; this class shows them.
class TReportForm : public QMainWindow {
  Q_OBJECT

 public:
  // `texts` gives what other windows hold for a sheet (title, time, fault location,
  // sequence-impedance report); the form fills in the date, time, buttons and decimals.
  TReportForm(TCompSet& diagram, std::function<ReportRequest()> texts, QWidget* parent = nullptr);
  ~TReportForm() override;

  // The rules; the owner installs them as the diagram's `ReportServices`.
  ReportWindow& Rules() { return rules_; }
  // Called when the window is hidden (its exit item or closing it).
  std::function<void()> onHidden;
  // Writes a new sheet (menu "&New page" and the "OK" button).
  void TabNewClick();
  // Saves every page to the file; a failure is shown and the old file stays.
  bool WriteReportFile(const QString& fileName);
  // Prints every page on the printer, each sheet from a new page.
  void PrintAll(QPrinter& printer);
  // Applies a caption to the active page (the tab-caption editor's text).
  void ApplyCaption(const QString& caption);
  void DeleteActivePage(bool confirmed);
  QTabWidget* Notebook() const { return reports_; }
  QToolButton* Button(bool ReportButtons::*member) const;
  // The buttons from the rules (after an operation or a new display time).
  void ShowButtonStates();
  // Where "Save File As..." starts (the home folder while none is given); a file saved moves it.
  void SetFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
  const std::filesystem::path& Folder() const { return folder_; }

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  void BuildMenus();
  void BuildButtons(QWidget* panel);
  QPlainTextEdit* NewSheetEdit(const QString& name);
  void SyncLinesFromEditors();
  void SaveAs();
  void Print();
  void EditCaption();

  TCompSet& diagram_;
  std::function<ReportRequest()> texts_;
  ReportWindow rules_;
  QTabWidget* reports_ = nullptr;
  QPlainTextEdit* firstMemo_ = nullptr;
  QLineEdit* tabEdit_ = nullptr;
  TDecimalsDlg* decimals_ = nullptr;
  std::vector<std::pair<bool ReportButtons::*, QToolButton*>> buttons_;
  std::filesystem::path folder_;
};

}  // namespace netprot
