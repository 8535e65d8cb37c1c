#pragma once

#include <QWidget>
#include <array>
#include <memory>

#include "params/impedance_sum.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextEdit;
class QToolButton;

namespace netprot {

// The impedance-sum calculator (`TImpedCalcForm`): shows and wires `ImpedanceSum`.
class TImpedCalcForm final : public QWidget {
  Q_OBJECT

 public:
  TImpedCalcForm(TCompSet& diagram, std::unique_ptr<ImpedanceSumPort> port, QWidget* mainWindow);
  ImpedanceSum& Rules() { return sum_; }
  const ImpedanceSum& Rules() const { return sum_; }
  // "Help", also from the main window's " Z0 ? " box: the window shows with the help of its mode.
  void OpenHelp();

 Q_SIGNALS:
  // "S+" or "S-" went down: the window takes clicks on the diagram from now on.
  void StartsCollecting();

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  void Refresh();
  void PageLeft();
  QWidget* HelpPanel(const char* name, ImpedSumMode mode);
  void ShowHelp(bool shown);

  std::unique_ptr<ImpedanceSumPort> port_;
  ImpedanceSum sum_;
  Subscription changed_;
  QTabWidget* pages_ = nullptr;
  std::array<QToolButton*, 3> tools_{};
  QRadioButton* lineRadio_ = nullptr;
  QRadioButton* trafoRadio_ = nullptr;
  std::array<QLabel*, 10> sumLabels_{};
  std::array<QLabel*, 10> partialLabels_{};
  QPushButton* warnBut_ = nullptr;
  QWidget* clickHint_ = nullptr;
  QLabel* trafoImg_ = nullptr;
  QTextEdit* log_ = nullptr;
  QLineEdit* factor_ = nullptr;
  QComboBox* variable_ = nullptr;
  QLineEdit* labelEdit_ = nullptr;
  QLineEdit* resultEdit_ = nullptr;
  QWidget* helpPanel_ = nullptr;    // the mode "Lines"
  QWidget* trHelpPanel_ = nullptr;  // the mode "Lines and Transformers"
  QPushButton* helpBut_ = nullptr;
  bool helpWasShown_ = false;
};

}  // namespace netprot
