#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace netprot {

// The program's one number notation. Numbers are written with the decimal separator of
// the user's settings ('.' or ','); every reader accepts both and maps them to it. Number
// texts are produced by our own formatter, never by printf, and parsing never depends on
// the process locale.

// The decimal separator, '.' by default; the program sets it from the user's locale.
char GetDecimalSeparator();
void SetDecimalSeparator(char separator);

// The text right-aligned with blanks to at least `width` characters.
std::string PadLeft(std::string text, int width);

// "%W.Pg" of the value: P significant digits, fixed notation when -4 <= exponent < P, else
// scientific written "E", "-" only for negative exponents, no leading zeros ("1.5E-7");
// trailing fraction zeros dropped; right-aligned with blanks to at least W characters.
std::string FormatGeneral(double value, int width, int precision);
// "%W.Df": D decimals, right-aligned in W characters.
std::string FormatFixed(double value, int width, int decimals);
// "%W.De": one digit, D decimals, "E", the exponent's sign and at least three exponent
// digits ("5.0E-004"), right-aligned in W characters.
std::string FormatScientific(double value, int width, int decimals);

std::string FloatToFileText(float x);
std::string FloatToText12(float x);
std::string FloatToEngText(float x);
std::string FloatToEngText11(float x, bool removeBlanks);
std::string FloatToShortText(float x, bool lowerE);
// FloatToShortText without blanks, as the parameter windows show values.
std::string ShortText(float x);
std::string RemoveBlanks(std::string_view text);

struct NumberCheck {
  int code = 0;            // 0 valid
  std::string normalised;  // '.' and ',' replaced by the decimal separator
};
NumberCheck CheckNumberText(std::string_view text);
// CheckNumberText's code alone, without the normalised copy.
int NumberTextCode(std::string_view text);
int CheckIntegerText(std::string_view text);

// Converts a text that passed CheckNumberText (either separator); a text without a
// mantissa digit converts to 0; magnitudes beyond single precision clamp to its largest value.
float ConvertNumberText(std::string_view text);

struct ParsedLine {
  int count = 0;
  float value[4] = {0, 0, 0, 0};
  std::string text[4];
  int errorSum = 0;
  // One message per faulty word, when asked for, for the caller to show.
  std::vector<std::string> messages;
};
// `values` gives the values kept where the line has fewer words (they stay unchanged).
ParsedLine ParseNumbersLine(std::string_view text, int k, bool wantMessages, const float (&values)[4]);
ParsedLine ParseNumbersLine(std::string_view text, int k, bool wantMessages);
// The first word of a text whose words are all numbers: true and `value` set; false and
// `value` unchanged otherwise.
bool ReadNumber(std::string_view text, float& value);

struct NumberAt {
  std::string word;
  int code = 0;    // -1 a text word ('T...'), -2 position out of range, else CheckNumberText's code
  int endPos = 0;  // 1-based
};
// Reads the blank-delimited word from 1-based `pos`; `value` is left as it was when only
// blanks follow.
NumberAt ReadNumberAt(std::string_view text, int pos, float& value);

struct IntWord {
  int value = 0;
  int code = 0;  // 0 valid, 1 empty text, 2 nothing collected, 3 not convertible
};
IntWord WordToInt(std::string_view text, int k);

std::string CleanNumberText(std::string_view text);
bool HasDecimalPoint(std::string_view text);

}  // namespace netprot
