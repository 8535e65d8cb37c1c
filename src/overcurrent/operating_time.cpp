/*
 * Turns a relay's stored parameters into ElementSettings and works out from them how long an
 * element takes to operate at a current. RelayElementParams fills the settings by relay kind,
 * ranking the definite stages of the setting relays on the way. ElementOperatingTime tries the
 * stages first and then CurveTimeAt, raises a setting relay's curve time to the minimum time and
 * hands it to StartCurrentChecked, which reads the curve backwards and compares with
 * MinimumOperatingCurrent. Both directions of a setting relay's curve run through Evaluate, so
 * they use the same settings.
 */
#include "overcurrent/operating_time.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/diagram/diagram.h"
#include "model/kinds/relays.h"
#include "overcurrent/electromechanical_curves.h"
#include "overcurrent/inverse_time_curve.h"
#include "overcurrent/recloser_curves.h"
#include "overcurrent/user_equation.h"
#include "overcurrent/user_point_table.h"

namespace netprot {

namespace {

bool IsSettingCurve(ElementCurve c) {
  return c == ElementCurve::Pgq || c == ElementCurve::Electromechanical || c == ElementCurve::Recloser ||
         c == ElementCurve::UserDefined;
}

// The factor as the curves read it: below 1 it is 1.
CurveSettings EvaluatedSettings(const ElementSettings& s) {
  // Works on a copy: StartCurrentChecked later needs the factor as stored, since below 1 it skips
  // the check.
  CurveSettings c = s.settings;
  if (c.factor < 1.0f) c.factor = 1.0f;
  return c;
}

float UserFirstMultiple(const ElementSettings& s) {
  const UserPointTable table(s.userPoints, s.userMarkedPoint);
  return UserCurveFirstPoint(&table).current;
}

// The direction says which reference is the input and which receives the answer. The kinds without
// a case of their own leave both untouched, so callers preset the output to -1.
void Evaluate(const ElementSettings& s, CurveDirection direction, float& current, float& time) {
  const CurveSettings c = EvaluatedSettings(s);
  switch (s.curve) {
    case ElementCurve::Pgq:
      InverseTimeCurve(direction, false, current, time, c, s.equations);
      return;
    case ElementCurve::Electromechanical:
      EMCurveTime(direction, current, time, c);
      return;
    case ElementCurve::Recloser:
      TabulatedCurveTime(direction, current, time, c);
      return;
    case ElementCurve::UserDefined: {
      const UserPointTable table(s.userPoints, s.userMarkedPoint);
      UserCurveInterpolate(&table, direction, current, time, c);
      return;
    }
    case ElementCurve::PlainInverse:
    case ElementCurve::None:
      return;
  }
}

std::array<float, 4> Values(const TComp& relay, const int (&slots)[kDefiniteStages]) {
  std::array<float, 4> v{};
  for (int k = 0; k < kDefiniteStages; ++k) v[static_cast<std::size_t>(k)] = relay.GetPar(slots[k]);
  return v;
}

void ReadSettingRelay(const TComp& relay, const RelayElementSlots& slots, ElementSettings& s) {
  const std::array<float, 4> pickups = Values(relay, slots.pickup);
  const std::array<float, 4> delays = Values(relay, slots.delay);
  const StageRanking ranking = RankStages(pickups);
  for (int entry = 1; entry <= kDefiniteStages; ++entry)
    s.stages.push_back(StageOfEntry(ranking.order, entry, pickups, delays));
  // Without a positive slot number there is no curve group to read, and group 1 stands in.
  s.settings.group = slots.curveGroup > 0 ? relay.GetPar(slots.curveGroup) : 1.0f;
  s.settings.curve = relay.GetPar(slots.curve);
  s.settings.setCurrent = relay.GetPar(slots.setCurrent);
  s.settings.timeMultiplier = relay.GetPar(slots.timeMultiplier);
  s.settings.timeAdder = relay.GetPar(slots.timeAdder);
  s.settings.factor = relay.GetPar(slots.factor);
  s.minTime = relay.GetPar(slots.minTime);
}

}  // namespace

// The rank of a used stage is the number of used stages that come before it. Pickups {5, 10, 0,
// 10}: stage 1 scores 2, stage 2 scores 0, stage 4 loses the tie and scores 1, so the order is {2,
// 4, 1, 1} and the smallest pickup 5.
StageRanking RankStages(const std::array<float, 4>& p) {
  StageRanking result;
  std::array<int, 4> rank{};
  int used = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (!(p[i] > 0.0f)) continue;
    ++used;
    for (std::size_t j = i + 1; j < p.size(); ++j) {
      if (!(p[j] > 0.0f)) continue;
      ++rank[p[i] < p[j] ? i : j];  // the smaller gets the point; on a tie the later one
    }
  }
  if (used == 0) return result;
  std::array<int, 4> byRank{};  // stage number of rank r
  for (std::size_t i = 0; i < p.size(); ++i)
    if (p[i] > 0.0f) byRank[static_cast<std::size_t>(rank[i])] = static_cast<int>(i) + 1;
  // Entries past the last rank repeat the smallest stage; StageOfEntry turns such repeats into
  // empty stages.
  for (std::size_t entry = 0; entry < 4; ++entry)
    result.order[entry] = byRank[std::min(entry, static_cast<std::size_t>(used - 1))];
  result.smallestPickup = p[static_cast<std::size_t>(byRank[static_cast<std::size_t>(used - 1)] - 1)];
  return result;
}

DefiniteStage StageOfEntry(const StageOrderEntries& order, int entry, const std::array<float, 4>& pickups,
                           const std::array<float, 4>& delays) {
  if (entry < 1 || entry > 4) return {};
  const int stage = order[static_cast<std::size_t>(entry - 1)];
  if (stage < 1 || stage > 4) return {};
  if (entry > 1 && stage == order[static_cast<std::size_t>(entry - 2)]) return {};
  return {pickups[static_cast<std::size_t>(stage - 1)], delays[static_cast<std::size_t>(stage - 1)]};
}

ElementSettings RelayElementParams(const TComp& relay, int e) {
  ElementSettings s;
  const std::string& name = relay.GetName();
  if (name == kRelay) {
    s.stages.push_back({relay.GetPar(RelayPar::I0), relay.GetPar(RelayPar::T)});
    return s;
  }
  if (IsInverseTimeRelayType(name)) {
    s.curve = ElementCurve::PlainInverse;
    s.settings.setCurrent = relay.GetPar(InverseRelayPar::Is);
    s.settings.timeMultiplier = relay.GetPar(InverseRelayPar::K);
    s.iec = IecCurveConstants(name);
    return s;
  }
  // An element the kind has not: no stage and a curve without settings (PGQ and
  // electromechanical relays name curve 1 of group 1), so it never operates.
  if (name == kPgqOvercurrentRelay || name == kElectromechanicalRelay) {
    s.curve = name == kPgqOvercurrentRelay ? ElementCurve::Pgq : ElementCurve::Electromechanical;
    if (s.curve == ElementCurve::Pgq) s.equations = UserEquationsOf(relay.GetipSet()->FileLists().equations);
    if (e < 1 || e > kPgqElements) {
      // The stages stay empty and the multiplier 0 makes CurveTimeAt answer -1, so nothing of this
      // element can operate.
      s.settings = {.group = 1.0f, .curve = 1.0f, .timeMultiplier = 0.0f};
      return s;
    }
    ReadSettingRelay(relay, PgqElementSlots(e), s);
    return s;
  }
  if (name == kRecloserRelay || name == kUserDefinedRelay) {
    s.curve = name == kRecloserRelay ? ElementCurve::Recloser : ElementCurve::UserDefined;
    if (e < 1 || e > kRecloserElements) {
      s.settings = {.group = 0.0f, .curve = 0.0f, .timeMultiplier = 0.0f};
      return s;
    }
    ReadSettingRelay(relay, RecloserElementSlots(e), s);
    if (s.curve == ElementCurve::UserDefined) {
      const int first = UserCurveTableSlot(e);
      for (int i = first; i < first + kUserCurveSlots; ++i) s.userPoints.push_back(relay.GetPar(i));
      s.userMarkedPoint = relay.GetPar(UserCurveMarkedPointSlot(e));
    }
  }
  return s;
}

// With k = 80, alpha = 2, TMS 0.1 and three times the set current, 0.1 * 80 / (9 - 1) gives 1 s.
float InverseTime(float tms, float is, float k, float alpha, float current) {
  if (is <= 0.0f || current <= 0.0f || alpha == 0.0f) return -1.0f;
  // In double, because near the set current or with a small alpha the power is close to 1 and the
  // subtraction would cost a float many of its digits.
  const double denominator = std::exp(alpha * std::log(static_cast<double>(current) / is)) - 1.0;
  // The denominator is zero at the set current and, for a positive alpha, negative below it: the
  // relay does not pick up there.
  if (denominator <= 0.0) return -1.0f;
  return static_cast<float>(tms * k / denominator);
}

float CurveTimeAt(const ElementSettings& s, float current) {
  const CurveSettings& c = s.settings;
  if (s.curve == ElementCurve::None) return -1.0f;
  if (s.curve == ElementCurve::PlainInverse)
    return InverseTime(c.timeMultiplier, c.setCurrent, s.iec.k, s.iec.alpha, current);
  if (c.setCurrent <= 0.0f || c.timeMultiplier <= 0.0f) return -1.0f;
  // The formula curves may give a finite time at or below the set current; the relay does
  // not operate there.
  if (s.curve == ElementCurve::Pgq && current <= c.setCurrent) return -1.0f;
  float time = -1.0f;
  float at = current;
  Evaluate(s, CurveDirection::Time, at, time);
  return time;
}

float CurveCurrentAt(const ElementSettings& s, float time) {
  // The plain inverse curve has no backward reading here, and a definite-time element has no
  // curve.
  if (!IsSettingCurve(s.curve)) return -1.0f;
  float current = -1.0f;
  float at = time;
  Evaluate(s, CurveDirection::Current, current, at);
  return current;
}

float MinimumOperatingCurrent(const ElementSettings& s) {
  const float is = s.settings.setCurrent;
  const float factor = std::max(s.settings.factor, 1.0f);
  switch (s.curve) {
    case ElementCurve::Pgq:
    case ElementCurve::Recloser:
      return factor > kLargestStartFactor ? is : factor * is;
    case ElementCurve::UserDefined:
      // The user table multiplies its first multiple by the factor, while the electromechanical
      // curve takes the larger of the two: Is 100, first multiple 1.5 and factor 2 give 300 here
      // and 200 there.
      return is * UserFirstMultiple(s) * factor;
    case ElementCurve::Electromechanical: {
      const CurveSettings& c = s.settings;
      return is * std::max(EMCurveFirstPoint(c.group, c.curve, c.timeMultiplier).multiple, factor);
    }
    case ElementCurve::PlainInverse:
      return is;
    case ElementCurve::None:
      break;
  }
  return 0.0f;
}

float ElementOperatingTime(const ElementSettings& s, float current, ElementParts parts) {
  float definite = -1.0f;
  if (parts.definite) {
    for (const DefiniteStage& stage : s.stages) {
      // A stage with a pickup but no delay still took part in the ranking and is skipped only now.
      if (!(stage.pickup > 0.0f && stage.delay > 0.0f)) continue;
      if (parts.abovePickup ? current > stage.pickup : current >= stage.pickup) {
        definite = stage.delay;
        // The stages come by falling pickup, so the first hit is the highest one reached: with
        // 1000 A at 0.1 s and 500 A at 0.5 s, 700 A gives 0.5 s.
        break;
      }
    }
  }
  if (definite > 0.0f) return definite;
  if (!parts.inverse) return -1.0f;

  float inverse = CurveTimeAt(s, current);
  if (!Operates(inverse)) return -1.0f;
  // Raised before the start check, which therefore looks up the current for the raised time, not
  // for the curve's own.
  if (IsSettingCurve(s.curve) && inverse < s.minTime) inverse = s.minTime;
  return StartCurrentChecked(s, inverse);
}

float StartCurrentChecked(const ElementSettings& s, float time) {
  if (!Operates(time)) return -1.0f;
  if (!IsSettingCurve(s.curve) || s.settings.factor < 1.0f) return time;
  // The curve's start, where a start factor or start time is set: the current that belongs
  // to this time must reach the element's minimum operating current.
  const float onCurve = CurveCurrentAt(s, time);
  // A curve with no current for this time (0 or below) lets the time stand. Otherwise 800 A on the
  // curve against a minimum of 900 A gives -1, and exactly 900 A passes.
  return onCurve > 0.0f && onCurve < MinimumOperatingCurrent(s) ? -1.0f : time;
}

}  // namespace netprot
