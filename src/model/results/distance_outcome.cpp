/*
 * Turns the loops a distance relay measured into the one voltage, current and impedance on
 * display. The status decides first how much is filled in; then the voltages are converted to the
 * chosen mode, the set number picks a loop or a sequence component, and each quantity is written
 * as a pair of numbers.
 */
#include "model/results/distance_outcome.h"

namespace netprot {

namespace {

constexpr char kPhaseToNeutralMode[] = "\xD8 n";
constexpr char kPhaseToPhaseMode[] = "\xD8 \xD8";
constexpr double kLoopDegreesPerRadian = 180.0 / 3.14159265358979323846;

std::array<TComplex, 3> SequenceComponents(const std::array<TComplex, 3>& p) {
  std::array<TComplex, 3> s;
  PhaseToSeq(p[0], p[1], p[2], s[0], s[1], s[2]);
  return s;
}

// The angle comes in radians and is scaled to degrees: 0 + j2 gives {2, 90} in polar form and {0,
// 2} in rectangular form.
std::array<float, 2> ReadingParts(const TComplex& z, bool rectangular) {
  if (rectangular) return {z.re, z.im};
  return {Abs(z), static_cast<float>(ComplexArg(z) * kLoopDegreesPerRadian)};
}

}  // namespace

DistanceImpedanceReading ReadMeasuredLoops(const MeasuredLoops& m, const ReadingChoice& choice) {
  DistanceImpedanceReading reading;
  const bool measured = m.status == kMeasuredStatus;
  if (!measured && m.status != kNoNetworkVoltageStatus) return reading;
  const bool ground = choice.groundPlane;
  reading.loops = ground ? m.groundLoops : m.phaseLoops;

  std::array<TComplex, 3> v = m.voltages;
  // Converted before the set is chosen, so the sequence sets 4 to 6 are formed from the converted
  // voltages as well.
  if (choice.voltageMode == kPhaseToPhaseMode) {
    v = {ComplexSub(m.voltages[0], m.voltages[1]), ComplexSub(m.voltages[1], m.voltages[2]),
         ComplexSub(m.voltages[2], m.voltages[0])};
  } else if (choice.voltageMode != kPhaseToNeutralMode) {
    for (TComplex& phase : v) phase = ComplexScale(phase, kSqrt3);
  }

  static constexpr std::array<const char*, 3> kGroundLabels = {"  Zag", "  Zbg", "  Zcg"};
  static constexpr std::array<const char*, 3> kPhaseLabels = {"  Zab", "  Zbc", "  Zca"};
  static constexpr std::array<const char*, 3> kSequenceLabels = {"  pos", "  neg", "  zero"};
  const int q = choice.set;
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
  reading.current = ReadingParts(current, choice.rectangular);
  if (!measured) {
    // Only the current: no voltage, no impedance, no label.
    reading.label = DistanceImpedanceReading{}.label;
    return reading;
  }
  reading.voltage = ReadingParts(voltage, choice.rectangular);
  reading.impedance = ReadingParts(impedance, choice.rectangular);
  return reading;
}

}  // namespace netprot
