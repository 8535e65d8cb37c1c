#pragma once

#include <QWidget>
#include <array>

#include "params/loads_window.h"

class QLineEdit;
class QRadioButton;

namespace netprot {

class TCompSet;
class ScenarioWindow;

// The loads window (`TLoadForm`): the scenario all loads use, the scenario descriptions and
// the global load scaling factor. It only shows and wires; the rules are `LoadsWindow`'s.
class TLoadForm final : public QWidget, public LoadsWindowView {
  Q_OBJECT

 public:
  TLoadForm(TCompSet& diagram, ScenarioWindow& scenarios, QWidget* mainWindow);
  ~TLoadForm() override;
  LoadsWindow& Rules() { return window_; }

  void SetShown(bool shown) override;
  void Changed() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  LoadsWindow window_;
  std::array<QRadioButton*, LoadsWindow::kScenarios> buttons_{};
  std::array<QLineEdit*, LoadsWindow::kScenarios> descriptions_{};
  QLineEdit* scaling_ = nullptr;
};

}  // namespace netprot
