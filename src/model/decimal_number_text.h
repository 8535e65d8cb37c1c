#pragma once

#include <string>

namespace netprot {

// The value with at most two decimals, cut and not rounded (2/3 gives "0.66", 7 gives
// "7"); the user's separator. An exponent is kept after the cut mantissa ("1.5E-7").
std::string FloatToText2Dec(float x);

}  // namespace netprot
