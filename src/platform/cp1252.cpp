/*
 * Converts text between Windows-1252 and UTF-8, one character at a time by way of its code point.
 * Towards UTF-8, a 256-entry table gives the code point, which is then encoded. The other way,
 * each sequence is strictly decoded and its code point is looked up among the bytes; whatever
 * fails either step becomes the replacement character.
 */
#include "platform/cp1252.h"

#include <array>
#include <cstddef>

namespace netprot {

namespace {

// 0x80..0x9F; every other byte is its own code point.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

// Starts from the identity mapping and then overwrites only the 32 entries from 0x80, so the order
// of the two loops matters.
constexpr std::array<char32_t, 256> MakeTable() {
  std::array<char32_t, 256> table{};
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<char32_t>(i);
  for (std::size_t i = 0; i < kHighControls.size(); ++i) table[0x80 + i] = kHighControls[i];
  return table;
}

constexpr std::array<char32_t, 256> kToUnicode = MakeTable();

// Takes the shortest form that holds the value: byte 0x80 maps to 0x20AC and comes out as E2 82
// AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one well-formed sequence at `pos`; returns its length, or 0 when the bytes there
// are not a valid, shortest-form encoding of a scalar value.
std::size_t DecodeUtf8(std::string_view s, std::size_t pos, char32_t& cp) {
  // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and fail
  // the range tests below.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(pos);
  std::size_t length = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    cp = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    // Leads 0xC0 and 0xC1 are left out because they could only start overlong forms of values
    // below 0x80.
    length = 2;
    value = lead & 0x1F;
    minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0F;
    minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
    minimum = 0x10000;
  } else {
    return 0;
  }
  // The caller keeps pos below the size, so the subtraction cannot wrap.
  if (s.size() - pos < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char b = byte(pos + i);
    if ((b & 0xC0) != 0x80) return 0;
    value = (value << 6) | (b & 0x3F);
  }
  // The lead byte alone does not rule out every bad value: E0 80 80 decodes to 0, below its
  // minimum of 0x800, and ED A0 80 to the surrogate 0xD800.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  cp = value;
  return length;
}

}  // namespace

char32_t Cp1252ToUnicode(unsigned char byte) { return kToUnicode[byte]; }

int UnicodeToCp1252(char32_t codePoint) {
  // Code points 0x80 to 0x9F must go through the search: 0x81 is found there, but 0x80 is not and
  // gives -1.
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) return static_cast<int>(codePoint);
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == codePoint) return static_cast<int>(0x80 + i);
  }
  return -1;
}

std::string Cp1252ToUtf8(std::string_view cp1252) {
  std::string out;
  out.reserve(cp1252.size());
  for (char c : cp1252) AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf8ToCp1252(std::string_view utf8, char replacement) {
  std::string out;
  // An upper bound, since each pass writes one byte and consumes at least one.
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t cp = 0;
    const std::size_t length = DecodeUtf8(utf8, pos, cp);
    if (length == 0) {
      out += replacement;
      // Skips a single byte so that decoding can resume at the next good one: E2 82 41 gives two
      // replacements and then A.
      ++pos;
      continue;
    }
    const int byte = UnicodeToCp1252(cp);
    out += byte < 0 ? replacement : static_cast<char>(byte);
    pos += length;
  }
  return out;
}

}  // namespace netprot
