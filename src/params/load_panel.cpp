/*
 * Keeps a load's parameters and a second grid, which holds the same load in the chosen input mode,
 * in step in both directions. A changed parameter rebuilds the mode grid through Refill, while a
 * cell typed in the mode grid passes through EditModeCell and Converted, which take the result
 * back to the parameters. Both directions renew the nominal impedance and the state that Yellow
 * reports.
 */
#include "params/load_panel.h"

#include "params/per_unit.h"

namespace netprot {

namespace {

constexpr int kBalancedRows = 2;
constexpr int kUnsymmetricalRows = 6;

}  // namespace

// convert_ is given modes_ and leading_ themselves; both are declared before it in the class and
// so are constructed first.
LoadPanel::LoadPanel(ParamGrid& grid, InvalidInputs& problems)
    : grid_(grid), problems_(problems), convert_(grid, modes_, kPhysicalCol, grid.Bases(), &leading_) {}

void LoadPanel::Show(bool unsymmetrical) {
  unsymmetrical_ = unsymmetrical;
  // The mode outlives the load, so Scos can be left over from an unsymmetrical one. ModeAvailable
  // reads unsymmetrical_, which must therefore be set first.
  if (!ModeAvailable(Mode())) convert_.SetMode(LoadInputMode::PQ);
  modes_ = TextGrid(kParamGridCols, unsymmetrical ? kUnsymmetricalRows : kBalancedRows);
  problems_.ClearSheet(InputSheet::LoadModes);
  Refill();
  convert_.LabelModeRows(modes_.RowCount());
  leadEnabled_ = !SignShowsLeading(Mode());
}

void LoadPanel::Refill() {
  const std::string problem = unsymmetrical_ ? convert_.UnsymmToModeGrid() : convert_.LoadToModeGrid(kPhysicalCol);
  shownYellow_ = !problem.empty();
  // The mode grid shows the parameters again: nothing typed in it is left.
  problems_.ClearSheet(InputSheet::LoadModes);
  nominal_ = convert_.NominalImpedance();
}

void LoadPanel::ChooseMode(LoadInputMode mode) {
  if (!ModeAvailable(mode)) return;
  convert_.SetMode(mode);
  Refill();
  convert_.LabelModeRows(modes_.RowCount());
  leadEnabled_ = !SignShowsLeading(mode);
}

void LoadPanel::ParamRowEdited() { Refill(); }

void LoadPanel::EditModeCell(int col, int row, std::string_view text) {
  if (col != kPhysicalCol && col != kPerUnitCol) return;
  if (row < 0 || row >= modes_.RowCount()) return;
  modes_.SetCell(col, row, text);
  // The text stays in the cell as typed, and the parameters keep their values until it reads as a
  // number.
  if (!ReadCellNumber(text)) {
    problems_.Mark({InputSheet::LoadModes, col, row}, NotANumber(modes_.Cell(kNameCol, row)));
    return;
  }
  Converted(col, row, convert_.ModeCellEdited(kPhysicalCol, row, col == kPerUnitCol, unsymmetrical_));
}

void LoadPanel::Converted(int col, int row, const std::string& problem) {
  // The nominal impedance follows the parameters as they now stand, also the placeholders.
  nominal_ = convert_.NominalImpedance();
  if (!problem.empty()) {
    problems_.Mark({InputSheet::LoadModes, col, row}, problem);
    return;
  }
  problems_.ClearSheet(InputSheet::LoadModes);
  shownYellow_ = false;
  // The parameters the conversion wrote are numbers again.
  const int first = unsymmetrical_ ? row / 2 * 2 + 1 : load_row::VA;
  // Unsymmetrical rows go in pairs: mode rows 2 and 3 both give first = 3 and last = 4.
  const int last = unsymmetrical_ ? first + 1 : load_row::Pf;
  problems_.ClearRows(InputSheet::Parameters, first, last);
}

void LoadPanel::ClickLead(int phase, bool checked) {
  if (!leadEnabled_ || phase < 0 || phase > 2) return;
  leading_[static_cast<std::size_t>(phase)] = checked;
  convert_.ApplyLeadFlag(phase);
}

void LoadPanel::BasesChanged(bool perUnitKept) {
  if (!perUnitKept) {
    Refill();
    return;
  }
  // Each call covers a pair of rows: first runs 0, 2, 4 for six rows and is just 0 for two.
  for (int first = 0; first < modes_.RowCount(); first += 2) convert_.PerUnitToModeGrid(kPhysicalCol, first);
  nominal_ = convert_.NominalImpedance();
}

}  // namespace netprot
