/*
 * Pins down how numbers become text and how typed or stored text becomes numbers, down to blanks,
 * exponent letters and error codes. Most tests run in four environments, made from two decimal
 * separators and two process locales. The fixture sets both before a test and puts them back
 * afterwards, because they are state shared by the whole process. Expected texts are written with
 * a point and turned into the separator under test. The reading side runs from checking a single
 * text, through conversion, to splitting lines into words, and one test sends written text back
 * through check and conversion.
 */
#include "model/text/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <string>
#include <vector>

#include "fakes.h"
#include "model/ports/message_button.h"

namespace netprot {
namespace {

// Every number test runs under both decimal separators and under both a '.' and a ','
// process locale: the process locale must never show through.
struct NumberEnv {
  char separator;
  bool commaLocale;
};

// GoogleTest needs unique names of letters and digits, so the separator is spelled out instead of
// printed.
std::string EnvName(const ::testing::TestParamInfo<NumberEnv>& info) {
  return std::string(info.param.separator == '.' ? "Point" : "Comma") +
         (info.param.commaLocale ? "GermanLocale" : "CLocale");
}

class NumberTextTest : public ::testing::TestWithParam<NumberEnv> {
 protected:
  void SetUp() override {
    // The returned text belongs to the C library and a later setlocale may overwrite it, so it is
    // copied into a string.
    savedLocale_ = std::setlocale(LC_ALL, nullptr);
    if (GetParam().commaLocale) {
      // A refused setlocale leaves the old locale in force, and the test would then pass without
      // having met a comma locale.
      if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "locale de_DE.UTF-8 missing";
      ASSERT_EQ(std::localeconv()->decimal_point[0], ',');
    }
    SetDecimalSeparator(GetParam().separator);
  }
  void TearDown() override {
    // GoogleTest runs this after a skipped or failed SetUp as well. DecimalSeparatorTest expects
    // the point as the starting value, so a comma left behind would break it.
    SetDecimalSeparator('.');
    std::setlocale(LC_ALL, savedLocale_.c_str());
  }

  // An expected text written with '.', in the separator under test.
  static std::string Sep(std::string text) {
    for (char& c : text)
      if (c == '.') c = GetDecimalSeparator();
    return text;
  }

 private:
  std::string savedLocale_;
};

INSTANTIATE_TEST_SUITE_P(Environments, NumberTextTest,
                         ::testing::Values(NumberEnv{'.', false}, NumberEnv{',', false}, NumberEnv{'.', true},
                                           NumberEnv{',', true}),
                         EnvName);

TEST(DecimalSeparatorTest, DefaultsToPointAndAcceptsOnlyPointOrComma) {
  EXPECT_EQ(GetDecimalSeparator(), '.');
  SetDecimalSeparator(',');
  EXPECT_EQ(GetDecimalSeparator(), ',');
  // A character that is neither point nor comma selects the point; it does not keep the comma set
  // before.
  SetDecimalSeparator('x');
  EXPECT_EQ(GetDecimalSeparator(), '.');
}

struct FloatCase {
  float value;
  const char* expected;  // written with '.'
};

// Exponents appear below 0.0001 and from a million on, without plus sign or leading zeros.
// Rounding to six digits comes before that choice: 999999.6 becomes 1000000 and is written 1E6.
TEST_P(NumberTextTest, FileTextIsSixDigitGeneralFormatWithoutBlanks) {
  const std::vector<FloatCase> cases = {{1.5e6f, "1.5E6"},
                                        {1e-5f, "1E-5"},
                                        {0.0001f, "0.0001"},
                                        {0.0f, "0"},
                                        {-0.0f, "0"},
                                        {1.5e-7f, "1.5E-7"},
                                        {0.25f, "0.25"},
                                        {-1.5f, "-1.5"},
                                        {0.001f, "0.001"},
                                        {1e-7f, "1E-7"},
                                        {0.1f, "0.1"},
                                        {123456.7f, "123457"},
                                        {1234567.0f, "1.23457E6"},
                                        {999999.6f, "1E6"},
                                        {100000.0f, "100000"},
                                        {1e20f, "1E20"},
                                        {1e9f, "1E9"},
                                        {FLT_MAX, "3.40282E38"},
                                        {-2.5e-30f, "-2.5E-30"},
                                        {0.000123456f, "0.000123456"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(FloatToFileText(c.value), Sep(c.expected));
    EXPECT_EQ(FloatToText12(c.value), Sep(c.expected));
  }
}

// The width is a minimum filled with blanks on the left, so 0 means no padding and a longer number
// runs over.
TEST_P(NumberTextTest, GeneralAndFixedFormatsAreRightAligned) {
  EXPECT_EQ(FormatGeneral(1.5, 12, 6), Sep("         1.5"));
  EXPECT_EQ(FormatGeneral(-1.5e-7, 12, 6), Sep("     -1.5E-7"));
  EXPECT_EQ(FormatGeneral(123456789.0, 4, 6), Sep("1.23457E8"));  // never cut to the width
  EXPECT_EQ(FormatFixed(0.5, 7, 5), Sep("0.50000"));
  EXPECT_EQ(FormatFixed(2.0, 6, 1), Sep("   2.0"));
  EXPECT_EQ(FormatFixed(-0.000001, 7, 5), Sep("0.00000"));  // no "-0"
  EXPECT_EQ(FormatFixed(-1e308, 0, 2).size(), 313u);        // 309 digits, sign, point, decimals
  EXPECT_EQ(FormatFixed(12.5, 0, 0), "12");                 // round half to even, as printf
}

// A small e marks a multiplier of e-6, e3 or e6: 0.0005 is 500 times e-6. Values from 0.001 to
// below 1000 carry none, and those too small or too large for the multipliers, such as 1e-7 and
// 1e9, fall back to the general format with a capital E.
TEST_P(NumberTextTest, EngTextUsesMultiplierSuffixes) {
  const std::vector<FloatCase> cases = {
      {0.0005f, "500e-6"},
      {-2.5e3f, "-2.5e3"},
      {3.3e7f, "33e6"},
      {0.5f, "0.5"},
      {1e9f, "1E9"},
      {999.5f, "999.5"},
      {1e-7f, "1E-7"},
      {0.001f, "0.001"},
      {0.123456f, "0.12346"},
      {123.456f, "123.456"},
      {0.0f, "0"},
      {-0.0005f, "-500e-6"},
      {999999.0f, "999.999e3"},
      {1e6f, "1e6"},
      {2.5e-6f, "2.5e-6"},
      {-3e10f, "-3E10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(FloatToEngText(c.value), Sep(c.expected));
  }
}

// Fewer digits survive here than in FloatToEngText: 123.456 becomes 123.46.
TEST_P(NumberTextTest, EngText11IsThirteenWideWithSignBeforeFirstDigit) {
  struct Case {
    float value;
    bool removeBlanks;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {1.5f, false, "          1.5"},     {-1.5f, false, "         -1.5"},   {0.0005f, false, "       500e-6"},
      {-0.0005f, false, "      -500e-6"}, {2500.0f, false, "        2.5e3"}, {-2500.0f, false, "       -2.5e3"},
      {123.456f, false, "       123.46"}, {-2500.0f, true, "-2.5e3"},        {0.0f, false, "            0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    const std::string text = FloatToEngText11(c.value, c.removeBlanks);
    EXPECT_EQ(text, Sep(c.expected));
    // Removing the blanks takes away the padding, so the fixed width holds only without it.
    if (!c.removeBlanks) {
      EXPECT_EQ(text.size(), 13u);
    }
  }
}

// Huge values are replaced by 1.0e20 with their sign, and tiny ones by 0.0 without it. The flag
// changes only the letter of the exponent, and not in the fixed texts, which have a small e either
// way.
TEST_P(NumberTextTest, ShortTextCases) {
  struct Case {
    float value;
    bool lowerE;
    const char* expected;
    bool localised;  // the fixed texts " 0.0", "1.0e20" and the ".0" suffix keep their '.'
  };
  const std::vector<Case> cases = {
      {2e25f, false, " 1.0e20    ", false},  {-2e25f, false, "-1.0e20    ", false},
      {1e-10f, false, " 0.0      ", false},  {-1e-10f, false, " 0.0      ", false},
      {600000.0f, false, "    6E5", true},   {600000.0f, true, "    6e5", true},
      {-0.5f, false, "    -0.5", true},      {0.25f, false, "    0.25", true},
      {5e-5f, false, "   5E-5", true},       {1.5f, false, "    1.5", true},
      {123456.0f, false, " 1.2346E5", true}, {123456.0f, true, " 1.2346e5", true},
      {-0.000123f, false, "-0.00012", true}, {0.99999f, false, " 0.99999", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(FloatToShortText(c.value, c.lowerE), c.localised ? Sep(c.expected) : c.expected);
  }
  // Integral values from 1 on get ".0" appended.
  EXPECT_EQ(FloatToShortText(5.0f, false), "      5.0");
  // The number is padded to seven places before the suffix joins it, which makes nine. Texts with
  // an exponent, such as 6E5 in the table, get no suffix.
  EXPECT_EQ(FloatToShortText(-100.0f, false), "   -100.0");
}

TEST(RemoveBlanksTest, DropsOnlyBlanks) {
  EXPECT_EQ(RemoveBlanks("  1 2\t3 "), "12\t3");
  EXPECT_EQ(RemoveBlanks(""), "");
}

// The code tells where reading stopped: 1 at the first character, 2 inside the mantissa, 3 at a
// second sign, 5 at a second separator, 6 right after the e, 8 behind the exponent's first digit,
// 9 at a third exponent digit. 11 stands for empty text or a value out of range, 12 for a lone
// sign, separator or e.
TEST_P(NumberTextTest, CheckNumberTextCodes) {
  struct Case {
    const char* text;
    int code;
  };
  // Code 0 does not promise a complete number: "-." and "1e" pass, and ConvertNumberText reads
  // them as 0 and 1. A blank after the exponent is refused after one digit but accepted after two.
  const std::vector<Case> cases = {
      {"1.5e-3", 0}, {",5", 0},    {".5", 0},   {"1e36", 0}, {"1e37", 11}, {"1e-37", 11}, {"1e-36", 0}, {"1e100", 9},
      {"12a", 2},    {"1.2.3", 5}, {"--1", 3},  {"1e+", 6},  {"1e+x", 6},  {"+", 12},     {"-", 12},    {"e", 12},
      {"E", 12},     {",", 12},    {".", 12},   {"", 11},    {"  12", 0},  {"12 ", 2},    {"1 2", 2},   {"x", 1},
      {"e5", 1},     {"+-1", 3},   {"-1.5", 0}, {"1.e5", 0}, {"1e5 ", 8},  {"1e05 ", 0},  {"1e5x", 8},  {"1ee", 6},
      {"1e+-5", 6},  {"1e-x", 6},  {"1.5.", 5}, {"1e+5", 0}, {"1e055", 9}, {"-.", 0},     {"1e", 0},    {"\xB5", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CheckNumberText(c.text).code, c.code);
  }
}

// Only separators are changed; letters and blanks stay, even in a text that fails the check.
TEST_P(NumberTextTest, CheckNumberTextNormalisesBothSeparators) {
  EXPECT_EQ(CheckNumberText("1,5").normalised, Sep("1.5"));
  EXPECT_EQ(CheckNumberText(" a.b,c ").normalised, Sep(" a.b.c "));
  EXPECT_EQ(CheckNumberText("").normalised, "");
}

// 1 is a wrong or missing digit, 2 a blank after the digits, 3 nothing but blanks and 4 an empty
// text. A blank between sign and digit counts as 1.
TEST(CheckIntegerTextTest, Codes) {
  struct Case {
    const char* text;
    int code;
  };
  const std::vector<Case> cases = {
      {"12", 0},  {"-12", 0}, {"+5", 0},  {" 12", 0}, {"1a", 1},  {"-", 1}, {"1-", 1},
      {"1.5", 1}, {"- 5", 1}, {"12 ", 2}, {"1 2", 2}, {"   ", 3}, {"", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CheckIntegerText(c.text), c.code);
  }
}

// Conversion reports no error, so faulty text must be caught by CheckNumberText beforehand. Its
// range is also wider than the check's, which refuses 1e37. The text of 1 and 400 zeros exceeds
// even a double, so an infinite intermediate result has to end at FLT_MAX too.
TEST_P(NumberTextTest, ConvertNumberTextRoundsToSingleAndClamps) {
  struct Case {
    std::string text;
    float value;
  };
  const std::vector<Case> cases = {
      {"1.5", 1.5f},
      {"1,5", 1.5f},
      {"+2", 2.0f},
      {"-.5", -0.5f},
      {"  3", 3.0f},
      {"0.1", 0.1f},
      {"1e36", 1e36f},
      {"-1.5e-3", -1.5e-3f},
      {"3.4028235e38", FLT_MAX},
      {"1e", 1.0f},  // no exponent digit: the mantissa alone
      {"-.", 0.0f},  // no mantissa digit
      {".", 0.0f},
      {"", 0.0f},
      {"99999e36", FLT_MAX},
      {"-99999e36", -FLT_MAX},
      {"1" + std::string(400, '0'), FLT_MAX},
      {"0." + std::string(400, '0') + "1", 0.0f},
      {"1e-50", 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20));
    EXPECT_EQ(ConvertNumberText(c.text), c.value);
  }
}

// Texts are compared, not values, because six digits can lose some: 123456.7 is written as 123457
// and reads back as that.
TEST_P(NumberTextTest, FileTextReadsBackToTheSameSixDigits) {
  for (float v : {1.5e6f, -2.5e-30f, 0.1f, 123456.7f, 3.14159f, 1e-5f, 50.0f}) {
    SCOPED_TRACE(v);
    const std::string text = FloatToFileText(v);
    ASSERT_EQ(CheckNumberText(text).code, 0);
    EXPECT_EQ(FloatToFileText(ConvertNumberText(text)), text);
  }
}

TEST_P(NumberTextTest, ParseNumbersLineReportsFaultyWords) {
  testing::RecordingHost host;
  const ParsedLine line = ParseNumbersLine("1,5 2.5 x", 1, true);
  // Faulty words are counted too and keep their text; only their value is not taken over.
  EXPECT_EQ(line.count, 3);
  EXPECT_EQ(line.value[0], 1.5f);
  EXPECT_EQ(line.value[1], 2.5f);
  EXPECT_EQ(line.errorSum, 1);
  EXPECT_EQ(line.text[0], Sep("1.5"));
  EXPECT_EQ(line.text[1], Sep("2.5"));
  EXPECT_EQ(line.text[2], "x");
  EXPECT_EQ(line.text[3], "");
  EXPECT_EQ(line.messages, std::vector<std::string>{"parameter 3 is not a number, error code 1   x"});

  // The error code of the message is the running sum of the line.
  const ParsedLine two = ParseNumbersLine("a 1\t\t12a", 1, true);
  // The word "a" adds 1 and "12a" adds 2, so the second message says 3. The two tabs form one gap,
  // otherwise the count would be 4.
  EXPECT_EQ(two.count, 3);
  EXPECT_EQ(two.errorSum, 3);
  EXPECT_EQ(two.messages, (std::vector<std::string>{"parameter 1 is not a number, error code 1   a",
                                                    "parameter 3 is not a number, error code 3   12a"}));

  EXPECT_TRUE(ParseNumbersLine("1 x", 1, false).messages.empty());
  // The parse only hands the messages back: the caller shows them.
  EXPECT_TRUE(host.messages.empty());
}

TEST_P(NumberTextTest, ParseNumbersLineKeepsAWindowOfFourWords) {
  const float previous[4] = {9, 9, 9, 9};
  // The second argument is the first word to keep: words 2 to 5 fill the four places, while the
  // count still covers all six.
  const ParsedLine window = ParseNumbersLine(" 1 2 3 4 5 6 ", 2, false, previous);
  EXPECT_EQ(window.count, 6);
  EXPECT_EQ(window.errorSum, 0);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(window.value[i], static_cast<float>(i + 2));
    EXPECT_EQ(window.text[i], std::to_string(i + 2));
  }

  // Short lines and faulty words leave the previous values.
  const ParsedLine shortLine = ParseNumbersLine("7 x 8", 1, false, previous);
  // The 9s mark places that were not written: the second holds the faulty x, the fourth has no
  // word at all.
  EXPECT_EQ(shortLine.count, 3);
  EXPECT_EQ(shortLine.errorSum, 1);
  EXPECT_EQ(shortLine.value[0], 7.0f);
  EXPECT_EQ(shortLine.value[1], 9.0f);
  EXPECT_EQ(shortLine.value[2], 8.0f);
  EXPECT_EQ(shortLine.value[3], 9.0f);
  EXPECT_EQ(shortLine.text[3], "");

  // A line without any digit: zeros, code 10, no message.
  testing::RecordingHost host;
  for (const char* text : {"", "abc def", "  "}) {
    SCOPED_TRACE(text);
    // Here the previous values are lost, unlike with a short line: the 9s become zeros. Words are
    // not counted either, so "abc def" gives 0.
    const ParsedLine none = ParseNumbersLine(text, 1, true, previous);
    EXPECT_EQ(none.count, 0);
    EXPECT_EQ(none.errorSum, 10);
    for (float v : none.value) EXPECT_EQ(v, 0.0f);
    EXPECT_TRUE(none.messages.empty());
  }
  EXPECT_TRUE(host.messages.empty());
}

TEST_P(NumberTextTest, ReadNumberAtWalksWords) {
  const std::string text = "  1.5 T1.2 x";
  float value = 7;
  // Positions count from 1. Blanks before the word are skipped, the word fills 3 to 5, and the end
  // position 6 is the blank behind it, so the next call starts one further on.
  NumberAt at = ReadNumberAt(text, 1, value);
  EXPECT_EQ(at.word, Sep("1.5"));
  EXPECT_EQ(at.code, 0);
  EXPECT_EQ(at.endPos, 6);
  EXPECT_EQ(value, 1.5f);

  at = ReadNumberAt(text, at.endPos + 1, value);
  EXPECT_EQ(at.word, "T1.2");  // a text word keeps its characters
  EXPECT_EQ(at.code, -1);
  EXPECT_EQ(at.endPos, 11);
  EXPECT_EQ(value, 0.0f);

  value = 7;
  at = ReadNumberAt(text, at.endPos + 1, value);
  EXPECT_EQ(at.word, "x");
  EXPECT_EQ(at.code, 1);
  // No character follows the last word, so the end position is its own last character, the text's
  // length of 12.
  EXPECT_EQ(at.endPos, 12);
  EXPECT_EQ(value, 0.0f);

  // Positions outside 1 to 12 give -2 and set the value to zero.
  for (int pos : {0, 13, -5}) {
    SCOPED_TRACE(pos);
    value = 7;
    at = ReadNumberAt(text, pos, value);
    EXPECT_EQ(at.code, -2);
    EXPECT_EQ(at.word, "");
    EXPECT_EQ(value, 0.0f);
  }

  value = 7;
  at = ReadNumberAt("1   ", 2, value);
  // With only blanks left the code is 0 and the value stays untouched, so a caller must look at
  // the word to know whether a number was read.
  EXPECT_EQ(at.word, "");
  EXPECT_EQ(at.code, 0);
  EXPECT_EQ(value, 7.0f);
}

// The k-th word is read as far as its digits go, so "7x" gives 7. The first word has to begin at
// the first character: " 5" gives 2, the same code as a missing word. A later word that does not
// start a number gives 3, as does a value too big for an int.
TEST(WordToIntTest, Cases) {
  struct Case {
    const char* text;
    int k;
    int value;
    int code;
  };
  const std::vector<Case> cases = {
      {"12 34", 1, 12, 0}, {"12 34", 2, 34, 0}, {"12ab 34", 1, 12, 0}, {"12   7x", 2, 7, 0}, {"12 -5", 2, -5, 0},
      {"12 +5", 2, 5, 0},  {"1 2 3", 3, 3, 0},  {"ab", 1, 0, 2},       {"", 1, 0, 1},        {"12", 3, 0, 2},
      {"12 ", 2, 0, 2},    {" 5", 1, 0, 2},     {"12 x5", 2, 0, 3},    {"1 -", 2, 0, 3},     {"99999999999", 1, 0, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " k=" + std::to_string(c.k));
    const IntWord r = WordToInt(c.text, c.k);
    EXPECT_EQ(r.value, c.value);
    EXPECT_EQ(r.code, c.code);
  }
}

TEST_P(NumberTextTest, CleanNumberTextAndDecimalPoint) {
  // Letters and blanks go and both separators become the current one, but the result need not be a
  // number: two separators remain here.
  EXPECT_EQ(CleanNumberText("a-1.5,x 2"), Sep("-1.5.2"));
  // Both characters count as a decimal point, whichever separator is set.
  EXPECT_TRUE(HasDecimalPoint("1,5"));
  EXPECT_TRUE(HasDecimalPoint("1.5"));
  EXPECT_FALSE(HasDecimalPoint("15"));
}

}  // namespace
}  // namespace netprot
