/*
 * Checks the arithmetic behind the chart window's layout with plain numbers: the chart's size,
 * label positions after a resize, the relay lists beside the chart, and the caption and line-type
 * rules. The functions get all they need as arguments and return their result, so the tests share
 * no state. Where a struct is changed step by step, each expectation builds on the fields set
 * before it.
 */
#include "protection/chart/chart_window_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/kinds/relays.h"

namespace netprot {
namespace {

// The chart gets the window size less the fixed differences: 600 - 20 = 580 and 500 - 90 = 410. In
// the combined chart the list width and the notes height go off as well, giving 430 and 310.
TEST(ChartWindowLayout, ChartFillsTheWindowButNeverBelowFifty) {
  ChartWindowSize w{.width = 600, .height = 500, .widthDifference = 20, .heightDifference = 90};
  EXPECT_EQ(ChartSizeIn(w).width, 580);
  EXPECT_EQ(ChartSizeIn(w).height, 410);
  w.anyListChecked = true;
  w.listWidth = 150;
  w.notesShown = true;
  w.notesHeight = 100;
  EXPECT_EQ(ChartSizeIn(w).width, 580) << "lists and notes count only in the combined chart";
  w.combinedChart = true;
  EXPECT_EQ(ChartSizeIn(w).width, 430);
  EXPECT_EQ(ChartSizeIn(w).height, 310);
  // 60 - 20 - 150 and 10 - 90 - 100 are both negative, so both sides fall back to the minimum of
  // 50.
  w.width = 20 + 40;
  w.height = 10;
  EXPECT_EQ(ChartSizeIn(w).width, 50) << "narrower than the difference + 50";
  EXPECT_EQ(ChartSizeIn(w).height, 50);
}

// Only the distance from the margin is scaled, by new size over old: 30 * 200 / 100 = 60. An old
// size of 0 leaves the position as it is, which avoids a division by zero.
TEST(ChartWindowLayout, LabelPositionsScaleWithThePlot) {
  EXPECT_EQ(RescaleFromMargin(44 + 30, 44, 200, 100), 44 + 60);
  EXPECT_EQ(RescaleFromMargin(4 + 15, 4, 100, 200), 4 + 8) << "7.5 rounds to even";
  EXPECT_EQ(RescaleFromMargin(70, 44, 100, 0), 70);
  // A floating label 30 right of and 20 below the plot's corner, the plot grown to 150 %.
  EXPECT_EQ(RescaledInPlot({75, 54}, {45, 34}, {400, 300}, {600, 450}), (Point{90, 64}));
  EXPECT_EQ(RescaledInPlot({75, 54}, {45, 34}, {0, 300}, {600, 300}), (Point{75, 54})) << "no plot before";
}

// The pairs 51/52, 10/11 and 91/92 lie on either side of a limit, so a shift by one pixel fails.
TEST(RelayLists, ClickRowsAndCursor) {
  EXPECT_EQ(RelayListRow(100), 2);
  EXPECT_EQ(RelayListRow(5), 0) << "the top 52 pixels are row 0";
  EXPECT_EQ(RelayListRow(51), 0);
  EXPECT_EQ(RelayListRow(52), 1);
  EXPECT_FALSE(RelayListCursorCross(10, 2));
  EXPECT_TRUE(RelayListCursorCross(11, 2));
  EXPECT_TRUE(RelayListCursorCross(91, 2));
  EXPECT_FALSE(RelayListCursorCross(92, 2));
}

TEST(RelayLists, WhichRelaysAListOpens) {
  struct Case {
    CurveList list;
    std::string_view type;
    bool opens;
    RelaySettingsWindow restore;
  };
  // For a recloser or user-defined relay the window to restore depends on the list: Recloser from
  // the phase list, Pgq from the other two. A plain relay opens from the phase list but not from
  // the residual one.
  const Case cases[] = {
      {CurveList::Phase, kPgqOvercurrentRelay, true, RelaySettingsWindow::Pgq},
      {CurveList::Phase, kElectromechanicalRelay, true, RelaySettingsWindow::Pgq},
      {CurveList::Phase, kRecloserRelay, true, RelaySettingsWindow::Recloser},
      {CurveList::Phase, kUserDefinedRelay, true, RelaySettingsWindow::Recloser},
      {CurveList::Phase, kRelay, true, RelaySettingsWindow::None},
      {CurveList::Phase, kRelayVeryInverse, true, RelaySettingsWindow::None},
      {CurveList::Phase, kMhoDistanceRelay, false, RelaySettingsWindow::None},
      {CurveList::Residual, kRecloserRelay, true, RelaySettingsWindow::Pgq},
      {CurveList::NegativeSequence, kUserDefinedRelay, true, RelaySettingsWindow::Pgq},
      {CurveList::Residual, kRelay, false, RelaySettingsWindow::None},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.type));
    const RelayListClick click = RelayListClickOn(k.list, k.type);
    EXPECT_EQ(click.opens, k.opens);
    EXPECT_EQ(click.restore, k.restore);
  }
}

// The gaps are 1 px under the phase list and 2 px under the residual list. With the residual list
// hidden, the negative sequence list keeps the whole 3 px: 30 + 96 + 3 = 129. A hidden list takes
// no height but still gets a top.
TEST(RelayLists, VisibleListsStack) {
  RelayListStack s{.top = 30, .phaseHeight = 96, .residualHeight = 56};
  RelayListTops t = LayoutRelayLists(s);
  EXPECT_EQ(t.phase, 30);
  EXPECT_EQ(t.residual, 30 + 96 + 1);
  EXPECT_EQ(t.negSeq, 30 + 96 + 1 + 56 + 2);
  s.residual = false;
  t = LayoutRelayLists(s);
  EXPECT_EQ(t.negSeq, 30 + 96 + 3);
  s.phase = false;
  t = LayoutRelayLists(s);
  EXPECT_EQ(t.residual, 30);
  EXPECT_EQ(t.negSeq, 30);

  // The first argument is the number of lists checked after the click. The width changes by 12 +
  // 150 only between none and one: 400 + 12 + 150 = 562, or 400 + 12 = 412. -1 means the width
  // stays.
  EXPECT_EQ(WidthAfterListClick(1, true, 400, 12, 150), 562) << "the first list widens the window";
  EXPECT_EQ(WidthAfterListClick(2, true, 400, 12, 150), -1);
  EXPECT_EQ(WidthAfterListClick(0, false, 400, 12, 150), 412) << "the last one narrows it";
  EXPECT_EQ(WidthAfterListClick(1, false, 400, 12, 150), -1);
}

TEST(ChartWindowLayout, NegativeSequenceCaption) {
  EXPECT_EQ(NegSeqLabel(false, true).text, "...");
  EXPECT_EQ(NegSeqLabel(true, true).text, "3*I2");
  EXPECT_EQ(NegSeqLabel(true, true).colour, clBlue);
  EXPECT_EQ(NegSeqLabel(true, false).text, "1*I2");
  EXPECT_EQ(NegSeqLabel(true, false).colour, clRed);
}

// Lines are counted from 1, so 0 and 6 lie outside the five entries and must give false, not read
// past the vector. In "L5;;A" the A is in the third field and does not count.
TEST(ChartWindowLayout, CurrentLinesEndTheirSecondFieldInA) {
  const std::vector<std::string> lines = {"L1;250A;x", "L2;0.4s;y", "L3;1000A", "L4", "L5;;A"};
  EXPECT_TRUE(IsCurrentLine(lines, 1));
  EXPECT_FALSE(IsCurrentLine(lines, 2));
  EXPECT_TRUE(IsCurrentLine(lines, 3)) << "the last field needs no closing separator";
  EXPECT_FALSE(IsCurrentLine(lines, 4));
  EXPECT_FALSE(IsCurrentLine(lines, 5)) << "an empty second field";
  EXPECT_FALSE(IsCurrentLine(lines, 0));
  EXPECT_FALSE(IsCurrentLine(lines, 6));
}

}  // namespace
}  // namespace netprot
