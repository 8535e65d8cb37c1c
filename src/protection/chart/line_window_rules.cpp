/*
 * Translates between a grid of six text cells and the chart's list of separated lines. Add and
 * Modify build a line from the cells through ConstructLine, and SelectLine fills the cells from a
 * line and enables Modify. The flag current_ says whether the grid describes a current or a time
 * line and goes into the line built. The list belongs to the caller and is held by reference, so
 * it must outlive this object, and selected_ is an index into it that ListReplaced resets.
 */
#include "protection/chart/line_window_rules.h"

#include <algorithm>
#include <cmath>

#include "model/text/number_text.h"
#include "model/text/text_helpers.h"

namespace netprot {

namespace {

// Point and comma both become the separator in force, so "1.5" and "1,5" are read alike.
std::string WithSeparator(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == '.' || c == ',') c = GetDecimalSeparator();
  return out;
}

int LeadingBlankCount(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // A text of blanks only, or an empty one, counts its whole length.
  return static_cast<int>(first == std::string_view::npos ? text.size() : first);
}

}  // namespace

LineWindowRules::LineWindowRules(ChartLines& lines) : lines_(lines) {}

std::array<std::string_view, kLineCells> LineWindowRules::RowTitles() const {
  if (current_) return {"Name", "Current (A)", "Color", "Start (s)", "End (s)", "thickness"};
  // A time line read back from the list names its value in lower case.
  return {"Name", listed_ ? "time (s)" : "Time (s)", "Color", "Start (A)", "End (A)", "thickness"};
}

void LineWindowRules::InitializeGrid(float endCurrent) {
  current_ = true;
  listed_ = false;
  // The value starts at half the axis end: 1000 gives "500". In the default rounding mode halves
  // go to the even number, so 5 gives "2".
  SetCell(LineCell::Value, std::to_string(std::lrint(endCurrent / 2.0f)));
  SetCell(LineCell::Start, "0.01");
  SetCell(LineCell::End, "10.0");
}

void LineWindowRules::Show(float endCurrent) {
  // With lines in the list the cells keep their last texts.
  if (lines_.lines.empty()) InitializeGrid(endCurrent);
  modifyEnabled_ = false;
}

void LineWindowRules::CurrentClicked(float endCurrent) { InitializeGrid(endCurrent); }

void LineWindowRules::TimeClicked() {
  current_ = false;
  listed_ = false;
  SetCell(LineCell::Value, "1");
  SetCell(LineCell::Start, "1");
  SetCell(LineCell::End, "1000");
}

void LineWindowRules::ColorPicked(int x, int y) {
  // Colours count down each column of four, from 1: a click at x 45, y 30 is column 2, row 1, so 2
  // * 4 + 1 + 1 = 10.
  SetCell(LineCell::Color, std::to_string((x / 20) * 4 + y / 20 + 1));
  pickerShown_ = false;
}

std::optional<char> LineWindowRules::KeyPress(char key) const {
  if (key == ';') return std::nullopt;
  return key;
}

std::optional<std::string> LineWindowRules::ConstructLine(std::string& message) const {
  const std::string value = WithSeparator(Cell(LineCell::Value));
  // Only the value decides whether a line is built. The range cells pass unchecked and may be
  // empty, which is how SelectLine shows a 0.
  if (CheckNumberText(value).code != 0) {
    message = "error in data in row 1";
    return std::nullopt;
  }
  return ChartLineText(Cell(LineCell::Name), current_, value, Cell(LineCell::Color), Cell(LineCell::Thickness),
                       WithSeparator(Cell(LineCell::Start)), WithSeparator(Cell(LineCell::End)));
}

LabelListResult LineWindowRules::Add() {
  LabelListResult r;
  // The limit is tested before the cells are read, so a full list reports the limit even when the
  // value is wrong too.
  if (static_cast<int>(lines_.lines.size()) >= kChartLabelSlots) {
    r.message = kLineLimitMessage;
    return r;
  }
  const std::optional<std::string> line = ConstructLine(r.message);
  if (!line) return r;
  lines_.lines.push_back(*line);
  r.changed = true;
  return r;
}

LabelListResult LineWindowRules::Delete() {
  if (selected_ < 0 || selected_ >= static_cast<int>(lines_.lines.size())) return {};
  lines_.lines.erase(lines_.lines.begin() + selected_);
  // This needs the index of the erased line, so it must come before ListReplaced sets selected_ to
  // -1.
  lines_.DeleteIDCoord(selected_);
  // "Modify" worked on the line now gone.
  ListReplaced();
  return {.changed = true, .message = {}};
}

LabelListResult LineWindowRules::Modify() {
  LabelListResult r;
  const std::optional<std::string> line = ConstructLine(r.message);
  if (!line) return r;
  if (selected_ >= 0 && selected_ < static_cast<int>(lines_.lines.size()))
    lines_.lines[static_cast<std::size_t>(selected_)] = *line;
  r.changed = true;
  // The selection itself stays, so Delete still works on this line, while Modify waits for the
  // next click in the list.
  modifyEnabled_ = false;
  return r;
}

void LineWindowRules::SelectLine(int k) {
  if (k < 0 || k >= static_cast<int>(lines_.lines.size())) return;
  selected_ = k;
  const std::string& line = lines_.lines[static_cast<std::size_t>(k)];
  const std::string kind = GetDelimitedField(line, 2, ';');
  const std::size_t first = kind.find_first_not_of(' ');
  // Fields count from 1, and the second holds kind and value together. A first non-blank 't' marks
  // a time line; anything else, even an empty field, is a current line.
  const bool current = !(first != std::string::npos && kind[first] == 't');
  current_ = current;
  listed_ = true;
  SetCell(LineCell::Name, GetDelimitedField(line, 1, ';'));
  SetCell(LineCell::Value, LabelFieldNumberText(kind));
  const std::string colour = GetDelimitedField(line, 3, ';');
  SetCell(LineCell::Color, LabelFieldNumberText(colour));
  // The thickness is coded as the number of blanks before the colour number, one more than the
  // thickness: five blanks mean 4. Counts outside 2 to 6 give "2".
  const int blanks = LeadingBlankCount(colour);
  SetCell(LineCell::Thickness, blanks >= 2 && blanks <= 6 ? std::to_string(blanks - 1) : "2");
  // A range number of 0 shows as an empty cell.
  const auto rangeText = [](std::string_view field) {
    const std::string number = LabelFieldNumberText(field);
    return LabelFieldNumber(number) == 0.0f ? std::string() : number;
  };
  SetCell(LineCell::Start, rangeText(GetDelimitedField(line, 4, ';')));
  SetCell(LineCell::End, rangeText(GetDelimitedField(line, 5, ';')));
  modifyEnabled_ = true;
}

// The cells keep their texts, so the last line read can still be added again.
void LineWindowRules::ListReplaced() {
  selected_ = -1;
  modifyEnabled_ = false;
}

void LineWindowRules::Clear() {
  lines_.lines.clear();
  lines_.ClearArrays();
  ListReplaced();
}

}  // namespace netprot
