#pragma once

#include <filesystem>
#include <functional>
#include <utility>

#include "reports/qt/sheet_book_form.h"
#include "reports/report_window.h"

class QPlainTextEdit;

namespace netprot {

class TCompSet;
class TDecimalsDlg;

// The report window: toggle buttons choose the sections, "New page" writes a sheet of the
// last results, and the sheets are renamed, deleted, saved together and printed. The
// rules live in `ReportWindow`; this class shows them.
class TReportForm : public SheetBookForm {
  Q_OBJECT

 public:
  // `texts` gives what other windows hold for a sheet (title, time, fault location,
  // sequence-impedance report); the form fills in the date, time, buttons and decimals.
  TReportForm(TCompSet& diagram, std::function<ReportRequest()> texts, QWidget* parent = nullptr);
  ~TReportForm() override;

  // The rules; the owner installs them as the diagram's `ReportServices`.
  ReportWindow& Rules() { return rules_; }
  // Writes a new sheet (menu "&New page" and the "OK" button).
  void TabNewClick();
  // Saves every page to the file; a failure is shown and the old file stays.
  bool WriteReportFile(const QString& fileName);
  QToolButton* Button(bool ReportButtons::*member) const { return buttons_.Button(member); }
  // The "Decimals" dialog, a window of the program's own.
  TDecimalsDlg& DecimalsDialog() const { return *decimals_; }
  // The buttons from the rules (after an operation or a new display time).
  void ShowButtonStates();
  // Where "Save File As..." starts (the home folder while none is given); a file saved moves it.
  void SetFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  ReportBook& Book() override { return rules_.book; }
  void BuildMenus();
  void BuildButtons(QWidget* panel);
  void SaveAs();

  TCompSet& diagram_;
  std::function<ReportRequest()> texts_;
  ReportWindow rules_;
  TDecimalsDlg* decimals_ = nullptr;
  ToggleButtons<ReportButtons> buttons_;
  std::filesystem::path folder_;
};

}  // namespace netprot
