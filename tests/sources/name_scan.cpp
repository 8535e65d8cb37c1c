/*
 * Searches C++ source text for slots and masks passed by number or by a locally declared numeric
 * constant, and for type names used as string literals. ScanForBareNames lets CodeLines blank the
 * comments and then makes two passes: one line by line for numbered slots and literals, and one in
 * ScanArguments over the joined text, where a declaration or call may span lines. Both add to one
 * list, which is finally sorted by line. The work is purely textual, with no preprocessing or
 * knowledge of types, so it relies on names and punctuation. DeclaredTypeNames extracts the set of
 * names to look for from header text.
 */
#include "name_scan.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace netprot::source_check {

namespace {

// The cast is needed because isalnum is undefined for negative values, which a plain char can hold
// for bytes above 127.
bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The accessors whose first argument is a 1-based slot of a family.
constexpr std::array<std::string_view, 15> kSlotAccessors = {
    "GetPar",           "PutPar",     "GetVar",     "PutVar",    "GetZpar",
    "PutZpar",          "GetCpar",    "PutCpar",    "GetVarnam", "GetParOfParGroup",
    "PutParOfParGroup", "GetTextPar", "PutTextPar", "IsTextPar", "PutParFromRecord"};

// The calls that take a mask of the values they set, and its argument (0-based). The slot
// accessors' first argument is a slot or, for PutZpar, a mask as well.
struct MaskArgument {
  std::string_view call;
  int argument;
};
// PutZpar is left to kSlotAccessors: the line pass reports its numbers and ScanArguments its
// constants, so an entry here would report both twice.
constexpr std::array<MaskArgument, 5> kMaskCalls = {
    {{"PutDescrP", 0}, {"PutDescrG", 0}, {"PutDescrQ", 0}, {"PutDescr4", 0}, {"PutMultix", 1}}};

// The integer types a slot number or mask is kept in.
constexpr std::array<std::string_view, 12> kIntegerTypes = {
    "int",          "unsigned",      "long",          "short",        "std::size_t",    "size_t",
    "std::uint8_t", "std::uint16_t", "std::uint32_t", "std::int32_t", "std::ptrdiff_t", "auto"};

// The calls that search or compare a text they are given.
constexpr std::array<std::string_view, 6> kTextSearches = {"find", "rfind", "starts_with", "ends_with", "contains",
                                                           "compare"};

// Returns the position just after the last non-blank before `end`, or 0 when there is none, so
// callers test the result before looking at the character in front of it.
std::size_t SkipBlanksBack(std::string_view line, std::size_t end) {
  while (end > 0 && line[end - 1] == ' ') --end;
  return end;
}

std::size_t SkipBlanks(std::string_view line, std::size_t at) {
  while (at < line.size() && line[at] == ' ') ++at;
  return at;
}

// Looks only at the first character of the argument, so `3 * k` counts as a number and `first + 1`
// does not. The whole beginning of the call must stand on this line.
bool NumberedSlotCallAt(std::string_view line, std::size_t at, std::string_view name) {
  if (at > 0 && IsIdentifierChar(line[at - 1])) return false;
  std::size_t next = at + name.size();
  // Rejects longer names. GetPar is also found at the start of GetParOfParGroup, which has its own
  // entry and would otherwise be reported twice.
  if (next < line.size() && IsIdentifierChar(line[next])) return false;
  next = SkipBlanks(line, next);
  if (next >= line.size() || line[next] != '(') return false;
  next = SkipBlanks(line, next + 1);
  return next < line.size() && std::isdigit(static_cast<unsigned char>(line[next])) != 0;
}

// Whether the literal at [open, close] is compared, searched for or kept as a value.
bool LiteralIsUsedAsName(std::string_view line, std::size_t open, std::size_t close) {
  const std::size_t before = SkipBlanksBack(line, open);
  if (before >= 2) {
    const std::string_view op = line.substr(before - 2, 2);
    if (op == "==" || op == "!=") return true;
  }
  // A single `=` means the literal is kept. The character before it is checked so that `<=` and
  // `>=` do not pass for an assignment; an `=` that opens the line counts too.
  if (before >= 1 && line[before - 1] == '=' && (before < 2 || std::string_view("<>=!").find(line[before - 2]) ==
                                                                     std::string_view::npos))
    return true;
  // The literal must directly follow the parenthesis, so only a first argument counts. For
  // `c.GetName().find("x")` the walk back stops at the dot and gives `find`.
  if (before >= 1 && line[before - 1] == '(') {
    const std::size_t nameEnd = SkipBlanksBack(line, before - 1);
    std::size_t nameStart = nameEnd;
    while (nameStart > 0 && IsIdentifierChar(line[nameStart - 1])) --nameStart;
    const std::string_view callee = line.substr(nameStart, nameEnd - nameStart);
    for (std::string_view search : kTextSearches)
      if (callee == search) return true;
  }
  // Covers the reversed order, as in `"Generator" != name`.
  const std::size_t after = SkipBlanks(line, close + 1);
  const std::string_view rest = line.substr(after);
  return rest.starts_with("==") || rest.starts_with("!=");
}

// The line with the insides of its string literals blanked.
std::string WithoutStrings(std::string_view line) {
  // Characters are overwritten and none removed, so positions in the result match those in the
  // input. The quotes themselves stay.
  std::string out(line);
  bool inside = false;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (!inside) {
      // The character literal '"' is stepped over as a whole, or its quote would open a string and
      // blank the code behind it.
      const bool quoteChar = out[i] == '\'' && i + 2 < out.size() && out[i + 1] == '"' && out[i + 2] == '\'';
      if (quoteChar) i += 2;
      if (out[i] == '"') inside = true;
      continue;
    }
    // An escape is blanked as a pair, so that an escaped quote does not end the string.
    if (out[i] == '\\' && i + 1 < out.size()) {
      out[i] = out[i + 1] = ' ';
      ++i;
    } else if (out[i] == '"') {
      inside = false;
    } else {
      out[i] = ' ';
    }
  }
  return out;
}

// Unlike SkipBlanks this also passes line ends, which the joined text of several lines needs.
std::size_t SkipSpace(std::string_view code, std::size_t at) {
  while (at < code.size() && std::isspace(static_cast<unsigned char>(code[at])) != 0) ++at;
  return at;
}

// The identifier, with `::` between its parts, that starts at `at` ("" when none does).
std::string_view QualifiedNameAt(std::string_view code, std::size_t at) {
  // Digits count as identifier characters, so a number such as 63 is returned as well. `at` may
  // equal the length of the code, which gives an empty name.
  std::size_t end = at;
  while (end < code.size()) {
    if (IsIdentifierChar(code[end])) {
      ++end;
    } else if (code.substr(end, 2) == "::" && end > at) {
      end += 2;
    } else {
      break;
    }
  }
  return code.substr(at, end - at);
}

bool IsWordAt(std::string_view code, std::size_t at, std::string_view word) {
  if (code.substr(at, word.size()) != word) return false;
  if (at > 0 && IsIdentifierChar(code[at - 1])) return false;
  const std::size_t next = at + word.size();
  return next >= code.size() || !IsIdentifierChar(code[next]);
}

// The names the code declares as integer constants with a number for their value
// (`constexpr int kRow = 59;`, `static constexpr unsigned kMask = 0x3F;`).
std::set<std::string, std::less<>> NumberConstants(std::string_view code) {
  // Reads the words after the keyword. For `static constexpr unsigned kMask = 0x3F;` these are
  // `unsigned` and `kMask`; the last word is the name and those before it form the type.
  std::set<std::string, std::less<>> names;
  for (std::string_view keyword : {std::string_view("constexpr"), std::string_view("const")}) {
    for (std::size_t at = code.find(keyword); at != std::string_view::npos; at = code.find(keyword, at + 1)) {
      // The search for `const` also stops at each `constexpr`, which the whole-word test turns
      // away.
      if (!IsWordAt(code, at, keyword)) continue;
      std::vector<std::string_view> words;
      std::size_t next = SkipSpace(code, at + keyword.size());
      for (std::string_view word = QualifiedNameAt(code, next); !word.empty(); word = QualifiedNameAt(code, next)) {
        words.push_back(word);
        next = SkipSpace(code, next + word.size());
      }
      if (words.size() < 2 || next >= code.size() || code[next] != '=') continue;
      bool integer = true;
      // Each word before the name must be an integer type, so `unsigned long kA` qualifies and
      // `float kScale` does not.
      for (std::size_t w = 0; w + 1 < words.size(); ++w)
        integer = integer && std::find(kIntegerTypes.begin(), kIntegerTypes.end(), words[w]) != kIntegerTypes.end();
      next = SkipSpace(code, next + 1);
      if (!integer || next >= code.size() || std::isdigit(static_cast<unsigned char>(code[next])) == 0) continue;
      // Passes hexadecimal digits, suffixes and digit separators alike, as in 0x3F or 1'000u.
      while (next < code.size() && (std::isalnum(static_cast<unsigned char>(code[next])) != 0 || code[next] == '\''))
        ++next;
      next = SkipSpace(code, next);
      // The number must be the whole value: `= 1 << 3;` is not recorded, because a semicolon has
      // to follow the first number.
      if (next < code.size() && code[next] == ';') names.emplace(words.back());
    }
  }
  return names;
}

// Where argument `index` (0-based) of the call whose name ends just before `at` starts, or
// npos when the call has fewer arguments or `at` is no call.
std::size_t ArgumentStart(std::string_view code, std::size_t at, int index) {
  std::size_t next = SkipSpace(code, at);
  if (next >= code.size() || code[next] != '(') return std::string_view::npos;
  ++next;
  // Each round passes one comma at bracket depth 0. In `PutMultix(Slot(f(a, b)), 0x03, v)` the
  // comma inside f is at depth 2, so argument 1 starts at 0x03.
  for (int argument = 0; argument < index; ++argument) {
    int depth = 0;
    for (; next < code.size(); ++next) {
      const char c = code[next];
      if (c == '(' || c == '[' || c == '{') {
        ++depth;
      } else if (c == ')' || c == ']' || c == '}') {
        // A closing bracket at depth 0 is the end of the call itself, so it has too few arguments.
        if (depth == 0) return std::string_view::npos;
        --depth;
      } else if (c == ',' && depth == 0) {
        break;
      }
    }
    if (next >= code.size()) return std::string_view::npos;
    ++next;
  }
  return SkipSpace(code, next);
}

int LineAt(std::string_view code, std::size_t at) {
  // Counts the line ends before `at`. This gives source line numbers because the joined text has
  // exactly one line end for each source line.
  return 1 + static_cast<int>(std::count(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// Slots and masks passed by a constant the source names for itself, and masks passed as
// numbers (slots passed as numbers are found line by line).
void ScanArguments(std::string_view code, std::vector<NameFinding>& findings) {
  // Collected from the whole text beforehand, so neither scope nor the order of declaration and
  // use matters.
  const std::set<std::string, std::less<>> constants = NumberConstants(code);
  // `numbers` is false for the slot accessors, since the line pass has already reported their
  // numbers.
  const auto check = [&](std::string_view call, int index, std::string_view what, bool numbers) {
    for (std::size_t at = code.find(call); at != std::string_view::npos; at = code.find(call, at + 1)) {
      if (!IsWordAt(code, at, call)) continue;
      const std::size_t start = ArgumentStart(code, at + call.size(), index);
      // This also catches npos, which is larger than any length, and a call cut off at the end of
      // the text.
      if (start >= code.size()) continue;
      // A qualified name is compared as a whole, so `LinePar::Length` does not match a local
      // constant `Length`.
      const std::string_view name = QualifiedNameAt(code, start);
      if (numbers && std::isdigit(static_cast<unsigned char>(code[start])) != 0)
        findings.push_back({LineAt(code, start), std::string(what) + " by number in " + std::string(call) + "(...)"});
      else if (!name.empty() && constants.contains(name))
        findings.push_back({LineAt(code, start), std::string(what) + " by the local constant " + std::string(name) +
                                                     " in " + std::string(call) + "(...)"});
    }
  };
  for (std::string_view call : kSlotAccessors)
    check(call, 0, call.find("Zpar") != std::string_view::npos ? "mask" : "slot", false);
  for (const MaskArgument& mask : kMaskCalls) check(mask.call, mask.argument, "mask", true);
}

}  // namespace

// A state machine that carries its state from line to line. Comment characters become the same
// number of blanks, which keeps the columns, except that carriage returns are dropped.
std::vector<std::string> CodeLines(std::string_view source) {
  enum class State { Code, LineComment, BlockComment, String, Char };
  std::vector<std::string> lines(1);
  State state = State::Code;
  for (std::size_t i = 0; i < source.size(); ++i) {
    const char c = source[i];
    const char next = i + 1 < source.size() ? source[i + 1] : '\0';
    // Handled before the states, so a line end inside a block comment still starts a new line and
    // the numbering stays true to the source. Only a line comment ends here.
    if (c == '\n') {
      if (state == State::LineComment) state = State::Code;
      lines.emplace_back();
      continue;
    }
    if (c == '\r') continue;
    // Taken afresh for each character, because emplace_back may move the strings.
    std::string& line = lines.back();
    switch (state) {
      case State::Code:
        if (c == '/' && next == '/') {
          state = State::LineComment;
          line += ' ';
        } else if (c == '/' && next == '*') {
          state = State::BlockComment;
          line += "  ";
          ++i;
        } else {
          if (c == '"') state = State::String;
          // A quote between digits separates digit groups; it opens no literal.
          if (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(source[i - 1])) != 0 &&
                             std::isxdigit(static_cast<unsigned char>(next)) != 0))
            state = State::Char;
          line += c;
        }
        break;
      case State::LineComment:
        line += ' ';
        break;
      case State::BlockComment:
        if (c == '*' && next == '/') {
          state = State::Code;
          line += "  ";
          ++i;
        } else {
          line += ' ';
        }
        break;
      case State::String:
      case State::Char:
        line += c;
        // Copies the escaped character along, so an escaped quote does not close the literal. A
        // backslash before a line end is copied alone, leaving the line end to be counted above.
        if (c == '\\' && next != '\n' && next != '\0') {
          line += next;
          ++i;
        } else if ((state == State::String && c == '"') || (state == State::Char && c == '\'')) {
          state = State::Code;
        }
        break;
    }
  }
  return lines;
}

std::set<std::string> DeclaredTypeNames(std::string_view header) {
  std::set<std::string> names;
  // Going through CodeLines keeps declarations that are commented out from counting.
  for (const std::string& line : CodeLines(header)) {
    if (line.find("std::string_view k") == std::string::npos) continue;
    const std::size_t assign = line.find("= \"");
    if (assign == std::string::npos) continue;
    // The match starts at the equals sign, so the opening quote is two further on. The constant
    // and its text must stand on one line.
    const std::size_t open = assign + 2;
    const std::size_t close = line.find('"', open + 1);
    if (close != std::string::npos) names.insert(line.substr(open + 1, close - open - 1));
  }
  return names;
}

std::vector<NameFinding> ScanForBareNames(std::string_view source, const std::set<std::string>& typeNames) {
  std::vector<NameFinding> findings;
  const std::vector<std::string> lines = CodeLines(source);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string_view line = lines[n];
    const int lineNumber = static_cast<int>(n) + 1;
    // Calls are sought in this blanked copy, so one quoted in a string is not found, while the
    // literals are read from `line`, which keeps their text.
    const std::string code = WithoutStrings(line);
    for (std::string_view name : kSlotAccessors) {
      for (std::size_t at = code.find(name); at != std::string::npos; at = code.find(name, at + 1))
        if (NumberedSlotCallAt(code, at, name))
          findings.push_back({lineNumber, "slot by number in " + std::string(name) + "(...)"});
    }
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '\'') {
        // The same rule for digit separators as in CodeLines: in 1'000 the quote opens nothing and
        // the scan goes on.
        const bool separator = i > 0 && i + 1 < line.size() && std::isxdigit(static_cast<unsigned char>(line[i - 1])) &&
                               std::isxdigit(static_cast<unsigned char>(line[i + 1]));
        if (separator) continue;
        ++i;  // past the character literal
        while (i < line.size() && line[i] != '\'') i += line[i] == '\\' ? 2 : 1;
        continue;
      }
      if (line[i] != '"') continue;
      std::size_t close = i + 1;
      while (close < line.size() && line[close] != '"') close += line[close] == '\\' ? 2 : 1;
      // No closing quote on this line, so the rest of it holds no complete literal.
      if (close >= line.size()) break;
      const std::string text(line.substr(i + 1, close - i - 1));
      if (typeNames.contains(text) && LiteralIsUsedAsName(line, i, close))
        findings.push_back({lineNumber, "type name \"" + text + "\" as a literal"});
      // Continues behind the closing quote, which would otherwise be taken for the start of
      // another string.
      i = close;
    }
  }
  std::string code;
  for (const std::string& line : lines) code += WithoutStrings(line) + '\n';
  ScanArguments(code, findings);
  // ScanArguments adds its findings after those of the line pass, so they are merged by line here.
  // The stable sort keeps findings on one line in the order they were made.
  std::stable_sort(findings.begin(), findings.end(),
                   [](const NameFinding& a, const NameFinding& b) { return a.line < b.line; });
  return findings;
}

}  // namespace netprot::source_check
