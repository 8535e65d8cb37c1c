#pragma once

#include <QWidget>
#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace netprot {

class ParameterWindow;

// The load controls below the parameter grid: the input modes, the "Power in other ways"
// grid, the leading boxes of the unsymmetrical load, and the scenarios and nominal
// impedance of the balanced one.
class LoadControls final : public QWidget {
  Q_OBJECT

 public:
  LoadControls(ParameterWindow& window, QWidget* parent);
  void Refresh();

 private:
  ParameterWindow& window_;
  std::array<QRadioButton*, 8> modes_{};
  QTableWidget* grid_ = nullptr;
  std::array<QCheckBox*, 3> leading_{};
  QPushButton* scenarios_ = nullptr;
  QLabel* scenarioLabel_ = nullptr;
  QWidget* nominal_ = nullptr;
  QLabel* r_ = nullptr;
  QLabel* x_ = nullptr;
};

// The capacitor's bank labels.
class CapacitorLabels final : public QWidget {
  Q_OBJECT

 public:
  CapacitorLabels(ParameterWindow& window, QWidget* parent);
  void Refresh();

 private:
  ParameterWindow& window_;
  QLabel* equivalent_ = nullptr;
  QLabel* count_ = nullptr;
};

// The machine's own base: the grid beside the parameter grid and the base panel.
class MachineBaseGrid final : public QWidget {
  Q_OBJECT

 public:
  MachineBaseGrid(ParameterWindow& window, QWidget* parent);
  void Refresh(int rowHeight);
  QWidget* BasePanel() const { return panel_; }

 private:
  ParameterWindow& window_;
  QTableWidget* grid_ = nullptr;
  QWidget* panel_ = nullptr;
  QLabel* zg_ = nullptr;
  QLabel* vn_ = nullptr;
  QLabel* van_ = nullptr;
};

}  // namespace netprot
