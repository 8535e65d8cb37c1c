#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace netprot {

class TComp;

// The texts a distance relay draws over its R-X diagram: the impedance markers
// (description G3) and the R-X lines (description Q1), each a run of items ended by a
// backslash; and the positions of its axis labels (Q2) and of its origin (Q3).

inline constexpr char kItemEnd = '\\';

// The complete items of a text, in order; a last part without its backslash is no item.
std::vector<std::string> SplitItems(std::string_view text);
// The items, each followed by a backslash.
std::string JoinItems(std::span<const std::string> items);

// The blanks before the first other character: the whole length for a text of blanks.
int LeadingSpaceCount(std::string_view text);

std::string MarkerText(const TComp& relay);
void PutMarkerText(TComp& relay, std::string_view text);
std::string RxLineText(const TComp& relay);
void PutRxLineText(TComp& relay, std::string_view text);
std::string AxisLabelText(const TComp& relay);
void PutAxisLabelText(TComp& relay, std::string_view text);
std::string OriginText(const TComp& relay);
void PutOriginText(TComp& relay, std::string_view text);

}  // namespace netprot
