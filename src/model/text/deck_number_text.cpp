/*
 * Builds column-bound number fields and node names. A typical formatter picks a range by magnitude
 * and lets number_text write the digits, one column short where a sign is to follow.
 * EnsureDecimalPoint then trades a leading blank for a missing point, and PointsForCommas replaces
 * the user's separator. The sign goes in last, so each format and literal must have the width its
 * branch expects, or the later columns shift. FloatToText2Dec stands apart: it has no fixed width
 * and keeps the user's separator.
 */
#include "model/text/deck_number_text.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/text/number_text.h"

namespace netprot {

namespace {

void PointsForCommas(std::string& s) {
  for (char& c : s)
    if (c == ',') c = '.';
}

// The sign goes directly before the first digit, not in column 1, and the text grows by one: "
// 12" becomes "  -12".
std::string WithSign(std::string s, char sign) {
  const std::size_t first = s.find_first_not_of(' ');
  s.insert(first == std::string::npos ? s.size() : first, 1, sign);
  return s;
}

std::string WithMinus(std::string s) { return WithSign(std::move(s), '-'); }

bool IsWhole(float a) { return std::nearbyint(a) == a; }

// The end of every deck field: a decimal point, written '.', and the sign column.
std::string SignedDeckField(std::string s, float x) {
  s = EnsureDecimalPoint(s);
  PointsForCommas(s);
  return WithSign(std::move(s), x < 0.0f ? '-' : ' ');
}

std::array<std::string, 3> NodeNames(int node, const char* letters) {
  if (node == 0) return {"      ", "      ", "      "};
  const std::string number = std::to_string(node);
  // The test comes before the subtraction because the sizes are unsigned: a six-digit number would
  // make 5 - 6 wrap to a huge pad.
  const std::size_t pad = number.size() + 1 < 6 ? 5 - number.size() : 0;
  std::array<std::string, 3> names;
  for (std::size_t i = 0; i < 3; ++i) names[i] = letters[i] + number + std::string(pad, ' ');
  return names;
}

}  // namespace

std::string EnsureDecimalPoint(std::string_view s) {
  if (s.size() < 4 || s.find_first_of(".,") != std::string_view::npos) return std::string(s);
  const std::size_t e = s.find_first_of("eE");
  if (e == std::string_view::npos) {
    // The leading blank gives way to the point after the last digit.
    std::string out;
    bool mark = false;
    // The first character is dropped unread, so it must be a blank: " 12345" becomes "12345.",
    // still six wide. Blanks after the digits are kept.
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
  // With no leading blank there is no column for a point, so "50E-5" stays as it is; "   2E7"
  // becomes "  2.E7".
  if (s[0] != ' ') return std::string(s);
  return std::string(s.substr(1, e - 1)) + "." + std::string(s.substr(e));
}

std::string FloatToDeckExp6(float x) {
  std::string s = FormatScientific(x, 6, 1);
  if (s.size() < 7) return s;
  const std::size_t e = s.find('E');
  if (e == std::string::npos) return s;
  std::string out = s.substr(0, e + 1);
  // Dropping every zero works for one-digit exponents only, which the range of x ensures:
  // "5.0E-004" gives "5.0E-4", but an exponent of 10 would lose its zero.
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
    // The '+' is not copied and the digit is raised by one, which is right for negative exponents
    // only. From 1e-8 on the result fits five columns: "1.0E-008" gives "10E-9".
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
  // Below 1e-8 the two-digit exponent leaves no room for the sign: one digit, right-aligned.
  if (a < 1e-8f)
    s = FormatGeneral(a < 1e-9f ? 1e-9f : a, 5, 1);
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
  if (point == std::string::npos || point + 1 > 4) return s;
  // Blanks bring the point to column 5 and one decimal is kept, cut and not rounded: "12.345" has
  // r = 3 and gives "  12.3".
  const std::size_t r = point + 1;  // 1-based
  return std::string(5 - r, ' ') + s.substr(0, r + 1);
}

std::string FloatToDeck10Signed(float x) {
  const float a = std::fabs(x);
  if (a < 1e-7f) return " 0.0      ";
  // Each branch below makes nine columns, and SignedDeckField adds the tenth.
  std::string s;
  if (a < 1e-4f) {
    s = FormatScientific(a, 11, 4);
    s.erase(8, 2);  // the exponent's two leading zeros: E-005 becomes E-5
  } else if (a < 1.0f) {
    s = FormatFixed(a, 9, 7);
  } else if (a < 1e5f) {
    // A whole number below 1e5 fits six digits without an exponent, so ".0" can be appended: 12345
    // gives "  12345.0".
    s = IsWhole(a) ? FormatGeneral(a, 7, 6) + ".0" : "  " + FormatGeneral(a, 7, 6);
  } else if (a < 1e8f) {
    s = "  " + FormatGeneral(a, 7, 4);
  } else {
    s = "1.0e8    ";
  }
  return SignedDeckField(std::move(s), x);
}

std::string FloatToDeckWide(float x) {
  const float a = std::fabs(x);
  if (a < 1e-7f) return " 0.0           ";
  // Each branch makes fourteen columns before the sign: 0.0625 gives "6.2500000E-002", and shorter
  // formats are filled up with leading blanks.
  std::string s;
  if (a < 0.1f)
    s = FormatScientific(a, 10, 7);
  else if (a < 1.0f)
    s = "    " + FormatFixed(a, 10, 8);
  else if (a < 1e5f)
    s = IsWhole(a) ? "     " + FormatGeneral(a, 7, 6) + ".0" : "   " + FormatGeneral(a, 11, 9);
  else if (a < 1e8f)
    s = "  " + FormatGeneral(a, 12, 9);
  else
    s = "  1.0e8       ";
  // Every value from 1e-7 on gets its sign column, so the field is always fifteen wide.
  return SignedDeckField(std::move(s), x);
}

std::string StripBlanks(std::string_view text) { return RemoveBlanks(text); }

std::array<std::string, 3> PhaseNodeNames(int node) { return NodeNames(node, "ABC"); }

std::array<std::string, 3> PhaseNodeNamesRST(int node) { return NodeNames(node, "RST"); }

std::string FloatToText2Dec(float x) {
  const std::string text = FormatGeneral(x, 0, 15);
  const std::size_t sep = text.find_first_of(".,");
  if (sep == std::string::npos) return text;
  // The cut is of the mantissa: an exponent stays ("1.50E-7", not "1.50").
  const std::size_t exponent = text.find_first_of("eE", sep);
  // The minimum covers mantissas with fewer than two decimals: "0.5" stays whole, while
  // "9.5367431640625E-7" gives "9.53E-7".
  const std::size_t mantissaEnd = exponent == std::string::npos ? text.size() : exponent;
  return text.substr(0, std::min(sep + 3, mantissaEnd)) +
         (exponent == std::string::npos ? std::string() : text.substr(exponent));
}

}  // namespace netprot
