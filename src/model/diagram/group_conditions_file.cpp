/*
 * Writes the relays' group conditions as tagged text lines and rebuilds them from such lines. The
 * writer walks the component list and emits the lines in the order the reader depends on: relay,
 * group, then the slots, then the join. The reader is a small state machine whose fields carry the
 * current relay, breaker and numbers from line to line, until a "]5" line commits a slot through
 * AddBreaker. Both sides identify components by ID text, so the relays and breakers must be in the
 * diagram before their conditions are read.
 */
#include "model/diagram/group_conditions_file.h"

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/diagram/group_conditions.h"
#include "model/kinds/connectors.h"
#include "model/relays/relay_names.h"

namespace netprot {

namespace {

// An ID line of this length or shorter names nothing.
constexpr std::size_t kLongestEmptyIdLine = 15;

std::string Flag(char kind, bool on) { return {']', kind, ' ', on ? '1' : '0'}; }

bool IsBreakerText(std::string_view text) {
  return text == kBreaker || text == kWire || text == kBreaker2 || text == kOpenBreakerText;
}

// The first match in list order wins. The kind is tested along with the ID, so a component of
// another kind with the same ID is passed over.
template <typename Matches>
TComp* FirstListed(const TCompSet& diagram, const std::string& id, Matches matches) {
  for (CompHandle c : diagram.Lists().components)
    if (matches(*c) && c->GetID() == id) return c;
  return nullptr;
}

}  // namespace

std::vector<std::string> GroupConditionLines(const TCompSet& diagram) {
  std::vector<std::string> lines;
  for (CompHandle relay : diagram.Lists().components) {
    const TGroupChanger* changer = relay->GroupChanger();
    if (changer == nullptr || !IsGroupRelayName(relay->GetName())) continue;
    lines.push_back("]0 " + changer->RelayID());
    for (int g = 1; g <= kConditionGroups; ++g) {
      lines.push_back("]1 " + std::to_string(g));
      for (int s = 1; s <= kConditionSlots; ++s) {
        const GroupCondition& condition = changer->Cond(s, g);
        // An inactive condition is still written as long as it has a breaker; only empty slots are
        // dropped.
        if (condition.breaker == nullptr) continue;
        // The ID stored in the slot is written, not the breaker's present one.
        lines.push_back("]2 " + condition.breakerID);
        lines.push_back("]3 " + std::to_string(s));
        lines.push_back(Flag('4', condition.closed));
        lines.push_back(Flag('5', condition.active));
      }
      lines.push_back(Flag('6', changer->OrGroup(g)));
    }
  }
  return lines;
}

std::string GroupConditionReader::IdOf(std::string_view line) const {
  // Drops the three-character prefix; substr throws on a shorter line, which the callers' length
  // test rules out. With merge_ 2 the ID "Relay" becomes "Relay 2".
  std::string id(line.substr(3));
  if (merge_ > 0) id += " " + std::to_string(merge_);
  return id;
}

void GroupConditionReader::ReadLine(TCompSet& diagram, std::string_view line) {
  if (line.size() < 2) return;
  const int digit = ReadConditionDigit(line);
  switch (line[1]) {
    case '0': {
      // Reset before the lookup, so the lines after an unknown relay are ignored instead of
      // changing the previous relay's conditions.
      changer_ = nullptr;
      // With the three-character prefix, an ID needs at least 13 characters to be looked up.
      if (line.size() <= kLongestEmptyIdLine) return;
      if (TComp* relay = FirstListed(diagram, IdOf(line), [](const TComp& c) { return IsGroupRelayName(c.GetName()); }))
        changer_ = &GetGroupChanger(*relay);
      return;
    }
    case '1':
      group_ = digit;
      return;
    case '2':
      breaker_ = nullptr;
      if (line.size() > kLongestEmptyIdLine)
        breaker_ = FirstListed(diagram, IdOf(line), [](const TComp& c) { return IsBreakerText(c.TypeText()); });
      return;
    case '3':
      slot_ = digit;
      return;
    case '4':
      closed_ = digit == 1;
      return;
    case '5':
      active_ = digit == 1;
      // The slot is stored only here, so "]1" to "]4" must come before. A missing digit leaves
      // slot or group 0, which AddBreaker ignores.
      if (changer_ != nullptr && breaker_ != nullptr) changer_->AddBreaker(*breaker_, slot_, group_, closed_, active_);
      return;
    case '6':
      if (changer_ != nullptr && group_ >= 1 && group_ <= kConditionGroups) changer_->SetOrGroup(group_, digit == 1);
      return;
    default:
      return;
  }
}

}  // namespace netprot
