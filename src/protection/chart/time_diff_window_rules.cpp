/*
 * Turns typed identifiers and a current into the two operating times and their difference, all
 * kept as texts in view_. An identifier is resolved through the chart's numbering to a relay key
 * and element in curves_, and TimeDifference then computes from those and the current source's
 * box. The relay is looked up through the chart at each use, so no component pointer is stored.
 * UpdateRelayIndex has to run after the chart renumbers its curves, because the boxes hold plain
 * numbers.
 */
#include "protection/chart/time_diff_window_rules.h"

#include <cmath>

#include "model/component/component.h"
#include "model/kinds/relays.h"
#include "model/text/number_text.h"
#include "overcurrent/relay_group_members.h"
#include "protection/chart/element_characteristic.h"
#include "protection/chart/relay_characteristic.h"
#include "protection/chart/time_current_chart.h"

namespace netprot {

namespace {

// The colour number of an element's "Color" setting when it lies in 1..16.
std::optional<float> ElementColourNumber(const TComp& relay, int element) {
  // Kinds other than Pq and Rc leave the index at 0, which the range check turns into no colour.
  const SlotRelay facts = SlotRelayOf(relay);
  float index = 0.0f;
  if (facts.kind == SlotRelay::Kind::Pq) index = relay.GetPar(PgqElementSlots(element).color);
  if (facts.kind == SlotRelay::Kind::Rc) index = relay.GetPar(RecloserElementSlots(element).color);
  // Only the check is rounded: 16.4 passes as 16, yet 16.4 itself is returned.
  const long i = std::lrint(index);
  if (i < 1 || i > 16) return std::nullopt;
  return index;
}

}  // namespace

TComp* TimeDiffWindowRules::Relay(Curve c) const { return chart_.Find(curves_[c].relay); }

bool TimeDiffWindowRules::InChart(const TimeDiffCurve& curve) const {
  return curve.Chosen() && chart_.slots.RelayInList(chart_.Find(curve.relay));
}

// A Simple relay takes its current transformer's colour, other kinds the element's own setting.
// The fallbacks differ: black for a relay no longer found, blue without a transformer, red without
// a usable colour number.
Color TimeDiffWindowRules::CurveColour(const TimeDiffCurve& curve) const {
  TComp* found = chart_.Find(curve.relay);
  if (found == nullptr) return clBlack;
  TComp& relay = *found;
  if (SlotRelayOf(relay).kind == SlotRelay::Kind::Simple) {
    const TComp* transformer = FindRelaysOfGroup(relay).transformer;
    if (transformer == nullptr) return clBlue;
    const int index = chart_.CtColorIndexOf(transformer);
    return index >= 0 && index < 10 ? CtChartColor(index) : clBlack;
  }
  const std::optional<float> number = ElementColourNumber(relay, curve.element);
  return number ? ChartColorNumber(*number) : clRed;
}

bool TimeDiffWindowRules::Compares(const TComp& relay, int element) const {
  for (const TimeDiffCurve& curve : curves_)
    if (curve.Chosen() && curve.relay.Of(&relay) && curve.element == element) return true;
  return false;
}

// Leaves the times and difference alone; callers must empty or recompute them.
void TimeDiffWindowRules::Forget(Curve c) {
  curves_[c] = {};
  view_.curveText[c].clear();
  view_.curveColour[c] = clBlack;
}

void TimeDiffWindowRules::CurveEditChange(Curve c, std::string_view text) {
  view_.curveText[c] = std::string(text);
  const TimeDiffCurve curve = CurveOfText(text, chart_.Identifiers(), chart_.slots);
  if (!curve.Chosen()) return;
  curves_[c] = curve;
  view_.curveColour[c] = CurveColour(curve);
  TimeDifference();
}

void TimeDiffWindowRules::CurrentEditChange(std::string_view text) {
  view_.currentText = std::string(text);
  if (view_.keyboard) TimeDifference();
}

void TimeDiffWindowRules::GraphCurrEditChange(std::string_view text) {
  view_.graphText = std::string(text);
  if (!view_.keyboard) TimeDifference();
}

// Nothing is recomputed here, so the times on show stay until the next edit that triggers a
// computation.
void TimeDiffWindowRules::KeyButClick() {
  view_.keyboard = true;
  view_.graphText.clear();
}

void TimeDiffWindowRules::GraphButClick() {
  view_.keyboard = false;
  view_.currentText.clear();
}

void TimeDiffWindowRules::ClearButClick() {
  for (Curve c : {A, B}) {
    Forget(c);
    view_.timeText[c].clear();
  }
  view_.currentText.clear();
  view_.differenceText.clear();
}

void TimeDiffWindowRules::FormActivate() {
  // The copy is needed: CurveEditChange overwrites this same string before it has finished reading
  // its text argument.
  for (Curve c : {A, B}) CurveEditChange(c, std::string(view_.curveText[c]));
}

// Current() reads the graph current back from this text, so its rounding reaches the times: in
// kiloamperes 1234 A becomes 1.23, computed as 1230 A.
std::string TimeDiffWindowRules::GraphCurrentText(float amperes, bool kiloAmperes) {
  return kiloAmperes ? FormatFixed(amperes / 1000.0f, 9, 2) : FormatFixed(amperes, 8, 1);
}

bool TimeDiffWindowRules::MouseCurrent(float amperes) {
  if (view_.keyboard) return false;
  std::string text = GraphCurrentText(amperes, kiloAmperes_);
  // Movements too small to alter the rounded text skip the computation.
  if (text == view_.graphText) return false;
  GraphCurrEditChange(text);
  return true;
}

void TimeDiffWindowRules::UpdateRelayIndex() {
  for (Curve c : {A, B}) {
    if (!curves_[c].Chosen()) continue;
    const CurveIdentifier* found = nullptr;
    // Matched by relay and element, since the number may have changed: a curve renumbered from 5
    // to 3 gets "3" in its box.
    for (const CurveIdentifier& id : chart_.Identifiers())
      if (chart_.slots.At(id.slot).relay == curves_[c].relay && id.element == curves_[c].element) found = &id;
    if (found != nullptr)
      view_.curveText[c] = std::to_string(found->number);
    else
      Forget(c);
  }
  TimeDifference();
}

void TimeDiffWindowRules::RemoveRelay(const TComp& component) {
  for (Curve c : {A, B})
    if (curves_[c].relay.Of(&component)) ClearCurve(c);
}

void TimeDiffWindowRules::ClearCompPointers() {
  for (Curve c : {A, B}) ClearCurve(c);
}

// Both times go, even though the other curve stays chosen, since results are shown only for a
// pair.
void TimeDiffWindowRules::ClearCurve(Curve c) {
  Forget(c);
  view_.timeText = {};
  view_.differenceText.clear();
}

std::optional<float> TimeDiffWindowRules::Current() const {
  const std::string& text = view_.keyboard ? view_.currentText : view_.graphText;
  const NumberCheck check = CheckNumberText(text);
  if (check.code != 0) return std::nullopt;
  const float current = ConvertNumberText(check.normalised);
  return kiloAmperes_ ? current * 1000.0f : current;
}

void TimeDiffWindowRules::TimeDifference() {
  // Must come first: the loop below dereferences Relay(c) without a check.
  for (Curve c : {A, B})
    if (curves_[c].Chosen() && !InChart(curves_[c])) Forget(c);
  if (!curves_[A].Chosen() || !curves_[B].Chosen()) {
    view_.timeText = {};
    view_.differenceText.clear();
    return;
  }
  const std::optional<float> current = Current();
  // An unreadable current keeps the previous results, unlike a missing curve, which empties them.
  if (!current) return;
  std::array<float, 2> times{};
  for (Curve c : {A, B}) {
    TComp& relay = *Relay(c);
    const int element = curves_[c].element;
    std::optional<ElementParts> parts;
    // Settings still being edited in the grid are passed along; for a Simple relay, or with no
    // callback set, parts stays empty.
    if (gridParts_ && SlotRelayOf(relay).kind != SlotRelay::Kind::Simple) parts = gridParts_(relay, element);
    const CurveTime t = TimeOfCurve(relay, element, *current, chart_.commonVoltage, chart_.options.plane, parts);
    times[c] = t.time;
    view_.hintText[c] = t.part;
  }
  const TimeDiffTexts texts = TimeDiffResultTexts(times[A], times[B]);
  view_.timeText = {texts.timeA, texts.timeB};
  view_.differenceText = texts.difference;
}

}  // namespace netprot
