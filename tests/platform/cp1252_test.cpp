/*
 * Pins down the conversions between cp1252 bytes, Unicode code points and UTF-8 text in both
 * directions. Tables of known values fix the mapping itself, and a pass over all 256 byte values
 * shows that nothing is lost there and back. Input without a cp1252 byte gives -1 as a single code
 * point and a replacement character inside a string.
 */
#include "platform/cp1252.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace netprot {
namespace {

TEST(Cp1252Test, KnownMappings) {
  struct Case {
    unsigned char byte;
    char32_t codePoint;
  };
  // 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character in cp1252; they map to the code point of the
  // same value, which keeps them reversible.
  const std::vector<Case> cases = {
      {0x00, 0x0000}, {'A', U'A'},    {0x7F, 0x007F}, {0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160},
      {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x92, 0x2019}, {0x96, 0x2013}, {0x99, 0x2122},
      {0x9D, 0x009D}, {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xA4, 0x00A4}, {0xB5, 0x00B5}, {0xFF, 0x00FF},
  };
  for (const Case& c : cases) {
    // The cast makes the byte print as a number; an unsigned char would be streamed as a
    // character.
    SCOPED_TRACE(::testing::Message() << "byte 0x" << std::hex << int{c.byte});
    EXPECT_EQ(Cp1252ToUnicode(c.byte), c.codePoint);
    EXPECT_EQ(UnicodeToCp1252(c.codePoint), int{c.byte});
  }
}

TEST(Cp1252Test, CodePointsWithoutAByte) {
  // 0x80 and 0x9E are taken by the euro and z-caron; the code points themselves have no byte.
  for (char32_t cp : {char32_t{0x0080}, char32_t{0x009E}, char32_t{0x0100}, char32_t{0x4E2D}, char32_t{0x1F600},
                      char32_t{0x110000}}) {
    SCOPED_TRACE(static_cast<unsigned>(cp));
    EXPECT_EQ(UnicodeToCp1252(cp), -1);
  }
}

TEST(Cp1252Test, EveryByteSurvivesTheRoundTripThroughUtf8) {
  std::string all;
  // The counter is an int because an unsigned char would wrap at 255 and never end the loop.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string utf8 = Cp1252ToUtf8(all);
  EXPECT_EQ(Utf8ToCp1252(utf8), all);

  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    EXPECT_EQ(UnicodeToCp1252(Cp1252ToUnicode(static_cast<unsigned char>(b))), b);
  }
}

TEST(Cp1252Test, Utf8Encoding) {
  EXPECT_EQ(Cp1252ToUtf8("abc"), "abc");
  EXPECT_EQ(Cp1252ToUtf8("\x80"), "\xE2\x82\xAC");
  // The literal is split because F is a hex digit: "\xB5F" would be read as one escape.
  EXPECT_EQ(Cp1252ToUtf8("5\xB5"
                         "F"),
            "5\xC2\xB5"
            "F");
  EXPECT_EQ(Cp1252ToUtf8("\xA4"), "\xC2\xA4");
  // The explicit length keeps the text after the NUL, where a plain literal would end.
  EXPECT_EQ(Cp1252ToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(Cp1252Test, MalformedOrUnmappableUtf8BecomesReplacement) {
  struct Case {
    const char* name;
    std::string utf8;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"lone continuation byte", "a\x80z", "a?z"},
      {"truncated at end", "a\xE2\x82", "a??"},
      {"truncated before ASCII",
       "\xC3"
       "A",
       "?A"},
      {"overlong slash", "\xC0\xAF", "??"},
      {"overlong three-byte", "\xE0\x80\xAF", "???"},
      {"surrogate", "\xED\xA0\x80", "???"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????"},
      {"invalid lead bytes", "\xF8\xFF", "??"},
      {"valid but unmappable", "\xE4\xB8\xAD", "?"},
      {"four-byte unmappable", "\xF0\x9F\x98\x80", "?"},
      {"mixed",
       "\xE2\x82\xAC"
       "5\xC3\xA9\xFF",
       "\x80"
       "5\xE9?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.expected);
  }
  EXPECT_EQ(Utf8ToCp1252("\xFF", '_'), "_");
}

}  // namespace
}  // namespace netprot
