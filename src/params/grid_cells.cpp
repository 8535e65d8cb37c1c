/*
 * Keeps the cell texts in one vector, row after row, so a change of width moves the cells that
 * stay.
 */
#include "params/grid_cells.h"

#include "params/param_grid.h"

namespace netprot {

void TextGrid::Resize(int cols, int rows) {
  cols = std::max(cols, 0);
  rows = std::max(rows, 0);
  std::vector<std::string> cells(static_cast<std::size_t>(cols * rows));
  // At still counts with the old width, so cols_ changes only after the move: going from 2 to 3
  // columns, cell (1, 1) moves from index 3 to 4.
  for (int r = 0; r < std::min(rows, rows_); ++r)
    for (int c = 0; c < std::min(cols, cols_); ++c)
      cells[static_cast<std::size_t>(r * cols + c)] = std::move(cells_[At(c, r)]);
  cells_ = std::move(cells);
  cols_ = cols;
  rows_ = rows;
}

const std::string& TextGrid::Cell(int col, int row) const {
  static const std::string kEmpty;
  return Valid(col, row) ? cells_[At(col, row)] : kEmpty;
}

void TextGrid::SetCell(int col, int row, std::string_view text) {
  if (Valid(col, row)) cells_[At(col, row)] = std::string(text);
}

std::optional<float> TextGrid::Number(int col, int row) const { return ReadCellNumber(Cell(col, row)); }

}  // namespace netprot
