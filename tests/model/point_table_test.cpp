// Point tables: the cells of the points, the row operations, and the text files read in
// either order and written whole.

#include "model/diagram/point_table.h"

#include <gtest/gtest.h>

#include "../support/temp_folder.h"
#include "model/text/number_text.h"

namespace netprot {
namespace {

// A 120-point table (61 rows) whose point p reads "p", "1000 - p".
PointTable NumberedTable() {
  PointTable table(61);
  for (int p = 1; p <= table.Capacity(); ++p) table.SetPoint(p, std::to_string(p), std::to_string(1000 - p));
  return table;
}

std::vector<std::string> TableCurrents(const PointTable& table, int first, int last) {
  std::vector<std::string> texts;
  for (int p = first; p <= last; ++p) texts.push_back(table.Current(p));
  return texts;
}

using Texts = std::vector<std::string>;

TEST(PointTables, PointsLieInTwoColumnPairs) {
  EXPECT_EQ(PointTable::PointCell(60, 60).row, 60);
  EXPECT_EQ(PointTable::PointCell(60, 60).currentColumn, 1);
  EXPECT_EQ(PointTable::PointCell(60, 61).row, 1);
  EXPECT_EQ(PointTable::PointCell(60, 61).timeColumn, 5);
  const PointTable table = NumberedTable();
  EXPECT_EQ(table.At(4, 1), "61");
  EXPECT_EQ(table.At(2, 60), "940");
  EXPECT_EQ(table.At(3, 1), "") << "column 3 holds the numbers, no point";
  EXPECT_EQ(table.At(1, 61), "");
}

TEST(PointTables, DeletingMovesTheFirstPointOfTheSecondPairUp) {
  PointTable table = NumberedTable();
  table.DeleteRow(1, 3);
  EXPECT_EQ(table.At(1, 3), "4");
  EXPECT_EQ(table.At(1, 60), "61") << "point 61 moved to row 60 of columns 1-2";
  EXPECT_EQ(table.At(4, 1), "62");
  EXPECT_EQ(table.Current(120), "0");
  EXPECT_EQ(table.Time(120), "0");

  PointTable second = NumberedTable();
  second.DeleteRow(5, 2);  // point 62
  EXPECT_EQ(TableCurrents(second, 60, 63), (Texts{"60", "61", "63", "64"})) << "columns 1-2 untouched";

  PointTable outside = NumberedTable();
  outside.DeleteRow(3, 2);
  outside.DeleteRow(1, 61);
  outside.DeleteRow(1, 0);
  EXPECT_EQ(TableCurrents(outside, 1, 3), (Texts{"1", "2", "3"}));
}

TEST(PointTables, InsertingPushesThePointsDownAndLosesTheLast) {
  PointTable table = NumberedTable();
  table.InsertRow(60, 2);
  EXPECT_EQ(table.At(1, 60), "0");
  EXPECT_EQ(table.At(2, 60), "0");
  EXPECT_EQ(table.At(4, 1), "60") << "the last row of columns 1-2 moves to the first of columns 4-5";
  EXPECT_EQ(table.Current(120), "119");

  PointTable last = NumberedTable();
  last.InsertRow(60, 4);
  EXPECT_EQ(last.Current(120), "0") << "the last point is replaced";
  EXPECT_EQ(last.Current(119), "119");
  EXPECT_EQ(last.Current(1), "1");
}

TEST(PointTables, SwapFlipAndZeroFill) {
  PointTable table(61);
  for (int p = 1; p <= 5; ++p) table.SetPoint(p, std::to_string(p), std::to_string(10 * p));
  table.FlipRows();
  EXPECT_EQ(TableCurrents(table, 1, 6), (Texts{"5", "4", "3", "2", "1", "0"})) << "only the used points";
  EXPECT_EQ(table.Time(1), "50");
  table.SwapColumns();
  EXPECT_EQ(table.Current(1), "50");
  EXPECT_EQ(table.Time(1), "5");

  PointTable empty(61);
  empty.SetPoint(3, "7", "");  // no time: not used
  empty.FlipRows();
  EXPECT_EQ(empty.Current(3), "7");
  table.ZeroFill();
  EXPECT_EQ(table.At(1, 1), "0");
}

struct ReadCase {
  const char* name;
  Texts lines;
  Texts currents;  // points 1..n after reading
  Texts times;
};

class PointTableFiles : public ::testing::TestWithParam<ReadCase> {};

TEST_P(PointTableFiles, ReadInEitherOrder) {
  PointTable table(61);
  table.SetPoint(50, "left", "over");
  ReadPointTable(table, GetParam().lines);
  const int n = static_cast<int>(GetParam().currents.size());
  EXPECT_EQ(TableCurrents(table, 1, n), GetParam().currents);
  for (int p = 1; p <= n; ++p) EXPECT_EQ(table.Time(p), GetParam().times[static_cast<std::size_t>(p - 1)]) << p;
  EXPECT_EQ(table.Current(50), "0") << "the table is zero-filled first";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PointTableFiles,
    ::testing::Values(
        ReadCase{"Descending", {"100 0.1", "50\t1", "10  5"}, {"10", "50", "100", "0"}, {"5", "1", "0.1", "0"}},
        ReadCase{"Ascending", {"10 5", "50 1", "100 0.1"}, {"10", "50", "100"}, {"5", "1", "0.1"}},
        ReadCase{"TitleFirst", {"Relay curve", "10 5", "50 1"}, {"0", "10", "50"}, {"0", "5", "1"}},
        ReadCase{"EmptyLineEnds", {"1 5", "2 4", "", "3 3"}, {"1", "2", "0"}, {"5", "4", "0"}},
        ReadCase{
            "TitleThenDescending", {"Curve", "100 1", "50 2", "10 3"}, {"10", "50", "100", "0"}, {"3", "2", "1", "0"}},
        ReadCase{"DecimalCommaAndExtraWords", {"1,5 2,5 x", "3 1"}, {"1.5", "3"}, {"2.5", "1"}},
        ReadCase{"TextsKept", {"2 a", "1b 3"}, {"2", "1b"}, {"a", "3"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A current or time holding a control character refuses the file: the table stays as it
// was. A line without digits has no cells, whatever else it holds.
TEST(PointTableFiles, ACellWithAControlCharacterRefusesTheFile) {
  const std::pair<Texts, int> cases[] = {
      {{"10 5", std::string("50 1\0", 6), "100 0.1"}, 2},
      {{"10 5\x01"}, 1},
      {{"Curve", "1\x7F" "0 5"}, 2},
      {{"100 1\r50 2\r10 3"}, 1},  // line ends of a CR alone
      {{"1\x0B" "0 5"}, 1},
  };
  for (const auto& [lines, refused] : cases) {
    PointTable table(61);
    table.SetPoint(1, "7", "8");
    const PointTableRead read = ReadPointTable(table, lines);
    EXPECT_EQ(read.refusedLine, refused) << lines.back();
    EXPECT_EQ(table.Current(1), "7") << lines.back();
    EXPECT_EQ(table.Time(1), "8") << lines.back();
    EXPECT_EQ(table.Current(2), "0") << lines.back();
  }
  PointTable table(61);
  const PointTableRead read = ReadPointTable(table, Texts{"\x1A\x01 title", "10 5 \x02"});
  EXPECT_EQ(read.refusedLine, 0) << "neither a title nor a word after the time is a cell";
  EXPECT_EQ(table.Current(2), "10");
  EXPECT_EQ(PointTableRefusal("c.txt", 3), "\"c.txt\" was not read: line 3 holds a control character where a number belongs.");
}

TEST(PointTableFiles, SaveThenOpen) {
  testing::TempFolder folder("point_table");
  const auto path = folder.path() / "curve.txt";

  PointTable ascending(61);
  ascending.SetPoint(1, "1.5", "10");
  ascending.SetPoint(2, "3", "2");
  ascending.SetPoint(70, "20", "0.1");
  ASSERT_TRUE(WritePointTableFile(ascending, path).ok);
  const std::optional<std::vector<std::string>> lines = ReadTextLines(path);
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->size(), 120u);
  EXPECT_EQ((*lines)[0], "1.5  10");
  EXPECT_EQ((*lines)[2], "0  0");
  PointTable back(61);
  const auto read = ReadPointTableFile(back, path);
  ASSERT_TRUE(read);
  EXPECT_FALSE(read->reversed) << "zero lines do not take part in the order test";
  EXPECT_EQ(PointTableLines(back), PointTableLines(ascending));

  // A file of five descending points and zero lines: every line read takes part in the
  // reversal.
  TextFileWriter descending;
  for (int p = 1; p <= 120; ++p)
    descending.AddLine(p <= 5 ? std::to_string(60 - 10 * p) + "  " + std::to_string(p) : "0  0");
  ASSERT_TRUE(descending.Commit(path).ok);
  ASSERT_TRUE(ReadPointTableFile(back, path));
  EXPECT_EQ(TableCurrents(back, 114, 120), (Texts{"0", "0", "10", "20", "30", "40", "50"}));
  EXPECT_EQ(back.Time(116), "5");
  EXPECT_FALSE(ReadPointTableFile(back, folder.path() / "none.txt"));
}

// What a file reads as is what the same table saved and opened again reads as: the words
// after the time take no part, neither in the order test nor in whether a line holds a point.
TEST(PointTableFiles, ATableReadFromAFileSavedAndReopenedReadsBackTheSame) {
  testing::TempFolder folder("point_table");
  struct Case {
    Texts lines;
    Texts currents;  // points 1..n as read
    Texts times;
  };
  const Case cases[] = {
      {{"10 20 x", "1 0"}, {"1", "10", "0"}, {"0", "20", "0"}},
      {{"a b 0", "5 1"}, {"0", "5", "0"}, {"0", "1", "0"}},
      {{"100 1 z", "50 2", "10 3 4"}, {"10", "50", "100"}, {"3", "2", "1"}},
      {{"Curve", "1 5 x", "a 2", "3 x", "9 1"}, {"0", "1", "a", "3", "9"}, {"0", "5", "2", "x", "1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.front());
    const auto opened = folder.path() / "opened.txt";
    TextFileWriter file;
    for (const std::string& line : c.lines) file.AddLine(line);
    ASSERT_TRUE(file.Commit(opened).ok);
    PointTable table(61);
    ASSERT_TRUE(ReadPointTableFile(table, opened));
    const int n = static_cast<int>(c.currents.size());
    EXPECT_EQ(TableCurrents(table, 1, n), c.currents);
    for (int p = 1; p <= n; ++p) EXPECT_EQ(table.Time(p), c.times[static_cast<std::size_t>(p - 1)]) << p;

    const auto saved = folder.path() / "saved.txt";
    ASSERT_TRUE(WritePointTableFile(table, saved).ok);
    PointTable again(61);
    const auto read = ReadPointTableFile(again, saved);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->reversed);
    EXPECT_EQ(PointTableLines(again), PointTableLines(table));
  }
}

// A point the file could not give back as it stands (an empty cell, a blank or a tab
// inside one, the other decimal separator, no digit in either cell) is not saved: the
// message names it and the file already there stays.
TEST(PointTableFiles, APointThatWouldNotReadBackAsItStandsRefusesTheSave) {
  testing::TempFolder folder("point_table");
  const auto path = folder.path() / "curve.txt";
  TextFileWriter before;
  before.AddLine("kept");
  ASSERT_TRUE(before.Commit(path).ok);
  const std::string other(1, GetDecimalSeparator() == '.' ? ',' : '.');
  const std::pair<std::string, std::string> points[] = {
      {"", "5"}, {"5", ""}, {"1 5", "3"}, {"1", "2\t5"}, {"1" + other + "5", "2"}, {"e", "-"}, {"", ""}};
  for (const auto& [current, time] : points) {
    SCOPED_TRACE(current + "|" + time);
    PointTable table(61);
    table.SetPoint(1, "1", "9");
    table.SetPoint(67, current, time);
    const FileWriteResult written = WritePointTableFile(table, path);
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(written.error, PointTableSaveRefusal(67));
    EXPECT_EQ(ReadTextLines(path), Texts{"kept"});
  }
  EXPECT_EQ(PointTableSaveRefusal(67),
            "The table was not saved: point 67 would not read back as it stands. Give each of its cells a number.");

  PointTable table(61);
  table.SetPoint(1, "1e", "x");  // not numbers, yet read back as they stand
  table.SetPoint(2, "0", "-");
  ASSERT_TRUE(WritePointTableFile(table, path).ok);
  PointTable again(61);
  ASSERT_TRUE(ReadPointTableFile(again, path));
  EXPECT_EQ(PointTableLines(again), PointTableLines(table));
}

// A table whose file would open turned round by the order test is not saved: the message
// says how to save it, and the file already there stays. Flipped, the same table saves and
// reads back as it stands.
TEST(PointTableFiles, ATableThatWouldOpenTurnedRoundIsNotSaved) {
  testing::TempFolder folder("point_table");
  const auto path = folder.path() / "curve.txt";
  const auto written = [&path] { return *ReadTextLines(path); };

  // Typed in the grid with decreasing currents, the rest of the points "0".
  PointTable typed(61);
  typed.SetAt(1, 1, "10");
  typed.SetAt(2, 1, "1");
  typed.SetAt(1, 2, "5");
  typed.SetAt(2, 2, "2");
  // An increasing table with its columns swapped.
  PointTable swapped(61);
  for (int p = 1; p <= 4; ++p) swapped.SetPoint(p, std::to_string(p), std::to_string(50 / p));
  swapped.SwapColumns();
  // A file longer than the table whose tail increases after a larger first point: opened,
  // it is turned round over every line and cut, leaving decreasing currents.
  PointTable opened(61);
  std::vector<std::string> lines{"1000  0,01"};
  for (int i = 1; i <= 130; ++i) lines.push_back(std::to_string(i) + "  " + std::to_string(1000 - i));
  const PointTableRead read = ReadPointTable(opened, lines);
  ASSERT_TRUE(read.reversed && read.cut);
  ASSERT_EQ(TableCurrents(opened, 1, 2), (Texts{"130", "129"}));

  for (PointTable* table : {&typed, &swapped, &opened}) {
    SCOPED_TRACE(table->Current(1));
    TextFileWriter before;
    before.AddLine("kept");
    ASSERT_TRUE(before.Commit(path).ok);
    const FileWriteResult refused = WritePointTableFile(*table, path);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, PointTableOrderRefusal());
    EXPECT_EQ(written(), Texts{"kept"});

    table->FlipRows();
    ASSERT_TRUE(WritePointTableFile(*table, path).ok);
    PointTable back(61);
    ASSERT_TRUE(ReadPointTableFile(back, path));
    EXPECT_EQ(PointTableLines(back), PointTableLines(*table));
  }
  EXPECT_EQ(TableCurrents(typed, 1, 3), (Texts{"5", "10", "0"}));
  EXPECT_EQ(PointTableOrderRefusal(),
            "The table was not saved: its first current is larger than its last, so it would open turned round. "
            "Give the points increasing currents, or press the flip button (\"First to last. Last to first\") "
            "before saving.");
}

TEST(PointTableFiles, ALongFileIsCutAfterTheReversal) {
  PointTable table(61);
  std::vector<std::string> lines;
  for (int i = 200; i >= 1; --i) lines.push_back(std::to_string(i) + " " + std::to_string(1000 - i));
  const PointTableRead read = ReadPointTable(table, lines);
  EXPECT_EQ(read.linesRead, 200);
  EXPECT_TRUE(read.reversed);
  EXPECT_TRUE(read.cut);
  EXPECT_EQ(table.Current(1), "1");
  EXPECT_EQ(table.Current(120), "120") << "the smallest currents, ascending";
  EXPECT_EQ(table.Time(120), "880");

  lines.resize(120);
  EXPECT_FALSE(ReadPointTable(table, lines).cut);
}

// The damage curves' 50-point table: a title, tabs, decimal commas and a trailing word.
TEST(PointTableFiles, DamageCurveFilesAreTurnedRoundAndWrittenPointByPoint) {
  testing::TempFolder folder("point_table");
  const auto path = folder.path() / "damage.txt";
  TextFileWriter file;
  for (const char* line : {"title", "100 1", "50\t2,5", "10  9 x"}) file.AddLine(line);
  ASSERT_TRUE(file.Commit(path).ok);
  PointTable table(26);
  ASSERT_TRUE(ReadPointTableFile(table, path));
  const std::string sep(1, GetDecimalSeparator());
  EXPECT_EQ(table.Current(1), "10");
  EXPECT_EQ(table.Time(1), "9");
  EXPECT_EQ(table.Time(2), "2" + sep + "5");
  EXPECT_EQ(table.Current(3), "100");
  EXPECT_EQ(table.Current(4), "0");  // the title takes part in the turn and ends last
  ASSERT_TRUE(WritePointTableFile(table, path).ok);
  const auto lines = ReadTextLines(path);
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->size(), 50u);
  EXPECT_EQ((*lines)[0], "10  9");
  PointTable again(26);
  ASSERT_TRUE(ReadPointTableFile(again, path));
  EXPECT_EQ(PointTableLines(again), PointTableLines(table));
}

}  // namespace
}  // namespace netprot
