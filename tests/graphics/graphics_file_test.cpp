/*
 * Checks the graphics file format and the way it is saved and opened. Elements become a flat list
 * of tag and value lines, which are joined with CR LF on disk; reading splits the bytes, repairs
 * empty texts and adds an element for each usable group of pairs. The tests cover both the line
 * functions alone and whole files in a temporary folder. Since a tag is known only by its
 * position, one lost or extra line would shift each pair after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "graphics/graphics_lines.h"
#include "graphics/graphiq.h"
#include "platform/text_file.h"
#include "temp_folder.h"

namespace netprot {
namespace {

// Binary mode keeps CR LF as it stands on disk, so the exact line ends can be checked. A file that
// cannot be opened gives an empty string.
std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
  // The unnamed stream is closed at the end of this statement, so the bytes are on file before the
  // next call reads them.
  std::ofstream(path, std::ios::binary) << bytes;
}

TGraphel& RedRectangle(TGraphiq& graphics) {
  TGraphel& e = graphics.CreateGraphel(kGraphelRectangle);
  e.x1 = e.anchorX = 100;
  e.y1 = e.anchorY = 50;
  e.x2 = 180;
  e.y2 = 90;
  e.penColor = 255;
  e.penWidth = 2;
  return e;
}

TEST(GraphicsFile, ARectangleIsWrittenAsItsFourteenLinesWithCrLf) {
  testing::TempFolder folder("grf");
  TGraphiq graphics;
  RedRectangle(graphics);
  const auto file = folder.path() / "one.grf";
  // Seven pairs are written: kind, corners, pen colour, fill colour, pen width, then tags 6 and
  // 10. Tags 7, 8 and 9 are left out for a rectangle.
  ASSERT_TRUE(SaveGraphicsFile(file, graphics).ok);
  EXPECT_EQ(ReadFileBytes(file),
            "1\r\n1\r\n2\r\n100;50;180;90\r\n3\r\n255\r\n4\r\n16777215\r\n5\r\n2\r\n6\r\n0\r\n10\r\n100;50\r\n");
}

TEST(GraphicsFile, AMemoKeepsItsLineBreakThroughAFile) {
  testing::TempFolder folder("grf");
  TGraphiq graphics;
  TGraphel& memo = graphics.CreateGraphel(kGraphelMemo);
  memo.text = "Feeder\r\nA2";
  memo.direction = kSouth;
  const auto file = folder.path() / "memo.grf";
  ASSERT_TRUE(SaveGraphicsFile(file, graphics).ok);
  EXPECT_NE(ReadFileBytes(file).find("\r\n8\r\nFeeder\nA2\r\n9\r\nArial;0;12;-2147483640\r\n"), std::string::npos);

  TGraphiq read;
  ASSERT_EQ(OpenGraphicsFile(file, read).elements, 1);
  EXPECT_EQ(read.Elements()[0]->text, "Feeder\r\nA2");
  EXPECT_EQ(read.Elements()[0]->direction, kSouth);
}

TEST(GraphicsFile, AnEmptyTextIsWrittenAsAQuestionMarkSoNoPairShifts) {
  // The rectangle behind the empty text is the probe: if the empty value were dropped, its pairs
  // would be read out of step.
  for (int kind : {kGraphelText, kGraphelMemo}) {
    TGraphiq graphics;
    graphics.CreateGraphel(kind);
    RedRectangle(graphics);
    const TextList lines = GraphicsToLines(graphics);
    for (const std::string& line : lines) EXPECT_FALSE(line.empty()) << "kind " << kind;
    TGraphiq read;
    ASSERT_EQ(ReadGraphicsPairs(read, LinesToGraphics(lines)), 2);
    EXPECT_EQ(read.Elements()[0]->text, "?");
    EXPECT_EQ(read.Elements()[1]->x2, 180) << "the rectangle after it reads whole";
  }
  // An empty value after a "8" tag reads as "?" whatever the kind; a "8" value is no tag.
  EXPECT_EQ(LinesToGraphics({"1", "6", "8", "", "8", "8", "x\ny"}), (TextList{"1", "6", "8", "?", "8", "8", "x\ny"}));
}

TEST(GraphicsFile, ValuesAreWrittenBackAsReadWhateverTheirRange) {
  // The values go beyond what is drawn, such as a pen width of 9 where drawing stops at 6. Limits
  // belong to drawing alone, so a file is not altered by being opened and saved.
  const TextList lines = {"1",  "7",           "2", "-5;-6;300;400",
                          "3",  "-2147483640", "4", "123456",
                          "5",  "9",           "6", "7",
                          "8",  "a\r\nb",      "9", "Courier New;3;500;-2147483635",
                          "10", "1;2"};
  TGraphiq graphics;
  ASSERT_EQ(ReadGraphicsPairs(graphics, lines), 1);
  TextList written;
  WriteGraphelLines(*graphics.Elements()[0], written, 0, true);
  EXPECT_EQ(written, lines);
}

TEST(GraphicsFile, ReadingSkipsDamagedPairsAndKeepsTheRest) {
  struct Case {
    TextList lines;
    int elements;
    Rect corners;
    Point anchor;
  };
  // Three corners out of four leave all at zero, while empty fields between semicolons are
  // skipped. An unreadable anchor falls back to the first corner, as 1,2 does for "x;5". Unknown
  // tags are passed over with their values, a last tag without a value is dropped, and an unknown
  // kind 9 takes its corners with it.
  const Case cases[] = {
      {{"1", "3"}, 0, {}, {}},
      {{"1", "1", "2", "10;20;30"}, 1, {0, 0, 0, 0}, {0, 0}},
      {{"1", "1", "2", ";10;;20;30;40;"}, 1, {10, 20, 30, 40}, {10, 20}},
      {{"1", "1", "2", "1;2;3;4", "10", "x;5"}, 1, {1, 2, 3, 4}, {1, 2}},
      {{"1", "1", "x", "junk", "11", "junk", "2", "1;2;3;4", "10", "7;8", "1"}, 1, {1, 2, 3, 4}, {7, 8}},
      {{"1", "9", "2", "1;2;3;4", "1", "2", "2", "5;6;7;8"}, 1, {5, 6, 7, 8}, {5, 6}},
  };
  for (const Case& c : cases) {
    TGraphiq graphics;
    EXPECT_EQ(ReadGraphicsPairs(graphics, c.lines), c.elements) << ::testing::PrintToString(c.lines);
    // With no element, back() below would have nothing to refer to.
    if (c.elements == 0) continue;
    const TGraphel& e = *graphics.Elements().back();
    EXPECT_EQ((Rect{e.x1, e.y1, e.x2, e.y2}), c.corners) << ::testing::PrintToString(c.lines);
    EXPECT_EQ((Point{e.anchorX, e.anchorY}), c.anchor) << ::testing::PrintToString(c.lines);
  }
}

TEST(GraphicsFile, IntegerTextsAndFields) {
  // Starts at a value other than zero, so the check after the first failure shows that a failed
  // conversion sets the result to 0.
  std::int32_t v = 5;
  EXPECT_FALSE(GraphTextToInt("-", v));
  EXPECT_EQ(v, 0);
  EXPECT_FALSE(GraphTextToInt("12a", v));
  EXPECT_FALSE(GraphTextToInt("", v));
  EXPECT_FALSE(GraphTextToInt(" 1", v));
  EXPECT_FALSE(GraphTextToInt("2147483648", v));
  EXPECT_TRUE(GraphTextToInt("-2147483648", v));
  // Written as a subtraction because 2147483648 does not fit an int, even with a minus sign before
  // it.
  EXPECT_EQ(v, -2147483647 - 1);
  EXPECT_TRUE(GraphTextToInt("-7", v));
  EXPECT_EQ(v, -7);
  EXPECT_EQ(SplitGraphFields("10;;20"), (std::vector<std::string>{"10", "20"}));
  EXPECT_EQ(SplitGraphFields(";"), (std::vector<std::string>{}));
}

TEST(GraphicsFile, TheCopyMovesXAndKeepsTheMemoBreaks) {
  TGraphiq graphics;
  TGraphel& memo = graphics.CreateGraphel(kGraphelMemo);
  memo.x1 = memo.anchorX = 10;
  memo.y1 = memo.anchorY = 20;
  memo.x2 = 50;
  memo.y2 = 60;
  memo.text = "a\r\nb";
  TextList lines;
  // The shift is added to x alone: 10 + 64 = 74 and 50 + 64 = 114, with y unchanged, for corners
  // and anchor alike. The last argument keeps CR LF in the text, where a file would get a bare LF.
  WriteGraphelLines(memo, lines, 64, true);
  EXPECT_EQ(lines[3], "74;20;114;60");
  EXPECT_EQ(lines[13], "a\r\nb");
  EXPECT_EQ(lines.back(), "74;20");
}

TEST(GraphicsFile, LinesEndAtCrAndAFileWithoutCrAtLf) {
  // Once a CR occurs, only CR ends a line and the LF right after it is dropped, so the lone LF in
  // "x\ny" stays part of the text. LF ends lines only where there is no CR at all.
  EXPECT_EQ(SplitGraphicsFileLines("1\r\n7\r\n8\r\nx\ny\r\n10"), (TextList{"1", "7", "8", "x\ny", "10"}));
  EXPECT_EQ(SplitGraphicsFileLines("1\n1\n2\n1;2;3;4\n"), (TextList{"1", "1", "2", "1;2;3;4"}));
  EXPECT_EQ(SplitGraphicsFileLines("a\rb\r"), (TextList{"a", "b"}));
}

TEST(GraphicsFile, OpeningTwiceGivesEveryElementTwice) {
  testing::TempFolder folder("grf");
  TGraphiq graphics;
  RedRectangle(graphics);
  graphics.CreateGraphel(kGraphelLine).lineOrientation = 2;
  const auto file = folder.path() / "two.grf";
  ASSERT_TRUE(SaveGraphicsFile(file, graphics).ok);
  TGraphiq read;
  EXPECT_TRUE(OpenGraphicsFile(file, read).ok);
  EXPECT_TRUE(OpenGraphicsFile(file, read).ok);
  ASSERT_EQ(read.Count(), 4u);
  TGraphiq doubled;
  // Reading adds to what is already there, so reading the same pairs twice gives the list expected
  // from opening the file twice.
  for (int i = 0; i < 2; ++i) ReadGraphicsPairs(doubled, GraphicsToLines(graphics));
  EXPECT_EQ(GraphicsToLines(read), GraphicsToLines(doubled));
}

// Nothing to save, a missing file and a file without elements pass quietly; a file that
// cannot be written or read is told of.
TEST(GraphicsFile, OnlyFailuresAreReportedAndNothingEmptyIsWritten) {
  testing::TempFolder folder("grf");
  TGraphiq graphics;
  const auto file = folder.path() / "none.grf";
  const GraphicsFileResult nothing = SaveGraphicsFile(file, graphics);
  EXPECT_FALSE(nothing.ok);
  // Having nothing to save also returns ok as false; the empty message is what sets it apart from
  // a real failure.
  EXPECT_EQ(nothing.message, "");
  EXPECT_FALSE(std::filesystem::exists(file));

  RedRectangle(graphics);
  // A folder's path cannot be written as a file, which makes the save fail.
  const GraphicsFileResult toFolder = SaveGraphicsFile(folder.path(), graphics);
  EXPECT_FALSE(toFolder.ok);
  EXPECT_FALSE(toFolder.message.empty());

  const auto empty = folder.path() / "empty.grf";
  WriteFileBytes(empty, "");
  TGraphiq read;
  const struct {
    std::filesystem::path file;
    bool told;
  } cases[] = {{empty, false}, {folder.path() / "missing.grf", false}, {folder.path(), true}};
  for (const auto& c : cases) {
    const GraphicsFileResult opened = OpenGraphicsFile(c.file, read);
    EXPECT_FALSE(opened.ok) << c.file;
    EXPECT_EQ(opened.message.empty(), !c.told) << c.file << ": " << opened.message;
  }
  EXPECT_EQ(read.Count(), 0u);
}

TEST(GraphicsFile, ASaveReplacesTheOldFileWhole) {
  testing::TempFolder folder("grf");
  const auto file = folder.path() / "old.grf";
  // The old content is far longer than the new, so any part left behind would show in the size.
  WriteFileBytes(file, std::string(4000, 'x'));
  TGraphiq graphics;
  RedRectangle(graphics);
  ASSERT_TRUE(SaveGraphicsFile(file, graphics).ok);
  // The fourteen lines hold 41 characters and 28 bytes of line ends, 69 in all.
  EXPECT_EQ(ReadFileBytes(file).size(), 69u);
  EXPECT_FALSE(std::filesystem::exists(AtomicTempPath(file)));
}

}  // namespace
}  // namespace netprot
