#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/results/result_view.h"

namespace netprot {

// What one line leaves for the next: the first letter of its name, and whether an
// impedance line had no value (its angle line then has none either).
struct ResultLineState {
  char previousLetter = ' ';
  bool noValue = false;
};

// The text of a value that was never computed.
inline constexpr char kUnknownValueText[] = "     - ? -";
// An impedance that was never computed: its real part, its imaginary part or the modulus
// of the two, as a single.
bool IsNoValueImpedance(float value);

// The ten-character text of a value under a name: impedances ('Z') and angles ('f') by
// their no-value marks, any other quantity with fewer decimals the larger it is.
std::string ResultValueText(std::string_view name, float value, ResultLineState& state);

// Appends aligned result lines, "name    value", to a box's lines, as the view shows them:
// a subtransient value's name marked with '"', a name of three times a sequence value
// with "*3", a current's name with the suffix of its unit; no powers after a fault.
class ResultLineWriter {
 public:
  // `displaySet` is the quantity the component shows (1..6).
  ResultLineWriter(const ResultView& view, int displaySet, ResultLineState& state, std::vector<std::string>& lines)
      : view_(view), displaySet_(displaySet), state_(state), lines_(lines) {}

  // One line; a voltage ('V') shows sqrt 3 times the value.
  void Line(std::string_view name, std::string_view suffix, float value);
  // One line as the calculation method has it: IEC 60909 results have no angles ("fii"),
  // voltages and sources ('V', 'E'); other results no peak and breaking currents (`isPeak`).
  void LineFor(bool isPeak, std::string_view name, std::string_view suffix, float value);

 private:
  const ResultView& view_;
  int displaySet_;
  ResultLineState& state_;
  std::vector<std::string>& lines_;
};

}  // namespace netprot
