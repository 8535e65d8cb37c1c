#pragma once

#include <string>
#include <string_view>

namespace netprot {

// The fixed-width number fields of the transient-program decks, and the compact number
// texts windows and tables print beside them. Deck fields carry '.' whatever the locale.

// "%W.Pe": P significant digits (at least 2), "E", the exponent's sign and at least three
// digits, padded on the left to W; the locale's decimal separator.
std::string FormatScientific(double value, int width, int precision);
// A fixed-width number text made to carry a decimal point, its width kept.
std::string EnsureDecimalPoint(std::string_view text);
// Six columns for a value >= 0 (0 and below give "   0.0").
std::string FloatToDeck6(float x);
// Six columns (seven with the sign) for a value < 0.
std::string FloatToDeck6Neg(float x);
std::string FloatToDeck6Signed(float x);
std::string FloatToDeckExp6(float x);
std::string FloatToDeckExp5(float a);
// The plain text of x cut after two decimals, without rounding (2/3 gives 0.66, 7 gives 7).
std::string FloatToText2Dec(float x);

}  // namespace netprot
