#pragma once

#include <QPointer>
#include <QWidget>
#include <array>

#include "params/scenario_window.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolButton;

namespace netprot {

class TGridForm;

// The scenario window (`TScenarioForm`): the three scenario sets of the load the parameter
// window shows. It only shows and wires; the rules are `ScenarioWindow`'s.
class TScenarioForm final : public QWidget, public ScenarioWindowView {
  Q_OBJECT

 public:
  TScenarioForm(TGridForm& parameterForm, QWidget* mainWindow);
  ~TScenarioForm() override;

  void SetShown(bool shown) override;
  void Changed() override;

 protected:
  // The title bar's close is the window's cancel: nothing is stored.
  void closeEvent(QCloseEvent* event) override;

 private:
  void Refresh();
  void ShowColumns();

  // The rules are the parameter window's, which may be destroyed first.
  QPointer<TGridForm> owner_;
  ScenarioWindow& window_;
  bool perUnit_ = false;
  QTableWidget* params_ = nullptr;
  QTableWidget* modes_ = nullptr;
  std::array<QRadioButton*, 7> modeButtons_{};
  std::array<QLabel*, 3> scenarioLabels_{};
  std::array<QPushButton*, 3> copyButtons_{};
  QToolButton* avoBut_ = nullptr;
  QToolButton* puBut_ = nullptr;
  QPlainTextEdit* help_ = nullptr;
};

}  // namespace netprot
