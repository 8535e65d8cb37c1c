#pragma once

#include <QWidget>

#include "platform/signal.h"

class QLabel;
class QTableWidget;

namespace netprot {

class DamageCurveEditor;

// The damage-curve editor window (`TDmgCurveForm`): shows the editor's points and wires
// its buttons; it opens and closes as the editor does.
class TDmgCurveForm final : public QWidget {
  Q_OBJECT

 public:
  TDmgCurveForm(DamageCurveEditor& editor, QWidget* mainWindow);

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Refresh();
  void Follow();
  void Run(void (DamageCurveEditor::*command)());

  DamageCurveEditor& editor_;
  Subscription shown_;
  QTableWidget* grid_ = nullptr;
  QLabel* curveLabel_ = nullptr;
  bool refreshing_ = false;
};

}  // namespace netprot
