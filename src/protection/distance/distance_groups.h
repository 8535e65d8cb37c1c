#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace netprot {

class TComp;

// The parameter groups of a distance relay: group g (1..6) is string parameter g, the
// texts of the grid rows 0..n-1 each followed by ';'. A group never stored is empty; the
// file writer puts "0;" for each parameter of an empty group, so a group whose items are
// all "0" counts as never stored as well.

inline constexpr int kDistanceGroups = 6;
constexpr bool IsDistanceGroup(int g) { return g >= 1 && g <= kDistanceGroups; }

// The items of a stored group; none for a group never stored.
std::optional<std::vector<std::string>> StoredGroupItems(std::string_view group);

// The group menu's caption: "group 1" for group 1, "GROUP g" for the others (upper case
// marks a group other than the first).
std::string GroupCaptionText(int g);
// The group a caption names: its last character when that is a digit 1..6, else 1.
int GroupOfCaption(std::string_view caption);
// The group a group command leads to from `current`: "inc"/"Inc" the next (1 after 6),
// "dec"/"Dec" the one before (6 before 1), else the text read as a group number. None for
// a number outside 1..6 or any other text: such a command is ignored.
std::optional<int> GroupAfterCommand(int current, std::string_view command);

// Loads group g (1..6) into the relay: the name items become its names, every other item
// that is a number its parameter (any other item leaves the parameter as it is); the
// group-index parameter becomes g and the group mark on its current transformer is
// redrawn. Nothing for another g, a relay of another kind or a group never stored.
void LoadDistanceGroup(TComp& relay, int g);

}  // namespace netprot
