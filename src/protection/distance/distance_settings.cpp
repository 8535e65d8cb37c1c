/*
 * Turns a distance relay's parameter values into option bits, pen widths and signed zone reaches.
 * The relay's name gives its kind, the kind gives the slots, and RelayOptions and ReadZones read
 * through those slots. ReadZones already applies the reverse option, so code using its zones must
 * not negate them again.
 */
#include "protection/distance/distance_settings.h"

#include <algorithm>
#include <cmath>

#include "model/component/component.h"
#include "numeric/rounding.h"

namespace netprot {

namespace {

constexpr int kOptionBits = 8;
constexpr int kThicknessBase = 5;
constexpr int kWidestPen = 4;

}  // namespace

std::optional<DistanceKind> DistanceKindOfRelay(const TComp& relay) { return DistanceKindOf(relay.GetName()); }

bool OptionBit(int options, int n) {
  if (n < 1 || n > kOptionBits) return false;
  return (options & (1 << (n - 1))) != 0;
}

int WithOptionBit(int options, int n, bool on) {
  if (n < 1 || n > kOptionBits) return options;
  const int bit = 1 << (n - 1);
  return on ? (options | bit) : (options & (0xFF - bit));
}

int RelayOptions(const TComp& relay) {
  const std::optional<DistanceKind> kind = DistanceKindOfRelay(relay);
  // A component that is no distance relay gives 0, so IsReverse is false for it.
  return kind ? RoundHalfEven(relay.GetPar(SlotsOf(*kind).options)) : 0;
}

bool IsReverse(const TComp& relay) { return OptionBit(RelayOptions(relay), kReverseOptionBit); }

ThicknessDigits DecodeThickness(int code) {
  ThicknessDigits digits{};
  if (code < 0) return digits;
  // Lowest digit first: 47 = 2 + 4 * 5 + 1 * 25 gives 2, 4, 1, 0, 0, 0.
  for (std::size_t k = 0; k + 1 < digits.size(); ++k) {
    digits[k] = code % kThicknessBase;
    code /= kThicknessBase;
  }
  digits.back() = std::min(code, kWidestPen);  // the line digit takes whatever is left
  return digits;
}

int EncodeThickness(const ThicknessDigits& digits) {
  int code = 0;
  // Runs from the highest digit down; the clamp keeps a width above 4 from carrying into the next
  // digit.
  for (int k = static_cast<int>(digits.size()) - 1; k >= 0; --k)
    code = code * kThicknessBase + std::clamp(digits[static_cast<std::size_t>(k)], 0, kWidestPen);
  return code;
}

DistanceZones ReadZones(const TComp& relay, DistanceKind kind, bool residualPlane) {
  const float sign = IsReverse(relay) ? -1.0f : 1.0f;
  DistanceZones zones{};
  for (int k = 0; k < kDistanceZones; ++k) {
    DistanceZone& z = zones[static_cast<std::size_t>(k)];
    const DistanceZoneSlots slots = ZoneSlotsOf(kind, residualPlane, k + 1);
    z.time = relay.GetPar(slots.time);
    if (kind == DistanceKind::Mho) {
      z.reach = sign * relay.GetPar(slots.reach);
      continue;
    }
    z.r = relay.GetPar(slots.r);
    z.x = sign * relay.GetPar(slots.x);
    // With R = 3 and X = 4 on a reversed relay, X is -4 here and the reach becomes -5; R keeps its
    // sign.
    if (z.r != 0.0f && z.x != 0.0f) {
      const float reach = std::sqrt(z.r * z.r + z.x * z.x);
      z.reach = z.x < 0.0f ? -reach : reach;
    }
  }
  return zones;
}

}  // namespace netprot
