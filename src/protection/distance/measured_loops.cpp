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

constexpr char kPhaseToNeutralMode[] = "\xD8 n";
constexpr char kPhaseToPhaseMode[] = "\xD8 \xD8";
constexpr double kLoopDegreesPerRadian = 180.0 / 3.14159265358979323846;

TComplex PolarPhasor(float magnitude, float degrees) {
  const double angle = degrees / kLoopDegreesPerRadian;
  return {static_cast<float>(magnitude * std::cos(angle)), static_cast<float>(magnitude * std::sin(angle))};
}

std::array<TComplex, 3> SequenceComponents(const std::array<TComplex, 3>& p) {
  std::array<TComplex, 3> s;
  PhaseToSeq(p[0], p[1], p[2], s[0], s[1], s[2]);
  return s;
}

std::array<float, 2> ReadingParts(const TComplex& z, bool rectangular) {
  if (rectangular) return {z.re, z.im};
  return {Abs(z), static_cast<float>(ComplexArg(z) * kLoopDegreesPerRadian)};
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
  for (std::size_t p = 0; p < 3; ++p) m.currents[p] = PolarPhasor(currents.magnitudes[p], currents.angles[p]);
  if (MeasuresNoNetworkVoltage(*relay)) {
    // The current is measured; the voltages and the loops are not.
    m.status = kNoNetworkVoltageStatus;
    const LoopImpedanceSet none = NoLoopValues();
    m.groundLoops = none.phaseToEarth;
    m.phaseLoops = none.phaseToPhase;
    return m;
  }
  const CTStep voltages = StoredStepAtTime(*relay, relay->GetNTriple(), time, 1.0f);
  for (std::size_t p = 0; p < 3; ++p) m.voltages[p] = {voltages.magnitudes[p], voltages.angles[p]};
  const TComplex residual = PolarPhasor(currents.magnitudes[3], currents.angles[3]);
  const LoopImpedanceSet loops = LoopImpedances(GetK0(*relay), residual, m.currents, m.voltages);
  m.groundLoops = loops.phaseToEarth;
  m.phaseLoops = loops.phaseToPhase;
  m.status = kMeasuredStatus;
  return m;
}

DistanceImpedanceReading DistRelayImpedance(const TComp& relay, float time, bool rectangular) {
  DistanceImpedanceReading reading;
  const MeasuredLoops m = MeasureDistRelayLoops(&relay, time);
  const bool measured = m.status == kMeasuredStatus;
  if (!measured && m.status != kNoNetworkVoltageStatus) return reading;
  const bool ground = relay.IsGroundRel();
  reading.loops = ground ? m.groundLoops : m.phaseLoops;

  const std::string_view mode = relay.GetipSet()->Settings().voltageMode;
  std::array<TComplex, 3> v = m.voltages;
  if (mode == kPhaseToPhaseMode) {
    v = {ComplexSub(m.voltages[0], m.voltages[1]), ComplexSub(m.voltages[1], m.voltages[2]),
         ComplexSub(m.voltages[2], m.voltages[0])};
  } else if (mode != kPhaseToNeutralMode) {
    for (TComplex& phase : v) phase = ComplexScale(phase, kSqrt3);
  }

  static constexpr std::array<const char*, 3> kGroundLabels = {"  Zag", "  Zbg", "  Zcg"};
  static constexpr std::array<const char*, 3> kPhaseLabels = {"  Zab", "  Zbc", "  Zca"};
  static constexpr std::array<const char*, 3> kSequenceLabels = {"  pos", "  neg", "  zero"};
  const int q = relay.GetSetToBeDisplayed();
  TComplex voltage, current, impedance;
  if (q >= 1 && q <= 3) {
    const std::size_t k = static_cast<std::size_t>(q - 1);
    voltage = v[k];
    current = m.currents[k];
    impedance = reading.loops[k];
    reading.label = ground ? kGroundLabels[k] : kPhaseLabels[k];
  } else if (q >= 4 && q <= 6) {
    const std::size_t k = static_cast<std::size_t>(q - 4);
    voltage = SequenceComponents(v)[k];
    current = SequenceComponents(m.currents)[k];
    impedance = {1.0f, 0.0f};
    reading.label = kSequenceLabels[k];
  }
  reading.current = ReadingParts(current, rectangular);
  if (!measured) {
    // Only the current: no voltage, no impedance, no label.
    reading.label = DistanceImpedanceReading{}.label;
    return reading;
  }
  reading.voltage = ReadingParts(voltage, rectangular);
  reading.impedance = ReadingParts(impedance, rectangular);
  return reading;
}

}  // namespace netprot
