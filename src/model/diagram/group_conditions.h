#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_set>

#include "model/component/comp_handle.h"

namespace netprot {

class TComp;
class TCompSet;

// Parameter-group conditions: a relay in automatic mode takes the first of its six groups
// whose breaker conditions are met. Each group has four slots; the active conditions of
// slots 1 and 2 are joined by AND, those of slots 3 and 4 too, and the two halves by AND
// or OR as the group says. Empty and inactive slots are left out, a group without any
// active condition is never met, and when no group is met the relay takes group 1.

inline constexpr int kConditionSlots = 4;
inline constexpr int kConditionGroups = 6;

// One condition slot. A cleared slot has no breaker, an empty ID, closed and inactive.
struct GroupCondition {
  CompHandle breaker = nullptr;  // none: an empty slot
  std::string breakerID;         // the breaker's ID when it was put in; the file keeps it
  bool closed = true;            // the position asked for
  bool active = false;           // the condition takes part in the evaluation
  friend bool operator==(const GroupCondition&, const GroupCondition&) = default;
};

// The 24 slots (slot-major: slot 1 of groups 1..6, then slot 2 ...) and the six joins.
struct GroupConditionSet {
  std::array<GroupCondition, kConditionSlots * kConditionGroups> entries{};
  std::array<bool, kConditionGroups> orGroup{};  // false AND, true OR
  friend bool operator==(const GroupConditionSet&, const GroupConditionSet&) = default;
};

// A breaker counts as closed exactly when its type text is "wire" (a closed "Breaker") or
// "breaker-2" (a closed switch symbol, whose open type text is "open").
bool BreakerClosed(const TComp& breaker);

// The conditions of one relay (`TGroupChanger`), owned by the relay component.
class TGroupChanger {
 public:
  // Binds the object to the relay and its ID (the ID the file is written with); every slot
  // is cleared and every group joined by AND.
  void InitRel(CompHandle relay, std::string id);
  // The breaker, its current ID, the position and the flag into the slot; the condition
  // window shows the breaker's label there (announced). Nothing for a slot outside 1..4 or
  // a group outside 1..6.
  void AddBreaker(TComp& breaker, int slot, int group, bool closed, bool active);
  // Clears the slot; nothing outside 1..4, 1..6.
  void ClearBreaker(int group, int slot);
  // The group the conditions choose, 1..6.
  int GetGroup() const;

  // The slot (1..4) of the group (1..6); a cleared slot outside the ranges. The setters
  // ignore slots and groups outside them.
  const GroupCondition& Cond(int slot, int group) const;
  void SetClosed(int slot, int group, bool closed);
  void SetActive(int slot, int group, bool active);
  bool OrGroup(int group) const;
  void SetOrGroup(int group, bool orJoined);

  CompHandle RelayHandle() const { return relay_; }
  const std::string& RelayID() const { return relayID_; }

  const GroupConditionSet& Conditions() const { return set_; }
  void RestoreConditions(const GroupConditionSet& set) { set_ = set; }

  // Clears every slot whose breaker is about to be destroyed.
  void ForgetComps(const std::unordered_set<const TComp*>& gone);
  // Clears every slot holding the breaker.
  void ClearBreakerEverywhere(const TComp& breaker);

 private:
  GroupConditionSet set_;
  CompHandle relay_ = nullptr;
  std::string relayID_;
};

// The slot's value in the evaluation: -1 left out (empty or inactive), 1 met, 0 not met.
int ConditionValue(const GroupCondition& condition);
// The value of a group's four slot values joined as the conditions are; > 0 is met.
int GroupValue(const std::array<int, kConditionSlots>& values, bool orJoined);

// The relay's conditions, created (and bound to the relay and its current ID) when it has
// none.
TGroupChanger& GetGroupChanger(TComp& relay);

// The group a relay's conditions choose: 0 for a relay of none of the six group kinds or
// one in manual mode, 1 in automatic mode without conditions, else the conditions' choice.
int EvaluateRelayGroup(const TComp& relay);
// The relay's active group as its group parameter holds it (rounded).
int CurrentRelayGroup(const TComp& relay);

// A breaker's delete procedure: it leaves every condition slot of every relay of the
// diagram's component list.
void ClearBreakerFromConditions(TComp& breaker);
// "Clear all conditions": every relay of the component list loses its conditions. Whether
// any relay had some.
bool ClearAllConditions(TCompSet& diagram);

// The value of a condition line's fourth character when that is a digit, else 0.
int ReadConditionDigit(std::string_view line);

}  // namespace netprot
