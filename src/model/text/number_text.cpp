/*
 * Converts numbers to text and back with one decimal separator shared by the whole program. The
 * formatters work with '.', as std::to_chars writes it, and swap in the separator as a late step;
 * the readers accept both '.' and ','. Reading takes two steps: NumberTextCode judges the form,
 * then ConvertNumberText makes the value. ConvertNumberText reports no error of its own, so
 * ParseNumbersLine and ReadNumberAt call it only for words with code 0.
 */
#include "model/text/number_text.h"

#include <atomic>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace netprot {

namespace {

// Atomic because formatting may run in several threads. Relaxed order is enough, as no other data
// is published through it. SetDecimalSeparator stores '.' or ',' only, and the readers rely on
// that.
std::atomic<char> g_separator{'.'};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string IntToText(int v) {
  char buf[16];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  (void)ec;
  return std::string(buf, end);
}

std::string NonFiniteText(double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

void UseSeparator(std::string& text, char sep) {
  for (char& c : text)
    if (c == '.' || c == ',') c = sep;
}

// Room for the 309 integer digits of the largest double, its sign, point and decimals.
std::string ToChars(double value, std::chars_format fmt, int precision) {
  std::string buf(static_cast<std::size_t>(320 + precision), '\0');
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value, fmt, precision);
  if (ec != std::errc()) return NonFiniteText(value);
  buf.resize(static_cast<std::size_t>(end - buf.data()));
  return buf;
}

void DropTrailingFractionZeros(std::string& digits) {
  // Without a point the zeros belong to the integer part, and "100" would shrink to "1".
  if (digits.find('.') == std::string::npos) return;
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  if (!digits.empty() && digits.back() == '.') digits.pop_back();
}

// Decimal exponent of the leading digit of a number text the double conversion could not
// represent: >= 0 means it overflowed, below 0 that it underflowed.
long long TextMagnitude(std::string_view t) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  long long intDigits = 0, fractionDigits = 0, leading = 0;
  bool inFraction = false, found = false;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '.' && !inFraction) {
      inFraction = true;
      continue;
    }
    if (!IsDigit(c)) break;
    if (inFraction)
      ++fractionDigits;
    else
      ++intDigits;
    if (c != '0' && !found) {
      found = true;
      // The place of the first nonzero digit: negative when it is a decimal, else its position
      // among the integer digits. "1234e400" has leading 1 and magnitude 4 - 1 + 400 = 403;
      // "0.00123e-400" has leading -3 and magnitude -403.
      leading = inFraction ? -fractionDigits : intDigits;
    }
  }
  // All digits are zero, so the answer goes to the underflow side and the caller returns zero
  // whatever the exponent says.
  if (!found) return -1;
  long long magnitude = leading > 0 ? intDigits - leading : leading;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    // Collecting stops once the value reaches a million, so a very long exponent cannot overflow
    // and still lies far outside the range of a double.
    long long exponent = 0;
    for (; i < t.size() && IsDigit(t[i]); ++i)
      if (exponent < 1000000) exponent = exponent * 10 + (t[i] - '0');
    magnitude += negative ? -exponent : exponent;
  }
  return magnitude;
}

}  // namespace

std::string PadLeft(std::string text, int width) {
  // The width is a minimum: longer text is returned whole, so fixed columns depend on the caller's
  // choice of precision.
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

char GetDecimalSeparator() { return g_separator.load(std::memory_order_relaxed); }

void SetDecimalSeparator(char separator) { g_separator.store(separator == ',' ? ',' : '.', std::memory_order_relaxed); }

std::string FormatGeneral(double value, int width, int precision) {
  if (!std::isfinite(value)) return PadLeft(NonFiniteText(value), width);
  if (value == 0) return PadLeft("0", width);  // also -0
  if (precision < 1) precision = 1;
  // The exponent is that of the value rounded to `precision` digits.
  std::string sci = ToChars(value, std::chars_format::scientific, precision - 1);
  std::size_t ePos = sci.find('e');
  int exponent = 0;
  // std::from_chars refuses a '+', so it is stepped over; a '-' is read as part of the number.
  std::from_chars(sci.data() + ePos + 1 + (sci[ePos + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);
  std::string text;
  // The rounded exponent decides the form: 99999.6 with precision 5 becomes 1.0000e+05, and since
  // 5 is not below 5 the result is "1E5". Testing the raw value would give six digits.
  if (exponent >= -4 && exponent < precision) {
    // The decimals make up the rest of the significant digits: 0.00012345 with precision 5 has
    // exponent -4 and needs 5 - 1 + 4 = 8 decimals.
    text = ToChars(value, std::chars_format::fixed, precision - 1 - exponent);
    DropTrailingFractionZeros(text);
  } else {
    text = sci.substr(0, ePos);
    DropTrailingFractionZeros(text);
    text += 'E';
    if (exponent < 0) text += '-';
    text += IntToText(std::abs(exponent));
  }
  // This comes after the trailing zeros are dropped, because DropTrailingFractionZeros looks for
  // '.' and would leave "2,500" unchanged.
  UseSeparator(text, GetDecimalSeparator());
  return PadLeft(std::move(text), width);
}

std::string FormatFixed(double value, int width, int decimals) {
  if (!std::isfinite(value)) return PadLeft(NonFiniteText(value), width);
  if (decimals < 0) decimals = 0;
  std::string text = ToChars(value, std::chars_format::fixed, decimals);
  // A value that rounds to zero carries no sign.
  if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  UseSeparator(text, GetDecimalSeparator());
  return PadLeft(std::move(text), width);
}

std::string FormatScientific(double value, int width, int decimals) {
  if (!std::isfinite(value)) return PadLeft(NonFiniteText(value), width);
  if (decimals < 0) decimals = 0;
  const std::string sci = ToChars(value, std::chars_format::scientific, decimals);
  const std::size_t ePos = sci.find('e');
  int exponent = 0;
  std::from_chars(sci.data() + ePos + 1 + (sci[ePos + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);
  std::string digits = IntToText(std::abs(exponent));
  // std::to_chars writes at least two exponent digits, and this makes them three: e-05 becomes
  // E-005. FloatToDeck10Signed removes two of them by position and depends on this width.
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  std::string text = sci.substr(0, ePos) + 'E' + (exponent < 0 ? '-' : '+') + digits;
  UseSeparator(text, GetDecimalSeparator());
  return PadLeft(std::move(text), width);
}

std::string RemoveBlanks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}

// Files never hold "NAN" or "INF": no reader takes them back. A non-finite value is written
// as the nearest value of the single-precision range (NaN as 0), which is what a reader
// makes of any too-large number.
std::string FloatToFileText(float x) {
  if (std::isnan(x)) x = 0.0f;
  if (std::isinf(x)) x = x > 0 ? FLT_MAX : -FLT_MAX;
  // Six digits do not restore every float: 16777216 is written as 1.67772E7. FLT_MAX becomes
  // 3.40282E38, just below the real limit, so it reads back as a finite value. The current
  // separator is used, which ConvertNumberText accepts either way.
  return RemoveBlanks(FormatGeneral(x, 12, 6));
}

std::string FloatToText12(float x) { return FloatToFileText(x); }

namespace {

// The engineering ranges shared by FloatToEngText and FloatToEngText11: the value to format
// (rounded to single precision), the "%g" precision and the multiplier suffix.
struct EngPiece {
  float value;
  int precision;
  const char* suffix;
};

// Works on the magnitude alone, so the callers must put the '-' back. 0.00025 gives 250 with "e-6"
// and 12500 gives 12.5 with "e3". Below 1e-6 and from 1e9 on there is no suffix, and FormatGeneral
// writes its own exponent where one is needed.
EngPiece EngRange(float x, int smallPrecision, int precision) {
  const double a = std::fabs(static_cast<double>(x));
  if (a < 1e-6) return {static_cast<float>(a), precision, ""};
  if (a < 0.001) return {static_cast<float>(a * 1e6), precision, "e-6"};
  if (a < 1) return {static_cast<float>(a), smallPrecision, ""};
  if (a < 1000) return {static_cast<float>(a), precision, ""};
  if (a < 1e6) return {static_cast<float>(a * 0.001), precision, "e3"};
  if (a < 1e9) return {static_cast<float>(a * 1e-6), precision, "e6"};
  return {static_cast<float>(a), precision, ""};
}

}  // namespace

std::string FloatToEngText(float x) {
  const EngPiece piece = EngRange(x, 5, 6);
  std::string text = RemoveBlanks(FormatGeneral(piece.value, 12, piece.precision) + piece.suffix);
  if (x < 0) text.insert(0, 1, '-');
  return text;
}

std::string FloatToEngText11(float x, bool removeBlanks) {
  const EngPiece piece = EngRange(x, 5, 5);
  std::string text = FormatGeneral(piece.value, 11, 5) + piece.suffix;
  if (x < 0) {
    // The sign takes the place of the blank before the first digit where there is one, so the
    // length that the switch below goes by does not change.
    const std::size_t first = text.find_first_not_of(' ');
    if (text.size() < 2 || first == 0 || first == std::string::npos)
      text.insert(0, 1, '-');
    else
      text[first - 1] = '-';
  }
  // Evens the usual lengths out at thirteen columns: eleven without a suffix gets two blanks, "e3"
  // and "e6" already make thirteen, and "e-6" makes fourteen and gives up a leading blank.
  switch (text.size()) {
    case 11:
      text.insert(0, 2, ' ');
      break;
    case 12:
      text.insert(0, 1, ' ');
      break;
    case 14:
      if (text[0] == ' ') text.erase(0, 1);
      break;
    default:
      break;
  }
  if (removeBlanks) text = RemoveBlanks(text);
  return text;
}

std::string FloatToShortText(float x, bool lowerE) {
  const double a = std::fabs(static_cast<double>(x));
  if (a < 1e-9) return " 0.0      ";
  std::string text;
  if (a < 1e-4) {
    text = FormatGeneral(a, 6, 4);
  } else if (a < 1) {
    text = FormatFixed(a, 7, 5);
    // The width is remembered before the zeros go, so the number moves right and the field keeps
    // its size: "0.25000" becomes "   0.25".
    std::size_t width = text.size();
    while (!text.empty() && text.back() == '0') text.pop_back();
    text = PadLeft(std::move(text), static_cast<int>(width));
  } else if (a >= 1e20) {
    text = "1.0e20    ";
  } else if (a >= 500000) {
    text = FormatGeneral(a, 6, 5);
  } else {
    text = FormatGeneral(a, 6, 5);
    // ".0" marks a whole number, but it cannot follow an exponent: 123 gives "   123.0", while
    // 123456 has more than five digits and stays "1.2346E5".
    if (a == std::nearbyint(a) && text.find_first_of("eE") == std::string::npos) text += ".0";
  }
  const std::size_t first = text.find_first_not_of(' ');
  // A positive value gets a blank where a negative one gets its '-', so both have the same length.
  text.insert(first == std::string::npos ? text.size() : first, 1, x < 0 ? '-' : ' ');
  if (lowerE && text.size() > 1)
    for (char& c : text)
      if (c == 'E') c = 'e';
  return text;
}

// The separator is '.' or ',' (SetDecimalSeparator): reading both '.' and ',' as the
// separator gives the code of the normalised copy.
int NumberTextCode(std::string_view t) {
  if (t.empty()) return 11;
  // The state tells what was read last: 0 nothing but blanks, 1 an integer digit, 2 the sign, 3
  // the separator, 4 a decimal, 5 the exponent letter, 6 its sign, 7 and 8 its first and second
  // digit. The first character that does not fit sets a code and ends the loop.
  int state = 0;
  int code = 0;
  char exponentText[2] = {0, 0};
  for (std::size_t i = 0; i < t.size() && code == 0; ++i) {
    const char c = t[i];
    const bool digit = IsDigit(c);
    const bool isSep = c == '.' || c == ',';
    const bool isE = c == 'e' || c == 'E';
    const bool isSign = c == '+' || c == '-';
    const bool blank = c == ' ';
    switch (state) {
      case 0:
        if (digit)
          state = 1;
        else if (isSep)
          state = 3;
        else if (isSign)
          state = 2;
        else if (!blank)
          code = 1;
        break;
      case 1:
        if (digit)
          state = 1;
        else if (isSep)
          state = 3;
        else if (isE)
          state = 5;
        else
          code = 2;
        break;
      case 2:
        if (digit)
          state = 1;
        else if (isSep)
          state = 3;
        else
          code = 3;
        break;
      case 3:
      case 4:
        if (digit)
          state = 4;
        else if (isE)
          state = 5;
        else
          code = 5;
        break;
      case 5:
        if (digit) {
          exponentText[0] = c;
          state = 7;
        } else if (isSign && i + 1 < t.size() && IsDigit(t[i + 1])) {
          state = 6;
        } else {
          code = 6;
        }
        break;
      case 6:
        if (digit) {
          exponentText[0] = c;
          state = 7;
        } else {
          code = 7;
        }
        break;
      case 7:
        if (digit) {
          exponentText[1] = c;
          // Two digits compare as text in number order: "05" and "36" pass, "37" gives 11. The
          // exponent's sign plays no part, so 1e-37 is refused as well as 1e37.
          if (std::string_view(exponentText, 2) < "37")
            state = 8;
          else
            code = 11;
        } else {
          code = 8;
        }
        break;
      default:  // 8
        // Trailing blanks are accepted only after a two-digit exponent; after a mantissa digit, a
        // blank gives code 2 or 5.
        if (!blank) code = 9;
        break;
    }
  }
  // A sign, an exponent letter or a separator alone.
  if (t.size() == 1 && std::string_view("+-eE,.").find(t[0]) != std::string_view::npos) code = 12;
  return code;
}

NumberCheck CheckNumberText(std::string_view text) {
  NumberCheck result;
  result.normalised = std::string(text);
  UseSeparator(result.normalised, GetDecimalSeparator());
  result.code = NumberTextCode(text);
  return result;
}

// Checks the form and not the size, so a run of digits too long for an int still gives 0. Leading
// blanks are allowed, but a blank after the digits gives 2, as in " 12 ".
int CheckIntegerText(std::string_view text) {
  if (text.empty()) return 4;
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return 3;
  if (text[i] == '+' || text[i] == '-') {
    // A sign needs a digit after it.
    if (i + 1 >= text.size() || !IsDigit(text[i + 1])) return 1;
    ++i;
  }
  for (; i < text.size(); ++i) {
    if (text[i] == ' ') return 2;
    if (!IsDigit(text[i])) return 1;
  }
  return 0;
}

float ConvertNumberText(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0;
  // std::from_chars does not take a leading '+'.
  if (text[i] == '+') ++i;
  // Most values of a file are small whole numbers: exact in a double, as the conversion
  // below would give them.
  constexpr std::size_t kExactDigits = 9;
  // Nine digits reach at most 999999999, which fits the 32-bit sum. A '-', a separator or an
  // exponent stops the digit loop early, and the text then takes the general way below.
  if (const std::size_t count = text.size() - i; count > 0 && count <= kExactDigits) {
    std::uint32_t whole = 0;
    std::size_t k = i;
    for (; k < text.size() && IsDigit(text[k]); ++k) whole = whole * 10 + static_cast<std::uint32_t>(text[k] - '0');
    if (k == text.size()) return static_cast<float>(static_cast<double>(whole));
  }
  // The digits with '.' for the separator; most fit the buffer on the stack.
  char buffer[64];
  // Declared outside the branch because digits, and later t, point into it until the conversion is
  // done.
  std::string longer;
  char* digits = buffer;
  const std::size_t size = text.size() - i;
  if (size > sizeof buffer) {
    longer.resize(size);
    digits = longer.data();
  }
  for (std::size_t k = 0; k < size; ++k) digits[k] = text[i + k] == ',' ? '.' : text[i + k];
  const std::string_view t(digits, size);

  double value = 0;
  auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  (void)ptr;
  if (ec == std::errc::invalid_argument) return 0;  // no mantissa digit ("-.", ".e5")
  const bool negative = !t.empty() && t[0] == '-';
  // The same error covers too large and too small, and value is not set, so the text itself must
  // tell them apart: "1e400" gives FLT_MAX and "1e-400" gives zero.
  if (ec == std::errc::result_out_of_range) {
    if (TextMagnitude(t) < 0) return negative ? -0.0f : 0.0f;
    return negative ? -FLT_MAX : FLT_MAX;
  }
  // A double outside the float range has no defined conversion to float, so it is clamped before
  // the cast: 1e39 gives FLT_MAX.
  if (value > FLT_MAX) return FLT_MAX;
  if (value < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(value);
}

ParsedLine ParseNumbersLine(std::string_view text, int k, bool wantMessages, const float (&values)[4]) {
  ParsedLine line;
  // The caller's values remain in the slots whose word is missing or is not a number.
  for (int i = 0; i < 4; ++i) line.value[i] = values[i];
  bool anyDigit = false;
  for (char c : text) anyDigit = anyDigit || IsDigit(c);
  // A line without a digit is not split into words: it gives zeros instead of the caller's values,
  // and an error sum of 10.
  if (!anyDigit) {
    for (float& v : line.value) v = 0;
    line.errorSum = 10;
    return line;
  }

  auto takeWord = [&](std::string word) {
    ++line.count;
    const NumberCheck check = CheckNumberText(word);
    line.errorSum += check.code;
    // k is the 1-based number of the word that goes to slot 0: with k = 3, words 3 to 6 fill slots
    // 0 to 3. Words outside the four slots are still checked and add to errorSum. The wide type
    // keeps the difference from overflowing for an extreme k.
    const long long slot = static_cast<long long>(line.count) - k;
    const bool kept = slot >= 0 && slot < 4;
    if (kept) line.text[slot] = word;
    if (check.code == 0) {
      if (kept) line.value[slot] = ConvertNumberText(check.normalised);
    } else if (wantMessages) {
      line.messages.push_back("parameter " + IntToText(line.count) + " is not a number," + " error code " +
                              IntToText(line.errorSum) + "   " + word);
    }
  };

  const char sep = GetDecimalSeparator();
  std::string word;
  for (char c : text) {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) takeWord(std::move(word));
      // A moved-from string has unspecified content, so it is emptied before the next word is
      // collected.
      word.clear();
    } else {
      word += (c == '.' || c == ',') ? sep : c;
    }
  }
  // The last word has no blank after it to hand it over in the loop.
  if (!word.empty()) takeWord(std::move(word));
  return line;
}

ParsedLine ParseNumbersLine(std::string_view text, int k, bool wantMessages) {
  const float zeros[4] = {0, 0, 0, 0};
  return ParseNumbersLine(text, k, wantMessages, zeros);
}

NumberAt ReadNumberAt(std::string_view text, int pos, float& value) {
  NumberAt result;
  const int length = static_cast<int>(text.size());
  result.endPos = length;
  if (pos < 1 || pos > length) {
    result.code = -2;
    value = 0;
    return result;
  }
  std::size_t i = static_cast<std::size_t>(pos - 1);
  while (i < text.size() && text[i] == ' ') ++i;
  const std::size_t start = i;
  while (i < text.size() && text[i] != ' ') ++i;
  result.word = std::string(text.substr(start, i - start));
  // The position of the blank after the word can serve as pos for the next call, which skips
  // blanks first. If no blank follows, endPos stays at the text's length.
  if (i < text.size()) result.endPos = static_cast<int>(i) + 1;
  // With only blanks left, value keeps what the caller had in it.
  if (result.word.empty()) return result;
  // Such a word is not checked as a number: code -1 tells it apart from the codes of
  // NumberTextCode, which start at 0, and from -2 for a position outside the text.
  if (result.word[0] == 'T') {
    result.code = -1;
    value = 0;
    return result;
  }
  UseSeparator(result.word, GetDecimalSeparator());
  result.code = NumberTextCode(result.word);
  value = result.code == 0 ? ConvertNumberText(result.word) : 0;
  return result;
}

IntWord WordToInt(std::string_view text, int k) {
  IntWord result;
  if (text.empty()) {
    result.code = 1;
    return result;
  }
  std::size_t i = 0;
  std::string collected;
  if (k >= 2) {
    // Past the (k-1)-th run of blanks; the word's first character is taken unchecked.
    int runs = 0;
    // Runs of blanks are counted, not words, so a leading blank counts as a run: in " 5" the
    // number is found with k = 2.
    while (i < text.size() && runs < k - 1) {
      if (text[i] == ' ') {
        while (i < text.size() && text[i] == ' ') ++i;
        ++runs;
      } else {
        ++i;
      }
    }
    if (runs < k - 1 || i >= text.size()) {
      result.code = 2;
      return result;
    }
    // Taking this character unchecked lets a sign through: "a -12" with k = 2 gives -12. Any other
    // character that is no digit makes the conversion below fail with code 3.
    collected += text[i++];
  }
  while (i < text.size() && IsDigit(text[i])) collected += text[i++];
  if (collected.empty()) {
    result.code = 2;
    return result;
  }
  std::string_view digits = collected;
  if (digits[0] == '+') digits.remove_prefix(1);
  int value = 0;
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Also reached when the digits exceed the range of int.
  if (ec != std::errc() || ptr != digits.data() + digits.size()) {
    result.code = 3;
    return result;
  }
  result.value = value;
  return result;
}

// Exponent letters and '+' are dropped like any other character, so the text must be in plain
// decimal form: "1.5E3" would become "1.53".
std::string CleanNumberText(std::string_view text) {
  const char sep = GetDecimalSeparator();
  std::string out;
  for (char c : text) {
    if (IsDigit(c) || c == '-')
      out += c;
    else if (c == '.' || c == ',')
      out += sep;
  }
  return out;
}

bool HasDecimalPoint(std::string_view text) { return text.find_first_of(".,") != std::string_view::npos; }

std::string ShortText(float x) { return RemoveBlanks(FloatToShortText(x, false)); }

bool ReadNumber(std::string_view text, float& value) {
  const ParsedLine parsed = ParseNumbersLine(text, 1, false);
  // One bad word anywhere in the text makes the whole reading fail: "5 abc" is refused, while "5
  // 6" gives 5. On failure value is left untouched.
  if (parsed.count < 1 || parsed.errorSum != 0) return false;
  value = parsed.value[0];
  return true;
}

}  // namespace netprot
