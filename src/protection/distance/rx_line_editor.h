#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "protection/distance/overlay_editing.h"

namespace netprot {

class TComp;
class TCompSet;

// The rules of the R-X line window: a grid of a name, the line's R (a line of constant R)
// or X (of constant X), its colour, its extent and its thickness; a list of the relay's
// lines; Add, Delete and Modify on the relay's R-X line text (`RxLineText`). A record is
// ten items: name, " R = r Ohm" and " " or " " and " X = x Ohm", the thickness in blanks
// before " (colour )", the plane, the extent ("Xstart = ", "Xend = " for an R line,
// "Rstart = ", "Rend = " for an X line), "line" and the label offsets.
// A thickness outside 1..5 is refused with this message.
inline constexpr std::string_view kThicknessMessage = "thickness: 1..5";

enum class RxLineRow { Name, R, X, Colour, Start, End, Thickness };
inline constexpr int kRxLineRows = 7;

class RxLineEditor final : public OverlayEditor {
 public:
  explicit RxLineEditor(const TCompSet& diagram);

  // The window opened for a relay (none: it lists what is added but stores nothing), with
  // the width of that relay's R-X image at its window's creation.
  void Show(TComp* relay, int creationWidth);
  const std::string& Cell(RxLineRow row) const { return OverlayEditor::Cell(static_cast<int>(row)); }
  void SetCell(RxLineRow row, std::string_view text) { OverlayEditor::SetCell(static_cast<int>(row), text); }
  // The row's title; the extent rows read "Xstart", "Xend" for an R line and "Rstart",
  // "Rend" for an X line.
  std::string_view RowTitle(RxLineRow row) const;

  // Entering a row: the colour picker shows on the colour row and hides elsewhere.
  void SelectCell(RxLineRow row);
  // A click at (x, y) in the picker's 4 x 4 swatches, 20 pixels apart.
  void ColorPicked(int x, int y);
  // The palette colour the colour cell is painted in, 1..16.
  int ColourCellIndex() const;
  // A key taken in the R row makes an R line (the X cell blank), in the X row an X line.
  std::optional<char> KeyPress(RxLineRow row, char key);
  std::string Paste(RxLineRow row, std::string_view text) const;

  // The record of items 1 to 7 from the grid, none when a row is not a number.
  std::optional<std::string> ConstructMarkerLine();
  void Add();
  void Modify();
  void ListClick(int k);

 private:
  void MakeLineOf(RxLineRow row);

  int creationWidth_ = 0;
  bool xLineTitles_ = false;
};

}  // namespace netprot
