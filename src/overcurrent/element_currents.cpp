/*
 * Reduces the currents stored for a component to the one value a relay element measures. The last
 * result pass supplies full phasors, which are turned to the relay side where a transformer is
 * involved and then reduced. A stored time point supplies magnitudes and angles, so its phasors
 * are rebuilt only when the connection combines phases. Both paths take the negative-sequence
 * factor from the diagram and must apply it exactly once.
 */
#include "overcurrent/element_currents.h"

#include <algorithm>
#include <cmath>

#include "model/component/component.h"
#include "model/diagram/diagram.h"

namespace netprot {

namespace {

// Degrees to radians as the stored angles are turned back into phasors.
constexpr double kRadiansPerDegree = 0.0174532925194444;

TComplex NegativeSequence(const PhaseCurrents& i) {
  TComplex positive, negative, zero;
  PhaseToSeq(i.a, i.b, i.c, positive, negative, zero);
  return negative;
}

TComplex FromPolar(float magnitude, float degrees) {
  const double angle = degrees * kRadiansPerDegree;
  return {static_cast<float>(magnitude * std::cos(angle)), static_cast<float>(magnitude * std::sin(angle))};
}

}  // namespace

// An element number not listed for its kind falls through to P: on a recloser 4 gives G, while 1
// and 7 give P.
ElementCurrentKind CurrentKindOfElement(RelayGroupKind kind, int e) {
  using K = ElementCurrentKind;
  switch (kind) {
    case RelayGroupKind::Pgq:
      return e == 2 ? K::Residual : e == 3 ? K::NegativeSequence : K::Phase;
    case RelayGroupKind::Recloser:
      return e == 3 || e == 4 ? K::Residual : e == 5 || e == 6 ? K::NegativeSequence : K::Phase;
    case RelayGroupKind::Plain:
      break;
  }
  return K::Phase;
}

float NegativeSequenceFactor(const TCompSet& diagram) {
  return diagram.Calculation().negSeqRelayFactor == 1 ? 3.0f : 1.0f;
}

float ElementCurrent(const PhaseCurrents& o, ElementCurrentKind kind, float negativeFactor) {
  switch (kind) {
    case ElementCurrentKind::Phase: {
      const auto square = [](const TComplex& z) { return z.re * z.re + z.im * z.im; };
      // The largest square is picked first, so one square root serves all three phases.
      return std::sqrt(std::max({square(o.a), square(o.b), square(o.c)}));
    }
    case ElementCurrentKind::Residual:
      return Abs(ComplexAdd(ComplexAdd(o.a, o.b), o.c));
    case ElementCurrentKind::NegativeSequence:
      break;
  }
  return negativeFactor * Abs(NegativeSequence(o));
}

PhaseCurrents StoredPhasePairs(const TComp& c, int first) {
  const int n = c.Results().GetNvar();
  const auto pair = [&](int set) {
    // The phase sets lie n values apart: with first = 1 and n = 10 the pairs start at 1, 11 and
    // 21.
    const int at = first + (set - 1) * n;
    return TComplex{c.Results().GetVar(at), c.Results().GetVar(at + 1)};
  };
  return {pair(1), pair(2), pair(3)};
}

float ElementCurrentFromResults(const TComp* ct, ElementCurrentKind kind, const CTData& data) {
  if (ct == nullptr) return 0.0f;
  const PhaseCurrents relaySide = CTSecondaryCurrents(StoredPhasePairs(*ct, 1), data);
  return ElementCurrent(relaySide, kind, NegativeSequenceFactor(*ct->GetipSet()));
}

float ComponentElementCurrent(const TComp* component, ElementCurrentKind kind) {
  if (component == nullptr) return 0.0f;
  return ElementCurrent(StoredPhasePairs(*component, 1), kind, NegativeSequenceFactor(*component->GetipSet()));
}

RelaySideValues RelaySideMagnitudes(const CTStep& step, const CTData& data, float negativeFactor) {
  const Quintuple& m = step.magnitudes;
  // The negative-sequence factor goes in here, so the unchanged and the scaled result both carry
  // it; ElementCurrentOf must not multiply again.
  RelaySideValues out{step.largest, m[0], m[1], m[2], m[3], negativeFactor * m[4]};
  if (data.settingMode != 1 && data.settingMode != 2) return out;
  if (data.connection != 1 && data.connection != 2) {
    // With ratio 100 and secondary 5, a primary 600 A reads 6 in mode 1 and 1.2 in mode 2.
    const float f = data.settingMode == 1 ? 1.0f / data.ratio : 1.0f / (data.ratio * data.secondary);
    for (float* v : {&out.largest, &out.a, &out.b, &out.c, &out.sum, &out.negative}) *v *= f;
    return out;
  }
  // Currents behind a delta depend on the angles between the phases, so magnitudes alone cannot be
  // scaled. The stored sum and I2 are not used on this path.
  const PhaseCurrents primary{FromPolar(m[0], step.angles[0]), FromPolar(m[1], step.angles[1]),
                              FromPolar(m[2], step.angles[2])};
  const PhaseCurrents o = CTConnectionCurrents(primary, data, true);
  out.a = Abs(o.a);
  out.b = Abs(o.b);
  out.c = Abs(o.c);
  // The step's own largest value is a primary one, so the maximum is taken again from the
  // converted phases.
  out.largest = std::max({out.a, out.b, out.c});
  out.sum = 0.0f;
  out.negative = negativeFactor * Abs(NegativeSequence(o));
  return out;
}

float ElementCurrentOf(const RelaySideValues& v, ElementCurrentKind kind) {
  switch (kind) {
    case ElementCurrentKind::Phase:
      return v.largest;
    case ElementCurrentKind::Residual:
      return v.sum;
    case ElementCurrentKind::NegativeSequence:
      break;
  }
  return v.negative;
}

float ElementCurrentAtStep(const TComp* ct, int step, ElementCurrentKind kind) {
  if (ct == nullptr) return 0.0f;
  const CTStep stored{ct->Results().GetSingle(step), ct->Results().GetTriple(step), ct->Results().GetPhase(step)};
  return ElementCurrentOf(RelaySideMagnitudes(stored, GetCTData(*ct), NegativeSequenceFactor(*ct->GetipSet())), kind);
}

}  // namespace netprot
