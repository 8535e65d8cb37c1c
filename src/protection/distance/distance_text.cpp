/*
 * Finds the first number in free text and strips the bytes that separate stored items. FirstNumber
 * locates the sign, digits, point and exponent itself, rebuilds them with '.' as the decimal
 * point, and hands the result to CNotationValue, so a decimal comma reads like a point.
 */
#include "protection/distance/distance_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <system_error>

namespace netprot {

namespace {

// std::isdigit needs a value in the unsigned char range; a byte such as 0xA3 is negative where
// char is signed.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsPoint(char c) { return c == '.' || c == ','; }

// The length of the digits from `at`.
std::size_t DigitsAt(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && IsDigit(text[end])) ++end;
  return end - at;
}

// The value of unsigned digits in C's notation ("12.5e-3"), read whatever the process
// locale: a magnitude beyond the double range gives infinity, one below it zero.
double CNotationValue(std::string_view number, bool negative) {
  double value = 0.0;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  (void)end;
  // from_chars leaves the value unchanged when out of range, so the exponent's sign picks the
  // result: "1e999" gives infinity, "1e-999" zero.
  if (ec == std::errc::result_out_of_range) {
    const std::size_t e = number.find_first_of("eE");
    const bool tiny = e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-';
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  }
  return negative ? -value : value;
}

}  // namespace

bool IsDistanceSeparator(char c) { return c == ';' || c == '\\' || c == '\xA3' || c == '\xA4'; }

std::string WithoutSeparators(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  std::copy_if(text.begin(), text.end(), std::back_inserter(clean), [](char c) { return !IsDistanceSeparator(c); });
  return clean;
}

std::optional<double> FirstNumber(std::string_view text) {
  for (std::size_t start = 0; start < text.size(); ++start) {
    std::size_t at = start;
    if (text[at] == '+' || text[at] == '-') ++at;
    const std::size_t whole = DigitsAt(text, at);
    std::size_t fraction = 0;
    if (at + whole < text.size() && IsPoint(text[at + whole])) fraction = DigitsAt(text, at + whole + 1);
    // A sign or point without digits is no number, so the search goes on at the next character;
    // "-.5" does pass, as -0.5.
    if (whole == 0 && fraction == 0) continue;
    // digits, point and digits (the sign aside), as one number in C's notation
    const bool negative = text[start] == '-';
    std::string number;
    number += text.substr(at, whole);
    std::size_t end = at + whole;
    if (fraction > 0) {
      number += '.';
      number += text.substr(end + 1, fraction);
      end += 1 + fraction;
    } else if (end < text.size() && IsPoint(text[end])) {
      // Steps over a point with no digits after it, so "12.e3" still reads as 12000.
      ++end;
    }
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
      std::size_t exponent = end + 1;
      if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
      const std::size_t digits = DigitsAt(text, exponent);
      // The exponent counts only when it has digits: "3ex" reads as 3, while "12,5E-3" becomes
      // "12.5E-3".
      if (digits > 0) number += text.substr(end, exponent + digits - end);
    }
    return CNotationValue(number, negative);
  }
  return std::nullopt;
}

}  // namespace netprot
