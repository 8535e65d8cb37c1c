#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/geometry.h"
#include "platform/signal.h"

namespace netprot {

class TComp;

// How the units of a shunt capacitor bank are connected.
enum class CapConnection { Wye, Delta, DoubleWye, DoubleWyeGrounded };

namespace cap_row {
inline constexpr int Vn = 0, Qn = 1, Np = 2, Ns = 3, Steps = 4, Faulted = 5;
}
inline constexpr int kCapInputRows = 6;
inline constexpr int kCapResultRows = 13;

// The shunt capacitor calculator: unit and branch quantities, step and bank currents and
// powers of a bank of equal units, and for a double-wye bank with connected neutrals the
// neutral current and overvoltage after faulted units have been removed. The frequency
// and the number of faulted units are separate inputs.
class CapacitorCalculator {
 public:
  CapacitorCalculator();

  static std::string_view InputLabel(int row);
  static std::string_view ResultLabel(int row);
  // Rows 0..4, and row 5 ("number faulted") only with the double wye of connected neutrals.
  int InputRows() const { return connection_ == CapConnection::DoubleWye ? kCapInputRows : kCapInputRows - 1; }
  const std::string& Input(int row) const;
  void EditInput(int row, std::string_view text);
  const std::string& Voltage() const { return voltage_; }
  void EditVoltage(std::string_view text);
  bool Hz60() const { return hz60_; }
  void ChooseFrequency(bool hz60);
  bool FrequencyEnabled() const { return frequencyEnabled_; }
  CapConnection Connection() const { return connection_; }
  // The faulted count typed comes back when the double wye is chosen again.
  void ChooseConnection(CapConnection connection);

  // The results no longer belong to the inputs ("Calculate" turns yellow).
  bool Stale() const { return stale_; }
  bool InputsYellow() const { return inputsYellow_; }
  bool VoltageYellow() const { return voltageYellow_; }
  const std::string& Result(int row) const { return results_[static_cast<std::size_t>(row)]; }

  // False (results kept, the bad entry yellow) when an input is not valid.
  bool Calculate();
  // A capacitor clicked while the window shows and its copy button is down: its voltage,
  // power at the diagram's frequency, and unit counts; the calculator takes the diagram's
  // frequency, its frequency buttons are disabled until the next calculation, and the copy
  // button goes up. Nothing otherwise.
  void CopyFrom(const TComp& capacitor, float diagramFrequency);
  void SetShown(bool shown) { shown_ = shown; }
  bool CopyDown() const { return copyDown_; }
  void SetCopyDown(bool down) { copyDown_ = down; }
  // A copy from the diagram changed the inputs.
  Signal<> copied;

  // "&Help" shows the help pages below the calculator, "Close" on their first page hides
  // them; the window is 480 x 320 without them and 577 x 610 with them.
  bool HelpShown() const { return helpShown_; }
  void ShowHelp(bool shown) { helpShown_ = shown; }
  Size WindowSize() const { return helpShown_ ? Size{577, 610} : Size{480, 320}; }

 private:
  std::array<std::string, kCapInputRows> inputs_;
  std::string voltage_ = "44000";
  bool hz60_ = false;
  bool frequencyEnabled_ = true;
  CapConnection connection_ = CapConnection::Wye;
  bool stale_ = false;
  bool shown_ = false;
  bool copyDown_ = false;
  bool inputsYellow_ = false;
  bool voltageYellow_ = false;
  bool helpShown_ = false;
  std::array<std::string, kCapResultRows> results_{};
};

}  // namespace netprot
