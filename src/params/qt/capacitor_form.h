/*
 * Declares the calculator's window, which owns the calculation rules by value and refers to a
 * diagram for clicks and frequency.
 */
#pragma once

#include <QWidget>
#include <array>

#include "params/capacitor_calculator.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QVBoxLayout;

namespace netprot {

class TCompSet;

// The shunt capacitor calculator (`TCapForm`): shows and wires `CapacitorCalculator`.
class TCapForm final : public QWidget {
  Q_OBJECT

 public:
  TCapForm(TCompSet& diagram, QWidget* mainWindow);
  ~TCapForm() override;
  CapacitorCalculator& Rules() { return calculator_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void Refresh();
  void BuildHelp(QVBoxLayout& layout);
  void ShowHelp(bool shown);

  // Held by reference, so the diagram must outlive the window.
  TCompSet& diagram_;
  CapacitorCalculator calculator_;
  // Both subscriptions are declared after calculator_ and so are destroyed before it, since their
  // handlers use it.
  Subscription copied_;
  Subscription clicked_;
  // The widgets are owned by their Qt parents; these pointers only give access and are not deleted
  // here.
  QTableWidget* values_ = nullptr;
  QTableWidget* results_ = nullptr;
  QLineEdit* voltage_ = nullptr;
  QToolButton* hz50_ = nullptr;
  QToolButton* hz60_ = nullptr;
  // Indexed by the numeric value of CapConnection.
  std::array<QToolButton*, 4> connections_{};
  QWidget* calcPanel_ = nullptr;
  QToolButton* copyBut_ = nullptr;
  QLabel* copyLabel_ = nullptr;
  QTabWidget* help_ = nullptr;
  bool refreshing_ = false;
};

}  // namespace netprot
