/*
 * Turns a transformer's nameplate slots into a `CTData` and uses it in both directions: settings
 * go up to primary amperes, measured currents come down into the setting unit. Relays reach their
 * nameplate through the linked component, so a relay must be linked before its factor means
 * anything but 1. Nothing is cached; each call reads the parameters again.
 */
#include "model/relays/ct_data.h"

#include <cmath>
#include <string>

#include "model/component/component.h"
#include "model/kinds/measurement.h"

namespace netprot {

namespace {

constexpr float kRoot3 = 1.7320508f;

float PositiveOrOne(float value) { return value > 0.0f ? value : 1.0f; }

// Rounds before the range check: 2.4 reads 2, while 2.5 rounds to 3 and falls back to 0.
int Code(float value) {
  const long rounded = std::lround(value);
  return rounded >= 0 && rounded <= 2 ? static_cast<int>(rounded) : 0;
}

bool SettingModeScales(int mode) { return mode == 1 || mode == 2; }

TComplex Scaled(const TComplex& z, float f) { return ComplexScale(z, f); }

}  // namespace

// Rated 600/5 gives 120 for a star and 600 / (5 x 1.732) = 69.28 for a delta.
float CTRatio(float primary, float secondary, float connection) {
  if (!(primary > 0.0f) || !(secondary > 0.0f)) return 0.0f;
  return primary / (connection > 0.0f ? secondary * kRoot3 : secondary);
}

namespace {

// The nameplate of a transformer family: rated currents, connection, setting mode. The ratio is
// always derived from the rated currents and the connection, so that every reader (relay
// currents, settings display, summing) sees the same ratio whatever a stored ratio holds.
template <typename Slots>
CTData Nameplate(const TComp& ct) {
  CTData d;
  d.primary = PositiveOrOne(ct.GetPar(Slots::PrimaryCurrent));
  d.secondary = PositiveOrOne(ct.GetPar(Slots::SecondaryCurrent));
  d.connection = Code(ct.GetPar(Slots::Connection));
  d.settingMode = Code(ct.GetPar(Slots::RelaySettingMode));
  d.ratio = CTRatio(d.primary, d.secondary, static_cast<float>(d.connection));
  return d;
}

}  // namespace

CTData GetCTData(const TComp& ct) {
  const std::string& name = ct.GetName();
  if (name == kCurrentTransformer || name == kSumCurrentTransformer) return Nameplate<CurrentTransformerPar>(ct);
  if (name == kSummingCurrentTransformer) return Nameplate<SummingCTPar>(ct);
  return {};
}

CTData GetFeedingCTData(const TComp& relay) {
  const CompHandle ct = relay.GetipComp();
  return ct != nullptr ? GetCTData(*ct) : CTData{};
}

// With a 600/5 star, a setting of 2 means 2 x 120 = 240 A in mode 1 and 2 x 120 x 5 = 1200 A in
// mode 2.
float SettingToPrimaryFactor(const TComp* relay) {
  if (relay == nullptr) return 1.0f;
  const CTData d = GetFeedingCTData(*relay);
  if (d.settingMode == 1) return d.ratio;
  if (d.settingMode == 2) return d.ratio * d.secondary;
  return 1.0f;
}

PhaseCurrents CTConnectionCurrents(const PhaseCurrents& i, const CTData& data, bool withRoot3) {
  const float r = withRoot3 ? kRoot3 : 1.0f;
  // `CTRatio` can return 0, and callers may fill `CTData` themselves; reading such a ratio as 1
  // keeps the divisions below finite.
  const float ratio = PositiveOrOne(data.ratio);
  float f = 1.0f / ratio;
  if (data.settingMode == 1) f = 1.0f / (ratio * r);
  if (data.settingMode == 2) f = 1.0f / (ratio * r * PositiveOrOne(data.secondary));
  if (data.connection == 2)
    return {Scaled(ComplexSub(i.a, i.c), f), Scaled(ComplexSub(i.b, i.a), f), Scaled(ComplexSub(i.c, i.b), f)};
  if (data.connection == 1)
    return {Scaled(ComplexSub(i.a, i.b), f), Scaled(ComplexSub(i.b, i.c), f), Scaled(ComplexSub(i.c, i.a), f)};
  return {Scaled(i.a, f), Scaled(i.b, f), Scaled(i.c, f)};
}

PhaseCurrents CTSecondaryCurrents(const PhaseCurrents& primary, const CTData& data) {
  // Mode 0 leaves here before the connection is looked at, so even a delta passes its phase
  // currents through without differences.
  if (!SettingModeScales(data.settingMode)) return primary;
  if (data.connection == 1 || data.connection == 2) return CTConnectionCurrents(primary, data, true);
  const float ratio = PositiveOrOne(data.ratio);
  const float f = data.settingMode == 1 ? 1.0f / ratio : 1.0f / (ratio * PositiveOrOne(data.secondary));
  return {Scaled(primary.a, f), Scaled(primary.b, f), Scaled(primary.c, f)};
}

}  // namespace netprot
