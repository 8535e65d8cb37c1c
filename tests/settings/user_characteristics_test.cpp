// The user characteristics window's rules: a user table of a user-defined relay edited as
// a point table, stored on apply and put back on cancel, and filled from a point-table
// file, a curve file or a fuse catalogue.

#include "settings/user_characteristics.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../solver/solver_fixture.h"
#include "../support/fakes.h"
#include "../support/temp_folder.h"
#include "model/component/component.h"
#include "model/kinds/relays.h"
#include "model/text/number_text.h"
#include "overcurrent/curve_catalogue.h"
#include "overcurrent/fuse_catalogues.h"
#include "settings/curve_file_browser.h"
#include "settings/fuse_picker.h"
#include "settings/settings_relay.h"

namespace netprot {
namespace {

// Tests UserCharacteristics without a real settings window. The fake host names the relay, group
// and column, and keeps the cell text, memo text and call counts it receives, so a test can
// compare the grid, the relay's parameters and what the host was told. A test opens the window for
// a column first, because that fixes the table which later edits, fills, applies and cancels work
// on. The fuse picker and the curve file browser are checked as further ways into the same grid,
// and the plain tests near the end cover picture cells and the typing filter.
class FakeSettingsWindow final : public UserCharacteristicsHost {
 public:
  explicit FakeSettingsWindow(TComp& relay) : relay_(relay) {}
  TComp* ShownRelay() override { return &relay_; }
  int ActiveGroup() override { return group; }
  int CurrentColumn() override { return column; }
  // The cells and memo of the column the window names; others are recorded as written.
  void SetCurveCodeCell(int c, std::string_view text) override {
    if (c == opened) codeCell = text; else strayWrites.push_back(c);
  }
  std::string CurveCodeCell(int c) override { return c == opened ? codeCell : std::string(); }
  void SetInfoMemoText(int c, std::string_view text) override {
    if (c == opened) memo = text; else strayWrites.push_back(c);
  }
  void ShowColumnInfo() override {}
  // Counted and nothing more: the fake host stores nothing in the relay, so a changed parameter
  // did not come from here.
  void ApplySettings() override { ++applies; }
  void RestoreCurveCell() override { ++restores; }

  int group = 2;
  int column = 3;
  int opened = 3;  // the column whose table the window was opened for
  std::vector<int> strayWrites;
  std::string codeCell;
  std::string memo;
  int applies = 0;
  int restores = 0;

 private:
  TComp& relay_;
};

// googletest builds a new fixture for each test, so the relay, the recorded dialogs and the host's
// counters start fresh every time.
class UserCharacteristicsTest : public ::testing::Test, public testing::DiagramSketch {
 protected:
  UserCharacteristicsTest() : relay(At("UDrelay_d_img", "U", 1, 0, 0)) {
    PrepareSettingRelay(relay);
    // The window reports through this pointer, so the host has to be set before a test opens a
    // table.
    window.SetHost(&host);
  }
  // Points count from 1 and lie as current and time pairs: point 3 has its current at offset 4 and
  // its time at offset 5. The slot follows host.column, so a test that moves the selection must
  // read the opened table by an explicit column.
  float Current(int point) const { return relay.GetPar(UserCurveTableSlot(host.column) + 2 * point - 2); }
  float Time(int point) const { return relay.GetPar(UserCurveTableSlot(host.column) + 2 * point - 1); }
  // Holds the number of the last point in the first unbroken run of valid points, not the count of
  // all valid ones.
  float Marked() const { return relay.GetPar(UserCurveMarkedPointSlot(host.column)); }
  // Each group has six lines, counted from 0: group 2, column 3 gives (2 - 1) * 6 + 3 - 1 = 8.
  std::string InfoLine() const { return relay.GetInfoLine((host.group - 1) * 6 + host.column - 1); }
  // Currents rise from 1 while times fall from 999, so a point can be recognised by its values:
  // point 70 is 70 and 930.
  static std::vector<CsvPoint> Points(int n) {
    std::vector<CsvPoint> points;
    for (int i = 1; i <= n; ++i) points.push_back({std::to_string(i), std::to_string(1000 - i)});
    return points;
  }

  // Members are built in the order declared. The host binds the relay and the window takes the
  // dialogs, so relay must stay before host and dialogs before window.
  TComp& relay;
  testing::RecordingDialogs dialogs;
  FakeSettingsWindow host{relay};
  UserCharacteristics window{dialogs};
};

TEST_F(UserCharacteristicsTest, ApplyStoresTheGridMarksTheLastPointAndKeepsTheGroupText) {
  relay.PutPar(UserCurveTableSlot(3) + 4, 77.0f);  // point 3 of an earlier curve
  window.OpenForColumn(relay, 3);
  PointTable& grid = window.Grid();
  for (int p = 1; p <= 15; ++p) grid.SetPoint(p, std::to_string(p), std::to_string(100 - p));
  // A current of 0 makes point 11 invalid, although points 12 to 15 after it are filled. This is
  // what ends the run at 10 in the second apply.
  grid.SetPoint(11, "0", "89");
  // The decimal comma is read as a separator and gives 2.5, while the empty time makes the point
  // invalid.
  grid.SetPoint(2, "2,5", "");
  grid.SetPoint(3, "x3", "97");
  window.Apply();
  EXPECT_EQ(Current(2), 2.5f);
  EXPECT_EQ(Time(2), 0.0f) << "an empty cell stores 0";
  EXPECT_EQ(Current(3), 77.0f) << "a cell that is no number keeps its point's value (marked)";
  EXPECT_EQ(Time(3), 97.0f);
  // A place is column first, then row, so {1, 3} is the current of point 3.
  EXPECT_EQ(window.RejectedCells(), (std::set<GridCellPlace>{{1, 3}}));
  EXPECT_EQ(Marked(), 1.0f) << "the first run of valid points ends at point 1";
  // Point 2 is left out of the text because its time is 0. Points 1, 3 and 4 follow each other as
  // "1 99 ", "77 97 " and "4 96 ", which are 5 + 6 + 5 = 16 characters.
  EXPECT_EQ(relay.GetUserCurveText(2, 3).substr(0, 16), "1 99 77 97 4 96 ") << "the kept value, not the typo";
  EXPECT_EQ(host.applies, 1);
  EXPECT_EQ(host.codeCell, "") << "no curve code yet (-1)";

  grid.SetPoint(2, "2", "98");
  grid.SetPoint(3, "3", "97");
  // Rejected cells belong to the latest apply, so correcting the cell and applying again empties
  // the set.
  window.Apply();
  EXPECT_EQ(Marked(), 10.0f) << "points 1-10 valid, 11 not";
  EXPECT_TRUE(window.RejectedCells().empty());
}

TEST_F(UserCharacteristicsTest, CancelPutsBackTheTableAsOpened) {
  relay.PutPar(UserCurveTableSlot(3), 4.0f);
  relay.PutPar(UserCurveTableSlot(3) + 1, 8.0f);
  relay.PutUserCurveText(2, 3, "4 8 ");
  window.OpenForColumn(relay, 3);
  EXPECT_EQ(window.Grid().Current(1), "4");
  // Applies three times with one more point each round. Cancel has to go back to the state at
  // opening, not to the state before the last apply.
  for (int round = 1; round <= 3; ++round) {
    window.Grid().SetPoint(round, std::to_string(round * 10), "1");
    window.Apply();
  }
  EXPECT_EQ(Current(1), 10.0f);
  window.Cancel();
  EXPECT_EQ(Current(1), 4.0f);
  EXPECT_EQ(Current(2), 0.0f);
  EXPECT_EQ(relay.GetUserCurveText(2, 3), "4 8 ") << "the group text as opened";
  EXPECT_EQ(Marked(), 1.0f);
  EXPECT_EQ(host.restores, 1);
  EXPECT_EQ(window.Grid().Current(1), "4");
}

// The settings window's selection moving to another column while the table is open changes
// nothing of which table the window edits: apply marks, and cancel puts back, the table it
// was opened for; the other column's table and marked point stay as they were.
TEST_F(UserCharacteristicsTest, ApplyAndCancelKeepToTheTableOpened) {
  // Gives a table one complete point and marks it, so that both tables start with known, different
  // contents.
  const auto put = [&](int k, float current, float time) {
    relay.PutPar(UserCurveTableSlot(k), current);
    relay.PutPar(UserCurveTableSlot(k) + 1, time);
    relay.PutPar(UserCurveMarkedPointSlot(k), 1.0f);
  };
  put(3, 4.0f, 8.0f);
  put(4, 50.0f, 60.0f);
  window.OpenForColumn(relay, 3);
  // host.opened stays 3, so any cell or memo text sent for column 4 from here on lands in
  // strayWrites.
  host.column = 4;  // a cell of column 4 selected in the settings window
  window.Grid().SetPoint(2, "5", "7");
  window.EditCurveInfoLine("mine");
  window.ClearUserTableAndApply();  // as a folder chosen in the curve-file browser
  // The clear above has zeroed both the grid and the stored table, so point 1 has to be typed
  // again for the run to reach point 2.
  window.Grid().SetPoint(1, "4", "8");
  window.Grid().SetPoint(2, "5", "7");
  window.Apply();
  EXPECT_EQ(relay.GetInfoLine((host.group - 1) * 6 + 3 - 1), "mine");
  EXPECT_NE(relay.GetInfoLine((host.group - 1) * 6 + 4 - 1), "mine");
  EXPECT_EQ(host.memo, "mine");
  EXPECT_EQ(host.strayWrites, std::vector<int>{}) << "no cell or text of another column written";
  // Slots are named by column here because Current() and Marked() would now read column 4.
  EXPECT_EQ(relay.GetPar(UserCurveMarkedPointSlot(3)), 2.0f);
  EXPECT_EQ(relay.GetPar(UserCurveTableSlot(3) + 2), 5.0f);
  window.Cancel();
  EXPECT_EQ(relay.GetPar(UserCurveTableSlot(3)), 4.0f);
  EXPECT_EQ(relay.GetPar(UserCurveTableSlot(3) + 2), 0.0f) << "the point applied is taken back";
  EXPECT_EQ(relay.GetPar(UserCurveMarkedPointSlot(3)), 1.0f);
  EXPECT_EQ(relay.GetPar(UserCurveTableSlot(4)), 50.0f) << "the other table is not written";
  EXPECT_EQ(relay.GetPar(UserCurveTableSlot(4) + 1), 60.0f);
  EXPECT_EQ(relay.GetPar(UserCurveMarkedPointSlot(4)), 1.0f);
}

TEST_F(UserCharacteristicsTest, CurveFilePointsFillBothColumnPairsUpToTheCapacity) {
  window.OpenForColumn(relay, 3);
  EXPECT_EQ(window.CsvCurveToUserTable(Points(70)), 70);
  const PointTable& grid = window.Grid();
  EXPECT_EQ(grid.At(1, 60), "60");
  // Each column pair holds 60 points, so point 61 starts again at row 1 in columns 4 and 5, and
  // point 70 is row 10 there.
  EXPECT_EQ(grid.At(4, 1), "61");
  EXPECT_EQ(grid.At(5, 10), "930");
  EXPECT_EQ(grid.At(4, 11), "0");
  EXPECT_EQ(Marked(), 70.0f);
  EXPECT_EQ(host.codeCell, "0");
  EXPECT_TRUE(dialogs.informed.empty());

  // Two pairs of 60 rows hold 120 points; the last 10 of the 130 are dropped, and the returned
  // number is what was stored.
  EXPECT_EQ(window.CsvCurveToUserTable(Points(130)), 120);
  EXPECT_EQ(grid.Current(120), "120");
  ASSERT_EQ(dialogs.informed.size(), 1u) << "a curve beyond the table is cut with a warning";
  EXPECT_EQ(Marked(), 120.0f);

  // The two fills above have applied already, so the next check compares with this count instead
  // of a fixed number.
  const int applies = host.applies;
  EXPECT_EQ(window.CsvCurveToUserTable(Points(1)), -1);
  EXPECT_EQ(grid.Current(120), "120") << "one point leaves the grid";
  EXPECT_EQ(host.applies, applies + 1) << "and applies it as it is";
}

TEST_F(UserCharacteristicsTest, OpenSaveAndClear) {
  testing::TempFolder folder("user_characteristics");
  const auto file = folder.path() / "fuse.txt";
  // The currents fall in the file. The table is kept rising, so opening it turns the lines round
  // and 10 becomes point 1.
  std::ofstream(file) << "100 0.1\n10 5\n";
  window.OpenForColumn(relay, 3);
  // Sets a catalogue code beforehand, so that the 0 found after opening shows that the file
  // replaced the source.
  window.SetFuseCode(3006);
  ASSERT_TRUE(window.OpenTable(file));
  EXPECT_EQ(window.Grid().Current(1), "10");
  EXPECT_EQ(window.CurveCode(), 0);
  EXPECT_EQ(host.codeCell, "0");
  EXPECT_EQ(InfoLine(), file.string());
  EXPECT_EQ(host.memo, file.string());
  EXPECT_EQ(FuseCode(host.codeCell), "userdef");
  EXPECT_FALSE(window.OpenTable(folder.path() / "missing.txt"));
  dialogs.informed.clear();
  std::ofstream(folder.path() / "bad.txt") << "100 0.1\n1\x01"
                                              "0 5\n";
  EXPECT_FALSE(window.OpenTable(folder.path() / "bad.txt"));
  EXPECT_EQ(dialogs.informed, std::vector<std::string>{PointTableRefusal((folder.path() / "bad.txt").string(), 2)});
  EXPECT_EQ(window.Grid().Current(1), "10") << "the table stays as it was";

  ASSERT_TRUE(window.SaveTable(folder.path() / "copy.txt"));
  EXPECT_EQ(ReadTextLines(folder.path() / "copy.txt")->front(), "10  5");
  window.Grid().SetPoint(2, "", "3");
  EXPECT_FALSE(window.SaveTable(folder.path() / "copy.txt")) << "an empty current would take the time's place";
  EXPECT_EQ(dialogs.informed.back(), PointTableSaveRefusal(2));
  // A refused save must leave the file of the earlier save untouched.
  EXPECT_EQ(ReadTextLines(folder.path() / "copy.txt")->front(), "10  5");
  window.Grid().SetPoint(2, "5", "9");
  EXPECT_FALSE(window.SaveTable(folder.path() / "copy.txt")) << "a decreasing table would open turned round";
  EXPECT_EQ(dialogs.informed.back(), PointTableOrderRefusal());
  EXPECT_EQ(ReadTextLines(folder.path() / "copy.txt")->front(), "10  5");
  window.Grid().SetPoint(2, "0", "0");

  window.Copy();
  // The answers are used in order: No keeps the table at the first clear, and Yes empties it at
  // the second.
  dialogs.answers = {DialogAnswer::No, DialogAnswer::Yes};
  window.ClearTable();
  EXPECT_EQ(window.Grid().Current(1), "10");
  window.ClearTable();
  EXPECT_EQ(dialogs.asked, (std::vector<std::string>{"Really clear the data?", "Really clear the data?"}));
  EXPECT_EQ(window.Grid().Current(1), "0");
  // The copied points outlive the clearing, so pasting brings back point 1 with its time of 5.
  window.Paste();
  EXPECT_EQ(window.Grid().Time(1), "5");
}

// A catalogue of its own: the K family (the third) has data for its sixth curve.
CurveCatalogue TestFuseCatalogue(int points) {
  std::string text =
      "fuses 1 \"A B Chance\" prefix \"A B Chance Fuse \" base 1000\n"
      "curve 1 \"  1\" unavailable\n"
      "fuses 2 \"SlowFast\" prefix \"Slow Fast Fuse \" base 2000\n"
      "curve 1 \"0,2Amax\" unavailable\n"
      "fuses 3 \"K-fuses\" prefix \"K Fuse \" base 3000\n";
  const char* labels[] = {"  6Amax", "  6Amin", "  8Amax", "  8Amin", " 10Amax"};
  for (int k = 1; k <= 5; ++k) text += "curve " + std::to_string(k) + " \"" + labels[k - 1] + "\" unavailable\n";
  text += "curve 6 \" 10Amin\" points";
  // Pair i is 10 + i and 300 - 2i with ".5" appended as text: the first is 11 and 298.5, the 65th
  // is 75 and 170.5.
  for (int i = 1; i <= points; ++i) text += " " + std::to_string(10 + i) + " " + std::to_string(300 - 2 * i) + ".5";
  text += "\n";
  const CurveDataFile file{"fuses.txt", text};
  CurveCatalogue catalogue = ReadCurveCatalogue(std::span(&file, 1));
  // googletest evaluates the streamed message only when the check fails, so front() is not called
  // on an empty list.
  EXPECT_TRUE(catalogue.problems.empty()) << catalogue.problems.front();
  return catalogue;
}

TEST_F(UserCharacteristicsTest, FusePickerCopiesACatalogueCurve) {
  const CurveCatalogue catalogue = TestFuseCatalogue(65);
  window.OpenForColumn(relay, 3);
  const FusePicture& k = *FusePictureOf(3);
  // The sixth cell of the K picture: " 10Amin".
  EXPECT_EQ(window.PickFuseCurve(catalogue, 3, 5 * k.cellWidth + 10, 5), UserCharacteristics::FusePick::Picked);
  // The code is the family's base plus the curve's number: 3000 + 6.
  EXPECT_EQ(window.CurveCode(), 3006);
  EXPECT_EQ(host.codeCell, "3006");
  // The family prefix ends in a space and the label begins with one, hence the two spaces.
  EXPECT_EQ(InfoLine(), "K Fuse  10Amin");
  EXPECT_EQ(host.memo, "K Fuse  10Amin");
  EXPECT_EQ(FuseCode(host.codeCell, catalogue), "K 10Amin");
  const PointTable& grid = window.Grid();
  EXPECT_EQ(grid.At(1, 1), "11");
  EXPECT_EQ(grid.At(2, 1), "298.5");
  EXPECT_EQ(grid.At(4, 5), "75") << "point 65 continues in columns 4-5";
  EXPECT_EQ(Current(65), 75.0f);
  EXPECT_EQ(Marked(), 65.0f);

  // An empty cell and "close" only hide the panel.
  EXPECT_EQ(window.PickFuseCurve(catalogue, 3, 0, k.cellHeight), UserCharacteristics::FusePick::Outside);
  // Pixels count from 0, so the last one inside the picture is one less than its width and height.
  // It lies in the "close" cell.
  EXPECT_EQ(window.PickFuseCurve(catalogue, 3, k.columns * k.cellWidth - 1, k.rows * k.cellHeight - 1),
            UserCharacteristics::FusePick::Outside);
  EXPECT_EQ(window.CurveCode(), 3006);
}

// The source of one table names no other: a curve picked for one column (or relay) is not
// given to the next table the window is opened for, whose own code cell stays as it was.
TEST_F(UserCharacteristicsTest, ACurveCodeStaysWithTheTableItWasPickedFor) {
  const CurveCatalogue catalogue = TestFuseCatalogue(65);
  window.OpenForColumn(relay, 3);
  ASSERT_EQ(window.PickFuseCurve(catalogue, 3, 5 * FusePictureOf(3)->cellWidth + 10, 5),
            UserCharacteristics::FusePick::Picked);
  ASSERT_EQ(host.codeCell, "3006");
  window.Ok();
  struct Next {
    const char* what;
    int column;
  };
  for (const Next next : {Next{"another column", 4}, Next{"the same column again", 3}}) {
    SCOPED_TRACE(next.what);
    host.column = next.column;
    // Moved together with host.column. Otherwise a code carried over to the new table would go to
    // strayWrites, and codeCell would still read "7".
    host.opened = next.column;
    host.codeCell = "7";
    window.OpenForColumn(relay, next.column);
    // -1 stands for no chosen source, and with it apply leaves the host's code cell alone.
    EXPECT_EQ(window.CurveCode(), -1);
    window.Grid().SetPoint(1, "2", "30");
    window.Apply();
    EXPECT_EQ(host.codeCell, "7") << "typed points leave the table's code as the settings grid has it";
    window.Cancel();
  }
}

TEST_F(UserCharacteristicsTest, BuiltInFusesWithoutDataSetNoCurve) {
  window.OpenForColumn(relay, 3);
  window.Grid().SetPoint(1, "2", "3");
  EXPECT_EQ(window.PickFuseCurve(BuiltInCurveCatalogue(), 3, 5 * 56 + 10, 5), UserCharacteristics::FusePick::NoData);
  EXPECT_EQ(dialogs.informed, std::vector<std::string>{
                                  "No public data for this curve; enter it as a user table from the maker's sheet."});
  EXPECT_EQ(window.CurveCode(), -1);
  EXPECT_EQ(window.Grid().Current(1), "2");
  // A cell without data ends in the message alone: nothing is applied, and the point typed before
  // stays in the grid.
  EXPECT_EQ(host.applies, 0);
  EXPECT_EQ(host.codeCell, "");
}

TEST(FusePictures, ShortNamesAndLabels) {
  struct Case {
    const char* code;
    const char* name;
  };
  // The thousands pick the family and the remainder the curve, so 3006 is the sixth K curve. Both
  // 5000 and 5999 give the view text, while 6000, 0, negative, non-numeric and empty codes fall
  // back to "userdef".
  for (const Case& c :
       {Case{"1005", "  8"}, Case{"2003", "sf0,3Amax"}, Case{"3006", "K 10Amin"}, Case{"4036", "S200Amin"},
        Case{"5000", "view|info"}, Case{"5999", "view|info"}, Case{"0", "userdef"}, Case{"-1", "userdef"},
        Case{"6000", "userdef"}, Case{"x", "userdef"}, Case{"", "userdef"}})
    EXPECT_EQ(FuseCode(c.code), c.name) << c.code;

  const FusePicture& k = *FusePictureOf(3);
  const std::vector<std::string> labels = FusePictureLabels(*FuseCatalogueFamily(3), k);
  // Six columns by six rows. The 30 curves fill indexes 0 to 29, index 30 is blank and the last
  // cell closes the picture.
  ASSERT_EQ(labels.size(), 36u);
  EXPECT_EQ(labels[5], " 10Amin");
  EXPECT_EQ(labels[30], "");
  EXPECT_EQ(labels[35], "close");
  // The last pixel of the sixth cell, 56 wide and 18 high, still belongs to it; ratings count from
  // 1.
  EXPECT_EQ(FuseRatingAt(k, 30, 5 * 56 + 55, 17), 6);
  EXPECT_EQ(FuseRatingAt(k, 30, 0, 5 * 18), -1) << "cell 31 is empty";
  EXPECT_EQ(FuseRatingAt(k, 30, 6 * 56, 0), -1) << "right of the cells";
  EXPECT_EQ(FusePictureOf(5), nullptr);
}

TEST_F(UserCharacteristicsTest, CurveFileBrowserCopiesAChosenCurve) {
  testing::TempFolder folder("curve_browser");
  std::filesystem::create_directories(folder.path() / "fuses");
  {
    // The inner block ends the stream's life, so the file is flushed and closed before the browser
    // reads it.
    std::ofstream csv(folder.path() / "fuses" / "maker.csv");
    csv << "Maker fuses;\r\nK 6;;K 8;;\r\nCurrent;Time;Current;Time\r\n";
    // Each line carries one point of both curves. K 8 falls from 190 to 150, so its last line has
    // to become point 1.
    for (int i = 1; i <= 5; ++i) csv << 100 - 10 * i << ";" << i << ";" << 200 - 10 * i << ";" << i << "\r\n";
  }
  window.OpenForColumn(relay, 3);
  CurveFileBrowser browser(window, folder.path());
  // The root folder itself is index 0 and "fuses" is index 1.
  ASSERT_EQ(browser.Folders().size(), 2u);
  EXPECT_EQ(browser.MarkedFolder(), -1);
  window.Grid().SetPoint(1, "5", "5");
  browser.SelectDirectory(1);
  ASSERT_EQ(browser.Files().size(), 1u);
  EXPECT_EQ(browser.MarkedFolder(), 1);
  EXPECT_EQ(browser.MarkedFile(), -1);
  EXPECT_EQ(window.Grid().Current(1), "0") << "the open table is zero-filled and applied at once";
  EXPECT_EQ(host.applies, 1);
  browser.SelectFile(0);
  EXPECT_EQ(browser.MarkedFile(), 0);
  EXPECT_EQ(browser.CurveNames(), (std::vector<std::string>{"K 6", "K 8"}));
  EXPECT_EQ(browser.InfoLines(), (std::vector<std::string>{"Maker fuses", "K 6"}));
  EXPECT_FALSE(browser.OkEnabled());
  browser.ChooseCurve(1);
  EXPECT_TRUE(browser.OkEnabled());
  EXPECT_EQ(window.Grid().Current(1), "150") << "the last line first";
  EXPECT_EQ(window.Grid().Current(5), "190");
  EXPECT_EQ(Current(5), 190.0f);
  // A curve chosen in the browser gets code 5000, whereas a point table opened from a file gets 0.
  EXPECT_EQ(window.CurveCode(), 5000);
  EXPECT_EQ(host.codeCell, "5000");
  EXPECT_EQ(InfoLine(), CsvCurveDescription(browser.Files()[0], "K 8"));
  EXPECT_EQ(host.memo, InfoLine());

  // Hiding takes the file marker away, and so does another folder.
  browser.Hidden();
  EXPECT_EQ(browser.MarkedFile(), -1);
  EXPECT_EQ(browser.MarkedFolder(), 1);
  // Marks the file again, so that the change of folder has a marker to take away.
  browser.SelectFile(0);
  browser.SelectDirectory(0);
  EXPECT_EQ(browser.MarkedFolder(), 0);
  EXPECT_EQ(browser.MarkedFile(), -1);
}

TEST(CharGridKeys, LettersOtherThanTheExponentAreRefused) {
  for (char key : {'1', '.', ',', 'e', 'E', '+'}) EXPECT_TRUE(CharGridKeyAccepted(key)) << key;
  // The minus is refused too, so neither a negative value nor a negative exponent can be typed.
  for (char key : {'a', 'x', 'Z', '-'}) EXPECT_FALSE(CharGridKeyAccepted(key)) << key;
}

// A refused key is dropped and the rest of the typing kept; either separator becomes the
// program's as it is typed.
TEST(CharGridKeys, TypedTextKeepsTheAcceptedKeys) {
  // The separator is shared by the whole program, so it is saved here and put back at the end to
  // keep other tests unaffected.
  const char separator = GetDecimalSeparator();
  for (const char own : {'.', ','}) {
    SetDecimalSeparator(own);
    const std::string one5 = std::string("1") + own + "5";
    EXPECT_EQ(CharGridTypedText("1a5"), "15");
    EXPECT_EQ(CharGridTypedText("1.5"), one5);
    EXPECT_EQ(CharGridTypedText("1,5"), one5);
    EXPECT_EQ(CharGridTypedText("-2e3x"), "2e3");
    EXPECT_EQ(CharGridTypedText("abc"), "");
  }
  SetDecimalSeparator(separator);
}

}  // namespace
}  // namespace netprot
