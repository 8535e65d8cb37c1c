/*
 * Cuts texts into words or delimited fields and builds aligned or joined texts from the pieces. No
 * function keeps state between calls; NextWord and TextUpToChar return a position from which the
 * caller can go on. AlignWords rests on GetWord, comparing two lines by its count and padding by
 * its width. Where words are split at blanks, a tab is part of a word. Runs of blanks yield no
 * empty entries in SplitBlankWords, while two adjacent delimiters do enclose an empty field.
 */
#include "model/text/text_helpers.h"

#include <algorithm>

namespace netprot {

namespace {

// Plain range tests keep this independent of the process locale; bytes above 127, such as
// Windows-1252 umlauts, are neither letter nor digit.
bool IsLetterOrDigit(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

}  // namespace

std::vector<std::string> SplitBlankWords(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && text[at] == ' ') ++at;
    const std::size_t start = at;
    while (at < text.size() && text[at] != ' ') ++at;
    if (at > start) words.emplace_back(text.substr(start, at - start));
  }
  return words;
}

int CountWords(std::string_view text) {
  int count = 0;
  bool inWord = false;
  for (char c : text) {
    const bool blank = c == ' ';
    if (!blank && !inWord) ++count;
    inWord = !blank;
  }
  return count;
}

// For "ab cd", pos 1 gives "ab" and next 4, where "cd" starts; pos 4 gives "cd" and next 6, one
// past the end. From there the word is empty and next stays 6, which ends a caller's loop.
NextWordResult NextWord(std::string_view text, int pos) {
  NextWordResult result;
  const int length = static_cast<int>(text.size());
  result.next = length + 1;
  if (pos < 1 || pos > length) return result;
  std::size_t i = static_cast<std::size_t>(pos - 1);
  while (i < text.size() && text[i] == ' ') ++i;
  const std::size_t start = i;
  while (i < text.size() && text[i] != ' ') ++i;
  result.word = std::string(text.substr(start, i - start));
  // i is the 0-based index of the ending blank, so i + 2 is the 1-based position after it.
  if (i < text.size()) result.next = static_cast<int>(i) + 2;
  return result;
}

// The scan goes on after word k is found, because count is the total. The width reaches from the
// word's start to the next word's start: in "ab  cd" word 1 has width 4 and word 2 has width 3. A
// k outside 1..count leaves the word empty and the width 0.
GetWordResult GetWord(std::string_view text, std::string_view extra, bool anyNonBlank, int k) {
  auto isWordChar = [&](char c) {
    if (anyNonBlank) return c != ' ';
    return IsLetterOrDigit(c) || extra.find(c) != std::string_view::npos;
  };
  GetWordResult result;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && !isWordChar(text[i])) ++i;
    if (i >= text.size()) break;
    const std::size_t start = i;
    while (i < text.size() && isWordChar(text[i])) ++i;
    const std::size_t end = i;
    ++result.count;
    if (result.count == k) {
      result.word = std::string(text.substr(start, end - start));
      std::size_t next = end;
      while (next < text.size() && !isWordChar(text[next])) ++next;
      // A word that ends the text counts one separator beyond it.
      result.width = static_cast<int>(next - start) + (end == text.size() ? 1 : 0);
    }
  }
  return result;
}

// Each name is padded to the column of its value: "A B" over "10 2" gives "A  B ". A longer name
// keeps one blank and pushes the later columns right. With fewer than two names or unequal counts
// the names come back unchanged.
std::string AlignWords(std::string_view names, std::string_view values) {
  const int count = GetWord(names, "", true, -1).count;
  if (count < 2 || GetWord(values, "", true, -1).count != count) return std::string(names);
  std::string result;
  for (int k = 1; k <= count; ++k) {
    std::string piece = GetWord(names, "", true, k).word + ' ';
    const std::size_t width = static_cast<std::size_t>(GetWord(values, "", true, k).width);
    if (piece.size() < width) piece.append(width - piece.size(), ' ');
    result += piece;
  }
  return result;
}

// When ch is found, pos is its own 1-based position, 3 for "ab;c"; otherwise the rest is taken and
// pos is that of the last character. A start outside the text leaves pos 0.
TextPart TextUpToChar(std::string_view text, int start, char ch) {
  TextPart result;
  if (start < 1 || start > static_cast<int>(text.size())) return result;
  const std::size_t from = static_cast<std::size_t>(start - 1);
  const std::size_t at = text.find(ch, from);
  if (at == std::string_view::npos) {
    result.part = std::string(text.substr(from));
    result.pos = static_cast<int>(text.size());
  } else {
    result.part = std::string(text.substr(from, at - from));
    result.pos = static_cast<int>(at) + 1;
  }
  return result;
}

std::string GetDelimitedField(std::string_view text, int n, char ch) {
  if (text.empty()) return {};
  std::size_t start = 0;
  // An n below 1 skips this loop and gives the first field, whereas FieldOf gives an empty one.
  for (int i = 1; i < n; ++i) {
    const std::size_t at = text.find(ch, start);
    if (at == std::string_view::npos) return {};
    start = at + 1;
  }
  if (start >= text.size()) return {};
  const std::size_t end = text.find(ch, start);
  return std::string(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

// The fields are views, so the characters behind text must outlive them. "a;;b" gives three fields
// and "a;" two, the last one empty.
std::vector<std::string_view> DelimitedFields(std::string_view text, char ch) {
  std::vector<std::string_view> fields;
  if (text.empty()) return fields;
  fields.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), ch)) + 1);
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(ch, start);
    if (end == std::string_view::npos) {
      fields.push_back(text.substr(start));
      return fields;
    }
    fields.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

std::string_view FieldOf(std::span<const std::string_view> fields, int n) {
  return n >= 1 && static_cast<std::size_t>(n) <= fields.size() ? fields[static_cast<std::size_t>(n) - 1]
                                                                : std::string_view();
}

// Characters are overwritten, not removed, so positions in the result match those in text.
std::string KeepWordChars(std::string_view text, std::string_view keep) {
  keep = keep.substr(0, 8);
  std::string out(text);
  for (char& c : out)
    if (!IsLetterOrDigit(c) && keep.find(c) == std::string_view::npos) c = ' ';
  return out;
}

std::string AddToCommaList(std::string_view name, std::string_view list, char delimiter) {
  if (name.empty()) return std::string(list);
  if (list.empty()) return std::string(name);
  std::size_t start = 0;
  while (true) {
    const std::size_t end = list.find(delimiter, start);
    const std::string_view item =
        list.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // Whole items are compared, so "A1" is still added to a list that holds "A10".
    if (item == name) return std::string(list);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  std::string out(list);
  out += delimiter;
  out += name;
  return out;
}

std::string Joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text += part;
  return text;
}

}  // namespace netprot
