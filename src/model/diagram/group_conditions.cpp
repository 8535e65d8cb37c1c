/*
 * Chooses a relay's parameter group from the breaker conditions stored with it, and keeps those
 * conditions consistent as breakers come and go. EvaluateRelayGroup asks the relay's changer,
 * whose GetGroup turns slots into -1, 0 or 1 and joins them group by group. Slots hold handles to
 * breakers and the evaluation dereferences them, so a breaker must be cleared from the slots
 * before it is destroyed. Slot and group numbers count from 1 and are range-checked before they
 * become array indexes.
 */
#include "model/diagram/group_conditions.h"

#include <cmath>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/diagram/diagram_events.h"
#include "model/kinds/connectors.h"
#include "model/relays/relay_ct_links.h"
#include "model/relays/relay_names.h"

namespace netprot {

namespace {

bool ValidSlot(int slot, int group) {
  return slot >= 1 && slot <= kConditionSlots && group >= 1 && group <= kConditionGroups;
}

// Slot 2 of group 3 gives (2 - 1) * 6 + 3 - 1 = 8, and slot 4 of group 6 the last index, 23. There
// is no range check here, so callers must pass ValidSlot first.
std::size_t SlotIndex(int slot, int group) {
  return static_cast<std::size_t>((slot - 1) * kConditionGroups + group - 1);
}

// Two slot values joined by AND; a left-out value leaves the other alone.
int JoinedHalf(int a, int b) {
  // The values are 0 or 1 here, so their product is the AND; -1 must not reach it, as -1 * -1
  // would count as met.
  if (a >= 0 && b >= 0) return a * b;
  if (a >= 0) return a;
  if (b >= 0) return b;
  return -1;
}

}  // namespace

bool BreakerClosed(const TComp& breaker) {
  const std::string& text = breaker.TypeText();
  return text == kWire || text == kBreaker2;
}

void TGroupChanger::InitRel(CompHandle relay, std::string id) {
  relay_ = relay;
  relayID_ = std::move(id);
  set_ = {};
}

void TGroupChanger::AddBreaker(TComp& breaker, int slot, int group, bool closed, bool active) {
  if (!ValidSlot(slot, group)) return;
  set_.entries[SlotIndex(slot, group)] = {&breaker, breaker.GetID(), closed, active};
  // Announced after the slot is written, so a listener that reads the slot finds the new
  // condition. A breaker without a diagram is stored unannounced.
  if (TCompSet* diagram = breaker.GetipSet()) diagram->Events().conditionBreakerAdded.Notify(group, slot, breaker);
}

// The group comes first here, unlike in AddBreaker, Cond and the setters. Both are ints, so
// swapped arguments compile.
void TGroupChanger::ClearBreaker(int group, int slot) {
  if (ValidSlot(slot, group)) set_.entries[SlotIndex(slot, group)] = {};
}

const GroupCondition& TGroupChanger::Cond(int slot, int group) const {
  // The result is a reference, so an out-of-range request needs an object that outlives the call.
  // Having no breaker, it evaluates as left out.
  static const GroupCondition kCleared;
  return ValidSlot(slot, group) ? set_.entries[SlotIndex(slot, group)] : kCleared;
}

void TGroupChanger::SetClosed(int slot, int group, bool closed) {
  if (ValidSlot(slot, group)) set_.entries[SlotIndex(slot, group)].closed = closed;
}

void TGroupChanger::SetActive(int slot, int group, bool active) {
  if (ValidSlot(slot, group)) set_.entries[SlotIndex(slot, group)].active = active;
}

bool TGroupChanger::OrGroup(int group) const {
  return group >= 1 && group <= kConditionGroups && set_.orGroup[static_cast<std::size_t>(group - 1)];
}

void TGroupChanger::SetOrGroup(int group, bool orJoined) {
  if (group >= 1 && group <= kConditionGroups) set_.orGroup[static_cast<std::size_t>(group - 1)] = orJoined;
}

int TGroupChanger::GetGroup() const {
  for (int g = 1; g <= kConditionGroups; ++g) {
    std::array<int, kConditionSlots> values{};
    for (int s = 1; s <= kConditionSlots; ++s) values[static_cast<std::size_t>(s - 1)] = ConditionValue(Cond(s, g));
    // The lowest met group wins. The test is > 0 because -1 means no active condition, 0 not met,
    // and an OR group can reach 2.
    if (GroupValue(values, OrGroup(g)) > 0) return g;
  }
  return 1;
}

void TGroupChanger::ForgetComps(const std::unordered_set<const TComp*>& gone) {
  for (GroupCondition& condition : set_.entries)
    if (condition.breaker != nullptr && gone.contains(condition.breaker)) condition = {};
}

void TGroupChanger::ClearBreakerEverywhere(const TComp& breaker) {
  for (GroupCondition& condition : set_.entries)
    if (condition.breaker == &breaker) condition = {};
}

int ConditionValue(const GroupCondition& condition) {
  // The null test has to come first, because BreakerClosed dereferences the breaker.
  if (condition.breaker == nullptr || !condition.active) return -1;
  // An open breaker with `closed` false compares false == false and gives 1; the same breaker with
  // `closed` true gives 0.
  return BreakerClosed(*condition.breaker) == condition.closed ? 1 : 0;
}

int GroupValue(const std::array<int, kConditionSlots>& values, bool orJoined) {
  const int first = JoinedHalf(values[0], values[1]);
  const int second = JoinedHalf(values[2], values[3]);
  // With values {1, -1, 0, -1} the halves are 1 and 0: OR gives 1 + 0 = 1, met, while AND gives 1
  // * 0 = 0.
  if (first >= 0 && second >= 0) return orJoined ? first + second : first * second;
  if (first >= 0) return first;
  if (second >= 0) return second;
  return -1;
}

TGroupChanger& GetGroupChanger(TComp& relay) {
  if (TGroupChanger* changer = relay.GroupChanger()) return *changer;
  TGroupChanger& changer = relay.MakeGroupChanger();
  // The ID is taken once, at creation, and is the one later written to the file; a changer that
  // already exists is returned without being bound again.
  changer.InitRel(&relay, relay.GetID());
  return changer;
}

int EvaluateRelayGroup(const TComp& relay) {
  if (!IsGroupRelayName(relay.GetName()) || GetAutoManMode(relay) != 'A') return 0;
  const TGroupChanger* changer = relay.GroupChanger();
  return changer != nullptr ? changer->GetGroup() : 1;
}

int CurrentRelayGroup(const TComp& relay) {
  // Rounding makes a stored 2.9999 group 3, where a plain cast would give 2.
  return static_cast<int>(std::lround(relay.GetPar(GetGroupIndexParam(relay).number)));
}

void ClearBreakerFromConditions(TComp& breaker) {
  TCompSet* diagram = breaker.GetipSet();
  if (diagram == nullptr) return;
  for (CompHandle relay : diagram->Lists().components)
    if (TGroupChanger* changer = relay->GroupChanger(); changer != nullptr && IsGroupRelayName(relay->GetName()))
      changer->ClearBreakerEverywhere(breaker);
}

bool ClearAllConditions(TCompSet& diagram) {
  bool cleared = false;
  for (CompHandle relay : diagram.Lists().components) {
    if (!IsGroupRelayName(relay->GetName()) || relay->GroupChanger() == nullptr) continue;
    relay->FreeGroupChanger();
    cleared = true;
  }
  return cleared;
}

int ReadConditionDigit(std::string_view line) {
  // The size test guards the access to the fourth character. "]3 2" gives 2, "]3 " gives 0, and
  // "]1 12" gives 1 because one digit is read.
  if (line.size() < 4 || line[3] < '0' || line[3] > '9') return 0;
  return line[3] - '0';
}

}  // namespace netprot
