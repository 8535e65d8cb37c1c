/*
 * Builds the text lines of a result box from named values, where the first letter of a name
 * decides both the number format and whether the line appears at all. LineFor filters by
 * calculation method and passes on to Line, which decorates the name, formats the value through
 * ResultValueText and appends the result. The shared ResultLineState links consecutive lines, so
 * an impedance or apparent power must be written directly before its angle.
 */
#include "editor/result_lines.h"

#include <cmath>

#include "model/component/component.h"
#include "model/text/number_text.h"

namespace netprot {

namespace {

constexpr std::size_t kNameWidth = 8;
constexpr int kValueWidth = 10;
constexpr double kExponentFrom = 100000.0;
// The modulus of the no-value impedance 1.015625 + j0.5078125, as a single.
constexpr float kNoValueModulus = 1.1355033f;

char FirstLetter(std::string_view name) { return name.empty() ? ' ' : name[0]; }
char SecondLetter(std::string_view name) { return name.size() < 2 ? ' ' : name[1]; }

// "%10.5g" from 100000 on, else "%10.1f".
std::string LargeOrOneDecimal(double value) {
  return std::abs(value) >= kExponentFrom ? FormatGeneral(value, kValueWidth, 5) : FormatFixed(value, kValueWidth, 1);
}

}  // namespace

bool IsNoValueImpedance(float value) {
  // Exact float comparison is intended: these are marks stored as they are, not results of a
  // calculation.
  return value == TextParamSentinel || value == TextParamSentinel / 2 || value == kNoValueModulus;
}

std::string ResultValueText(std::string_view name, float value, ResultLineState& state) {
  const double v = value;
  const char letter = FirstLetter(name);
  if (letter == 'Z') {
    state.noValue = IsNoValueImpedance(value);
    return state.noValue ? kUnknownValueText : LargeOrOneDecimal(v);
  }
  if (letter == 'f') {
    // The mark is used up here, so only the first angle after an impedance without a value shows
    // as unknown.
    const bool noValue = state.noValue;
    state.noValue = false;
    return noValue ? kUnknownValueText : LargeOrOneDecimal(v);
  }
  state.noValue = false;
  const double magnitude = std::abs(v);
  // The unrounded magnitude picks the format, so 9.9996 still takes three decimals and prints as
  // 10.000.
  if (magnitude < 0.1) return FormatGeneral(v, kValueWidth, 5);
  if (magnitude < 1.0) return FormatFixed(v, kValueWidth, 4);
  if (magnitude < 10.0) return FormatFixed(v, kValueWidth, 3);
  if (magnitude < 100.0) return FormatFixed(v, kValueWidth, 2);
  return LargeOrOneDecimal(v);
}

void ResultLineWriter::Line(std::string_view name, std::string_view suffix, float value) {
  const char letter = FirstLetter(name);
  std::string shown(name);
  if (view_.MarksSubtransient()) shown += '"';
  if ((letter == 'I' || letter == 'V') && SecondLetter(name) != 'n' && (displaySet_ == 5 || displaySet_ == 6) &&
      view_.seqTimes3 == 3)
    shown += "*3";
  if (letter == 'I') shown += suffix;
  // Pads short names so that the values line up; a longer name is kept whole and pushes its value
  // right.
  if (shown.size() < kNameWidth) shown.resize(kNameWidth, ' ');
  // Scaling comes before formatting, so the decimals follow the shown value: 60 becomes 103.9,
  // with one decimal.
  if (letter == 'V') value *= kRoot3;
  // Runs even for a line that is dropped below, because it also updates the no-value state.
  const std::string text = ResultValueText(name, value, state_);

  const bool power = letter == 'P' || letter == 'Q' || letter == 'S';
  const bool apparentPowerAngle = letter == 'f' && state_.previousLetter == 'S';
  // After a fault the 'S' line is dropped but still recorded as the previous letter, so its angle
  // goes too.
  if (!(view_.IsFault() && power) && !apparentPowerAngle) lines_.push_back(shown + text);
  state_.previousLetter = letter;
}

void ResultLineWriter::LineFor(bool isPeak, std::string_view name, std::string_view suffix, float value) {
  const char letter = FirstLetter(name);
  if (view_.Iec()) {
    if (name != "fii" && letter != 'V' && letter != 'E') Line(name, suffix, value);
  } else if (!isPeak && !name.starts_with("Ip") && !name.starts_with("Ib")) {
    Line(name, suffix, value);
  }
}

}  // namespace netprot
