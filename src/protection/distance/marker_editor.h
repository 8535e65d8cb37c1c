#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "protection/distance/overlay_editing.h"

namespace netprot {

class TComp;
class TCompSet;

// The rules of the impedance marker window: a grid of a name, the point as R and X or as
// magnitude and angle, and a symbol; a list of the relay's markers; Add, Delete and Modify
// on the relay's marker text (`MarkerText`). A marker record is eight items: name, " R = r
// Ohm" and " X = x Ohm" or " Z = z Ohm" and " \xD8 = a deg", "   ( symbol )", the plane,
// "point" and the label offsets.
enum class MarkerRow { Name, R, X, Magnitude, Angle, Type };
inline constexpr int kMarkerRows = 6;
inline constexpr std::array<std::string_view, kMarkerRows> kMarkerRowTitles = {
    "name", "resistance (Ohm)", "reactance (Ohm)", "magnitude (Ohm)", "angle (degrees)", "type"};

class MarkerEditor final : public OverlayEditor {
 public:
  explicit MarkerEditor(const TCompSet& diagram);

  // The window opened for a relay (none: it lists what is added but stores nothing).
  void Show(TComp* relay);
  const std::string& Cell(MarkerRow row) const { return OverlayEditor::Cell(static_cast<int>(row)); }
  void SetCell(MarkerRow row, std::string_view text) { OverlayEditor::SetCell(static_cast<int>(row), text); }
  // The point was last entered in polar form (magnitude and angle); so at first.
  bool Polar() const { return polar_; }

  // Entering a row: the symbol picker shows on the type row and hides elsewhere.
  void SelectCell(MarkerRow row);
  // A click at (x, y) in the picker's 5 x 3 cells of 24 pixels.
  void TypePicked(int x, int y);
  std::optional<char> KeyPress(MarkerRow row, char key) const;
  std::string Paste(MarkerRow row, std::string_view text) const;
  // After a key in the R or X row the magnitude and angle follow, after one in the
  // magnitude or angle row R and X; both "?" when either input is not a number.
  void KeyUp(MarkerRow row);

  // The record of items 1 to 5 from the grid, none when a row is not a number.
  std::optional<std::string> ConstructMarkerLine();
  void Add();
  void Modify();
  void ListClick(int k);

 private:
  void FromRectangular();
  void FromPolar();

  bool polar_ = true;
};

}  // namespace netprot
