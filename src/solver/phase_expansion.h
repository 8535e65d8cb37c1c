#pragma once

#include <utility>

#include "numeric/complex.h"

namespace netprot {

class TComp;
class TCompSet;

// The network equations are written for phase a; a symmetrical result is stored in result
// set 1 of each component. These procedures fill sets 2 and 3 (phases b and c) from set 1,
// rotating complex pairs (re, im) by a² and a and copying real totals unchanged.

// (a²·q, a·q): the phase-b and phase-c values of a phase-a quantity.
std::pair<TComplex, TComplex> RotateByAOperators(const TComplex& q);

// Rotates pairs 1 .. nvar div 2.
void VarNphase(TComp& component);
// Rotates pairs 1 .. nvar div 2 - 1; copies the last two variables.
void VarNphasePlus2(TComp& component);
// Rotates pairs 1 .. nvar div 2 - 2; copies the last four variables.
void VarNphasePlus4(TComp& component);
// As VarNphasePlus2, the rotation only from three variables on; the copy is written
// whatever the multiplicity.
void VarNPhaseMinus(TComp& component);
// Rotates pair 1 into variables 4, 5 and 7, 8; copies variable 3 into 6 and 9.
void Var1PhasePlusOne(TComp& component);
// Copies set 1 into every further set (earthing components: one zero-sequence current).
void CopyNPhase(TComp& component);
// Results 1 to 6 := 0.
void Clear3Phase(TComp& component);

// Copies result set a into set b (nothing unless both are sets of a component with at
// least three and a differs from b).
void VarCopy(TComp& component, int a, int b);
// Clears every variable of every set.
void VarClear(TComp& component);
// VarCopy or VarClear for every in-use component, in list order.
void CopyMultipleAll(TCompSet& diagram, int a, int b);
void ClearMultipleAll(TCompSet& diagram);

}  // namespace netprot
