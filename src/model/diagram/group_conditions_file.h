#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace netprot {

class TComp;
class TCompSet;
class TGroupChanger;

// The condition section of the diagram file: for every relay of the component list that
// has conditions, "]0 " + its changer's relay ID, then for each group g "]1 " + g, for
// each slot s of the group that has a breaker "]2 " + the slot's breaker ID, "]3 " + s,
// "]4 1" (closed) or "]4 0", "]5 1" (active) or "]5 0", and after the slots "]6 1" (OR)
// or "]6 0".
std::vector<std::string> GroupConditionLines(const TCompSet& diagram);

// Reads the section's lines of one file, keeping the relay, breaker, group, slot,
// position and flag between them; a new reader for every file.
class GroupConditionReader {
 public:
  // `merge` > 0: the IDs of the file read carry " " + merge in the diagram.
  explicit GroupConditionReader(int merge) : merge_(merge) {}

  // One line starting with ']'. An ID line ("]0", "]2") of 15 characters or fewer, or one
  // naming no relay (no breaker), leaves none current; "]5" adds the current breaker to the
  // current relay's conditions; "]6" sets the current group's join.
  void ReadLine(TCompSet& diagram, std::string_view line);

 private:
  std::string IdOf(std::string_view line) const;

  int merge_ = 0;
  TGroupChanger* changer_ = nullptr;
  TComp* breaker_ = nullptr;
  int group_ = 0;
  int slot_ = 0;
  bool closed_ = true;
  bool active_ = false;
};

}  // namespace netprot
