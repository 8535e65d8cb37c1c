#pragma once

#include <string>
#include <vector>

namespace netprot {

class WarningLists;

// What the main window shows for the warnings a calculation collected: the hint of the
// warning icon and the lines of the warning memo with the memo's size. `shown` is false
// when there is no warning: the icon and the memo stay hidden.
struct WarningsDisplay {
  bool shown = false;
  std::string iconHint;
  std::vector<std::string> memoLines;
  int memoWidth = 0;
  int memoHeight = 0;
};

inline constexpr char kWarningsHintStart[] = "Warnings in ";
inline constexpr char kWarningsMemoClose[] = "( X ) ";
inline constexpr char kOneWarningOfEachType[] = "NOTE: only one warning of each type";

// Lists the warnings kind by kind. While the last command is the sequence impedances
// (command code 15), "directionality not in use" is not listed.
WarningsDisplay FormatWarnings(const WarningLists& warnings, int commandCode);

}  // namespace netprot
