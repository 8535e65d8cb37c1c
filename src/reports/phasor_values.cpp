/*
 * Turns the solved results of current transformers, transformers, buses and voltmeters into the
 * six floats one table slot takes. The functions that yield phasors collect three complex phase
 * values, by reading result variables or by rebuilding them from sequence values, and finish in
 * PolarOf; stored polar currents skip that step. The remaining functions tell the caller which
 * source fits a winding and how to scale its magnitudes. Nothing is kept between calls, and a null
 * component gives six zeros wherever a pointer is taken.
 */
#include "reports/phasor_values.h"

#include <numbers>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/measurement.h"
#include "model/kinds/transformers.h"
#include "model/relays/ct_data.h"
#include "numeric/complex.h"

namespace netprot {

namespace {

constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// Magnitudes go to the even indices and angles to the odd ones, so 3 + j4 in phase a gives out[0]
// = 5 and out[1] = 53.13.
PhasorValues PolarOf(const std::array<TComplex, 3>& phases) {
  PhasorValues out{};
  for (int j = 0; j < 3; ++j) {
    out[2 * j] = Abs(phases[j]);
    out[2 * j + 1] = ComplexArg(phases[j]) * kRadToDeg;
  }
  return out;
}

// Phase a at (first, first + 1), b and c one and two result sets further.
std::array<TComplex, 3> PhasePairs(const TComp& c, int first) {
  // The phases lie n variables apart: with first = 1 and n = 4, phase b is read from 5 and 6 and
  // phase c from 9 and 10.
  const int n = c.Results().GetNvar();
  return {TComplex{c.Results().GetVar(first), c.Results().GetVar(first + 1)}, TComplex{c.Results().GetVar(first + n), c.Results().GetVar(first + n + 1)},
          TComplex{c.Results().GetVar(first + 2 * n), c.Results().GetVar(first + 2 * n + 1)}};
}

// The first result variable of winding k's terminal current; 0 when the type has none.
int TerminalVariable(const TComp& t, int winding) {
  const std::string& name = t.GetName();
  using W3 = ThreeWindingVar;
  using A = AutotrafoVar;
  using W2 = TransformatorYYVar;
  if (name == kThreeWindingTransformer)
    return winding == 1 ? Slot(W3::I1r) : winding == 2 ? Slot(W3::I2r) : winding == 3 ? Slot(W3::I3r) : 0;
  if (name == kAutotrafo)
    return winding == 1 ? Slot(A::I1r) : winding == 2 ? Slot(A::I2r) : winding == 3 ? Slot(A::I3r) : 0;
  // Every other type name is read with the two-winding layout, where winding 3 gives 0 and so ends
  // as zeros in TransformerTerminalPhasors.
  return winding == 1 ? Slot(W2::I1r) : winding == 2 ? Slot(W2::I2r) : 0;
}

}  // namespace

PhasorValues CTPhasorsAtTime(const TComp* ct) {
  if (ct == nullptr) return {};
  const TCompSet* diagram = ct->GetipSet();
  // Without a diagram the time counts as 0, which selects the solved currents.
  const float t = diagram != nullptr ? diagram->Calculation().displayTime : 0.0f;
  if (t > 0.0f) {
    const CTCurrents& onShow = ct->Results().Overcurrent().onShow;
    return {onShow.magnitude[0], onShow.degrees[0], onShow.magnitude[1],
            onShow.degrees[1], onShow.magnitude[2], onShow.degrees[2]};
  }
  return PolarOf(PhasePairs(*ct, 1));
}

PhasorValues CTSecondaryPhasors(const TComp& ct, const PhasorValues& primary) {
  const int shift = ct.GetName() == kSummingCurrentTransformer ? kSummingNameplateShift : 0;
  const float entered = ct.GetPar(NameplateSlot(CurrentTransformerPar::Ratio, shift));
  // A ratio of zero or less would divide by zero or turn the phasors round, so it counts as 1.
  const float ratio = entered > 0.0f ? entered : 1.0f;
  PhaseCurrents currents;
  TComplex* phases[] = {&currents.a, &currents.b, &currents.c};
  for (int j = 0; j < 3; ++j) {
    // The connection combines phases, which needs rectangular values: 600 A at ratio 120 enters as
    // 5 A with its angle kept.
    const float magnitude = primary[2 * j] / ratio;
    const float radians = primary[2 * j + 1] / kRadToDeg;
    *phases[j] = TComplex{magnitude * std::cos(radians), magnitude * std::sin(radians)};
  }
  // The ratio is applied above: the connection alone acts, its phase differences divided by
  // sqrt 3 (unit ratio and rated current, secondary amperes).
  CTData unit;
  unit.connection = GetCTData(ct).connection;
  unit.settingMode = 1;
  const PhaseCurrents out = CTConnectionCurrents(currents, unit, unit.connection == 1 || unit.connection == 2);
  return PolarOf({out.a, out.b, out.c});
}

PhasorValues TransformerTerminalPhasors(const TComp* transformer, int winding) {
  if (transformer == nullptr) return {};
  const int first = TerminalVariable(*transformer, winding);
  if (first == 0) return {};
  return PolarOf(PhasePairs(*transformer, first));
}

PhasorValues TransformerWindingPhasors(const TComp* transformer, int multiple) {
  if (transformer == nullptr) return {};
  const Sextuple s = transformer->Results().GetMultix(multiple);
  std::array<TComplex, 3> phases{};
  // The sextuple holds three (re, im) pairs and its first pair is passed last; the order is
  // positional and must be kept.
  SeqToPhase(TComplex{s[2], s[3]}, TComplex{s[4], s[5]}, TComplex{s[0], s[1]}, phases[0], phases[1], phases[2]);
  const std::string& name = transformer->GetName();
  // Negating both parts keeps the magnitude and turns the angle by 180 degrees: 5 at 53.13 becomes
  // 5 at -126.87.
  if (name == kTransformatorYD || name == kIdealYDTransformer)
    for (TComplex& p : phases) p = TComplex{-p.re, -p.im};
  return PolarOf(phases);
}

DeltaWinding DeltaWindingOf(const TComp& t, int winding) {
  const std::string& name = t.GetName();
  if (name == kTransformatorDY && winding == 1) return {true, 1};
  if ((name == kTransformatorYD || name == kIdealYDTransformer) && winding == 2) return {true, 1};
  if (name == kThreeWindingTransformer && winding == 3 && t.GetPar(ThreeWindingPar::Type) == 2.0f) return {true, 1};
  if (name == kAutotrafo && winding == 3 && t.GetPar(AutotrafoPar::D) != 0.0f) return {true, 1};
  // Each winding of this type has its own stored multiple, so winding 2 reads multiple 2.
  if (name == kTransformatorDD && (winding == 1 || winding == 2)) return {true, winding};
  return {};
}

float NormalisingFactor(const TComp& t, int winding) {
  // Winding 1's rated voltage lies in slot 1 and winding 2's in slot 2 of every kind.
  const float v1 = t.GetPar(TwoWindingPar::V1);
  // The negated comparison also catches a NaN voltage. With V1 = 115 and V2 = 13.8 the factor for
  // winding 2 is 0.12, and 1000 A shows as 120 A.
  if (winding == 1 || !(v1 > 0.0f)) return 1.0f;
  if (t.GetName() == kThreeWindingTransformer)
    return (winding == 3 ? t.GetPar(ThreeWindingPar::Vt) : t.GetPar(ThreeWindingPar::Vs)) / v1;
  return t.GetPar(TwoWindingPar::V2) / v1;
}

PhasorValues BusVoltagePhasors(const TComp* bus, bool phasePhase) {
  if (bus == nullptr) return {};
  std::array<TComplex, 3> v = PhasePairs(*bus, 1);
  // The differences are taken before the polar step because magnitudes cannot be subtracted: 1 at
  // 0 less 1 at -120 degrees gives 1.732 at 30.
  if (phasePhase) v = {ComplexSub(v[0], v[1]), ComplexSub(v[1], v[2]), ComplexSub(v[2], v[0])};
  return PolarOf(v);
}

}  // namespace netprot
