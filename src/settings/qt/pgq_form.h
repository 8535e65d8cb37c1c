#pragma once

#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>

#include "settings/pgq_window.h"
#include "settings/qt/settings_form.h"
#include "settings/qt/settings_form_parts.h"

class QAction;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace netprot {

class SettingsWindows;

class ColourGrid;
class PickerList;
class TCompSet;

// The PGQ window (`TPQForm`, "PGQ-relay"): the settings grid of a PGQ or electromechanical
// relay with its pickers, group menu, buttons and warning panel. It lives until the program
// ends. It only shows and wires; the rules are `PgqWindow`'s.
class TPQForm final : public SettingsForm<PgqWindowView> {
  Q_OBJECT

 public:
  TPQForm(TCompSet& diagram, SettingsWindows& windows, RelayChartWindow& chart, QWidget* mainWindow);
  ~TPQForm() override;

  PgqWindow& Rules() { return window_; }

  // The save dialog of "Save As.."; tests answer it themselves.
  using FileChooser = std::function<std::optional<std::filesystem::path>()>;
  void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
  void SaveAsClick();

  // PgqWindowView
  bool HelpWindowShown() const override;

 private:
  SettingsWindow& Settings() override { return window_; }
  SettingsFormParts& Parts() override { return parts_; }
  void Refresh() override;
  void BuildMenu();
  void BuildWarningPanel();
  void PlaceWarning();
  void BuildTextsGrid();
  void RefreshTexts();
  void RefreshPickers();
  std::optional<std::filesystem::path> AskFile();
  QWidget* HelpWindow() const;

  PgqWindow window_;
  FileChooser chooseFile_;
  QTableWidget* grid_ = nullptr;
  PickerList* groupPanel_ = nullptr;
  PickerList* curvePanel_ = nullptr;
  PickerList* showPanel_ = nullptr;
  ColourGrid* colourPanel_ = nullptr;
  QWidget* timeSpin_ = nullptr;
  SettingsFormParts parts_;
  QAction* textsItem_ = nullptr;
  QTableWidget* labelGrid_ = nullptr;
  QFrame* warningPanel_ = nullptr;
  QLabel* warningLabel_ = nullptr;
  QLabel* valuesLabel_ = nullptr;
};

}  // namespace netprot
