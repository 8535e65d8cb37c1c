/*
 * Turns the numbers stored in a current transformer component into a plain CTNameplate value and
 * converts relay settings with it. ReadCTNameplate picks the parameter slots by the component's
 * name and puts defaults in place of unusable entries. Ratio and SettingToPrimaryFactor then work
 * from that copy alone, so after a change to the component it must be read again.
 */
#include "protection/overcurrent/ct_nameplate.h"

#include <cmath>

#include "model/component.h"
#include "model/kinds/measurement.h"

namespace netprot {

namespace {

constexpr float kSqrt3 = 1.7320508f;

struct NameplateSlots {
  int primary, secondary, connection, mode, multiplier;
};

}  // namespace

float CTRatio(float primary, float secondary, float connection) {
  // The negated tests also catch a current that is not a number. 400 A to 5 A gives 80 in wye and
  // 400 / 8.66 = 46.2 in delta.
  if (!(primary > 0.0f) || !(secondary > 0.0f)) return 0.0f;
  return primary / (connection > 0.0f ? secondary * kSqrt3 : secondary);
}

CTSettingMode SettingModeOf(float value) {
  const long m = std::lround(value);
  return m >= 0 && m <= 2 ? static_cast<CTSettingMode>(m) : CTSettingMode::PrimaryAmperes;
}

CTConnection ConnectionOf(float value) {
  if (!(value > 0.0f)) return CTConnection::Wye;
  return std::lround(value) == 1 ? CTConnection::DeltaAB : CTConnection::DeltaAC;
}

// Both delta kinds pass 1, since CTRatio only asks whether the value is above 0.
float CTNameplate::Ratio() const { return CTRatio(primary, secondary, connection == CTConnection::Wye ? 0.0f : 1.0f); }

float CTNameplate::SettingToPrimaryFactor() const {
  switch (mode) {
    case CTSettingMode::SecondaryAmperes:
      return Ratio();
    case CTSettingMode::MultiplesOfRatedSecondary:
      // At 400/5 A in wye a setting of 2 becomes 2 x 80 x 5 = 800 A primary.
      return Ratio() * secondary;
    case CTSettingMode::PrimaryAmperes:
      break;
  }
  return 1.0f;
}

CTNameplate ReadCTNameplate(const TComp* ct) {
  CTNameplate plate;
  if (ct == nullptr) return plate;
  NameplateSlots slots{};
  if (ct->GetName() == kSummingCurrentTransformer) {
    slots = {Slot(SummingCTPar::PrimaryCurrent), Slot(SummingCTPar::SecondaryCurrent), Slot(SummingCTPar::Connection),
             Slot(SummingCTPar::RelaySettingMode), Slot(SummingCTPar::Multiplier)};
  } else if (ct->GetName() == kCurrentTransformer || ct->GetName() == kSumCurrentTransformer) {
    using P = CurrentTransformerPar;
    slots = {Slot(P::PrimaryCurrent), Slot(P::SecondaryCurrent), Slot(P::Connection), Slot(P::RelaySettingMode),
             Slot(P::Multiplier)};
  } else {
    return plate;
  }
  const float primary = ct->GetPar(slots.primary);
  const float secondary = ct->GetPar(slots.secondary);
  plate.primary = primary > 0.0f ? primary : 1.0f;
  plate.secondary = secondary > 0.0f ? secondary : 1.0f;
  plate.connection = ConnectionOf(ct->GetPar(slots.connection));
  plate.mode = SettingModeOf(ct->GetPar(slots.mode));
  const float multiplier = ct->GetPar(slots.multiplier);
  plate.multiplier = multiplier > 0.0f ? multiplier : 1.0f;
  return plate;
}

}  // namespace netprot
