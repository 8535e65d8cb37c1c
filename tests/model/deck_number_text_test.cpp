/*
 * Checks the texts that numbers and node names take in the fixed columns of a deck, and two
 * further number formats. The DeckNumberText tests run once with a point and once with a comma as
 * the user's decimal separator, which is global state: SetUp sets it and TearDown puts the point
 * back. Some tests compare exact texts, and one checks only the width for extreme inputs. Plain
 * tests that switch to the comma must restore the point themselves.
 */
#include "model/text/deck_number_text.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "model/text/number_text.h"

namespace netprot {
namespace {

struct DeckCase {
  float x;
  const char* text;
};

// The fields keep their width and write a point whatever the user's separator.
class DeckNumberText : public ::testing::TestWithParam<char> {
 protected:
  void SetUp() override { SetDecimalSeparator(GetParam()); }
  void TearDown() override { SetDecimalSeparator('.'); }
};

// FloatToDeck6 writes -3 as zero and limits small and large values: 5e-10 becomes 1.0e-9 and 2e8
// becomes 1.0e8, which keeps the exponent to one digit.
TEST_P(DeckNumberText, SixColumnFields) {
  // clang-format off
  const DeckCase deck6[] = {
      {0.0f, "   0.0"}, {-3.0f, "   0.0"}, {5e-10f, "1.0e-9"}, {0.0005f, "5.0E-4"}, {0.25f, "0.2500"},
      {1.0f, "    1."}, {12.5f, "  12.5"}, {12345.0f, "12345."}, {99999.9f, "  1.E5"}, {123456.0f, "1.23E5"},
      {2e8f, "1.0e8 "},
  };
  // The sign costs a column, so -0.5 has three decimals where 0.25 has four, and -0.005 drops the
  // point: -50E-4.
  const DeckCase negative[] = {{-0.5f, "-0.500"}, {-12.5f, " -12.5"}, {-0.005f, "-50E-4"}, {-1.0f, "   -1."}};
  // The aligned form cuts after one decimal instead of rounding: 84.29 gives 84.2.
  const DeckCase aligned[] = {
      {0.5f, "   0.5"}, {1.234f, "   1.2"}, {12.5f, "  12.5"}, {12345.0f, "12345."}, {0.0005f, "5.0E-4"},
      {-84.29f, " -84.2"}, {84.29f, "  84.2"},
  };
  // clang-format on
  for (const DeckCase& c : deck6) EXPECT_EQ(FloatToDeck6(c.x), c.text) << c.x;
  for (const DeckCase& c : negative) {
    EXPECT_EQ(FloatToDeck6Neg(c.x), c.text) << c.x;
    EXPECT_EQ(FloatToDeck6Signed(c.x), c.text) << c.x;
  }
  EXPECT_EQ(FloatToDeck6Signed(0.25f), "0.2500");
  for (const DeckCase& c : aligned) EXPECT_EQ(FloatToText6Aligned(c.x), c.text) << c.x;
}

TEST_P(DeckNumberText, ExponentFields) {
  // On its own the exponent field keeps the user's separator; the six-column field that
  // uses it writes a point.
  EXPECT_EQ(FloatToDeckExp6(0.0005f), std::string("5") + GetParam() + "0E-4");
  EXPECT_EQ(FloatToDeckExp5(0.0005f), "50E-5");
  // The two-digit mantissa makes the exponent -10, so this text has six characters instead of
  // five. A sign in front would make seven, too many for a six-column field.
  EXPECT_EQ(FloatToDeckExp5(5e-9f), "50E-10");
  // The point takes the place of a leading blank, so the length stays the same.
  EXPECT_EQ(EnsureDecimalPoint("  12"), " 12.");
  EXPECT_EQ(EnsureDecimalPoint("   1E5"), "  1.E5");
  EXPECT_EQ(EnsureDecimalPoint("5.0E-4"), "5.0E-4");
  EXPECT_EQ(EnsureDecimalPoint("12"), "12") << "too short to change";
}

TEST_P(DeckNumberText, TenAndFifteenColumnFields) {
  // clang-format off
  const DeckCase ten[] = {
      {0.0f, " 0.0      "}, {12.0f, "      12.0"}, {12.5f, "      12.5"}, {-0.25f, "-0.2500000"},
      {1.2345e-5f, " 1.2345E-5"}, {-12345.0f, "  -12345.0"}, {123456.0f, "   1.235E5"}, {1e5f, "      1.E5"},
      {5e8f, " 1.0e8    "},
  };
  const DeckCase wide[] = {
      {0.0f, " 0.0           "}, {0.05f, " 5.0000001E-002"}, {-0.5f, "    -0.50000000"},
      {12.0f, "           12.0"}, {12.5f, "           12.5"}, {-1234567.0f, "      -1234567."},
      {5e8f, "   1.0e8       "},
  };
  // clang-format on
  for (const DeckCase& c : ten) EXPECT_EQ(FloatToDeck10Signed(c.x), c.text) << c.x;
  // The 0.05 case shows the float's own value, about 0.0500000007, because eight digits are
  // written.
  for (const DeckCase& c : wide) EXPECT_EQ(FloatToDeckWide(c.x), c.text) << c.x;
}

// The fields are columns of a deck: no input may widen or narrow them.
TEST_P(DeckNumberText, EveryFieldKeepsItsWidthForAnyInput) {
  // Besides NaN and the infinities, these are values where rounding can add a digit: 9.96 rounds
  // to 10.0 at one decimal.
  const float inputs[] = {NAN,   INFINITY, -INFINITY, 1e-30f,    -1e-30f,    1e38f,     -1e38f,     1e-7f,      -1e-7f,
                          5e-9f, -5e-9f,   9.96e-9f,  -9.96e-9f, 0.0999999f, 99999.95f, -99999.95f, 99999999.0f};
  for (float x : inputs) {
    SCOPED_TRACE(x);
    // Both conditions are negated so that NaN, for which a comparison is false, passes through
    // both functions.
    if (!(x < 0.0f)) {
      EXPECT_EQ(FloatToDeck6(x).size(), 6u);
    }
    if (!(x >= 0.0f)) {
      EXPECT_EQ(FloatToDeck6Neg(x).size(), 6u);
    }
    EXPECT_EQ(FloatToDeck6Signed(x).size(), 6u);
    EXPECT_EQ(FloatToText6Aligned(x).size(), 6u);
    EXPECT_EQ(FloatToDeck10Signed(x).size(), 10u);
    EXPECT_EQ(FloatToDeckWide(x).size(), 15u);
  }
  EXPECT_EQ(FloatToDeck6Neg(-5e-9f), "-5.E-9");
  // A tiny negative value is raised to the smallest magnitude, not written as zero.
  EXPECT_EQ(FloatToDeck6Neg(-1e-30f), "-1.E-9");
}

TEST(PhaseNodeNames, SixColumnsAndBlanksForGround) {
  using Names = std::array<std::string, 3>;
  EXPECT_EQ(PhaseNodeNames(0), (Names{"      ", "      ", "      "}));
  EXPECT_EQ(PhaseNodeNames(7), (Names{"A7    ", "B7    ", "C7    "}));
  EXPECT_EQ(PhaseNodeNamesRST(12), (Names{"R12   ", "S12   ", "T12   "}));
  // Cutting to six columns would give nodes 123456 and 123457 the same name.
  EXPECT_EQ(PhaseNodeNames(123456), (Names{"A123456", "B123456", "C123456"})) << "never cut";
  EXPECT_EQ(StripBlanks(" 1 2. "), "12.");
}

INSTANTIATE_TEST_SUITE_P(Separators, DeckNumberText, ::testing::Values('.', ','),
                         [](const ::testing::TestParamInfo<char>& info) {
                           // Test names may not contain punctuation, so the separators are spelled
                           // out.
                           return std::string(info.param == '.' ? "Point" : "Comma");
                         });

TEST(FormatScientific, ThreeExponentDigitsWithTheirSign) {
  // The width is a minimum: 6 is asked for, but the text has 8 characters.
  EXPECT_EQ(FormatScientific(0.0005, 6, 1), "5.0E-004");
  EXPECT_EQ(FormatScientific(123.4, 10, 2), " 1.23E+002");
  EXPECT_EQ(FormatScientific(-2.5e12, 0, 1), "-2.5E+012");
  SetDecimalSeparator(',');
  EXPECT_EQ(FormatScientific(0.0005, 6, 1), "5,0E-004");
  SetDecimalSeparator('.');
}

TEST(FloatToText2Dec, CutAfterTwoDecimalsWithTheUsersSeparator) {
  // Digits are dropped, not rounded: 0.666 gives 0.66, and -45.678 gives -45.67.
  EXPECT_EQ(FloatToText2Dec(2.0f / 3.0f), "0.66");
  EXPECT_EQ(FloatToText2Dec(7), "7");
  EXPECT_EQ(FloatToText2Dec(-45.678f), "-45.67");
  SetDecimalSeparator(',');
  EXPECT_EQ(FloatToText2Dec(2.0f / 3.0f), "0,66");
  SetDecimalSeparator('.');
}

}  // namespace
}  // namespace netprot
