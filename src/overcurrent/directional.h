#pragma once

#include "numeric/complex.h"

namespace netprot {

class TComp;

// Whether a fault lies in a relay's set direction, from the currents the relay holds after
// the fault calculation and the voltages it measures (`RelayMeasuredVoltages`: after an IEC
// 60909 fault the pre-fault part put back, and the equivalent source as the pre-fault
// voltage).

// The direction a relay element is set to and the two settings of its test: the
// characteristic angle and the line impedance.
struct RelayDirectionSetting {
  bool forwardSet = true;
  float angleRadians = 0.0f;
  float impedance = 0.0f;
};
// A setting relay's element: set forward, with "Ø line (°)" and "| Z line| (ohms)".
RelayDirectionSetting SettingRelayDirection(const TComp& relay, int element);

// Degrees to radians with pi as a single.
float DegreesToRadians(float degrees);

struct DirectionDecision {
  bool inDirection = false;
  // |I2|, from the negative-sequence test only (not a three-phase fault); 0 otherwise.
  float negativeSequenceCurrent = 0.0f;
};
// A three-phase fault: the positive-sequence torque |S| |I1| cos(arg S - arg I1 - angle),
// polarised by V1 (the pre-fault voltage when |V1| < 0.1), against the threshold 1 % of
// the pre-fault voltage (0.1 V for one of 10 V or less). Any other fault: the
// negative-sequence impedance Re(V2 / I2 e^-j angle) against half the line impedance
// (1 000 000 without negative-sequence current).
DirectionDecision FaultInRelayDirection(const TComp& relay, const RelayDirectionSetting& setting);

// The torque threshold of the three-phase test for a pre-fault voltage.
float TorqueThreshold(const TComplex& prefault);

// One measuring loop of a distance relay (loop phase 1..3; phase-to-phase loop or
// phase-to-earth), polarised by the pre-fault voltage turned to the loop's phases: in
// direction when the angle of the loop current to the loop voltage lies in the set
// direction's sector. Also the relay's phase-a current magnitude.
struct LoopDirection {
  float phaseACurrent = 0.0f;
  bool inDirection = false;
};
LoopDirection FaultInRelayDirectionCross(const TComp& relay, int loop, bool phaseToPhase, bool forwardSet);
// The sectors, bounds excluded: forward -121 < phi < 59 or 239 < phi < 419; reverse
// 59 < phi < 239 or -301 < phi < -121 (degrees).
bool InForwardLoopSector(float phiDegrees);
bool InReverseLoopSector(float phiDegrees);

}  // namespace netprot
