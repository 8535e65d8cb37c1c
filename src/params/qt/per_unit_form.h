#pragma once

#include <QWidget>
#include <array>

#include "params/per_unit_calculator.h"
#include "platform/signal.h"

class QLineEdit;

namespace netprot {

class TCompSet;

// The per-unit calculator (`TPuForm`): shows and wires `PerUnitCalculator`. The parameter
// panel's "PU calc" opens it with a component's bases.
class TPuForm final : public QWidget {
  Q_OBJECT

 public:
  TPuForm(TCompSet& diagram, QWidget* mainWindow);
  PerUnitCalculator& Rules() { return calculator_; }
  // Set by the parameter panel when it closes the window after taking its values back.
  void SetTakenBack(bool takenBack) { takenBack_ = takenBack; }

 protected:
  // The diagram knows while the calculator is on show: the windows that open it stay then.
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  // Esc closes the calculator as a Cancel would: nothing is taken back.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Refresh();

  TCompSet& diagram_;
  PerUnitCalculator calculator_;
  Subscription requested_;
  Subscription dismissed_;
  std::array<QLineEdit*, kPuBoxes> inputs_{};
  QLineEdit* ohms1_ = nullptr;
  QLineEdit* ohms2_ = nullptr;
  QLineEdit* result_ = nullptr;
  bool takenBack_ = false;
};

}  // namespace netprot
