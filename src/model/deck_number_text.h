#pragma once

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
// FloatToDeck6Signed re-aligned for report columns: one decimal with the point in column 5.
std::string FloatToText6Aligned(float x);
// The plain text of x cut after two decimals, without rounding (2/3 gives 0.66, 7 gives 7);
// the user's separator.
std::string FloatToText2Dec(float x);

}  // namespace netprot
