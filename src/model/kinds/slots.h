#pragma once

#include <type_traits>

namespace netprot {

// Each component family declares its 1-based parameter slots and result slots once, as
// scoped enums in its header under kinds/, and marks them here. TComp's accessors take a
// marked enum directly, so a call reads `c.GetPar(LinePar::Length)` and a slot number
// from another family, or a bare number, does not pass unnoticed.
template <typename E>
inline constexpr bool kIsParameterSlot = false;
template <typename E>
inline constexpr bool kIsResultSlot = false;

template <typename E>
concept ParameterSlot = std::is_enum_v<E> && kIsParameterSlot<E>;
template <typename E>
concept ResultSlot = std::is_enum_v<E> && kIsResultSlot<E>;

// The slot's number, for code that addresses the same quantity of several families whose
// slots lie at different numbers.
template <typename E>
requires ParameterSlot<E> || ResultSlot<E>
constexpr int Slot(E slot) { return static_cast<int>(slot); }

// Result slot `slot` of phase set `set` (0 phase a, 1 b, 2 c) of a component with
// `perSet` results in each set.
template <typename E>
requires ResultSlot<E>
constexpr int PhaseSetSlot(E slot, int set, int perSet) { return Slot(slot) + set * perSet; }

}  // namespace netprot
