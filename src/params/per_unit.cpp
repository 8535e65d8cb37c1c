/*
 * Converts one parameter value between physical and per-unit columns. RowUnitOf picks a unit from
 * the row's name, and ToPerUnit and ToPhysical scale by that unit, so both directions need the
 * same unit and bases to undo each other. The power base counts in millions and the voltage base
 * in thousands, while values are in plain units. Unscaled values pass through unchanged.
 */
#include "params/per_unit.h"

#include <numbers>

#include "numeric/complex.h"

namespace netprot {

namespace {

constexpr float kMega = 1e6f;
constexpr float kKilo = 1000.0f;

bool IsRatioName(std::string_view name) { return name.find('/') != std::string_view::npos; }

// The capacitor's reactance in per unit from its capacitance, and back: the same formula.
float CapacitorRule(float value, const RowConversion& c) {
  // Zero, negative and NaN inputs give 0 instead of a division by zero. The formula is its own
  // inverse because value and result multiply to a constant.
  if (!(value > 0)) return 0.0f;
  return 1.0f / (2.0f * std::numbers::pi_v<float> * c.frequency * c.bases.Zbase() * value);
}

}  // namespace

// Zero and negative bases are lifted too, as the conversions divide by them.
float LiftBasePower(float mva) { return mva < 9.9e-7f ? kSmallestBasePower : mva; }
float LiftBaseVoltage(float kv) { return kv < 9.9e-4f ? kSmallestBaseVoltage : kv; }

RowUnit RowUnitOf(std::string_view name, bool secondaryBased) {
  if (name.empty()) return RowUnit::Unscaled;
  const char first = name[0];
  // "VA" must be told apart before plain "V".
  if (first == 'V') return name.size() > 1 && name[1] == 'A' ? RowUnit::VoltAmperes : RowUnit::Volts;
  if ((first == 'A' || first == 'I') && name.size() < 4) return RowUnit::Amperes;
  if (first == 'R' || first == 'X' || first == 'Z') {
    // Tested before the ratio check, so with secondaryBased even a name like "R/X" becomes
    // SecondaryOhms.
    if (secondaryBased) return RowUnit::SecondaryOhms;
    return IsRatioName(name) ? RowUnit::Unscaled : RowUnit::Ohms;
  }
  if (first == 'L' || first == 'P' || first == 'Q') return RowUnit::Powers;
  if (first == 'C') return RowUnit::Farads;
  return RowUnit::Unscaled;
}

float ToPerUnit(RowUnit unit, float value, const RowConversion& c) {
  const PerUnitBases& b = c.bases;
  switch (unit) {
    case RowUnit::VoltAmperes:
    case RowUnit::Powers:
      return value / (b.sbase * kMega);
    case RowUnit::Volts:
      return value / (b.vbase * kKilo);
    case RowUnit::Amperes:
      // With bases 100 and 10, one per unit is about 5773.5 A.
      return value * b.vbase * kSqrt3 / (b.sbase * kKilo);
    case RowUnit::SecondaryOhms: {
      if (!c.secondaryVoltage || !(*c.secondaryVoltage > 0)) return 1.0f;
      const float vs = *c.secondaryVoltage;
      // At sbase 1 and 400 V, 0.4 ohm gives 2.5.
      return value * b.sbase * kMega / (vs * vs);
    }
    case RowUnit::Ohms:
      return value / b.Zbase();
    case RowUnit::Farads:
      return CapacitorRule(value, c);
    case RowUnit::Unscaled:
      break;
  }
  return value;
}

float ToPhysical(RowUnit unit, float value, const RowConversion& c) {
  const PerUnitBases& b = c.bases;
  switch (unit) {
    case RowUnit::VoltAmperes:
    case RowUnit::Powers:
      return value * b.sbase * kMega;
    case RowUnit::Volts:
      return value * b.vbase * kKilo;
    case RowUnit::Amperes:
      return value * b.sbase * kKilo / (kSqrt3 * b.vbase);
    case RowUnit::SecondaryOhms: {
      if (!c.secondaryVoltage || !(b.sbase > 0)) return 1.0f;
      const float vs = *c.secondaryVoltage;
      return value * vs * vs / (b.sbase * kMega);
    }
    case RowUnit::Ohms:
      return value * b.Zbase();
    case RowUnit::Farads:
      return CapacitorRule(value, c);
    case RowUnit::Unscaled:
      break;
  }
  return value;
}

}  // namespace netprot
