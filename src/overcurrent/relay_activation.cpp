// The operating time of a relay group's elements after a fault calculation.

#include <string>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/relays.h"
#include "model/relays/ct_data_record.h"
#include "model/relays/distance_relay_pin.h"
#include "model/results/calculation_codes.h"
#include "model/results/warning_lists.h"
#include "model/text/number_text.h"
#include "overcurrent/ct_time_series.h"
#include "overcurrent/directional.h"
#include "overcurrent/relay_group.h"
#include "overcurrent/series_trip.h"

namespace netprot {

namespace {

// The next stage's delay when there is none.
constexpr float kNoNextStageDelay = 100.0f;
// The three texts are seven characters wide, to line up with the times formatted to width 7.
constexpr char kNoTimeText[] = "   ----";
constexpr char kReverseText[] = "      R";
constexpr char kUndecidedText[] = "      ?";

// The link is the one FindCurrTrafos stored on the relay; null when the group has no transformer.
CompHandle LinkedCT(CompHandle relay) { return relay != nullptr ? relay->GetipComp() : nullptr; }

// An element without a directional slot reads as 0, which Direction treats as non-directional.
float DirectionalSetting(const TComp& relay, RelayGroupKind kind, int e) {
  const RelayElementSlots slots = kind == RelayGroupKind::Pgq ? PgqElementSlots(e) : RecloserElementSlots(e);
  return slots.directional > 0 ? relay.GetPar(slots.directional) : 0.0f;
}

std::string WithoutFilterMark(std::string caption) {
  if (!caption.empty() && caption.back() == kFilterMark) caption.pop_back();
  return caption;
}

}  // namespace

// The single-solution path: one current per element, taken from the stored results of the
// measuring relay's transformer, is put through stages and curve together. The transformer goes
// back through resultCT, so that the caller writes the outcome where the current was read.
float TRelGroup::DirectActivation(int e, CompHandle& resultCT) {
  const CompHandle relay = MeasuringRelay();
  resultCT = LinkedCT(relay);
  const float current = ElementCurrentFromResults(resultCT, CurrentKindOfElement(kind_, e),
                                                  resultCT != nullptr ? GetCTData(*resultCT) : CTData{});
  return ElementOperatingTime(Settings(e), current);
}

// Walks the definite stages in slot order against a current that changes with time, and returns
// the first trip found. If no stage trips, the inverse curve decides, and it is told the pickup
// and delay of the last usable stage.
float TRelGroup::SeriesActivation(int e, CompHandle& resultCT) {
  const ElementCurrentKind kind = CurrentKindOfElement(kind_, e);
  const float negativeFactor = NegativeSequenceFactor(set_);
  float lastPickup = 0.0f, lastDelay = 0.0f;
  CompHandle visited = nullptr;
  for (int slot = 1; slot <= ndtrel_; ++slot) {
    visited = GetRpoint(slot);
    const DefiniteStage stage = GetCurrTime(slot, e);
    // A stage without both a pickup and a delay is not set; it must not overwrite the last usable
    // stage, which the curve needs below.
    if (!(stage.pickup > 0.0f && stage.delay > 0.0f)) continue;
    lastPickup = stage.pickup;
    lastDelay = stage.delay;
    const CompHandle ct = LinkedCT(visited);
    resultCT = ct;
    float current = 0.0f;
    if (ct != nullptr) {
      const CTStep step = CTStepAtTime(ct, stage.delay, 1.0f);
      current = ElementCurrentOf(RelaySideMagnitudes(step, GetCTData(*ct), negativeFactor), kind);
    }
    // The current at the very moment the delay ends decides, so a fault current that has decayed
    // below the pickup by then does not trip the stage here.
    if (current >= stage.pickup) return stage.delay;
    // The search for a later crossing stops where the next stage takes over. With stages of 500 A
    // at 0.1 s and 200 A at 0.5 s, a current of 450 A at 0.1 s is searched for a crossing of 500 A
    // up to 0.5 s; then the 200 A stage gets its turn.
    const DefiniteStage next = slot < ndtrel_ ? GetCurrTime(slot + 1, e) : DefiniteStage{};
    const float nextDelay = next.pickup > 0.0f && next.delay > 0.0f ? next.delay : kNoNextStageDelay;
    if (ct != nullptr) {
      const float crossing = DefiniteStageCrossingTime(ct, kind, stage.pickup, stage.delay, nextDelay);
      if (crossing > 0.0f) return crossing;
    }
  }
  // No stage tripped: the result belongs to the transformer of the last slot visited, or of the
  // curve's relay when there was none.
  resultCT = LinkedCT(visited != nullptr ? visited : invTpoint_);
  if (invTpoint_ == nullptr) return -1.0f;
  // As with a single solution, a trip where the curve's current lies below the start
  // current is none: a machine's fault current decaying below it trips nothing.
  const ElementSettings settings = Settings(e);
  return StartCurrentChecked(settings,
                             InverseTimeFromSeries(settings, invTpoint_->GetipComp(), kind, lastPickup, lastDelay));
}

// Gives true for forward, false for reverse and no value for undecided. Only the calculation with
// machines can yield the last two.
std::optional<bool> TRelGroup::Direction(int e) {
  if (kind_ == RelayGroupKind::Plain) return true;
  const CompHandle relay = GetRpoint(1);
  if (relay == nullptr) return true;
  const float directional = DirectionalSetting(*relay, kind_, e);
  if (set_.Calculation().faultMethod == FaultMethodCode::SuperpositionWithMachines) {
    if (directional == 0.0f) return true;
    // Without a voltage the decision would be made of 0 V: none, and the messages say why.
    if (DirectionalElementsMeasureNoVoltage(*relay)) {
      SayOnce(*relay, NoDirectionVoltageMessage(*relay));
      return std::nullopt;
    }
    return FaultInRelayDirection(*relay, SettingRelayDirection(*relay, e)).inDirection;
  }
  // A single fault solution holds no direction: the element counts as forward.
  if (directional > 0.0f)
    set_.Warnings().Add(WarningKind::DirectionalityNotInUse, WithoutFilterMark(relay->GetLabel().Caption()));
  return true;
}

// Stores the element's time and text on the transformer, which has three places for times: phase,
// residual and negative sequence. A P/G/Q relay uses one element per place, a recloser a pair (1
// and 2, 3 and 4, 5 and 6). Elements must come in ascending order, since element 1 clears the
// times and an even recloser element is compared with its partner's stored time.
void TRelGroup::WriteCTResults(CompHandle ct, int e, float time) const {
  if (ct == nullptr) return;
  const bool pq = isPQrelay(), rc = isRCrelay();
  std::array<float, 3>& times = ct->Results().Overcurrent().times;
  if (e == 1) {
    // The first element starts the transformer's times afresh.
    times = {time, 0.0f, 0.0f};
  } else if ((pq && e == 2) || (rc && e == 3)) {
    times[1] = time;
  } else if ((pq && e == 3) || (rc && e == 5)) {
    times[2] = time;
  } else if (rc && (e == 2 || e == 4 || e == 6)) {
    // The pair's faster element.
    const float other = GetActTime(e - 1);
    // With 0.80 s for element 3 and 0.30 s for element 4, the index is 4 / 2 - 1 = 1 and times[1]
    // drops to 0.30. A partner that did not trip holds -1 and is replaced by any positive time.
    if (time > 0.0f && (other <= 0.0f || time < other)) times[static_cast<std::size_t>(e / 2 - 1)] = time;
  }

  const auto at = static_cast<std::size_t>(e - 1);
  std::string text = kNoTimeText;
  // Undecided is tested first, because such an element also has forward_ false and would otherwise
  // show as reverse.
  if (time > 0.0f) text = undecided_[at] ? kUndecidedText : forward_[at] ? FormatFixed(time, 7, 2) : kReverseText;
  if (e == 1)
    PutCompAcTime1P(*ct, std::move(text));
  else if ((pq && e == 2) || (rc && e == 3))
    PutCompAcTime1G(*ct, std::move(text));
  else if ((pq && e == 3) || (rc && e == 5))
    PutCompAcTime1Q(*ct, std::move(text));
  else if (rc && e == 2)
    PutCompAcTime2P(*ct, std::move(text));
  else if (rc && e == 4)
    PutCompAcTime2G(*ct, std::move(text));
  else if (rc && e == 6)
    PutCompAcTime2Q(*ct, std::move(text));
}

// Evaluates one element and publishes it. Time and direction are stored before the label row and
// the transformer's results are written, because both read them back from the group.
float TRelGroup::ActivationTime(int element) {
  const int e = ClampElement(element);
  const auto at = static_cast<std::size_t>(e - 1);
  actTime_[at] = -1.0f;
  CompHandle ct = nullptr;
  const bool series = set_.Calculation().faultMethod == FaultMethodCode::SuperpositionWithMachines;
  const float time = series ? SeriesActivation(e, ct) : DirectActivation(e, ct);
  actTime_[at] = Operates(time) ? time : -1.0f;
  const std::optional<bool> direction = Direction(e);
  forward_[at] = direction.value_or(false);
  undecided_[at] = !direction.has_value();
  TripLabelRow row = LabelRow(e);
  if (MarkedFastest(e)) row.colour = kFastestElementColour;
  ShowRelayTimeLabel(LabelledRelay(), row);
  WriteCTResults(ct, e, actTime_[at]);
  return actTime_[at];
}

CompHandle TRelGroup::GroupTransformer() const { return LinkedCT(GetRpoint(1)); }

// The mark is kept on the transformer, not in the group, so the relay's ID has to match as well as
// the element.
bool TRelGroup::MarkedFastest(int e) const {
  const CompHandle ct = GroupTransformer();
  const CompHandle labelled = LabelledRelay();
  if (ct == nullptr || labelled == nullptr) return false;
  const OvercurrentOutcome& outcome = ct->Results().Overcurrent();
  return outcome.fastestElement == e && outcome.fastestRelay == labelled->GetID();
}

void TRelGroup::ForgetFastest() {
  if (const CompHandle ct = GroupTransformer()) {
    ct->Results().Overcurrent().fastestRelay.clear();
    // Elements count from 1, so 0 matches none.
    ct->Results().Overcurrent().fastestElement = 0;
  }
}

void TRelGroup::MarkFastest(int element) {
  const int e = ClampElement(element);
  const CompHandle labelled = LabelledRelay();
  // Without a positive time there is nothing red to keep.
  const CompHandle ct = GroupTransformer();
  // The mark is stored only for an element that trips; otherwise an earlier one stays until
  // ForgetFastest.
  if (ct != nullptr && labelled != nullptr && GetActTime(e) > 0.0f) {
    ct->Results().Overcurrent().fastestRelay = labelled->GetID();
    ct->Results().Overcurrent().fastestElement = e;
  }
  // Every row is drawn again: the first one starts the label's picture afresh.
  for (int k = 1; k <= Elements(); ++k) {
    // The rows come from the stored times and directions; nothing is calculated again.
    TripLabelRow row = LabelRow(k);
    if (k == e) row.colour = kFastestElementColour;
    ShowRelayTimeLabel(labelled, row);
  }
}

// Runs upwards from element 1, the order WriteCTResults depends on, and notifies once, after the
// last element, if a relay of the group shows its result.
void TRelGroup::FindAndShowActTime() {
  for (int e = 1; e <= Elements(); ++e) ActivationTime(e);
  if (const CompHandle relay = pTimeShown()) set_.Events().results.Notify(ResultEvent::ComponentMoreResults, relay);
}

}  // namespace netprot
