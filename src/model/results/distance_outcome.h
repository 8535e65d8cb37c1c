#pragma once

#include <array>
#include <string>

#include "numeric/complex.h"

namespace netprot {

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

// A distance relay's outcome of the last calculation, decided once after the result pass
// (and again when the time on show, the zero-voltage mode or the relay changes); the
// boxes, result texts and the report only read it.
struct DistanceOutcome {
  DistancePlaneOutcome ground;
  DistancePlaneOutcome phase;

  const DistancePlaneOutcome& Plane(bool groundPlane) const { return groundPlane ? ground : phase; }
};

}  // namespace netprot
