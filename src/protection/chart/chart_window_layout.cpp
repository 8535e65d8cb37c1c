/*
 * Works out the relay chart window's geometry and small decisions from plain values. Nothing here
 * keeps state or touches a window: the caller passes in sizes, flags, type names or text lines and
 * applies the result itself. RescaledInPlot runs RescaleFromMargin once per axis, while the list
 * functions share one row height and a 12-pixel header.
 */
#include "protection/chart/chart_window_layout.h"

#include <algorithm>
#include <cmath>

#include "model/kinds/relays.h"

namespace netprot {

ChartSize ChartSizeIn(const ChartWindowSize& window) {
  int width = window.width - window.widthDifference;
  if (window.combinedChart && window.anyListChecked) width -= window.listWidth;
  int height = window.height - window.heightDifference;
  if (window.combinedChart && window.notesShown) height -= window.notesHeight;
  return {std::max(width, 50), std::max(height, 50)};
}

int RescaleFromMargin(int position, int margin, int newPlot, int oldPlot) {
  // An old plot without extent gives no scale, so the position stays put and nothing is divided by
  // zero.
  if (oldPlot <= 0) return position;
  // Only the offset from the margin scales: position 110, margin 10 and a plot growing from 200 to
  // 300 give 10 + 150 = 160.
  const float scaled =
      static_cast<float>(position - margin) * static_cast<float>(newPlot) / static_cast<float>(oldPlot);
  return margin + static_cast<int>(std::lrint(scaled));
}

Point RescaledInPlot(Point p, Point plotCorner, Size oldPlot, Size newPlot) {
  return {RescaleFromMargin(p.x, plotCorner.x, newPlot.width, oldPlot.width),
          RescaleFromMargin(p.y, plotCorner.y, newPlot.height, oldPlot.height)};
}

// Integer division truncates toward zero, so y from 0 to 51 gives row 0.
int RelayListRow(int y) { return (y - 12) / kRelayListRowHeight; }

// The upper bound matches RelayListRow: with 2 rows the last accepted y is 91, which gives row 1,
// so the row stays below the count.
bool RelayListCursorCross(int y, int rows) { return y > 10 && y < rows * kRelayListRowHeight + 12; }

RelayListClick RelayListClickOn(CurveList list, std::string_view typeName) {
  const bool pgq = typeName == kPgqOvercurrentRelay || typeName == kElectromechanicalRelay;
  const bool recloser = typeName == kRecloserRelay || typeName == kUserDefinedRelay;
  if (list != CurveList::Phase) {
    if (!pgq && !recloser) return {};
    return {true, RelaySettingsWindow::Pgq};
  }
  if (pgq) return {true, RelaySettingsWindow::Pgq};
  if (recloser) return {true, RelaySettingsWindow::Recloser};
  // These relays open from the phase list but have no settings window to restore.
  const bool simple =
      typeName == kRelay || std::ranges::find(kInverseTimeRelays, typeName) != std::end(kInverseTimeRelays);
  return {simple, RelaySettingsWindow::None};
}

RelayListTops LayoutRelayLists(const RelayListStack& s) {
  // A hidden list takes no room. With top 10, phase height 80 and residual height 40, the tops are
  // 10, 91 and 133; without the phase list the last two become 10 and 52.
  RelayListTops tops{s.top, s.top, s.top};
  const int underPhase = s.top + s.phaseHeight;
  if (s.phase) tops.residual = underPhase + 1;
  if (s.residual)
    tops.negSeq = tops.residual + s.residualHeight + 2;
  else if (s.phase)
    tops.negSeq = underPhase + 3;
  return tops;
}

// The count is the one after the click, so a second list leaves the width alone.
int WidthAfterListClick(int visibleLists, bool checked, int chartWidth, int widthDifference, int listWidth) {
  if (checked && visibleLists == 1) return chartWidth + widthDifference + listWidth;
  if (!checked && visibleLists == 0) return chartWidth + widthDifference;
  return -1;
}

NegSeqCaption NegSeqLabel(bool hasChartRelay, bool threeI2) {
  if (!hasChartRelay) return {"...", clBlack};
  if (threeI2) return {"3*I2", clBlue};
  return {"1*I2", clRed};
}

bool IsCurrentLine(std::span<const std::string> lines, int k) {
  if (k < 1 || k > static_cast<int>(lines.size())) return false;
  const std::string& line = lines[static_cast<std::size_t>(k - 1)];
  const std::size_t first = line.find(';');
  if (first == std::string::npos) return false;
  const std::size_t second = line.find(';', first + 1);
  // Without a second ";" the field runs to the end of the line. "R1;120 A;x" yields "120 A" and
  // passes; an empty field or a trailing blank fails.
  const std::string_view field =
      std::string_view(line).substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
  return !field.empty() && field.back() == 'A';
}

}  // namespace netprot
