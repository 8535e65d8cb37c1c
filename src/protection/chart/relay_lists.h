#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/color.h"
#include "protection/chart/curve_identifiers.h"

namespace netprot {

class Canvas;

// One entry of a relay list beside the chart: the identifier's title ("3-G 2 (R1) ", or
// "1. (R1) " for a plain relay) and the element's three description lines.
struct RelayListEntry {
  std::string title;
  std::array<std::string, 3> descriptions;
  Color color = clBlack;
  int colorIndex = 1;  // 1..16 of the chart's colour table; 4 (black) for a plain relay
  bool plain = false;
};

// The list's heading and colour: " Phase curves" red, " Residual curves" green, " Negative
// Seq. curves" blue.
const char* RelayListHeading(CurveList list);
Color RelayListColor(CurveList list);

struct RelayListSize {
  int width = 100;
  int height = 4;
};
// Paints a list image: its border and heading, then per entry n (1..) the title in bold at
// (2, 40 n - 28) and the descriptions below it, and the frame again at the size the list
// needs, which it returns: the widest text + 10 within 100..300; 40 entries + 16 high (4 when
// empty).
RelayListSize PaintRelayList(Canvas& canvas, CurveList list, const std::vector<RelayListEntry>& entries);

// The export's lines of a list: per entry its colour line "}])" + index, the title with
// the first description (a plain relay's title alone) and the other two descriptions
// indented by two blanks.
std::vector<std::string> RelayListText(const std::vector<RelayListEntry>& entries);

// A colour line "}])" + digits sets the font to entry 1..16 of the chart's colour table:
// true, the line is not printed; any other line false.
bool ApplyColorCode(Canvas& canvas, std::string_view line);
// The lines of a relay list or legend written in an export: the font in the colour, the
// first line bold and the others regular; each printed line moves y down by the line
// height first, colour lines change the colour and are not printed. Returns the last y.
int DrawMemoLines(Canvas& canvas, const std::vector<std::string>& lines, Color color, int y, int x, int lineHeight);

}  // namespace netprot
