#include "model/deck_number_text.h"

#include <gtest/gtest.h>

#include "model/number_text.h"

namespace netprot {
namespace {

struct Case {
  float x;
  const char* text;
};

TEST(DeckNumberTextTest, SixColumnFields) {
  // clang-format off
  const Case positive[] = {
      {0, "   0.0"}, {-3, "   0.0"}, {5e-10f, "1.0e-9"}, {0.0005f, "5.0E-4"}, {0.25f, "0.2500"},
      {1, "    1."}, {12.5f, "  12.5"}, {12345, "12345."}, {99999.9f, "  1.E5"}, {123456, "1.23E5"},
      {2e8f, "1.0e8 "},
  };
  const Case negative[] = {
      {-0.5f, "-0.500"}, {-12.5f, " -12.5"}, {-0.005f, "-50E-4"}, {-1, "   -1."},
  };
  // clang-format on
  for (const Case& c : positive) EXPECT_EQ(FloatToDeck6(c.x), c.text) << c.x;
  for (const Case& c : negative) {
    EXPECT_EQ(FloatToDeck6Neg(c.x), c.text) << c.x;
    EXPECT_EQ(FloatToDeck6Signed(c.x), c.text) << c.x;
  }
  EXPECT_EQ(FloatToDeck6Signed(0.25f), "0.2500");
}

TEST(DeckNumberTextTest, DeckFieldsCarryPointsInACommaLocaleTextsTheLocalesSeparator) {
  SetDecimalSeparator(',');
  EXPECT_EQ(FloatToDeck6(0.25f), "0.2500");
  EXPECT_EQ(FloatToDeck6Neg(-12.5f), " -12.5");
  EXPECT_EQ(FloatToText2Dec(2.0f / 3.0f), "0,66");
  SetDecimalSeparator('.');
  EXPECT_EQ(FormatScientific(0.0005, 6, 1), "5.0E-004");
  EXPECT_EQ(FormatScientific(-1.2345e-5, 11, 5), "-1.2345E-005");
  EXPECT_EQ(FloatToText2Dec(2.0f / 3.0f), "0.66");
  EXPECT_EQ(FloatToText2Dec(7), "7");
  EXPECT_EQ(FloatToText2Dec(-45.678f), "-45.67");
}

}  // namespace
}  // namespace netprot
