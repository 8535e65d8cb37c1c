#pragma once

#include <array>
#include <string>
#include <string_view>

namespace netprot {

// The fixed-width number fields of the transient-program decks and of the report texts
// that line their values up in columns. Each field keeps its width; a decimal point is
// written as '.' whatever the user's separator.

// Six columns for x >= 0: "   0.0" for x <= 0, "1.0e-9" below 1e-9, "5.0E-4" below 0.001,
// "0.2500" below 1, up to five significant digits below 1e5, three below 1e8, "1.0e8 "
// above.
std::string FloatToDeck6(float x);
// Six columns for x < 0: the magnitude in five columns with a "-" before it.
std::string FloatToDeck6Neg(float x);
std::string FloatToDeck6Signed(float x);
// "%6.1e" of x in [1e-9, 0.001), its exponent written without leading zeros.
std::string FloatToDeckExp6(float x);
// "%6.1e" of a in [1e-9, 0.01) written without its point: 5.0E-004 becomes 50E-5.
std::string FloatToDeckExp5(float a);
// A fixed-width number text given a decimal point without changing its width.
std::string EnsureDecimalPoint(std::string_view s);
// Ten columns, the sign column first: " 0.0      " below 1e-7, else up to seven digits.
std::string FloatToDeck10Signed(float x);
// Fifteen columns, the sign column first, for the coupled-branch values: up to nine digits.
std::string FloatToDeckWide(float x);
// The text without its blanks.
std::string StripBlanks(std::string_view text);

// The deck names of the three phases of node n ("A7    ", "B7    ", "C7    "); six blanks
// each for the ground node 0. Longer numbers make longer names, never cut.
std::array<std::string, 3> PhaseNodeNames(int node);
// The same with the letters R, S and T (the internal star point of an unsymmetrical load).
std::array<std::string, 3> PhaseNodeNamesRST(int node);

// FloatToDeck6Signed re-aligned for report columns: one decimal with the point in column 5.
std::string FloatToText6Aligned(float x);
// The plain text of x cut after two decimals, without rounding (2/3 gives 0.66, 7 gives 7);
// the user's separator. An exponent stays after the cut mantissa ("1.50E-7").
std::string FloatToText2Dec(float x);

}  // namespace netprot
