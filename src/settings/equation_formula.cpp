/*
 * Converts a drawn formula between its model and a flat list in which a tag line is followed by
 * its value line. Reading runs from SplitEquationFileLines, for file bytes, through
 * LoadFormulaFromList to ParseEquationLines; writing runs from FillListFromFormula through
 * WriteEquationLines. Both directions pass through lines_, which holds the result of the latest
 * load or write. Reading adds to the elements already present, so a caller that wants to replace a
 * formula calls DeleteAllElements first.
 */
#include "settings/equation_formula.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "settings/linear_expression.h"

namespace netprot {

namespace {

// The tags of the line format.
enum EquationTag : int {
  kKindTag = 1,
  kRectangleTag = 2,
  kPenColorTag = 3,
  kFillColorTag = 4,
  kPenWidthTag = 5,
  kDirectionTag = 6,
  kOrientationTag = 7,
  kTextTag = 8,
  kFontTag = 9,
  kAnchorTag = 10,
  kPowerTag = 11,
  kVariableTag = 12,
  kNameTag = 13,
  kExpressionTag = 14,
  kRoleTag = 15,
};
// Two tag and value pairs; a shorter list is not parsed as a formula.
constexpr std::size_t kFewestLines = 4;
// Must stay the decimal text of kTextTag: LoadFormulaFromList compares the raw line with it before
// tags are parsed as numbers.
constexpr std::string_view kTextTagLine = "8";
constexpr std::string_view kEmptyText = "?";
constexpr char kEndOfData = '\x1A';

// Bold counts 1 and italic 2, so both give 3; other style bits are not stored. ApplyElementTag
// turns the number back into flags.
int StyleNumber(unsigned style) { return ((style & fsBold) != 0 ? 1 : 0) + ((style & fsItalic) != 0 ? 2 : 0); }

// Colours are written as signed 32-bit numbers so that reading them as int works: 0x80000005
// becomes -2147483643, and ColorOf restores the same bits.
std::string ColorText(Color c) { return std::to_string(static_cast<std::int32_t>(c.value)); }
Color ColorOf(int value) { return Color{static_cast<std::uint32_t>(value)}; }

std::string Joined(std::initializer_list<int> values) {
  std::string text;
  for (const int v : values) {
    if (!text.empty()) text += ';';
    text += std::to_string(v);
  }
  return text;
}

// Counterpart of WithCRBeforeLF: a CR left in a written text would end the line when
// SplitEquationFileLines reads it.
std::string WithoutCR(std::string_view text) {
  std::string out(text);
  std::erase(out, '\r');
  return out;
}

// A value the format keeps on one line: a CR would end it and shift every later pair, and
// only text values have their LFs restored on reading. The line breaks become blanks, as
// the diagram file writes them: an expression is one formula, whose parser skips blanks.
std::string OneLineValue(std::string_view text) {
  std::string out(text);
  std::replace(out.begin(), out.end(), '\r', ' ');
  std::replace(out.begin(), out.end(), '\n', ' ');
  return out;
}

// Every LF gets a CR before it: a memo's line breaks.
std::string WithCRBeforeLF(std::string_view text) {
  // Expects bare LFs: a CR already in the text is kept and a second one added.
  std::string out;
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// The element the tags 2 to 11 change.
void ApplyElementTag(FormulaElement& e, int tag, const std::string& value) {
  int number = 0;
  const bool integer = IsIntegerText(value, number);
  switch (tag) {
    case kRectangleTag: {
      const std::vector<std::string> parts = SplitAtSemicolons(value);
      std::array<int, 4> xy{};
      // All four numbers or none: one missing or unreadable part zeroes the whole rectangle,
      // including parts already read.
      bool ok = parts.size() >= xy.size();
      for (std::size_t i = 0; ok && i < xy.size(); ++i) ok = IsIntegerText(parts[i], xy[i]);
      if (!ok) xy.fill(0);
      e.x1 = xy[0];
      e.y1 = xy[1];
      e.x2 = xy[2];
      e.y2 = xy[3];
      // The first corner serves as the anchor until an anchor tag is read. The writer puts the
      // rectangle first for this reason: read after the anchor, it would overwrite it.
      e.anchorX = e.x1;
      e.anchorY = SnapToMultiple(e.y1, kFormulaSnap);
      break;
    }
    case kPenColorTag:
      if (integer) e.penColor = ColorOf(number);
      break;
    case kFillColorTag:
      if (integer) e.fillColor = ColorOf(number);
      break;
    case kPenWidthTag:
      if (integer) e.penWidth = number;
      break;
    case kDirectionTag:
      if (integer) e.direction = number;
      break;
    case kOrientationTag:
      if (integer) e.orientation = number;
      break;
    case kPowerTag:
      if (integer) e.power = number;
      break;
    case kTextTag:
      e.text = value;
      break;
    case kFontTag: {
      const std::vector<std::string> parts = SplitAtSemicolons(value);
      // With fewer than four parts the font stays as it was, which for a new element is the
      // editor's font.
      if (parts.size() < 4) break;
      e.font.name = parts[0];
      e.font.style = 0;
      int style = 0;
      if (IsIntegerText(parts[1], style) && style >= 1 && style <= 3)
        e.font.style = ((style & 1) != 0 ? fsBold : 0u) | ((style & 2) != 0 ? fsItalic : 0u);
      int size = 0;
      if (IsIntegerText(parts[2], size)) e.font.size = size;
      int color = 0;
      if (IsIntegerText(parts[3], color)) e.font.color = ColorOf(color);
      break;
    }
    case kAnchorTag: {
      const std::vector<std::string> parts = SplitAtSemicolons(value);
      int x = 0;
      int y = 0;
      if (parts.size() >= 2 && IsIntegerText(parts[0], x) && IsIntegerText(parts[1], y)) {
        e.anchorX = x;
        e.anchorY = SnapToMultiple(y, kFormulaSnap);
      } else {
        e.anchorX = e.x1;
        e.anchorY = SnapToMultiple(e.y1, kFormulaSnap);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

int SnapToMultiple(int value, int step) {
  if (step <= 0) return value;
  // Adding half a step and dividing downwards rounds to the nearest multiple. With step 8, 11
  // gives 15 / 8 = 1 and so 8, while 12 gives 16. The sum is 64-bit so that values near the int
  // limits don't overflow.
  const long long shifted = static_cast<long long>(value) + step / 2;
  long long quotient = shifted / step;
  // Integer division cuts towards zero, so a negative remainder needs one less: -13 shifts to -9,
  // whose quotient -1 becomes -2 and gives -16.
  if (shifted % step != 0 && shifted < 0) --quotient;
  const long long snapped = quotient * step;
  return static_cast<int>(std::clamp<long long>(snapped, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void EquationFormula::WriteEquationLines() {
  lines_.clear();
  // Without elements even a set name or expression is not written, and FillListFromFormula then
  // leaves its list alone.
  if (elements_.empty()) return;
  const auto pair = [this](int tag, std::string value) {
    lines_.push_back(std::to_string(tag));
    lines_.push_back(std::move(value));
  };
  pair(kNameTag, OneLineValue(name_));
  pair(kExpressionTag, OneLineValue(expression_));
  // Each entry must be a "name;value" row here. After a read the list holds names and values on
  // separate lines, so it has to be rebuilt into rows before writing; a line without the semicolon
  // is dropped on the next read.
  for (const std::string& line : variables_) pair(kVariableTag, OneLineValue(line));
  for (const std::string& line : roles_) pair(kRoleTag, OneLineValue(line));
  for (const FormulaElement& e : elements_) {
    // The kind goes first because reading it creates the element that the following tags change.
    pair(kKindTag, std::to_string(e.kind));
    pair(kRectangleTag, Joined({e.x1, e.y1, e.x2, e.y2}));
    pair(kPenColorTag, ColorText(e.penColor));
    pair(kFillColorTag, ColorText(e.fillColor));
    pair(kPenWidthTag, std::to_string(e.penWidth));
    pair(kDirectionTag, std::to_string(e.direction));
    if (e.kind == kFormulaBar) pair(kOrientationTag, std::to_string(e.orientation));
    // A text piece keeps its line breaks as bare LFs, as a comment does.
    if (e.kind == kFormulaText) pair(kTextTag, WithoutCR(e.text));
    if (e.kind == kFormulaComment) {
      std::string text = WithoutCR(e.text);
      pair(kTextTag, text.empty() ? std::string(kEmptyText) : std::move(text));
    }
    if (e.kind == kFormulaText || e.kind == kFormulaComment)
      pair(kFontTag, e.font.name + ";" + std::to_string(StyleNumber(e.font.style)) + ";" +
                         std::to_string(e.font.size) + ";" + ColorText(e.font.color));
    pair(kAnchorTag, Joined({e.anchorX, e.anchorY}));
    pair(kPowerTag, std::to_string(e.power));
  }
}

void EquationFormula::ParseEquationLines() {
  variables_.clear();
  roles_.clear();
  if (lines_.size() < kFewestLines) return;
  // The element the tags 2 to 11 change: an index, none past the end.
  constexpr std::size_t kNoElement = std::numeric_limits<std::size_t>::max();
  // An index stays valid when elements_ grows and moves its storage; a pointer would not.
  std::size_t current = kNoElement;
  // Tags sit at even positions; a last line without a partner is ignored.
  for (std::size_t j = 0; j + 1 < lines_.size(); j += 2) {
    int tag = 0;
    if (!IsIntegerText(lines_[j], tag) || tag < kKindTag || tag > kRoleTag) continue;
    const std::string& value = lines_[j + 1];
    switch (tag) {
      case kKindTag: {
        int kind = 0;
        // Cleared before the kind is checked, so the tags after a rejected kind are dropped and
        // don't change the previous element.
        current = kNoElement;
        if (!IsIntegerText(value, kind) || kind < 0 || kind > kFormulaHighestKind) break;
        FormulaElement e;
        e.kind = kind;
        e.font = editorFont_;
        // A text read without its text line shows what its empty value would: it is
        // written as read and reopens unchanged.
        if (kind == kFormulaText || kind == kFormulaComment) e.text = kEmptyText;
        elements_.push_back(std::move(e));
        current = elements_.size() - 1;
        break;
      }
      case kVariableTag: {
        const std::vector<std::string> parts = SplitAtSemicolons(value);
        if (parts.size() < 2) break;
        variables_.push_back(parts[0]);
        variables_.push_back(parts[1]);
        break;
      }
      case kNameTag:
        name_ = value;
        break;
      case kExpressionTag:
        expression_ = value;
        break;
      case kRoleTag:
        roles_.push_back(value);
        if (onRoleRead_) onRoleRead_();
        break;
      default:
        // kNoElement is larger than any possible size, so this one test also covers having no
        // current element.
        if (current < elements_.size()) ApplyElementTag(elements_[current], tag, value);
        break;
    }
  }
}

void EquationFormula::DeleteAllElements() {
  elements_.clear();
  if (onElementsCleared_) onElementsCleared_();
}

void EquationFormula::LoadFormulaFromList(const TextList& lines) {
  // Emptied before the argument is read, so lines must not be this object's own Lines().
  lines_.clear();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Only values, at odd positions, can match. A pen width of "8" therefore does not turn the tag
    // line after it into text.
    const bool textValue = i > 0 && (i - 1) % 2 == 0 && lines[i - 1] == kTextTagLine;
    if (!textValue) {
      lines_.push_back(lines[i]);
      continue;
    }
    // An empty text value reads as "?", a text piece's as a comment's.
    std::string text = WithCRBeforeLF(lines[i]);
    lines_.push_back(text.empty() ? std::string(kEmptyText) : std::move(text));
  }
  ParseEquationLines();
}

void EquationFormula::FillListFromFormula(TextList& list) {
  WriteEquationLines();
  if (lines_.size() > 3) list = lines_;
}

// For example, "8", CR, "A", LF, "B", CR, LF, "3" gives three lines: "8", "A" LF "B", and "3".
TextList SplitEquationFileLines(std::string_view bytes) {
  TextList lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size() && bytes[i] != kEndOfData; ++i) {
    if (bytes[i] != '\r') {
      line += bytes[i];
      continue;
    }
    lines.push_back(std::move(line));
    line.clear();
    if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
  }
  // A last line without a CR is kept if it holds text.
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace netprot
