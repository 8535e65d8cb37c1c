/*
 * Keeps the marker window's grid and the relay's marker text in step. Typing a point in one form
 * recomputes the other and remembers which form was used; Add and Modify build a record in that
 * form from the grid, and a click in the list reads a record back into it. The base class holds
 * the cells, the list and the plane. Writing and reading must agree on the order and the spacing
 * of the items.
 */
#include "protection/distance/marker_editor.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "protection/distance/distance_text.h"
#include "protection/distance/marker_records.h"
#include "protection/distance/overlay_items.h"

namespace netprot {

namespace {

constexpr int kMarkerListItems = 5;
constexpr int kSymbolCell = 24;
constexpr int kSymbolColumns = 5;
// The shortest record "Modify" takes (a name and four items need more).
constexpr std::size_t kShortestMarkerRecord = 5;
// Completes a new record: the label starts at the point's column, 18 pixels above it.
constexpr std::string_view kNewMarkerEnd = "point\\0\\-18\\";
constexpr float kDegreesPerRadian = static_cast<float>(180.0 / std::numbers::pi);

int MarkerRowIndex(MarkerRow row) { return static_cast<int>(row); }

CellKind MarkerCellKind(MarkerRow row) { return row == MarkerRow::Name ? CellKind::Name : CellKind::Number; }

// The view points into `items`, which must outlive it; a missing item reads as empty.
std::string_view EntryItem(const std::vector<std::string>& items, std::size_t i) {
  return i < items.size() ? std::string_view(items[i]) : std::string_view();
}

// The text with the items of marker k up to its "point" replaced by the record's; none when
// a marker before it or its own "point" is missing.
std::optional<std::string> WithMarkerReplaced(std::string_view text, int k, std::string_view record) {
  if (k < 0 || record.size() <= kShortestMarkerRecord || record.back() != kItemEnd) return std::nullopt;
  std::vector<std::string> items = SplitItems(text);
  std::size_t first = 0;
  for (int j = 0;; ++j) {
    // Finds the "point" that closes marker j. With full records of eight items, marker 0 has it at
    // index 5 and marker 1 starts at index 8.
    std::size_t point = first;
    while (point < items.size() && items[point] != "point") ++point;
    if (point == items.size()) return std::nullopt;
    if (j == k) {
      const std::vector<std::string> replacement = SplitItems(record);
      // The erased range stops before "point", so that item and the label offsets after it survive
      // and a dragged label keeps its place.
      items.erase(items.begin() + static_cast<std::ptrdiff_t>(first),
                  items.begin() + static_cast<std::ptrdiff_t>(point));
      items.insert(items.begin() + static_cast<std::ptrdiff_t>(first), replacement.begin(), replacement.end());
      // Text after the last item end is put back unchanged behind the joined items.
      const std::size_t last = text.rfind(kItemEnd);
      return JoinItems(items) + std::string(text.substr(last + 1));
    }
    // a record ends with the two offsets after its "point"
    first = point + 3;
    if (first > items.size()) return std::nullopt;
  }
}

}  // namespace

// The starting cells follow the order of MarkerRow: name, R, X, magnitude, angle and type.
MarkerEditor::MarkerEditor(const TCompSet& diagram)
    : OverlayEditor(diagram, {"marker 1", "0", "0", "0", "0", "1"}, kMarkerItems, kMarkerListItems,
                    "A relay holds at most 21 markers", {MarkerText, PutMarkerText}) {}

void MarkerEditor::Show(TComp* relay) { Open(relay); }

void MarkerEditor::SelectCell(MarkerRow row) { SetPickerShown(row == MarkerRow::Type); }

void MarkerEditor::TypePicked(int x, int y) {
  // Integer division picks the cell, counted by rows from 1: a click at (50, 30) is row 1, column
  // 2, so 1 * 5 + 2 + 1 = 8.
  SetCell(MarkerRow::Type, std::to_string(y / kSymbolCell * kSymbolColumns + x / kSymbolCell + 1));
  SetPickerShown(false);
}

std::optional<char> MarkerEditor::KeyPress(MarkerRow row, char key) const {
  return FilterKey(MarkerCellKind(row), key);
}

std::string MarkerEditor::Paste(MarkerRow row, std::string_view text) const {
  return FilterPaste(MarkerCellKind(row), text);
}

// The form typed last decides how ConstructMarkerLine writes the point; keys in the name and type
// rows leave it alone.
void MarkerEditor::KeyUp(MarkerRow row) {
  if (row == MarkerRow::R || row == MarkerRow::X) {
    FromRectangular();
    polar_ = false;
  } else if (row == MarkerRow::Magnitude || row == MarkerRow::Angle) {
    FromPolar();
    polar_ = true;
  }
}

void MarkerEditor::FromRectangular() {
  const std::optional<float> r = ReadCell(Cell(MarkerRow::R));
  const std::optional<float> x = ReadCell(Cell(MarkerRow::X));
  if (!r || !x) {
    // Old values would no longer fit the typed ones, and the "?" also stops ConstructMarkerLine
    // from making a record.
    SetCell(MarkerRow::Magnitude, "?");
    SetCell(MarkerRow::Angle, "?");
    return;
  }
  SetCell(MarkerRow::Magnitude, TypedNumberText(std::sqrt(*r * *r + *x * *x)));
  // The two-argument arc tangent keeps the quadrant and accepts a resistance of 0. R 3 and X 4
  // give magnitude 5 and about 53.13 degrees.
  SetCell(MarkerRow::Angle, TypedNumberText(std::atan2(*x, *r) * kDegreesPerRadian));
}

void MarkerEditor::FromPolar() {
  const std::optional<float> z = ReadCell(Cell(MarkerRow::Magnitude));
  const std::optional<float> angle = ReadCell(Cell(MarkerRow::Angle));
  if (!z || !angle) {
    SetCell(MarkerRow::R, "?");
    SetCell(MarkerRow::X, "?");
    return;
  }
  // In double: the float cosine of 90 degrees is about 4e-8, which would show as a
  // resistance of its own instead of "0.0".
  const double radians = *angle * std::numbers::pi / 180.0;
  SetCell(MarkerRow::R, TypedNumberText(static_cast<float>(*z * std::cos(radians))));
  SetCell(MarkerRow::X, TypedNumberText(static_cast<float>(*z * std::sin(radians))));
}

std::optional<std::string> MarkerEditor::ConstructMarkerLine() {
  if (CheckNumberRows(MarkerRowIndex(MarkerRow::R), MarkerRowIndex(MarkerRow::Type), false) > 0) return std::nullopt;
  // A separator inside the name would split it into two items and move the ones after it.
  std::string record = WithoutSeparators(Cell(MarkerRow::Name)) + kItemEnd;
  // Either form fills two items, so the symbol and plane keep their positions. The single space
  // before the second item's letter matters, because ListClick looks at the character after it.
  if (polar_)
    record += " Z = " + Cell(MarkerRow::Magnitude) + " Ohm\\ \xD8 = " + Cell(MarkerRow::Angle) + " deg\\";
  else
    record += " R = " + Cell(MarkerRow::R) + " Ohm\\ X = " + Cell(MarkerRow::X) + " Ohm\\";
  record += "   ( " + Cell(MarkerRow::Type) + " )\\";
  record += PlaneText(Plane());
  record += kItemEnd;
  return record;
}

void MarkerEditor::Add() {
  // Checked first, so a full list ends here before the grid is read.
  if (!RoomForOne()) return;
  if (const std::optional<std::string> record = ConstructMarkerLine()) Append(*record, kNewMarkerEnd);
}

void MarkerEditor::Modify() { ModifySelected(ConstructMarkerLine(), WithMarkerReplaced); }

void MarkerEditor::ListClick(int k) {
  if (!SelectEntry(k)) return;
  const std::vector<std::string> items = SplitItems(Entries()[static_cast<std::size_t>(k)]);
  SetCell(MarkerRow::Name, EntryItem(items, 0));
  const std::string first = NumberFromText(EntryItem(items, 1));
  const std::string second = NumberFromText(EntryItem(items, 2));
  const std::string_view x = EntryItem(items, 2);
  // A second item such as " X = 4 Ohm" has X at index 1 and means rectangular; anything else, even
  // a missing item, is taken as polar.
  polar_ = !(x.size() > 1 && x[1] == 'X');
  if (polar_) {
    SetCell(MarkerRow::Magnitude, first);
    SetCell(MarkerRow::Angle, second);
    // The stored pair goes into its own cells first, and the other pair is then computed from it.
    FromPolar();
  } else {
    SetCell(MarkerRow::R, first);
    SetCell(MarkerRow::X, second);
    FromRectangular();
  }
  SetCell(MarkerRow::Type, NumberFromText(EntryItem(items, 3)));
  SetPlane(PlaneOfText(EntryItem(items, 4)));
}

}  // namespace netprot
