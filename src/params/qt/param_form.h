#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <optional>

#include "params/param_window.h"
#include "platform/grab_drag.h"

class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QToolButton;

namespace netprot {

class TCompSet;
class TwoWindingPage;
class ThreeWindingPage;
class CurvePage;
class WordChoice;
class LoadControls;
class CapacitorLabels;
class MachineBaseGrid;

// The parameter window (`TGridForm`): one component's parameters in physical units and per
// unit, with the kind's sheets. It stays on top of the main window and lives until the
// program ends. It only shows and wires; the rules are `ParameterWindow`'s.
class TGridForm final : public QWidget, public ParameterWindowView {
  Q_OBJECT

 public:
  TGridForm(TCompSet& diagram, QWidget* mainWindow);
  ~TGridForm() override;

  ParameterWindow& Rules() { return window_; }

  // ParameterWindowView
  void SetShown(bool shown) override;
  void Changed() override;
  bool PointerInHelpNote() const override;
  void SelectCell(int col, int row) override;

  // The content is made just before the window is first shown.
  void setVisible(bool visible) override;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildContent();
  void BuildButtons();
  void BuildMainSheet();
  void BuildAmpacity();
  void Refresh();
  void RefreshParamGrid();
  void RefreshSelectors();
  void RefreshKindPanels();
  void ShowRowListing();
  void ShowUpdatePanel(bool shown);
  void ForgetSmallGridCells();
  void TakeKeysOnShow();

  ParameterWindow window_;
  std::optional<QPoint> pendingCell_;  // (column, row) to select once the grid has its rows
  bool modal_ = false;  // a message box of ours is up: the window is not being left

  QToolButton* avoBut_ = nullptr;
  QToolButton* puBut_ = nullptr;
  QToolButton* avopuBut_ = nullptr;
  QToolButton* zPercentBut_ = nullptr;
  QToolButton* curveBut_ = nullptr;
  QToolButton* genBaseBut_ = nullptr;
  LoadControls* loads_ = nullptr;
  CapacitorLabels* capacitor_ = nullptr;
  MachineBaseGrid* machineBase_ = nullptr;
  QStackedWidget* sheets_ = nullptr;
  QTableWidget* paramGrid_ = nullptr;
  QLabel* x23Note_ = nullptr;
  QFrame* basePanel_ = nullptr;
  QTableWidget* baseGrid_ = nullptr;
  QLabel* baseOhm_ = nullptr;
  QFrame* updatePanel_ = nullptr;
  std::array<QPushButton*, 3> updateButtons_{};
  GrabDrag updatePanelDrag_;
  QStackedWidget* impedancePages_ = nullptr;
  TwoWindingPage* twoWinding_ = nullptr;
  ThreeWindingPage* threeWinding_ = nullptr;
  CurvePage* curves_ = nullptr;
  QPointer<WordChoice> connection_;  // made while a three-winding transformer shows
  QPointer<WordChoice> phaseShift_;
  QToolButton* ampBut_ = nullptr;
  QLabel* ampLabel_ = nullptr;
  QTableWidget* ampGrid_ = nullptr;
  QPushButton* okBut_ = nullptr;
  QPushButton* cancelBut_ = nullptr;
  QPushButton* hintBut_ = nullptr;
  QPushButton* applyBut_ = nullptr;
};

}  // namespace netprot
