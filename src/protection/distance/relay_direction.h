#pragma once

namespace netprot {

class TComp;

// Whether a fault seen in `direction` lies on the side a distance relay looks to. The
// relay looks forward when its line angle and its characteristic angle differ by at most
// 90 degrees, the difference taken in (-180, 180] so that angles stored as 330 and -30 are
// the same angle. A positive direction asks for forward, a negative one for reverse, and
// a direction of 0 always matches. Other components have both angles 0.
struct RelayDirectionMatch {
  bool matches = false;
  float characteristicAngle = 0.0f;  // radians, of the angle in [0, 360) degrees
};
RelayDirectionMatch MatchesRelayDirection(const TComp& relay, float direction);

}  // namespace netprot
