#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model/kinds/transformers.h"
#include "params/invalid_inputs.h"
#include "params/param_grid.h"

namespace netprot {

class TComp;

// The three winding pairs, in the sheet's order.
inline constexpr int kPairs = 3;  // 1-2, 1-3, 2-3
inline constexpr int kImped3wRows = 15;
inline constexpr std::array<std::string_view, kImped3wRows> kImped3wRowNames = {"|Z12| (%)",
                                                                                " R12 (%)",
                                                                                " \xD8"
                                                                                "12 (\xB0)",
                                                                                "X / R (1-2)",
                                                                                "|Z13| (%)",
                                                                                " R13 (%)",
                                                                                " \xD8"
                                                                                "13 (\xB0)",
                                                                                "X / R (1-3)",
                                                                                "|Z23| (%)",
                                                                                " R23 (%)",
                                                                                " \xD8"
                                                                                "23 (\xB0)",
                                                                                "X / R (2-3)",
                                                                                "|Z0|(1-2) (%)",
                                                                                "|Z0|(1-3) (%)",
                                                                                "|Z0|(2-3) (%)"};
inline constexpr int kFirstZeroRow = 12;

// How a pair's impedance is entered besides its magnitude.
enum class PairEntry { Resistance, Angle, XR };

// The rules that give the pair base impedances (1 to 8, stored in parameter 30).
inline constexpr int kBaseModes = 8;
inline constexpr std::array<std::string_view, kBaseModes> kBaseModeCaptions = {
    "Vi*Vi/ VAprim i=1,2 (first index of Xij etc.)",
    "Vi*Vi/ VAfprim   i = 1, 2",
    "Vi*Vi/min(VAi,VAj)  i=1,2,  j =  2, 3",
    "Vi*Vi/min(VAfi,VAfj)  i=1,2  j =  2, 3",
    "prim.",
    "sec.",
    "tert.   V and VA",
    "Vi*Vi/user def. VAi   i = 1, 2",
};

// The power rows a mode reads: the rated, the forced-cooled or the user-defined ones.
enum class BasePowers { Rated, ForcedCooled, UserDefined };
BasePowers PowersOfMode(int mode);

struct ThreeWindingLabels {
  std::array<std::string, kPairs> baseZ, x, r, z, z0;
  friend bool operator==(const ThreeWindingLabels&, const ThreeWindingLabels&) = default;
};

// The impedance sheet of the three-winding transformer: the pair impedances in percent of
// base impedances chosen by one of eight modes, kept in step with the reactances, winding
// resistances and zero-sequence ratios of the parameter grid. Ohmic values are seen from
// the pair's first index.
class ThreeWindingSheet {
 public:
  ThreeWindingSheet(ParamGrid& grid, InvalidInputs& problems) : grid_(grid), problems_(problems) {}

  // At show time: the voltages and the mode from the stored parameters (a mode outside 1..8
  // becomes 1, also in the component), then the bases, the sheet and the base grids.
  void Show(TComp& transformer);
  // The sheet is brought up again: the bases, the sheet and the base grids follow the grid.
  void Refresh();

  int Mode() const { return mode_; }
  void ChooseMode(int mode);
  float BaseImpedance(int pair) const { return zb_[static_cast<std::size_t>(pair)]; }

  const std::string& Cell(int row) const { return cells_[static_cast<std::size_t>(row)]; }
  bool IsInput(int row) const;
  void EditRow(int row, std::string_view text);
  PairEntry Entry() const { return entry_; }
  void SetEntry(PairEntry entry);

  // The base grids: voltages, rated powers, forced-cooled powers, user-defined powers;
  // column 0..2 for the primary, secondary and tertiary.
  const std::string& VoltageCell(int col) const { return voltages_[static_cast<std::size_t>(col)]; }
  const std::string& RatedPowerCell(int col) const { return rated_[static_cast<std::size_t>(col)]; }
  const std::string& ForcedPowerCell(int col) const { return forced_[static_cast<std::size_t>(col)]; }
  const std::string& UserPowerCell(int col) const { return user_[static_cast<std::size_t>(col)]; }
  void EditForcedPower(int col, std::string_view text);
  // Only the primary and secondary user powers are used and editable.
  void EditUserPower(int col, std::string_view text);

  // A voltage row (1..3) of the parameter grid was edited.
  void ParamRowEdited(int row);

  const ThreeWindingLabels& Labels() const { return labels_; }

  // Everything an edit can change, so that the window can put it back.
  struct Values {
    std::array<float, 3> voltages3{};
    std::array<float, kPairs> zb{}, r{}, z{}, z0{}, angle{}, x{};
    std::array<bool, kPairs> pending{};
    std::array<std::string, kImped3wRows> cells{};
    std::array<std::string, 3> voltages{}, rated{}, forced{}, user{};
    ThreeWindingLabels labels;
    friend bool operator==(const Values&, const Values&) = default;
  };
  Values Saved() const {
    return {voltages3_, zb_, r_, z_, z0_, angle_, x_, pending_, cells_, voltages_, rated_, forced_, user_, labels_};
  }
  void Restore(const Values& v);

  // YYD: the tertiary is a delta, so the zero-sequence rows and labels of the pairs 1-3
  // and 2-3 are not shown.
  bool Yyd() const;

 private:
  void ComputeBaseImpedances();
  // The pair values and labels from the parameter grid.
  void RefreshPairs();
  void FillBaseGrids();
  void SetCell(int row, float value) { cells_[static_cast<std::size_t>(row)] = SheetNumberText(value); }
  void Problem(int row, std::string reason) { problems_.Mark({InputSheet::ThreeWinding, 1, row}, std::move(reason)); }
  void MagnitudeEdited(int pair);
  void ResistanceEdited(int pair);
  void AngleEdited(int pair, float degrees, bool writeRatio);
  void PutReactance(int pair, float x);
  void PutRatio(int pair);
  void WindingResistances();
  // A typed forced-cooled or user-defined power goes into its row of the parameter grid.
  void EditPower(InputCell cell, std::array<std::string, 3>& cells, const std::array<ThreeWindingPar, 3>& rows,
                 std::string_view name, std::string_view text);
  float Voltage(int winding) const { return voltages3_[static_cast<std::size_t>(winding)]; }

  ParamGrid& grid_;
  InvalidInputs& problems_;
  int mode_ = 1;
  PairEntry entry_ = PairEntry::Resistance;
  std::array<float, 3> voltages3_{};  // Vp, Vs, Vt
  std::array<float, kPairs> zb_{1, 1, 1};
  std::array<float, kPairs> r_{}, z_{}, z0_{}, angle_{}, x_{};
  std::array<bool, kPairs> pending_{};
  std::array<std::string, kImped3wRows> cells_{};
  std::array<std::string, 3> voltages_{}, rated_{}, forced_{}, user_{};
  ThreeWindingLabels labels_;
};

}  // namespace netprot
