#pragma once

#include <QWidget>

#include "settings/ct_window.h"

class QComboBox;
class QTabWidget;
class QTableWidget;

namespace netprot {

class SettingsWindows;

class TCompSet;

// The picture of the transformer's connection over the connection cell: a click chooses
// the connection of its third.
class CTConnectionImage final : public QWidget {
  Q_OBJECT

 public:
  CTConnectionImage(CTWindow& window, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  CTWindow& window_;
};

// The current-transformer window (`TCTForm`, "Current Transformer"): the nameplate and
// spare pages. It only shows and wires; the rules are `CTWindow`'s.
class TCTForm final : public QWidget, public CTWindowView {
  Q_OBJECT

 public:
  TCTForm(TCompSet& diagram, SettingsWindows& windows, QWidget* mainWindow);
  ~TCTForm() override;
  CTWindow& Rules() { return window_; }

  void SetShown(bool shown) override;
  void Changed() override;
  bool PointerInHelpNote() const override;
  bool FocusInOwnedWindow() const override;
  void ShowNameplatePage() override;

 protected:
  bool event(QEvent* event) override;
  // Closed from its title bar: the rules hide it as they do, without writing back.
  void hideEvent(QHideEvent* event) override;

 private:
  QWidget* BuildNameplate();
  QWidget* BuildSpare();
  void Refresh();

  CTWindow window_;
  QTabWidget* pages_ = nullptr;
  QTableWidget* paramGrid_ = nullptr;
  QTableWidget* saturGrid_ = nullptr;
  QComboBox* modeBox_ = nullptr;
  CTConnectionImage* connImage_ = nullptr;
  bool refreshing_ = false;
};

}  // namespace netprot
