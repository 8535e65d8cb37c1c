#pragma once

#include <span>

#include "numeric/complex.h"

namespace netprot {

class TComp;
class TCompSet;

// Helpers shared by the equation and result procedures of the component types.

// x[node of the pin]; 0 when the pin is missing or its node is not within 1..n.
TComplex NodeVoltage(const TComp& component, std::span<const TComplex> x, int pin, int n);

// The IEC 60909 voltage factor c for a phase-to-phase voltage U in volts: 1.1 above
// 1000 V, 1.05 above 100 V, else 1.0; always 1.0 while the last command was the sequence
// impedances.
float VoltageFactorC(const TCompSet& diagram, float u);

}  // namespace netprot
