#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/color.h"
#include "platform/geometry.h"
#include "protection/chart/curve_identifiers.h"

namespace netprot {

// The window's sizes the chart's size follows.
struct ChartWindowSize {
  int width = 0, height = 0;    // the window's
  int widthDifference = 0;      // window width less chart width at creation
  int heightDifference = 0;     // window height less chart height at creation
  bool combinedChart = false;   // the main window's relay-chart button is down
  bool anyListChecked = false;  // one of the three relay-list items is checked
  int listWidth = 0;            // the relay-list images' width
  bool notesShown = false;      // "Notes" is checked
  int notesHeight = 0;
};
struct ChartSize {
  int width = 50, height = 50;
};
// The chart fills the window less the stored differences, the relay lists and the notes
// (both only in the combined chart); never smaller than 50 x 50.
ChartSize ChartSizeIn(const ChartWindowSize& window);

// A pixel position measured from a margin, scaled with the plot (rounded).
int RescaleFromMargin(int position, int margin, int newPlot, int oldPlot);
// A point keeps its place in the plot when the plot's size changes: its offset from the
// plot's top-left corner scales with the plot (the floating labels on a relayout).
Point RescaledInPlot(Point p, Point plotCorner, Size oldPlot, Size newPlot);

// --- the relay lists beside the chart -------------------------------------------------------

inline constexpr int kRelayListRowHeight = 40;
// The row a click at y selects (the top 52 pixels are row 0).
int RelayListRow(int y);
// The cross cursor shows over the rows of the list.
bool RelayListCursorCross(int y, int rows);

// The settings window a click in a list brings back from its minimised state.
enum class RelaySettingsWindow { None, Pgq, Recloser };
struct RelayListClick {
  bool opens = false;  // the relay qualifies for the list and is opened as if clicked
  RelaySettingsWindow restore = RelaySettingsWindow::None;
};
// What a click on a relay of the type in the list does: the phase list takes every
// overcurrent kind, the other two only the PGQ, electromechanical, recloser and
// user-defined relays.
RelayListClick RelayListClickOn(CurveList list, std::string_view typeName);

// The tops of the three list images: each visible list stacks under the one above.
struct RelayListTops {
  int phase = 0, residual = 0, negSeq = 0;
};
struct RelayListStack {
  int top = 0;  // the phase list's place
  int phaseHeight = 0, residualHeight = 0;
  bool phase = true, residual = true, negSeq = true;
};
RelayListTops LayoutRelayLists(const RelayListStack& stack);

// The window width after a list item's click, or -1 when it stays: the first list shown
// widens the window by the list's width, the last one hidden narrows it back.
int WidthAfterListClick(int visibleLists, bool checked, int chartWidth, int widthDifference, int listWidth);

// "3*I2" in blue when relays use three times the negative-sequence current, "1*I2" in red
// otherwise, "..." without a chart relay.
struct NegSeqCaption {
  std::string text;
  Color colour = clBlack;
};
NegSeqCaption NegSeqLabel(bool hasChartRelay, bool threeI2);

// True when line k (1-based) of the line window's list is a current line: its second ";"
// field ends in "A". False outside the list.
bool IsCurrentLine(std::span<const std::string> lines, int k);

}  // namespace netprot
