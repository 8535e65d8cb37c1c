/*
 * Writes numbers into the narrow fixed columns of decks and reports. FloatToDeck6Signed picks a
 * path by sign; each path chooses a format by magnitude, lets EnsureDecimalPoint trade a leading
 * blank for a missing point, and then turns commas into points. Negative values are formatted one
 * column narrower, because WithMinus adds a character at the end.
 */
#include "model/deck_number_text.h"

#include <cmath>

#include "model/number_text.h"

namespace netprot {

namespace {

void PointsForCommas(std::string& s) {
  for (char& c : s)
    if (c == ',') c = '.';
}

std::string WithMinus(std::string s) {
  const std::size_t first = s.find_first_not_of(' ');
  s.insert(first == std::string::npos ? s.size() : first, 1, '-');
  return s;
}

}  // namespace

std::string EnsureDecimalPoint(std::string_view s) {
  if (s.size() < 4 || s.find_first_of(".,") != std::string_view::npos) return std::string(s);
  const std::size_t e = s.find_first_of("eE");
  if (e == std::string_view::npos) {
    // The leading blank gives way to the point after the last digit.
    std::string out;
    bool mark = false;
    // Drops the first character, which must be a blank, and adds the point behind the digits: "
    // 250" becomes "  250.", still six wide.
    for (char c : s.substr(1)) {
      if (c != ' ') {
        out += c;
        mark = true;
      } else if (mark) {
        out += ". ";
        mark = false;
      } else {
        out += ' ';
      }
    }
    if (mark) out += '.';
    return out;
  }
  if (s[0] != ' ') return std::string(s);
  return std::string(s.substr(1, e - 1)) + "." + std::string(s.substr(e));
}

std::string FloatToDeckExp6(float x) {
  std::string s = FormatScientific(x, 6, 1);
  if (s.size() < 7) return s;
  const std::size_t e = s.find('E');
  if (e == std::string::npos) return s;
  std::string out = s.substr(0, e + 1);
  // Removes every zero, which is right only for one-digit exponents: E-04 becomes E-4, but E-10
  // would become E-1. FloatToDeck6 therefore handles values below 1e-9 itself.
  for (char c : s.substr(e + 1))
    if (c != '0') out += c;
  return out;
}

std::string FloatToDeckExp5(float a) {
  const std::string s = FormatScientific(a, 6, 1);
  if (s.size() < 6) return s;
  const std::size_t e = s.find('E');
  if (e == std::string::npos) return s;
  std::string out;
  for (char c : s.substr(0, e))
    if (c != '.' && c != ',') out += c;
  out += 'E';
  // One more digit before the point lowers the exponent by one.
  for (char c : s.substr(e + 1)) {
    // Below 0.01 the exponent is negative, so lowering it raises its digit: 5.0E-04 becomes 50E-5.
    if (c == '0') continue;
    if (c == '-')
      out += c;
    else if (c >= '1' && c <= '9')
      out += std::to_string(c - '0' + 1);
  }
  return out;
}

std::string FloatToDeck6(float x) {
  std::string s;
  if (x <= 0.0f) return "   0.0";
  if (x < 1e-9f)
    s = "1.0e-9";
  else if (x < 0.001f)
    s = FloatToDeckExp6(x);
  else if (x < 1.0f)
    s = FormatFixed(x, 6, 4);
  else if (x < 1e5f)
    s = FormatGeneral(x, 6, 5);
  else if (x < 1e8f)
    s = FormatGeneral(x, 6, 3);
  else
    s = "1.0e8 ";
  s = EnsureDecimalPoint(s);
  PointsForCommas(s);
  return s;
}

std::string FloatToDeck6Neg(float x) {
  const float a = std::fabs(x);
  std::string s;
  if (a < 1e-9f)
    s = "1.0e-9";
  else if (a < 0.01f)
    s = FloatToDeckExp5(a);
  else if (a < 1.0f)
    s = FormatFixed(a, 5, 3);
  else if (a < 1e4f)
    s = FormatGeneral(a, 5, 4);
  else if (a < 1e8f)
    s = FormatGeneral(a, 5, 2);
  else
    s = "1.0e8";
  s = EnsureDecimalPoint(s);
  PointsForCommas(s);
  // The minus goes directly before the first digit: " 250." becomes " -250.".
  return WithMinus(s);
}

std::string FloatToDeck6Signed(float x) { return x >= 0.0f ? FloatToDeck6(x) : FloatToDeck6Neg(x); }

std::string FloatToText6Aligned(float x) {
  std::string s = FloatToDeck6Signed(x);
  if (s.find_first_of("eE") != std::string::npos) {
    PointsForCommas(s);
    return s;
  }
  const std::size_t point = s.find_first_of(".,");
  // A point in column 5 or later is left where it is.
  if (point == std::string::npos || point + 1 > 4) return s;
  const std::size_t r = point + 1;  // 1-based
  // For "0.2500" r is 2, so three blanks and "0.2" give "   0.2", with the point in column 5.
  return std::string(5 - r, ' ') + s.substr(0, r + 1);
}

std::string FloatToText2Dec(float x) {
  std::string text = FormatGeneral(x, 0, 15);
  const std::size_t sep = text.find_first_of(".,");
  // The length test matters because resize would pad a shorter text with null characters.
  if (sep != std::string::npos && sep + 3 < text.size()) text.resize(sep + 3);
  return text;
}

}  // namespace netprot
