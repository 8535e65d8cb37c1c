// The copy-group window: the group a settings window shows goes into another group of the
// relay, and Cancel undoes the last copy.

#include "settings/copy_group_window.h"

#include <gtest/gtest.h>

#include "../solver/solver_fixture.h"
#include "model/kinds/relays.h"
#include "model/ports/editor_services.h"
#include "model/ports/relay_chart_port.h"
#include "protection/distance/distance_model.h"
#include "settings/pgq_window.h"
#include "settings/recloser_window.h"
#include "settings/settings_equations.h"
#include "settings/settings_relay.h"
#include "settings/settings_windows.h"
#include "silent_ports.h"
#include "silent_views.h"

namespace netprot {
namespace {

class CaptionTimer final : public testing::SilentCopyGroupView {
 public:
  void StartCaptionTimer() override { ++started; }
  int started = 0;
};

class CopyGroupTest : public ::testing::Test, public testing::DiagramSketch {
 protected:
  CopyGroupTest() : ud(At("UDrelay_d_img", "UD1", 1, 0, 0)) {
    diagram.Settings().paramWindowGroups = ~0u;
    PrepareSettingRelay(ud);
    copy.SetView(&timer);
  }
  ~CopyGroupTest() override { copy.SetView(nullptr); }

  // What group g holds, values, texts, information lines and point tables.
  struct Group {
    std::vector<float> values;
    DescriptionSet texts;
    std::vector<std::string> info;
    std::vector<std::string> tables;
    bool operator==(const Group&) const = default;
  };
  Group GroupOf(int g) const {
    Group group{{}, ud.GetDescriptions(g), {}, {}};
    for (int n = 1; n <= 180; ++n) group.values.push_back(ud.GetParOfParGroup(n, g));
    for (int c = 1; c <= 6; ++c) {
      group.info.push_back(ud.GetInfoLine(InfoLineIndex(g, c)));
      group.tables.push_back(ud.GetUserCurveText(g, c));
    }
    return group;
  }

  TComp& ud;
  CaptionTimer timer;
  testing::SilentRelayChart chart;
  SettingsWindows settingsWindows{diagram};
  RecloserWindow window{diagram, settingsWindows, chart};
  DistanceModels models{diagram};
  CopyGroupWindow copy{diagram, settingsWindows, models, chart};
};

TEST_F(CopyGroupTest, OkWithoutAChoiceOrWithNothingToCopyIsAnError) {
  window.RelayClicked(ud);
  window.CopyGroup();
  ASSERT_TRUE(copy.Visible());
  EXPECT_EQ(copy.Relay(), &ud);
  EXPECT_TRUE(copy.WhatToCopyShown());
  copy.Ok();
  EXPECT_EQ(copy.OkCaption(), "error");
  EXPECT_TRUE(copy.OkFailed());
  EXPECT_EQ(timer.started, 1);
  copy.CaptionTimerFired();
  EXPECT_EQ(copy.OkCaption(), "OK");
  EXPECT_FALSE(copy.OkFailed());
  copy.ChooseGroup(2);
  copy.SetCopyParameters(false);
  copy.SetCopyTexts(false);
  copy.Ok();
  EXPECT_EQ(copy.OkCaption(), "error") << "neither box checked";
  copy.Cancel();
  EXPECT_FALSE(copy.Visible()) << "nothing was copied: Cancel closes";
}

// The grid as shown, unsaved edits and all, goes into the target group with its texts,
// information lines and point tables; Cancel puts back every one, in the group last copied
// into even after another group was chosen; a second Cancel closes the window.
TEST_F(CopyGroupTest, CancelRestoresEveryCopiedValue) {
  ud.PutParOfParGroup(9, 3, 7.5f);
  ud.PutDescr(3, DescrSlot::G2, "group 3 text");
  ud.ReplaceInfoLine(InfoLineIndex(3, 2), "group 3 info");
  ud.PutUserCurveText(3, 4, "1 5 2 1");
  ud.PutUserCurveText(1, 4, "3 9");
  ud.ReplaceInfoLine(InfoLineIndex(1, 2), "group 1 info");
  const Group before = GroupOf(3);
  window.RelayClicked(ud);
  window.EditCell(3, 3, "42");
  window.EditText(4, "edited");
  window.CopyGroup();
  copy.ChooseGroup(3);
  copy.Ok();
  EXPECT_EQ(copy.OkCaption(), "copied");
  EXPECT_EQ(ud.GetParOfParGroup(9, 3), 42.0f) << "the unsaved edit";
  EXPECT_EQ(ud.GetParOfParGroup(1, 3), 1.0f) << "the curve as shown";
  EXPECT_EQ(ud.GetDescr(3, DescrSlot::G1), "edited");
  EXPECT_EQ(ud.GetInfoLine(InfoLineIndex(3, 2)), "group 1 info");
  EXPECT_EQ(ud.GetUserCurveText(3, 4), "3 9");
  EXPECT_EQ(ud.GetPar(9), 0.0f) << "the relay itself is written only by the settings window";

  copy.ChooseGroup(5);
  copy.Cancel();
  EXPECT_EQ(GroupOf(3), before);
  EXPECT_TRUE(copy.Visible());
  copy.Cancel();
  EXPECT_FALSE(copy.Visible());
}

// Copying into the group shown and undoing it refills the settings window from the group.
TEST_F(CopyGroupTest, UndoingACopyIntoTheGroupShownRefillsTheWindow) {
  ud.PutParOfParGroup(7, 2, 30.0f);
  ud.PutPar(RecloserRelayPar::ActiveGroup, 2.0f);
  window.RelayClicked(ud);
  ASSERT_EQ(window.ShownGroup(), 2);
  const Group before = GroupOf(2);
  window.EditCell(1, 3, "55");
  window.CopyGroup();
  copy.ChooseGroup(2);
  copy.SetCopyTexts(false);
  copy.Ok();
  EXPECT_EQ(ud.GetParOfParGroup(7, 2), 55.0f);
  copy.Cancel();
  EXPECT_EQ(GroupOf(2), before);
  EXPECT_EQ(window.Grid().Text(1, 3), "30") << "the grid shows the group again";
}

// The PGQ window copies through its own grid; a relay the window does not show copies
// nothing, and a removed relay closes the window.
TEST_F(CopyGroupTest, ThePgqWindowCopiesItsRelay) {
  PgqWindow pgqWindow(diagram, settingsWindows, chart);
  TComp& pgq = At("PGQrelay_d_img", "P1", 1, 300, 0);
  PrepareSettingRelay(pgq);
  pgqWindow.RelayClicked(pgq);
  pgqWindow.EditCell(2, 3, "12");
  pgqWindow.CopyGroup();
  EXPECT_EQ(copy.Relay(), &pgq);
  copy.ChooseGroup(6);
  copy.Ok();
  EXPECT_EQ(pgq.GetParOfParGroup(8, 6), 12.0f);
  pgqWindow.Dismiss();
  copy.Open(ud, false);
  copy.Ok();
  EXPECT_EQ(copy.OkCaption(), "error") << "no settings window shows the relay";
  diagram.Events().componentRemoved.Notify(ud);
  EXPECT_FALSE(copy.Visible());
  EXPECT_EQ(copy.Relay(), nullptr);
}

// A distance relay copies its window's group whatever the boxes say; Cancel puts back the
// target group's text.
TEST_F(CopyGroupTest, ADistanceRelayCopiesItsGroupText) {
  TComp& mho = At("measZ_d_img", "Z1", 1, 500, 0);
  mho.PutStringPar(3, "7;7;");
  models.mho.SaveActRelay(&mho);
  models.mho.FromCompToGrid(mho);
  copy.Open(mho, false);
  EXPECT_FALSE(copy.WhatToCopyShown());
  copy.SetCopyParameters(false);
  copy.SetCopyTexts(false);
  copy.ChooseGroup(3);
  copy.Ok();
  EXPECT_EQ(copy.OkCaption(), "copied");
  const std::string shown = mho.GetStringPar(models.mho.ParamGroupIndex());
  EXPECT_FALSE(shown.empty()) << "the grid went into the group shown";
  EXPECT_EQ(mho.GetStringPar(3), shown);
  copy.Cancel();
  EXPECT_EQ(mho.GetStringPar(3), "7;7;");
}

// The copy window on a relay that left the diagram without the window hearing of it (opened
// after the relay was deleted, then the relay destroyed for good): OK copies nothing and
// Cancel puts nothing back (the sanitizer build catches a relay used after it was freed).
TEST_F(CopyGroupTest, ARelayThatLeftTheDiagramIsNeitherReadNorWritten) {
  ud.HideComp();
  copy.Open(ud, true);
  diagram.DeleteHiddenComp();
  EXPECT_EQ(copy.Relay(), nullptr);
  copy.ChooseGroup(2);
  copy.Ok();
  EXPECT_EQ(copy.OkCaption(), "error");
  copy.Cancel();
  EXPECT_FALSE(copy.Visible()) << "nothing was copied: Cancel closes";
}

}  // namespace
}  // namespace netprot
