/*
 * Converts chart lines to and from their list texts, draws them and keeps the places of their
 * names. Text i in lines belongs to slot i in slots, and the loops stop at the shorter of the two.
 * Draw parses each text again, stores the line's pixel position in its slot and gives a new name
 * its first place; LabelAt and Rescale then work from those slots. The vertical offset is added
 * only in the canvas calls, so slots stay in chart pixels and a picture with a title block does
 * not move them.
 */
#include "protection/chart/chart_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/text/text_helpers.h"
#include "protection/chart/chart_axes.h"
#include "protection/chart/element_characteristic.h"

namespace netprot {

namespace {

int ThicknessOf(std::string_view thickness) {
  if (thickness.size() == 1 && thickness[0] >= '1' && thickness[0] <= '5') return thickness[0] - '0';
  return 2;
}

// A text of blanks alone counts in full, and an empty one gives 0.
int LeadingBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return static_cast<int>(first == std::string_view::npos ? text.size() : first);
}

// Testing log >= high before dividing also covers equal bounds: any log then returns 0 or 1 above,
// and high - low is never zero in the division.
float Fraction(float log, float low, float high) {
  if (log < low) return 0.0f;
  if (log >= high) return 1.0f;
  return (log - low) / (high - low);
}

}  // namespace

std::string ChartLineText(std::string_view name, bool current, std::string_view value, std::string_view colour,
                          std::string_view thickness, std::string_view start, std::string_view end) {
  // The thickness is stored as a count of blanks: "3" writes four, and ReadChartLine takes one off
  // again to get a pen width of 3.
  const std::string blanks(static_cast<std::size_t>(ThicknessOf(thickness) + 1), ' ');
  return Joined({name, current ? "; I = " : "; t = ", value, current ? "A;" : "s;", blanks, "( ", colour, " );", start,
                 ";", end});
}

bool IsCurrentLineText(std::string_view line) {
  const std::string field = GetDelimitedField(line, 2, ';');
  // The last character alone decides the kind, so even a blank after the "A" would make it a time
  // line.
  return !field.empty() && field.back() == 'A';
}

ChartLine ReadChartLine(std::string_view line) {
  ChartLine l;
  l.name = GetDelimitedField(line, 1, ';');
  l.current = IsCurrentLineText(line);
  l.value = LabelFieldNumber(GetDelimitedField(line, 2, ';'));
  const std::string colour = GetDelimitedField(line, 3, ';');
  l.color = ChartColorNumber(LabelFieldNumber(colour));
  const int blanks = LeadingBlanks(colour);
  l.penWidth = blanks >= 2 && blanks <= 6 ? blanks - 1 : 2;
  // ChartLineText writes four separators. With three or fewer there are no range fields, start and
  // end stay 0, and Draw runs the line across the whole plot.
  if (std::count(line.begin(), line.end(), ';') > 3) {
    l.start = LabelFieldNumber(GetDelimitedField(line, 4, ';'));
    l.end = LabelFieldNumber(GetDelimitedField(line, 5, ';'));
  }
  return l;
}

// Draw sees these values as unplaced and sets a default place; position may stay, as Draw rewrites
// it.
void ChartLines::ClearArrays() {
  for (Slot& s : slots) s.dx = s.dy = kLabelCleared;
}

// Moves the later slots down by one so that they still match their texts; the caller has to remove
// the same index from lines.
void ChartLines::DeleteIDCoord(int index) {
  if (index < 0 || index >= kChartLabelSlots) return;
  for (auto i = static_cast<std::size_t>(index); i + 1 < slots.size(); ++i) slots[i] = slots[i + 1];
  slots.back() = {kLabelDeleted, kLabelDeleted, kLabelDeleted};
}

bool ChartLines::IsCurrentLine(int k) const {
  if (k < 0 || k >= static_cast<int>(lines.size())) return false;
  return IsCurrentLineText(lines[static_cast<std::size_t>(k)]);
}

void ChartLines::Draw(const ChartAxes& axes, Canvas& canvas, int verticalOffset) {
  const int left = ChartAxes::kLeft, top = ChartAxes::kTop;
  const std::size_t count = std::min(lines.size(), slots.size());
  for (std::size_t i = 0; i < count; ++i) {
    const ChartLine l = ReadChartLine(lines[i]);
    // Also turns away a value that is no number, which keeps the logarithms below defined.
    if (!(l.value > 0.0f)) continue;
    canvas.font = Font{};
    canvas.font.name = "times new roman";
    canvas.font.size = 10;
    canvas.font.color = l.color;
    canvas.brush.style = BrushStyle::Solid;
    canvas.brush.color = clWhite;
    canvas.pen = Pen{};
    canvas.pen.color = l.color;
    canvas.pen.width = l.penWidth;
    const bool ranged = l.start > 0.0f && l.end > 0.0f;
    Slot& s = slots[i];
    if (l.current) {
      // For 1000 A on decades 0 to 5 the fraction is 0.6, so with w = 500 the line stands at x =
      // 344. A value off the scale is held at the edge of the plot.
      const float f =
          Fraction(std::log10(l.value), static_cast<float>(axes.lowerDecade), static_cast<float>(axes.upperDecade));
      const int x = ChartRound(static_cast<float>(axes.w) * f) + left;
      s.position = x;
      if (x < left || x > axes.imageWidth - ChartAxes::kRight) continue;
      // Times grow upwards, so the range's end gives the upper y.
      const int y1 = ranged ? axes.TimeCoord(l.end) : top;
      const int y2 = ranged ? axes.TimeCoord(l.start) : top + axes.h;
      canvas.MoveTo(x, y1 + verticalOffset);
      canvas.LineTo(x, y2 + verticalOffset);
      if (s.dx < kLabelUnplacedBelow) {
        s.dx = -4;
        s.dy = 0;
      }
      // Only dx is relative to the line here, so only dx is limited; dy is an absolute height.
      if (std::abs(s.dx) > 100) s.dx = -4;
      canvas.TextOut(x + s.dx, s.dy + verticalOffset, l.name);
    } else {
      const float bottom = static_cast<float>(ChartAxes::kTimeBottomExponent + axes.bottomOffset);
      // For 1 s with a bottom exponent of -2 and a top exponent of 2 the fraction is 0.5; with h =
      // 300 that gives y = 300 + 4 - 150 = 154.
      const float f = Fraction(std::log10(l.value), bottom, static_cast<float>(axes.topExponent));
      const int y = axes.h + top - ChartRound(static_cast<float>(axes.h) * f);
      s.position = y;
      if (y < top || y > axes.imageHeight - ChartAxes::kBottom) continue;
      const int x1 = ranged ? axes.XfromI(l.start) : left;
      const int x2 = ranged ? axes.XfromI(l.end) : left + axes.w;
      canvas.MoveTo(x1, y + verticalOffset);
      canvas.LineTo(x2, y + verticalOffset);
      // The first place is right-aligned, 4 pixels from the image edge, with the name just above
      // the line.
      if (s.dy < kLabelUnplacedBelow) {
        const Size extent = canvas.TextExtent(l.name);
        s.dx = axes.imageWidth - extent.width - 4;
        s.dy = -extent.height - 2;
      }
      if (std::abs(s.dy) > 100) s.dy = 0;
      canvas.TextOut(s.dx, y + s.dy + verticalOffset, l.name);
    }
  }
}

int ChartLines::LabelAt(int x, int y) const {
  const std::size_t count = std::min(lines.size(), slots.size());
  for (std::size_t i = 0; i < count; ++i) {
    const Slot& s = slots[i];
    int left = 0, top = 0;
    if (IsCurrentLine(static_cast<int>(i))) {
      left = s.position + s.dx;
      top = s.dy;
    } else {
      left = s.dx;
      top = s.position + s.dy;
    }
    // The edges do not count as inside, and where names overlap the lowest index wins. An unplaced
    // name lies some 2000 pixels off, out of the pointer's reach.
    if (left < x && x < left + 18 && top < y && y < top + 12) return static_cast<int>(i);
  }
  return -1;
}

void ChartLines::MoveLabel(int index, int dx, int dy) {
  if (index < 0 || index >= kChartLabelSlots) return;
  slots[static_cast<std::size_t>(index)].dx += dx;
  slots[static_cast<std::size_t>(index)].dy += dy;
}

// Only the absolute coordinate of a name is scaled; the other is an offset from the line, which
// the next Draw moves. With h going from 200 to 400, a dy of 104 becomes (104 - 4) * 2 + 4 = 204.
void ChartLines::Rescale(int oldW, int oldH, int newW, int newH) {
  if (oldW <= 0 || oldH <= 0) return;
  const std::size_t count = std::min(lines.size(), slots.size());
  for (std::size_t i = 0; i < count; ++i) {
    Slot& s = slots[i];
    if (IsCurrentLine(static_cast<int>(i))) {
      // An unplaced value must not be scaled: -2001 shrunk to 0.4 would come out near -800 and
      // pass for a real place.
      if (s.dy < kLabelUnplacedBelow) continue;
      s.dy =
          ChartRound(static_cast<float>(s.dy - ChartAxes::kTop) * static_cast<float>(newH) / static_cast<float>(oldH)) +
          ChartAxes::kTop;
    } else {
      if (s.dx < kLabelUnplacedBelow) continue;
      s.dx = ChartRound(static_cast<float>(s.dx - ChartAxes::kLeft) * static_cast<float>(newW) /
                        static_cast<float>(oldW)) +
             ChartAxes::kLeft;
    }
  }
}

}  // namespace netprot
