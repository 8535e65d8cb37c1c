/*
 * Holds a table of parameter texts and converts single rows between the physical and the per-unit
 * column. A conversion takes the row's unit from its name, and its bases from the stored settings
 * plus the secondary voltage cell. Names, bases and frequency must therefore be in place before a
 * row is converted.
 */
#include "params/param_grid.h"

#include "model/text/number_text.h"

namespace netprot {

namespace {

constexpr int kSecondaryVoltageRow = 2;
constexpr int kSecondaryBasedRow = 6;

bool ValidCell(int col, int row, int rows) { return col >= 0 && col < kParamGridCols && row >= 0 && row < rows; }

}  // namespace

std::optional<float> ReadCellNumber(std::string_view text) {
  float value = 0;
  if (ReadNumberAt(text, 1, value).code != 0) return std::nullopt;
  return value;
}

std::string SheetNumberText(float value) { return RemoveBlanks(FormatGeneral(value, 0, 5)); }

void ParamGrid::Reset(int parameterRows) {
  // The header row exists for any count: 3 parameters give 4 rows, and 0 or a negative count gives
  // 1.
  cells_.assign(static_cast<std::size_t>(parameterRows < 0 ? 1 : parameterRows + 1), {});
  cells_[0][kPhysicalCol] = kPhysicalHeader;
  cells_[0][kPerUnitCol] = kPerUnitHeader;
}

const std::string& ParamGrid::Cell(int col, int row) const {
  // Static, so that the reference returned for a cell out of range stays valid after the call.
  static const std::string kEmpty;
  return ValidCell(col, row, RowCount()) ? cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]
                                         : kEmpty;
}

void ParamGrid::SetCell(int col, int row, std::string_view text) {
  if (ValidCell(col, row, RowCount()))
    cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = std::string(text);
}

std::optional<float> ParamGrid::Number(int col, int row) const { return ReadCellNumber(Cell(col, row)); }

RowUnit ParamGrid::UnitOfRow(int row) const {
  return RowUnitOf(Cell(kNameCol, row), threeWinding_ && row == kSecondaryBasedRow);
}

RowConversion ParamGrid::Conversion() const {
  // Works on a copy and reads the secondary voltage anew each time, so an edit of row 2 counts in
  // the next conversion; the voltage is empty while that cell is no number.
  RowConversion conversion = conversion_;
  conversion.secondaryVoltage = Number(kPhysicalCol, kSecondaryVoltageRow);
  return conversion;
}

float ParamGrid::PerUnitOf(int row, float value) const { return ToPerUnit(UnitOfRow(row), value, Conversion()); }

float ParamGrid::PhysicalOf(int row, float value) const { return ToPhysical(UnitOfRow(row), value, Conversion()); }

void ParamGrid::ToPerUnitRow(int row, float value) { SetCell(kPerUnitCol, row, FloatToText12(PerUnitOf(row, value))); }

void ParamGrid::ToPhysicalRow(int row, float value) {
  SetCell(kPhysicalCol, row, FloatToEngText(PhysicalOf(row, value)));
}

void ParamGrid::PutPhysical(int row, float value) {
  SetCell(kPhysicalCol, row, FloatToEngText(value));
  // Converts the number itself rather than the text written above.
  ToPerUnitRow(row, value);
}

}  // namespace netprot
