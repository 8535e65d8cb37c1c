/*
 * Declares the form that shows the copy-group window, passes the user's input to its rules object
 * and implements the view methods through which that object drives it.
 */
#pragma once

#include <QWidget>
#include <array>

#include "settings/copy_group_window.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace netprot {

class DistanceWindows;
class RelayChartWindow;
class SettingsWindows;
class TCompSet;

// The copy-group window (`TCopyGroupForm`, "Copy group"). It lives until the program ends;
// the rules are `CopyGroupWindow`'s.
class TCopyGroupForm final : public QWidget, public CopyGroupWindowView {
  Q_OBJECT

 public:
  TCopyGroupForm(TCompSet& diagram, SettingsWindows& windows, DistanceWindows& distance, RelayChartWindow& chart,
                 QWidget* mainWindow);
  ~TCopyGroupForm() override;

  CopyGroupWindow& Rules() { return window_; }

  // CopyGroupWindowView
  void SetShown(bool shown) override;
  void Changed() override;
  void StartCaptionTimer() override;

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  // Held by value, so the reference from Rules() lasts as long as the form.
  CopyGroupWindow window_;
  // The widgets below are children of the form, which deletes them; these pointers only give
  // access.
  QLabel* whatLabel_ = nullptr;
  QCheckBox* paramBox_ = nullptr;
  QCheckBox* textBox_ = nullptr;
  // Group g sits at index g - 1.
  std::array<QRadioButton*, 6> groupButtons_{};
  QPushButton* okBut_ = nullptr;
  QPushButton* hintBut_ = nullptr;
  QPlainTextEdit* helpMemo_ = nullptr;
  QTimer* okTimer_ = nullptr;
};

}  // namespace netprot
