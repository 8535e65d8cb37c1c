/*
 * Fills result sets 2 and 3 of a component from set 1, by rotating complex pairs and copying plain
 * values. Variables count from 1 and the sets lie end to end, so variable v of set s is at v + (s
 * - 1) * nvar. The expansions read set 1 without changing it, so set 1 must be final before they
 * run. Further functions copy or clear whole sets, for one component or across the diagram.
 */
#include "solver/phase_expansion.h"

#include <string_view>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "solver/in_use_components.h"

namespace netprot {

namespace {

// Rotates the complex pairs 1..last of set 1 (variables 1, 2; 3, 4 ...) into sets 2 and
// 3, each set `nvar` variables long.
void RotatePairs(TComp& c, int last, std::string_view tag, int nvar) {
  // With last = 2 the loop visits variables 1 and 3, and with last = 0 it does nothing. For nvar =
  // 6 the pair 1, 2 lands in 7, 8 and in 13, 14.
  for (int re = 1; re < 2 * last; re += 2) {
    const TComplex q{c.Results().GetVar(re), c.Results().GetVar(re + 1)};
    const auto [b, cc] = RotateByAOperators(q);
    c.Results().PutVar(re + nvar, tag, b.re);
    c.Results().PutVar(re + 1 + nvar, tag, b.im);
    c.Results().PutVar(re + 2 * nvar, tag, cc.re);
    c.Results().PutVar(re + 1 + 2 * nvar, tag, cc.im);
  }
}
void RotatePairs(TComp& c, int last, std::string_view tag) { RotatePairs(c, last, tag, c.Results().GetNvar()); }

// Copies variables first..last of set 1 unchanged into sets 2 and 3.
void CopyToPhases(TComp& c, int first, int last, std::string_view tag, int nvar) {
  for (int v = first; v <= last; ++v) {
    const float value = c.Results().GetVar(v);
    c.Results().PutVar(v + nvar, tag, value);
    c.Results().PutVar(v + 2 * nvar, tag, value);
  }
}

void CopyToPhases(TComp& c, int first, int last, std::string_view tag) {
  CopyToPhases(c, first, last, tag, c.Results().GetNvar());
}

}  // namespace

// Phase b comes first in the pair: q = 1 gives about -0.5 - j0.866 for b and -0.5 + j0.866 for c.
std::pair<TComplex, TComplex> RotateByAOperators(const TComplex& q) { return {ComplexMul(A2, q), ComplexMul(A, q)}; }

void VarNphase(TComp& c) {
  if (c.Results().GetMult() < 3 || c.Results().GetNvar() < 1) return;
  RotatePairs(c, c.Results().GetNvar() / 2, "VarNphase");
}

void VarNphasePlus2(TComp& c) {
  const int nvar = c.Results().GetNvar();
  if (c.Results().GetMult() < 3 || nvar < 2) return;
  // For nvar = 6 this rotates the pairs 1, 2 and 3, 4; variables 5 and 6 are then copied to 11, 12
  // and 17, 18.
  RotatePairs(c, nvar / 2 - 1, "VarNphasePlus2");
  CopyToPhases(c, nvar - 1, nvar, "VarNphasePlus2");
}

void VarNphasePlus4(TComp& c) {
  const int nvar = c.Results().GetNvar();
  // The lower limit of 5 keeps the first copied variable, nvar - 3, at 2 or above; at 5 the pair
  // count is 0 and only the copy runs.
  if (c.Results().GetMult() < 3 || nvar < 5) return;
  RotatePairs(c, nvar / 2 - 2, "VarNphasePlus4");
  CopyToPhases(c, nvar - 3, nvar, "VarNphasePlus4");
}

void VarNPhaseMinus(TComp& c) {
  const int nvar = c.Results().GetNvar();
  // At nvar = 3 the pair count is 3 / 2 - 1 = 0, so rotation takes effect from four variables on.
  if (c.Results().GetMult() >= 3 && nvar >= 3) RotatePairs(c, nvar / 2 - 1, "VarNPhaseMinus");
  CopyToPhases(c, nvar - 1, nvar, "VarNPhaseMinus");
}

void Var1PhasePlusOne(TComp& c) {
  constexpr std::string_view tag = "Var1PhasePlusOne";
  // One pair and one value in each set of three, whatever the type's variable count.
  constexpr int kPerSet = 3;
  if (c.Results().GetMult() >= 3) RotatePairs(c, 1, tag, kPerSet);
  CopyToPhases(c, kPerSet, kPerSet, tag, kPerSet);
}

void CopyNPhase(TComp& c) {
  const int nvar = c.Results().GetNvar();
  const int mult = c.Results().GetMult();
  if (mult < 3 || nvar < 2) return;
  // Unlike the rotations, this reaches each set up to the multiplicity, not just 2 and 3.
  for (int set = 2; set <= mult; ++set)
    for (int v = 1; v <= nvar; ++v) c.Results().PutVar(v + (set - 1) * nvar, "CopyNPhase", c.Results().GetVar(v));
}

void Clear3Phase(TComp& c) {
  for (int i = 1; i <= 6; ++i) c.Results().PutVar(i, "Clear3Phase", 0.0f);
}

void VarCopy(TComp& c, int a, int b) {
  const int nvar = c.Results().GetNvar();
  const int mult = c.Results().GetMult();
  // The bounds on a and b keep both sets within the component's nvar * mult variables.
  if (mult < 3 || nvar < 1 || a < 1 || a > mult || b < 1 || b > mult || a == b) return;
  for (int k = 1; k <= nvar; ++k) c.Results().PutVar(k + (b - 1) * nvar, "VarCopy", c.Results().GetVar(k + (a - 1) * nvar));
}

void VarClear(TComp& c) {
  const int count = c.Results().GetNvar() * c.Results().GetMult();
  for (int i = 1; i <= count; ++i) c.Results().PutVar(i, "VarClear", 0.0f);
}

void CopyMultipleAll(TCompSet& diagram, int a, int b) {
  // VarCopy checks each component's own sets, so one without set a or b is skipped while the rest
  // are still copied.
  ForEachInUse(diagram, [a, b](TComp& c) { VarCopy(c, a, b); });
}

void ClearMultipleAll(TCompSet& diagram) {
  ForEachInUse(diagram, [](TComp& c) { VarClear(c); });
}

}  // namespace netprot
