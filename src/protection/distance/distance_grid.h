#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/kinds/distance_relays.h"

namespace netprot {

class TComp;

// The first number of a distance text (`FirstNumber`) in single precision, limited to
// the single range; none when the text holds no number.
std::optional<float> FirstSingle(std::string_view text);

// What entering a grid row shows beside it.
enum class RowHelp { None, ColourPanel, ThicknessPanel, Inductance };
struct CellSelection {
  bool editable = true;
  RowHelp help = RowHelp::None;
  std::string hint;        // the colour panel's hint
  std::string inductance;  // the inductance label's caption
  int inductanceRow = -1;  // the row the label belongs to
};

// The parameter grid of a distance window: the titles (column 0) and value texts
// (column 1) of one row per parameter. At creation every value is "0".
class DistanceGrid {
 public:
  // `rows` 0: one row per parameter of the kind.
  explicit DistanceGrid(DistanceKind kind, int rows = 0);

  DistanceKind Kind() const { return kind_; }
  int RowCount() const { return static_cast<int>(texts_.size()); }
  // "" outside the grid.
  const std::string& Title(int row) const;
  const std::string& Text(int row) const;
  void SetText(int row, std::string text);

  // The number of a row's text; 0 outside the grid or when the text holds no number.
  float GetParFromGrid(int row) const;

  // The rounded options parameter of the relay, or of the grid when none; bit n (1..8).
  int GetOptions(const TComp* relay) const;
  bool GetOptionBit(const TComp* relay, int n) const;
  // Sets or clears bit n in the grid's options cell (clearing keeps only the low eight
  // bits); the relay takes it when the grid is written back.
  void PutOptionBit(int n, bool on);

  // The polygon's "delta" (of the relay, else of the grid) is negative.
  bool NegativeDelta(const TComp* relay) const;
  // delta above 90; for delta 0, "beta" negative.
  bool BluntDelta(const TComp* relay) const;

  // Entering a row: whether it may be typed into, and the panel or label shown beside it.
  // A polygon's reactance row shows its inductance X / (2 pi f).
  CellSelection SelectCell(int row, float frequency) const;
  // The inductance X / (2 pi f) of the reactance `text` as the label beside `row` shows it;
  // none unless the row is a polygon's reactance row. Entering the row and typing into it
  // both show it.
  std::optional<std::string> ReactToInductance(int row, std::string_view text, float frequency) const;

 private:
  float ParOf(const TComp* relay, int slot) const;

  DistanceKind kind_;
  std::vector<std::string> titles_;
  std::vector<std::string> texts_;
};

}  // namespace netprot
