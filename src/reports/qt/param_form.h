#pragma once

#include <QMainWindow>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "reports/param_window.h"

class QHideEvent;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QTabWidget;
class QToolButton;

namespace netprot {

class TCompSet;

// The parameter report window: toggle buttons choose the kinds, "New page" writes a sheet
// of the diagram's parameters, and the sheets are renamed, deleted, saved together and
// printed. The rules live in `ParamWindow`; this class shows them.
class TParamForm : public QMainWindow {
  Q_OBJECT

 public:
  // `title` gives the diagram's title for a new sheet's header.
  TParamForm(const TCompSet& diagram, std::function<std::string()> title, QWidget* parent = nullptr);
  ~TParamForm() override;

  ParamWindow& Rules() { return rules_; }
  // Called when the window is hidden (its exit item or closing it).
  std::function<void()> onHidden;
  // Writes a new sheet (menu "&New page").
  void PageItemClick();
  // Saves every page to the file; the file written, or the failure, is shown.
  bool SaveAllSheets(const QString& fileName);
  void PrintAll(QPrinter& printer);
  void ApplyCaption(const QString& caption);
  void DeleteActivePage(bool confirmed);
  QTabWidget* Notebook() const { return params_; }
  QToolButton* Button(bool ParamButtons::*member) const;
  // The buttons from the rules.
  void ShowButtonStates();

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  void BuildMenus();
  void BuildButtons(QWidget* panel);
  void SaveAs();
  void Print();
  void EditCaption();

  const TCompSet& diagram_;
  std::function<std::string()> title_;
  ParamWindow rules_;
  QTabWidget* params_ = nullptr;
  QPlainTextEdit* paramMemo_ = nullptr;
  QLineEdit* tabEdit_ = nullptr;
  std::vector<std::pair<bool ParamButtons::*, QToolButton*>> buttons_;
};

}  // namespace netprot
