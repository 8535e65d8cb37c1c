#pragma once

namespace netprot {

// Round to the nearest integer, halves to even, saturating at the int range (NaN gives 0).
int RoundHalfEven(double value);

}  // namespace netprot
