#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace netprot {

// The PGQ curve help window ("Inverse time curves of PGQ-relays "): for one of the eleven
// built-in curve groups at a time, a page with the group's general equation and the table
// of its curves and constants, and below it the allowed range of the time multiplier.
// The user group (12) has no page.

inline constexpr int kPgqHelpGroups = 11;

// The caption of group n's button ("IEC", "IEEE C37.112", ... "GE Motor"); "" outside 1..11.
std::string_view PgqHelpButtonCaption(int group);
// The time-multiplier range under group n's page; "" outside 1..11.
std::string_view PgqHelpRangeText(int group);
// The lines of group n's page: a heading with the number and name, the equation, the
// meaning of its symbols, and one line per curve with its constants. None outside 1..11.
std::vector<std::string> PgqHelpPage(int group);

enum class PgqHelpKey { Enter, Down, Up, Other };
// The group a key shows: Enter and Down the next (after 11 comes 1), Up the one before
// (nothing at 1); with no group shown (0) any of the three shows group 1. Other keys
// nothing.
std::optional<int> PgqHelpGroupAfterKey(int shown, PgqHelpKey key);

}  // namespace netprot
