#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "params/grid_cells.h"
#include "params/per_unit.h"

namespace netprot {

// The parameter grid's columns: the names, the values in physical units and in per unit.
inline constexpr int kNameCol = 0;
inline constexpr int kPhysicalCol = 1;
inline constexpr int kPerUnitCol = 2;
inline constexpr int kParamGridCols = 3;

// The headers of row 0.
inline constexpr std::string_view kPhysicalHeader = "A, V, Ohm";
inline constexpr std::string_view kCapacitorHeader = "F, V, VA";
inline constexpr std::string_view kPerUnitHeader = "per unit";

// The cell texts of the parameter grid: row 0 the headers, rows 1..N the parameters. It
// converts a row between its two value columns by the row's name and the window's bases
// (the per-unit column). Out of range cells read empty and take no writes.
class ParamGrid final : public GridCells {
 public:
  // N + 1 rows of empty cells, headers in row 0.
  void Reset(int parameterRows);
  int RowCount() const { return static_cast<int>(cells_.size()); }

  const std::string& Cell(int col, int row) const override;
  void SetCell(int col, int row, std::string_view text) override;
  // The cell's first word as a number; none when it is no number.
  std::optional<float> Number(int col, int row) const;

  // --- the per-unit column -------------------------------------------------------------
  PerUnitBases& Bases() { return conversion_.bases; }
  const PerUnitBases& Bases() const { return conversion_.bases; }
  void SetFrequency(float frequency) { conversion_.frequency = frequency; }
  // Row 6 of a three-winding transformer is based on its secondary voltage (row 2).
  void SetThreeWinding(bool threeWinding) { threeWinding_ = threeWinding; }
  RowUnit UnitOfRow(int row) const;
  float PerUnitOf(int row, float value) const;
  float PhysicalOf(int row, float value) const;
  // Column 2 := the per-unit value of the physical value, column 1 := the physical value
  // of the per-unit value.
  void ToPerUnitRow(int row, float value);
  void ToPhysicalRow(int row, float value);
  // A value computed elsewhere: both columns.
  void PutPhysical(int row, float value);

  bool operator==(const ParamGrid& other) const {
    return cells_ == other.cells_ && conversion_ == other.conversion_ && threeWinding_ == other.threeWinding_;
  }

 private:
  RowConversion Conversion() const;

  std::vector<std::array<std::string, kParamGridCols>> cells_;
  RowConversion conversion_;
  bool threeWinding_ = false;
};

// The sheets' own number text ("%.5g").
std::string SheetNumberText(float value);
// A text's first word as a number; none when it is no number.
std::optional<float> ReadCellNumber(std::string_view text);

}  // namespace netprot
