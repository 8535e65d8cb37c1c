/*
 * Recomputes a current transformer's weighted sum from currents already calculated and passes the
 * new values to the result stores, the relays and the windows. UpdateSummingCT runs the whole
 * chain, and TimeSteppedFaultShown decides whether one sum per time point or a single set of phase
 * currents is kept. UpdateWeighedSum has to run first, because InitialWeighedSum rebuilds the
 * first time point from the magnitudes and angles stored there.
 */
#include "settings/summing_ct_window_sums.h"

#include <algorithm>
#include <numbers>

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/diagram/diagram.h"
#include "model/relays/relay_names.h"
#include "model/results/calculation_codes.h"
#include "numeric/complex.h"
#include "overcurrent/relay_set.h"
#include "settings/ct_window_updates.h"
#include "solver/in_use_components.h"
#include "solver/network_solution.h"

namespace netprot {

namespace {

constexpr float kDegrees = 57.29578f;

bool IsFaultShown(int applOp) {
  return applOp == ApplOpCode::ThreePhaseFault || applOp == ApplOpCode::LineToLineFault ||
         applOp == ApplOpCode::LineToEarthFault || applOp == ApplOpCode::LineToLineToEarthFault;
}

bool IsUnsymmetricalFault(int applOp) { return IsFaultShown(applOp) && applOp != ApplOpCode::ThreePhaseFault; }

float Magnitude(const TComplex& z) { return static_cast<float>(ComplexAbs(z)); }
float Degrees(const TComplex& z) { return ComplexArg(z) * kDegrees; }

// The phases lie GetNvar() variables apart, real part before imaginary part: with n = 6, phase b
// goes to variables 7 and 8.
void PutPhases(TComp& s, const PhaseCurrents& i, const char* tag) {
  const int n = s.Results().GetNvar();
  const TComplex phases[3] = {i.a, i.b, i.c};
  for (int k = 0; k < 3; ++k) {
    s.Results().PutVar(k * n + 1, tag, phases[k].re);
    s.Results().PutVar(k * n + 2, tag, phases[k].im);
  }
}

TComplex FromPolar(float magnitude, float degrees) {
  const double phi = static_cast<double>(degrees) * std::numbers::pi / 180.0;
  return {static_cast<float>(magnitude * std::cos(phi)), static_cast<float>(magnitude * std::sin(phi))};
}

}  // namespace

bool TimeSteppedFaultShown(const TComp& s) {
  const CalculationState& calc = s.GetipSet()->Calculation();
  // After a refused or failed run the values are an earlier fault's: no relay is evaluated on them.
  return RelayFaultResultsShown(calc) && calc.faultMethod != FaultMethodCode::Iec60909;
}

void UpdateWeighedSum(TComp& s) {
  if (TimeSteppedFaultShown(s)) {
    for (int i = 1; i <= s.Results().GetNmultix(); ++i) {
      const PhaseCurrents p = SumCTCurrents(s, i);
      TComplex positive, negative, zero;
      PhaseToSeq(p.a, p.b, p.c, positive, negative, zero);
      s.Results().PutSingle(i, std::max({Magnitude(p.a), Magnitude(p.b), Magnitude(p.c)}));
      // Elements 0 to 2 are the phases, 3 the zero and 4 the negative sequence. The angles below
      // keep the same order, since InitialWeighedSum pairs both by index.
      s.Results().PutTriple(i, {Magnitude(p.a), Magnitude(p.b), Magnitude(p.c), Magnitude(zero), Magnitude(negative)});
      s.Results().PutPhase(i, {Degrees(p.a), Degrees(p.b), Degrees(p.c), Degrees(zero), Degrees(negative)});
    }
    return;
  }
  PhaseCurrents p;
  if (IsUnsymmetricalFault(s.GetipSet()->Calculation().applOp)) {
    p = SumCTCurrents(s, 1);
  } else {
    // Without an unsymmetrical fault one sum is enough: b and c are phase a multiplied by the
    // constants A2 and A.
    p.a = SumCTCurrents(s, -1).a;
    p.b = ComplexMul(A2, p.a);
    p.c = ComplexMul(A, p.a);
  }
  PutPhases(s, p, "UpdateWeighedSum");
  s.PutCurrOut(3, p.a.re, p.a.im);
}

void InitialWeighedSum(TComp& s) {
  // With no time point stored there is no first sum to read, so the result variables stay as they
  // are.
  if (!TimeSteppedFaultShown(s) || s.Results().GetNmultix() < 1) return;
  const Quintuple m = s.Results().GetTriple(1);
  const Quintuple phi = s.Results().GetPhase(1);
  PutPhases(s, {FromPolar(m[0], phi[0]), FromPolar(m[1], phi[1]), FromPolar(m[2], phi[2])}, "InitialWeighedSum");
}

void RecalcSummingRelays(TCompSet& diagram) {
  // The relays are counted first because the set takes their number when it is constructed; a
  // relay that meets both tests counts once.
  int relays = 0;
  ForEachInUse(diagram, [&](const TComp& c) {
    if (IsOvercurrentRelay(c) || IsSettingRelayName(c.GetName())) ++relays;
  });
  TRelay set(diagram, relays, 0);
  set.GroupActivation();
}

void UpdateSummingCT(TComp& s) {
  TCompSet& diagram = *s.GetipSet();
  UpdateWeighedSum(s);
  diagram.Events().chartCurvesChanged.Notify();
  InitialWeighedSum(s);
  UpdateRelaysOfCT(s);
  if (TimeSteppedFaultShown(s)) RecalcSummingRelays(diagram);
  diagram.Events().results.Notify(ResultEvent::CurrentTransformerBoxes, nullptr);
}

}  // namespace netprot
