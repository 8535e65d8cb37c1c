#pragma once

#include <string>
#include <string_view>

#include "params/grid_cells.h"
#include "params/invalid_inputs.h"
#include "params/load_modes.h"
#include "params/param_grid.h"

namespace netprot {

// The load controls of the parameter window ("Power in other ways"): the input mode, the
// mode grid in it, the leading boxes of the unsymmetrical load and the nominal impedance
// of the balanced one. The mode belongs to the window: it stays from one load to the next.
// The mode grid turns yellow when the parameters give no quantities of the mode, and when
// a value typed in it does not convert; only the latter keeps the window from storing.
class LoadPanel {
 public:
  LoadPanel(ParamGrid& grid, InvalidInputs& problems);

  // Fills the panel for the balanced or the unsymmetrical load the grid holds.
  void Show(bool unsymmetrical);
  bool Unsymmetrical() const { return unsymmetrical_; }

  LoadInputMode Mode() const { return convert_.Mode(); }
  // "S, cos" is for the unsymmetrical load only.
  bool ModeAvailable(LoadInputMode mode) const { return unsymmetrical_ || mode != LoadInputMode::Scos; }
  void ChooseMode(LoadInputMode mode);

  const TextGrid& ModeGrid() const { return modes_; }
  int ModeRows() const { return modes_.RowCount(); }
  bool Yellow() const { return shownYellow_ || problems_.Any(InputSheet::LoadModes); }
  // A typed cell of the mode grid (column 1 physical, 2 per unit).
  void EditModeCell(int col, int row, std::string_view text);

  bool LeadBoxesEnabled() const { return leadEnabled_; }
  bool Leading(int phase) const { return leading_[static_cast<std::size_t>(phase)]; }
  void ClickLead(int phase, bool checked);

  // A row of the parameter grid was edited: the mode grid follows.
  void ParamRowEdited();
  // After a base change: the mode grid keeps its per-unit values, or follows the
  // parameters.
  void BasesChanged(bool perUnitKept);

  std::string NominalRText() const { return netprot::NominalRText(nominal_); }
  std::string NominalXText() const { return netprot::NominalXText(nominal_); }

  // Everything an edit can change, so that the window can put it back.
  struct Values {
    TextGrid modes;
    LeadingBoxes leading{};
    bool shownYellow = false;
    NominalLoadImpedance nominal;
    friend bool operator==(const Values&, const Values&) = default;
  };
  Values Saved() const { return {modes_, leading_, shownYellow_, nominal_}; }
  void Restore(const Values& v) {
    modes_ = v.modes;
    leading_ = v.leading;
    shownYellow_ = v.shownYellow;
    nominal_ = v.nominal;
  }

 private:
  void Refill();
  void Converted(int col, int row, const std::string& problem);

  ParamGrid& grid_;
  InvalidInputs& problems_;
  TextGrid modes_{3, 2};
  LeadingBoxes leading_{};
  TLoadParam convert_;
  bool unsymmetrical_ = false;
  bool shownYellow_ = false;
  bool leadEnabled_ = false;
  NominalLoadImpedance nominal_;
};

}  // namespace netprot
