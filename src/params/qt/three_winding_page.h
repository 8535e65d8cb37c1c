#pragma once

#include <QWidget>
#include <array>

class QLabel;
class QRadioButton;
class QTableWidget;

namespace netprot {

class CornerNote;
class ParameterWindow;

// The "Z(%)" sheet of the three-winding transformer: the base modes and powers, the pair
// impedances in percent and their ohmic values, and the help texts.
class ThreeWindingPage final : public QWidget {
  Q_OBJECT

 public:
  ThreeWindingPage(ParameterWindow& window, QWidget* parent);
  void Refresh();
  // The window goes: its help notes go too.
  void HideNotes();

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  QTableWidget* BaseRow(const char* name, const char* caption, const char* hint);

  ParameterWindow& window_;
  std::array<QRadioButton*, 8> modes_{};
  // Voltages, rated powers, forced-cooled powers, user-defined powers.
  std::array<QTableWidget*, 4> bases_{};
  std::array<std::array<QLabel*, 3>, 5> labels_{};  // base Z, X, R, Z, Z0 of each pair
  QTableWidget* grid_ = nullptr;
  std::array<QRadioButton*, 3> entries_{};
  QWidget* basePanel_ = nullptr;
  QWidget* separator_ = nullptr;  // the line under the base modes
  CornerNote* baseMemo_ = nullptr;
  CornerNote* impedHintMemo_ = nullptr;
  CornerNote* imped3wHintMemo_ = nullptr;
};

}  // namespace netprot
