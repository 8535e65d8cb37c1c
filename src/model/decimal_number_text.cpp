/*
 * Formats a value as general text and cuts the mantissa without touching the exponent.
 */
#include "model/decimal_number_text.h"

#include "model/number_text.h"

namespace netprot {

std::string FloatToText2Dec(float x) {
  const std::string text = FormatGeneral(x, 0, 15);
  const std::size_t point = text.find_first_of(".,");
  if (point == std::string::npos) return text;
  const std::size_t exponent = text.find_first_of("eE", point);
  const std::size_t mantissaEnd = exponent == std::string::npos ? text.size() : exponent;
  // Stops at the exponent: "1.5E-7" keeps "1.5", while "1.2345E-7" is cut to "1.23".
  const std::size_t cut = point + 3 < mantissaEnd ? point + 3 : mantissaEnd;
  return text.substr(0, cut) + (exponent == std::string::npos ? std::string() : text.substr(exponent));
}

}  // namespace netprot
