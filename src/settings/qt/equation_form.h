#pragma once

#include <QImage>
#include <QWidget>

#include <array>
#include <filesystem>

#include "settings/equation_help.h"
#include "settings/equation_window.h"
#include "settings/formula_editor.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace netprot {

class GridCellEditing;
class TCompSet;

// The "Equation and curve" window (`TEquationForm`): the formula drawn on its left part,
// the variable grid with the three role labels, the curve image and the library. It shows
// and wires; the rules are `EquationWindow`'s and `FormulaEditor`'s.
class TEquationForm final : public QWidget {
  Q_OBJECT

 public:
  TEquationForm(TCompSet& diagram, UserDialogs& dialogs, std::filesystem::path programFolder, QWidget* mainWindow);

  EquationWindow& Rules() { return window_; }
  FormulaEditor& Editor() { return editor_; }
  // The "equation menus" window the "Edit equation" button shows and hides.
  void SetMenuWindow(QWidget* menu);
  // Everything shown again from the rules.
  void Refresh();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // The tools go with the window they edit.
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The hint of the "X" button drawn beside the selected element.
  bool event(QEvent* event) override;

 private:
  void BuildControls();
  // The "?" buttons with their memos over the curve image, and "NOTE" with its labels.
  void BuildHelpControls(int top);
  void ShowHelpMemos();
  void FillEquationBox();
  // The grid at its place, as large as its frame needs to show all its cells.
  void PlaceGrid();
  void ShowCurve(bool draw);
  void SyncEditors();
  // The editors' texts into the rules, still open.
  void TakeTypedTexts();
  // The grid's open edit and both editors committed: their texts go into the rules.
  void CommitTyping();
  QLabel* RoleLabelWidget(EquationRole role) const { return roleLabels_[static_cast<std::size_t>(role)]; }
  // The grey frame around the labels' home, in client coordinates.
  QRect RoleFrame() const;

  EquationWindow window_;
  FormulaEditor editor_;
  std::filesystem::path programFolder_;
  QTableWidget* grid_ = nullptr;
  GridCellEditing* cells_ = nullptr;
  QLineEdit* nameEdit_ = nullptr;
  QLineEdit* testEdit_ = nullptr;
  QLineEdit* resultEdit_ = nullptr;
  QLineEdit* warnEdit_ = nullptr;
  QComboBox* equationBox_ = nullptr;
  QLabel* curveImg_ = nullptr;
  QPushButton* shapeBut_ = nullptr;
  QLineEdit* textEditor_ = nullptr;
  QPlainTextEdit* commentEditor_ = nullptr;
  std::array<QLabel*, 3> roleLabels_{};
  EquationHelpMemos help_;
  std::array<QPushButton*, kEquationHelps> helpButtons_{};
  std::array<QPlainTextEdit*, kEquationHelps> helpMemos_{};
  QImage curve_;
  QWidget* menu_ = nullptr;
  QPoint dragFrom_;
  bool syncing_ = false;
};

// A button of the window at its place.
QPushButton* EquationFormButton(QWidget* parent, const char* name, const QString& caption, QRect place);

// The "equation menus" window (`TEquationMenuForm`): the formula editor's tools.
class TEquationMenuForm final : public QWidget {
  Q_OBJECT

 public:
  TEquationMenuForm(TEquationForm& equations, QWidget* mainWindow);

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  TEquationForm& equations_;
  QPushButton* fontBut_ = nullptr;
};

}  // namespace netprot
