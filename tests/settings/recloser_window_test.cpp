// The recloser window's rules: the curve codes and what the grid shows, the code picker,
// the information texts and Cancel, the curve points saved to a file, and binding only the
// relay the grid was filled from.

#include "settings/recloser_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../solver/solver_fixture.h"
#include "model/compact_number_text.h"
#include "model/editor_services.h"
#include "model/kind_windows.h"
#include "model/kinds/relays.h"
#include "model/number_text.h"
#include "protection/overcurrent/curve_catalogue.h"
#include "protection/overcurrent/recloser_curves.h"
#include "settings/recloser_codes.h"
#include "settings/recloser_procedures.h"
#include "settings/settings_equations.h"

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
  ~RecloserWindowTest() override { std::filesystem::remove_all(dir); }

  static std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  TComp& rc;
  TComp& ud;
  RecloserWindow window{diagram};
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "recloser_window_test";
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
  std::filesystem::create_directories(dir);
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

}  // namespace
}  // namespace netprot
