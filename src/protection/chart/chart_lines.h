#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "protection/chart/chart_label_texts.h"

namespace netprot {

struct ChartAxes;

// Current and time lines on the time-current chart, kept as list lines
//   "aa; I = 123A;   ( 1 );0.01;10.0"
// name; " I = " value "A" (a vertical current line) or " t = " value "s" (a horizontal time
// line); thickness + 1 blanks, "( " colour " )"; the range start and end (times of a current
// line, currents of a time line).

struct ChartLine {
  std::string name;
  bool current = true;  // field 2 ends in "A"
  float value = 0.0f;   // A or s
  Color color = clBlue;
  int penWidth = 2;
  float start = 0.0f, end = 0.0f;  // 0 when the text has no range fields
};

// The list text; a thickness other than "1".."5" counts as 2.
std::string ChartLineText(std::string_view name, bool current, std::string_view value, std::string_view colour,
                          std::string_view thickness, std::string_view start, std::string_view end);
ChartLine ReadChartLine(std::string_view line);
// Whether a line's second field ends in "A".
bool IsCurrentLineText(std::string_view line);

// The chart's lines: the line window's list and, per entry, the line's pixel position (x of
// a current line, y of a time line) and its name's place (saved with the relay lists): for
// a current line dx from the line and an absolute y, for a time line an absolute x and dy
// from the line.
class ChartLines {
 public:
  struct Slot {
    int position = 0;
    int dx = kLabelCleared, dy = kLabelCleared;
  };

  std::vector<std::string> lines;
  std::array<Slot, kChartLabelSlots> slots{};

  void ClearArrays();
  void DeleteIDCoord(int index);
  bool IsCurrentLine(int k) const;
  void Draw(const ChartAxes& axes, Canvas& canvas, int verticalOffset);
  // The line whose name box (18 x 12) holds the point; -1 for none.
  int LabelAt(int x, int y) const;
  void MoveLabel(int index, int dx, int dy);
  // The plot was resized: the absolute name places (a current line's y from the top margin,
  // a time line's x from the left margin) scale with the plot.
  void Rescale(int oldW, int oldH, int newW, int newH);
};

}  // namespace netprot
