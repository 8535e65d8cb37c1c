// The numbers, keys and items shared by the marker and R-X line editors.

#include "protection/distance/overlay_editing.h"

#include <gtest/gtest.h>

#include "model/text/number_text.h"
#include "protection/distance/overlay_items.h"

namespace netprot {
namespace {

// Checks the small text helpers the overlay editors share: reading numbers, showing computed ones,
// splitting and joining items, and naming planes. Two readers differ in strictness: NumberFromText
// picks the first number out of a labelled item, ReadCell accepts one number and nothing else.
TEST(OverlayEditing, NumbersAreTakenFromTextsWithTheOneReader) {
  struct Case {
    const char* text;
    const char* number;
  };
  // An empty text reads as "0" but a blank one as no number at all. Exponents are written out, so
  // 1E3 becomes "1000".
  const Case cases[] = {
      {" X = -3,5 Ohm", "-3.5"}, {"", "0"},         {" ", ""},         {"   ( 12 )", "12"},
      {" R = 1E3 Ohm", "1000"},  {"Xend = 1", "1"}, {" X = 1 2", "1"}, {" Z = 2500000 Ohm", "2500000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NumberFromText(c.text), c.number);
  }
  EXPECT_EQ(ReadCell(" 1,5"), 1.5f);
  EXPECT_EQ(ReadCell("1 2"), std::nullopt) << "one number and nothing else";
  EXPECT_EQ(ReadCell(""), std::nullopt);
}

TEST(OverlayEditing, ComputedValuesAreShownAsTheyAre) {
  struct Case {
    float value;
    const char* text;
  };
  // Small whole values keep one decimal, as in "5.0", while 123456 is shown without any. A tiny
  // value such as 5e-9 becomes "0.0".
  const Case cases[] = {
      {5e-9f, "0.0"},        {0.00123f, "0.00123"}, {0.5f, "0.5"},           {0.125f, "0.125"},
      {5.0f, "5.0"},         {53.130102f, "53.13"}, {-2.0f, "-2.0"},         {999.5f, "999.5"},
      {123456.0f, "123456"}, {-1234.5f, "-1234.5"}, {2500000.0f, "2500000"}, {1e7f, "10000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TypedNumberText(c.value), c.text);
  }
  // The separator is global and must be set back for the tests that follow.
  SetDecimalSeparator(',');
  EXPECT_EQ(TypedNumberText(0.25f), "0,25");
  EXPECT_EQ(TypedNumberText(7.0f), "7,0");
  SetDecimalSeparator('.');
}

TEST(OverlayEditing, ItemsEndWithABackslash) {
  // Each item needs its closing backslash, so "tail" is dropped, and joining the items does not
  // restore the original text. Empty items and leading blanks are kept.
  EXPECT_EQ(SplitItems("a\\\\ b\\tail"), (std::vector<std::string>{"a", "", " b"}));
  EXPECT_EQ(JoinItems(std::vector<std::string>{"a", "", " b"}), "a\\\\ b\\");
  EXPECT_EQ(LeadingSpaceCount("   (1 )"), 3);
  EXPECT_EQ(LeadingSpaceCount("    "), 4);
  EXPECT_EQ(LeadingSpaceCount(""), 0);
  // Plane words are case-sensitive, and an unknown word falls back to both planes.
  EXPECT_EQ(PlaneOfText("21n"), OverlayPlane::Both);
  EXPECT_EQ(PlaneText(OverlayPlane::Residual), "21N");
}

}  // namespace
}  // namespace netprot
