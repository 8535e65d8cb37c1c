#pragma once

#include <QPointer>
#include <QWidget>

#include "app/all_short_controller.h"

class QAction;
class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;

namespace netprot {

class Tpelmoo;

// "Short Circuit in All Buses and/or Voltmeters": one fault type at every bus and/or
// voltmeter, by IEC 60909, by superposition or as sequence impedances, through a fault
// impedance. The rules live in `AllShortController`; this window shows and wires them.
// The run waits for a one-shot timer so that the click is painted first.
class TAllShortForm final : public QWidget {
  Q_OBJECT

 public:
  explicit TAllShortForm(Tpelmoo& mainWindow);

  AllShortController& Rules() { return rules_; }
  void CalcButClick();
  void ShortCircTimerTimer();
  // The five fault-type buttons and both impedance edits.
  void FaultsEnabled(bool enabled);
  // The report window's all-bus buttons as the last click and run chose them, while the
  // fault at all buses is on show (the report window's own rules enable the whole group).
  void ShowReportButtons();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  // The impedance edits take number keys only; entering one takes its yellow mark away.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void ReadChoices();
  void ShowControls(const AllShortControlsView& view);

  Tpelmoo& main_;
  AllShortController rules_;
  QPushButton* calcBut_ = nullptr;
  QLineEdit* resEdit_ = nullptr;
  QLineEdit* reactEdit_ = nullptr;
  QButtonGroup* locations_ = nullptr;
  QButtonGroup* types_ = nullptr;
  QToolButton* initBut_ = nullptr;
  QRadioButton* iecBut_ = nullptr;
  QRadioButton* suppBut_ = nullptr;
  QRadioButton* z012But_ = nullptr;
  QTimer* timer_ = nullptr;
  // The main window's menu item; it may be gone first while the program closes.
  QPointer<QAction> item_;
};

}  // namespace netprot
