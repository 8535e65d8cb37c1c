/*
 * Shows a machine's parameters in per unit of its own ratings and turns values typed there back
 * into physical ones. Show takes the base from the stored parameters, and BaseFromGrid takes it
 * again from the parameter grid after an edit. FillRow and EditRow are opposites: one divides by
 * the base, the other multiplies by it, and both choose the base by the first letter of the row's
 * name.
 */
#include "params/machine_base.h"

#include <optional>

#include "model/component/component.h"
#include "model/kinds/sources.h"
#include "model/text/number_text.h"

namespace netprot {

namespace {

constexpr int kVnRow = Slot(GeneratorPar::Vn);
// The rows the machine-base grid scales.
constexpr int kBaseRows = 14;
constexpr std::string_view kHeader = "( \xB0/1 )";

// The results serve as divisors, so zero, a negative value and a NaN all become 1.
float PositiveOrOne(float value) { return value > 0 ? value : 1.0f; }

}  // namespace

void MachineBase::Show(const TComp& machine) {
  vanRow_ = machine.GetName() == kSynchMotor ? Slot(SynchMotorPar::VAn) : Slot(GeneratorPar::VAn);
  vn_ = PositiveOrOne(machine.GetPar(kVnRow));
  van_ = PositiveOrOne(machine.GetPar(vanRow_));
  // With vn_ = 10000 and van_ = 1000000 this gives 100, so a reactance of 25 shows as 0.25.
  zg_ = vn_ * vn_ / van_;
  vnText_ = " = " + grid_.Cell(kPhysicalCol, kVnRow) + "V";
  vanText_ = " = " + grid_.Cell(kPhysicalCol, vanRow_) + "VA";
  zgText_ = " = " + FloatToEngText(zg_);
  problems_.ClearSheet(InputSheet::MachineBase);
  // Rows() is the size of cells_, so the cells must exist before FillRow is called. The grid has
  // its header row after any Reset, which makes cells_[0] valid.
  cells_.assign(static_cast<std::size_t>(grid_.RowCount()), {});
  cells_[0] = kHeader;
  for (int row = 1; row <= kBaseRows && row < Rows(); ++row) FillRow(row, machine.GetPar(row));
}

void MachineBase::FillFromGrid() {
  problems_.ClearSheet(InputSheet::MachineBase);
  for (int row = 1; row <= kBaseRows && row < Rows(); ++row)
    FillRow(row, grid_.Number(kPhysicalCol, row).value_or(0.0f));
}

void MachineBase::FillRow(int row, float value) {
  const std::string& name = grid_.Cell(kNameCol, row);
  std::string& cell = cells_[static_cast<std::size_t>(row)];
  if (name.empty()) return;
  if (name[0] == 'L')
    cell = FloatToText12(value / van_);
  else if (name[0] == 'R' || name[0] == 'X')
    cell = FloatToText12(value / zg_);
  else
    cell = grid_.Cell(kPhysicalCol, row);
}

void MachineBase::BaseFromGrid() {
  const std::optional<float> vn = grid_.Number(kPhysicalCol, kVnRow);
  const std::optional<float> van = grid_.Number(kPhysicalCol, vanRow_);
  // Unreadable or non-positive input keeps the former base whole, so vn_, van_ and zg_ stay
  // consistent with each other.
  if (!vn || !van || !(*vn > 0) || !(*van > 0)) return;
  vn_ = *vn;
  van_ = *van;
  zg_ = vn_ * vn_ / van_;
  vnText_ = " = " + grid_.Cell(kPhysicalCol, kVnRow) + "V";
  vanText_ = " = " + grid_.Cell(kPhysicalCol, vanRow_) + "VA";
  zgText_ = " = " + FloatToEngText(zg_);
}

void MachineBase::Restore(const Values& v) {
  cells_ = v.cells;
  vn_ = v.vn;
  van_ = v.van;
  zg_ = v.zg;
  vnText_ = v.vnText;
  vanText_ = v.vanText;
  zgText_ = v.zgText;
}

const std::string& MachineBase::Cell(int row) const {
  static const std::string kEmpty;
  return row >= 0 && row < Rows() ? cells_[static_cast<std::size_t>(row)] : kEmpty;
}

bool MachineBase::Editable(int row) const {
  return row >= 1 && row <= kBaseRows && row < Rows() && !grid_.Cell(kNameCol, row).empty();
}

void MachineBase::EditRow(int row, std::string_view text) {
  if (!Editable(row)) return;
  cells_[static_cast<std::size_t>(row)] = std::string(text);
  const InputCell cell{InputSheet::MachineBase, 0, row};
  const std::optional<float> value = ReadCellNumber(text);
  if (!value) {
    problems_.Mark(cell, NotANumber(grid_.Cell(kNameCol, row)));
    return;
  }
  // The multiplications below use the base as it was before this edit; for a Vn or VAn row the
  // caller runs BaseFromGrid afterwards.
  problems_.Clear(cell);
  const char first = grid_.Cell(kNameCol, row)[0];
  float physical = *value;
  if (first == 'L') {
    physical = *value * van_;
    grid_.SetCell(kPhysicalCol, row, FloatToText12(physical));
  } else if (first == 'R' || first == 'X') {
    physical = *value * zg_;
    grid_.SetCell(kPhysicalCol, row, FloatToText12(physical));
  } else {
    grid_.SetCell(kPhysicalCol, row, text);
  }
  // Works from the computed number, not from the cell text just written, so rounding in that text
  // does not carry over into the per-unit column.
  grid_.ToPerUnitRow(row, physical);
  problems_.Clear({InputSheet::Parameters, 0, row});
}

}  // namespace netprot
