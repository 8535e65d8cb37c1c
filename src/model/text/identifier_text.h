#pragma once

#include <string_view>

namespace netprot {

// The text has the form of a component ID: at least eight numbers separated by single
// blanks (date, time, milliseconds and a positive counter, as `TCompSet::CreateID` makes
// them) and more than 17 characters.
bool IsIdentifier(std::string_view text);

// The 1-based position of the blank that ends the k-th blank-separated word; 0 when fewer
// than k words are ended by a blank.
int PosAfterWord(std::string_view text, int k);

}  // namespace netprot
