#pragma once

#include <array>
#include <string>
#include <string_view>

#include "numeric/complex.h"

namespace netprot {

inline constexpr int kNoRelayStatus = 2;
inline constexpr int kNoCurrentTransformerStatus = 1;
inline constexpr int kMeasuredStatus = 0;
// The relay's pin carries no network voltage (`MeasuresNoNetworkVoltage`).
inline constexpr int kNoNetworkVoltageStatus = 3;

// What a distance relay measures at a time after the fault's inception, from the currents
// its current transformer stored and the voltages it stored itself for the time points.
struct MeasuredLoops {
  int status = kNoRelayStatus;
  std::array<TComplex, 3> voltages{};
  std::array<TComplex, 3> currents{};
  std::array<TComplex, 3> groundLoops{};  // a-g, b-g, c-g
  std::array<TComplex, 3> phaseLoops{};   // a-b, b-c, c-a
};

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
struct ReadingChoice {
  bool groundPlane = true;
  int set = 1;
  std::string_view voltageMode;
  bool rectangular = true;
};
DistanceImpedanceReading ReadMeasuredLoops(const MeasuredLoops& m, const ReadingChoice& choice);

// The zone text of a plane whose loops reach no zone.
inline constexpr char kNoZoneText[] = "------";

// What a calculation decided for one plane of a distance relay (the ground loops a-g, b-g,
// c-g or the phase loops a-b, b-c, c-a): the loops measured at the time on show, the zone
// they reach ("2\xB0Z 0.4s" or "------"), the direction the zone decision took, and the
// loop current the report marks an unloaded loop by.
struct DistancePlaneOutcome {
  std::array<TComplex, 3> loops{};
  std::string zoneText = kNoZoneText;
  int direction = 0;  // +1 forward, -1 reverse, 0 undecided
  float loopCurrent = 0.0f;
};

// A distance relay's outcome of the last calculation: emptied and decided once by the
// result pass (and again when the time on show, the zero-voltage mode or the relay
// changes); the boxes, result texts and the report only read it.
struct DistanceOutcome {
  DistancePlaneOutcome ground;
  DistancePlaneOutcome phase;
  // What it measured at the time on show when that is after the fault's inception (its
  // boxes read it then); none at time 0.
  MeasuredLoops onShow;
  // The calculation on show decides no relay (the sequence impedances): the planes keep
  // their loops, but no zone, direction or loop current, also when measured again.
  bool undecided = false;
  // A calculation measured the relay (it was in use when the calculation ran): a relay
  // placed since has loops of nothing and shows no box until the next calculation.
  bool measured = false;
  // The texts its box shows (the impedance, the zone, the angle), written by the box; the
  // drawings write them where the box is not shown. Results like the rest: none until a
  // calculation's box gives them, never kept in the diagram's file.
  std::array<std::string, 3> boxTexts{};

  const DistancePlaneOutcome& Plane(bool groundPlane) const { return groundPlane ? ground : phase; }
};

}  // namespace netprot
