// The windows that serve one relay after another: "cancel" on the second relay gives back
// what that relay had when the window took it, and never writes the first relay's values
// into it nor touches the first relay.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../solver/solver_fixture.h"
#include "auto_groups.h"
#include "model/component/component.h"
#include "model/diagram/group_conditions.h"
#include "model/text/number_text.h"
#include "protection/distance/distance_model.h"
#include "settings/condition_procedures.h"
#include "settings/condition_window.h"
#include "settings/copy_group_window.h"
#include "settings/recloser_window.h"
#include "settings/settings_equations.h"
#include "settings/settings_relay.h"
#include "settings/settings_windows.h"
#include "silent_ports.h"

namespace netprot {
namespace {

class CancelAfterSwitchTest : public ::testing::Test, public testing::DiagramSketch {
 public:
  CancelAfterSwitchTest()
      : first(At("RCrelay_d_img", "RC1", 1, 0, 0)),
        second(At("RCrelay_d_img", "RC2", 1, 300, 0)),
        breaker(At("Switch_d_img", "Q1", 1, 400, 400)) {
    diagram.Settings().paramWindowGroups = ~0u;
    for (TComp* relay : {&first, &second}) PrepareSettingRelay(*relay);
    breaker.SetTypeText("wire");
    // The two relays differ where the windows edit them.
    first.PutDescriptions123(1, Texts("first's group 1"));
    second.PutDescriptions123(3, Texts("second's group 3"));
    GetGroupChanger(second).AddBreaker(breaker, 4, 2, false, true);
  }

  static std::array<std::string, 9> Texts(const std::string& text) {
    std::array<std::string, 9> texts;
    texts.fill(text);
    return texts;
  }

  TComp& first;
  TComp& second;
  TComp& breaker;
  testing::SilentRelayChart chart;
  testing::AutoGroups autoGroups{diagram};
  SettingsWindows settingsWindows{diagram};
  RecloserWindow window{diagram, settingsWindows, chart};
  ConditionWindow conditions{diagram, settingsWindows};
  DistanceModels models{diagram};
  CopyGroupWindow copy{diagram, settingsWindows, models, chart};
};

// One window: showing a relay in it, an edit typed for the relay on show (step 1 on the
// first relay, 2 on the second), its "cancel", and what it edits of a relay.
struct SwitchCase {
  const char* window;
  std::function<void(CancelAfterSwitchTest&, TComp&)> show;
  std::function<void(CancelAfterSwitchTest&, TComp&, int)> edit;
  std::function<void(CancelAfterSwitchTest&)> cancel;
  std::function<std::string(const TComp&)> state;
};

std::string ConditionsOf(const TComp& relay) {
  std::string text;
  const TGroupChanger* changer = relay.GroupChanger();
  if (changer == nullptr) return text;
  for (int g = 1; g <= kConditionGroups; ++g) {
    text += changer->OrGroup(g) ? "OR" : "AND";
    for (int s = 1; s <= kConditionSlots; ++s) {
      const GroupCondition& c = changer->Cond(s, g);
      text += " " + c.breakerID + (c.closed ? "c" : "o") + (c.active ? "a" : "-");
    }
    text += ";";
  }
  return text;
}

std::string ParametersOf(const TComp& relay) {
  std::string text;
  for (int n = 1; n <= relay.GetNpar(); ++n) text += FloatToText12(relay.GetPar(n)) + " ";
  for (int n = 1; n <= 20; ++n) text += FloatToText12(relay.GetParOfParGroup(n, 1)) + " ";
  return text;
}

std::string InformationOf(const TComp& relay) {
  std::string text;
  for (int g = 1; g <= 6; ++g)
    for (int c = 1; c <= 6; ++c) text += relay.GetInfoLine(InfoLineIndex(g, c)) + "|";
  return text;
}

std::string DescriptionsOf(const TComp& relay) {
  std::string text;
  for (int g = 1; g <= 6; ++g)
    for (const std::string& t : relay.GetDescriptions(g)) text += t + "|";
  return text;
}

TEST_F(CancelAfterSwitchTest, CancelGivesBackOnlyTheRelayOnShow) {
  const SwitchCase cases[] = {
      {"conditions",
       [](CancelAfterSwitchTest& t, TComp& relay) {
         t.window.RelayClicked(relay);
         t.conditions.ShowConditionGroup(2);
       },
       [](CancelAfterSwitchTest& t, TComp&, int step) {
         t.conditions.AndOrClicked(2, !t.conditions.OrDown(2));
         t.conditions.SelectClicked(2, step);
         SwitchMouseDw(t.breaker);
         t.conditions.PositionClicked(2, 4, step == 1);
       },
       [](CancelAfterSwitchTest& t) { t.conditions.Cancel(); }, ConditionsOf},
      {"settings grid", [](CancelAfterSwitchTest& t, TComp& relay) { t.window.RelayClicked(relay); },
       [](CancelAfterSwitchTest& t, TComp&, int step) { t.window.EditCell(1, 3, step == 1 ? "250" : "300"); },
       [](CancelAfterSwitchTest& t) { t.window.Cancel(); }, ParametersOf},
      {"information lines", [](CancelAfterSwitchTest& t, TComp& relay) { t.window.RelayClicked(relay); },
       [](CancelAfterSwitchTest& t, TComp&, int step) {
         t.window.SelectCell(3, 4);
         t.window.SetInfoShown(true);
         t.window.EditInfo(step == 1 ? "typed for the first" : "typed for the second");
       },
       [](CancelAfterSwitchTest& t) { t.window.Cancel(); }, InformationOf},
      // The second relay only gets another group chosen: there is nothing of it to undo.
      {"copy group",
       [](CancelAfterSwitchTest& t, TComp& relay) {
         t.window.RelayClicked(relay);
         t.window.CopyGroup();
       },
       [](CancelAfterSwitchTest& t, TComp&, int step) {
         t.copy.ChooseGroup(step + 2);
         t.copy.SetCopyTexts(true);
         if (step == 1) t.copy.Ok();
       },
       [](CancelAfterSwitchTest& t) { t.copy.Cancel(); }, DescriptionsOf},
  };
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.window);
    CancelAfterSwitchTest& t = *this;
    c.show(t, first);
    c.edit(t, first, 1);
    c.show(t, second);
    // Leaving the first relay keeps (or stores) what was typed for it.
    const std::string firstLeft = c.state(first);
    const std::string secondTaken = c.state(second);
    c.edit(t, second, 2);
    c.cancel(t);
    EXPECT_EQ(c.state(first), firstLeft);
    EXPECT_EQ(c.state(second), secondTaken);
    t.window.Ok();
    t.conditions.Ok();
    t.copy.Close();
  }
}

// A relay placed while the condition window is open takes the window: it shows the new
// relay's conditions, and "cancel" gives back that relay's.
TEST_F(CancelAfterSwitchTest, APlacedRelayTakesTheConditionWindow) {
  conditions.SetConditionRelay(&first);
  conditions.ShowConditionGroup(2);
  conditions.SelectClicked(2, 2);
  SwitchMouseDw(breaker);
  const std::string firstLeft = ConditionsOf(first);
  conditions.SetConditionRelay(&second);
  EXPECT_EQ(conditions.Slot(2, 2).breakerLabel, "") << "the second relay's slot";
  EXPECT_EQ(conditions.Slot(2, 4).breakerLabel, "Q1");
  EXPECT_FALSE(conditions.Slot(2, 4).closed);
  EXPECT_NE(conditions.Caption().find("RC2"), std::string::npos);
  const std::string secondTaken = ConditionsOf(second);
  conditions.ClearClicked(2, 4);
  conditions.Cancel();
  EXPECT_EQ(ConditionsOf(first), firstLeft);
  EXPECT_EQ(ConditionsOf(second), secondTaken);
}

}  // namespace
}  // namespace netprot
