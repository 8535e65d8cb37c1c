/*
 * Four spin boxes and a Manual/Automatic pair show the report window's decimals and hand them
 * back. Activation of the dialog copies the stored values into the controls through
 * DecimalsDialogState, and OK builds such a state from the controls and stores its result. Cancel
 * just hides the dialog, so edited counts stay in the controls until the next activation
 * overwrites them. The index 0 to 3 means current, voltage, power and impedance in every array
 * here and has to stay in step.
 */
#include "reports/qt/decimals_dialog.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace netprot {

TDecimalsDlg::TDecimalsDlg(ReportWindow& report, QWidget* parent) : QDialog(parent), report_(report) {
  setObjectName("TDecimalsDlg");
  setWindowTitle("Number of decimals in the report");
  setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  const char* names[4] = {"CurrSpinEdit", "VoltSpinEdit", "PowerSpinEdit", "ImpedSpinEdit"};
  const char* captions[4] = {"Current", "Voltage", "Power (etc.)", "Impedance"};
  for (int i = 0; i < 4; ++i) {
    labels_[i] = new QLabel(captions[i], this);
    spins_[i] = new QSpinBox(this);
    spins_[i]->setObjectName(names[i]);
    spins_[i]->setRange(0, 3);
    spins_[i]->findChild<QLineEdit*>()->setReadOnly(true);  // changed by the arrows only
    grid->addWidget(labels_[i], i, 0);
    grid->addWidget(spins_[i], i, 1);
  }
  manual_ = new QRadioButton("Manual", this);
  manual_->setObjectName("ManualBut");
  auto_ = new QRadioButton("Automatic", this);
  auto_->setObjectName("AutoBut");
  auto_->setChecked(true);
  grid->addWidget(manual_, 4, 0);
  grid->addWidget(auto_, 4, 1);
  layout->addLayout(grid);
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  box->button(QDialogButtonBox::Ok)->setObjectName("OKBut");
  box->button(QDialogButtonBox::Cancel)->setObjectName("CancelBut");
  layout->addWidget(box);
  connect(box, &QDialogButtonBox::accepted, this, &TDecimalsDlg::Accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::hide);
  // The two radio buttons share a parent and so exclude each other: checking either one toggles
  // manual_, and one connection covers both directions.
  connect(manual_, &QRadioButton::toggled, this, &TDecimalsDlg::ApplyLook);
  // Automatic was checked before the connection existed and manual_ never changed, so the first
  // look has to be applied by hand.
  ApplyLook();
}

void TDecimalsDlg::Activate() {
  const DecimalsDialogState state = DecimalsDialogState::Read(report_.GetReportDecimals());
  const int values[4] = {state.current, state.voltage, state.power, state.impedance};
  for (int i = 0; i < 4; ++i) spins_[i]->setValue(values[i]);
  (state.manual ? manual_ : auto_)->setChecked(true);
  // setChecked emits nothing when the button already has that state, so the look is not left to
  // the toggled signal.
  ApplyLook();
}

bool TDecimalsDlg::event(QEvent* event) {
  // Coming back from another window is an activation too, and it reloads the counts.
  if (event->type() == QEvent::WindowActivate) Activate();
  return QDialog::event(event);
}

void TDecimalsDlg::Accept() {
  DecimalsDialogState state{spins_[0]->value(), spins_[1]->value(), spins_[2]->value(), spins_[3]->value(),
                            manual_->isChecked()};
  // The counts are passed on even in automatic mode, where the spin boxes are disabled but keep
  // their values; the manual flag goes with them.
  report_.SetReportDecimals(state.Result());
  hide();
}

void TDecimalsDlg::ApplyLook() {
  const bool manual = manual_->isChecked();
  for (int i = 0; i < 4; ++i) {
    spins_[i]->setEnabled(manual);
    // Disabled, the counts still read: grey on silver, not the disabled text's own silver.
    spins_[i]->setStyleSheet(manual ? "background: white" : "background: silver; color: grey");
    labels_[i]->setStyleSheet(manual ? "color: blue" : "color: grey");
  }
  manual_->setStyleSheet(manual ? "color: blue; font-weight: bold" : "color: black");
  auto_->setStyleSheet(manual ? "color: black" : "color: blue; font-weight: bold");
}

}  // namespace netprot
