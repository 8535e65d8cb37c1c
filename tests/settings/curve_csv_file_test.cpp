// Curve files from spreadsheets: the head (descriptions, names, header), the points of a
// curve, the file information, the folder tree, and a run over mutated files.

#include "settings/curve_csv_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "../support/temp_folder.h"
#include "platform/text_file.h"

namespace netprot {
namespace {

using Texts = std::vector<std::string>;

// Copies the current texts in the order the reader returned them, so comparing with a list checks
// the order of the points as well as their content.
Texts CsvCurrents(const std::vector<CsvPoint>& points) {
  Texts texts;
  for (const CsvPoint& p : points) texts.push_back(p.current);
  return texts;
}

Texts CsvTimes(const std::vector<CsvPoint>& points) {
  Texts texts;
  for (const CsvPoint& p : points) texts.push_back(p.time);
  return texts;
}

// The third line ends in a name with no separator after it, and the seventh leaves its second pair
// empty while the first pair goes on. The eighth has a full second pair again, 7 and 70, which
// shows whether the second curve really stopped.
const Texts kRelayFile = {
    "Maker curves;;;",        "  Relay family X;exported;",
    "IEC SI;;IEC VI;;last",   "Current;Time;Current;Time",
    "1234.5678;1.5E-03;2;20", "3;30;4;40",
    "5;0.0123456;;",          "6;60;7;70",
};

TEST(CurveCsvFiles, HeadNamesAndPointsLastLineFirst) {
  // headerLine counts from 1: the header is kRelayFile[3], so it reads 4. The three lines before
  // it are the descriptions, and the last of these also supplies the curve names.
  const CurveCsvHead head = ReadCurveCsvHead(kRelayFile, ';');
  EXPECT_EQ(head.headerLine, 4);
  EXPECT_FALSE(head.leadingSeparator);
  EXPECT_EQ(head.descriptions.size(), 3u);
  EXPECT_EQ(head.curveNames, (Texts{"IEC SI", "IEC VI"})) << "a last name without a separator is not offered";

  const std::vector<CsvPoint> first = ReadCsvCurvePoints(kRelayFile, head, 1, ';');
  EXPECT_EQ(CsvCurrents(first), (Texts{"6", "5", "3", "1234.5678"}));
  // Fields are taken whole: no cut after six characters, the exponent kept.
  EXPECT_EQ(CsvTimes(first), (Texts{"60", "0.0123456", "30", "1.5E-03"}));
  // Curve 2 takes the third and fourth fields. It collects 2 and 4, stops at the empty pair beside
  // 5, and never reaches the 7 on the next line.
  const std::vector<CsvPoint> second = ReadCsvCurvePoints(kRelayFile, head, 2, ';');
  EXPECT_EQ(CsvCurrents(second), (Texts{"4", "2"})) << "its empty field ends the second curve only";
  EXPECT_TRUE(ReadCsvCurvePoints(kRelayFile, head, 3, ';').empty());

  EXPECT_EQ(CsvInfoLines(head.descriptions, ';'), (Texts{"Maker curves", "Relay family X", "IEC SI"}));
  // The empty line is passed over and a leading separator is stepped over. The field behind that
  // separator keeps its blanks, whereas the line starting with blanks above loses them. From the
  // blank field of " ;ends" on, nothing is reported.
  EXPECT_EQ(CsvInfoLines(Texts{"", ";  kept blanks;x", " ;ends", "never"}, ';'), (Texts{"  kept blanks"}));
}

TEST(CurveCsvFiles, LeadingSeparatorShiftsTheFields) {
  // With an empty first field, curve k has its current in field 2k and its time in field 2k+1,
  // counted from 1. For curve 2, ",1,10,2,20" therefore gives fields 4 and 5, which are 2 and 20.
  const Texts file = {",A,,B,", ",current,time,current,time", ",1,10,2,20", ",3,5,4,8", "x", ",,,,", ",9,9,9,9"};
  const CurveCsvHead head = ReadCurveCsvHead(file, ',');
  EXPECT_EQ(head.headerLine, 2);
  EXPECT_TRUE(head.leadingSeparator);
  EXPECT_EQ(head.curveNames, (Texts{"A", "B"}));
  // The row of 9s stands behind the empty one, so reading on would put a third point in front of
  // "3".
  const std::vector<CsvPoint> a = ReadCsvCurvePoints(file, head, 1, ',');
  EXPECT_EQ(CsvCurrents(a), (Texts{"3", "1"})) << "a short line skipped, empty fields end it";
  EXPECT_EQ(CsvTimes(ReadCsvCurvePoints(file, head, 2, ',')), (Texts{"8", "20"}));
  EXPECT_EQ(ReadCurveCsvHead(file, ';').headerLine, 0) << "the other separator finds no header";
}

TEST(CurveCsvFiles, WithoutAHeaderTheTwelfthLineNamesTheCurves) {
  Texts file;
  for (int i = 1; i <= 11; ++i) file.push_back(std::to_string(i) + ";" + std::to_string(100 - i) + ";");
  file.push_back("Fuse A;;Fuse B;;");
  file.push_back("Current;Time;Current;Time");  // the 13th line is not searched
  const CurveCsvHead head = ReadCurveCsvHead(file, ';');
  EXPECT_EQ(head.headerLine, 0);
  EXPECT_EQ(head.descriptions.size(), 12u);
  EXPECT_EQ(head.curveNames, (Texts{"Fuse A", "Fuse B"}));
  const std::vector<CsvPoint> points = ReadCsvCurvePoints(file, head, 1, ';');
  ASSERT_EQ(points.size(), 11u) << "points from the first line; the names line has no time";
  EXPECT_EQ(points.front().current, "11");
  EXPECT_EQ(points.back().current, "1");

  // In a file of fewer than twelve lines the last line gives the names. "Current" has a separator
  // after it and counts; "Tim" has none and is dropped.
  const Texts shortFile = {"a;b;", "Current;Tim"};  // the header is too short
  EXPECT_EQ(ReadCurveCsvHead(shortFile, ';').curveNames, (Texts{"Current"}));
}

TEST(CurveCsvFiles, FolderTreeFilesAndDescriptions) {
  testing::TempFolder folder("csv_tree");
  namespace fs = std::filesystem;
  fs::create_directories(folder.path() / "b" / "deep");
  fs::create_directories(folder.path() / "a");
  fs::create_directories(folder.path() / "v1.2");
  for (const char* name : {"z.csv", "A.CSV", "notes.txt"}) std::ofstream(folder.path() / "a" / name) << "x";
  const std::vector<CsvFolder> tree = CsvFolderTree(folder.path());
  ASSERT_EQ(tree.size(), 4u) << "folders with a '.' are not searched";
  EXPECT_EQ(tree[0].caption, LastPathComponent(folder.path().string()));
  EXPECT_EQ(tree[1].caption, "a");
  EXPECT_EQ(tree[2].caption, "b");
  EXPECT_EQ(tree[3].caption, "deep");
  // The parent is an index into the returned vector, so 2 means tree[2], the folder "b".
  EXPECT_EQ(tree[3].parent, 2);
  // The extension matches in either case, and the result is sorted: "z.csv" was created first but
  // comes second.
  const std::vector<fs::path> files = ListCsvFiles(tree[1].path);
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].filename(), "A.CSV");

  EXPECT_EQ(LastPathComponent("/opt/netprot/"), "netprot");
  EXPECT_EQ(LastPathComponent("C:\\prog\\curves"), "curves");
  EXPECT_EQ(LastPathComponent("C:"), "");
  EXPECT_EQ(CsvCurveDescription("/c/f.csv", "K 10"), "/ c/ f.csv/ K 10");
}

// Mutations of a valid file: bytes changed, removed, repeated, separators and line ends
// inserted, the file cut. Nothing may crash or read outside its input.
TEST(CurveCsvFiles, MutatedFilesAreReadSafely) {
  std::string sample;
  for (const std::string& line : kRelayFile) sample += line + "\r\n";
  // The seed is fixed and the raw generator output is used, so a failing run can be repeated with
  // the same edits.
  std::mt19937 random(4141);
  const std::string alphabet = ";,. \t\r\nCcurent0123456789eE-+";
  int curvesSeen = 0;
  for (int run = 0; run < 4000; ++run) {
    std::string text = sample;
    const int edits = 1 + static_cast<int>(random() % 8);
    // An edit can cut the text down to nothing; without the check for that, the modulo by its size
    // would divide by zero.
    for (int e = 0; e < edits && !text.empty(); ++e) {
      const std::size_t at = random() % text.size();
      switch (random() % 5) {
        case 0:
          text[at] = alphabet[random() % alphabet.size()];
          break;
        case 1:
          text.erase(at, 1 + random() % 6);
          break;
        case 2:
          text.insert(at, text.substr(at, random() % 40));
          break;
        case 3:
          text.insert(at, 1, static_cast<char>(random() % 256));
          break;
        default:
          text.resize(at);
      }
    }
    const Texts lines = SplitTextLines(text);
    for (char separator : {';', ','}) {
      const CurveCsvHead head = ReadCurveCsvHead(lines, separator);
      CsvInfoLines(head.descriptions, separator);
      // The curve number deliberately runs one past each end of the valid range, 0 and size + 1,
      // because a caller's number may not match the names found.
      for (int k = 0; k <= static_cast<int>(head.curveNames.size()) + 1; ++k) {
        const std::vector<CsvPoint> points = ReadCsvCurvePoints(lines, head, k, separator);
        curvesSeen += points.empty() ? 0 : 1;
        // Whatever the damage, a returned point must carry both texts; a half-filled pair may end
        // or skip reading but not appear as a point.
        for (const CsvPoint& p : points) ASSERT_TRUE(!p.current.empty() && !p.time.empty());
      }
    }
  }
  // Without this floor the test would also pass if nearly every mutated file gave no points and
  // the loop above checked nothing.
  EXPECT_GT(curvesSeen, 1000) << "the mutations leave most curves readable";
}

}  // namespace
}  // namespace netprot
