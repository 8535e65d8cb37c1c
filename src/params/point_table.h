#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace netprot {

// A curve given point by point: `Capacity()` pairs of a current text and a time text,
// shown in a grid of rows 1..R-1 with the points 1..R-1 in columns 1-2 and the points
// R..2R-2 in columns 4-5. An empty point is "0", "0".
class PointTable {
 public:
  // `rows` counts the heading row: rows - 1 points per column pair.
  explicit PointTable(int rows);

  int Rows() const { return rows_; }
  int Capacity() const { return 2 * (rows_ - 1); }
  // Point p (1-based) and its texts; out of range reads "" and writes are ignored.
  const std::string& Current(int p) const;
  const std::string& Time(int p) const;
  void SetPoint(int p, std::string_view current, std::string_view time);
  // The grid cell (row 1..R-1, column 1, 2, 4 or 5) holding a point's text.
  static bool IsPointColumn(int col) { return col == 1 || col == 2 || col == 4 || col == 5; }
  const std::string& Cell(int row, int col) const;
  void SetCell(int row, int col, std::string_view text);
  // The point of a grid cell; 0 outside the point cells.
  int PointAt(int row, int col) const;

  void ZeroFill();
  // A "0" point at the selected place; later points move on, the table's last is lost.
  // A selection in columns 4-5 moves only the points of that pair.
  void InsertRow(int row, int col);
  // The selected point removed; later points move up and the last becomes "0", "0".
  void DeleteRow(int row, int col);
  void SwapColumns();
  // Reverses the points up to the last whose two cells are non-empty and not "0".
  void FlipRows();

  // One point a line: the first word the current, the second the time ('.' or ','); the
  // first empty line ends the table; a file of descending currents is turned round.
  // False when the file cannot be read (the table is left as it was).
  bool ReadFile(const std::filesystem::path& path);
  // Every point as "current  time", CR LF ended, through the atomic writer.
  bool WriteFile(const std::filesystem::path& path) const;

 private:
  std::string& CurrentRef(int p) { return texts_[static_cast<std::size_t>(2 * (p - 1))]; }
  std::string& TimeRef(int p) { return texts_[static_cast<std::size_t>(2 * (p - 1) + 1)]; }
  void Exchange(int p, int q);

  int rows_;
  std::vector<std::string> texts_;  // current and time of each point in order
};

}  // namespace netprot
