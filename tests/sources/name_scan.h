#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace netprot::source_check {

// One place in a source that addresses a slot by number or a type by a literal name.
struct NameFinding {
  int line = 0;  // 1-based
  std::string what;
};

// The source's code line by line, comments blanked and string and character literals
// kept, so that a slot number in a comment or a call inside a string is not taken.
std::vector<std::string> CodeLines(std::string_view source);

// The type names the family headers declare: every `std::string_view k... = "..."`.
std::set<std::string> DeclaredTypeNames(std::string_view header);

// Calls of the slot accessors whose slot argument starts with a number (`GetPar(7)`,
// `PutVar(3 * k, ...)`) or with a constant the source declares with a number for its value
// (`constexpr int kRow = 59;` ... `GetPar(kRow)`); masks of values (PutZpar, PutDescrP/G/Q/4,
// PutMultix) given either way; and type names written as literals where a name is compared,
// searched for or kept (`GetName() == "Generator"`, `find("...")`, `x = "..."`); a literal
// that is only shown (a caption, a table cell) is not a finding.
std::vector<NameFinding> ScanForBareNames(std::string_view source, const std::set<std::string>& typeNames);

}  // namespace netprot::source_check
