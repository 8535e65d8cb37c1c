#pragma once

#include <functional>
#include <string>

#include "reports/parameter_report_window.h"
#include "reports/qt/sheet_book_form.h"

namespace netprot {

class TCompSet;

// The parameter report window: toggle buttons choose the kinds, "New page" writes a sheet
// of the diagram's parameters, and the sheets are renamed, deleted, saved together and
// printed. The rules live in `ParamWindow`; this class shows them.
class TParamForm : public SheetBookForm {
  Q_OBJECT

 public:
  // `title` gives the diagram's title for a new sheet's header.
  TParamForm(const TCompSet& diagram, std::function<std::string()> title, QWidget* parent = nullptr);
  ~TParamForm() override;

  ParamWindow& Rules() { return rules_; }
  // Writes a new sheet (menu "&New page").
  void PageItemClick();
  // Saves every page to the file; the file written, or the failure, is shown.
  bool SaveAllSheets(const QString& fileName);
  QToolButton* Button(bool ParamButtons::*member) const { return buttons_.Button(member); }
  // The buttons from the rules.
  void ShowButtonStates();

 private:
  ReportBook& Book() override { return rules_.book; }
  void BuildMenus();
  void BuildButtons(QWidget* panel);
  void SaveAs();

  const TCompSet& diagram_;
  std::function<std::string()> title_;
  ParamWindow rules_;
  ToggleButtons<ParamButtons> buttons_;
};

}  // namespace netprot
