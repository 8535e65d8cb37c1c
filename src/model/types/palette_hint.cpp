#include "model/types/palette_hint.h"

#include <climits>
#include <cmath>

#include "model/kinds/loads.h"
#include "model/text/number_text.h"
#include "model/text/text_helpers.h"
#include "numeric/rounding.h"

namespace netprot {

namespace {

// Characters kept when field 2 is split into items, and when one item is split into
// name and default ('=' dropped, the blank kept).
constexpr std::string_view kItemChars = "=.?:-+'\"";
constexpr std::string_view kNameValueChars = ".\"?: -+'";
// Characters kept in the number fields: every other one, '.' and ',' included, separates.
constexpr std::string_view kNumberChars = "- ";

bool AllDigits(std::string_view word) {
  if (word.empty()) return false;
  for (char c : word)
    if (c < '0' || c > '9') return false;
  return true;
}

int SaturatingCount(std::string_view digits) {
  long long n = 0;
  for (char c : digits) {
    n = n * 10 + (c - '0');
    if (n > INT_MAX) return INT_MAX;
  }
  return static_cast<int>(n);
}

// Word k (1-based) of a text split at blanks.
std::string BlankWord(std::string_view text, int k) { return GetWord(text, "", true, k).word; }

void ParseParameters(std::string_view field, PaletteHint& hint) {
  const std::string items = KeepWordChars(field, kItemChars);
  const int count = GetWord(items, "", true, -1).count;
  if (count == 1) {
    const std::string only = BlankWord(items, 1);
    if (AllDigits(only)) {
      hint.paramCount = SaturatingCount(only);
      return;
    }
  }
  hint.paramCount = count;
  for (int k = 1; k <= count; ++k) {
    const std::string item = KeepWordChars(BlankWord(items, k), kNameValueChars);
    hint.paramNames += BlankWord(item, 1) + ' ';
    hint.paramDefaults += BlankWord(item, 2) + ' ';
  }
}

// All numbers of a pin field, or none when the field has fewer than two words, an odd
// number of words, or any word that is not a number.
std::vector<int> ParsePins(std::string_view field) {
  const std::string numbers = KeepWordChars(field, kNumberChars);
  const ParsedLine all = ParseNumbersLine(numbers, 1, false);
  if (all.count < 2 || all.count % 2 != 0 || all.errorSum != 0) return {};
  std::vector<int> pins;
  pins.reserve(static_cast<std::size_t>(all.count));
  for (int k = 1; k <= all.count; k += 4) {
    const ParsedLine window = ParseNumbersLine(numbers, k, false);
    for (int i = 0; i < 4 && k + i <= all.count; ++i) pins.push_back(RoundHalfEven(window.value[i]));
  }
  return pins;
}

// The first four numbers of a number field, rounded; missing or faulty ones are 0.
ParsedLine FirstNumbers(std::string_view field) {
  return ParseNumbersLine(KeepWordChars(field, kNumberChars), 1, false);
}

}  // namespace

std::string TypeHint(std::string_view typeName) { return std::string(typeName == kLoad ? kLoadTypeText : typeName); }

PaletteHint ParsePaletteHint(std::string_view text) {
  PaletteHint hint;
  auto field = [text](int n) { return GetDelimitedField(text, n, ';'); };

  hint.typeName = field(1);
  hint.hint = TypeHint(hint.typeName);
  ParseParameters(field(2), hint);
  hint.pins = ParsePins(field(3));

  hint.resultNames = field(4);
  hint.resultCount = GetWord(hint.resultNames, kResultNameChars, false, -1).count;

  const float multiplicity = ParseNumbersLine(field(5), 1, false).value[0];
  hint.multiplicity = multiplicity > 0 ? RoundHalfEven(multiplicity) : 1;

  const ParsedLine label = FirstNumbers(field(6));
  hint.labelOffset = {RoundHalfEven(label.value[0]), RoundHalfEven(label.value[1])};

  hint.prefix = field(7);

  if (!KeepWordChars(field(8), kNumberChars).empty()) {
    const ParsedLine box = FirstNumbers(field(8));
    hint.resultBox = {RoundHalfEven(box.value[0]), RoundHalfEven(box.value[1]), RoundHalfEven(box.value[2]),
                      RoundHalfEven(box.value[3])};
  }
  if (!KeepWordChars(field(9), kNumberChars).empty()) {
    const ParsedLine snap = FirstNumbers(field(9));
    hint.snapOffset = {RoundHalfEven(snap.value[0]), RoundHalfEven(snap.value[1])};
  }
  return hint;
}

}  // namespace netprot
