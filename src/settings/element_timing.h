#pragma once

#include <array>

#include "overcurrent/operating_time.h"

namespace netprot {

class TComp;

// The activation test of the settings grids: the operating time of a relay element at a
// current, and the current that operates it in a time. Both go through the relay model's
// ElementOperatingTime / CurveCurrentAt, so that the grid, the diagram's trip labels and
// the chart agree.

// The settings of one element as the grids hold them, in setting units. For PGQ and
// electromechanical relays `timeMultiplier` is B and `curveMultiplier` unused; for recloser
// and user-defined relays `curveMultiplier` is B; for the plain inverse-time relays
// `timeAdder` is the curve constant k and `curveMultiplier` the exponent alpha.
struct GridElementSettings {
  std::array<float, 4> pickups{};
  std::array<float, 4> delays{};
  float setCurrent = 0.0f;
  float factor = 0.0f;
  float timeMultiplier = 0.0f;
  float curveMultiplier = 0.0f;
  float timeAdder = 0.0f;
  float minTime = 0.0f;
  float currentScale = 1.0f;  // a user-defined element's first point current, else 1
  int curveGroup = 0;
  int curve = 0;
};

struct ElementTestResult {
  float value = -1.0f;     // seconds or setting-unit amperes; -1: none
  float multiple = -1.0f;  // current / set current; -1 when not defined
};

// The relay model's settings of element `element` of the relay with the grid's values:
// the curve family, user table and user equations come from the relay.
ElementSettings ModelElementSettings(const TComp& relay, const GridElementSettings& s, int element);

// The operating time at `current` (setting units); -1 when the element does not operate,
// never NoTripTime.
ElementTestResult TimeFromCurrent(const TComp& relay, const GridElementSettings& s, float current, int element,
                                  ElementParts parts);
// The current (setting units) that operates the element in `time`: the smaller of the
// stage current and the curve current where both exist; -1 when neither does.
ElementTestResult CurrentFromTime(const TComp& relay, const GridElementSettings& s, float time, int element,
                                  ElementParts parts);

// The parts the show cell switches on: "1" both, "2" the curve, "3" the stages, anything
// else none.
ElementParts PartsOfShowText(std::string_view show);

}  // namespace netprot
