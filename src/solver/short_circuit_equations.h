#pragma once

#include <span>

#include "numeric/complex.h"

namespace netprot {

struct ProcedureRegistration;

class TComp;
struct MatProArgs;
struct ResProArgs;

// The "Short Circuit" marks the fault location (pin 1 the fault node, pin 2 the current
// slot: the fault current, from the fault node into the fault). By mode the fault is open,
// bolted, tied to its partner fault, or held at the IEC 60909 equivalent source
// -c Un / sqrt 3, which the diagram keeps in the three-phase and earth-fault modes.
void ShortMat(MatProArgs& args);
// Vr, Vi (fault node), Ir, Ii (fault current).
void ShortRes(ResProArgs& args);

// The IEC 60909 decay factor mu of a machine feeding ratio times its rated current into a
// fault (minimum time delay 0.1 s): 1 up to twice the rated current.
float IecDecayFactor(float currentRatio);
// The IEC 60909 factor q of an asynchronous machine of rated power Pn (W) and m pole pairs,
// limited to 0..1.
float IecAsynchronousFactor(float Pn, float polePairs);

// The symmetrical breaking current at the fault: the initial short-circuit current Ik
// less the decay of what the generators, synchronous motors and asynchronous machines of
// the same solution contributed. The diagram's kept equivalent source gives the voltage.
float IecBreakingCurrent(TComp& fault, const TComplex& Ik);

// The equation (MatPro), result (ResPro) and phase-expansion (PhaPro) procedures these
// types register.
std::span<const ProcedureRegistration> ShortCircuitProcedures();

}  // namespace netprot
