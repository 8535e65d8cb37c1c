#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace netprot {

// What may enter the texts a component keeps. A component record is one line per field
// group with ';' between fields, so a ';', CR or LF inside a text would shift every later
// field of the saved record. Text parameters are written with their blanks as 0xA4, so a
// 0xA4 of their own would come back as a blank.

// Labels and descriptions: ';', CR and LF become blanks.
std::string CleanFieldText(std::string_view text);
// One text parameter: ';', CR, LF and 0xA4 become blanks.
std::string CleanTextParam(std::string_view text);
// A ';'-joined list of texts (the text parameters 0..6): CR, LF and 0xA4 become blanks;
// the ';' stay, they separate the list's texts.
std::string CleanJoinedTexts(std::string_view text);

// The texts of a ';'-joined list, each written followed by ';' ("a;b;" holds "a" and "b");
// a last text without its ';' counts as well.
std::vector<std::string> SplitJoinedTexts(std::string_view joined);
std::string JoinTexts(const std::vector<std::string>& texts);

}  // namespace netprot
