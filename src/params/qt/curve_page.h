#pragma once

#include <QWidget>
#include <array>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace netprot {

class ParameterWindow;
class WordChoice;
class ColourGrid;

// The damage-curve sheet of a two-winding transformer: the three curves' settings, their
// "Show" buttons, the oil/air and standard/user selectors, the colour grid and the data
// panel.
class CurvePage final : public QWidget {
  Q_OBJECT

 public:
  CurvePage(ParameterWindow& window, QWidget* parent);
  void Refresh();

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  void ShowColours(bool shown);

  ParameterWindow& window_;
  QTableWidget* grid_ = nullptr;
  std::array<WordChoice*, 3> oil_{};
  std::array<WordChoice*, 3> std_{};
  std::array<QPushButton*, 3> show_{};
  std::array<QPushButton*, 3> user_{};
  ColourGrid* colours_ = nullptr;
  std::array<QLineEdit*, 4> data_{};
};

}  // namespace netprot
