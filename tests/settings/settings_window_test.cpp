// What both settings windows share with the rest of the program: the relay chart follows
// the settings they store, and deleting a relay lets the windows and its CT's texts go.

#include "settings/settings_window.h"

#include <gtest/gtest.h>

#include <array>

#include "../solver/solver_fixture.h"
#include "auto_groups.h"
#include "model/diagram/group_conditions.h"
#include "model/kinds/relays.h"
#include "model/ports/relay_chart_port.h"
#include "model/relays/ct_data_record.h"
#include "model/results/calculation_codes.h"
#include "model/text/grid_helpers.h"
#include "model/text/number_text.h"
#include "model/types/component_type.h"
#include "model/types/procedure_table.h"
#include "protection/chart/relay_chart_procedures.h"
#include "settings/condition_window.h"
#include "settings/pgq_window.h"
#include "settings/recloser_window.h"
#include "settings/settings_procedures.h"
#include "settings/settings_windows.h"
#include "silent_ports.h"
#include "silent_views.h"

namespace netprot {
namespace {

class ChartRecord final : public testing::SilentRelayChart {
 public:
  void ShowRelayCurve(TComp& relay) override { shown.push_back(&relay); }
  void ShowRelayCurveIfVisible(TComp& relay) override { refreshed.push_back(&relay); }
  void RelayDeleted(TComp& relay) override { deleted.push_back(&relay); }
  bool TimeDifferenceCompares(const TComp& relay, int element) const override {
    return compared.first == &relay && compared.second == element;
  }
  std::vector<TComp*> shown, refreshed, deleted;
  std::pair<const TComp*, int> compared{nullptr, 0};  // the time-difference window's curve
};

class ChartButtonView final : public testing::SilentSettingsView {
 public:
  bool RelayChartButtonDown() const override { return chartButton; }
  bool PointerInHelpNote() const override { return pointerInNote; }
  bool chartButton = false;
  bool pointerInNote = false;
};

// The palette's types take the settings windows' procedures, so that deleting a relay runs
// its DelPro.
void SettingsProcedures(const PaletteImage& image, TypeProcedureTable& slots) {
  static const ProcedureTable table = [] {
    ProcedureTable t;
    t.Register(SettingRelayProcedures());
    return t;
  }();
  table.Fill(image.name, slots);
}

class SettingsWindowTest : public ::testing::Test, public testing::DiagramSketch {
 protected:
  SettingsWindowTest()
      : DiagramSketch(SettingsProcedures, testing::TitleOnlyHelpNotes()), rc(At("RCrelay_d_img", "RC1", 1, 0, 0)) {
    diagram.Settings().paramWindowGroups = ~0u;
    window.SetView(&view);
  }

  // The show choice of a column, picked as the user picks it.
  void ChooseShow(int column, int choice) {
    window.SelectCell(column, SettingsRow(SettingsWindowKind::Recloser, SettingsRole::Show));
    window.ChoosePickerLine(choice);
  }

  TComp& rc;
  ChartRecord chart;
  ChartButtonView view;
  testing::AutoGroups autoGroups{diagram};
  RelayChartProcedures chartProcedures{diagram, chart};
  SettingsWindows settingsWindows{diagram};
  ConditionWindow conditions{diagram, settingsWindows};
  RecloserWindow window{diagram, settingsWindows, chart};
};

// A relay clicked after a fault shows its curve; write-backs refresh the curve, whether the
// window hides after them or stays because the chart button is down; so does a group change.
TEST_F(SettingsWindowTest, TheChartFollowsTheSettings) {
  rc.PutipComp(&At("CurrTrafo_d_img", "CT", 1, 600, 600));
  rc.GetMouseDw()(rc);
  EXPECT_TRUE(chart.shown.empty()) << "no fault calculated";
  diagram.Calculation().applOp = ApplOpCode::ThreePhaseFault;
  window.Dismiss();
  rc.GetMouseDw()(rc);
  EXPECT_EQ(chart.shown, std::vector<TComp*>{&rc});
  ASSERT_TRUE(window.Visible());

  view.chartButton = true;
  window.EditCell(1, 3, "120");
  window.Ok();
  EXPECT_TRUE(window.Visible()) << "the chart button keeps the window";
  EXPECT_EQ(chart.refreshed, std::vector<TComp*>{&rc});
  EXPECT_EQ(rc.GetPar(7), 120.0f);

  window.NextGroup();
  EXPECT_EQ(chart.refreshed.size(), 2u) << "a group change";

  view.chartButton = false;
  window.Ok();
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(chart.refreshed.size(), 3u) << "the window hides after the write-back";
}

// The chart draws a relay through its CT: with the chart button down, the window of a relay
// linked to no CT is not kept for the chart, and OK, Cancel and leaving it hide it.
TEST_F(SettingsWindowTest, TheChartButtonKeepsNoWindowOfARelayWithoutCT) {
  view.chartButton = true;
  const struct {
    const char* how;
    void (SettingsWindow::*leave)();
  } leavings[] = {
      {"OK", &SettingsWindow::Ok}, {"Cancel", &SettingsWindow::Cancel}, {"leaving", &SettingsWindow::Deactivate}};
  for (const auto& leaving : leavings) {
    SCOPED_TRACE(leaving.how);
    rc.GetMouseDw()(rc);
    ASSERT_TRUE(window.Visible());
    (window.*leaving.leave)();
    EXPECT_FALSE(window.Visible());
    EXPECT_EQ(window.Relay(), nullptr);
  }
}

// The recloser window serves its relay to the condition window its group menu opens; while
// that is visible leaving the settings window stores nothing; switching to automatic lets
// the conditions choose the group at once, and the window shows it.
TEST_F(SettingsWindowTest, TheConditionWindowServesTheRelayShown) {
  TComp& other = At("RCrelay_d_img", "RC2", 1, 300, 0);
  conditions.SetConditionRelay(&other);
  rc.GetMouseDw()(rc);
  EXPECT_EQ(conditions.GetConditionRelay(), &rc);
  OpenConditionWindow(settingsWindows, 4);
  EXPECT_EQ(conditions.ShownGroup(), 4);
  window.EditCell(1, 3, "77");
  window.Deactivate();
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(rc.GetPar(7), 0.0f);
  // Another relay shown while the condition window is visible: it shows that relay.
  other.GetMouseDw()(other);
  EXPECT_EQ(conditions.GetConditionRelay(), &other);
  EXPECT_EQ(conditions.Caption(), "Parameter group conditions  RC2");
  conditions.Ok();
  rc.GetMouseDw()(rc);

  // Group 3 while breaker Q1 is open.
  TComp& breaker = At("Switch_d_img", "Q1", 1, 400, 400);
  breaker.SetTypeText("Breaker");
  GetGroupChanger(rc).AddBreaker(breaker, 1, 3, false, true);
  rc.PutParOfParGroup(7, 3, 55.0f);
  window.ToggleAutomatic();
  EXPECT_EQ(window.AutoManCaption(), "A");
  EXPECT_EQ(rc.GetPar(7), 55.0f);
  EXPECT_EQ(window.ShownGroup(), 3);
  EXPECT_EQ(window.Grid().Text(1, 3), "55");
  // Back to manual: the conditions choose nothing.
  breaker.SetTypeText("wire");
  window.ToggleAutomatic();
  EXPECT_EQ(window.ShownGroup(), 3);
  EXPECT_EQ(rc.GetPar(7), 55.0f);
}

// What was typed and not yet stored belongs to the group it was typed in when the relay's
// conditions load a group: switching to automatic, and the condition window's "Active"
// moving the relay to group 1 and back to group 2, keep the typed values and texts.
TEST_F(SettingsWindowTest, TypedSettingsStayWhenTheConditionsLoadAGroup) {
  TComp& breaker = At("Switch_d_img", "Q1", 1, 400, 400);
  breaker.SetTypeText("Breaker");
  rc.GetMouseDw()(rc);
  window.EditCell(1, 3, "88");
  window.ToggleAutomatic();
  ASSERT_EQ(window.AutoManCaption(), "A");
  EXPECT_EQ(window.Grid().Text(1, 3), "88");
  EXPECT_EQ(rc.GetParOfParGroup(7, 1), 88.0f);

  // Group 2 while Q1 is open.
  GetGroupChanger(rc).AddBreaker(breaker, 1, 2, false, true);
  OpenConditionWindow(settingsWindows, 2);
  conditions.PositionClicked(2, 1, false);
  ASSERT_EQ(window.ShownGroup(), 2);
  window.EditCell(1, 3, "77");
  window.EditText(0, "typed in group 2");
  conditions.ActiveClicked(2, 1, false);
  ASSERT_EQ(window.ShownGroup(), 1);
  EXPECT_EQ(window.Grid().Text(1, 3), "88");
  conditions.ActiveClicked(2, 1, true);
  ASSERT_EQ(window.ShownGroup(), 2);
  EXPECT_EQ(window.Grid().Text(1, 3), "77");
  EXPECT_EQ(window.Texts().Text(0), "typed in group 2");
  EXPECT_EQ(rc.GetPar(7), 77.0f);
}

// Cancel gives the relay back what it had at the show, also where the conditions loading a
// group stored what was typed: the parameters and every group's values.
TEST_F(SettingsWindowTest, CancelUndoesWhatTheConditionsStoredOfTheTyping) {
  TComp& breaker = At("Switch_d_img", "Q1", 1, 400, 400);
  breaker.SetTypeText("Breaker");
  rc.GetMouseDw()(rc);
  window.Apply();
  const float shown = rc.GetPar(7);
  std::array<float, 7> groups{};
  for (int g = 1; g <= 6; ++g) groups[static_cast<std::size_t>(g)] = rc.GetParOfParGroup(7, g);
  ASSERT_NE(shown, 88.0f);
  const auto expectAsShown = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(rc.GetPar(7), shown);
    for (int g = 1; g <= 6; ++g) EXPECT_EQ(rc.GetParOfParGroup(7, g), groups[static_cast<std::size_t>(g)]) << g;
  };

  window.EditCell(1, 3, "88");
  window.ToggleAutomatic();
  ASSERT_EQ(rc.GetParOfParGroup(7, 1), 88.0f) << "stored as the group loads";
  window.Cancel();
  expectAsShown("switched to automatic");

  rc.GetMouseDw()(rc);
  ASSERT_EQ(window.AutoManCaption(), "A");
  GetGroupChanger(rc).AddBreaker(breaker, 1, 2, false, true);
  OpenConditionWindow(settingsWindows, 2);
  conditions.PositionClicked(2, 1, false);
  ASSERT_EQ(window.ShownGroup(), 2);
  rc.GetMouseDw()(rc);
  const float shownInGroup2 = rc.GetPar(7);
  window.EditCell(1, 3, "77");
  conditions.ActiveClicked(2, 1, false);
  ASSERT_EQ(window.ShownGroup(), 1);
  ASSERT_EQ(rc.GetParOfParGroup(7, 2), 77.0f);
  window.Cancel();
  EXPECT_EQ(rc.GetParOfParGroup(7, 2), groups[2]) << "group 2 as at the show";
  EXPECT_EQ(rc.GetParOfParGroup(7, 1), groups[1]);
  EXPECT_NE(shownInGroup2, 77.0f);
}

// Deleting a relay clears its CT's activation-time texts, lets the chart and the windows go,
// and hides the condition window that serves it.
TEST_F(SettingsWindowTest, DeletingARelayClearsItsCTTexts) {
  PgqWindow pgqWindow(diagram, settingsWindows, chart);
  TComp& pgq = At("PGQrelay_d_img", "P1", 1, 300, 0);
  TComp& ct = At("CurrTrafo_d_img", "CT", 1, 600, 600);
  pgq.PutipComp(&ct);
  PutCompAcTime1P(ct, "0.25 s");
  PutCompAcTime2Q(ct, "1.5 s");
  ASSERT_EQ(GetCompAcTime1(ct)[0], "0.25 s");
  pgq.GetMouseDw()(pgq);
  ASSERT_EQ(pgqWindow.Relay(), &pgq);
  OpenConditionWindow(settingsWindows, 0);
  ASSERT_TRUE(conditions.Visible());
  pgq.HideComp();
  EXPECT_EQ(GetCompAcTime1(ct), (CTTexts{"", "", ""}));
  EXPECT_EQ(GetCompAcTime2(ct), (CTTexts{"", "", ""}));
  EXPECT_EQ(chart.deleted, std::vector<TComp*>{&pgq});
  EXPECT_FALSE(pgqWindow.Visible());
  EXPECT_EQ(pgqWindow.Relay(), nullptr);
  EXPECT_FALSE(conditions.Visible());

  TComp& other = At("RCrelay_d_img", "RC2", 1, 300, 0);
  rc.GetMouseDw()(rc);
  OpenConditionWindow(settingsWindows, 0);
  conditions.SetConditionRelay(&other);
  rc.HideComp();
  EXPECT_FALSE(window.Visible());
  EXPECT_TRUE(conditions.Visible()) << "the condition window serves another relay";
}

// "Hint" shows the relay type's note at left 100, top 200, 450 x 300. Leaving the window
// for that note (the pointer on it) stores nothing and keeps the window; leaving it
// elsewhere stores and hides.
TEST_F(SettingsWindowTest, LeavingForTheHelpNoteKeepsTheWindow) {
  std::vector<Rect> requested;
  const Subscription notes = diagram.Events().helpNoteRequested.Subscribe(
      [&requested](const HelpNote&, const Rect& bounds) { requested.push_back(bounds); });
  window.Hint();
  EXPECT_TRUE(requested.empty()) << "no relay shown";
  rc.GetMouseDw()(rc);
  window.Hint();
  ASSERT_EQ(requested.size(), 1u);
  EXPECT_EQ(requested[0], (Rect{100, 200, 550, 500}));

  window.EditCell(1, 3, "45");
  view.pointerInNote = true;
  window.Deactivate();
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(rc.GetPar(7), 0.0f);
  rc.GetipMod()->GetpHelp()->visible = false;  // the note closed: the pointer is over the diagram
  window.Deactivate();
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(rc.GetPar(7), 45.0f);
}

// Without "Highlight selected cell" selecting an editable cell opens its editor at once;
// with it the cell only shows selected. The column marker stands over the column last
// selected, from the first selection after the relay was shown.
TEST_F(SettingsWindowTest, SelectingACellOpensItsEditorUnlessHighlighted) {
  rc.GetMouseDw()(rc);
  EXPECT_EQ(window.MarkedColumn(), 0);
  window.SelectCell(4, 3);
  EXPECT_TRUE(window.EditorOpensOnSelect());
  EXPECT_EQ(window.MarkedColumn(), 4);
  window.SelectCell(2, 2);
  EXPECT_FALSE(window.EditorOpensOnSelect()) << "the curve code is picked";
  EXPECT_EQ(window.MarkedColumn(), 2);
  window.SetHighlightSelectedCell(true);
  window.SelectCell(4, 3);
  EXPECT_FALSE(window.EditorOpensOnSelect());

  TComp& other = At("RCrelay_d_img", "RC2", 1, 300, 0);
  other.GetMouseDw()(other);
  EXPECT_EQ(window.MarkedColumn(), 0);
}

// While the time-difference window compares an element, the show picker of that column
// refuses "hide" (drawn silver) and keeps every other choice; the other columns hide.
TEST_F(SettingsWindowTest, TheComparedCurveCannotBeHidden) {
  rc.GetMouseDw()(rc);
  const int show = SettingsRow(SettingsWindowKind::Recloser, SettingsRole::Show);
  for (const int column : {3, 4}) ChooseShow(column, 1);
  chart.compared = {&rc, 3};
  window.SelectCell(3, show);
  ASSERT_EQ(window.OpenPicker(), SettingsPicker::Show);
  EXPECT_TRUE(window.CannotHideCurve());
  EXPECT_TRUE(window.PickerLineRefused(0));
  EXPECT_FALSE(window.PickerLineRefused(1));
  window.ChoosePickerLine(0);
  EXPECT_EQ(window.Grid().Text(3, show), "1");
  EXPECT_EQ(window.OpenPicker(), SettingsPicker::Show) << "the refused line leaves the picker open";
  window.ChoosePickerLine(2);
  EXPECT_EQ(window.Grid().Text(3, show), "2");

  window.SelectCell(4, show);
  EXPECT_FALSE(window.PickerLineRefused(0));
  window.ChoosePickerLine(0);
  EXPECT_EQ(window.Grid().Text(4, show), "0");
  chart.compared = {};
  window.SelectCell(3, show);
  window.ChoosePickerLine(0);
  EXPECT_EQ(window.Grid().Text(3, show), "0") << "the comparison ended";
}

// The '.' or ',' key released in a cell, when it is not the key of the program's
// separator, turns the cell's separators into the program's and the grid takes the value
// (the activation test runs on it); the separator's own key and cells that cannot be edited
// are left alone.
TEST_F(SettingsWindowTest, TheOtherSeparatorKeyRewritesTheCell) {
  const char separator = GetDecimalSeparator();
  rc.GetMouseDw()(rc);
  const int current = SettingsRow(SettingsWindowKind::Recloser, SettingsRole::SetCurrent);
  for (const char own : {'.', ','}) {
    SCOPED_TRACE(own);
    SetDecimalSeparator(own);
    const char other = own == '.' ? ',' : '.';
    const int otherKey = own == '.' ? kKeyComma : kKeyPeriod;
    const int ownKey = own == '.' ? kKeyPeriod : kKeyComma;
    window.EditCell(1, current, std::string("1") + other + "5");
    EXPECT_EQ(window.DecimalKeyReleased(1, current, ownKey), std::nullopt);
    EXPECT_EQ(window.DecimalKeyReleased(1, current, otherKey), std::string("1") + own + "5");
    EXPECT_EQ(window.Grid().Text(1, current), std::string("1") + own + "5");
    window.EditCell(1, current, std::string(1, other));
    EXPECT_EQ(window.DecimalKeyReleased(1, current, otherKey), "") << "a lone separator goes";
    EXPECT_EQ(window.DecimalKeyReleased(1, 0, otherKey), std::nullopt) << "a title cannot be edited";
  }
  // The test current typed with the other separator gives its time at once.
  SetDecimalSeparator('.');
  window.EditCell(1, current, "100");
  window.EditCell(1, DelayRow(1), "0.5");
  window.EditCell(1, PickupRow(1), "150");
  ChooseShow(1, 1);
  window.EditCell(1, kTestCurrentRow, "200,5");
  window.DecimalKeyReleased(1, kTestCurrentRow, kKeyComma);
  EXPECT_EQ(window.Grid().Text(1, kTestCurrentRow), "200.5");
  EXPECT_EQ(window.Grid().Text(1, kTestTimeRow), "0.500");
  SetDecimalSeparator(separator);
}

// One test direction serves both settings windows: a time typed in the PGQ window makes
// the recloser window's next stage edit give the test current for its test time.
TEST_F(SettingsWindowTest, OneTestDirectionForBothWindows) {
  PgqWindow pgqWindow(diagram, settingsWindows, chart);
  TComp& pgq = At("PGQrelay_d_img", "P1", 1, 300, 0);
  rc.GetMouseDw()(rc);
  ChooseShow(1, 3);
  window.EditCell(1, PickupRow(1), "200");
  window.EditCell(1, DelayRow(1), "0.5");
  window.EditCell(1, kTestCurrentRow, "300");
  EXPECT_EQ(window.Grid().Text(1, kTestTimeRow), "0.500");

  pgqWindow.RelayClicked(pgq);
  ASSERT_TRUE(pgqWindow.Visible());
  pgqWindow.EditCell(1, kTestTimeRow, "1");
  EXPECT_EQ(settingsWindows.testDirection, TestDirection::CurrentFromTime);

  window.EditCell(1, DelayRow(1), "0.4");
  EXPECT_EQ(window.Grid().Text(1, kTestTimeRow), "0.500") << "the time stays the input";
  EXPECT_NE(window.Grid().Text(1, kTestCurrentRow).find("200"), std::string::npos);
}

}  // namespace
}  // namespace netprot
