#pragma once

#include <QWidget>
#include <array>

#include "settings/condition_window.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace netprot {

class SettingsWindows;

class TCompSet;

// The parameter group condition window (`TConditionForm`, "Parameter group conditions"):
// a non-modal window that stays on top, with a box per parameter group holding the four
// breaker conditions and the AND/OR button of the group. It lives until the program ends.
// It only shows and wires; the rules are `ConditionWindow`'s. Its help memo
// (`ParamGroupMemo`) is placed over the main window, in front of this window.
class TConditionForm final : public QWidget, public ConditionWindowView {
  Q_OBJECT

 public:
  TConditionForm(TCompSet& diagram, SettingsWindows& windows, QWidget* mainWindow);
  ~TConditionForm() override;

  ConditionWindow& Rules() { return window_; }

  // ConditionWindowView
  void SetShown(bool shown) override;
  void Changed() override;

 protected:
  bool event(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct SlotControls {
    QToolButton* select = nullptr;
    QLineEdit* breaker = nullptr;
    QRadioButton* closed = nullptr;
    QRadioButton* open = nullptr;
    QCheckBox* active = nullptr;
  };
  void BuildBox(int g);
  void BuildMemo(QWidget* mainWindow);
  void LayOut();
  void Refresh();

  ConditionWindow window_;
  std::array<QGroupBox*, kConditionGroups> boxes_{};
  std::array<std::array<SlotControls, kConditionSlots>, kConditionGroups> slots_{};
  std::array<QToolButton*, kConditionGroups> andOr_{};
  QPushButton* okBut_ = nullptr;
  QPushButton* cancelBut_ = nullptr;
  QPushButton* clearAllBut_ = nullptr;
  QPushButton* hintBut_ = nullptr;
  QLabel* hintLabel_ = nullptr;
  QPlainTextEdit* memo_ = nullptr;
  QWidget* memoHost_ = nullptr;  // the main window, over which the memo is placed
  QPoint memoGrip_;
  QSize laidOut_;  // the size the last layout gave the window
};

// The condition items of a relay window's "Group" menu: "Group1 conditions" ..
// "Group6 conditions" (`spaced`: "Group 1 conditions" ..) show that group of the relay the
// condition window serves, "All conditions" all six.
void AddConditionItems(QMenu& groupMenu, SettingsWindows& windows, bool spaced);

}  // namespace netprot
