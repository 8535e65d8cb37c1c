/*
 * Turns the current picked on the chart into a curve's operating time, and two such times into
 * display texts. CurveOfText resolves a typed identifier to a relay and element. TimeOfCurve then
 * converts the current into that relay's setting unit and voltage, applies the plane factor and
 * evaluates the element's settings with the curve parts in use. TimeDiffResultTexts formats a pair
 * of times and their difference. The functions share no state, so the two curves can be worked out
 * in either order.
 */
#include "protection/chart/time_difference.h"

#include <algorithm>
#include <cmath>

#include "model/component/component.h"
#include "model/kinds/relays.h"
#include "model/relays/ct_data.h"
#include "model/text/compact_number_text.h"
#include "overcurrent/relay_group_members.h"

namespace netprot {

namespace {

bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

constexpr float kTimeDiffSqrt3 = 1.7320508f;
constexpr float kTimeDiffOneOverSqrt3 = 0.57735f;

// The quantity an element stands for: 1 phase, 2 residual, 3 negative sequence.
int ElementQuantity(const TComp& relay, int element) {
  const SlotRelay facts = SlotRelayOf(relay);
  if (facts.kind == SlotRelay::Kind::Pq) return element;
  // Elements come in pairs for one quantity: 1 and 2 give 1, 3 and 4 give 2, 5 and 6 give 3.
  if (facts.kind == SlotRelay::Kind::Rc) return (element + 1) / 2;
  return 1;
}

// The group of a plain relay as one element: the definite-time relays' stages, largest
// pickup first, and the inverse-time relay's curve.
ElementSettings PlainGroupSettings(TComp& relay) {
  ElementSettings s;
  const RelayGroupMembers group = FindRelaysOfGroup(relay);
  std::vector<TComp*> members = group.relays;
  // A relay outside any group still has to give its own settings, so it stands as a group of one.
  if (members.empty()) members.push_back(&relay);
  if (members.size() > 20) members.resize(20);
  for (TComp* r : members) {
    const ElementSettings own = RelayElementParams(*r, 1);
    s.stages.insert(s.stages.end(), own.stages.begin(), own.stages.end());
    // If several members have an inverse curve, the last one in group order wins, while the
    // definite stages accumulate.
    if (own.curve == ElementCurve::PlainInverse) {
      s.curve = own.curve;
      s.settings = own.settings;
      s.iec = own.iec;
    }
  }
  // Stable, so stages with equal pickups keep the group's order.
  std::stable_sort(s.stages.begin(), s.stages.end(),
                   [](const DefiniteStage& a, const DefiniteStage& b) { return a.pickup > b.pickup; });
  return s;
}

}  // namespace

int CurveNumberOfText(std::string_view text) {
  if (text.empty() || !IsDigitChar(text[0])) return 0;
  int n = text[0] - '0';
  // Both digits are taken before the range test, so "17" gives 0 rather than 1, and "160" gives
  // 16.
  if (text.size() >= 2 && IsDigitChar(text[1])) n = n * 10 + (text[1] - '0');
  return n >= 1 && n <= 16 ? n : 0;
}

TimeDiffCurve CurveOfText(std::string_view text, const std::vector<CurveIdentifier>& identifiers,
                          const RelaySlots& slots) {
  const int n = CurveNumberOfText(text);
  if (n == 0) return {};
  for (const CurveIdentifier& id : identifiers) {
    if (id.number != n) continue;
    // The first entry with the number decides: if its slot is empty the result is no curve, and
    // later entries are not tried.
    const ComponentKey& relay = slots.At(id.slot).relay;
    if (relay.Empty() || id.element <= 0) return {};
    return {relay, id.element};
  }
  return {};
}

float ChartCurrentInSettingUnit(const TComp& relay, float current, float commonVoltage) {
  const CTData ct = GetFeedingCTData(relay);
  if (ct.settingMode == 1)
    current /= ct.ratio;
  else if (ct.settingMode == 2)
    current /= ct.secondary * ct.ratio;
  const TComp* transformer = relay.GetipComp();
  const float u = transformer != nullptr ? transformer->Results().GetVoltlev() : 0.0f;
  // Same power at another voltage: 100 A at a common voltage of 110 becomes 550 A at 20.
  if (u > 0.0f && commonVoltage > 0.0f) current = current * commonVoltage / u;
  return current;
}

float PlaneFactor(const TComp& relay, int element, EditionPlane plane) {
  const int q = ElementQuantity(relay, element);
  if (plane == EditionPlane::Phase && q == 3) return kTimeDiffSqrt3;
  if (plane == EditionPlane::NegativeSequence && (q == 1 || q == 2)) return kTimeDiffOneOverSqrt3;
  return 1.0f;
}

ElementParts ElementShowParts(const TComp& relay, int element) {
  const SlotRelay facts = SlotRelayOf(relay);
  float show = 1.0f;
  if (facts.kind == SlotRelay::Kind::Pq) show = relay.GetPar(PgqElementSlots(element).showCurve);
  if (facts.kind == SlotRelay::Kind::Rc) show = relay.GetPar(RecloserElementSlots(element).showCurve);
  // The setting is stored as a float, hence the rounding. Relays of other kinds keep the initial
  // 1, which means both parts.
  const long mode = std::lrint(show);
  return {mode == 1 || mode == 2, mode == 1 || mode == 3};
}

std::string CurvePartText(ElementParts parts) {
  if (parts.inverse && parts.definite) return "complete curve";
  if (parts.inverse) return "only inv. time";
  if (parts.definite) return "only def.time";
  return "no curve";
}

CurveTime TimeOfCurve(TComp& relay, int element, float chartCurrent, float commonVoltage, EditionPlane plane,
                      std::optional<ElementParts> parts) {
  float current = ChartCurrentInSettingUnit(relay, chartCurrent, commonVoltage);
  current *= PlaneFactor(relay, element, plane);
  CurveTime r;
  // A stage picks up above its pickup, as in the settings grids' activation test.
  if (SlotRelayOf(relay).kind == SlotRelay::Kind::Simple) {
    // A plain relay is evaluated as its whole group, so `parts` has no influence here.
    r.time = ElementOperatingTime(PlainGroupSettings(relay), current, {.abovePickup = true});
    r.part = CurvePartText({});
    return r;
  }
  ElementParts used = parts.value_or(ElementShowParts(relay, element));
  // Set after the choice of parts, so that it also holds for parts handed in by the caller.
  used.abovePickup = true;
  r.time = ElementOperatingTime(RelayElementParams(relay, element), current, used);
  r.part = CurvePartText(used);
  return r;
}

TimeDiffTexts TimeDiffResultTexts(float timeA, float timeB) {
  // The difference is signed, A minus B: 0.5 s and 0.8 s give -0.3 s.
  const bool a = Operates(timeA), b = Operates(timeB);
  return {a ? FloatToText3Comma(timeA) : "out of range", b ? FloatToText3Comma(timeB) : "out of range",
          a && b ? FloatToText3Comma(timeA - timeB) : "***"};
}

}  // namespace netprot
