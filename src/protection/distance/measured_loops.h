#pragma once

#include <array>
#include <string>

#include "numeric/complex.h"

namespace netprot {

class TComp;

// What a distance relay measures at a time after the fault's inception, from the currents
// its current transformer stored and the voltages it stored itself for the time points.

inline constexpr int kNoRelayStatus = 2;
inline constexpr int kNoCurrentTransformerStatus = 1;
inline constexpr int kMeasuredStatus = 0;
// The relay's pin carries no network voltage (`MeasuresNoNetworkVoltage`).
inline constexpr int kNoNetworkVoltageStatus = 3;

struct MeasuredLoops {
  int status = kNoRelayStatus;
  std::array<TComplex, 3> voltages{};
  std::array<TComplex, 3> currents{};
  std::array<TComplex, 3> groundLoops{};  // a-g, b-g, c-g
  std::array<TComplex, 3> phaseLoops{};   // a-b, b-c, c-a
};
MeasuredLoops MeasureDistRelayLoops(const TComp* relay, float time);

// The quantity the relay shows (its displayed set q): q = 1..3 loop q of the plane it
// shows with phase current q and the voltage by the diagram's voltage mode (phase to
// neutral, phase to phase, else sqrt 3 times phase to neutral); q = 4..6 the positive,
// negative and zero sequence of those voltages and of the currents, with the impedance
// 1 + j0. Each as real and imaginary part (`rectangular`) or magnitude and angle in
// degrees. Without a measurement every number is 0 and the label "??"; a relay whose pin
// carries no network voltage keeps only its current, and its loops have no value.
struct DistanceImpedanceReading {
  std::array<float, 2> voltage{};
  std::array<float, 2> current{};
  std::array<float, 2> impedance{};
  std::string label = "??";
  std::array<TComplex, 3> loops{};  // of the plane shown
};
DistanceImpedanceReading DistRelayImpedance(const TComp& relay, float time, bool rectangular);

}  // namespace netprot
