#pragma once

#include <string_view>

#include "model/kinds/slots.h"

namespace netprot {

// Lumped branches: series and shunt impedances, the capacitor and the earthing impedance
// of a machine's star point.
inline constexpr std::string_view kImpedance = "Impedance";
inline constexpr std::string_view kIsolatingImpedance = "Isolating impedance";
inline constexpr std::string_view kSequenceImpedance = "Sequence Impedance";
inline constexpr std::string_view kGroundingImpedance = "Grounding Impedance";
inline constexpr std::string_view kCapacitor = "Capacitor";

// "Impedance", "Isolating impedance" and "Grounding Impedance": R + jX, ohm.
enum class ImpedancePar {
  R = 1,
  X = 2,
};
template <>
inline constexpr bool kIsParameterSlot<ImpedancePar> = true;

enum class ImpedanceVar { V1r = 1, V1i, V2r, V2i, Ir, Ii };
template <>
inline constexpr bool kIsResultSlot<ImpedanceVar> = true;

enum class GroundingImpedanceVar { Vnr = 1, Vni, Ir, Ii };
template <>
inline constexpr bool kIsResultSlot<GroundingImpedanceVar> = true;

enum class SequenceImpedancePar {
  R1 = 1,
  X1 = 2,
  R2 = 3,
  X2 = 4,
  R0 = 5,
  X0 = 6,
};
template <>
inline constexpr bool kIsParameterSlot<SequenceImpedancePar> = true;

// "Capacitor", with the current limits its type adds.
enum class CapacitorPar {
  C = 1,
  Np = 2,
  Ns = 3,
  V = 4,
  Q = 5,
  A1 = 6,
  A2 = 7,
  A3 = 8,
  A4 = 9,
};
template <>
inline constexpr bool kIsParameterSlot<CapacitorPar> = true;

enum class CapacitorVar { V1r = 1, V1i, V2r, V2i, Ir, Ii, P, Q };
template <>
inline constexpr bool kIsResultSlot<CapacitorVar> = true;

}  // namespace netprot
