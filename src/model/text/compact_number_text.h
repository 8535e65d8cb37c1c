#pragma once

#include <string>

namespace netprot {

// The compact number text of the windows' input boxes: below 9.9e-5 (negative values
// included) "0.0", below 1 "%6.4f", below 1e5 "%6.5g", below 1e8 "%6.3g", else "1.0e8";
// blanks removed.
std::string FloatToText6(float x);

// Exactly three decimals: round(|x| * 1000) with at least four digits, the decimal
// separator before the last three, "-" in front of a negative value; magnitudes from
// 2000000 on give 2000000.000.
std::string FloatToText3Comma(float x);
// Two decimals after the locale's separator; a value that rounds to zero or below gives
// zero ("0.00").
std::string FloatToText2Fixed(float x);

}  // namespace netprot
