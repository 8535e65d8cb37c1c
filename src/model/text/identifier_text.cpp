/*
 * Recognises component IDs by form and range, and finds where a given word ends. Both functions
 * make a single pass over the characters and treat only ' ' as a blank, so a tab makes an ID fail
 * and counts as part of a word.
 */
#include "model/text/identifier_text.h"

#include <array>

namespace netprot {

namespace {

// The length of the shortest valid text, "1996 1 1 0 0 0 0 1".
constexpr std::size_t kShortestId = 18;
constexpr int kIdNumbers = 8;
constexpr int kMostNumbersRead = 10;
// Words of more digits than this are far out of every range below.
constexpr int kLongestNumber = 9;

struct Range {
  int low;
  int high;
};
// Year, month, day, hour, minute, second, millisecond, counter.
constexpr std::array<Range, kIdNumbers> kIdRanges = {Range{1996, 2099}, Range{1, 12},         Range{1, 31},
                                                     Range{0, 23},      Range{0, 59},         Range{0, 59},
                                                     Range{0, 999},     Range{1, 999'999'999}};

}  // namespace

bool IsIdentifier(std::string_view text) {
  if (text.size() < kShortestId) return false;
  std::array<int, kMostNumbersRead> numbers{};
  int count = 0;
  int digits = 0;
  int value = 0;
  // One pass beyond the end supplies a blank that closes the last number. After a trailing blank
  // it finds no digits, so the text is refused.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const bool end = i == text.size();
    const char c = end ? ' ' : text[i];
    if (c >= '0' && c <= '9') {
      if (++digits <= kLongestNumber) value = value * 10 + (c - '0');
      continue;
    }
    // Only single blanks between numbers: none first, none doubled, none last.
    if (c != ' ' || digits == 0) return false;
    // The -1 lies below every range and so fails the check later. Numbers after the eighth need
    // only be digits; their size is not tested.
    if (count < kMostNumbersRead) numbers[static_cast<std::size_t>(count)] = digits <= kLongestNumber ? value : -1;
    ++count;
    digits = 0;
    value = 0;
  }
  if (count < kIdNumbers) return false;
  for (int k = 0; k < kIdNumbers; ++k) {
    const int n = numbers[static_cast<std::size_t>(k)];
    const Range range = kIdRanges[static_cast<std::size_t>(k)];
    if (n < range.low || n > range.high) return false;
  }
  return true;
}

int PosAfterWord(std::string_view text, int k) {
  if (k < 1) return 0;
  int words = 0;
  bool inWord = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != ' ') {
      inWord = true;
      continue;
    }
    // Words count at the blank that ends them, so runs of blanks count once: in "ab cd " the
    // second word gives 6.
    if (inWord && ++words == k) return static_cast<int>(i) + 1;
    inWord = false;
  }
  return 0;
}

}  // namespace netprot
