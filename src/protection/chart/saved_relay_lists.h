#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/diagram/diagram_state.h"

namespace netprot {

class TCompSet;
class TimeCurrentChart;

// The saved relay lists of a combined chart: kept by the diagram (and its file), each
//   title / N / N pairs of relay and transformer identifiers / N label-offset lines
//   "x1;y1;...;x6;y6;" / the notes' lines / " )markers( " and the markers with their name
//   offsets / " )lines( " and the lines with theirs.
// Relays and transformers are found again by their identifiers.

inline constexpr std::string_view kNewSavedList = "- - new - - ";
inline constexpr std::string_view kMarkersHeader = " )markers( ";
inline constexpr std::string_view kLinesHeader = " )lines( ";

// A list's name: its title, or "saved no " + its number from 1 when it is empty.
std::string SavedListName(const std::vector<TextList>& lists, std::size_t index);
// The chooser of "&Save Relay List...": the new entry, then every list's name.
std::vector<std::string> SaveChooserEntries(const std::vector<TextList>& lists);
// The chooser of recall and delete: every list's name.
std::vector<std::string> SavedListNames(const std::vector<TextList>& lists);


// Saves the chart under chooser entry `entry`: 0 a new list at the end, k > 0 list k - 1
// emptied and reused.
void SaveRelayList(std::vector<TextList>& lists, int entry, const TimeCurrentChart& chart, std::string_view title,
                   const std::vector<std::string>& notes);

struct RecalledChart {
  std::string title;
  // The notes' lines; none when the list has none (the window writes its template).
  std::optional<std::vector<std::string>> notes;
  // Not every relay or transformer was found: the diagram's coordination warning is set.
  bool missing = false;
};
// Recalls list `index` into the chart: its slots, label offsets, markers and lines (the
// marker and line slots all start at -2004, outside any plot). None for an index outside
// the lists.
std::optional<RecalledChart> RecallRelayList(TCompSet& diagram, std::size_t index, TimeCurrentChart& chart);

void DeleteRelayList(std::vector<TextList>& lists, std::size_t index);

}  // namespace netprot
