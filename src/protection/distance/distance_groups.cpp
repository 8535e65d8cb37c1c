/*
 * Turns the stored text of a parameter group into items, moves between groups by caption or
 * command, and loads a group into a relay. LoadDistanceGroup checks the relay, the number and the
 * stored text before it writes anything, then goes through the parameters in slot order, and sets
 * the names and group index last.
 */
#include "protection/distance/distance_groups.h"

#include <algorithm>
#include <charconv>

#include "model/component/component.h"
#include "model/component/component_text.h"
#include "model/diagram/diagram.h"
#include "protection/distance/distance_grid.h"
#include "protection/distance/distance_rows.h"
#include "protection/distance/distance_settings.h"
#include "protection/distance/distance_text.h"

namespace netprot {

std::optional<std::vector<std::string>> StoredGroupItems(std::string_view group) {
  std::vector<std::string> items = SplitJoinedTexts(group);
  if (std::all_of(items.begin(), items.end(), [](const std::string& item) { return item == "0"; }))
    return std::nullopt;  // also an empty group: it has no items
  return items;
}

std::string GroupCaptionText(int g) { return (g == 1 ? "group " : "GROUP ") + std::to_string(g); }

int GroupOfCaption(std::string_view caption) {
  if (caption.empty()) return 1;
  // "GROUP 4" gives 4; a last character other than a digit falls outside 1..6 and gives 1.
  const int g = caption.back() - '0';
  return IsDistanceGroup(g) ? g : 1;
}

std::optional<int> GroupAfterCommand(int current, std::string_view command) {
  if (command == "inc" || command == "Inc") return current % kDistanceGroups + 1;
  if (command == "dec" || command == "Dec") return current >= 2 ? current - 1 : kDistanceGroups;
  int g = 0;
  const auto [end, error] = std::from_chars(command.data(), command.data() + command.size(), g);
  // The whole text has to be the number: "3" is taken, "3x" and "7" are not.
  if (error != std::errc() || end != command.data() + command.size() || !IsDistanceGroup(g)) return std::nullopt;
  return g;
}

void LoadDistanceGroup(TComp& relay, int g) {
  const std::optional<DistanceKind> kind = DistanceKindOfRelay(relay);
  if (!kind || !IsDistanceGroup(g)) return;
  const std::optional<std::vector<std::string>> items = StoredGroupItems(relay.GetStringPar(g));
  if (!items) return;
  std::string names;
  for (int i = 1; i <= relay.GetNpar(); ++i) {
    const std::size_t k = static_cast<std::size_t>(i - 1);
    // In a group with too few items a missing name becomes empty and a missing number leaves its
    // parameter.
    const std::string_view item = k < items->size() ? std::string_view((*items)[k]) : std::string_view();
    if (IsNameRow(*kind, RowOfSlot(i))) {
      names += WithoutSeparators(item);
      names += ';';
      relay.PutParFromRecord(i, TextParamSentinel);
    } else if (const std::optional<float> value = FirstSingle(item)) {
      relay.PutPar(i, *value);
    }
  }
  relay.PutStringPar(0, names);
  // Set after the loop, because the group's own text has an item for this slot that may hold
  // another number.
  relay.PutPar(SlotsOf(*kind).groupIndex, static_cast<float>(g));
  if (TCompSet* diagram = relay.GetipSet()) diagram->WriteGroupIndex(relay);
}

}  // namespace netprot
