#pragma once

#include <array>
#include <string>
#include <string_view>

namespace netprot {

struct PerUnitCalcInput;

// The input boxes of the per-unit calculator.
enum class PuBox { Voltage, Power, Z1Percent, Z2Percent };
inline constexpr int kPuBoxes = 4;
// How two impedances in ohms are combined.
enum class PuCombination { Sum, Difference, RootOfSum, RootOfDifference };

// The per-unit calculator: two impedances in percent of a base (kV, MVA) in ohms, and
// their sum, difference and the roots of the sum and difference of their squares.
class PerUnitCalculator {
 public:
  const std::string& Text(PuBox box) const { return texts_[static_cast<std::size_t>(box)]; }
  // The box's whole text after an edit (a key, a replaced selection, a paste): digits and
  // at most one decimal separator ('.' or ',', shown as the locale's). False, and the box
  // unchanged, for any other text.
  bool Edit(PuBox box, std::string_view text);
  const std::string& Ohms1() const { return ohms1_; }
  const std::string& Ohms2() const { return ohms2_; }
  const std::string& Result() const { return result_; }
  void Combine(PuCombination combination);

  // "Previous": the base voltage or power the window had when it was last closed.
  void Previous(PuBox box);
  // The window closes; the parameter panel that takes the values back keeps the previous
  // bases as they were.
  void Hide(bool takenBack);
  // The parameter panel's "PU calc": the component's bases, both percentages 1.
  void Open(const PerUnitCalcInput& input);

 private:
  void PercentToOhms();

  std::array<std::string, kPuBoxes> texts_{"1", "1", "1", "1"};
  std::string ohms1_ = "0.01";
  std::string ohms2_ = "0.01";
  std::string result_ = "0";
  std::string previousVoltage_ = "1";
  std::string previousPower_ = "1";
};

}  // namespace netprot
