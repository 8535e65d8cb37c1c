/*
 * Turns two impedances typed in percent into ohms on a kV and MVA base, then combines the two ohm
 * values. Boxes and results are all held as text: Edit, Previous and Open change box texts and run
 * PercentToOhms, which rewrites the ohm texts, and Combine reads those texts back as numbers. Edit
 * and Previous also clear the result, since it belonged to the old inputs. Hide stores the base
 * that Previous later restores.
 */
#include "params/per_unit_calculator.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "model/diagram/diagram_events.h"
#include "model/text/compact_number_text.h"
#include "model/text/number_text.h"

namespace netprot {

namespace {

std::optional<float> PuNumber(std::string_view text) {
  float value = 0.0f;
  if (!ReadNumber(text, value)) return std::nullopt;
  return value;
}

// PercentToOhms stores no negative value, so -1 can mark an unreadable text and Combine needs only
// a sign test.
float OhmsOrMinusOne(const std::string& text) { return PuNumber(text).value_or(-1.0f); }

}  // namespace

bool PerUnitCalculator::Edit(PuBox box, std::string_view text) {
  std::string accepted;
  int separators = 0;
  for (char ch : text) {
    if (ch == '.' || ch == ',') {
      if (++separators > 1) return false;
      accepted += GetDecimalSeparator();
    } else if (ch >= '0' && ch <= '9') {
      accepted += ch;
    } else {
      return false;
    }
  }
  // Stored only after every character has passed, so a refused text leaves the box as it was.
  texts_[static_cast<std::size_t>(box)] = accepted;
  PercentToOhms();
  result_.clear();
  return true;
}

void PerUnitCalculator::PercentToOhms() {
  const std::optional<float> kv = PuNumber(Text(PuBox::Voltage));
  const std::optional<float> mva = PuNumber(Text(PuBox::Power));
  // An unreadable, zero or NaN base leaves the ohm texts at their last values and avoids a
  // division by zero. With 10 kV and 100 MVA the base is 1 ohm, so 5 percent gives 0.05 ohms.
  if (!kv || !mva || !(*kv > 0) || !(*mva > 0)) return;
  const float zbase = *kv * *kv / *mva;
  if (const std::optional<float> z1 = PuNumber(Text(PuBox::Z1Percent)); z1 && *z1 >= 0)
    ohms1_ = FloatToText6(*z1 * zbase * 0.01f);
  if (const std::optional<float> z2 = PuNumber(Text(PuBox::Z2Percent)); z2 && *z2 >= 0)
    ohms2_ = FloatToText6(*z2 * zbase * 0.01f);
}

void PerUnitCalculator::Combine(PuCombination combination) {
  const float z1 = OhmsOrMinusOne(ohms1_), z2 = OhmsOrMinusOne(ohms2_);
  const bool both = z1 >= 0 && z2 >= 0;
  switch (combination) {
    case PuCombination::Sum:
      result_ = both ? FloatToText6(z1 + z2) : "***";
      break;
    case PuCombination::Difference:
      if (!both)
        result_ = "***";
      else
        result_ = z1 - z2 < 0 ? "- " + FloatToText6(z2 - z1) : FloatToText6(z1 - z2);
      break;
    case PuCombination::RootOfSum:
      result_ = both ? FloatToText6(std::sqrt(z1 * z1 + z2 * z2)) : "***";
      break;
    case PuCombination::RootOfDifference:
      // The two tests together also prove z1 readable and keep the root's argument from going
      // negative: 5 and 3 give 4.
      result_ = z1 >= z2 && z2 >= 0 ? FloatToText6(std::sqrt(z1 * z1 - z2 * z2)) : "****";
      break;
  }
}

void PerUnitCalculator::Previous(PuBox box) {
  if (box != PuBox::Voltage && box != PuBox::Power) return;
  texts_[static_cast<std::size_t>(box)] = box == PuBox::Voltage ? previousVoltage_ : previousPower_;
  PercentToOhms();
  result_.clear();
}

void PerUnitCalculator::Hide(bool takenBack) {
  if (takenBack) return;
  previousVoltage_ = Text(PuBox::Voltage);
  previousPower_ = Text(PuBox::Power);
}

void PerUnitCalculator::Open(const PerUnitCalcInput& input) {
  texts_[static_cast<std::size_t>(PuBox::Voltage)] = input.voltage;
  texts_[static_cast<std::size_t>(PuBox::Power)] = input.power;
  texts_[static_cast<std::size_t>(PuBox::Z1Percent)] = input.percent1;
  texts_[static_cast<std::size_t>(PuBox::Z2Percent)] = input.percent2;
  PercentToOhms();
}

}  // namespace netprot
