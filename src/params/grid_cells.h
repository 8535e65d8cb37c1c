#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace netprot {

// The cell texts of a grid, addressed by column and row; what the load-mode converter reads
// and writes, whichever window's grid it works on.
class GridCells {
 public:
  virtual ~GridCells() = default;
  virtual const std::string& Cell(int col, int row) const = 0;
  virtual void SetCell(int col, int row, std::string_view text) = 0;
};

// A plain grid of cell texts. Out of range cells read empty and take no writes.
class TextGrid final : public GridCells {
 public:
  TextGrid() = default;
  TextGrid(int cols, int rows) { Resize(cols, rows); }
  // Keeps the texts of the cells that stay.
  void Resize(int cols, int rows);
  int ColCount() const { return cols_; }
  int RowCount() const { return rows_; }

  const std::string& Cell(int col, int row) const override;
  void SetCell(int col, int row, std::string_view text) override;
  // The cell's first word as a number; none when it is no number.
  std::optional<float> Number(int col, int row) const;

  bool operator==(const TextGrid& other) const {
    return cols_ == other.cols_ && rows_ == other.rows_ && cells_ == other.cells_;
  }

 private:
  bool Valid(int col, int row) const { return col >= 0 && col < cols_ && row >= 0 && row < rows_; }
  std::size_t At(int col, int row) const { return static_cast<std::size_t>(row * cols_ + col); }

  int cols_ = 0;
  int rows_ = 0;
  std::vector<std::string> cells_;
};

}  // namespace netprot
