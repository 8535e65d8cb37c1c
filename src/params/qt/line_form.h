#pragma once

#include <QWidget>
#include <array>

#include "params/line_window.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace netprot {

class BaseEditsPanel;
class ColourGrid;

// The transmission line window (`TTrLineForm`, "Transmission line"): the line's impedances
// per km, in ohms and per unit, its sections, parallel lines, current limits and damage
// curve. It only shows and wires; the rules are `LineWindow`'s.
class TTrLineForm final : public QWidget, public LineWindowView {
  Q_OBJECT

 public:
  TTrLineForm(TCompSet& diagram, QWidget* mainWindow);
  ~TTrLineForm() override;
  LineWindow& Rules() { return window_; }

  void SetShown(bool shown) override;
  void Changed() override;

  // The content is made just before the window is first shown.
  void setVisible(bool visible) override;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The rectangular and polar grid of one form of the impedances.
  struct FormGrids {
    QWidget* panel = nullptr;
    QTableWidget* rect = nullptr;
    QTableWidget* polar = nullptr;
  };
  void BuildContent();
  QWidget* BuildParametersPage();
  QWidget* BuildCurvePage();
  void BuildForm(LineForm form, const char* panel, const char* rect, const char* polar, QWidget* parent);
  QWidget* ButtonRow(QWidget* parent, bool curve);
  void Refresh();
  void RefreshParameters();
  void RefreshCurve();
  // The colour panel over the curve grid while the colour row is chosen.
  void ShowColours(bool shown);

  LineWindow window_;
  TCompSet& diagram_;
  QTabWidget* pages_ = nullptr;
  std::array<QToolButton*, 4> panelButtons_{};
  std::array<FormGrids, kLineForms> forms_{};
  QWidget* ampPanel_ = nullptr;
  QTableWidget* ampGrid_ = nullptr;
  QLineEdit* length_ = nullptr;
  QLineEdit* split_ = nullptr;
  QLineEdit* parallel_ = nullptr;
  QLabel* k0_ = nullptr;
  QLabel* k0Polar_ = nullptr;
  BaseEditsPanel* bases_ = nullptr;
  QTableWidget* curveGrid_ = nullptr;
  ColourGrid* colours_ = nullptr;
  QPushButton* sendCurve_ = nullptr;
  QPushButton* curveHintBut_ = nullptr;
  QPlainTextEdit* curveMemo_ = nullptr;
};

}  // namespace netprot
