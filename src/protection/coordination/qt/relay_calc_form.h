#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "platform/signal.h"
#include "protection/coordination/relay_calc_controller.h"

class QAction;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace netprot {

// The coordination window (`TRelayCalcForm`, "Coordination of relays"). It only shows and
// wires; the rules are `RelayCalcController`'s. Its marks (red circles, green squares,
// forbidden-bus dashes) are small images on the diagram area.
class TRelayCalcForm final : public QWidget {
  Q_OBJECT

 public:
  TRelayCalcForm(TCompSet& diagram, CoordinationState& state, AllBusFaultWindow& faultWindow, RelayCalcHost& host,
                 QWidget* diagramArea, QWidget* mainWindow);
  ~TRelayCalcForm() override;
  RelayCalcController& Rules() { return rules_; }
  // Asked on every hiding: true while the program closes.
  void SetProgramClosing(std::function<bool()> closing) { closing_ = std::move(closing); }
  // The menu item that shows the window follows it.
  void SetMenuItem(QAction* item) { menuItem_ = item; }
  // The help memo and the picture beside the relays (for tests).
  QPlainTextEdit& HelpMemo() const { return *helpMemo_; }
  QWidget& CoordImg() const { return *coordImg_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build();
  QWidget* BuildRelays();
  QWidget* BuildFault();
  QWidget* BuildBuses();
  QToolButton* HelpButton(const char* name, CoordHelp help);
  void ShowHelp(CoordHelp help);
  void Refresh();
  void RefreshMarks();

  RelayCalcController rules_;
  QWidget* diagramArea_;
  std::function<bool()> closing_;
  QAction* menuItem_ = nullptr;
  bool refreshing_ = false;
  Subscription changed_;
  Subscription roundShown_;

  QToolButton* measureBut_ = nullptr;
  QLineEdit* measureEdit_ = nullptr;
  QComboBox* measureBox_ = nullptr;
  QLabel* measureLabel_ = nullptr;
  QLineEdit* measCurrEdit_ = nullptr;
  QToolButton* referenceBut_ = nullptr;
  QLineEdit* referenceEdit_ = nullptr;
  QComboBox* referenceBox_ = nullptr;
  QLineEdit* currentEdit_ = nullptr;
  QLineEdit* faultEdit_ = nullptr;
  QComboBox* faultBox_ = nullptr;
  QComboBox* fault2Box_ = nullptr;
  QWidget* lineBox_ = nullptr;
  std::array<QToolButton*, 8> sectButs_{};
  std::array<QToolButton*, 4> faultTypeButs_{};
  QWidget* sequenceBox_ = nullptr;
  std::vector<QToolButton*> sequenceButs_;
  QWidget* methodBox_ = nullptr;
  QToolButton* initBut_ = nullptr;
  QWidget* impedanceBox_ = nullptr;
  QLineEdit* resEdit_ = nullptr;
  QLineEdit* reactEdit_ = nullptr;
  QPushButton* calcBut_ = nullptr;
  QPushButton* multiBut_ = nullptr;
  QToolButton* helpSingleMultiZBut_ = nullptr;
  QToolButton* upstreamBusBut_ = nullptr;
  QToolButton* downstreamBusBut_ = nullptr;
  QToolButton* forbiddenBusBut_ = nullptr;
  QLineEdit* upstreamBusEdit_ = nullptr;
  QLineEdit* downstreamBusEdit_ = nullptr;
  QToolButton* exBusResetBut_ = nullptr;
  QToolButton* warnBut_ = nullptr;
  QToolButton* checkParallelBut_ = nullptr;
  QWidget* markImg_ = nullptr;  // the lime frame of the green-square mode
  QPushButton* linesCalcBut_ = nullptr;
  QPushButton* multiZBut_ = nullptr;
  QToolButton* helpMultiMultiZBut_ = nullptr;
  QToolButton* markResetBut_ = nullptr;
  QToolButton* helpGreenSquareBut_ = nullptr;
  QToolButton* faultMarkHideBut_ = nullptr;
  QToolButton* helpFaultMarkBut_ = nullptr;
  QLineEdit* testEdit_ = nullptr;
  QLineEdit* tempEdit_ = nullptr;
  QLabel* maxLabel_ = nullptr;
  QPlainTextEdit* helpMemo_ = nullptr;
  QPoint memoGrip_;
  QWidget* coordImg_ = nullptr;  // the principle or the warning picture
  QWidget* linesImg_ = nullptr;
  QWidget* shortSmallImg_ = nullptr;  // walks along the picture of lines
  QWidget* greenSquareImg_ = nullptr;
  QAction* initialStateItem_ = nullptr;
  QAction* faultImpedanceItem_ = nullptr;
  // The marks on the diagram area.
  std::vector<QWidget*> markWidgets_;
};

}  // namespace netprot
