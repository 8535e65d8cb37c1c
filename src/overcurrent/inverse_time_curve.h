#pragma once

#include <span>

#include "overcurrent/curve_types.h"

namespace netprot {

class UserEquation;

// The operating time for a current, or the current for a time, of a "PGQ Overcurrent
// relay" element's inverse-time curve. The settings are read as:
// - group (1..12, rounded; below 1 reads group 1) and curve (rounded, held inside the
//   group's curves);
// - setCurrent Is, timeMultiplier TM (held inside the group's limits, except the motor
//   group), timeAdder Ta;
// - factor: above 3 it is a start time that caps a real operating time.
// In the Time direction `current` is read and `time` written; in the Current direction
// `time` is read and `current` written. A group above 12 writes nothing: callers preset the
// output. The user group (12) evaluates the user equation of that curve number from
// `equations` (the diagram's built equations in load order); `warmStart` passes on to its
// current search. A time of -1, -2, 0 or NoTripTime means no operation.
void InverseTimeCurve(CurveDirection direction, bool warmStart, float& current, float& time,
                      const CurveSettings& settings, std::span<UserEquation* const> equations = {});

}  // namespace netprot
