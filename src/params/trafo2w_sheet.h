#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "params/invalid_inputs.h"
#include "params/param_grid.h"

namespace netprot {

class TComp;

// The rows of the two-winding impedance sheet ("Z(%)"): percentages of the transformer's
// own base impedance, angles in degrees, ratios.
namespace imped_row {
inline constexpr int Z1 = 0, R1 = 1, Phi1 = 2, XR1 = 3, Z0 = 4, R0 = 5, Phi0 = 6, X0X1 = 7, R0R1 = 8, XR0 = 9;
}
inline constexpr int kImpedRows = 10;
inline constexpr std::array<std::string_view, kImpedRows> kImpedRowNames = {"|Z1| (%)",
                                                                            "|R1| (%)",
                                                                            " \xD8"
                                                                            "1 (\xB0)",
                                                                            "X1 / R1",
                                                                            "|Z0| (%)",
                                                                            "|R0| (%)",
                                                                            " \xD8"
                                                                            "0 (\xB0)",
                                                                            "X0/X1",
                                                                            "R0/R1",
                                                                            "X0 / R0"};

// How the positive and the zero sequence are entered: with the magnitude, the resistance,
// the angle or X/R; the zero sequence also as the two ratios to the positive sequence.
enum class ImpedanceEntry { Resistance, Angle, XR, Ratios };
// The transformer's base power: the nominal power or the fan-cooled one.
enum class TrafoBasePower { Nominal, FanCooled };

// The texts of the sheet's panels.
struct TwoWindingLabels {
  std::string v1, vAn, baseZ, r, x, r0, x0, z1, z0;
  friend bool operator==(const TwoWindingLabels&, const TwoWindingLabels&) = default;
};

// The impedance sheet of a two-winding transformer. Every entry is turned at once into
// the ohmic R, X, R0 and X0 of the parameter grid (both columns); the component changes
// only when the window stores its grid. The entry modes stay as they are from one
// transformer to the next.
class TwoWindingSheet {
 public:
  TwoWindingSheet(ParamGrid& grid, InvalidInputs& problems) : grid_(grid), problems_(problems) {}

  // Fills the sheet for the transformer (its stored parameters; the grid holds them too).
  void Show(const TComp& transformer);

  const std::string& Cell(int row) const { return cells_[static_cast<std::size_t>(row)]; }
  bool IsInput(int row) const;
  void EditRow(int row, std::string_view text);

  ImpedanceEntry PositiveEntry() const { return positive_; }
  ImpedanceEntry ZeroEntry() const { return zero_; }
  void SetPositiveEntry(ImpedanceEntry entry);
  void SetZeroEntry(ImpedanceEntry entry);

  TrafoBasePower BasePower() const { return base_; }
  void ChooseBasePower(TrafoBasePower base);
  const std::string& FanPowerText() const { return fanPowerText_; }
  void EditFanPower(std::string_view text);
  const std::string& NoLoadText() const { return noLoadText_; }
  void EditNoLoad(std::string_view text);

  // The parameter grid's row was edited (V1, X, R, Io1, X0, R0 or the nominal power).
  void ParamRowEdited(int row);

  const TwoWindingLabels& Labels() const { return labels_; }
  bool DeltaDelta() const { return deltaDelta_; }
  // A delta-delta transformer has no zero sequence: the names of its rows are greyed too.
  bool NameGreyed(int row) const { return deltaDelta_ && row >= imped_row::Z0 && row <= imped_row::XR0; }
  int NominalPowerRow() const { return vanRow_; }
  float BaseImpedance() const { return zt_; }

  // Everything an edit can change, so that the window can put it back.
  struct Values {
    std::array<std::string, kImpedRows> cells;
    std::array<std::optional<float>, kImpedRows> exact;
    TrafoBasePower base;
    float v1, van, vanf, vabase, zt, inom;
    std::string fanPowerText, noLoadText;
    TwoWindingLabels labels;
    friend bool operator==(const Values&, const Values&) = default;
  };
  Values Saved() const {
    return {cells_, exact_, base_, v1_, van_, vanf_, vabase_, zt_, inom_, fanPowerText_, noLoadText_, labels_};
  }
  void Restore(const Values& v);

  // The rows of one sequence: magnitude, resistance, angle, X/R.
  struct SequenceRows {
    int z, r, phi, xr;
  };

 private:
  // A computed cell keeps its value beside its five-digit text, so that the values the
  // user did not type are used with every digit.
  void SetCell(int row, float value) {
    cells_[static_cast<std::size_t>(row)] = SheetNumberText(value);
    exact_[static_cast<std::size_t>(row)] = value;
  }
  void SetCellText(int row, std::string_view text) {
    cells_[static_cast<std::size_t>(row)] = std::string(text);
    exact_[static_cast<std::size_t>(row)].reset();
  }
  std::optional<float> CellNumber(int row) const {
    const std::optional<float> exact = exact_[static_cast<std::size_t>(row)];
    return exact ? exact : ReadCellNumber(Cell(row));
  }
  void Problem(int row, std::string reason) { problems_.Mark({InputSheet::Impedances, 1, row}, std::move(reason)); }
  void RefreshBase();
  // Rows 0..9 from R, X, R0, X0: the stored parameters, or the grid's column 1.
  void FromParameters(std::optional<float> r, std::optional<float> x, std::optional<float> r0, std::optional<float> x0);
  void FromGrid();
  void EditPositive(int row, float value);
  // The sequence's R and X (percent) from the edited row and the entry's other cell; false,
  // with the edited row marked, when they give none.
  bool SolveSequence(const SequenceRows& rows, ImpedanceEntry entry, int row, float value, float& r, float& x);
  void EditZero(int row, float value);
  void EditRatio(int row, float value);
  // The zero sequence after an edit of the positive one; `r1Kept`: R1 did not change.
  void ZeroFollowsPositive(float r1, float x1, bool r1Kept);
  void PutPositive(float r1, float x1);
  void PutZero(float r0, float x0);
  void RefreshLabels();
  void RefreshNoLoad();

  ParamGrid& grid_;
  InvalidInputs& problems_;
  std::array<std::string, kImpedRows> cells_{};
  std::array<std::optional<float>, kImpedRows> exact_{};
  ImpedanceEntry positive_ = ImpedanceEntry::Resistance;
  ImpedanceEntry zero_ = ImpedanceEntry::Resistance;
  TrafoBasePower base_ = TrafoBasePower::Nominal;
  bool deltaDelta_ = false;
  int vanRow_ = 1;
  float v1_ = 1, van_ = 1, vanf_ = 1, vabase_ = 1, zt_ = 1, inom_ = 1;
  std::string fanPowerText_;
  std::string noLoadText_;
  TwoWindingLabels labels_;
};

}  // namespace netprot
