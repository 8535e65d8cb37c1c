/*
 * Checks the functions that turn floats into table texts, once with a point and once with a comma
 * as the decimal separator. The separator is a global setting, so the fixture sets it before each
 * test and puts the point back afterwards. Expected texts are written with a point and converted
 * to the separator under test before they are compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/text/compact_number_text.h"
#include "model/text/deck_number_text.h"
#include "model/text/number_text.h"

namespace netprot {
namespace {

struct TableCase {
  float x;
  const char* text;  // '.' stands for the user's separator
};

std::string WithSeparator(std::string text, char separator) {
  for (char& c : text)
    if (c == '.') c = separator;
  return text;
}

class TableNumberText : public ::testing::TestWithParam<char> {
 protected:
  void SetUp() override { SetDecimalSeparator(GetParam()); }
  void TearDown() override { SetDecimalSeparator('.'); }
};

TEST_P(TableNumberText, LocaleSeparatorTexts) {
  const char sep = GetParam();
  // clang-format off
  const TableCase twoFixed[] = {{0.049f, "0.05"}, {0.5f, "0.50"}, {1.234f, "1.23"}, {-3.0f, "0.00"}, {0.0f, "0.00"},
                           {1234.5f, "1234.50"}, {NAN, "0.00"}};
  // Digits past the second are cut, not rounded: 2/3 gives 0.66 and -1.239 gives -1.23. A whole
  // number gets no decimals, and 1.5e-7 goes over to an exponent.
  const TableCase twoDec[] = {{2.0f / 3.0f, "0.66"}, {7.0f, "7"}, {-1.239f, "-1.23"}, {1.5e-7f, "1.50E-7"},
                         {12.5f, "12.5"}};
  const TableCase six[] = {{0.123f, "0.1230"}, {12.5f, "12.5"}, {123456.0f, "1.23E5"}};
  // clang-format on
  for (const TableCase& c : twoFixed) EXPECT_EQ(FloatToText2Fixed(c.x), WithSeparator(c.text, sep)) << c.x;
  for (const TableCase& c : twoDec) EXPECT_EQ(FloatToText2Dec(c.x), WithSeparator(c.text, sep)) << c.x;
  for (const TableCase& c : six) EXPECT_EQ(FloatToText6(c.x), WithSeparator(c.text, sep)) << c.x;
  // The two fixed texts at the ends of the range are written as they stand.
  EXPECT_EQ(FloatToText6(-5.0f), "0.0");
  // Compared without WithSeparator, because these two keep the point even when the user's
  // separator is a comma.
  EXPECT_EQ(FloatToText6(2e8f), "1.0e8");
}

TEST_P(TableNumberText, ThreeDecimalsAfterTheUsersSeparator) {
  // Values are limited to two million either way, so -3e9 gives -2000000.000. Inside the range
  // they are rounded, 12.3456 to 12.346, and -4e-4 keeps its sign although its digits are all
  // zero.
  const TableCase cases[] = {{1.5f, "1.500"},       {-4e-4f, "-0.000"},      {0.0f, "0.000"},
                             {2e6f, "2000000.000"}, {-3e9f, "-2000000.000"}, {12.3456f, "12.346"}};
  for (const TableCase& c : cases) EXPECT_EQ(FloatToText3Comma(c.x), WithSeparator(c.text, GetParam())) << c.x;
}

INSTANTIATE_TEST_SUITE_P(Separators, TableNumberText, ::testing::Values('.', ','),
                         [](const ::testing::TestParamInfo<char>& info) {
                           // Test names may hold letters and digits but no punctuation, so the
                           // separators are spelled out.
                           return std::string(info.param == '.' ? "Point" : "Comma");
                         });

}  // namespace
}  // namespace netprot
