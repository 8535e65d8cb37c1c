#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "protection/chart/time_diff_window_rules.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace netprot {

class TCompSet;

// "Time Difference": the operating times of two chart curves at one current and their
// difference. The rules are `TimeDiffWindowRules`; this window shows them.
class TTimeDiffForm final : public QWidget {
  Q_OBJECT

 public:
  TTimeDiffForm(const TimeCurrentChart& chart, const TCompSet& diagram, QWidget* parent);

  TimeDiffWindowRules& Rules() { return rules_; }
  const TimeDiffWindowRules& Rules() const { return rules_; }
  // The chart window's item follows the window's hiding.
  void SetHidden(std::function<void()> hidden) { hidden_ = std::move(hidden); }

  // The chart's mouse read-out at a chart current (A).
  void MouseCurrent(float amperes);
  // The chart numbered its curves again.
  void UpdateRelayIndex();
  void RemoveRelay(const TComp& component);
  void ClearCompPointers();

  QLineEdit* Edit(const char* name) const;
  QLabel* CurveLabel(TimeDiffWindowRules::Curve c) const { return curveLabels_[c]; }
  QRadioButton* KeyBut() const { return keyBut_; }
  QRadioButton* GraphBut() const { return graphBut_; }

 protected:
  void hideEvent(QHideEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void Build();
  // The units window's choice, read before every computation.
  void ReadUnits();
  void ShowRules();
  void HelpButClick();

  const TCompSet& diagram_;
  TimeDiffWindowRules rules_;
  std::function<void()> hidden_;
  bool showing_ = false;  // the boxes are being written: their change signals are ours
  std::array<QLabel*, 2> curveLabels_{};
  std::array<QLineEdit*, 2> curveEdits_{}, timeEdits_{}, hintEdits_{};
  QLineEdit* timeDiffEdit_ = nullptr;
  QLineEdit* currentEdit_ = nullptr;
  QLineEdit* graphCurrEdit_ = nullptr;
  QLabel* unitLabel_ = nullptr;
  QRadioButton* keyBut_ = nullptr;
  QRadioButton* graphBut_ = nullptr;
  QPlainTextEdit* helpMemo_ = nullptr;
};

}  // namespace netprot
