#pragma once

#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>

#include "settings/pgq_window.h"

class QAction;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace netprot {

class ColourGrid;
class PickerList;
class TCompSet;

// The PGQ window (`TPQForm`, "PGQ-relay"): the settings grid of a PGQ or electromechanical
// relay with its pickers, group menu, buttons and warning panel. It lives until the program
// ends. It only shows and wires; the rules are `PgqWindow`'s.
class TPQForm final : public QWidget, public PgqWindowView {
  Q_OBJECT

 public:
  TPQForm(TCompSet& diagram, QWidget* mainWindow);
  ~TPQForm() override;

  PgqWindow& Rules() { return window_; }

  // The save dialog of "Save As.."; tests answer it themselves.
  using FileChooser = std::function<std::optional<std::filesystem::path>()>;
  void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
  void SaveAsClick();

  // PgqWindowView
  void SetShown(bool shown) override;
  void Changed() override;
  bool HelpWindowShown() const override;

 protected:
  bool event(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void BuildMenu(TCompSet& diagram);
  void BuildButtons();
  void BuildWarningPanel();
  void BuildMomentBox();
  void BuildCTFields();
  void BuildTextsGrid();
  void Refresh();
  void RefreshGrid();
  void RefreshTexts();
  void RefreshPickers();
  std::optional<std::filesystem::path> AskFile();
  QWidget* HelpWindow() const;

  PgqWindow window_;
  FileChooser chooseFile_;
  bool modal_ = false;  // a dialog of ours is up: the window is not being left
  QTableWidget* grid_ = nullptr;
  PickerList* groupPanel_ = nullptr;
  PickerList* curvePanel_ = nullptr;
  PickerList* showPanel_ = nullptr;
  ColourGrid* colourPanel_ = nullptr;
  QWidget* timeSpin_ = nullptr;
  QAction* groupItem_ = nullptr;
  QAction* autoManItem_ = nullptr;
  QAction* textsItem_ = nullptr;
  QAction* notesItem_ = nullptr;
  QAction* ctItem_ = nullptr;
  QTableWidget* labelGrid_ = nullptr;
  QPlainTextEdit* notes_ = nullptr;
  std::array<QToolButton*, 3> momentButtons_{};
  std::array<QLabel*, 5> ctFields_{};  // mode, ratio, Inom, connection, delta pair
  QWidget* ctRow_ = nullptr;
  QPushButton* autoModeWarning_ = nullptr;
  QFrame* warningPanel_ = nullptr;
  QLabel* warningLabel_ = nullptr;
  QLabel* valuesLabel_ = nullptr;
};

}  // namespace netprot
