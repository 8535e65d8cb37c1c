#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/diagram/component_key.h"
#include "overcurrent/operating_time.h"
#include "protection/chart/curve_identifiers.h"
#include "protection/chart/fault_marks.h"

namespace netprot {

class TComp;

// The "Time Difference" window's rules: two curves of the chart chosen by their
// identifiers, a chart current (primary amperes at the chart's common voltage), the
// operating time of each curve there and their difference.

// The identifier a text names: its first character, or its first two when both are digits,
// as a number 1..16; 0 for none ("12abc" 12, "1a" 1, "a1" 0).
int CurveNumberOfText(std::string_view text);

struct TimeDiffCurve {
  ComponentKey relay;
  int element = 0;  // 0: none
  bool Chosen() const { return !relay.Empty() && element > 0; }
};
// The curve of an identifier text in the chart's numbering; none when it names none.
TimeDiffCurve CurveOfText(std::string_view text, const std::vector<CurveIdentifier>& identifiers,
                          const RelaySlots& slots);

// The chart current in the relay's setting unit (by its transformer's setting mode) and
// referred to the transformer's voltage when both voltages are positive.
float ChartCurrentInSettingUnit(const TComp& relay, float current, float commonVoltage);
// The plane factor of an element: in the phase plane a negative-sequence quantity counts
// sqrt 3 times, in the negative-sequence plane a phase or residual one 1/sqrt 3 times.
float PlaneFactor(const TComp& relay, int element, EditionPlane plane);

struct CurveTime {
  float time = -1.0f;  // s; not positive or NoTripTime: no operation
  std::string part;    // "complete curve", "only inv. time", "only def.time", "no curve"
};
// The parts of an element in use when no settings window says otherwise: its "Show curve
// and Act. test" setting (1 both, 2 inverse, 3 definite, otherwise none).
ElementParts ElementShowParts(const TComp& relay, int element);
// The operating time of one curve at a chart current. `parts` overrides the element's own
// choice (the open settings window's grid).
CurveTime TimeOfCurve(TComp& relay, int element, float chartCurrent, float commonVoltage, EditionPlane plane,
                      std::optional<ElementParts> parts = std::nullopt);

std::string CurvePartText(ElementParts parts);

struct TimeDiffTexts {
  std::string timeA, timeB, difference;
};
// Valid times with three decimals after a comma, others "out of range"; the difference
// "***" unless both are valid.
TimeDiffTexts TimeDiffResultTexts(float timeA, float timeB);

}  // namespace netprot
