/*
 * Computes the six loop impedances a distance relay sees, three phase-to-earth and three
 * phase-to-phase, and stores the three that fit the relay's type. Measured voltages are first
 * completed with the pre-fault voltage where the fault method needs it, then divided by the loop
 * currents. Loops without usable current get marker values instead of a quotient.
 */
#include "overcurrent/loop_impedances.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/component/component.h"
#include "model/component/component_picture.h"
#include "model/diagram/diagram.h"
#include "model/kinds/relays.h"
#include "model/relays/distance_relay_pin.h"
#include "model/results/calculation_codes.h"
#include "overcurrent/directional.h"
#include "overcurrent/relay_results.h"

namespace netprot {

namespace {

// Loop currents below these limits are never used as divisors, which keeps near-zero currents from
// producing meaningless impedances.
constexpr float kSmallestEarthLoopCurrent = 0.001f;
constexpr float kSmallestPhaseLoopCurrent = 0.01f;
constexpr float kSmallestPhaseLoopVoltage = 0.01f;

TComplex Unit(float radians) { return {std::cos(radians), std::sin(radians)}; }

}  // namespace

TComplex GetK0(const TComp& relay) {
  return ComplexScale(Unit(DegreesToRadians(relay.GetPar(DistanceRelayPar::K0Angle))),
                      relay.GetPar(DistanceRelayPar::K0));
}

// Earth loops divide v by i + k0 isum: with v = 30, i = isum = 2 and k0 = 0.5 the divisor is 3 and
// the impedance 10. Phase loops divide the voltage difference by the current difference.
LoopImpedanceSet LoopImpedances(const TComplex& k0, const TComplex& isum, const std::array<TComplex, 3>& i,
                                const std::array<TComplex, 3>& v) {
  LoopImpedanceSet z;
  for (std::size_t p = 0; p < 3; ++p) {
    const TComplex d = ComplexAdd(i[p], ComplexMul(k0, isum));
    z.phaseToEarth[p] = Abs(d) < kSmallestEarthLoopCurrent ? kOpenLoopImpedance : ComplexDiv(v[p], d);
    // The next phase, wrapping round, so entries 0, 1, 2 hold the loops a-b, b-c and c-a.
    const std::size_t q = (p + 1) % 3;
    const TComplex dv = ComplexSub(v[p], v[q]), di = ComplexSub(i[p], i[q]);
    if (Abs(di) >= kSmallestPhaseLoopCurrent)
      z.phaseToPhase[p] = ComplexDiv(dv, di);
    else
      z.phaseToPhase[p] = Abs(dv) > kSmallestPhaseLoopVoltage ? kOpenLoopImpedance : kNoLoopValue;
  }
  return z;
}

// For fault methods other than IEC 60909 the stored voltages and pre-fault value are returned as
// they are.
MeasuredVoltages RelayMeasuredVoltages(const TComp& relay, const RelayMeasurements& m) {
  MeasuredVoltages measured{{m.v.a, m.v.b, m.v.c}, relay.Results().GetPref()};
  const CalculationState& state = relay.GetipSet()->Calculation();
  if (state.faultMethod != FaultMethodCode::Iec60909) return measured;
  // The equivalent source is -c Un / sqrt 3: the pre-fault voltage is its opposite, at the
  // relay's level and turned by the phase shift between the two levels.
  const float uRelay = relay.Results().GetVoltlev(), uFault = state.faultSource.systemVoltage;
  // If either voltage level is not positive, the source voltage is used unscaled. A relay at 10 kV
  // and a fault at 110 kV give about 0.091.
  const float ratio = uRelay > 0.0f && uFault > 0.0f ? uRelay / uFault : 1.0f;
  const float delta = DegreesToRadians(relay.Results().GetRelativePhase() - state.faultSource.relativePhase);
  const TComplex e = ComplexMul(ComplexScale(Unit(delta), ratio), state.faultSource.voltage);
  // Since e is the opposite of the pre-fault voltage, subtracting it adds that voltage to each
  // phase. A2 and A turn it into the positive-sequence values of phases b and c.
  measured.phases[0] = ComplexSub(measured.phases[0], e);
  measured.phases[1] = ComplexSub(measured.phases[1], ComplexMul(A2, e));
  measured.phases[2] = ComplexSub(measured.phases[2], ComplexMul(A, e));
  measured.prefault = ComplexScale(e, -1.0f);
  return measured;
}

LoopImpedanceSet DistanceRelayImpedances(const TComp& relay) {
  // Neither the node's 0 V nor the pre-fault source voltage is a measurement, nor are the
  // loops of no current.
  if (MeasuresNoImpedance(relay)) return NoLoopValues();
  const RelayMeasurements m = RelayVoltagesAndCurrents(relay);
  return LoopImpedances(GetK0(relay), m.isum, {m.i.a, m.i.b, m.i.c}, RelayMeasuredVoltages(relay, m).phases);
}

LoopImpedanceSet NoLoopValues() {
  LoopImpedanceSet z;
  z.phaseToEarth.fill(kNoLoopValue);
  z.phaseToPhase.fill(kNoLoopValue);
  return z;
}

// The two conditions are tested separately, so a relay that meets both gets both messages.
void SayNoNetworkVoltage(TComp& relay) {
  if (MeasuresNoNetworkVoltage(relay)) SayOnce(relay, NoNetworkVoltageMessage(relay));
  if (MeasuresNoCurrent(relay)) SayOnce(relay, NoCurrentTransformerMessage(relay));
}

void CalculateGrImped(TComp& relay) {
  const LoopImpedanceSet z = DistanceRelayImpedances(relay);
  const bool earth = relay.IsGroundRel();
  // This flag belongs to the diagram, not the relay, so it reflects the relay calculated last.
  relay.GetipSet()->Calculation().distancePhasePlane = !earth;
  relay.PictureData().SetEarthVariant(earth);
  const std::array<TComplex, 3>& shown = earth ? z.phaseToEarth : z.phaseToPhase;
  const int n = relay.Results().GetNvar();
  for (int p = 0; p < 3; ++p) {
    // For a relay that is not an earth relay, the slots of phase sets a, b, c hold the loops a-b,
    // b-c, c-a.
    relay.Results().PutVar(PhaseSetSlot(DistanceRelayVar::Zr, p, n), "CalculateGrImped", shown[static_cast<std::size_t>(p)].re);
    relay.Results().PutVar(PhaseSetSlot(DistanceRelayVar::Zi, p, n), "CalculateGrImped", shown[static_cast<std::size_t>(p)].im);
  }
}

}  // namespace netprot
