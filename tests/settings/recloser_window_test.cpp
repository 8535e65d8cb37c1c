// The recloser window's rules: the curve codes and what the grid shows, the code picker,
// the information texts and Cancel, the curve points saved to a file, binding only the
// relay the grid was filled from, and serving the user characteristics window of a
// user-defined relay's columns.

#include "settings/recloser_window.h"
#include "model/ports/relay_chart_port.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../solver/solver_fixture.h"
#include "../support/fakes.h"
#include "model/kinds/relays.h"
#include "model/ports/editor_services.h"
#include "model/text/compact_number_text.h"
#include "model/text/number_text.h"
#include "overcurrent/curve_catalogue.h"
#include "overcurrent/recloser_curves.h"
#include "settings/curve_file_browser.h"
#include "settings/fuse_picker.h"
#include "settings/recloser_codes.h"
#include "settings/recloser_procedures.h"
#include "settings/settings_equations.h"
#include "settings/settings_relay.h"
#include "settings/settings_windows.h"
#include "settings/user_characteristics.h"
#include "silent_ports.h"
#include "temp_folder.h"

namespace netprot {
namespace {

constexpr int kCurveRow = 2;

class RecloserWindowTest : public ::testing::Test, public testing::DiagramSketch {
 protected:
  RecloserWindowTest() : rc(At("RCrelay_d_img", "RC1", 1, 0, 0)), ud(At("UDrelay_d_img", "UD1", 1, 200, 0)) {
    diagram.Settings().paramWindowGroups = ParamWindowGroupBit(ParamWindowGroup::RecloserRelays) |
                                           ParamWindowGroupBit(ParamWindowGroup::UserDefinedRelays);
    RecloserStrtPro(rc);
    RecloserStrtPro(ud);
  }
  static std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  TComp& rc;
  TComp& ud;
  testing::SilentRelayChart chart;
  SettingsWindows settingsWindows{diagram};
  RecloserWindow window{diagram, settingsWindows, chart};
  const testing::TempFolder folder{"recloser_window_test"};
  const std::filesystem::path& dir = folder.path();
};

TEST(RecloserCurveCodes, CodesAndThePicture) {
  EXPECT_EQ(RecloserCurveCode(1), "101-A ");
  EXPECT_EQ(RecloserCurveCode(8), "111-8+");
  EXPECT_EQ(RecloserCurveCode(42), "010   ");
  for (int k : {0, 43, -1}) EXPECT_EQ(RecloserCurveCode(k), "   ") << k;
  struct Click {
    int x, y, code;
  };
  const Click clicks[] = {{0, 0, 1},  {31, 17, 1},    {32, 0, 2}, {191, 0, 6},
                          {0, 18, 7}, {160, 125, 42}, {0, 126, 0} /* below the seventh row */};
  for (const Click& c : clicks) EXPECT_EQ(RecloserCodeAt(c.x, c.y), c.code) << c.x << ", " << c.y;
  EXPECT_EQ(RecloserCodeOfText(" 12 "), 12);
  for (const char* text : {"", "0", "43", "1.5", "x1", "1 2"}) EXPECT_EQ(RecloserCodeOfText(text), 0) << text;
}

TEST_F(RecloserWindowTest, TheGridShowsCodesTitlesAndTheUserDefinedCurves) {
  rc.PutPar(1, 0.0f);   // column 1: no code (shown as 1)
  rc.PutPar(2, 43.0f);  // column 2: no such code
  rc.PutPar(3, 9.0f);
  RecloserMouseDw(rc);
  ASSERT_TRUE(window.Visible());
  EXPECT_EQ(window.Relay(), &rc);
  EXPECT_TRUE(window.SaveAsAvailable());
  EXPECT_EQ(window.DisplayText(1, kCurveRow), " 101-A ") << "a code of 0 is shown as 1";
  EXPECT_EQ(window.DisplayText(2, kCurveRow), "   ");
  EXPECT_EQ(window.DisplayText(3, kCurveRow), " 112-15");
  window.SelectCell(2, kCurveRow);
  EXPECT_EQ(window.OpenPicker(), SettingsPicker::None) << "no picker right after the window is filled";
  window.KeyPressedInGrid(false);
  window.SelectCell(2, kCurveRow);
  EXPECT_EQ(window.OpenPicker(), SettingsPicker::Curve);
  EXPECT_EQ(window.FramedCode(), 0) << "no frame for code 43";
  EXPECT_EQ(window.DisplayText(1, 1), "C1");
  EXPECT_EQ(window.DisplayText(4, 1), "C2");
  EXPECT_TRUE(window.FramedTitle(4, 9));
  EXPECT_EQ(window.DisplayText(0, 30), "  multiples of p.u. current");

  ud.PutPar(1, 5.0f);
  ud.PutPar(2, 5001.0f);
  RecloserMouseDw(ud);
  EXPECT_EQ(window.Relay(), &ud);
  EXPECT_FALSE(window.SaveAsAvailable());
  EXPECT_EQ(window.DisplayText(1, kCurveRow), " userdef");
  EXPECT_EQ(window.DisplayText(2, kCurveRow), " view|info");
  EXPECT_EQ(window.DisplayText(0, 30), "  relative current");
  window.SelectCell(1, kCurveRow);
  EXPECT_EQ(window.OpenPicker(), SettingsPicker::None) << "its table comes from the user characteristics";
}

TEST_F(RecloserWindowTest, ThePickerAppliesTheCodeAndKeepsTheWindow) {
  RecloserMouseDw(rc);
  window.SelectCell(4, kCurveRow);
  window.ChooseCurveCodeAt(40, 20);  // second column, second row: code 8
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(window.Grid().Text(4, kCurveRow), "8");
  EXPECT_EQ(rc.GetPar(4), 8.0f) << "applied at once";
  EXPECT_EQ(window.OpenPicker(), SettingsPicker::None) << "closed after the choice";
  window.SetCloseCodesAfterChoice(false);
  window.SelectCell(4, kCurveRow);
  window.ChooseCurveCodeAt(0, 126);
  EXPECT_EQ(window.Grid().Text(4, kCurveRow), "8") << "below the codes nothing";
  window.ChooseCurveCodeAt(0, 0);
  EXPECT_EQ(window.OpenPicker(), SettingsPicker::Curve) << "closed by hand";
  EXPECT_EQ(window.FramedCode(), 1);
  EXPECT_EQ(rc.GetPar(4), 1.0f);
}

// Cancel puts back the information texts the relay had when it was clicked.
TEST_F(RecloserWindowTest, CancelRestoresTheInformationTexts) {
  rc.ReplaceInfoLine(InfoLineIndex(2, 3), "before");
  rc.PutPar(RecloserRelayPar::ActiveGroup, 2.0f);
  RecloserMouseDw(rc);
  window.SelectCell(3, 4);
  window.SetInfoShown(true);
  EXPECT_EQ(window.InfoText(), "before");
  window.EditInfo("after");
  EXPECT_EQ(rc.GetInfoLine(InfoLineIndex(2, 3)), "after");
  window.Cancel();
  EXPECT_FALSE(window.Visible());
  EXPECT_FALSE(window.InfoShown());
  EXPECT_EQ(rc.GetInfoLine(InfoLineIndex(2, 3)), "before");
}

// "Save As" writes the 200 raw points of the column's curve: the multiple, two blanks, the
// time as "%7.4f". The built-in rows have no public data and write nothing.
TEST_F(RecloserWindowTest, SaveAsWritesTheCurvesPoints) {
  rc.PutPar(2, 1.0f);
  RecloserMouseDw(rc);
  window.SelectCell(2, 3);
  const std::filesystem::path file = dir / "rc.txt";
  EXPECT_FALSE(window.ChartPointLines().has_value());
  const FileWriteResult refused = window.SaveChartPoints(file);
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.error, kNoPublicCurveData);
  EXPECT_FALSE(std::filesystem::exists(file));

  std::string text = "axis 200 200\nrow 1 \"first \" times";
  for (int i = 1; i <= kRecloserPoints; ++i) text += " " + std::to_string(20.0 / i);
  text += "\n";
  const CurveDataFile data{"recloser.txt", text};
  CurveCatalogue catalogue = ReadCurveCatalogue(std::span(&data, 1));
  ASSERT_TRUE(catalogue.problems.empty()) << catalogue.problems.front();
  const CurveCatalogueReplacement replacement(std::move(catalogue));
  const std::optional<std::vector<std::string>> lines = window.ChartPointLines();
  ASSERT_TRUE(lines.has_value());
  ASSERT_EQ(lines->size(), 200u);
  EXPECT_EQ(lines->front(), "1  20.0000");
  EXPECT_EQ(lines->back(), "200   0.1000");
  EXPECT_EQ((*lines)[99], FloatToText6(RecloserAxisMultiple(100)) + "  " + FormatFixed(0.2, 7, 4));
  ASSERT_TRUE(window.SaveChartPoints(file).ok);
  const std::string bytes = FileBytes(file);
  EXPECT_EQ(bytes.substr(0, 12), "1  20.0000\r\n");
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 200);
  EXPECT_EQ(RecloserRowName(1), "first ") << "the replacement is the catalogue while it lives";
}

// A relay read or pasted while the window shows another leaves the window on the relay it
// was filled from: Apply stores only there, and a removed relay is let go.
TEST_F(RecloserWindowTest, AReadOrPastedRelayDoesNotTakeTheWindow) {
  RecloserMouseDw(rc);
  window.EditCell(1, 3, "250");
  TComp& pasted = At("RCrelay_d_img", "RC2", 1, 400, 0);
  RecloserStrtPro(pasted);
  EXPECT_EQ(window.Relay(), &rc);
  window.Apply();
  EXPECT_EQ(rc.GetPar(7), 250.0f);
  EXPECT_EQ(pasted.GetPar(7), 0.0f);
  EXPECT_EQ(pasted.GetParOfParGroup(7, 1), 0.0f);

  diagram.Events().componentRemoved.Notify(rc);
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(window.Relay(), nullptr);
  window.EditCell(1, 3, "99");
  window.Apply();
  window.Ok();
  EXPECT_EQ(pasted.GetPar(7), 0.0f) << "the window holds no relay to store into";
}

// The characteristics window on the screen: its rules, shown or hidden.
class CharacteristicsOnScreen final : public UserCharacteristicsPort, public UserCharacteristicsView {
 public:
  explicit CharacteristicsOnScreen(UserCharacteristics& rules) : rules_(rules) { rules_.SetView(this); }
  ~CharacteristicsOnScreen() override { rules_.SetView(nullptr); }
  bool Visible() const override { return visible; }
  void OpenForColumn(TComp& relay, int c, std::string_view columnCaption) override {
    rules_.OpenForColumn(relay, c);
    caption = columnCaption;
    visible = true;
  }
  void Ok() override { rules_.Ok(); }
  void HideAll() override { visible = false; }
  void InfoTextChanged(std::string_view text) override { infoText = text; }
  void HideWindow() override { visible = false; }
  void Changed() override {}
  void HideFuseGroupPanel() override {}
  void HideCurveBrowser() override {}

  bool visible = false;
  std::string caption;
  std::string infoText;

 private:
  UserCharacteristics& rules_;
};

// The recloser window serving the user characteristics window of a user-defined relay.
class RecloserCharacteristicsTest : public RecloserWindowTest {
 protected:
  RecloserCharacteristicsTest() {
    characteristics.SetHost(&window);
    window.SetCharacteristicsWindow(&onScreen);
  }
  ~RecloserCharacteristicsTest() override { window.SetCharacteristicsWindow(nullptr); }
  float Current(int c, int point) const { return ud.GetPar(UserCurveTableSlot(c) + 2 * point - 2); }
  float Time(int c, int point) const { return ud.GetPar(UserCurveTableSlot(c) + 2 * point - 1); }
  // Column c's table opened with three typed points.
  void OpenWithPoints(int c) {
    RecloserMouseDw(ud);
    window.PointerMovedOverGrid();
    window.SelectCell(c, kCurveRow);
    PointTable& grid = characteristics.Grid();
    grid.SetPoint(1, "2", "40");
    grid.SetPoint(2, "5", "8");
    grid.SetPoint(3, "20", "0,5");
  }

  testing::RecordingDialogs dialogs;
  UserCharacteristics characteristics{dialogs};
  CharacteristicsOnScreen onScreen{characteristics};
};

// The curve cell of a user-defined column opens that column's table under its caption;
// other cells, and a recloser's curve cells, do not.
TEST_F(RecloserCharacteristicsTest, TheCurveCellOfAUserDefinedColumnOpensItsTable) {
  ud.PutPar(UserCurveTableSlot(4), 3.0f);
  ud.PutPar(UserCurveTableSlot(4) + 1, 12.0f);
  RecloserMouseDw(ud);
  window.SelectCell(4, kCurveRow);
  EXPECT_FALSE(onScreen.visible) << "not right after the window is filled";
  window.PointerMovedOverGrid();
  window.SelectCell(4, 5);
  EXPECT_FALSE(onScreen.visible);
  window.SelectCell(4, kCurveRow);
  ASSERT_TRUE(onScreen.visible);
  EXPECT_EQ(onScreen.caption, "51G C2");
  EXPECT_EQ(characteristics.Table(), 4);
  EXPECT_EQ(characteristics.Grid().Current(1), "3");
  EXPECT_EQ(characteristics.Grid().Time(1), "12");
  const std::pair<int, const char*> captions[] = {{1, "51P C1"}, {2, "51P C2"}, {5, "51Q C1"}, {6, "51Q C2"}};
  for (const auto& [column, caption] : captions) EXPECT_EQ(RecloserWindow::ColumnCaption(column), caption);

  window.Dismiss();
  EXPECT_FALSE(onScreen.visible) << "closed with the recloser window";
  RecloserMouseDw(rc);
  window.PointerMovedOverGrid();
  window.SelectCell(1, kCurveRow);
  EXPECT_FALSE(onScreen.visible);
  EXPECT_EQ(window.OpenPicker(), SettingsPicker::Curve);
}

// "apply" stores the table and its marked point, names the catalogue curve in the code cell
// and applies the recloser window, whose write-back leaves the table as it is.
TEST_F(RecloserCharacteristicsTest, AnotherRelayShownClosesTheOpenTable) {
  OpenWithPoints(3);
  ASSERT_TRUE(onScreen.visible);
  RecloserMouseDw(rc);
  window.PointerMovedOverGrid();
  EXPECT_FALSE(onScreen.visible) << "the first relay's table cannot be applied to the second";
}

TEST_F(RecloserCharacteristicsTest, ApplyStoresTheTableAndTheCatalogueCode) {
  OpenWithPoints(3);
  characteristics.SetFuseCode(3006);
  characteristics.Apply();
  EXPECT_EQ(Current(3, 2), 5.0f);
  EXPECT_EQ(Time(3, 3), 0.5f);
  EXPECT_EQ(ud.GetPar(UserCurveMarkedPointSlot(3)), 3.0f);
  EXPECT_EQ(window.Grid().Text(3, kCurveRow), "3006");
  EXPECT_EQ(ud.GetPar(3), 3006.0f) << "the recloser window applied";
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(window.DisplayText(3, kCurveRow), " " + FuseCode("3006"));
  EXPECT_TRUE(window.CatalogueCurveCell(3, kCurveRow));
  EXPECT_FALSE(window.CatalogueCurveCell(1, kCurveRow));
  EXPECT_EQ(window.DisplayText(1, kCurveRow), " userdef");

  window.Ok();
  EXPECT_FALSE(onScreen.visible);
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(Current(3, 3), 20.0f) << "the recloser's OK keeps the table";
}

// "cancel" after applies puts back the table, the code cell and the information text the
// column had when its cell was selected, and stores them.
TEST_F(RecloserCharacteristicsTest, CancelPutsBackTheTableTheCodeAndTheInformation) {
  ud.PutPar(2, 7.0f);
  ud.PutPar(UserCurveTableSlot(2), 4.0f);
  ud.PutPar(UserCurveTableSlot(2) + 1, 9.0f);
  ud.ReplaceInfoLine(InfoLineIndex(1, 2), "as bought");
  OpenWithPoints(2);
  characteristics.SetFuseCode(1002);
  characteristics.EditCurveInfoLine("fuse 2");
  EXPECT_EQ(window.InfoText(), "fuse 2") << "the recloser window's information follows";
  characteristics.Apply();
  ASSERT_EQ(ud.GetPar(2), 1002.0f);
  characteristics.Cancel();
  EXPECT_FALSE(onScreen.visible);
  EXPECT_EQ(Current(2, 1), 4.0f);
  EXPECT_EQ(Time(2, 1), 9.0f);
  EXPECT_EQ(Current(2, 2), 0.0f);
  EXPECT_EQ(window.Grid().Text(2, kCurveRow), "7");
  EXPECT_EQ(ud.GetPar(2), 7.0f) << "applied";
  EXPECT_EQ(ud.GetInfoLine(InfoLineIndex(1, 2)), "as bought");
  EXPECT_TRUE(window.Visible());
}

// The curve-file browser's "cancel" puts back the table as "file.." found it, with what the
// user typed and applied since the window opened, whatever was chosen in the browser; the
// window stays. The window's own cancel still goes back to the table it was opened with.
TEST_F(RecloserCharacteristicsTest, TheBrowsersCancelPutsBackTheTableAsFileFoundIt) {
  std::filesystem::create_directories(dir / "fuses");
  {
    std::ofstream csv(dir / "fuses" / "maker.csv");
    csv << "Maker fuses;\r\nK 6;;\r\nCurrent;Time\r\n300;2\r\n30;200\r\n";
  }
  ud.PutPar(2, 7.0f);
  ud.PutPar(UserCurveTableSlot(2), 4.0f);
  ud.PutPar(UserCurveTableSlot(2) + 1, 9.0f);
  ud.ReplaceInfoLine(InfoLineIndex(1, 2), "as bought");
  struct Browsing {
    const char* what;
    int folder;  // -1: none chosen
    int file;
    int curve;
  };
  const Browsing browsings[] = {
      {"nothing chosen", -1, -1, -1}, {"a folder chosen", 1, -1, -1}, {"a folder, a file and a curve chosen", 1, 0, 0}};
  for (const Browsing& b : browsings) {
    SCOPED_TRACE(b.what);
    RecloserMouseDw(ud);
    window.PointerMovedOverGrid();
    window.SelectCell(2, kCurveRow);
    characteristics.Grid().SetPoint(1, "100", "10");
    characteristics.Grid().SetPoint(2, "1000", "1");
    characteristics.EditCurveInfoLine("typed");
    characteristics.Apply();
    characteristics.Grid().SetPoint(3, "5000", "");  // typed, not applied
    CurveFileBrowser browser(characteristics, dir);
    browser.Open();
    if (b.folder >= 0) browser.SelectDirectory(b.folder);
    if (b.file >= 0) browser.SelectFile(b.file);
    if (b.curve >= 0) {
      browser.ChooseCurve(b.curve);
      ASSERT_EQ(Current(2, 1), 30.0f);
      ASSERT_EQ(window.Grid().Text(2, kCurveRow), "5000");
    }
    browser.Open();  // "file.." pressed again while the browser shows
    browser.Cancel();
    EXPECT_FALSE(browser.IsOpen());
    EXPECT_TRUE(onScreen.visible) << "the window stays";
    EXPECT_EQ(Current(2, 1), 100.0f);
    EXPECT_EQ(Time(2, 1), 10.0f);
    EXPECT_EQ(Current(2, 2), 1000.0f);
    EXPECT_EQ(Time(2, 2), 1.0f);
    EXPECT_EQ(Current(2, 3), 0.0f);
    EXPECT_EQ(ud.GetPar(UserCurveMarkedPointSlot(2)), 2.0f);
    EXPECT_EQ(ud.GetUserCurveText(1, 2), "100 10 1000 1 ");
    EXPECT_EQ(characteristics.Grid().Current(1), "100");
    EXPECT_EQ(characteristics.Grid().Current(3), "5000") << "the grid as it showed";
    EXPECT_EQ(window.Grid().Text(2, kCurveRow), "7");
    EXPECT_EQ(ud.GetPar(2), 7.0f) << "applied";
    EXPECT_EQ(ud.GetInfoLine(InfoLineIndex(1, 2)), "typed");

    characteristics.Cancel();
    EXPECT_FALSE(onScreen.visible);
    EXPECT_EQ(Current(2, 1), 4.0f) << "as the window was opened";
    EXPECT_EQ(Current(2, 2), 0.0f);
    EXPECT_EQ(ud.GetInfoLine(InfoLineIndex(1, 2)), "as bought");
  }

  // The table opened anew for another column since: the browser's cancel leaves it.
  RecloserMouseDw(ud);
  window.PointerMovedOverGrid();
  window.SelectCell(2, kCurveRow);
  CurveFileBrowser browser(characteristics, dir);
  browser.Open();
  browser.SelectDirectory(1);
  ASSERT_EQ(Current(2, 1), 0.0f);
  ud.PutPar(UserCurveTableSlot(3), 6.0f);
  window.SelectCell(3, kCurveRow);
  browser.Cancel();
  EXPECT_EQ(Current(3, 1), 6.0f);
  EXPECT_EQ(characteristics.Grid().Current(1), "6");
}

// "<" and ">" run the table's OK first: its points become the group's curve text, so they
// come back with the group.
TEST_F(RecloserCharacteristicsTest, GroupStepsRunTheTablesOkFirst) {
  struct Step {
    int column;
    void (RecloserWindow::*step)();
    void (RecloserWindow::*back)();
  };
  const Step steps[] = {{1, &RecloserWindow::NextGroup, &RecloserWindow::PreviousGroup},
                        {2, &RecloserWindow::PreviousGroup, &RecloserWindow::NextGroup}};
  for (const Step& s : steps) {
    OpenWithPoints(s.column);
    const int group = window.ShownGroup();
    (window.*s.step)();
    EXPECT_FALSE(onScreen.visible) << s.column;
    EXPECT_NE(window.ShownGroup(), group) << s.column;
    EXPECT_EQ(Current(s.column, 2), 0.0f) << "the other group has no curve";
    (window.*s.back)();
    EXPECT_EQ(Current(s.column, 2), 5.0f) << s.column;
    window.Dismiss();
  }
}

// While the table is open the recloser window does not store on losing the focus; Cancel
// closes the table too.
TEST_F(RecloserCharacteristicsTest, TheOpenTableKeepsTheGridFromStoringOnLeaving) {
  OpenWithPoints(5);
  window.Deactivate();
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(window.Relay(), &ud) << "the grid is still bound";
  window.Cancel();
  EXPECT_FALSE(onScreen.visible);
  EXPECT_FALSE(window.Visible());
}

// The information text typed in the recloser window reaches the table's information editor
// for user-defined relays only.
TEST_F(RecloserCharacteristicsTest, TypedInformationIsCopiedToTheTablesEditor) {
  RecloserMouseDw(rc);
  window.PointerMovedOverGrid();
  window.SelectCell(2, 4);
  window.EditInfo("recloser note");
  EXPECT_EQ(onScreen.infoText, "");
  window.Dismiss();
  RecloserMouseDw(ud);
  window.PointerMovedOverGrid();
  window.SelectCell(2, 4);
  window.EditInfo("curve of the maker");
  EXPECT_EQ(onScreen.infoText, "curve of the maker");
  EXPECT_EQ(characteristics.CurveInfoLine(), "curve of the maker");
}

}  // namespace
}  // namespace netprot
