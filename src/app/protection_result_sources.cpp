/*
 * Answers the editor's questions about protection results by passing them to the overcurrent and
 * distance code and repacking the replies into the editor's own types. It keeps no state of its
 * own.
 */
#include "app/protection_result_sources.h"

#include "model/component/component.h"
#include "model/relays/ct_data_record.h"
#include "overcurrent/ct_time_series.h"
#include "protection/distance/measured_loops.h"

namespace netprot {

namespace {

TComplex Rectangular(const std::array<float, 2>& parts) { return {parts[0], parts[1]}; }

}  // namespace

CTCurrents ProtectionResultSources::CTCurrentsAt(const TComp& currentTransformer, float time) const {
  const CTStep step = CTCurrentsAtTime(&currentTransformer, time);
  CTCurrents currents;
  currents.magnitude = step.magnitudes;
  currents.degrees = step.angles;
  return currents;
}

std::optional<DistanceMeasurement> ProtectionResultSources::DistanceMeasurementAt(const TComp& relay,
                                                                                  float time) const {
  // A relay without a linked component has no measurement, which nullopt tells apart from a
  // measured zero.
  if (relay.GetipComp() == nullptr) return std::nullopt;
  const DistanceImpedanceReading reading = DistRelayImpedance(relay, time, true);
  return DistanceMeasurement{Rectangular(reading.voltage), Rectangular(reading.current),
                             Rectangular(reading.impedance)};
}

std::array<std::string, 3> ProtectionResultSources::ActivationTimes(const TComp& relay, bool second) const {
  // The times are read from the component the relay points to, not from the relay; without one,
  // three empty strings come back.
  const TComp* ct = relay.GetipComp();
  if (ct == nullptr) return {};
  return second ? GetCompAcTime2(*ct) : GetCompAcTime1(*ct);
}

}  // namespace netprot
