// What both settings windows share with the rest of the program: the relay chart follows
// the settings they store, and deleting a relay lets the windows and its CT's texts go.

#include "settings/settings_window.h"

#include <gtest/gtest.h>

#include "../solver/solver_fixture.h"
#include "auto_groups.h"
#include "model/diagram/group_conditions.h"
#include "model/kinds/relays.h"
#include "model/ports/relay_chart_port.h"
#include "model/relays/ct_data_record.h"
#include "model/results/calculation_codes.h"
#include "model/types/component_type.h"
#include "model/types/procedure_table.h"
#include "protection/chart/relay_chart_procedures.h"
#include "settings/condition_window.h"
#include "settings/pgq_window.h"
#include "settings/recloser_window.h"
#include "settings/settings_procedures.h"
#include "settings/settings_windows.h"

namespace netprot {
namespace {

class ChartRecord final : public RelayChartWindow {
 public:
  void ShowRelayCurve(TComp& relay) override { shown.push_back(&relay); }
  void ShowRelayCurveIfVisible(TComp& relay) override { refreshed.push_back(&relay); }
  void RelayDeleted(TComp& relay) override { deleted.push_back(&relay); }
  std::vector<TComp*> shown, refreshed, deleted;
};

class ChartButtonView final : public SettingsWindowView {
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

}  // namespace
}  // namespace netprot
