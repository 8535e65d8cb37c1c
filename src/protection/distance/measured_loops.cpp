/*
 * Works out what a distance relay measures at one time. The currents come from the relay's current
 * transformer, the voltages from the relay's own stored results, and the loop impedances from
 * both. A missing transformer or network voltage ends the work early with its own status, and the
 * reading for display is built from the same result.
 */
#include "protection/distance/measured_loops.h"

#include <cmath>
#include <string_view>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/relays/distance_relay_pin.h"
#include "overcurrent/ct_time_series.h"
#include "overcurrent/loop_impedances.h"

namespace netprot {

namespace {

constexpr double kLoopDegreesPerRadian = 180.0 / 3.14159265358979323846;

// Turns magnitude and degrees into real and imaginary parts: 10 at 90 degrees gives about (0, 10).
TComplex PolarPhasor(float magnitude, float degrees) {
  const double angle = degrees / kLoopDegreesPerRadian;
  return {static_cast<float>(magnitude * std::cos(angle)), static_cast<float>(magnitude * std::sin(angle))};
}

}  // namespace

MeasuredLoops MeasureDistRelayLoops(const TComp* relay, float time) {
  MeasuredLoops m;
  if (relay == nullptr) return m;
  const TComp* ct = relay->GetipComp();
  if (ct == nullptr) {
    m.status = kNoCurrentTransformerStatus;
    return m;
  }
  const CTStep currents = CTCurrentsAtTime(ct, time);
  // Entries 0 to 2 are the phases; entry 3 is the residual current, used further down.
  for (std::size_t p = 0; p < 3; ++p) m.currents[p] = PolarPhasor(currents.magnitudes[p], currents.angles[p]);
  if (MeasuresNoNetworkVoltage(*relay)) {
    // The current is measured; the voltages and the loops are not.
    m.status = kNoNetworkVoltageStatus;
    const LoopImpedanceSet none = NoLoopValues();
    m.groundLoops = none.phaseToEarth;
    m.phaseLoops = none.phaseToPhase;
    return m;
  }
  const CTStep voltages = StoredStepAtTime(*relay, relay->Results().GetNTriple(), time, 1.0f);
  // The voltages go on as magnitude and angle, whereas the currents were converted to real and
  // imaginary parts.
  for (std::size_t p = 0; p < 3; ++p) m.voltages[p] = {voltages.magnitudes[p], voltages.angles[p]};
  const TComplex residual = PolarPhasor(currents.magnitudes[3], currents.angles[3]);
  const LoopImpedanceSet loops = LoopImpedances(GetK0(*relay), residual, m.currents, m.voltages);
  m.groundLoops = loops.phaseToEarth;
  m.phaseLoops = loops.phaseToPhase;
  m.status = kMeasuredStatus;
  return m;
}

DistanceImpedanceReading DistRelayImpedance(const TComp& relay, float time, bool rectangular) {
  return ReadMeasuredLoops(MeasureDistRelayLoops(&relay, time),
                           {relay.IsGroundRel(), relay.Results().GetSetToBeDisplayed(),
                            relay.GetipSet()->Settings().voltageMode, rectangular});
}

}  // namespace netprot
