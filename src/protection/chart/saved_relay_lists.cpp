/*
 * Converts a chart to a flat list of text lines and back. SaveRelayList writes the lines and
 * RecallRelayList finds them again by position, counting from the number of pairs in the second
 * line, so a change to the layout has to be made in both. Recall first empties the chart, then
 * looks up the identifiers among the diagram's components, then reads the offsets, and last walks
 * the remaining lines as notes, markers and lines.
 */
#include "protection/chart/saved_relay_lists.h"

#include <algorithm>
#include <charconv>

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/diagram/diagram.h"
#include "model/kinds/relays.h"
#include "model/relays/relay_names.h"
#include "model/results/warning_lists.h"
#include "model/text/text_helpers.h"
#include "platform/text_file.h"
#include "protection/chart/time_current_chart.h"

namespace netprot {

namespace {

// A whole decimal integer with an optional sign, or none.
std::optional<int> WholeNumber(std::string_view text) {
  // from_chars takes a minus sign but no plus, so a leading plus is removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text: "12a" and a value too large for an int both give none.
  if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// A stored label value: the digits and signs of its part of the line; -2003 when they make
// no integer.
int StoredLabelValue(std::string_view part) {
  // Other characters are dropped before parsing, so " -15 " reads as -15, while "1-2" keeps its
  // inner sign and fails.
  std::string kept;
  for (char c : part)
    if ((c >= '0' && c <= '9') || c == '+' || c == '-') kept += c;
  return WholeNumber(kept).value_or(kLabelMissing);
}

bool IsSavedListRelay(const TComp& c) {
  const std::string& type = c.GetName();
  return IsOvercurrentRelay(c) || type == kPgqOvercurrentRelay || type == kElectromechanicalRelay ||
         type == kRecloserRelay || type == kUserDefinedRelay;
}

// The positions of the separators in a line.
std::vector<std::size_t> Semicolons(std::string_view line) {
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < line.size(); ++i)
    if (line[i] == ';') at.push_back(i);
  return at;
}

struct SplitEntry {
  std::string text;
  int first = kLabelMissing, second = kLabelMissing;
};
// The entry's own text before separator `textEnd` (0-based among the line's separators) and
// the two numbers after it and after the next.
SplitEntry SplitSavedEntry(std::string_view line, std::size_t textEnd) {
  const std::vector<std::size_t> at = Semicolons(line);
  // With too few separators the whole line is the text and both numbers stay at kLabelMissing.
  if (at.size() < textEnd + 2) return {std::string(line)};
  const std::size_t a = at[textEnd], b = at[textEnd + 1];
  // The second number ends at the next separator or the line's end. With textEnd 4,
  // "a;b;c;d;e;5;-7" splits into "a;b;c;d;e", 5 and -7.
  const std::size_t c = textEnd + 2 < at.size() ? at[textEnd + 2] : line.size();
  return {std::string(line.substr(0, a)), StoredLabelValue(line.substr(a + 1, b - a - 1)),
          StoredLabelValue(line.substr(b + 1, c - b - 1))};
}

}  // namespace

std::string SavedListName(const std::vector<TextList>& lists, std::size_t index) {
  const TextList& list = lists.at(index);
  return list.empty() ? "saved no " + std::to_string(index + 1) : list.front();
}

std::vector<std::string> SavedListNames(const std::vector<TextList>& lists) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < lists.size(); ++i) names.push_back(SavedListName(lists, i));
  return names;
}

std::vector<std::string> SaveChooserEntries(const std::vector<TextList>& lists) {
  std::vector<std::string> entries{std::string(kNewSavedList)};
  for (std::string& name : SavedListNames(lists)) entries.push_back(std::move(name));
  return entries;
}

void SaveRelayList(std::vector<TextList>& lists, int entry, const TimeCurrentChart& chart, std::string_view title,
                   const std::vector<std::string>& notes) {
  // Entries are numbered as in SaveChooserEntries, so with three lists 0 to 3 are valid.
  if (entry < 0 || entry > static_cast<int>(lists.size())) return;
  // The new list is added before the reference is taken, since growing the vector can move its
  // elements.
  if (entry == 0) lists.emplace_back();
  TextList& list = entry == 0 ? lists.back() : lists[static_cast<std::size_t>(entry - 1)];
  list.clear();
  list.emplace_back(title);
  std::vector<int> saved;
  for (int slot = 0; slot < RelaySlots::kSlots; ++slot) {
    const TComp* relay = chart.RelayOfSlot(slot);
    const TComp* transformer = chart.TransformerOfSlot(slot);
    // Recall can match only by identifier, so a slot lacking a component or an identifier is left
    // out. The gaps close: slots 0 and 2 are recalled as 0 and 1.
    if (relay == nullptr || transformer == nullptr) continue;
    if (relay->GetID().empty() || transformer->GetID().empty()) continue;
    list.push_back(relay->GetID());
    list.push_back(transformer->GetID());
    saved.push_back(slot);
  }
  // The count is known only after the loop and goes in behind the title.
  list.insert(list.begin() + 1, std::to_string(saved.size()));
  // The offset lines follow the order of the pairs, which is how recall assigns them.
  for (int slot : saved) {
    std::string offsets;
    for (const RelaySlots::Offset& o : chart.slots.At(slot).offsets)
      offsets += std::to_string(o.x) + ";" + std::to_string(o.y) + ";";
    list.push_back(std::move(offsets));
  }
  list.insert(list.end(), notes.begin(), notes.end());
  if (!chart.markers.lines.empty()) {
    list.emplace_back(kMarkersHeader);
    for (std::size_t k = 0; k < chart.markers.lines.size(); ++k) {
      // A marker beyond the slots is written with a default slot's offsets.
      const ChartMarkers::Slot s = k < chart.markers.slots.size() ? chart.markers.slots[k] : ChartMarkers::Slot{};
      list.push_back(chart.markers.lines[k] + ";" + std::to_string(s.dx) + ";" + std::to_string(s.dy));
    }
  }
  if (!chart.lines.lines.empty()) {
    list.emplace_back(kLinesHeader);
    for (std::size_t k = 0; k < chart.lines.lines.size(); ++k) {
      const ChartLines::Slot s = k < chart.lines.slots.size() ? chart.lines.slots[k] : ChartLines::Slot{};
      list.push_back(chart.lines.lines[k] + ";" + std::to_string(s.dx) + ";" + std::to_string(s.dy));
    }
  }
}

std::optional<RecalledChart> RecallRelayList(TCompSet& diagram, std::size_t index, TimeCurrentChart& chart) {
  const std::vector<TextList>& lists = diagram.FileLists().savedRelayLists;
  if (index >= lists.size()) return std::nullopt;
  // Only the keys are emptied; label offsets are replaced further down, and only where the list
  // has offset lines.
  for (int slot = 0; slot < RelaySlots::kSlots; ++slot) {
    chart.slots.At(slot).relay = {};
    chart.slots.At(slot).transformer = {};
  }
  for (ChartMarkers::Slot& s : chart.markers.slots) s.dx = s.dy = kLabelRecalled;
  for (ChartLines::Slot& s : chart.lines.slots) s.dx = s.dy = kLabelRecalled;
  chart.markers.lines.clear();
  chart.lines.lines.clear();

  const TextList list = lists[index];
  const std::size_t c = list.size();
  RecalledChart r;
  r.title = c == 0 ? "saved no " + std::to_string(index + 1) : list[0];
  // A missing, unreadable or negative count is taken as 0, and the lines from index 2 on are then
  // read as notes.
  const std::size_t n = c >= 2 ? static_cast<std::size_t>(std::max(WholeNumber(list[1]).value_or(0), 0)) : 0;
  // More pairs than the chart has slots cannot have been saved by it.
  const std::size_t pairs = std::min<std::size_t>(n, RelaySlots::kSlots);

  std::size_t relays = 0, transformers = 0;
  // Positions depend on the stored count n, not on the capped `pairs`. With n = 2 the identifiers
  // are at 2 to 5, the offsets at 6 and 7, and the rest starts at 8.
  if (n > 0 && c >= 2 * n + 2) {
    for (const CompHandle comp : diagram.Lists().components) {
      if (relays == pairs && transformers == pairs) break;
      const bool relay = IsSavedListRelay(*comp);
      if (!relay && !IsCurrentTransformerName(comp->GetName())) continue;
      for (std::size_t k = 1; k <= pairs; ++k) {
        RelaySlots::Slot& slot = chart.slots.At(static_cast<int>(k - 1));
        if (relay && comp->GetID() == list[2 * k]) {
          // Counted only when the slot was empty, so a second component with the same identifier
          // replaces the first without being counted twice.
          if (slot.relay.Empty()) ++relays;
          slot.relay = ComponentKey(comp);
          break;
        }
        if (!relay && comp->GetID() == list[2 * k + 1]) {
          if (slot.transformer.Empty()) ++transformers;
          slot.transformer = ComponentKey(comp);
          break;
        }
      }
    }
  }
  // Compared with n, so a count above the number of slots is reported as missing too.
  r.missing = relays < n || transformers < n;
  if (r.missing) diagram.Warnings().Set(WarningKind::ChartRelaysMissing, "coord.");

  if (n > 0 && c >= 3 * n + 2) {
    for (std::size_t k = 1; k <= pairs; ++k) {
      const std::string& line = list[2 * n + 1 + k];
      auto& offsets = chart.slots.At(static_cast<int>(k - 1)).offsets;
      for (int j = 1; j <= RelaySlots::kElements; ++j) {
        RelaySlots::Offset& o = offsets[static_cast<std::size_t>(j - 1)];
        // Element j uses fields 2j - 1 and 2j, so element 3 uses 5 and 6; an unreadable field
        // becomes 0.
        o.x = WholeNumber(GetDelimitedField(line, 2 * j - 1, ';')).value_or(0);
        o.y = WholeNumber(GetDelimitedField(line, 2 * j, ';')).value_or(0);
      }
    }
  }

  // Returning here leaves `notes` unset, unlike a list that goes on with markers only, which
  // yields an empty set of notes.
  if (c <= 3 * n + 2) return r;
  enum class Reading { Notes, Markers, Lines } state = Reading::Notes;
  std::vector<std::string> notes;
  for (std::size_t i = 3 * n + 2; i < c; ++i) {
    const std::string& line = list[i];
    if (line == kMarkersHeader) {
      state = Reading::Markers;
    } else if (line == kLinesHeader) {
      state = Reading::Lines;
    } else if (state == Reading::Notes) {
      notes.push_back(line);
    } else if (state == Reading::Markers) {
      // A marker's own text contains four separators, so its offsets follow the fifth and the
      // sixth.
      const SplitEntry e = SplitSavedEntry(line, 4);
      const std::size_t k = chart.markers.lines.size();
      chart.markers.lines.push_back(e.text);
      // Markers beyond the slots keep their text but have no offsets stored.
      if (k < chart.markers.slots.size()) chart.markers.slots[k] = {e.first, e.second, {0, 0}};
    } else {
      // A line's own text has no fixed number of separators, so the split is counted from the end:
      // "a;b;c;5;-7" has four, and the text ends at the third.
      const std::size_t s = Semicolons(line).size();
      const SplitEntry e = s >= 2 ? SplitSavedEntry(line, s - 2) : SplitEntry{line};
      const std::size_t k = chart.lines.lines.size();
      chart.lines.lines.push_back(e.text);
      if (k < chart.lines.slots.size()) chart.lines.slots[k] = {0, e.first, e.second};
    }
  }
  r.notes = std::move(notes);
  return r;
}

void DeleteRelayList(std::vector<TextList>& lists, std::size_t index) {
  if (index < lists.size()) lists.erase(lists.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace netprot
