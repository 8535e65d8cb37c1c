/*
 * Holds the relays of one overcurrent group in numbered slots and derives from them the stage
 * order, the smallest pickup, the transformer they measure on and the rows of the trip label.
 * Definite-time stages fill the slots from the front and are counted in ndtrel_; the relay with
 * the inverse curve goes to the back and is kept in invTpoint_. Relays are added first; then
 * ActCurrents, for a relay with several elements, or SortActCurrents, for separate plain relays,
 * settles the order that GetCurrTime and Settings read. FindControlNode has to run before
 * FindCurrTrafos, which links the relays to their transformer.
 */
#include "overcurrent/relay_group.h"

#include <algorithm>
#include <string>

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/diagram/diagram.h"
#include "model/kinds/relays.h"
#include "model/relays/relay_ct_links.h"
#include "overcurrent/current_transformer_set.h"
#include "overcurrent/user_point_table.h"

namespace netprot {

namespace {

constexpr char kTooManyInverseRelays[] = "too many inverse-time relays";

bool IsPlainInverse(const TComp& relay) { return IsInverseTimeRelayType(relay.GetName()); }

// Zero or less means "not set" and never wins: 0 and 300 give 300, 400 and 300 give 300, and two
// unset values give 0.
float SmallerPositive(float a, float b) {
  if (a > 0.0f && b > 0.0f) return std::min(a, b);
  if (a > 0.0f) return a;
  return b > 0.0f ? b : 0.0f;
}

RelayElementSlots SlotsOf(RelayGroupKind kind, int element) {
  return kind == RelayGroupKind::Pgq ? PgqElementSlots(element) : RecloserElementSlots(element);
}

}  // namespace

// Two cursors start at opposite ends, slot 1 and slot n. The size has to cover the relays to be
// added, as neither cursor checks whether the other has already taken a slot. With size 0 both
// stay at 0 and the Put methods ignore their relay.
TRelGroup::TRelGroup(TCompSet& set, int size, RelayGroupKind kind) : set_(set), kind_(kind) {
  const int n = std::max(size, 0);
  slots_.assign(static_cast<std::size_t>(n), nullptr);
  backIndex_ = n;
  frontIndex_ = n > 0 ? 1 : 0;
}

int TRelGroup::Elements() const {
  switch (kind_) {
    case RelayGroupKind::Pgq:
      return kPgqElements;
    case RelayGroupKind::Recloser:
      return kRecloserElements;
    case RelayGroupKind::Plain:
      break;
  }
  return 1;
}

// A number out of range becomes element 1, not the nearest valid one.
int TRelGroup::ClampElement(int e) const { return e >= 1 && e <= Elements() ? e : 1; }

// Sorts a relay in by its type name. The first inverse-time relay supplies the group's curve; a
// further one is reported and still gets a slot at the back. A relay of another type becomes the
// curve's relay if there is none yet, and otherwise counts as a stage, so adding the same relay
// again reserves one more stage slot.
void TRelGroup::AddRelay(CompHandle relay) {
  if (relay == nullptr) return;
  if (IsPlainInverse(*relay)) {
    if (invTpoint_ == nullptr)
      invTpoint_ = relay;
    else
      set_.Events().messageBox.Notify(kTooManyInverseRelays);
    PutBackwRpoint(relay);
  } else if (relay->GetName() == kRelay) {
    PutNextRpoint(relay);
    ++ndtrel_;
  } else if (invTpoint_ == nullptr) {
    invTpoint_ = relay;
    PutBackwRpoint(relay);
  } else {
    PutNextRpoint(relay);
    ++ndtrel_;
  }
}

void TRelGroup::PutNextRpoint(CompHandle relay) {
  if (frontIndex_ < 1 || frontIndex_ > Size()) return;
  slots_[static_cast<std::size_t>(frontIndex_ - 1)] = relay;
  ++frontIndex_;
}

void TRelGroup::PutBackwRpoint(CompHandle relay) {
  if (backIndex_ < 1 || backIndex_ > Size()) return;
  slots_[static_cast<std::size_t>(backIndex_ - 1)] = relay;
  --backIndex_;
}

void TRelGroup::PutRpoint(int slot, CompHandle relay) {
  if (slot >= 1 && slot <= Size()) slots_[static_cast<std::size_t>(slot - 1)] = relay;
}

CompHandle TRelGroup::GetRpoint(int slot) const {
  return slot >= 1 && slot <= Size() ? slots_[static_cast<std::size_t>(slot - 1)] : nullptr;
}

// Besides returning the smallest pickup, it stores the element's stage order, which GetCurrTime
// needs later.
float TRelGroup::PQMinMaxCur(int element, const std::array<float, 4>& pickups) {
  const StageRanking ranking = RankStages(pickups);
  if (element >= 1 && element <= 6) stageOrder_[static_cast<std::size_t>(element - 1)] = ranking.order;
  return ranking.smallestPickup;
}

const StageOrderEntries& TRelGroup::StageOrder(int element) const {
  return stageOrder_[static_cast<std::size_t>(std::clamp(element, 1, 6) - 1)];
}

// Prepares a relay whose elements and stages all sit in its own settings. It expects that relay in
// slot 1 and leaves the stage orders and the smallest pickup behind.
void TRelGroup::ActCurrents() {
  const CompHandle relay = GetRpoint(1);
  minActCurr_ = 0.0f;
  if (relay == nullptr) {
    for (StageOrderEntries& order : stageOrder_) order[0] = 0;
    return;
  }
  for (int e = 1; e <= Elements(); ++e) {
    const RelayElementSlots slots = SlotsOf(kind_, e);
    float is = relay->GetPar(slots.setCurrent);
    if (relay->GetName() == kUserDefinedRelay) {
      const ElementSettings s = RelayElementParams(*relay, e);
      // A user-defined curve starts at its first point, given as a multiple of the set current:
      // 100 A with a first point at 1.5 starts at 150 A.
      const UserPointTable table(s.userPoints, s.userMarkedPoint);
      is *= UserCurveFirstPoint(&table).current;
    }
    std::array<float, 4> pickups{};
    for (int k = 0; k < kDefiniteStages; ++k) pickups[static_cast<std::size_t>(k)] = relay->GetPar(slots.pickup[k]);
    const float elementMinimum = SmallerPositive(PQMinMaxCur(e, pickups), is);
    // An element whose curve is not shown does not lower the group's minimum, but its stage order
    // has been stored all the same.
    if (relay->GetPar(slots.showCurve) != 0.0f) minActCurr_ = SmallerPositive(minActCurr_, elementMinimum);
  }
  // One relay serves every stage, so it is entered in each stage slot; the slot number then picks
  // the stage within the element's order.
  for (int slot = 1; slot <= ndtrel_; ++slot) PutRpoint(slot, relay);
}

// Orders separate definite-time relays by falling pickup, so slot 1 holds the highest, and finds
// the smallest pickup including the curve's start current.
void TRelGroup::SortActCurrents() {
  // ndtrel_ also counts a relay that found no free slot, hence the limit to the real size.
  const int n = std::min(ndtrel_, Size());
  float definiteMinimum = 0.0f;
  if (n == 1 && slots_[0] != nullptr) {
    definiteMinimum = slots_[0]->GetPar(RelayPar::I0);
  } else if (n > 1) {
    std::vector<int> rank(static_cast<std::size_t>(n), 0);
    const auto pickup = [&](int k) {
      const CompHandle r = slots_[static_cast<std::size_t>(k)];
      return r != nullptr ? r->GetPar(RelayPar::I0) : 0.0f;
    };
    // Each pair raises the rank of its smaller pickup, and of the later relay on a tie, so the
    // ranks are distinct. Pickups 200, 500, 500 get ranks 2, 0, 1 and end up as 500, 500, 200 with
    // the equal ones in their old order.
    for (int i = 0; i < n; ++i)
      for (int j = i + 1; j < n; ++j) ++rank[static_cast<std::size_t>(pickup(i) < pickup(j) ? i : j)];
    std::vector<CompHandle> sorted(static_cast<std::size_t>(n), nullptr);
    for (int i = 0; i < n; ++i) {
      sorted[static_cast<std::size_t>(rank[static_cast<std::size_t>(i)])] = slots_[static_cast<std::size_t>(i)];
      definiteMinimum = SmallerPositive(definiteMinimum, pickup(i));
    }
    // Only the first n slots are rewritten; relays placed from the back beyond them keep their
    // slots.
    std::copy(sorted.begin(), sorted.end(), slots_.begin());
  }
  minActCurr_ = invTpoint_ != nullptr ? SmallerPositive(definiteMinimum, invTpoint_->GetPar(InverseRelayPar::Is))
                                      : definiteMinimum;
}

// Finds the plain relay drawn furthest right. On equal positions the lower slot stays, and the
// found flag lets the first relay count even at a negative position. Other kinds use slot 1.
void TRelGroup::FindRightmost() {
  rightmost_ = 1;
  if (kind_ != RelayGroupKind::Plain) return;
  int right = 0;
  bool found = false;
  for (int slot = 1; slot <= Size(); ++slot) {
    const CompHandle r = GetRpoint(slot);
    if (r == nullptr || (found && r->Left() <= right)) continue;
    right = r->Left();
    rightmost_ = slot;
    found = true;
  }
}

void TRelGroup::FindControlNode() {
  const CompHandle first = GetRpoint(1);
  // -1 marks a group without a first relay; FindCurrTrafos then skips the search by node.
  controlNode_ = first != nullptr ? PinNode(*first, 1) : -1;
}

void TRelGroup::FindCurrTrafos(const TCurrT* cts) {
  ctPoint_ = nullptr;
  std::vector<CompHandle> listed;
  if (cts != nullptr)
    for (int i = 1; i <= cts->GetNumber(); ++i) listed.push_back(cts->GetCTpoint(i));
  // A relay with settings windows measures the voltage at its pin; it hangs on the
  // transformer its current lead meets. Plain relays are on its secondary terminal's node.
  const CompHandle first = GetRpoint(1);
  if (kind_ != RelayGroupKind::Plain && first != nullptr) {
    ctPoint_ = HookedTransformer(*first, listed, ScanOrder::FirstToLast);
  } else if (controlNode_ != -1) {
    const auto onControlPin = [this](CompHandle ct) { return ct != nullptr && PinNode(*ct, 3) == controlNode_; };
    const auto found = std::find_if(listed.begin(), listed.end(), onControlPin);
    if (found != listed.end()) ctPoint_ = *found;
  }
  // The link is written even when no transformer was found, which clears an older one.
  for (const CompHandle relay : slots_)
    if (relay != nullptr) relay->PutipComp(ctPoint_);
}

// In a plain group each slot is a relay with its own pickup and delay. In the other kinds the slot
// is a place in the element's stage order, so ActCurrents must have run before.
DefiniteStage TRelGroup::GetCurrTime(int slot, int element) const {
  const CompHandle relay = GetRpoint(slot);
  if (relay == nullptr) return {};
  if (kind_ == RelayGroupKind::Plain) return {relay->GetPar(RelayPar::I0), relay->GetPar(RelayPar::T)};
  const int e = ClampElement(element);
  const RelayElementSlots slots = SlotsOf(kind_, e);
  std::array<float, 4> pickups{}, delays{};
  for (int k = 0; k < kDefiniteStages; ++k) {
    pickups[static_cast<std::size_t>(k)] = relay->GetPar(slots.pickup[k]);
    delays[static_cast<std::size_t>(k)] = relay->GetPar(slots.delay[k]);
  }
  return StageOfEntry(StageOrder(e), slot, pickups, delays);
}

ElementSettings TRelGroup::Settings(int element) const {
  const int e = ClampElement(element);
  ElementSettings s;
  if (kind_ != RelayGroupKind::Plain) {
    if (const CompHandle relay = GetRpoint(1)) s = RelayElementParams(*relay, e);
  } else if (invTpoint_ != nullptr) {
    s = RelayElementParams(*invTpoint_, 1);
  }
  // The stages are replaced by the group's own, in slot order, so that the curve and the separate
  // stage relays are evaluated as one element.
  s.stages.clear();
  for (int slot = 1; slot <= ndtrel_; ++slot) s.stages.push_back(GetCurrTime(slot, e));
  return s;
}

// The last stage slot is taken, which after SortActCurrents holds the smallest pickup; without
// stages it is the curve's relay.
CompHandle TRelGroup::MeasuringRelay() const {
  if (ndtrel_ > 0)
    if (const CompHandle relay = GetRpoint(ndtrel_)) return relay;
  return invTpoint_;
}

float TRelGroup::GetActTime(int element) const { return actTime_[static_cast<std::size_t>(ClampElement(element) - 1)]; }

// Outside 1..6 an element counts as forward and, in isUndecided, as decided.
bool TRelGroup::isForwrd(int element) const {
  return element < 1 || element > 6 || forward_[static_cast<std::size_t>(element - 1)];
}

bool TRelGroup::isUndecided(int element) const {
  return element >= 1 && element <= 6 && undecided_[static_cast<std::size_t>(element - 1)];
}

TripLabelRow TRelGroup::LabelRow(int element) const {
  const int e = ClampElement(element);
  TripLabelRow row;
  row.element = e;
  row.forward = isForwrd(e);
  row.undecided = isUndecided(e);
  row.time = GetActTime(e);
  // A plain relay has a single element, so its row keeps the default letter and colour.
  if (kind_ == RelayGroupKind::Plain) return row;
  switch (CurrentKindOfElement(kind_, e)) {
    case ElementCurrentKind::Phase:
      row.letter = "P";
      row.colour = kPhaseElementColour;
      break;
    case ElementCurrentKind::Residual:
      row.letter = "G";
      row.colour = kResidualElementColour;
      break;
    case ElementCurrentKind::NegativeSequence:
      row.letter = "Q";
      row.colour = kNegativeElementColour;
      break;
  }
  return row;
}

// Null when no relay of the group shows its result, in which case FindAndShowActTime sends no
// notice. A plain group gives the first such relay in slot order.
CompHandle TRelGroup::pTimeShown() const {
  if (kind_ != RelayGroupKind::Plain) {
    const CompHandle relay = GetRpoint(1);
    return relay != nullptr && relay->Results().ResultShown2() ? relay : nullptr;
  }
  for (const CompHandle relay : slots_)
    if (relay != nullptr && relay->Results().ResultShown2()) return relay;
  return nullptr;
}

}  // namespace netprot
