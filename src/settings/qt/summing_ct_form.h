#pragma once

#include <QWidget>

#include "settings/summing_ct_window.h"

class QComboBox;
class QPushButton;
class QTableWidget;

namespace netprot {

class SettingsWindows;

class TCompSet;

// The connections and ratios of the grid's transformers, one row per grid row.
class SummingConnectionImage final : public QWidget {
  Q_OBJECT

 public:
  SummingConnectionImage(SummingCTWindow& window, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SummingCTWindow& window_;
};

// The summing current transformer window (`TSummingForm`, "Special Current
// Transformer"). It only shows and wires; the rules are `SummingCTWindow`'s.
class TSummingForm final : public QWidget, public SummingCTWindowView {
  Q_OBJECT

 public:
  TSummingForm(TCompSet& diagram, SettingsWindows& windows, QWidget* mainWindow);
  ~TSummingForm() override;
  SummingCTWindow& Rules() { return window_; }

  void SetShown(bool shown) override;
  void Changed() override;

 protected:
  bool event(QEvent* event) override;
  // Closed from its title bar: as "Close".
  void hideEvent(QHideEvent* event) override;

 private:
  void Refresh();
  void HideRowButtons();
  void PlaceRowButtons(int row);
  void GridClicked(int row, int col);

  SummingCTWindow window_;
  QTableWidget* grid_ = nullptr;
  SummingConnectionImage* connections_ = nullptr;
  QComboBox* modeBox_ = nullptr;
  QPushButton* delBut_ = nullptr;
  QPushButton* rowCancelBut_ = nullptr;
  int deleteRow_ = 0;
  bool refreshing_ = false;
};

}  // namespace netprot
