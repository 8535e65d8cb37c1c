// The stored layouts of impedance markers and R-X lines, their upgrades and their records.

#include "protection/distance/marker_records.h"

#include <gtest/gtest.h>

#include <string>

#include "../model/diagram_fixture.h"
#include "protection/distance/overlay_geometry.h"
#include "protection/distance/overlay_items.h"

namespace netprot {
namespace {

// Checks how backslash-separated marker and R-X line texts are told apart by layout, brought to
// the current layout and read into records. The readers return the records together with an
// upgraded text when the input was in an older layout, and no upgrade otherwise. ReadRelayOverlays
// applies this to a relay and stores an upgraded text back on it, so reading can change the relay.
// Label offsets are edited in the text itself, and the records read from it feed the label tables.
TEST(MarkerRecords, LayoutsAreToldByTheItemCountAndTheFirstKindWord) {
  struct Case {
    const char* text;
    int form;
    int items;
  };
  // A record has 4 items in layout 0, 7 in layout 1, 8 in layout 2 and 10 in layout 3. The count
  // alone is not enough: a layout 2 text with a partial record also has 10 items, but its first
  // kind word is the sixth item, not the eighth. In the last case the count of 4 fits layout 0,
  // yet a kind word in third place rules it out.
  const Case cases[] = {
      {"", kNoForm, 0},
      {"M\\1\\2\\1\\", 0, 4},
      {"M\\R = 1 Ohm\\X = 2 Ohm\\   ( 1 )\\point\\0\\-18\\", 1, 7},
      {"M\\R = 1\\X = 2\\ ( 1 )\\both\\point\\0\\-18\\", 2, 8},
      // form 2 whatever the count: a trailing partial record
      {"M\\R = 1\\X = 2\\ ( 1 )\\both\\point\\0\\-18\\N\\R = 3\\", 2, 10},
      {"L\\ R = 1 Ohm\\ \\  (1 )\\both\\Xstart = -1\\Xend = 1\\line\\4\\384\\", 3, 10},
      // a kind word where layout 0 has its second record's name
      {"M\\1\\2\\1\\point\\3\\4\\1\\", 0, 8},
      {"M\\1\\2\\1\\5\\", kNoForm, 5},
      {"M\\1\\point\\1\\", kNoForm, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(MarkerAge(c.text).form, c.form);
    EXPECT_EQ(MarkerAge(c.text).items, c.items);
  }
}

// 28 items with the kind word fifth fit layouts 0 and 1: the kind words decide, and the
// text stored back reads as the current layout with the same records.
TEST(MarkerRecords, TheOverlapOfLayoutsZeroAndOneStaysReadable) {
  std::string form1;
  // Four records of seven items give 28, which is also seven records of four.
  for (int k = 1; k <= 4; ++k)
    form1 += "M" + std::to_string(k) + "\\ R = " + std::to_string(k) + "\\ X = 1\\ ( 1 )\\point\\0\\-18\\";
  ASSERT_EQ(MarkerAge(form1).items, 28);
  EXPECT_EQ(MarkerAge(form1).form, 1);
  const OverlayRecords<MarkerRecord> read = ReadMarkerRecords(form1);
  // Stops here if there is no upgrade, because the next lines dereference it.
  ASSERT_TRUE(read.upgrade);
  EXPECT_EQ(MarkerAge(*read.upgrade).form, 2);
  EXPECT_EQ(ReadMarkerRecords(*read.upgrade).records.size(), 4u);
  EXPECT_EQ(read.records[3].r, 4.0f);

  // seven layout-0 markers, the second named "point"
  std::string form0 = "A\\1\\1\\1\\point\\2\\2\\1\\";
  // Two markers and these five make 7 times 4 = 28 items, with "point" fifth as in layout 1. A
  // second layout 1 record would need its kind word in twelfth place, where this text has "1", so
  // it is read as layout 0.
  for (int k = 3; k <= 7; ++k) form0 += "M\\" + std::to_string(k) + "\\1\\1\\";
  EXPECT_EQ(MarkerAge(form0).form, 0);
  const OverlayRecords<MarkerRecord> markers = ReadMarkerRecords(form0);
  ASSERT_EQ(markers.records.size(), 7u);
  EXPECT_EQ(markers.records[1].name, "point");
  EXPECT_EQ(ReadMarkerRecords(*markers.upgrade).records.size(), 7u);
}

TEST(MarkerRecords, OlderLayoutsAreBroughtToTheCurrentOne) {
  // Layout 0 gains four items: the plane, the kind word and the starting label offsets. Layout 1
  // already has the last three and gains only the plane, after the symbol.
  EXPECT_EQ(UpdateMarkerString(0, OverlayKind::Markers, "M\\1\\2\\1\\"), "M\\1\\2\\1\\both\\point\\0\\-18\\");
  EXPECT_EQ(UpdateMarkerString(1, OverlayKind::Markers, "M\\R = 1 Ohm\\X = 2 Ohm\\   ( 1 )\\point\\0\\-18\\"),
            "M\\R = 1 Ohm\\X = 2 Ohm\\   ( 1 )\\both\\point\\0\\-18\\");
  // R-X lines get their extent by which of R and X is blank
  EXPECT_EQ(UpdateMarkerString(1, OverlayKind::RxLines, "A\\ \\X = 5\\  (1 )\\line\\9\\4\\"),
            "A\\ \\X = 5\\  (1 )\\both\\Rstart = -100\\Rend = 100\\line\\9\\4\\");
  // A line at a fixed R runs along X, so its extent is named Xstart and Xend. With both R and X
  // filled in there is no such axis, and the names are plain start and end.
  EXPECT_EQ(UpdateMarkerString(1, OverlayKind::RxLines, "A\\R = 5\\ \\  (1 )\\line\\9\\4\\"),
            "A\\R = 5\\ \\  (1 )\\both\\Xstart = -100\\Xend = 100\\line\\9\\4\\");
  EXPECT_EQ(UpdateMarkerString(1, OverlayKind::RxLines, "A\\R = 5\\X = 1\\  (1 )\\line\\9\\4\\"),
            "A\\R = 5\\X = 1\\  (1 )\\both\\start = -100\\end = 100\\line\\9\\4\\");
  // A layout 2 line already names its plane, which is kept; only the extent goes in, taking the
  // record from 8 items to 10.
  EXPECT_EQ(UpdateMarkerString(2, OverlayKind::RxLines, "A\\ \\X = 5\\  (1 )\\21\\line\\9\\4\\"),
            "A\\ \\X = 5\\  (1 )\\21\\Rstart = -100\\Rend = 100\\line\\9\\4\\");
  // An empty result means there is nothing to convert: layout 2 is the current one for markers,
  // and layout 0 does not exist for R-X lines.
  EXPECT_EQ(UpdateMarkerString(2, OverlayKind::Markers, "M\\1\\2\\1\\both\\point\\0\\-18\\"), "");
  EXPECT_EQ(UpdateMarkerString(0, OverlayKind::RxLines, "A\\1\\2\\1\\"), "");
}

TEST(MarkerRecords, MarkersAreReadAsTheDrawingPlacesThem) {
  // layout 0: items of one character are rectangular; the last partial record is dropped
  OverlayRecords<MarkerRecord> read = ReadMarkerRecords("M\\1\\2\\1\\");
  ASSERT_EQ(read.records.size(), 1u);
  EXPECT_EQ(read.upgrade, "M\\1\\2\\1\\both\\point\\0\\-18\\");
  // This reference points into the records of the first read. The assignment to read below
  // replaces them, so m must not be used after it.
  const MarkerRecord& m = read.records[0];
  EXPECT_EQ(m.name, "M");
  EXPECT_EQ(m.r, 1.0f);
  EXPECT_EQ(m.x, 2.0f);
  EXPECT_EQ(m.symbol, 1);
  EXPECT_EQ(m.plane, "both");
  EXPECT_EQ(m.labelDy, -18);

  read = ReadMarkerRecords("M\\ R = 1 Ohm\\ X = 2 Ohm\\   ( 1 )\\point\\0\\-18\\");
  EXPECT_EQ(read.upgrade, "M\\ R = 1 Ohm\\ X = 2 Ohm\\   ( 1 )\\both\\point\\0\\-18\\");
  ASSERT_EQ(read.records.size(), 1u);
  EXPECT_EQ(read.records[0].r, 1.0f);
  EXPECT_EQ(read.records[0].x, 2.0f);

  // The polar record is turned into R and X while reading: 2 at 90 degrees gives X = 2 and an R
  // that is zero only up to float rounding, hence the tolerance. The two items after it are too
  // few for a record.
  read = ReadMarkerRecords("P\\ Z = 2 Ohm\\ \xD8 = 90 deg\\   ( 7 )\\21\\point\\5\\-3\\Q\\R = 1\\");
  EXPECT_FALSE(read.upgrade) << "the current layout is left as it is";
  ASSERT_EQ(read.records.size(), 1u) << "a trailing incomplete record is not read";
  EXPECT_NEAR(read.records[0].r, 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(read.records[0].x, 2.0f);
  EXPECT_EQ(read.records[0].symbol, 7);
  EXPECT_EQ(read.records[0].labelDx, 5);
  EXPECT_EQ(read.records[0].labelDy, -3);

  EXPECT_TRUE(ReadMarkerRecords("").records.empty());
  EXPECT_TRUE(ReadMarkerRecords("M\\1\\2\\1\\5\\").records.empty()) << "no layout fits";
}

TEST(MarkerRecords, AnItemThatIsNoWholeNumberTakesItsDefaultAndTheRestIsRead) {
  // Two layout 1 records with items that are not whole numbers. Each falls back alone: "2.5" to
  // symbol 1, "x" to a horizontal offset of 0 and "1.5" to a vertical offset of -18, while the
  // good offset -4 beside "x" is kept.
  const OverlayRecords<MarkerRecord> markers =
      ReadMarkerRecords("A\\R = 1\\X = 1\\ ( 2.5 )\\point\\x\\-4\\B\\R = 2\\X = 2\\ ( 3 )\\point\\6\\1.5\\");
  ASSERT_EQ(markers.records.size(), 2u);
  EXPECT_EQ(markers.records[0].symbol, 1);
  EXPECT_EQ(markers.records[0].labelDx, 0);
  EXPECT_EQ(markers.records[0].labelDy, -4);
  EXPECT_EQ(markers.records[1].symbol, 3);
  EXPECT_EQ(markers.records[1].labelDy, -18);
  // the upgrade stores the bad items as they were
  EXPECT_EQ(*markers.upgrade,
            "A\\R = 1\\X = 1\\ ( 2.5 )\\both\\point\\x\\-4\\B\\R = 2\\X = 2\\ ( 3 )\\both\\point\\6\\1.5\\");

  // The image size of 400 is passed for the label defaults. Unreadable offsets become 4 and 384
  // for an R line and the same two swapped for an X line, where 384 is 16 less than the size.
  const OverlayRecords<RxLineRecord> lines = ReadRxLineRecords(
      "R\\ R = 1 Ohm\\ \\  (red )\\both\\Xstart = -1\\Xend = 1\\line\\?\\?\\"
      "X\\ \\ X = 2 Ohm\\   (3 )\\21\\Rstart = 0\\Rend = 20\\line\\a\\b\\",
      400);
  ASSERT_EQ(lines.records.size(), 2u);
  EXPECT_EQ(lines.records[0].colour, 0) << "red";
  EXPECT_EQ(lines.records[0].labelDx, 4);
  EXPECT_EQ(lines.records[0].labelDy, 384);
  EXPECT_EQ(lines.records[1].colour, 3);
  EXPECT_EQ(lines.records[1].labelDx, 384);
  EXPECT_EQ(lines.records[1].labelDy, 4);
  // Unreadable items do not make a text old; the layout is already the current one, so nothing is
  // to be stored.
  EXPECT_FALSE(lines.upgrade);
}

TEST(MarkerRecords, RxLinesAreReadWithTheirKindExtentAndPen) {
  // The three records cover a comma as decimal mark, an extent without readable numbers and a line
  // with neither R nor X. The blanks before the parenthesis are data too: they set the pen width.
  const OverlayRecords<RxLineRecord> read = ReadRxLineRecords(
      "A\\ R = 0,5 Ohm\\ \\   (1 )\\both\\Xstart = -1\\Xend = 1\\line\\4\\384\\"
      "B\\ \\ X = 5 Ohm\\ (17 )\\21N\\Rstart = \\Rend = x\\line\\384\\4\\"
      "C\\ \\ \\(2 )\\21\\s\\e\\line\\0\\0\\",
      400);
  ASSERT_EQ(read.records.size(), 3u);
  const RxLineRecord& r = read.records[0];
  EXPECT_TRUE(r.constantR);
  EXPECT_EQ(r.at, 0.5f);
  EXPECT_EQ(r.start, -1.0f);
  EXPECT_EQ(r.end, 1.0f);
  EXPECT_EQ(r.colour, 1);
  EXPECT_EQ(r.PenWidth(), 2) << "three blanks";
  const RxLineRecord& x = read.records[1];
  EXPECT_FALSE(x.constantR);
  EXPECT_EQ(x.at, 5.0f);
  EXPECT_EQ(x.start, -100.0f) << "an unread start";
  EXPECT_EQ(x.end, 100.0f) << "an unread end";
  EXPECT_EQ(x.PenWidth(), 2) << "one blank";
  const RxLineRecord& none = read.records[2];
  EXPECT_FALSE(none.constantR) << "neither R nor X reads: an X line at 0";
  EXPECT_EQ(none.at, 0.0f);

  RxLineRecord pen;
  // From two blanks on, the tested widths are one less than the blanks: 2 give 1, 3 give 2 and 5
  // give 4. A single blank is the exception and gives 2, as record B shows.
  pen.leadingBlanks = 2;
  EXPECT_EQ(pen.PenWidth(), 1);
  pen.leadingBlanks = 5;
  EXPECT_EQ(pen.PenWidth(), 4);

  // This line has a plane but no extent, so the -100 comes from the upgrade.
  const OverlayRecords<RxLineRecord> old = ReadRxLineRecords("A\\ \\X = 5\\  (1 )\\21\\line\\9\\4\\", 400);
  ASSERT_EQ(old.records.size(), 1u);
  EXPECT_EQ(old.records[0].start, -100.0f);
  EXPECT_TRUE(old.upgrade);
  EXPECT_TRUE(ReadRxLineRecords("A\\1\\2\\1\\", 400).records.empty()) << "layout 0 is no R-X line text";
}

TEST(MarkerRecords, OnlyTheMovedLabelsOffsetsChange) {
  const std::string markers =
      "A\\R = 1\\X = 1\\ ( 1 )\\both\\point\\0\\-18\\B\\R = 2\\X = 2\\ ( 1 )\\21\\point\\7\\8\\";
  // Records are counted from 0, so 1 is B. Only its last two items change, from 7 and 8 to 17 and
  // 13; the rest of the text is kept as it stands.
  EXPECT_EQ(WithLabelOffsets(markers, OverlayKind::Markers, 1, 17, 13),
            "A\\R = 1\\X = 1\\ ( 1 )\\both\\point\\0\\-18\\B\\R = 2\\X = 2\\ ( 1 )\\21\\point\\17\\13\\");
  EXPECT_EQ(WithLabelOffsets(markers, OverlayKind::Markers, 2, 1, 1), markers) << "no third record";
  EXPECT_EQ(WithLabelOffsets("M\\1\\2\\1\\", OverlayKind::Markers, 0, 1, 1), "M\\1\\2\\1\\") << "an older layout";
  // A line record has ten items, and its offsets are again the last two.
  const std::string line = "A\\ R = 0 Ohm\\ \\   (1 )\\both\\Xstart = -1\\Xend = 1\\line\\4\\384\\";
  EXPECT_EQ(WithLabelOffsets(line, OverlayKind::RxLines, 0, 9, 10),
            "A\\ R = 0 Ohm\\ \\   (1 )\\both\\Xstart = -1\\Xend = 1\\line\\9\\10\\");
}

class RelayOverlaysTest : public testing::DiagramTest {};

TEST_F(RelayOverlaysTest, AnUpgradedTextIsStoredBackAndEveryRecordIsRead) {
  TComp& relay = Place("measZ_d_img");
  PutMarkerText(relay, "M\\1\\2\\1\\");
  std::string lines;
  // Twenty-three lines are more than the label table holds, and their text is already in the
  // current layout. X equals the index, which makes each record easy to recognise.
  for (int k = 0; k < 23; ++k)
    lines += "L\\ \\ X = " + std::to_string(k) + "\\  (1 )\\both\\Rstart = 0\\Rend = 1\\line\\0\\4\\";
  PutRxLineText(relay, lines);

  // Reading writes here: the old marker text is replaced on the relay by its upgrade, while the
  // line text must come back unchanged.
  const RelayOverlays overlays = ReadRelayOverlays(relay, 400);
  EXPECT_EQ(MarkerText(relay), "M\\1\\2\\1\\both\\point\\0\\-18\\");
  EXPECT_EQ(RxLineText(relay), lines) << "the current layout is not stored";
  ASSERT_EQ(overlays.lines.size(), 23u) << "more than 21 lines are all read";
  EXPECT_EQ(overlays.lines[22].at, 22.0f);

  LabelTables tables;
  RecordRxLineLabels(tables, overlays.lines, 200, 10.0f);
  // The count tells how many lines there are, and LineEntries how many have a table entry. Loops
  // over the table must use the second.
  EXPECT_EQ(tables.lineCount, 23);
  EXPECT_EQ(tables.LineEntries(), kLabelTableEntries);
  // With the centre at 200 and 10 ohm to the edge, X = 20 lies 400 pixels above the centre, at
  // -200. The position is recorded even though it is off the image.
  EXPECT_EQ(tables.lines[20].at, 200 - 400) << "X = 20 at 20 px per ohm";
}

}  // namespace
}  // namespace netprot
