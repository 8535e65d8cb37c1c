// The separators and the number reader of the distance relays' texts.

#include "protection/distance/distance_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <optional>
#include <string>

namespace netprot {
namespace {

// A decimal comma counts as a point, and reading stops at the first character that cannot continue
// the number: "1 2" gives 1, and "2e" gives 2 because its exponent has no digits. A sign or point
// without a digit is no number. Overflow gives an infinity with its sign, underflow gives 0.
TEST(DistanceText, TheFirstNumberIsReadWholeAndAlone) {
  struct Case {
    const char* text;
    std::optional<double> number;
  };
  const Case cases[] = {
      {"1E3", 1000.0},          {"Rend = 100", 100.0},  {"Xend = 1", 1.0},     {" \xD8 = 53.13 deg", 53.13},
      {" X = -3,5 Ohm", -3.5},  {"   ( 12 )", 12.0},     {" X = 1 2", 1.0},     {"2e", 2.0},
      {"2.5e-2 s", 0.025},      {"+.5", 0.5},           {"5.", 5.0},           {"Rstart = -100", -100.0},
      {"abc", std::nullopt},    {"", std::nullopt},     {"- .", std::nullopt}, {"2500000", 2500000.0},
      {"-1e999", -HUGE_VAL},    {"1e-999", 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<double> got = FirstNumber(c.text);
    ASSERT_EQ(got.has_value(), c.number.has_value());
    if (got) {
      EXPECT_DOUBLE_EQ(*got, *c.number);
    }
  }
}

// Qt sets the process locale from the user's; a German one must not cut "53.13" at its point.
TEST(DistanceText, TheNumberDoesNotDependOnTheProcessLocale) {
  // The name is copied because a later setlocale call may overwrite the string it returned.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "locale de_DE.UTF-8 missing";
  const std::optional<double> point = FirstNumber(" \xD8 = 53.13 deg");
  const std::optional<double> comma = FirstNumber(" X = -3,5 Ohm");
  const std::optional<double> exponent = FirstNumber("2.5e-2 s");
  // The locale is restored before the assertions, since a failing ASSERT returns at once and would
  // leave the German locale to later tests.
  std::setlocale(LC_ALL, saved.c_str());
  ASSERT_TRUE(point && comma && exponent);
  EXPECT_DOUBLE_EQ(*point, 53.13);
  EXPECT_DOUBLE_EQ(*comma, -3.5);
  EXPECT_DOUBLE_EQ(*exponent, 0.025);
}

TEST(DistanceText, SeparatorsNeverEnterAText) {
  // The literal is split after \xA3 and \xA4 because a hex escape would take the following d or e
  // as further digits.
  EXPECT_EQ(WithoutSeparators("a;b\\c\xA3" "d\xA4" "e"), "abcde");
  for (char c : {';', '\\', '\xA3', '\xA4'}) EXPECT_TRUE(IsDistanceSeparator(c));
  EXPECT_FALSE(IsDistanceSeparator('\xD8'));
}

}  // namespace
}  // namespace netprot
