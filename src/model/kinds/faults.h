#pragma once

#include <string_view>

#include "model/kinds/slots.h"

namespace netprot {

// Fault markers: the short circuit at a node and the open conductor in a line.
inline constexpr std::string_view kShortCircuit = "Short Circuit";
inline constexpr std::string_view kOpenLineFault = "Open line fault";

// Ip the peak and Ib the breaking current.
enum class ShortCircuitVar { Vr = 1, Vi, Ir, Ii, Ip, Ib };
template <>
inline constexpr bool kIsResultSlot<ShortCircuitVar> = true;

// After the fault at all buses, the first three results of every location (a short
// circuit, a bus or a voltmeter) hold the magnitudes of its phase fault currents.
enum class FaultLocationVar { Ia = 1, Ib, Ic };
template <>
inline constexpr bool kIsResultSlot<FaultLocationVar> = true;

enum class OpenLineFaultVar { I1r = 1, I1i, I2r, I2i };
template <>
inline constexpr bool kIsResultSlot<OpenLineFaultVar> = true;

}  // namespace netprot
