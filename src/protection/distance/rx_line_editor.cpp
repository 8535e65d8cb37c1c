/*
 * Turns the typed cells of an R-X line (name, R or X value, colour, start, end, thickness) into
 * one backslash-separated text record, and turns a chosen list entry back into cells. Add and
 * Modify both go through ConstructMarkerLine, which gives no record when a cell is refused.
 * ListClick reads items by position, so its indexes must match the order in which
 * ConstructMarkerLine writes them. The cells, entries and the relay's text are handled through
 * OverlayEditor.
 */
#include "protection/distance/rx_line_editor.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "numeric/rounding.h"
#include "protection/distance/distance_text.h"
#include "protection/distance/marker_records.h"
#include "protection/distance/overlay_items.h"

namespace netprot {

namespace {

// Name, R, X, thickness with colour, plane, start and end: thickness and colour share one item.
constexpr int kRxLineListItems = 7;
constexpr int kSwatchStep = 20;
constexpr int kSwatchRows = 4;
constexpr int kPaletteColours = 16;
constexpr int kThickestLine = 5;
constexpr int kDefaultThickness = 2;
constexpr int kRxLabelNear = 4;
constexpr int kRxLabelFar = 16;

CellKind RxLineCellKind(RxLineRow row) { return row == RxLineRow::Name ? CellKind::Name : CellKind::Number; }

// A short entry gives an empty view instead of reading past the end. The view points into `items`,
// which must outlive it.
std::string_view LineEntryItem(const std::vector<std::string>& items, std::size_t i) {
  return i < items.size() ? std::string_view(items[i]) : std::string_view();
}

// A typed thickness is a whole number 1..5: 0 would be stored without the blanks that tell
// it, and read back as 2.
bool ThicknessAccepted(std::string_view cell) {
  // A blank cell passes, since ThicknessBlanks supplies 2 for it; 2.5 and 6 are refused.
  const std::optional<float> t = ReadCell(cell);
  return !t || (std::trunc(*t) == *t && *t >= 1.0f && *t <= kThickestLine);
}

// Thickness 1..5 as typed, 2 for a blank cell.
int ThicknessBlanks(std::string_view cell) {
  const std::optional<float> t = ReadCell(cell);
  return t ? static_cast<int>(*t) : kDefaultThickness;
}

// The cell's number as the number text of a list entry shows it; a blank for none.
std::string ValueOrBlank(std::string_view item) {
  // The single blank matters: ConstructMarkerLine compares the X cell with " ", so an empty string
  // there would make an R line pass for an X line.
  std::string number = NumberFromText(item);
  return number.empty() ? " " : number;
}

// The text with items 1 to 7 of line k replaced, its "line" and label offsets kept; none
// when the text has no line k.
std::optional<std::string> WithLineReplaced(std::string_view text, int k, std::string_view record) {
  std::vector<std::string> items = SplitItems(text);
  const std::size_t first = static_cast<std::size_t>(k) * kRxLineItems;
  if (first + kRxLineItems > items.size()) return std::nullopt;
  const std::vector<std::string> replacement = SplitItems(record);
  std::copy(replacement.begin(), replacement.end(), items.begin() + static_cast<std::ptrdiff_t>(first));
  // Whatever follows the last separator is put back unchanged.
  return JoinItems(items) + std::string(text.substr(text.rfind(kItemEnd) + 1));
}

}  // namespace

RxLineEditor::RxLineEditor(const TCompSet& diagram)
    : OverlayEditor(diagram, {"A", "0", " ", "1", "-1", "1", "2"}, kRxLineItems, kRxLineListItems,
                    "A relay holds at most 21 R-X lines", {RxLineText, PutRxLineText}) {}

void RxLineEditor::Show(TComp* relay, int creationWidth) {
  creationWidth_ = creationWidth;
  Open(relay);
}

std::string_view RxLineEditor::RowTitle(RxLineRow row) const {
  switch (row) {
    case RxLineRow::Name:
      return "Name";
    case RxLineRow::R:
      return " R (Ohm)";
    case RxLineRow::X:
      return " X (Ohm)";
    case RxLineRow::Colour:
      return "Color";
    case RxLineRow::Start:
      // A line of constant X runs along the R axis, so its ends are R values, and the other way
      // round.
      return xLineTitles_ ? "Rstart" : "Xstart";
    case RxLineRow::End:
      return xLineTitles_ ? "Rend" : "Xend";
    default:
      return "thickness";
  }
}

void RxLineEditor::SelectCell(RxLineRow row) { SetPickerShown(row == RxLineRow::Colour); }

void RxLineEditor::ColorPicked(int x, int y) {
  // The swatches count down columns of four: a click at (45, 30) is column 2, row 1, so 2 * 4 + 1
  // + 1 = colour 10.
  SetCell(RxLineRow::Colour, std::to_string(x / kSwatchStep * kSwatchRows + y / kSwatchStep + 1));
  SetPickerShown(false);
}

int RxLineEditor::ColourCellIndex() const {
  const std::optional<float> colour = ReadCell(Cell(RxLineRow::Colour));
  // A blank cell counts as colour 1, and numbers outside the palette go to its nearest end.
  return std::clamp(colour ? RoundHalfEven(*colour) : 1, 1, kPaletteColours);
}

std::optional<char> RxLineEditor::KeyPress(RxLineRow row, char key) {
  const std::optional<char> taken = FilterKey(RxLineCellKind(row), key);
  // Copying changes no text, so it must not blank the opposite cell.
  if (taken && *taken != kCopyKey) MakeLineOf(row);
  return taken;
}

std::string RxLineEditor::Paste(RxLineRow row, std::string_view text) const {
  return FilterPaste(RxLineCellKind(row), text);
}

// Keeps R and X exclusive: typing in one blanks the other, and the start and end titles follow.
void RxLineEditor::MakeLineOf(RxLineRow row) {
  if (row == RxLineRow::R) {
    SetCell(RxLineRow::X, " ");
    xLineTitles_ = false;
  } else if (row == RxLineRow::X) {
    SetCell(RxLineRow::R, " ");
    xLineTitles_ = true;
  }
}

std::optional<std::string> RxLineEditor::ConstructMarkerLine() {
  if (CheckNumberRows(static_cast<int>(RxLineRow::R), static_cast<int>(RxLineRow::Thickness), true) > 0)
    return std::nullopt;
  if (!ThicknessAccepted(Cell(RxLineRow::Thickness))) {
    messages.Notify(kThicknessMessage);
    return std::nullopt;
  }
  const bool xLine = Cell(RxLineRow::X) != " ";
  // A separator inside the name would shift every later item.
  std::string record = WithoutSeparators(Cell(RxLineRow::Name)) + kItemEnd;
  // The unused value still gets its own blank item, so thickness and colour stay at index 3 for
  // both kinds.
  if (xLine)
    record += " \\ X = " + Cell(RxLineRow::X) + " Ohm\\";
  else
    record += " R = " + Cell(RxLineRow::R) + " Ohm\\ \\";
  // Thickness is stored as leading blanks, plus the one before the bracket: thickness 3 gives
  // four.
  record += std::string(static_cast<std::size_t>(ThicknessBlanks(Cell(RxLineRow::Thickness))), ' ');
  record += " (" + Cell(RxLineRow::Colour) + " )\\";
  record += PlaneText(Plane());
  record += kItemEnd;
  const char* across = xLine ? "R" : "X";
  record += std::string(across) + "start = " + Cell(RxLineRow::Start) + kItemEnd;
  record += std::string(across) + "end = " + Cell(RxLineRow::End) + kItemEnd;
  return record;
}

void RxLineEditor::Add() {
  if (!RoomForOne()) return;
  const std::optional<std::string> record = ConstructMarkerLine();
  if (!record) return;
  const bool xLine = Cell(RxLineRow::X) != " ";
  // With a creation width of 400, an X line's label offsets are (384, 4) and an R line's (4, 384).
  const int far = creationWidth_ - kRxLabelFar;
  const int dx = xLine ? far : kRxLabelNear;
  const int dy = xLine ? kRxLabelNear : far;
  Append(*record, "line\\" + std::to_string(dx) + kItemEnd + std::to_string(dy) + kItemEnd);
}

// The record stops before the "line" item, so the label offsets survive even when an R line
// becomes an X line.
void RxLineEditor::Modify() { ModifySelected(ConstructMarkerLine(), WithLineReplaced); }

void RxLineEditor::ListClick(int k) {
  if (!SelectEntry(k)) return;
  const std::vector<std::string> items = SplitItems(Entries()[static_cast<std::size_t>(k)]);
  SetCell(RxLineRow::Name, LineEntryItem(items, 0));
  SetCell(RxLineRow::R, ValueOrBlank(LineEntryItem(items, 1)));
  SetCell(RxLineRow::X, ValueOrBlank(LineEntryItem(items, 2)));
  SetCell(RxLineRow::Colour, NumberFromText(LineEntryItem(items, 3)));
  const int blanks = LeadingSpaceCount(LineEntryItem(items, 3));
  // Takes off the bracket's own blank: four blanks read as 3, while none or one carries no
  // thickness and reads as 2.
  SetCell(RxLineRow::Thickness, std::to_string(blanks < 2 ? kDefaultThickness : blanks - 1));
  SetPlane(PlaneOfText(LineEntryItem(items, 4)));
  SetCell(RxLineRow::Start, NumberFromText(LineEntryItem(items, 5)));
  SetCell(RxLineRow::End, NumberFromText(LineEntryItem(items, 6)));
}

}  // namespace netprot
