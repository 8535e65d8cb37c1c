#pragma once

#include <QDialog>

#include "reports/report_window.h"

class QLabel;
class QRadioButton;
class QSpinBox;

namespace netprot {

// "Number of decimals in the report": the report window's decimals, read whenever the dialog
// becomes active (a count changed and left unconfirmed goes back) and stored by OK.
class TDecimalsDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TDecimalsDlg(ReportWindow& report, QWidget* parent = nullptr);

  // Reads the stored decimals into the controls (on every activation).
  void Activate();
  void Accept();
  QSpinBox* Spin(int index) const { return spins_[index]; }  // current, voltage, power, impedance
  QRadioButton* ManualBut() const { return manual_; }
  QRadioButton* AutoBut() const { return auto_; }

 protected:
  bool event(QEvent* event) override;

 private:
  void ApplyLook();

  ReportWindow& report_;
  QSpinBox* spins_[4] = {};
  QLabel* labels_[4] = {};
  QRadioButton* manual_ = nullptr;
  QRadioButton* auto_ = nullptr;
};

}  // namespace netprot
