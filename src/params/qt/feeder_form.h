#pragma once

#include <QWidget>
#include <array>

#include "params/feeder_window.h"
#include "platform/grab_drag.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace netprot {

class BaseEditsPanel;

// The feeder window (`TFeederForm`, "Feeder parameters"): the feeder in ohms, as fault
// currents and powers, and as ratios. It only shows and wires; the rules are
// `FeederWindow`'s.
class TFeederForm final : public QWidget, public FeederWindowView {
  Q_OBJECT

 public:
  TFeederForm(TCompSet& diagram, QWidget* mainWindow);
  ~TFeederForm() override;
  FeederWindow& Rules() { return window_; }

  void SetShown(bool shown) override;
  void Changed() override;

  // The content is made just before the window is first shown.
  void setVisible(bool visible) override;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // The controls of one page.
  struct Page {
    QCheckBox* edited = nullptr;
    QToolButton* ohmBut = nullptr;
    QToolButton* puBut = nullptr;
    QWidget* ohmPanel = nullptr;
    QWidget* puPanel = nullptr;
    QLineEdit* zbase = nullptr;
    std::array<QWidget*, 4> warning{};  // " Warning", "Parameters", " can not be saved", "?"
    QPlainTextEdit* help = nullptr;
  };
  void BuildContent();
  QWidget* BuildPage(FeederPage page, const char* caption);
  QTableWidget* BuildGrid(FeederGrid grid, const char* name, QWidget* parent);
  void Refresh();
  // "?": the warning's explanation over the page on show.
  void ShowWarningPanel();
  // A release on a help memo's "( X )" corner puts it away; true when taken.
  bool HelpMemoEvent(QObject* watched, QEvent* event);

  FeederWindow window_;
  TCompSet& diagram_;
  QTabWidget* pages_ = nullptr;
  std::array<Page, kFeederPages> page_{};
  std::array<QTableWidget*, kFeederGrids> grids_{};
  BaseEditsPanel* bases_ = nullptr;
  QFrame* warningPanel_ = nullptr;
  QPlainTextEdit* warningMemo_ = nullptr;
  GrabDrag warningDrag_;
};

}  // namespace netprot
