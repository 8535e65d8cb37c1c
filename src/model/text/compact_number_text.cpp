/*
 * Shortens a float for display by picking the format from the value's size. The separator is
 * number_text's shared one, except in the fixed texts "0.0" and "1.0e8".
 */
#include "model/text/compact_number_text.h"

#include <charconv>
#include <cmath>
#include <string>

#include "model/text/number_text.h"
#include "numeric/rounding.h"

namespace netprot {

std::string FloatToText6(float x) {
  if (x < 9.9e-5f) return "0.0";
  if (x < 1.0f) return RemoveBlanks(FormatFixed(x, 6, 4));
  if (x < 1e5f) return RemoveBlanks(FormatGeneral(x, 6, 5));
  if (x < 1e8f) return RemoveBlanks(FormatGeneral(x, 6, 3));
  return "1.0e8";
}

std::string FloatToText3Comma(float x) {
  constexpr double kLargest = 2000000.0;
  constexpr int kLargestThousandths = 2000000000;
  const double magnitude = std::abs(static_cast<double>(x));
  // The cap comes before the rounding so that the thousandths stay within int.
  const int thousandths = magnitude >= kLargest ? kLargestThousandths : RoundHalfEven(magnitude * 1000.0);
  char buffer[16];
  std::string digits(buffer, std::to_chars(buffer, buffer + sizeof buffer, thousandths).ptr);
  // Four digits leave one before the separator: 0.005 gives 5, then "0005", then "0.005".
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  digits.insert(digits.size() - 3, 1, GetDecimalSeparator());
  return x < 0.0f ? "-" + digits : digits;
}

std::string FloatToText2Fixed(float x) {
  if (RoundHalfEven(static_cast<double>(x) * 100.0) <= 0) return FormatFixed(0.0, 0, 2);
  return FormatFixed(x, 0, 2);
}

}  // namespace netprot
