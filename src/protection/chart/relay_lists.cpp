/*
 * Presents a relay list in two forms: an image painted straight from the entries, and text lines
 * for an export. In the text form the colour travels as a line of its own, which RelayListText
 * writes and DrawMemoLines later hands to ApplyColorCode, so the two must agree on the "}])"
 * prefix.
 */
#include "protection/chart/relay_lists.h"

#include <algorithm>

#include "platform/canvas.h"
#include "protection/chart/element_characteristic.h"

namespace netprot {

namespace {

constexpr int kListImageHeight = 658;
constexpr int kEntryPitch = 40;

void ListFont(Canvas& canvas, Color color, bool bold) {
  canvas.font = Font{};
  canvas.font.name = "Arial";
  canvas.font.size = 8;
  canvas.font.style = bold ? static_cast<unsigned>(fsBold) : 0u;
  canvas.font.color = color;
  canvas.brush.style = BrushStyle::Clear;
}

}  // namespace

const char* RelayListHeading(CurveList list) {
  switch (list) {
    case CurveList::Phase:
      return " Phase curves";
    case CurveList::Residual:
      return " Residual curves";
    case CurveList::NegativeSequence:
      break;
  }
  // Reached by the break above and by a value outside the enumeration, so there is a heading in
  // every case.
  return " Negative Seq. curves";
}

Color RelayListColor(CurveList list) {
  switch (list) {
    case CurveList::Phase:
      return clRed;
    case CurveList::Residual:
      return clGreen;
    case CurveList::NegativeSequence:
      break;
  }
  return clBlue;
}

RelayListSize PaintRelayList(Canvas& canvas, CurveList list, const std::vector<RelayListEntry>& entries) {
  const Color color = RelayListColor(list);
  canvas.brush = Brush{clWhite, BrushStyle::Solid};
  canvas.pen = Pen{color, 2, PenStyle::Solid};
  // The page is cleared at its largest size, because the size needed is known only once the texts
  // are measured.
  canvas.Rectangle(0, 0, 300, kListImageHeight);
  ListFont(canvas, color, true);
  canvas.TextOut(2, 2, RelayListHeading(list));
  int widest = canvas.TextWidth(RelayListHeading(list));
  int n = 0;
  for (const RelayListEntry& e : entries) {
    ++n;
    ListFont(canvas, e.color, true);
    // Entry 1 has its title at y = 12 and descriptions at 22, 32 and 42; entry 2 follows at 52.
    canvas.TextOut(2, kEntryPitch * n - 28, e.title);
    widest = std::max(widest, canvas.TextWidth(e.title) + 2);
    if (e.plain) continue;
    // The indent is the width of the title's first word with ". ", measured while the bold font is
    // still set: "3-G. " for "3-G 2 (R1) ".
    const int x = canvas.TextWidth(e.title.substr(0, e.title.find(' ')) + ". ") + 2;
    ListFont(canvas, e.color, false);
    for (int k = 0; k < 3; ++k) {
      const std::string& d = e.descriptions[static_cast<std::size_t>(k)];
      canvas.TextOut(x, kEntryPitch * n - 18 + 10 * k, d);
      widest = std::max(widest, x + canvas.TextWidth(d));
    }
  }
  RelayListSize size;
  size.width = std::clamp(widest + 10, 100, 300);
  // Two entries give 96; 17 would give 696 and are cut to 658.
  size.height = entries.empty() ? 4 : std::min(kEntryPitch * n + 16, kListImageHeight);
  // The frame of the image's own size: the window shows no more of the page than that.
  canvas.brush.style = BrushStyle::Clear;
  canvas.pen = Pen{color, 2, PenStyle::Solid};
  canvas.Rectangle(0, 0, size.width, size.height);
  return size;
}

std::vector<std::string> RelayListText(const std::vector<RelayListEntry>& entries) {
  std::vector<std::string> lines;
  for (const RelayListEntry& e : entries) {
    lines.push_back("}])" + std::to_string(e.colorIndex));
    if (e.plain) {
      lines.push_back(e.title);
      continue;
    }
    lines.push_back(e.title + e.descriptions[0]);
    lines.push_back("  " + e.descriptions[1]);
    lines.push_back("  " + e.descriptions[2]);
  }
  return lines;
}

bool ApplyColorCode(Canvas& canvas, std::string_view line) {
  if (!line.starts_with("}])") || line.size() == 3) return false;
  int index = 0;
  for (const char c : line.substr(3)) {
    if (c < '0' || c > '9') return false;
    // The cap keeps a long run of digits from overflowing the int.
    index = std::min(index * 10 + (c - '0'), 1000);
  }
  canvas.font.color = ChartColorNumber(static_cast<float>(index));
  return true;
}

int DrawMemoLines(Canvas& canvas, const std::vector<std::string>& lines, Color color, int y, int x, int lineHeight) {
  canvas.font.color = color;
  canvas.font.style = fsBold;
  canvas.brush.style = BrushStyle::Clear;
  bool first = true;
  for (const std::string& line : lines) {
    if (ApplyColorCode(canvas, line)) continue;
    y += lineHeight;
    canvas.TextOut(x, y, line);
    // Colour lines skip this, so one standing before the heading does not use up the bold.
    if (first) canvas.font.style = 0;
    first = false;
  }
  return y;
}

}  // namespace netprot
