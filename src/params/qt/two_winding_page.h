#pragma once

#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;

namespace netprot {

class ParameterWindow;

// The "Z(%)" sheet of a two-winding transformer: its base values, the impedance grid with
// the entry modes of both sequences, the ohmic results and the no-load current.
class TwoWindingPage final : public QWidget {
  Q_OBJECT

 public:
  TwoWindingPage(ParameterWindow& window, QWidget* parent);
  void Refresh();

 private:
  ParameterWindow& window_;
  QLabel* v1_ = nullptr;
  QLabel* vAn_ = nullptr;
  QLineEdit* vAnf_ = nullptr;
  QLabel* vAnfLabel_ = nullptr;
  QRadioButton* vAnBut_ = nullptr;
  QRadioButton* vAnfBut_ = nullptr;
  QLabel* baseZ_ = nullptr;
  std::array<QLabel*, 6> ohms_{};  // R, X, R0, X0, Z1, Z0
  QTableWidget* grid_ = nullptr;
  std::array<QRadioButton*, 3> positive_{};
  std::array<QRadioButton*, 4> zero_{};
  QWidget* zeroPanel_ = nullptr;
  QLineEdit* io_ = nullptr;
};

}  // namespace netprot
