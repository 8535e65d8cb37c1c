#include "model/deck_number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "model/number_text.h"

namespace netprot {

namespace {

std::string Padded(std::string text, int width) {
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

std::string WithPoints(std::string text) {
  for (char& c : text)
    if (c == ',') c = '.';
  return text;
}

}  // namespace

std::string FormatScientific(double value, int width, int precision) {
  if (precision < 2) precision = 2;
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, precision - 1);
  const std::string sci(buffer, result.ptr);
  const std::size_t e = sci.find('e');
  int exponent = 0;
  std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);
  std::string mantissa = sci.substr(0, e);
  for (char& c : mantissa)
    if (c == '.') c = GetDecimalSeparator();
  std::string digits = std::to_string(std::abs(exponent));
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  std::string text = (value < 0 ? "-" : "") + mantissa + 'E' + (exponent < 0 ? '-' : '+') + digits;
  return Padded(std::move(text), width);
}

std::string EnsureDecimalPoint(std::string_view s) {
  if (s.size() < 4 || s.find_first_of(".,") != std::string_view::npos) return std::string(s);
  const std::size_t p = s.find_first_of("eE");
  if (p == std::string_view::npos) {
    std::string out;
    bool mark = false;
    for (std::size_t i = 1; i < s.size(); ++i) {
      if (s[i] != ' ') {
        out += s[i];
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
  if (s[0] == ' ') return std::string(s.substr(1, p - 1)) + '.' + std::string(s.substr(p));
  return std::string(s);
}

std::string FloatToDeckExp6(float x) {
  std::string text = FormatScientific(x, 6, 1);
  if (text.size() < 7) return text;
  const std::size_t e = text.find('E');
  std::string out = text.substr(0, e + 1);
  for (std::size_t i = e + 1; i < text.size(); ++i)
    if (text[i] != '0') out += text[i];
  return out;
}

std::string FloatToDeckExp5(float a) {
  const std::string text = FormatScientific(a, 6, 1);
  if (text.size() < 6) return text;
  const std::size_t e = text.find('E');
  std::string out;
  for (std::size_t i = 0; i < e; ++i)
    if (text[i] != '.' && text[i] != ',') out += text[i];
  out += 'E';
  for (std::size_t i = e + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '0') continue;
    if (c == '-')
      out += c;
    else if (c >= '1' && c <= '9')
      out += std::to_string(c - '0' + 1);
  }
  return out;
}

std::string FloatToDeck6(float x) {
  std::string text;
  if (x <= 0)
    return "   0.0";
  else if (x < 1e-9f)
    text = "1.0e-9";
  else if (x < 0.001f)
    text = FloatToDeckExp6(x);
  else if (x < 1)
    text = FormatFixed(x, 6, 4);
  else if (x < 1e5f)
    text = FormatGeneral(x, 6, 5);
  else if (x < 1e8f)
    text = FormatGeneral(x, 6, 3);
  else
    text = "1.0e8 ";
  return WithPoints(EnsureDecimalPoint(text));
}

std::string FloatToDeck6Neg(float x) {
  const float a = std::fabs(x);
  std::string text;
  if (a < 1e-9f)
    text = "1.0e-9";
  else if (a < 0.01f)
    text = FloatToDeckExp5(a);
  else if (a < 1)
    text = FormatFixed(a, 5, 3);
  else if (a < 1e4f)
    text = FormatGeneral(a, 5, 4);
  else if (a < 1e8f)
    text = FormatGeneral(a, 5, 2);
  else
    text = "1.0e8";
  text = WithPoints(EnsureDecimalPoint(text));
  const std::size_t first = text.find_first_not_of(' ');
  text.insert(first == std::string::npos ? text.size() : first, 1, '-');
  return text;
}

std::string FloatToDeck6Signed(float x) { return x >= 0 ? FloatToDeck6(x) : FloatToDeck6Neg(x); }

std::string FloatToText2Dec(float x) {
  std::string text = FormatGeneral(x, 0, 15);
  const std::size_t sep = text.find_first_of(".,");
  if (sep != std::string::npos && sep + 3 < text.size()) text.resize(sep + 3);
  return text;
}

}  // namespace netprot
