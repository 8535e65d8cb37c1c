#pragma once

#include <span>

#include "numeric/complex.h"

namespace netprot {

struct ProcedureRegistration;

class TComp;
class TCompSet;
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
float IecBreakingCurrent(TCompSet& diagram, const TComplex& Ik);

// The IEC 60909 peak factor kappa = 1.02 + 0.98 e^(-3 R/X), R/X taken from the fault
// current of the equivalent-frequency network (0.4 f): R/X = 0.4 |re/im|; kappa = 2 when
// that current has (almost) no imaginary part.
float PeakFactor(const TComplex& equivalentFrequencyCurrent);

// The peak and breaking currents of every in-use "Short Circuit" after a result pass, per
// phase: peak kappa sqrt 2 |Ik| into result 5 and breaking current into result 6, Ik the
// phase's own results 3, 4; the breaking current is |Ik| except after a three-phase fault,
// where the machines' decay is subtracted (phases b and c then take phase a's values). The
// phases the fault on show takes get them: all three after a three-phase fault, a and b
// after line-to-line faults, a after an earth fault or any other single calculation; the
// other phases get 0, and every phase after the faults at many locations (all buses, the
// relay coordination's search).
void ShortCircuitPeakCurrents(TCompSet& diagram);

// The equation (MatPro), result (ResPro) and phase-expansion (PhaPro) procedures these
// types register.
std::span<const ProcedureRegistration> ShortCircuitProcedures();

}  // namespace netprot
