// The PGQ window's rules: binding a clicked relay, what the grid shows, the pickers, the
// write-back on its buttons and on leaving, and the curve points saved to a file.

#include "settings/pgq_window.h"
#include "settings/settings_grid_parts.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "../solver/solver_fixture.h"
#include "model/diagram/group_conditions.h"
#include "model/kinds/relays.h"
#include "model/ports/editor_services.h"
#include "model/ports/relay_chart_port.h"
#include "model/text/number_text.h"
#include "model/types/type_help_note.h"
#include "settings/chart_points_file.h"
#include "settings/condition_window.h"
#include "settings/pgq_procedures.h"
#include "settings/relay_group_switching.h"
#include "settings/settings_windows.h"
#include "silent_ports.h"
#include "silent_views.h"
#include "temp_folder.h"

namespace netprot {
namespace {

class HelpView final : public testing::SilentPgqView {
 public:
  bool HelpWindowShown() const override { return help; }
  void SetShown(bool shown) override { shownCalls.push_back(shown); }
  bool help = false;
  std::vector<bool> shownCalls;
};

class PanelEditor final : public EditorServices {
 public:
  void Deactivate() override {}
  void HideParamPanel() override { ++hidden; }
  void DeleteKey() override {}
  void OpenAsClicked(TComp& /*component*/) override {}
  int hidden = 0;
};

// A chart whose time axis starts where the test puts it.
class AxisChart final : public testing::SilentRelayChart {
 public:
  int CurveTimeBottomExponent() const override { return bottom; }
  int bottom = kDefaultCurveTimeBottomExponent;
};

class PgqWindowTest : public ::testing::Test, public testing::DiagramSketch {
 protected:
  PgqWindowTest() : pgq(At("PGQrelay_d_img", "P1", 1, 0, 0)), em(At("EMrelay_d_img", "E1", 1, 200, 0)) {
    diagram.Settings().paramWindowGroups = ParamWindowGroupBit(ParamWindowGroup::PgqRelays) |
                                           ParamWindowGroupBit(ParamWindowGroup::ElectromechanicalRelays);
    window.SetView(&view);
  }
  static std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  TComp& pgq;
  TComp& em;
  HelpView view;
  AxisChart chart;
  SettingsWindows settingsWindows{diagram};
  PgqWindow window{diagram, settingsWindows, chart};
  const testing::TempFolder folder{"pgq_window_test"};
  const std::filesystem::path& dir = folder.path();
};

TEST_F(PgqWindowTest, AClickedRelayIsShownWithItsNames) {
  EXPECT_EQ(settingsWindows.pgq, &window);
  pgq.PutPar(6, 10.0f);  // Q: curve 10 of group 1
  PQRelayMouseDw(pgq);   // through the type procedure
  ASSERT_TRUE(window.Visible());
  EXPECT_EQ(window.Relay(), &pgq);
  EXPECT_EQ(window.Caption(), "  P1");
  EXPECT_EQ(window.GroupCaption(), "group  1");
  EXPECT_EQ(window.DisplayText(0, 3), "  Set current   [A, prim]") << "no CT: primary amperes";
  EXPECT_EQ(window.DisplayText(0, 9), "Definite Time Element (50)");
  EXPECT_EQ(window.DisplayText(1, 0), "51P ");
  EXPECT_EQ(window.DisplayText(3, 0), "51Q(3*I  )");
  EXPECT_EQ(window.SubscriptAfter(3, 0), "51Q(3*I");
  EXPECT_TRUE(window.TitleRow(18));
  EXPECT_EQ(window.DisplayText(2, 9), "50G");
  // A new relay: group 1 (IEC), curve 1, colour 1, no test.
  EXPECT_EQ(window.DisplayText(1, 1), "IEC");
  EXPECT_EQ(window.DisplayText(1, 2), "standard");
  EXPECT_EQ(window.DisplayText(1, 25), "1");
  EXPECT_EQ(window.CellColour(1, 25), 1);
  EXPECT_EQ(window.DisplayText(1, 27), "no test");
  EXPECT_EQ(window.DisplayText(3, 2), "?");
  EXPECT_EQ(window.Grid().Text(1, 29), "") << "the time and multiples of the last test go";
  EXPECT_EQ(window.Grid().Text(1, 30), "");
  EXPECT_TRUE(window.Grey(2, 5));
  EXPECT_TRUE(window.Grey(3, 21)) << "the line impedance follows column 1";
  EXPECT_FALSE(window.Editable(1, 1)) << "chosen with the picker";
  EXPECT_TRUE(window.Editable(1, 3));

  diagram.Events().componentRemoved.Notify(pgq);
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(window.Relay(), nullptr);
}

TEST_F(PgqWindowTest, WithoutItsBoxTheWindowStaysClosedAndBindsNothing) {
  diagram.Settings().paramWindowGroups = ParamWindowGroupBit(ParamWindowGroup::PgqRelays);
  window.RelayClicked(em);
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(window.Relay(), nullptr);
  window.Apply();  // nothing to store into
  EXPECT_EQ(em.GetPar(1), 0.0f);
  pgq.ChangeInUseState();
  window.RelayClicked(pgq);
  EXPECT_FALSE(window.Visible()) << "a relay out of use is not shown";
  // The window's grid is a PGQ grid: a recloser relay is never bound to it.
  diagram.Settings().paramWindowGroups = ~0u;
  window.RelayClicked(At("RCrelay_d_img", "RC", 1, 400, 0));
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(window.Relay(), nullptr);
}

// A relay placed from the palette is prepared and shown at once, whatever the box; one read
// or pasted is only prepared.
TEST_F(PgqWindowTest, APlacedRelayIsShownAtOnce) {
  diagram.Settings().paramWindowGroups = 0;
  PQRelayStrtPro(em);
  EXPECT_FALSE(window.Visible()) << "not placed from the palette";
  ASSERT_NE(em.GetpList(), nullptr) << "prepared all the same";
  diagram.Editing().paletteDrop = true;
  PQRelayStrtPro(pgq);
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(window.Relay(), &pgq);
  EXPECT_EQ(window.DisplayText(1, 1), "IEC");
}

TEST_F(PgqWindowTest, PickersSetGroupCurveColourAndShow) {
  window.RelayClicked(pgq);
  window.PointerMovedOverGrid();
  window.SelectCell(3, 1);
  ASSERT_EQ(window.OpenPicker(), PgqPicker::Group);
  const std::vector<std::string> groups = window.PickerTexts();
  ASSERT_EQ(groups.size(), 12u);
  EXPECT_EQ(groups[6], "IEEE C37.112(variant 1)");
  window.ChoosePickerLine(2);
  EXPECT_EQ(window.OpenPicker(), PgqPicker::None);
  EXPECT_EQ(window.Grid().Text(3, 1), "3");
  EXPECT_EQ(window.DisplayText(3, 1), "ABB");

  window.SelectCell(3, 2);
  ASSERT_EQ(window.OpenPicker(), PgqPicker::Curve);
  EXPECT_EQ(window.PickerTexts().size(), 9u) << "group 3 has nine curves";
  window.ChoosePickerLine(8);
  EXPECT_EQ(window.DisplayText(3, 2), "recl. #8");
  window.SelectCell(1, 2);
  EXPECT_EQ(window.PickerTexts().front(), "standard inv.");
  window.ClosePicker();

  window.SelectCell(2, 25);
  ASSERT_EQ(window.OpenPicker(), PgqPicker::Colour);
  window.ChoosePickerLine(9);
  EXPECT_EQ(window.Grid().Text(2, 25), "10");
  EXPECT_EQ(window.CellColour(2, 25), 10);

  // The show picker applies at once and leaves the window open.
  window.SelectCell(2, 23);
  ASSERT_EQ(window.OpenPicker(), PgqPicker::Show);
  EXPECT_EQ(window.PickerTexts(),
            (std::vector<std::string>{"hide", "show complete", "only inv.time", "only def.time"}));
  window.ChoosePickerLine(2);
  EXPECT_EQ(window.DisplayText(2, 27), "inv.time");
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(pgq.GetPar(CellParameterNumber(PgqSettingsLayout(), 2, 23)), 2.0f);
  EXPECT_EQ(pgq.GetPar(CellParameterNumber(PgqSettingsLayout(), 3, 1)), 3.0f) << "the whole grid is stored";
}

TEST_F(PgqWindowTest, ElectromechanicalNamesAndPickers) {
  window.RelayClicked(em);
  ASSERT_TRUE(window.Visible());
  EXPECT_EQ(window.DisplayText(1, 1), "Gen. El.");
  EXPECT_EQ(window.DisplayText(1, 2), "IAC 11");
  EXPECT_FALSE(window.Editable(1, 6)) << "the dial is set with the spin button";
  window.PointerMovedOverGrid();
  window.SelectCell(1, 1);
  EXPECT_EQ(window.PickerTexts(),
            (std::vector<std::string>{"General Electr.", "Mitsubishi", "Westinghouse", "English Electr."}));
  window.ChoosePickerLine(1);
  window.SelectCell(1, 2);
  EXPECT_EQ(window.PickerTexts(), (std::vector<std::string>{"CO-9M "}));
  window.ChoosePickerLine(0);
  EXPECT_EQ(window.DisplayText(1, 2), "CO-9M ");
  EXPECT_EQ(window.DisplayText(1, 1), "Mitsub.");
}

// The dial of an electromechanical element steps through its maker's settings and stays
// inside them: Westinghouse 0.5 .. 11 in steps of 0.5.
TEST_F(PgqWindowTest, DialSpinStaysInsideTheMakersSettings) {
  em.PutPar(1, 3.0f);    // P: Westinghouse
  em.PutPar(16, 10.5f);  // dial
  window.RelayClicked(em);
  window.SelectCell(1, 6);
  ASSERT_TRUE(window.DialSpinShown());
  window.StepTimeDial(+1);
  EXPECT_EQ(window.Grid().Text(1, 6), "11.00");
  window.StepTimeDial(+1);
  EXPECT_EQ(window.Grid().Text(1, 6), "11.00") << "the highest dial stays";
  window.StepTimeDial(-1);
  EXPECT_EQ(window.Grid().Text(1, 6), "10.50");
  window.SelectCell(2, 6);  // G: maker 1 (steps of 0.5 from 0.5), dial 0
  window.StepTimeDial(-1);
  EXPECT_EQ(window.Grid().Text(2, 6), "0.50");
  window.SetTextsShown(true);
  EXPECT_FALSE(window.DialSpinShown()) << "not over the texts";
  window.SetTextsShown(false);
  EXPECT_TRUE(window.DialSpinShown());
  window.SelectCell(2, 3);
  EXPECT_FALSE(window.DialSpinShown());
}

// A red "?" stands on the dial of an electromechanical element whose maker, model and dial
// are numbers the curves do not take as they stand (another model or dial step is used).
TEST_F(PgqWindowTest, ADialTheCurvesDoNotTakeIsQueried) {
  em.PutPar(1, 3.0f);  // P: Westinghouse, model 1, dial 10.5 on a step
  em.PutPar(16, 10.5f);
  em.PutPar(2, 2.0f);  // G: Mitsubishi has one model, not 3
  em.PutPar(5, 3.0f);
  em.PutPar(17, 1.0f);
  em.PutPar(18, 1.2f);  // Q: General Electric, dial between its steps
  window.RelayClicked(em);
  EXPECT_FALSE(window.QueryMark(1, 6));
  EXPECT_TRUE(window.QueryMark(2, 6));
  EXPECT_TRUE(window.QueryMark(3, 6));
  EXPECT_FALSE(window.QueryMark(3, 2)) << "the dial cell only";
  window.SelectCell(3, 6);
  window.StepTimeDial(+1);
  EXPECT_FALSE(window.QueryMark(3, 6)) << "the spin puts the dial on a step";
  window.RelayClicked(pgq);
  EXPECT_FALSE(window.QueryMark(1, 6)) << "PGQ relays have a time multiplier";
}

// Showing a relay empties the test time and multiples of the first three columns; the
// relay keeps its stored test time, and the write-back neither marks the empty cells nor
// changes it.
TEST_F(PgqWindowTest, ShowingEmptiesTheTestTime) {
  pgq.PutPar(85, 0.7f);  // the test time of P
  window.RelayClicked(pgq);
  for (int column = 1; column <= 3; ++column) {
    EXPECT_EQ(window.Grid().Text(column, 29), "") << column;
    EXPECT_EQ(window.Grid().Text(column, 30), "") << column;
  }
  window.Apply();
  EXPECT_FALSE(window.Marked(1, 29));
  EXPECT_EQ(pgq.GetPar(85), 0.7f);
  EXPECT_EQ(pgq.GetParOfParGroup(85, 1), 0.0f) << "the group keeps what it held";
  window.EditCell(1, 29, "x");
  window.Apply();
  EXPECT_TRUE(window.Marked(1, 29)) << "a typed text that is no number is marked";
  window.EditCell(1, 29, "1.5");
  window.Ok();
  EXPECT_EQ(pgq.GetPar(85), 1.5f);
}

TEST_F(PgqWindowTest, ButtonsWriteBack) {
  PanelEditor editor;
  window.SetEditor(editor);
  pgq.PutPar(7, 100.0f);  // set current of P
  window.RelayClicked(pgq);
  EXPECT_TRUE(window.EditCell(1, 3, "2;00"));
  EXPECT_EQ(window.Grid().Text(1, 3), "200") << "';' separates fields of the stored lines";
  window.Apply();
  EXPECT_TRUE(window.Visible()) << "Apply keeps the window";
  EXPECT_EQ(pgq.GetPar(7), 200.0f);
  EXPECT_EQ(editor.hidden, 0) << "and the diagram's edit panel";

  EXPECT_TRUE(window.EditCell(1, 21, "4.5"));
  EXPECT_EQ(window.Grid().Text(3, 21), "4.5") << "the line impedance goes into every column";
  EXPECT_FALSE(window.EditCell(2, 21, "7")) << "only in the first";
  EXPECT_TRUE(window.EditCell(1, 3, "300"));
  window.Cancel();
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(window.Relay(), nullptr);
  EXPECT_EQ(editor.hidden, 1);
  EXPECT_EQ(pgq.GetPar(7), 100.0f) << "Cancel stores the texts the grid was filled with, before Apply too";
  EXPECT_EQ(pgq.GetPar(61), 0.0f);

  window.RelayClicked(pgq);
  EXPECT_EQ(window.Grid().Text(1, 3), "100");
  window.EditCell(1, 3, "250");
  window.Ok();
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(pgq.GetPar(7), 250.0f);
  EXPECT_EQ(pgq.GetParOfParGroup(7, 1), 250.0f);
  EXPECT_EQ(editor.hidden, 2);
}

TEST_F(PgqWindowTest, GroupsKeepTheirEdits) {
  window.RelayClicked(pgq);
  window.EditCell(2, 3, "12.5");
  window.NextGroup();
  EXPECT_EQ(window.GroupCaption(), "GROUP 2");
  EXPECT_EQ(window.Grid().Text(2, 3), "0");
  window.PreviousGroup();
  EXPECT_EQ(window.GroupCaption(), "group 1");
  EXPECT_EQ(window.Grid().Text(2, 3), "12.5");
  EXPECT_EQ(pgq.GetPar(8), 12.5f);
  EXPECT_FALSE(window.AutoModeWarningShown()) << "manual mode";

  // Automatic mode: a group chosen by hand is said to return, and returns on leaving.
  window.ToggleAutomatic();
  EXPECT_EQ(window.AutoManCaption(), "A");
  EXPECT_EQ(pgq.GetPar(static_cast<int>(PgqRelayPar::Automatic)), 1.0f);
  window.NextGroup();
  EXPECT_TRUE(window.AutoModeWarningShown());
  window.HideAutoModeWarning();
  EXPECT_FALSE(window.AutoModeWarningShown());
  window.NextGroup();
  window.Ok();
  EXPECT_FALSE(window.AutoModeWarningShown());
  EXPECT_EQ(pgq.GetPar(static_cast<int>(PgqRelayPar::ActiveGroup)), 1.0f) << "the group the window was shown with";
}

// A click on the free diagram puts the help note of the shown relay's type away.
TEST(PgqWindowHelpNote, AClickOnTheFreeDiagramHidesIt) {
  testing::DiagramSketch sketch({}, testing::TitleOnlyHelpNotes());
  TComp& relay = sketch.At("PGQrelay_d_img", "P1", 1, 0, 0);
  sketch.diagram.Settings().paramWindowGroups = ParamWindowGroupBit(ParamWindowGroup::PgqRelays);
  testing::SilentRelayChart chart;
  SettingsWindows windows{sketch.diagram};
  PgqWindow window{sketch.diagram, windows, chart};
  window.RelayClicked(relay);
  ASSERT_EQ(window.Relay(), &relay);
  ShowTypeHelpNote(sketch.diagram, &relay, kSettingsHelpNoteBounds);
  ASSERT_TRUE(TypeHelpNoteShown(&relay));
  sketch.diagram.Events().freeAreaClicked.Notify();
  EXPECT_FALSE(TypeHelpNoteShown(&relay));
}

// Leaving the window for the help window stores nothing; leaving it otherwise stores the
// grid and hides the window.
TEST_F(PgqWindowTest, LeavingForTheHelpWindowWritesNothing) {
  window.RelayClicked(pgq);
  window.EditCell(1, 3, "40");
  view.help = true;
  diagram.SetModified(false);
  window.Deactivate();
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(pgq.GetPar(7), 0.0f);
  EXPECT_EQ(pgq.GetParOfParGroup(7, 1), 0.0f);
  EXPECT_EQ(pgq.GetPar(static_cast<int>(PgqRelayPar::ActiveGroup)), 0.0f);
  EXPECT_FALSE(diagram.Modified());
  view.help = false;
  window.Deactivate();
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(pgq.GetPar(7), 40.0f);
  EXPECT_TRUE(diagram.Modified());
}

// The condition window serves the relay shown; while it is visible, leaving the PGQ
// window for it writes nothing back. Groups loaded by the conditions refill the window.
TEST_F(PgqWindowTest, TheConditionWindowHoldsTheWriteBack) {
  ConditionWindow conditions(diagram, settingsWindows);
  window.RelayClicked(pgq);
  EXPECT_EQ(conditions.GetConditionRelay(), &pgq);
  window.EditCell(1, 3, "40");
  OpenConditionWindow(settingsWindows, 2);
  window.Deactivate();
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(pgq.GetPar(7), 0.0f);
  conditions.Ok();
  window.Apply();
  EXPECT_EQ(pgq.GetPar(7), 40.0f);

  // Group 2 chosen by an open breaker: the grid shows group 2's values, its caption too.
  pgq.PutParOfParGroup(7, 2, 75.0f);
  pgq.PutPar(PgqRelayPar::Automatic, 1.0f);
  TComp& breaker = At("Switch_d_img", "Q1", 1, 400, 400);
  breaker.SetTypeText("Breaker");
  GetGroupChanger(pgq).AddBreaker(breaker, 1, 2, false, true);
  ApplyAllRelayGroups(diagram);
  EXPECT_EQ(pgq.GetPar(7), 75.0f);
  EXPECT_EQ(window.Grid().Text(1, 3), "75");
  EXPECT_EQ(window.ShownGroup(), 2);
  // Leaving in automatic mode returns to the group the conditions chose, not the one shown
  // before.
  window.Ok();
  EXPECT_EQ(pgq.GetPar(PgqRelayPar::ActiveGroup), 2.0f);
}

TEST_F(PgqWindowTest, ATimeMultiplierWarningKeepsTheWindow) {
  window.RelayClicked(pgq);
  window.EditCell(1, 6, "150");
  window.Ok();
  ASSERT_TRUE(window.Warning().raised);
  EXPECT_EQ(window.Warning().first, "Warning, time multiplier must be");
  EXPECT_EQ(window.Warning().second, "between 0.01 and 100.00 in 51P");
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(pgq.GetPar(16), 150.0f) << "stored all the same";
  window.KeepAfterWarning();
  EXPECT_TRUE(window.Visible());
  window.EditCell(1, 6, "200");
  window.Ok();
  window.CloseAfterWarning();
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(window.Relay(), nullptr);
  // An electromechanical relay's dial is not checked against the PGQ families.
  em.PutPar(16, 150.0f);
  window.RelayClicked(em);
  window.Ok();
  EXPECT_FALSE(window.Warning().raised);
}

// "Save As": the chart's own points of the selected element's curve for unit set current
// up to its max current, sampled by time from the chart's time axis bottom to the curve's
// longest time (5000 s at the set current, 4999.998 in single precision), the last point
// first: "%8.3f", two blanks, "%8.3f", CR LF.
TEST_F(PgqWindowTest, SaveAsWritesTheChartsCurvePointsLastFirst) {
  pgq.PutPar(5, 2.0f);    // G: IEC very inverse, t = 13.5 / (I - 1)
  pgq.PutPar(8, 0.0f);    // set current 0: the curve is saved for unit set current
  pgq.PutPar(17, 0.3f);   // B, not used for the file
  pgq.PutPar(56, 20.0f);  // max current
  window.RelayClicked(pgq);
  window.SelectCell(2, 3);
  const auto numbers = [](const std::string& line) {
    return std::pair{std::stof(line.substr(0, 8)), std::stof(line.substr(10, 8))};
  };
  // The axis from 0.01 s: 13.5 / 19 s at 20 A lies at sample 20 of 60 (its time there is
  // 10^(-2 + 20 (log 5000 + 2) / 60) = 0.794 s).
  const std::optional<std::vector<std::string>> lines = window.ChartPointLines();
  ASSERT_TRUE(lines.has_value());
  ASSERT_EQ(lines->size(), 41u);
  EXPECT_EQ(lines->front(), "   1.003  4999.998");
  EXPECT_EQ(lines->back(), "  18.009     0.794");
  for (const std::string& line : *lines) {
    const auto [current, time] = numbers(line);
    EXPECT_NEAR(current, 1.0f + 13.5f / time, 0.001f + 0.0006f * 13.5f / (time * time)) << line;
  }
  // From 0.001 s the samples lie otherwise: the first at 26 of 60.
  chart.bottom = -3;
  const std::optional<std::vector<std::string>> fromMillisecond = window.ChartPointLines();
  ASSERT_TRUE(fromMillisecond.has_value());
  EXPECT_EQ(fromMillisecond->size(), 35u);
  EXPECT_EQ(fromMillisecond->back().substr(10), "   0.800");
  chart.bottom = kDefaultCurveTimeBottomExponent;

  const std::filesystem::path file = dir / "g.txt";
  {
    std::ofstream old(file);
    old << "old";
  }
  ASSERT_TRUE(window.SaveChartPoints(file).ok);
  const std::string bytes = FileBytes(file);
  EXPECT_EQ(bytes.substr(0, 20), "   1.003  4999.998\r\n");
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 41);
  EXPECT_EQ(bytes.find("old"), std::string::npos);
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename(), "g.txt") << "no temporary file left";

  pgq.PutPar(56, 0.0f);
  window.SelectCell(2, 3);
  EXPECT_TRUE(window.ChartPointLines()->empty()) << "no max current, no curve";
  const PgqWindow unbound(diagram, settingsWindows, chart);
  EXPECT_FALSE(unbound.ChartPointLines().has_value()) << "no relay, no file";
  EXPECT_FALSE(unbound.SaveChartPoints(dir / "none.txt").ok);
  EXPECT_FALSE(std::filesystem::exists(dir / "none.txt"));
}

TEST_F(PgqWindowTest, SaveAsOfAnElectromechanicalModel) {
  window.RelayClicked(em);
  window.SelectCell(1, 3);
  const std::optional<std::vector<std::string>> lines = window.ChartPointLines();
  ASSERT_TRUE(lines.has_value());
  EXPECT_EQ(*lines, EMCurvePointLines(1.0f, 1.0f, 1.0f)) << "a dial of 0 counts as 1";
  ASSERT_FALSE(lines->empty());
  EXPECT_EQ(lines->front().substr(lines->front().size() - 10, 2), "  ");
  ASSERT_NE(EMCurvePointLines(1.0f, 1.0f, 0.5f), *lines) << "a dial of 0.5 is a curve of its own";
  // Any dial that is not a positive number counts as 1 as well (the dial cell is set by
  // its spin, not typed).
  const int dialRow = SettingsRow(SettingsWindowKind::Pgq, SettingsRole::PgqTimeMultiplier);
  for (const char* dial : {"abc", "", "-2"}) {
    window.Engine().SetCell(1, dialRow, dial);
    EXPECT_EQ(window.ChartPointLines(), *lines) << "dial \"" << dial << "\"";
  }
  window.Engine().SetCell(1, dialRow, "2");
  EXPECT_EQ(window.ChartPointLines(), EMCurvePointLines(1.0f, 1.0f, 2.0f));
}

// The time-difference window reads the parts from the grid of the open window, before
// they are written back.
TEST_F(PgqWindowTest, OpenGridPartsOfTheRelayShown) {
  EXPECT_FALSE(OpenSettingsGridParts(settingsWindows, pgq, 1)) << "no window open";
  PQRelayMouseDw(pgq);
  ASSERT_TRUE(window.Visible());
  // The grid's show cells, not yet written back: "1" both parts, "2" inverse, "3" definite.
  const std::array<const char*, 3> show = {"1", "3", "2"};
  const std::array<ElementParts, 3> parts = {ElementParts{true, true}, ElementParts{false, true},
                                             ElementParts{true, false}};
  for (int e = 1; e <= 3; ++e) window.Engine().SetCell(e, kShowRow, show[static_cast<std::size_t>(e - 1)]);
  for (int e = 1; e <= 3; ++e) {
    const std::optional<ElementParts> p = OpenSettingsGridParts(settingsWindows, pgq, e);
    ASSERT_TRUE(p) << e;
    EXPECT_EQ(p->inverse, parts[static_cast<std::size_t>(e - 1)].inverse) << e;
    EXPECT_EQ(p->definite, parts[static_cast<std::size_t>(e - 1)].definite) << e;
  }
  EXPECT_FALSE(OpenSettingsGridParts(settingsWindows, em, 2)) << "another relay: its own setting";
}

// Values replaced from outside (a parameter copy) fill the window again: leaving it then
// stores the new values, not the ones it showed, and the selected cell stays.
TEST_F(PgqWindowTest, ReplacedValuesAreShownAndNotOverwrittenOnLeaving) {
  pgq.PutPar(7, 100.0f);
  window.RelayClicked(pgq);
  window.SelectCell(2, 3);
  pgq.PutPar(7, 300.0f);
  pgq.PutParOfParGroup(7, 1, 300.0f);
  em.PutPar(7, 5.0f);
  diagram.Events().componentValuesReplaced.Notify(em);
  EXPECT_EQ(window.Grid().Text(1, 3), "100") << "another relay's values leave the window alone";
  diagram.Events().componentValuesReplaced.Notify(pgq);
  EXPECT_EQ(window.Grid().Text(1, 3), "300");
  EXPECT_EQ(window.SelectedColumn(), 2);
  window.Deactivate();
  EXPECT_EQ(pgq.GetPar(7), 300.0f);
  EXPECT_EQ(pgq.GetParOfParGroup(7, 1), 300.0f);
}

// A window filled for a relay opens no group or curve picker at the cell it starts at, nor
// at a cell the keys reach, until the pointer moves over the grid or Up is pressed in the
// top rows; the colour and show pickers are not held back.
TEST_F(PgqWindowTest, PickersWaitForThePointerAfterTheWindowIsFilled) {
  window.RelayClicked(pgq);
  window.SelectCell(1, 1);
  EXPECT_EQ(window.OpenPicker(), PgqPicker::None) << "group row right after filling";
  window.KeyPressedInGrid(false);
  window.SelectCell(1, 2);
  EXPECT_EQ(window.OpenPicker(), PgqPicker::None) << "Down is not Up";
  window.KeyPressedInGrid(true);
  EXPECT_TRUE(window.PanelsSuppressed()) << "Up below the top rows";
  window.SelectCell(1, 1);
  window.KeyPressedInGrid(true);
  window.SelectCell(1, 2);
  EXPECT_EQ(window.OpenPicker(), PgqPicker::Curve) << "Up in the top rows";

  window.RelayClicked(em);
  EXPECT_TRUE(window.PanelsSuppressed()) << "filled again for another relay";
  window.SelectCell(1, 1);
  EXPECT_EQ(window.OpenPicker(), PgqPicker::None);
  window.PointerMovedOverGrid();
  window.SelectCell(1, 1);
  EXPECT_EQ(window.OpenPicker(), PgqPicker::Group) << "the pointer over the grid";
}

}  // namespace
}  // namespace netprot
