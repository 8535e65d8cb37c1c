// What both settings windows share with the rest of the program: the relay chart follows
// the settings they store, and deleting a relay lets the windows and its CT's texts go.

#include "settings/settings_window.h"

#include <gtest/gtest.h>

#include "../solver/solver_fixture.h"
#include "model/calculation_codes.h"
#include "model/ct_data_record.h"
#include "model/kind_windows.h"
#include "model/kinds/relays.h"
#include "model/procedure_table.h"
#include "model/relay_chart_window.h"
#include "settings/group_condition_port.h"
#include "settings/pgq_window.h"
#include "settings/recloser_window.h"
#include "settings/settings_procedures.h"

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
  bool chartButton = false;
};

class ConditionRecord final : public GroupConditionPort {
 public:
  void ShowConditionGroup(TComp& relay, int group) override { shown.emplace_back(&relay, group); }
  void ShowAllConditionGroups(TComp& relay) override { shown.emplace_back(&relay, 0); }
  void SetConditionRelay(TComp* relay) override { relay_ = relay; }
  TComp* GetConditionRelay() const override { return relay_; }
  void RefreshConditionForm() override { ++refreshed; }
  bool Visible() const override { return visible; }
  void Hide() override { visible = false; }
  void RefreshRelayGroup(TComp& relay) override { evaluated.push_back(&relay); }

  std::vector<std::pair<TComp*, int>> shown;
  std::vector<TComp*> evaluated;
  TComp* relay_ = nullptr;
  int refreshed = 0;
  bool visible = false;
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
  SettingsWindowTest() : DiagramSketch(SettingsProcedures), rc(At("RCrelay_d_img", "RC1", 1, 0, 0)) {
    diagram.Settings().paramWindowGroups = ~0u;
    diagram.SetRelayChartWindow(&chart);
    diagram.FamilyWindows().conditions = &conditions;
    window.SetView(&view);
  }
  ~SettingsWindowTest() override {
    diagram.SetRelayChartWindow(nullptr);
    diagram.FamilyWindows().conditions = nullptr;
  }

  TComp& rc;
  ChartRecord chart;
  ChartButtonView view;
  ConditionRecord conditions;
  RecloserWindow window{diagram};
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

// The group menu reaches the condition window; while that is visible leaving the settings
// window stores nothing; switching to automatic lets the conditions choose the group.
TEST_F(SettingsWindowTest, TheGroupMenuOpensTheConditions) {
  rc.GetMouseDw()(rc);
  EXPECT_EQ(conditions.GetConditionRelay(), &rc);
  EXPECT_EQ(conditions.refreshed, 1);
  window.ShowConditionGroup(4);
  window.ShowAllConditionGroups();
  EXPECT_EQ(conditions.shown, (std::vector<std::pair<TComp*, int>>{{&rc, 4}, {&rc, 0}}));
  conditions.visible = true;
  window.EditCell(1, 3, "77");
  window.Deactivate();
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(rc.GetPar(7), 0.0f);
  window.ToggleAutomatic();
  EXPECT_EQ(conditions.evaluated, std::vector<TComp*>{&rc});
  window.ToggleAutomatic();
  EXPECT_EQ(conditions.evaluated.size(), 1u) << "back to manual evaluates nothing";
}

// Deleting a relay clears its CT's activation-time texts, lets the chart and the windows go,
// and hides the condition window that shows it.
TEST_F(SettingsWindowTest, DeletingARelayClearsItsCTTexts) {
  PgqWindow pgqWindow(diagram);
  TComp& pgq = At("PGQrelay_d_img", "P1", 1, 300, 0);
  TComp& ct = At("CurrTrafo_d_img", "CT", 1, 600, 600);
  pgq.PutipComp(&ct);
  PutCompAcTime1P(ct, "0.25 s");
  PutCompAcTime2Q(ct, "1.5 s");
  ASSERT_EQ(GetCompAcTime1(ct)[0], "0.25 s");
  pgq.GetMouseDw()(pgq);
  ASSERT_EQ(pgqWindow.Relay(), &pgq);
  conditions.visible = true;
  pgq.HideComp();
  EXPECT_EQ(GetCompAcTime1(ct), (CTTexts{"", "", ""}));
  EXPECT_EQ(GetCompAcTime2(ct), (CTTexts{"", "", ""}));
  EXPECT_EQ(chart.deleted, std::vector<TComp*>{&pgq});
  EXPECT_FALSE(pgqWindow.Visible());
  EXPECT_EQ(pgqWindow.Relay(), nullptr);
  EXPECT_FALSE(conditions.visible);

  rc.GetMouseDw()(rc);
  conditions.visible = true;
  conditions.SetConditionRelay(&pgq);
  rc.HideComp();
  EXPECT_FALSE(window.Visible());
  EXPECT_TRUE(conditions.visible) << "the condition window shows another relay";
}

}  // namespace
}  // namespace netprot
