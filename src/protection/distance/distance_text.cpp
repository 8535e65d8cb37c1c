#include "protection/distance/distance_text.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace netprot {

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsPoint(char c) { return c == '.' || c == ','; }

// The length of the digits from `at`.
std::size_t DigitsAt(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && IsDigit(text[end])) ++end;
  return end - at;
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
    if (whole == 0 && fraction == 0) continue;
    // sign, digits, point and digits, as one number in C's notation
    std::string number(text.substr(start, at - start));
    number += text.substr(at, whole);
    std::size_t end = at + whole;
    if (fraction > 0) {
      number += '.';
      number += text.substr(end + 1, fraction);
      end += 1 + fraction;
    } else if (end < text.size() && IsPoint(text[end])) {
      ++end;
    }
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
      std::size_t exponent = end + 1;
      if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
      const std::size_t digits = DigitsAt(text, exponent);
      if (digits > 0) number += text.substr(end, exponent + digits - end);
    }
    return std::strtod(number.c_str(), nullptr);
  }
  return std::nullopt;
}

}  // namespace netprot
