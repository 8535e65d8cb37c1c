#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace netprot {

// Word and field splitters shared by the file readers and the windows. Positions are
// 1-based, texts are Windows-1252 bytes.

int CountWords(std::string_view text);
// The words between blanks, in order.
std::vector<std::string> SplitBlankWords(std::string_view text);

struct NextWordResult {
  std::string word;
  int next = 0;
};
NextWordResult NextWord(std::string_view text, int pos);

struct GetWordResult {
  std::string word;
  int width = 0;
  int count = 0;
};
// k = -1 only counts.
GetWordResult GetWord(std::string_view text, std::string_view extra, bool anyNonBlank, int k);

std::string AlignWords(std::string_view names, std::string_view values);

struct TextPart {
  std::string part;
  int pos = 0;
};
TextPart TextUpToChar(std::string_view text, int start, char ch);

std::string GetDelimitedField(std::string_view text, int n, char ch);
// Every field of the text at once: GetDelimitedField(text, n, ch) is element n - 1 (none
// past the last; an empty text has none).
std::vector<std::string_view> DelimitedFields(std::string_view text, char ch);
// Field n (from 1) of DelimitedFields, empty past the last.
std::string_view FieldOf(std::span<const std::string_view> fields, int n);

// Every character that is neither a letter, a digit nor one of `keep` (up to eight
// characters) becomes a blank.
std::string KeepWordChars(std::string_view text, std::string_view keep);

std::string AddToCommaList(std::string_view name, std::string_view list, char delimiter);

// Concatenation without `const char* + std::string&&`, which GCC 12 misreports in
// optimised builds (-Wrestrict).
std::string Joined(std::initializer_list<std::string_view> parts);

}  // namespace netprot
