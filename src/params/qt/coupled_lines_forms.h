#pragma once

#include <QObject>
#include <array>

#include "params/coupled_lines.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace netprot {

// The two windows of the coupled-line component: "Line impedances" (`TLineDataForm`) and
// "Mutual impedances" (`TMutualDataForm`). They only show and wire; the rules are
// `CoupledLinesWindows`'.
class CoupledLinesForms final : public QObject, public CoupledLinesView {
  Q_OBJECT

 public:
  CoupledLinesForms(TCompSet& diagram, QWidget* mainWindow);
  ~CoupledLinesForms() override;
  CoupledLinesWindows& Rules() { return rules_; }
  QWidget* LinesWindow() const { return lines_; }
  QWidget* PairsWindow() const { return pairs_; }

  void SetShown(CoupledWindow window, bool shown) override;
  void Changed() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The grids and controls of each window, made when it is first polished.
  void BuildLinesWindow();
  void BuildPairsWindow();
  void Refresh();
  void RefreshLines(bool bound);
  void RefreshPairs(bool bound);

  CoupledLinesWindows rules_;
  QWidget* lines_ = nullptr;
  QWidget* pairs_ = nullptr;
  std::array<QTableWidget*, CoupledLinesWindows::kMaxLines> lineGrids_{};
  std::array<QTableWidget*, CoupledLinesWindows::kPairs> pairGrids_{};
  std::array<QWidget*, CoupledLinesWindows::kMaxLines - 1> pairPanels_{};
  QLineEdit* number_ = nullptr;
  QLineEdit* middle_ = nullptr;
  QPushButton* showCopy_ = nullptr;
  QPushButton* copy_ = nullptr;
  QComboBox* from_ = nullptr;
  QComboBox* to_ = nullptr;
  QLabel* fromLabel_ = nullptr;
  QLabel* toLabel_ = nullptr;
};

}  // namespace netprot
