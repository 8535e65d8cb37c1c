// The parameter group condition window's rules: picking breakers from the diagram, the
// slot controls, the layout, "ClearAll", "cancel" and the relay windows' requests.

#include <gtest/gtest.h>

#include <string>

#include "../solver/solver_fixture.h"
#include "auto_groups.h"
#include "model/component/component.h"
#include "model/diagram/group_conditions.h"
#include "model/kinds/relays.h"
#include "settings/condition_procedures.h"
#include "settings/condition_window.h"
#include "settings/settings_relay.h"
#include "settings/settings_windows.h"

namespace netprot {
namespace {

class ConditionWindowTest : public ::testing::Test, public testing::DiagramSketch {
 protected:
  ConditionWindowTest() : relay(At("PGQrelay_d_img", "R1", 1, 0, 0)), breaker(At("Switch_d_img", "Q1", 1, 400, 400)) {
    breaker.SetTypeText("wire");
    window.SetConditionRelay(&relay);
  }

  testing::AutoGroups autoGroups{diagram};
  SettingsWindows settingsWindows{diagram};
  ConditionWindow window{diagram, settingsWindows};
  TComp& relay;
  TComp& breaker;
};

TEST_F(ConditionWindowTest, APendingPickTakesTheClickedBreaker) {
  window.ShowConditionGroup(2);
  // The slot's controls before the pick give the condition its position and flag.
  window.PositionClicked(2, 3, false);
  window.ActiveClicked(2, 3, true);
  EXPECT_EQ(relay.GroupChanger(), nullptr) << "the controls alone make no conditions";
  window.SelectClicked(2, 3);
  EXPECT_TRUE(window.HintShown());
  SwitchMouseDw(breaker);
  EXPECT_EQ(breaker.TypeText(), "wire") << "a pick does not toggle the breaker";
  ASSERT_NE(relay.GroupChanger(), nullptr);
  const GroupCondition& condition = relay.GroupChanger()->Cond(3, 2);
  EXPECT_EQ(condition.breaker, &breaker);
  EXPECT_EQ(condition.breakerID, breaker.GetID());
  EXPECT_FALSE(condition.closed);
  EXPECT_TRUE(condition.active);
  EXPECT_EQ(window.Slot(2, 3).breakerLabel, "Q1");
  EXPECT_FALSE(window.Slot(2, 3).selectDown);
  EXPECT_FALSE(window.HintShown());

  // Without a pick a breaker toggles and no condition changes; a switch symbol does neither.
  const GroupConditionSet before = relay.GroupChanger()->Conditions();
  SwitchMouseDw(breaker);
  EXPECT_NE(breaker.TypeText(), "wire");
  TComp& symbol = At("symbolv_a_img", "S1", 1, 600, 400);
  symbol.SetTypeText("breaker-2");
  SymbolMouseDw(symbol);
  EXPECT_EQ(symbol.TypeText(), "breaker-2");
  EXPECT_EQ(relay.GroupChanger()->Conditions(), before);
  // A switch symbol is picked as a breaker is.
  window.SelectClicked(2, 1);
  SymbolMouseDw(symbol);
  EXPECT_EQ(relay.GroupChanger()->Cond(1, 2).breaker, &symbol);
  EXPECT_EQ(symbol.TypeText(), "breaker-2");
}

TEST_F(ConditionWindowTest, SelectButtonsAreExclusiveWithinAGroup) {
  window.ShowAllConditionGroups();
  window.SelectClicked(1, 1);
  window.SelectClicked(1, 3);
  window.SelectClicked(4, 2);
  EXPECT_FALSE(window.Slot(1, 1).selectDown);
  EXPECT_TRUE(window.Slot(1, 3).selectDown) << "another box keeps its button down";
  EXPECT_TRUE(window.Slot(4, 2).selectDown);
  SwitchMouseDw(breaker);
  EXPECT_EQ(relay.GroupChanger()->Cond(2, 4).breaker, &breaker) << "the last button pressed takes the pick";
  EXPECT_EQ(relay.GroupChanger()->Cond(3, 1).breaker, nullptr);
  // Pressed again, a button goes up and no pick is pending.
  window.SelectClicked(5, 1);
  window.SelectClicked(5, 1);
  EXPECT_FALSE(window.HintShown());
  SwitchMouseDw(breaker);
  EXPECT_EQ(relay.GroupChanger()->Cond(1, 5).breaker, nullptr);
}

// A pick changes no group; the controls, "cancel" and "G" choose it again.
TEST_F(ConditionWindowTest, EditsChooseTheGroupOfAnAutomaticRelay) {
  PrepareSettingRelay(relay);
  relay.PutParOfParGroup(1, 1, 100.0f);
  relay.PutParOfParGroup(1, 3, 300.0f);
  relay.PutPar(PgqRelayPar::Automatic, 1.0f);
  relay.PutPar(PgqRelayPar::ActiveGroup, 1.0f);
  window.ShowConditionGroup(3);
  window.PositionClicked(3, 1, true);
  window.ActiveClicked(3, 1, true);
  window.SelectClicked(3, 1);
  SwitchMouseDw(breaker);  // closed, as asked
  EXPECT_EQ(relay.GetPar(PgqRelayPar::ActiveGroup), 1.0f) << "the pick alone";
  window.ActiveClicked(3, 1, true);
  EXPECT_EQ(relay.GetPar(PgqRelayPar::ActiveGroup), 3.0f);
  EXPECT_EQ(relay.GetPar(1), 300.0f);
  window.PositionClicked(3, 1, false);
  EXPECT_EQ(relay.GetPar(PgqRelayPar::ActiveGroup), 1.0f);
  window.AndOrClicked(3, true);
  EXPECT_TRUE(relay.GroupChanger()->OrGroup(3));
  EXPECT_EQ(window.AndOrCaption(3), "OR");
  // Unchecked, the menu item leaves the group as it is until "G".
  diagram.Settings().autoParameterGroups = false;
  window.PositionClicked(3, 1, true);
  EXPECT_EQ(relay.GetPar(PgqRelayPar::ActiveGroup), 1.0f);
  autoGroups.ApplyAllRelayGroups();
  EXPECT_EQ(relay.GetPar(PgqRelayPar::ActiveGroup), 3.0f);
  // A breaker toggle applies the groups while the item is checked.
  diagram.Settings().autoParameterGroups = true;
  SwitchMouseDw(breaker);
  EXPECT_EQ(relay.GetPar(PgqRelayPar::ActiveGroup), 1.0f);
}

TEST_F(ConditionWindowTest, ClearAllClearsTheGroupsShown) {
  TGroupChanger& changer = GetGroupChanger(relay);
  for (int g = 1; g <= kConditionGroups; ++g)
    for (int s = 1; s <= kConditionSlots; ++s) changer.AddBreaker(breaker, s, g, false, true);
  window.ShowConditionGroup(3);
  ASSERT_EQ(window.Slot(3, 2).breakerLabel, "Q1");
  EXPECT_FALSE(window.Slot(3, 2).closed);
  window.ClearAllClicked();
  for (int s = 1; s <= kConditionSlots; ++s) EXPECT_EQ(changer.Cond(s, 3), GroupCondition{});
  EXPECT_EQ(changer.Cond(1, 2).breaker, &breaker) << "group 2 is not shown";
  EXPECT_EQ(window.Slot(3, 2).breakerLabel, "");
  EXPECT_TRUE(window.Slot(3, 2).closed);
  EXPECT_FALSE(window.Slot(3, 2).active);
  window.ShowAllConditionGroups();
  window.ClearAllClicked();
  EXPECT_EQ(changer.Conditions(), GroupConditionSet{});
  // "clear" without conditions changes nothing, not even the controls.
  relay.FreeGroupChanger();
  window.ActiveClicked(1, 1, true);
  window.ClearClicked(1, 1);
  EXPECT_TRUE(window.Slot(1, 1).active);
}

TEST_F(ConditionWindowTest, CancelBringsBackWhatTheRelayHadWhenShown) {
  TGroupChanger& changer = GetGroupChanger(relay);
  changer.AddBreaker(breaker, 1, 2, true, true);
  const GroupConditionSet shown = changer.Conditions();
  window.ShowConditionGroup(2);
  TComp& other = At("Switch_r_img", "Q2", 1, 500, 500);
  window.SelectClicked(2, 4);
  SwitchMouseDw(other);
  window.ClearClicked(2, 1);
  window.AndOrClicked(2, true);
  ASSERT_NE(changer.Conditions(), shown);
  // Showing another group of the visible window takes no new backup.
  window.ShowConditionGroup(5);
  window.Cancel();
  EXPECT_EQ(changer.Conditions(), shown);
  EXPECT_FALSE(window.Visible());
  // "OK" keeps the edits.
  window.ShowConditionGroup(2);
  window.AndOrClicked(2, true);
  window.Ok();
  EXPECT_TRUE(changer.OrGroup(2));
  EXPECT_FALSE(window.Visible());
}

TEST_F(ConditionWindowTest, ShowingLaysTheWindowOut) {
  window.ShowConditionGroup(0);
  window.ShowConditionGroup(7);
  EXPECT_FALSE(window.Visible());
  window.ShowConditionGroup(4);
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(window.ShownGroup(), 4);
  EXPECT_TRUE(window.BoxVisible(4));
  EXPECT_FALSE(window.BoxVisible(1));

  const ConditionLayout one = LayOutConditionBoxes(4, 150, 25);
  EXPECT_EQ(one.boxVisible, (std::array<bool, 6>{false, false, false, true, false, false}));
  EXPECT_EQ(one.boxTop[3], 0);
  EXPECT_EQ(one.buttonsTop, 158);
  EXPECT_EQ(one.height, 158 + 25 + 34);
  const ConditionLayout all = LayOutConditionBoxes(0, 150, 25);
  EXPECT_EQ(all.boxTop, (std::array<int, 6>{0, 154, 308, 462, 616, 770}));
  EXPECT_EQ(all.buttonsTop, 770 + 150 + 8);

  // The caption names the relay once the window is active.
  window.Activated();
  EXPECT_EQ(window.Caption(), "Parameter group conditions  R1");
  // Hidden: no pick pending, the memo hidden.
  window.SelectClicked(4, 1);
  window.HintClicked();
  window.Hide();
  EXPECT_FALSE(window.HintShown());
  EXPECT_FALSE(window.MemoShown());
  EXPECT_FALSE(window.Slot(4, 1).selectDown);
}

TEST_F(ConditionWindowTest, RelayWindowsRequests) {
  GetGroupChanger(relay).AddBreaker(breaker, 2, 6, true, true);
  TComp& second = At("RCrelay_d_img", "R2", 1, 100, 0);
  OpenConditionWindow(settingsWindows, 0);
  EXPECT_EQ(window.ShownGroup(), 0);
  EXPECT_EQ(window.Slot(6, 2).breakerLabel, "Q1");
  EXPECT_TRUE(ConditionWindowVisible(settingsWindows));
  // Another relay shown: the visible window serves and shows it.
  ConditionWindowShowsRelay(settingsWindows, second);
  EXPECT_EQ(window.GetConditionRelay(), &second);
  EXPECT_EQ(window.Slot(6, 2).breakerLabel, "");
  EXPECT_EQ(window.Caption(), "Parameter group conditions  R2");
  OpenConditionWindow(settingsWindows, 8);
  EXPECT_EQ(window.ShownGroup(), 0);
  // The relay it serves leaves the diagram: the window hides and lets it go.
  second.HideComp();
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(window.GetConditionRelay(), nullptr);
}

// A window serving a relay that left the diagram without the window hearing of it (set
// after the relay was deleted, then the relay destroyed for good): showing, the caption,
// the slot buttons, a breaker pick and Cancel reach no relay (the sanitizer build catches a
// relay used after it was freed).
TEST_F(ConditionWindowTest, ARelayThatLeftTheDiagramIsNeitherReadNorWritten) {
  relay.HideComp();
  window.SetConditionRelay(&relay);
  diagram.DeleteHiddenComp();
  EXPECT_EQ(window.GetConditionRelay(), nullptr);
  window.ShowAllConditionGroups();
  window.Activated();
  EXPECT_EQ(window.Caption(), kConditionWindowCaption) << "no relay to name";
  window.ActiveClicked(2, 1, true);
  window.PositionClicked(2, 1, false);
  window.AndOrClicked(2, true);
  window.SelectClicked(2, 1);
  window.ReportBreaker(breaker);
  EXPECT_EQ(window.Slot(2, 1).breakerLabel, "") << "no relay took the breaker";
  window.ClearAllClicked();
  window.Cancel();
  EXPECT_FALSE(window.Visible());
}

}  // namespace
}  // namespace netprot
