// Point markers and current and time lines on the chart, and the rules of their windows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas_segments.h"
#include "chart_test_axes.h"
#include "model/text/number_text.h"
#include "platform/recording_canvas.h"
#include "protection/chart/chart_lines.h"
#include "protection/chart/chart_markers.h"
#include "protection/chart/line_window_rules.h"
#include "protection/chart/marker_window_rules.h"

namespace netprot {
namespace {

using canvas_test::Segment;
using canvas_test::SegmentsIn;

TEST(MarkerSymbols, ColourAndShapeByType) {
  struct Case {
    int type;
    const char* drawn;
  };
  // Scale 1.5: boxes of 12 (small 9 from 4 off the centre), cross arms of 7, centred at
  // (100, 50) moved down by the offset 10.
  const Case cases[] = {
      {1, "pen #FF0000 w1 solid\nbrush clear\nellipse 94,54,106,66\n"},
      {7, "pen #0000FF w1 solid\nbrush clear\nrectangle 94,54,106,66\n"},
      {13, "pen #000000 w1 solid\nbrush clear\nellipse 96,56,105,65\nline 93,60,107,60\nline 100,53,100,67\n"},
      {4, "pen #FF0000 w1 solid\nbrush clear\nrectangle 96,56,105,65\nline 93,60,107,60\nline 100,53,100,67\n"},
      {10, "pen #0000FF w1 solid\nbrush clear\nellipse 96,56,105,65\nline 93,53,107,67\nline 107,53,93,67\n"},
      {0, ""},
      {16, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    RecordingCanvas canvas;
    DrawMarkerSymbol(canvas, 100, 50, 1.5f, c.type, 10);
    EXPECT_EQ(canvas.Text(), c.drawn);
  }
  EXPECT_EQ(MarkerSymbolAt(0, 0), 1);
  EXPECT_EQ(MarkerSymbolAt(30, 50), 12);
}

class ChartMarkersTest : public ::testing::Test {
 protected:
  void SetUp() override { markers.ClearArrays(); }
  std::string Draw(float commonVoltage = 0.0f) {
    RecordingCanvas canvas;
    markers.Draw(axes, canvas, commonVoltage, true, 0);
    return canvas.Text();
  }
  ChartAxes axes = testing::Axes();
  ChartMarkers markers;
  MarkerWindowRules rules{markers};
};

TEST_F(ChartMarkersTest, GridStartsWithTheFirstMarkersLine) {
  std::string message;
  EXPECT_EQ(rules.ConstructLine(message), "marker 1; I = 1000A; t = 1s; V = 1000V;   ( 1 )");
  const ChartMarker m = ReadMarkerLine("marker 1; I = 1000A; t = 1s; V = 1000V;   ( 1 )");
  EXPECT_EQ(m.name, "marker 1");
  EXPECT_FLOAT_EQ(m.current, 1000.0f);
  EXPECT_FLOAT_EQ(m.time, 1.0f);
  EXPECT_FLOAT_EQ(m.voltage, 1000.0f);
  EXPECT_EQ(m.type, 1);
}

// A new name is centred 18 pixels above its symbol; a drag keeps its offset; an offset
// beyond 100 pixels snaps back to 8 pixels right of the symbol.
TEST_F(ChartMarkersTest, NamePlacedAboveThenDraggedThenSnapped) {
  markers.lines = {"marker 1; I = 1000A; t = 1s; V = 1000V;   ( 1 )"};
  // 1000 A at x 44 + 300, 1 s at y 304 - 200; "marker 1" is 8 x 6 pixels wide.
  const std::string first = Draw();
  EXPECT_NE(first.find("ellipse 338,98,350,110"), std::string::npos) << first;
  EXPECT_NE(first.find("text 320,86 \"marker 1\""), std::string::npos) << first;
  EXPECT_EQ(markers.slots[0].dx, -24);
  EXPECT_EQ(markers.slots[0].dy, -18);
  EXPECT_EQ(markers.slots[0].symbol, (Point{344, 104}));

  EXPECT_EQ(markers.LabelAt(325, 90), 0);
  markers.MoveLabel(0, 30, 5);
  EXPECT_NE(Draw().find("text 350,91 \"marker 1\""), std::string::npos);
  markers.MoveLabel(0, 100, 0);
  EXPECT_NE(Draw().find("text 352,104 \"marker 1\""), std::string::npos);
  EXPECT_EQ(markers.slots[0].dx, 8);
  EXPECT_EQ(markers.slots[0].dy, 0);
}

TEST_F(ChartMarkersTest, CurrentReferredToTheCommonVoltageAndOnlyPositiveValuesDrawn) {
  markers.lines = {"m; I = 1000A; t = 1s; V = 20000V;   ( 6 )", "z; I = 0A; t = 1s; V = 20000V;   ( 1 )",
                   "n; I = 100A; t = 1s; V = 0V;   ( 1 )"};
  // 1000 A at 20 kV is 10 000 A at 2 kV: x 44 + 400.
  const std::string drawn = Draw(2000.0f);
  EXPECT_NE(drawn.find("ellipse 438,98,450,110"), std::string::npos) << drawn;
  EXPECT_EQ(drawn.find("\"z\""), std::string::npos);
  EXPECT_EQ(drawn.find("\"n\""), std::string::npos);
  EXPECT_EQ(markers.lines.size(), 3u) << "they stay in the list";
}

// Marker numbers keep their exponent: "1E3" is a thousand, not 13.
TEST_F(ChartMarkersTest, NumbersKeepTheirExponent) {
  rules.SetCell(MarkerCell::Current, "1E3");
  rules.SetCell(MarkerCell::Time, "5e-1");
  ASSERT_TRUE(rules.Add().changed);
  const ChartMarker m = ReadMarkerLine(markers.lines.at(0));
  EXPECT_FLOAT_EQ(m.current, 1000.0f);
  EXPECT_FLOAT_EQ(m.time, 0.5f);
  rules.SelectLine(0);
  EXPECT_EQ(rules.Cell(MarkerCell::Current), "1E3");
  EXPECT_EQ(rules.Cell(MarkerCell::Time), "5e-1");
}

// The window's first entry added, its name dragged to (8, 34), the list emptied (the
// relay-chart button pressed or released, the diagram cleared) and the entry added again.
template <class Rules, class Labels>
void AddedAgainToTheEmptiedList(Rules& rules, Labels& labels) {
  ASSERT_TRUE(rules.Add().changed);
  labels.slots[0].dx = 8;
  labels.slots[0].dy = 34;
  rules.Clear();
  EXPECT_TRUE(labels.lines.empty());
  ASSERT_TRUE(rules.Add().changed);
}

// "Delete" takes the line "Modify" worked on: "Modify" goes off, and pressed anyway it
// changes none of the lines left.
template <class Rules, class Labels>
void ModifyGoesWithTheDeletedLine(Rules& rules, Labels& labels) {
  ASSERT_TRUE(rules.Add().changed);
  ASSERT_TRUE(rules.Add().changed);
  rules.SelectLine(0);
  ASSERT_TRUE(rules.ModifyEnabled());
  const std::string left = labels.lines[1];
  ASSERT_TRUE(rules.Delete().changed);
  EXPECT_FALSE(rules.ModifyEnabled());
  rules.Modify();
  EXPECT_EQ(labels.lines, std::vector<std::string>{left});
}

// An emptied list takes its names' places with it: the next marker's name is placed as a
// new one's.
TEST_F(ChartMarkersTest, AnEmptiedListForgetsWhereItsNamesWere) {
  ASSERT_NO_FATAL_FAILURE(AddedAgainToTheEmptiedList(rules, markers));
  const std::string drawn = Draw();
  EXPECT_NE(drawn.find("text 320,86 \"marker 1\""), std::string::npos) << "centred 18 pixels above: " << drawn;
}

TEST_F(ChartMarkersTest, ModifyGoesWithTheDeletedMarker) {
  ASSERT_NO_FATAL_FAILURE(ModifyGoesWithTheDeletedLine(rules, markers));
}

TEST_F(ChartMarkersTest, DeletingTheFirstOfThreeMovesTheOthersOffsets) {
  for (const char* name : {"a", "b", "c"}) {
    rules.SetCell(MarkerCell::Name, name);
    ASSERT_TRUE(rules.Add().changed);
  }
  for (int i = 0; i < 3; ++i) markers.slots[static_cast<std::size_t>(i)] = {10 * i, i, {0, 0}};
  rules.SelectLine(0);
  EXPECT_TRUE(rules.ModifyEnabled());
  EXPECT_TRUE(rules.Delete().changed);
  ASSERT_EQ(markers.lines.size(), 2u);
  EXPECT_EQ(ReadMarkerLine(markers.lines[0]).name, "b");
  EXPECT_EQ(markers.slots[0].dx, 10);
  EXPECT_EQ(markers.slots[1].dx, 20);
  EXPECT_EQ(markers.slots[20].dx, kLabelDeleted);
  markers.DeleteIDCoord(21);  // outside: nothing
  EXPECT_EQ(markers.slots[0].dx, 10);
}

TEST_F(ChartMarkersTest, WindowRefusesBadRowsSeparatorsAndA22ndMarker) {
  rules.SetCell(MarkerCell::Time, "1x");
  LabelListResult r = rules.Add();
  EXPECT_FALSE(r.changed);
  EXPECT_EQ(r.message, "error in row 3");
  EXPECT_TRUE(markers.lines.empty());
  rules.SetCell(MarkerCell::Time, "1");

  EXPECT_EQ(rules.KeyPress(MarkerCell::Name, ';'), std::nullopt);
  EXPECT_EQ(rules.KeyPress(MarkerCell::Name, 'x'), 'x');
  EXPECT_EQ(rules.KeyPress(MarkerCell::Current, 'x'), std::nullopt);
  EXPECT_EQ(rules.KeyPress(MarkerCell::Current, ','), GetDecimalSeparator());
  EXPECT_EQ(rules.KeyPress(MarkerCell::Current, '7'), '7');
  EXPECT_EQ(rules.Paste("a;b;"), "ab");

  for (int i = 0; i < kChartLabelSlots; ++i) ASSERT_TRUE(rules.Add().changed);
  r = rules.Add();
  EXPECT_FALSE(r.changed);
  EXPECT_EQ(r.message, kMarkerLimitMessage);
  EXPECT_EQ(markers.lines.size(), 21u);
}

// Another window's point joins the list as a marker line; the 22nd is refused.
TEST_F(ChartMarkersTest, PointsOfOtherWindowsBecomeMarkers) {
  ASSERT_TRUE(AppendChartMarker(markers, "found;x", 1234.5f, 0.35f, 20000.0f, 2));
  const ChartMarker m = ReadMarkerLine(markers.lines[0]);
  EXPECT_EQ(m.name, "foundx");
  EXPECT_FLOAT_EQ(m.current, 1234.5f);
  EXPECT_FLOAT_EQ(m.time, 0.35f);
  EXPECT_FLOAT_EQ(m.voltage, 20000.0f);
  EXPECT_EQ(m.type, 2);
  markers.lines.resize(21);
  EXPECT_FALSE(AppendChartMarker(markers, "n", 1.0f, 1.0f, 1.0f, 1));
}

TEST_F(ChartMarkersTest, ShowingWritesTheVoltageAndHalfTheAxisEnd) {
  rules.Show(20000.0f, 100000.0f);
  EXPECT_EQ(rules.Cell(MarkerCell::Voltage), "20000");
  EXPECT_EQ(rules.Cell(MarkerCell::Current), "50000");
  rules.TypePicked(50, 30);
  EXPECT_EQ(rules.Cell(MarkerCell::Type), "8");
}

// --- lines -----------------------------------------------------------------------------------

class ChartLinesTest : public ::testing::Test {
 protected:
  void SetUp() override { lines.ClearArrays(); }
  RecordingCanvas Draw(int offset = 0) {
    RecordingCanvas canvas;
    lines.Draw(axes, canvas, offset);
    return canvas;
  }
  ChartAxes axes = testing::Axes();
  ChartLines lines;
  LineWindowRules rules{lines};
};

// The grid's first line: red, width 2, at 123 A from 10 s down to 0.01 s; its name 4 pixels
// left of the line at the image's top (plus the offset).
TEST_F(ChartLinesTest, FirstLineIsARedCurrentLine) {
  std::string message;
  const std::optional<std::string> text = rules.ConstructLine(message);
  ASSERT_EQ(text, "aa; I = 123A;   ( 1 );0.01;10.0");
  lines.lines = {*text};
  const RecordingCanvas canvas = Draw(7);
  const std::vector<Segment> red = SegmentsIn(canvas, "#FF0000");
  ASSERT_EQ(red.size(), 1u);
  const int x = 44 + 209;  // log10 123 = 2.09 of 5 decades in 500 px
  EXPECT_EQ(red[0].x1, x);
  EXPECT_EQ(red[0].x2, x);
  EXPECT_EQ(red[0].y1, axes.TimeCoord(10.0f) + 7);
  EXPECT_EQ(red[0].y2, axes.TimeCoord(0.01f) + 7);
  EXPECT_NE(canvas.Text().find("pen #FF0000 w2 solid"), std::string::npos);
  EXPECT_NE(canvas.Text().find("text " + std::to_string(x - 4) + ",7 \"aa\""), std::string::npos) << canvas.Text();
  EXPECT_EQ(lines.slots[0].position, x);
  EXPECT_TRUE(lines.IsCurrentLine(0));
  EXPECT_FALSE(lines.IsCurrentLine(1));
}

// As the markers: a line added to an emptied list has its name 4 pixels left of it at the
// top, not where the name of the line before it was dragged.
TEST_F(ChartLinesTest, AnEmptiedListForgetsWhereItsNamesWere) {
  ASSERT_NO_FATAL_FAILURE(AddedAgainToTheEmptiedList(rules, lines));
  const RecordingCanvas canvas = Draw();
  const int x = 44 + 209;
  EXPECT_NE(canvas.Text().find("text " + std::to_string(x - 4) + ",0 \"aa\""), std::string::npos) << canvas.Text();
}

TEST_F(ChartLinesTest, ModifyGoesWithTheDeletedLine) {
  ASSERT_NO_FATAL_FAILURE(ModifyGoesWithTheDeletedLine(rules, lines));
}

TEST_F(ChartLinesTest, TimeLineWithoutRangeSpansThePlotInBlue) {
  lines.lines = {"t1; t = 0.5s;  ( 3 )"};
  const RecordingCanvas canvas = Draw();
  const std::vector<Segment> blue = SegmentsIn(canvas, "#0000FF");
  ASSERT_EQ(blue.size(), 1u);
  EXPECT_EQ(blue[0].x1, 44);
  EXPECT_EQ(blue[0].x2, 544);
  EXPECT_EQ(blue[0].y1, 304 - 170);  // 0.5 s: 1.699 of 3 decades in 300 px
  EXPECT_NE(canvas.Text().find("pen #0000FF w1 solid"), std::string::npos);
  EXPECT_FALSE(lines.IsCurrentLine(0));
  // The name right-aligned 4 pixels from the image's edge, above the line.
  EXPECT_EQ(lines.slots[0].dx, 560 - 2 * 7 - 4);
  EXPECT_LT(lines.slots[0].dy, 0);
}

TEST_F(ChartLinesTest, ThicknessOutsideOneToFiveIsTwo) {
  EXPECT_EQ(ChartLineText("x", true, "5", "2", "7", "", ""), "x; I = 5A;   ( 2 );;");
  EXPECT_EQ(ReadChartLine("x; I = 5A;   ( 2 );;").penWidth, 2);
  EXPECT_EQ(ChartLineText("x", false, "5", "2", "5", "1", "2"), "x; t = 5s;      ( 2 );1;2");
  EXPECT_EQ(ReadChartLine("x; t = 5s;      ( 2 );1;2").penWidth, 5);
}

TEST_F(ChartLinesTest, WindowSwitchesKindsReadsLinesBackAndRefusesA22nd) {
  rules.TimeClicked();
  EXPECT_EQ(rules.RowTitles()[1], "Time (s)");
  EXPECT_EQ(rules.Cell(LineCell::End), "1000");
  rules.SetCell(LineCell::Value, "1E-1");
  ASSERT_TRUE(rules.Add().changed);
  EXPECT_FLOAT_EQ(ReadChartLine(lines.lines[0]).value, 0.1f) << "the exponent stays";
  lines.lines.push_back("cc; I = 1e3A;   ( 4 )");
  rules.SelectLine(1);
  EXPECT_TRUE(rules.CurrentLine());
  EXPECT_EQ(rules.Cell(LineCell::Value), "1e3");
  EXPECT_EQ(rules.Cell(LineCell::Start), "") << "no range: empty cells";
  EXPECT_EQ(rules.Cell(LineCell::Thickness), "2");
  EXPECT_EQ(rules.RowTitles()[1], "Current (A)");
  rules.SelectLine(0);
  EXPECT_FALSE(rules.CurrentLine());
  EXPECT_EQ(rules.RowTitles()[1], "time (s)") << "read back from the list";
  EXPECT_EQ(rules.RowTitles()[3], "Start (A)");
  rules.TimeClicked();
  EXPECT_EQ(rules.RowTitles()[1], "Time (s)");

  rules.SetCell(LineCell::Value, "abc");
  EXPECT_EQ(rules.Add().message, "error in data in row 1");
  EXPECT_EQ(rules.KeyPress(';'), std::nullopt);
  EXPECT_EQ(rules.Paste("1;0"), "10");
  rules.SetCell(LineCell::Value, "3");
  while (lines.lines.size() < 21) ASSERT_TRUE(rules.Add().changed);
  EXPECT_EQ(rules.Add().message, kLineLimitMessage);
  EXPECT_EQ(lines.lines.size(), 21u);
}

TEST_F(ChartLinesTest, NamesDragAndFollowThePlotSize) {
  lines.lines = {"aa; I = 100A;   ( 1 )", "bb; t = 1s;   ( 1 )"};
  Draw();
  const int x = lines.slots[0].position;
  EXPECT_EQ(lines.LabelAt(x - 3, 2), 0);
  lines.MoveLabel(0, 0, 104);
  lines.slots[1].dx = 244;
  lines.Rescale(500, 300, 250, 150);
  EXPECT_EQ(lines.slots[0].dy, 4 + 50);
  EXPECT_EQ(lines.slots[1].dx, 44 + 100);
}

}  // namespace
}  // namespace netprot
