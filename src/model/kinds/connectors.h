#pragma once

#include <string_view>

#include "model/kinds/slots.h"

namespace netprot {

// Wires, buses, breakers and the ground: what joins pins into nodes.
inline constexpr std::string_view kWire = "wire";
inline constexpr std::string_view kBus = "bus";
inline constexpr std::string_view kGround = "Ground";
inline constexpr std::string_view kBreaker = "Breaker";
inline constexpr std::string_view kBreaker2 = "breaker-2";
inline constexpr std::string_view kTerminatingStar = "Terminating Star";

// The type text of a closed "Breaker" is "wire"; an open "breaker-2" reads as this.
inline constexpr std::string_view kOpenBreakerText = "open";
// A wire taken out of use.
inline constexpr std::string_view kWireOutOfUseText = "nowire";

enum class BusPar {
  Vn = 1,
  PuVmin = 2,
  PuVmax = 3,
};
template <>
inline constexpr bool kIsParameterSlot<BusPar> = true;

// A bus's voltage and its per-unit value in each phase set; a voltmeter's alike.
enum class BusVar { Vr = 1, Vi, PuV };
template <>
inline constexpr bool kIsResultSlot<BusVar> = true;
inline constexpr int kBusVarsPerSet = 3;

enum class WireVar { Vr = 1, Vi };
template <>
inline constexpr bool kIsResultSlot<WireVar> = true;

}  // namespace netprot
