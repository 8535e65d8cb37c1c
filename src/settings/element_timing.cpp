/*
 * Answers the two test questions of a settings grid: how long an element takes at a given current,
 * and which current operates it in a given time. Both directions first merge the grid's values
 * into the relay's own parameters through ModelElementSettings, and the curve family found there
 * decides which checks apply. Current to time hands stages and curve together to
 * ElementOperatingTime; time to current picks a stage here, asks CurveCurrentAt for the curve and
 * takes the smaller result. No state is kept between calls.
 */
#include "settings/element_timing.h"

#include <algorithm>
#include <string_view>

#include "model/component/component.h"
#include "model/kinds/relays.h"

namespace netprot {

namespace {

bool IsGroupCurve(ElementCurve c) { return c == ElementCurve::Pgq || c == ElementCurve::Electromechanical; }

// The stages by falling pickup, each delay with its pickup; the caller's order stays.
std::vector<DefiniteStage> StagesByPickup(const GridElementSettings& s) {
  std::vector<DefiniteStage> stages;
  for (std::size_t k = 0; k < s.pickups.size(); ++k) stages.push_back({s.pickups[k], s.delays[k]});
  std::stable_sort(stages.begin(), stages.end(),
                   [](const DefiniteStage& a, const DefiniteStage& b) { return a.pickup > b.pickup; });
  return stages;
}

// A pickup or delay of 0, the default of the grid settings, marks a stage as not set.
bool Usable(const DefiniteStage& stage) { return stage.pickup > 0.0f && stage.delay > 0.0f; }

// A PGQ or electromechanical curve needs every one of its settings positive.
bool GroupCurveSet(const GridElementSettings& s) {
  return s.curveGroup > 0 && s.curve > 0 && s.setCurrent > 0.0f && s.factor > 0.0f && s.timeMultiplier > 0.0f;
}

// A base of 0 or less gives -1, the mark of an undefined multiple, and avoids the division.
float Multiple(float current, float base) { return base > 0.0f ? current / base : -1.0f; }

}  // namespace

ElementSettings ModelElementSettings(const TComp& relay, const GridElementSettings& s, int element) {
  ElementSettings m = RelayElementParams(relay, element);
  m.stages = StagesByPickup(s);
  m.minTime = s.minTime;
  m.settings.setCurrent = s.setCurrent;
  m.settings.factor = s.factor;
  m.settings.timeAdder = s.timeAdder;
  m.settings.group = static_cast<float>(s.curveGroup);
  m.settings.curve = static_cast<float>(s.curve);
  // The multiplier comes from a different grid field by curve family; with None the value from
  // RelayElementParams stays.
  switch (m.curve) {
    case ElementCurve::Pgq:
    case ElementCurve::Electromechanical:
      m.settings.timeMultiplier = s.timeMultiplier;
      break;
    case ElementCurve::Recloser:
    case ElementCurve::UserDefined:
      m.settings.timeMultiplier = s.curveMultiplier;
      break;
    case ElementCurve::PlainInverse:
      m.settings.timeMultiplier = s.timeMultiplier;
      m.iec = {s.timeAdder, s.curveMultiplier};
      break;
    case ElementCurve::None:
      break;
  }
  return m;
}

ElementTestResult TimeFromCurrent(const TComp& relay, const GridElementSettings& s, float current, int element,
                                  ElementParts parts) {
  ElementSettings m = ModelElementSettings(relay, s, element);
  ElementTestResult result;
  switch (m.curve) {
    case ElementCurve::UserDefined:
      // The set current is scaled by the first point's current: with 2 set, a scale of 5 and a
      // current of 30 the multiple is 3.
      result.multiple = Multiple(current, s.setCurrent * s.currentScale);
      break;
    case ElementCurve::PlainInverse:
      result.multiple = s.setCurrent > 0.0f ? current / s.setCurrent : 0.0f;
      break;
    default:
      result.multiple = Multiple(current, s.setCurrent);
      break;
  }
  // parts is a copy, so the caller's flags stay. Switching off an incomplete curve still lets the
  // stages give a time.
  if (IsGroupCurve(m.curve) && !GroupCurveSet(s)) parts.inverse = false;
  if (current <= 0.0f) parts.definite = false;
  parts.abovePickup = true;
  const float time = ElementOperatingTime(m, current, parts);
  result.value = Operates(time) ? time : -1.0f;
  return result;
}

ElementTestResult CurrentFromTime(const TComp& relay, const GridElementSettings& s, float time, int element,
                                  ElementParts parts) {
  const ElementSettings m = ModelElementSettings(relay, s, element);
  float stageCurrent = -1.0f;
  float shortestDelay = 0.0f;
  if (time > 0.0f && parts.definite) {
    // Longest delay first: the last positive delay met is the shortest, and the first usable stage
    // that fits has the longest fitting delay. With delays 0.5 and 0.1 and a time of 0.3, the 0.5
    // stage is skipped and the 0.1 stage's pickup is taken.
    std::vector<DefiniteStage> stages = m.stages;
    std::stable_sort(stages.begin(), stages.end(),
                     [](const DefiniteStage& a, const DefiniteStage& b) { return a.delay > b.delay; });
    for (const DefiniteStage& stage : stages)
      if (stage.delay > 0.0f) shortestDelay = stage.delay;
    for (const DefiniteStage& stage : stages) {
      if (Usable(stage) && stage.delay <= time) {
        stageCurrent = stage.pickup;
        break;
      }
    }
  }
  float curveCurrent = -1.0f;
  // A curve reads its set current at time 0; no time is no test.
  if (parts.inverse && time > 0.0f) {
    // A group curve gives no current for a time below the shortest stage delay. With the stages
    // switched off shortestDelay is still 0, and this limit does not apply.
    const bool blocked = IsGroupCurve(m.curve) && (!GroupCurveSet(s) || (shortestDelay > 0.0f && time < shortestDelay));
    if (!blocked) curveCurrent = CurveCurrentAt(m, time);
  }
  ElementTestResult result;
  if (stageCurrent > 0.0f && curveCurrent > 0.0f)
    result.value = std::min(stageCurrent, curveCurrent);
  else if (stageCurrent > 0.0f)
    result.value = stageCurrent;
  else if (curveCurrent > 0.0f)
    result.value = curveCurrent;
  result.multiple = result.value > 0.0f ? Multiple(result.value, s.setCurrent) : -1.0f;
  return result;
}

ElementParts PartsOfShowText(std::string_view show) {
  return {.inverse = show == "1" || show == "2", .definite = show == "1" || show == "3"};
}

}  // namespace netprot
