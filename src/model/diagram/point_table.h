#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_file.h"

namespace netprot {

// A curve given point by point, as its string grid holds it: R rows (row 0 the header)
// and six columns. Point p lies in row p, columns 1 and 2 while p <= R - 1, else in row
// p - (R - 1), columns 4 and 5; the capacity is 2 (R - 1) points. Cells hold number
// texts, an empty point is "0", "0". The user-defined relays' characteristics and the
// transformers' damage curves are edited in such tables.
class PointTable {
 public:
  static constexpr int kColumns = 6;

  explicit PointTable(int rowCount);

  struct Cell {
    int row = 0;
    int currentColumn = 0;
    int timeColumn = 0;
  };
  // The cell of point p (1..2 lastRow) of a table whose last row is `lastRow` (R - 1).
  static Cell PointCell(int lastRow, int point);

  int RowCount() const { return rows_; }
  int Capacity() const { return 2 * (rows_ - 1); }

  // Texts of point p (1..capacity); empty outside.
  const std::string& Current(int point) const;
  const std::string& Time(int point) const;
  void SetPoint(int point, std::string current, std::string time);
  static bool IsPointColumn(int column) { return column == 1 || column == 2 || column == 4 || column == 5; }
  // The text of a point cell (column 1, 2, 4 or 5, row 1..R-1); empty elsewhere.
  const std::string& At(int column, int row) const;
  void SetAt(int column, int row, std::string text);

  // Every point "0", "0".
  void ZeroFill();
  // A "0", "0" point at the selected cell; later points move one place down the point
  // order and the table's last point is lost. Nothing outside rows 1..R-1 and the point
  // columns.
  void InsertRow(int row, int column);
  // The selected point removed; later points move one place up and the last point
  // becomes "0", "0". Same selection rule as InsertRow.
  void DeleteRow(int column, int row);
  // Current and time exchanged in every point.
  void SwapColumns();
  // Points 1..last reversed, last being the highest point with both cells set and not "0".
  void FlipRows();

 private:
  // The point of a selected cell; 0 outside the point cells.
  int PointAt(int column, int row) const;
  std::size_t Index(int point) const { return static_cast<std::size_t>(point - 1); }

  int rows_;
  std::vector<std::string> currents_;
  std::vector<std::string> times_;
};

// What reading a point-table file did.
struct PointTableRead {
  int linesRead = 0;  // lines up to the first empty one or the end
  bool reversed = false;
  bool cut = false;  // the file held more points than the table: the rest is lost
  // The first line (1-based) whose current or time holds a control character: such a file
  // is refused and the table stays as it was. 0 when none does.
  int refusedLine = 0;
};

// Reads the lines of a point-table file into the table, zero-filled first: line i is
// point i, its first word the current and its second the time (texts kept as written,
// decimal separators as the program's); the words after the time count for nothing. A line
// whose current and time hold no digit is a "0", "0" point; an empty line ends the table.
// When the first line whose current and time are numbers, the current positive, has a
// larger current than the last such line, every line read is reversed; then what lies
// beyond the capacity is cut. A current or time holding a control character refuses the
// whole file.
PointTableRead ReadPointTable(PointTable& table, std::span<const std::string> lines);
// Nothing when the file cannot be read.
std::optional<PointTableRead> ReadPointTableFile(PointTable& table, const std::filesystem::path& path);

// The file's lines: every point, current, two blanks, time.
std::vector<std::string> PointTableLines(const PointTable& table);
// Writes the lines, unless the file would not read back as the table stands: a point's line
// not read back as the texts it holds gives PointTableSaveRefusal of that point, a table the
// order test would turn round PointTableOrderRefusal; then nothing is written.
FileWriteResult WritePointTableFile(const PointTable& table, const std::filesystem::path& path);

// The warning after a file of `points` points that did not all fit the table's `capacity`:
// how many were read and how many dropped.
std::string PointTableCutWarning(int points, int capacity);
// The message of a table not saved because point `point` would not read back as it stands.
std::string PointTableSaveRefusal(int point);
// The message of a table not saved because its file would open turned round (its first
// current larger than its last).
std::string PointTableOrderRefusal();
// The message of a file refused for the control characters in one of its lines.
std::string PointTableRefusal(std::string_view file, int line);

}  // namespace netprot
