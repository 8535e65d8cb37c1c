#pragma once

#include <string_view>

#include "model/kinds/slots.h"

namespace netprot {

// Loads: the balanced load (also a PQ source), the current drain and the unsymmetrical
// load.
inline constexpr std::string_view kLoad = "Load";
inline constexpr std::string_view kCurrentDrain = "Load (current drain)";
inline constexpr std::string_view kUnsymmetricalLoad = "Unsymmetrical load";
// The type text of a "Load": its palette hint adds what else it models.
inline constexpr std::string_view kLoadTypeText = "Load or PQ-source (or bus)";

// "Load": apparent power at rated voltage, power factor and multiplier.
enum class LoadPar {
  VA = 1,
  Vn = 2,
  Pf = 3,
  M = 4,
};
template <>
inline constexpr bool kIsParameterSlot<LoadPar> = true;

enum class LoadVar { Vr = 1, Vi, Ir, Ii, Ptot, Q };
template <>
inline constexpr bool kIsResultSlot<LoadVar> = true;

// "Load (current drain)": the drawn current Ix + jIy.
enum class CurrentDrainPar {
  Ix = 1,
  Iy = 2,
  VA = 3,
  Cosfii = 4,
};
template <>
inline constexpr bool kIsParameterSlot<CurrentDrainPar> = true;

enum class CurrentDrainVar { Vr = 1, Vi, Ir, Ii, P };
template <>
inline constexpr bool kIsResultSlot<CurrentDrainVar> = true;

// "Unsymmetrical load": the phase impedances, the star point's earthing, rated voltage and
// multiplier.
enum class UnsymmetricalLoadPar {
  Ra = 1,
  Xa = 2,
  Rb = 3,
  Xb = 4,
  Rc = 5,
  Xc = 6,
  Rg = 7,
  Xg = 8,
  Vn = 9,
  M = 10,
};
template <>
inline constexpr bool kIsParameterSlot<UnsymmetricalLoadPar> = true;

// A phase that draws nothing is stored open: this resistance and no reactance. The load's
// window takes a power (or current) of 0 for it and shows it so.
inline constexpr float kOpenPhaseOhms = 1e9f;

enum class UnsymmetricalLoadVar { Vr = 1, Vi, Ir, Ii, Vnr, Vni };
template <>
inline constexpr bool kIsResultSlot<UnsymmetricalLoadVar> = true;

}  // namespace netprot
