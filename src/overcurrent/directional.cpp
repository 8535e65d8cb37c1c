/*
 * Decides whether a fault lies in a relay's set direction, from the voltages and currents the
 * relay measures. FaultInRelayDirection splits these into sequence components and uses a torque
 * test for three-phase faults and an impedance test for the others. FaultInRelayDirectionCross
 * instead judges one measuring loop by the angle between its current and a voltage built from the
 * pre-fault voltage. The measurements are fetched anew on each call, so the fault results must
 * already be in place.
 */
#include "overcurrent/directional.h"

#include <cmath>
#include <string>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/relays.h"
#include "model/results/calculation_codes.h"
#include "overcurrent/loop_impedances.h"
#include "overcurrent/relay_results.h"

namespace netprot {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kClosePolarisation = 0.1f;  // |V1| below this: the pre-fault voltage polarises
constexpr float kNoNegativeSequence = 0.001f;
constexpr float kNoNegativeSequenceImpedance = 1000000.0f;

struct Sequences {
  TComplex first;
  TComplex second;
};
Sequences PositiveAndNegative(const PhaseCurrents& p) {
  Sequences s;
  TComplex zero;
  PhaseToSeq(p.a, p.b, p.c, s.first, s.second, zero);
  return s;
}

}  // namespace

float DegreesToRadians(float degrees) { return degrees * kPi / 180.0f; }

// An element number out of range reads element 1. A slot that is not positive means the relay has
// no such setting, which then counts as 0.
RelayDirectionSetting SettingRelayDirection(const TComp& relay, int e) {
  const std::string& name = relay.GetName();
  RelayElementSlots slots;
  if (name == kPgqOvercurrentRelay || name == kElectromechanicalRelay)
    slots = PgqElementSlots(e >= 1 && e <= kPgqElements ? e : 1);
  else if (name == kRecloserRelay || name == kUserDefinedRelay)
    slots = RecloserElementSlots(e >= 1 && e <= kRecloserElements ? e : 1);
  RelayDirectionSetting s;
  s.angleRadians = slots.lineAngle > 0 ? DegreesToRadians(relay.GetPar(slots.lineAngle)) : 0.0f;
  s.impedance = slots.lineImpedance > 0 ? relay.GetPar(slots.lineImpedance) : 0.0f;
  return s;
}

float TorqueThreshold(const TComplex& prefault) {
  const float v = Abs(prefault);
  return v > 10.0f ? 0.01f * v : 0.1f;
}

DirectionDecision FaultInRelayDirection(const TComp& relay, const RelayDirectionSetting& setting) {
  DirectionDecision d;
  const RelayMeasurements m = RelayVoltagesAndCurrents(relay);
  const MeasuredVoltages measured = RelayMeasuredVoltages(relay, m);
  const Sequences v = PositiveAndNegative({measured.phases[0], measured.phases[1], measured.phases[2]});
  const Sequences i = PositiveAndNegative(m.i);
  const TComplex prefault = measured.prefault;
  if (relay.GetipSet()->Calculation().applOp == ApplOpCode::ThreePhaseFault) {
    const TComplex s = Abs(v.first) < kClosePolarisation ? prefault : v.first;
    // With S = 60 V at 0°, I1 = 5 A at -75° and a line angle of 75°, the cosine is 1 and the
    // torque 300. Torques between -limit and +limit count for neither direction.
    const double torque = static_cast<double>(Abs(s)) * Abs(i.first) *
                          std::cos(static_cast<double>(ComplexArg(s)) - ComplexArg(i.first) - setting.angleRadians);
    const float limit = TorqueThreshold(prefault);
    d.inDirection = setting.forwardSet ? torque > limit : torque < -limit;
    return d;
  }
  const float i2 = Abs(i.second);
  d.negativeSequenceCurrent = i2;
  float z = kNoNegativeSequenceImpedance;
  if (i2 > kNoNegativeSequence) {
    // Turning I2 by the line angle makes the real part the impedance along the line. With 75°, I2
    // = 2 A at 0° and V2 = 4 V at -105°, the product is -8 and z = -8 / 4 = -2 ohms, which reads
    // as forward.
    const TComplex turned = ComplexMul(i.second, {std::cos(setting.angleRadians), std::sin(setting.angleRadians)});
    z = ComplexMul(v.second, ComplexConj(turned)).re / (i2 * i2);
  }
  const float half = 0.5f * setting.impedance;
  // The 0.1 ohm gap keeps the two directions apart: with half = 2, a z of 2.05 is neither forward
  // nor reverse.
  d.inDirection = setting.forwardSet ? z < half : z > half + 0.1f;
  return d;
}

bool InForwardLoopSector(float phi) { return (phi > -121.0f && phi < 59.0f) || (phi > 239.0f && phi < 419.0f); }

bool InReverseLoopSector(float phi) { return (phi > 59.0f && phi < 239.0f) || (phi > -301.0f && phi < -121.0f); }

LoopDirection FaultInRelayDirectionCross(const TComp& relay, int loop, bool phaseToPhase, bool forwardSet) {
  LoopDirection out;
  const RelayMeasurements m = RelayVoltagesAndCurrents(relay);
  out.phaseACurrent = Abs(m.i.a);
  if (loop < 1 || loop > 3) return out;
  const TComplex pre = RelayMeasuredVoltages(relay, m).prefault;
  const TComplex polarising[3] = {pre, ComplexMul(A2, pre), ComplexMul(A, pre)};
  const TComplex currents[3] = {m.i.a, m.i.b, m.i.c};
  // The second phase wraps around, so loops 1, 2 and 3 are a-b, b-c and c-a; a phase-to-earth loop
  // uses phase i alone.
  const int i = loop - 1, j = loop % 3;
  const TComplex vloop = phaseToPhase ? ComplexSub(polarising[i], polarising[j]) : polarising[i];
  const TComplex iloop = phaseToPhase ? ComplexSub(currents[i], currents[j]) : currents[i];
  float phi = 0.0f;
  const float vm = Abs(vloop), im = Abs(iloop);
  if (vm > 0.0f && im > 0.0f) {
    // Both phasors are scaled to length 1, which needs the test above against division by zero.
    // The conjugate makes the angle that of the current relative to the voltage, so a lagging
    // current gives a negative phi.
    const TComplex u = ComplexMul(ComplexScale(iloop, 1.0f / im), ComplexConj(ComplexScale(vloop, 1.0f / vm)));
    phi = ComplexArg(u) * 180.0f / kPi;
    if (phi < -180.0f) phi += 360.0f;
  }
  out.inDirection = forwardSet ? InForwardLoopSector(phi) : InReverseLoopSector(phi);
  return out;
}

}  // namespace netprot
