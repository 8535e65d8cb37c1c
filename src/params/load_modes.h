#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/kinds/loads.h"
#include "params/grid_cells.h"
#include "params/per_unit.h"

namespace netprot {

// The pairs of quantities a load can be entered in besides its parameters.
enum class LoadInputMode { PQ, Pcos, Icos, Qcos, Scos, IP, SP, SQ };
inline constexpr int kLoadInputModes = 8;

struct LoadModeTexts {
  std::string_view button;  // the mode button's caption
  std::string_view hint;
  std::string_view first;  // the labels of the mode grid's two rows
  std::string_view second;
};
const LoadModeTexts& TextsOf(LoadInputMode mode);

// In these modes the sign of the reactive power tells whether a phase is leading, so the
// leading boxes are not for the user.
constexpr bool SignShowsLeading(LoadInputMode mode) {
  return mode == LoadInputMode::PQ || mode == LoadInputMode::Qcos || mode == LoadInputMode::SQ;
}

// The leading boxes of phases a, b and c: checked, the phase's reactance is negative.
using LeadingBoxes = std::array<bool, 3>;

// The rows of the load parameters in the parameter grid.
namespace load_row {
inline constexpr int VA = 1, Vn = 2, Pf = 3;  // balanced load
inline constexpr int UnsymmVn = 9;            // unsymmetrical load; R and X of phase k in rows 2k-1, 2k
}  // namespace load_row

// The nominal impedance of a balanced load; not valid when its parameters give none.
struct NominalLoadImpedance {
  float r = 1.0f;
  float x = 1.0f;
  bool valid = false;
  friend bool operator==(const NominalLoadImpedance&, const NominalLoadImpedance&) = default;
};

// Converts a load's parameters to one of the input modes and back, on two grids of the
// window that owns it: the parameter grid (a column of values per parameter set and, at
// the per-unit offset beside it, the same in per unit) and the mode grid (two rows per
// phase, the same columns). Each conversion reads the grids again; it keeps no values.
// A conversion that goes through gives an empty text; one that does not gives why: then
// nothing is written when an input did not read, and where a placeholder stands in the
// tables (0, 1 or 0.8) that is written.
class TLoadParam {
 public:
  // `leading` is null for an owner without leading boxes.
  TLoadParam(GridCells& params, GridCells& modes, int perUnitOffset, const PerUnitBases& bases, LeadingBoxes* leading);

  LoadInputMode Mode() const { return mode_; }
  void SetMode(LoadInputMode mode) { mode_ = mode; }
  int PerUnitOffset() const { return offset_; }

  // Balanced load: the parameters of value column c into the mode grid.
  std::string LoadToModeGrid(int c);
  // Unsymmetrical load: the parameters of column 1 into the mode grid of all three phases;
  // the leading boxes follow the signs of the reactances. A phase with R = X = 0 has no
  // quantities: its rows are left empty.
  std::string UnsymmToModeGrid();
  // Balanced load: mode grid column c into the parameters.
  std::string ModeGridToLoad(int c);
  // Unsymmetrical load: the phase of the mode-grid row into its R and X; no power at all
  // makes it an open phase.
  std::string ModeGridToUnsymm(int row);
  // One row pair (first row r) of value column c: physical into per unit, and back.
  std::string ModeGridToPerUnit(int c, int r);
  std::string PerUnitToModeGrid(int c, int r);
  // Mode-grid row `row` typed in value column c (in its per-unit column when `perUnit`; an
  // unsymmetrical load's column is 1): the other column and the parameters follow. Both
  // steps run whatever the first gave: a conversion that fails still writes its
  // placeholders, and the other column shows what was typed. The first problem met.
  std::string ModeCellEdited(int c, int row, bool perUnit, bool unsymmetrical);
  // The labels of the mode grid's rows.
  void LabelModeRows(int rows);
  // The sign of phase k's reactance (k = 0..2) follows its leading box.
  void ApplyLeadFlag(int k);
  NominalLoadImpedance NominalImpedance() const;

 private:
  float Sb() const;
  float Vb() const;
  float Ib() const;
  float Zb() const;
  void Put(GridCells& grid, int col, int row, float value);

  GridCells& params_;
  GridCells& modes_;
  int offset_;
  const PerUnitBases& bases_;
  LeadingBoxes* leading_;
  LoadInputMode mode_ = LoadInputMode::PQ;
};

// The nominal-impedance labels: "R = " and "X = " with the values, "R = ..." and "X = ..."
// when there is none.
std::string NominalRText(const NominalLoadImpedance& z);
std::string NominalXText(const NominalLoadImpedance& z);

}  // namespace netprot
