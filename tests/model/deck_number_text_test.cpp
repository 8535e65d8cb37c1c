#include "model/deck_number_text.h"

#include <gtest/gtest.h>

#include <string>

#include "model/number_text.h"

namespace netprot {
namespace {

struct Case {
  float x;
  const char* text;
};

// The fields keep their width and write a point whatever the user's separator.
class DeckNumberText : public ::testing::TestWithParam<char> {
 protected:
  void SetUp() override { SetDecimalSeparator(GetParam()); }
  void TearDown() override { SetDecimalSeparator('.'); }
};

TEST_P(DeckNumberText, SixColumnFields) {
  // clang-format off
  const Case deck6[] = {
      {0.0f, "   0.0"}, {-3.0f, "   0.0"}, {5e-10f, "1.0e-9"}, {0.0005f, "5.0E-4"}, {0.25f, "0.2500"},
      {1.0f, "    1."}, {12.5f, "  12.5"}, {12345.0f, "12345."}, {99999.9f, "  1.E5"}, {123456.0f, "1.23E5"},
      {2e8f, "1.0e8 "},
  };
  const Case negative[] = {{-0.5f, "-0.500"}, {-12.5f, " -12.5"}, {-0.005f, "-50E-4"}, {-1.0f, "   -1."}};
  const Case aligned[] = {
      {0.5f, "   0.5"}, {1.234f, "   1.2"}, {12.5f, "  12.5"}, {12345.0f, "12345."}, {0.0005f, "5.0E-4"},
      {-84.29f, " -84.2"}, {84.29f, "  84.2"},
  };
  // clang-format on
  for (const Case& c : deck6) EXPECT_EQ(FloatToDeck6(c.x), c.text) << c.x;
  for (const Case& c : negative) {
    EXPECT_EQ(FloatToDeck6Neg(c.x), c.text) << c.x;
    EXPECT_EQ(FloatToDeck6Signed(c.x), c.text) << c.x;
  }
  EXPECT_EQ(FloatToDeck6Signed(0.25f), "0.2500");
  for (const Case& c : aligned) EXPECT_EQ(FloatToText6Aligned(c.x), c.text) << c.x;
}

TEST_P(DeckNumberText, ExponentFields) {
  // On its own the exponent field keeps the user's separator; the six-column field that
  // uses it writes a point.
  EXPECT_EQ(FloatToDeckExp6(0.0005f), std::string("5") + GetParam() + "0E-4");
  EXPECT_EQ(FloatToDeckExp5(0.0005f), "50E-5");
  EXPECT_EQ(FloatToDeckExp5(5e-9f), "50E-10");
  EXPECT_EQ(EnsureDecimalPoint("  12"), " 12.");
  EXPECT_EQ(EnsureDecimalPoint("   1E5"), "  1.E5");
  EXPECT_EQ(EnsureDecimalPoint("5.0E-4"), "5.0E-4");
  EXPECT_EQ(EnsureDecimalPoint("12"), "12") << "too short to change";
}

INSTANTIATE_TEST_SUITE_P(Separators, DeckNumberText, ::testing::Values('.', ','),
                         [](const ::testing::TestParamInfo<char>& info) {
                           return std::string(info.param == '.' ? "Point" : "Comma");
                         });

TEST(FormatScientific, ThreeExponentDigitsWithTheirSign) {
  EXPECT_EQ(FormatScientific(0.0005, 6, 1), "5.0E-004");
  EXPECT_EQ(FormatScientific(123.4, 10, 2), " 1.23E+002");
  EXPECT_EQ(FormatScientific(-2.5e12, 0, 1), "-2.5E+012");
  SetDecimalSeparator(',');
  EXPECT_EQ(FormatScientific(0.0005, 6, 1), "5,0E-004");
  SetDecimalSeparator('.');
}

TEST(FloatToText2Dec, CutAfterTwoDecimalsWithTheUsersSeparator) {
  EXPECT_EQ(FloatToText2Dec(2.0f / 3.0f), "0.66");
  EXPECT_EQ(FloatToText2Dec(7), "7");
  EXPECT_EQ(FloatToText2Dec(-45.678f), "-45.67");
  SetDecimalSeparator(',');
  EXPECT_EQ(FloatToText2Dec(2.0f / 3.0f), "0,66");
  SetDecimalSeparator('.');
}

}  // namespace
}  // namespace netprot
