// Parameter-group conditions: the evaluation of a relay's group, the breaker positions,
// the condition section of the diagram file, the clean-up when a breaker is deleted, and
// the loading of the chosen group.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../solver/solver_fixture.h"
#include "model/component/component.h"
#include "model/diagram/group_conditions.h"
#include "model/diagram/group_conditions_file.h"
#include "model/kinds/distance_relays.h"
#include "model/kinds/relays.h"
#include "model/types/type_extenders.h"
#include "protection/distance/distance_model.h"
#include "settings/relay_group_switching.h"
#include "settings/settings_grid.h"
#include "settings/settings_relay.h"

namespace netprot {
namespace {

void InstallModelProceduresOf(const PaletteImage& image, TypeProcedureTable& slots) {
  InstallModelProcedures(image.name, slots);
}

class GroupConditions : public ::testing::Test, public testing::DiagramSketch {
 protected:
  GroupConditions() : DiagramSketch(InstallModelProceduresOf) {}

  // A PGQ relay in automatic mode.
  TComp& AutoRelay() {
    TComp& relay = At("PGQrelay_d_img", "R", 1, 0, 0);
    relay.PutPar(PgqRelayPar::Automatic, 1.0f);
    return relay;
  }
  // A breaker in the position its type text gives.
  TComp& Breaker(std::string name, std::string_view typeText, std::string_view image = "Switch_d_img") {
    TComp& breaker = At(image, std::move(name), 1, 400, 400);
    breaker.SetTypeText(std::string(typeText));
    return breaker;
  }
};

TEST_F(GroupConditions, ABreakerIsClosedWhenItsTypeTextIsWireOrBreaker2) {
  struct Row {
    const char* typeText;
    bool closed;
  };
  for (const Row& row :
       {Row{"wire", true}, Row{"breaker-2", true}, Row{"Breaker", false}, Row{"open", false}, Row{"", false}}) {
    SCOPED_TRACE(row.typeText);
    EXPECT_EQ(BreakerClosed(Breaker("Q", row.typeText)), row.closed);
  }
  // "open" asked of a switch symbol: met while its text is "open", not while "breaker-2".
  TComp& relay = AutoRelay();
  TComp& symbol = Breaker("S", "open", "symbolv_a_img");
  GetGroupChanger(relay).AddBreaker(symbol, 1, 2, false, true);
  EXPECT_EQ(EvaluateRelayGroup(relay), 2);
  symbol.SetTypeText("breaker-2");
  EXPECT_EQ(EvaluateRelayGroup(relay), 1);
}

// The halves of a group are each joined by AND; the two halves by AND or OR.
TEST_F(GroupConditions, GroupValuesJoinTheHalves) {
  struct Row {
    std::array<int, 4> values;  // -1 left out, 1 met, 0 not met
    int andValue;
    int orValue;
  };
  const Row rows[] = {
      {{1, -1, 0, -1}, 0, 1},      // slots 1 and 3 active, 1 met, 3 not
      {{1, 0, -1, -1}, 0, 0},      // slots 1 and 2 active, 1 met, 2 not: 0 whatever the join
      {{1, 1, 1, -1}, 1, 2},       //
      {{-1, -1, -1, -1}, -1, -1},  // no active condition: never met
      {{-1, -1, 1, 1}, 1, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.values[0] << row.values[1] << row.values[2] << row.values[3]);
    EXPECT_EQ(GroupValue(row.values, false), row.andValue);
    EXPECT_EQ(GroupValue(row.values, true), row.orValue);
  }
}

TEST_F(GroupConditions, TheFirstMetGroupWins) {
  TComp& relay = AutoRelay();
  TComp& closed = Breaker("Q1", "wire");
  TComp& open = Breaker("Q2", "Breaker");
  // Without conditions in automatic mode: group 1; in manual mode or of another kind: 0.
  EXPECT_EQ(EvaluateRelayGroup(relay), 1);
  EXPECT_EQ(relay.GroupChanger(), nullptr) << "evaluating makes no conditions";
  TGroupChanger& changer = GetGroupChanger(relay);
  EXPECT_EQ(changer.RelayHandle(), &relay);
  EXPECT_EQ(changer.RelayID(), relay.GetID());

  // Group 2: slot 1 met, slot 3 not met.
  changer.AddBreaker(closed, 1, 2, true, true);
  changer.AddBreaker(open, 3, 2, true, true);
  EXPECT_EQ(EvaluateRelayGroup(relay), 1) << "AND: not met";
  changer.SetOrGroup(2, true);
  EXPECT_EQ(EvaluateRelayGroup(relay), 2) << "OR: met";
  changer.SetOrGroup(2, false);

  // Group 1: slot 1 met, slot 2 not met, under AND and OR; group 3 met decides.
  changer.AddBreaker(closed, 1, 1, true, true);
  changer.AddBreaker(closed, 2, 1, false, true);
  changer.AddBreaker(open, 1, 3, false, true);
  for (bool orJoined : {false, true}) {
    changer.SetOrGroup(1, orJoined);
    EXPECT_EQ(EvaluateRelayGroup(relay), 3) << "group 1 is not met with OR " << orJoined;
  }

  // Groups 2 and 5 met: 2.
  changer.ClearBreaker(3, 1);
  changer.AddBreaker(open, 1, 5, false, true);
  EXPECT_EQ(EvaluateRelayGroup(relay), 5);
  changer.SetOrGroup(2, true);
  EXPECT_EQ(EvaluateRelayGroup(relay), 2);
  // An inactive condition is left out: without slot 3, group 2 is met under AND too.
  changer.SetOrGroup(2, false);
  changer.SetActive(3, 2, false);
  EXPECT_EQ(EvaluateRelayGroup(relay), 2);

  // Slots and groups outside the ranges are ignored.
  const GroupConditionSet before = changer.Conditions();
  changer.AddBreaker(closed, 0, 1, true, true);
  changer.AddBreaker(closed, 5, 1, true, true);
  changer.AddBreaker(closed, 1, 7, true, true);
  changer.ClearBreaker(0, 1);
  changer.ClearBreaker(2, 5);
  EXPECT_EQ(changer.Conditions(), before);

  relay.PutPar(PgqRelayPar::Automatic, 0.0f);
  EXPECT_EQ(EvaluateRelayGroup(relay), 0) << "manual mode";
  EXPECT_EQ(EvaluateRelayGroup(open), 0) << "no relay";
}

TEST_F(GroupConditions, TheDigitIsTheFourthCharacter) {
  struct Row {
    const char* line;
    int digit;
  };
  for (const Row& row : {Row{"]3 2", 2}, Row{"]3 29", 2}, Row{"]32", 0}, Row{"]3 x", 0}, Row{"]3 ", 0}, Row{"]3", 0},
                         Row{"]1 9", 9}, Row{"]1  4", 0}}) {
    SCOPED_TRACE(row.line);
    EXPECT_EQ(ReadConditionDigit(row.line), row.digit);
  }
}

TEST_F(GroupConditions, AChangerWithoutBreakersWritesThirteenLinesAndReadsBackEmpty) {
  TComp& relay = At("RCrelay_d_img", "R", 1, 0, 0);
  relay.PutID("2024 3 5 7 8 9 10 12");
  GetGroupChanger(relay);
  const std::vector<std::string> lines = GroupConditionLines(diagram);
  EXPECT_EQ(lines, (std::vector<std::string>{"]0 2024 3 5 7 8 9 10 12", "]1 1", "]6 0", "]1 2", "]6 0", "]1 3", "]6 0",
                                             "]1 4", "]6 0", "]1 5", "]6 0", "]1 6", "]6 0"}));
  relay.FreeGroupChanger();
  GroupConditionReader reader(0);
  for (const std::string& line : lines) reader.ReadLine(diagram, line);
  ASSERT_NE(relay.GroupChanger(), nullptr) << "a \"]0\" line naming the relay gives it conditions";
  EXPECT_EQ(relay.GroupChanger()->Conditions(), GroupConditionSet{});
}

TEST_F(GroupConditions, TheSectionComesBackAndKeepsTheIdsOfBinding) {
  TComp& relay = At("PGQrelay_d_img", "R", 1, 0, 0);
  TComp& mho = At("measZ_d_img", "Z", 1, 100, 0);
  TComp& plain = At("Relay_a_img", "plain", 1, 200, 0);
  TComp& q1 = Breaker("Q1", "wire");
  TComp& q2 = Breaker("Q2", "open", "symbolh_a_img");
  TGroupChanger& changer = GetGroupChanger(relay);
  changer.AddBreaker(q1, 2, 3, false, true);
  changer.AddBreaker(q2, 4, 6, true, false);
  changer.SetOrGroup(6, true);
  GetGroupChanger(mho).AddBreaker(q1, 1, 1, true, true);
  GetGroupChanger(plain);  // a relay of no group kind writes nothing
  // The IDs of the moment of binding are written, also after the components' IDs change.
  const std::string relayID = relay.GetID(), q1ID = q1.GetID();
  relay.PutID("2030 1 1 1 1 1 1 1");
  q1.PutID("2030 1 1 1 1 1 1 2");
  const std::vector<std::string> lines = GroupConditionLines(diagram);
  ASSERT_EQ(lines.size(), 13u + 4 + 4 + 13 + 4);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 8),
            (std::vector<std::string>{"]0 " + relayID, "]1 1", "]6 0", "]1 2", "]6 0", "]1 3", "]2 " + q1ID, "]3 2"}));
  EXPECT_EQ(
      std::vector<std::string>(lines.begin() + 8, lines.begin() + 17),
      (std::vector<std::string>{"]4 0", "]5 1", "]6 0", "]1 4", "]6 0", "]1 5", "]6 0", "]1 6", "]2 " + q2.GetID()}));
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 17, lines.begin() + 21),
            (std::vector<std::string>{"]3 4", "]4 1", "]5 0", "]6 1"}));
  EXPECT_EQ(lines[21], "]0 " + mho.GetID());

  // Read back into the same components under their stored IDs.
  relay.PutID(relayID);
  q1.PutID(q1ID);
  const GroupConditionSet written = changer.Conditions();
  relay.FreeGroupChanger();
  mho.FreeGroupChanger();
  GroupConditionReader reader(0);
  for (const std::string& line : lines) reader.ReadLine(diagram, line);
  ASSERT_NE(relay.GroupChanger(), nullptr);
  EXPECT_EQ(relay.GroupChanger()->Conditions(), written);
  ASSERT_NE(mho.GroupChanger(), nullptr);
  EXPECT_EQ(mho.GroupChanger()->Cond(1, 1).breaker, &q1);
}

TEST_F(GroupConditions, ReadingSkipsWhatNamesNothing) {
  TComp& relay = At("PGQrelay_d_img", "R", 1, 0, 0);
  relay.PutID("2024 3 5 7 8 9 10 12 2");
  TComp& breaker = Breaker("Q1", "wire");
  breaker.PutID("2024 3 5 7 8 9 10 13 2");
  const auto read = [&](int merge, const std::vector<std::string>& lines) {
    relay.FreeGroupChanger();
    GroupConditionReader reader(merge);
    for (const std::string& line : lines) reader.ReadLine(diagram, line);
    return relay.GroupChanger();
  };
  const std::vector<std::string> slot = {"]1 2", "]2 2024 3 5 7 8 9 10 13", "]3 3", "]4 0", "]5 1"};
  const auto with = [&slot](std::string first) {
    std::vector<std::string> lines{std::move(first)};
    lines.insert(lines.end(), slot.begin(), slot.end());
    return lines;
  };

  // A merged file: the IDs read carry " " + the merge number.
  const TGroupChanger* merged = read(2, with("]0 2024 3 5 7 8 9 10 12"));
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->Cond(3, 2).breaker, &breaker);
  EXPECT_FALSE(merged->Cond(3, 2).closed);
  EXPECT_TRUE(merged->Cond(3, 2).active);
  EXPECT_EQ(read(0, with("]0 2024 3 5 7 8 9 10 12")), nullptr) << "not merged: no relay has the ID";

  // A "]0" line of 15 characters or fewer names no relay; the lines after it change nothing.
  EXPECT_EQ(read(2, with("]0 123456789012")), nullptr);

  // A "]2" line of 15 characters or fewer names no breaker: "]5" adds nothing.
  for (const char* breakerLine : {"]2 123456789012", "]2 ", "]2"}) {
    SCOPED_TRACE(breakerLine);
    const TGroupChanger* changer =
        read(2, {"]0 2024 3 5 7 8 9 10 12", "]1 2", "]2 2024 3 5 7 8 9 10 13", breakerLine, "]3 3", "]4 0", "]5 1"});
    ASSERT_NE(changer, nullptr);
    EXPECT_EQ(changer->Conditions(), GroupConditionSet{});
  }
  // A relay of no group kind, a breaker of another kind, a slot or group 0: nothing.
  TComp& plain = At("Relay_a_img", "plain", 1, 200, 0);
  plain.PutID("2024 3 5 7 8 9 10 14 2");
  EXPECT_EQ(read(2, with("]0 2024 3 5 7 8 9 10 14")), nullptr);
  EXPECT_EQ(plain.GroupChanger(), nullptr);
  breaker.PutID("2024 3 5 7 8 9 10 99 2");
  plain.PutID("2024 3 5 7 8 9 10 13 2");
  EXPECT_EQ(read(2, with("]0 2024 3 5 7 8 9 10 12"))->Conditions(), GroupConditionSet{}) << "not a breaker";
  breaker.PutID("2024 3 5 7 8 9 10 13 2");
  plain.PutID("x");
  EXPECT_EQ(read(2, {"]0 2024 3 5 7 8 9 10 12", "]1 x", "]2 2024 3 5 7 8 9 10 13", "]3 3", "]4 1", "]5 1", "]6 1"})
                ->Conditions(),
            GroupConditionSet{})
      << "group 0";
}

// Deleting a breaker of any orientation, or a switch symbol, empties its slots in the
// conditions of every relay kind that has them.
TEST_F(GroupConditions, DeletingABreakerClearsItFromEveryRelay) {
  const std::vector<std::string_view> relayImages = {"PGQrelay_d_img", "EMrelay_d_img", "RCrelay_d_img",
                                                     "UDrelay_d_img",  "measZ_d_img",   "polyg_d_img"};
  for (std::string_view image :
       {"Switch_d_img", "Switch_u_img", "Switch_l_img", "Switch_r_img", "symbolh_a_img", "symbolv_a_img"}) {
    SCOPED_TRACE(image);
    TComp& gone = Breaker("gone", "wire", image);
    TComp& kept = Breaker("kept", "wire");
    std::vector<TComp*> relays;
    for (std::string_view relayImage : relayImages) {
      TComp& relay = At(relayImage, std::string(relayImage), 1, 0, 0);
      TGroupChanger& changer = GetGroupChanger(relay);
      changer.AddBreaker(gone, 1, 2, true, true);
      changer.AddBreaker(gone, 4, 6, false, true);
      changer.AddBreaker(kept, 2, 2, true, true);
      relays.push_back(&relay);
    }
    gone.HideComp();
    for (TComp* relay : relays) {
      SCOPED_TRACE(relay->GetName());
      const TGroupChanger& changer = *relay->GroupChanger();
      EXPECT_EQ(changer.Cond(1, 2), GroupCondition{});
      EXPECT_EQ(changer.Cond(4, 6), GroupCondition{});
      EXPECT_EQ(changer.Cond(2, 2).breaker, &kept);
      relay->HideComp();
    }
    kept.HideComp();
  }
}

// The conditions are the relay's own member: the attached object and the user-curve texts
// are apart from them.
TEST_F(GroupConditions, ConditionsAreApartFromTheRelaysOtherData) {
  TComp& relay = At("UDrelay_d_img", "U", 1, 0, 0);
  PrepareSettingRelay(relay);
  relay.PutUserCurveText(2, 1, "1 10 2 5");
  GetGroupChanger(relay).AddBreaker(Breaker("Q", "wire"), 1, 1, true, true);
  ClearAllConditions(diagram);
  EXPECT_EQ(relay.GroupChanger(), nullptr);
  EXPECT_EQ(relay.GetUserCurveText(2, 1), "1 10 2 5");
}

// The chosen group is loaded when it differs from the relay's; groups of every kind.
TEST_F(GroupConditions, ApplyRelayGroupLoadsTheChosenGroup) {
  TComp& open = Breaker("Q", "Breaker");
  for (const char* image : {"PGQrelay_d_img", "EMrelay_d_img", "RCrelay_d_img", "UDrelay_d_img"}) {
    SCOPED_TRACE(image);
    TComp& relay = At(image, "R", 1, 0, 0);
    PrepareSettingRelay(relay);
    const SettingsLayout& layout = *SettingsLayoutOf(relay.GetName());
    const int groupParam = layout.activeGroupParam;
    relay.PutPar(groupParam + 1, 1.0f);  // automatic
    relay.PutPar(groupParam, 1.0f);
    relay.PutParOfParGroup(1, 1, 10.0f);
    relay.PutParOfParGroup(1, 4, 40.0f);
    GetGroupChanger(relay).AddBreaker(open, 1, 4, false, true);
    ApplyRelayGroup(&relay);
    EXPECT_EQ(relay.GetPar(1), 40.0f);
    EXPECT_EQ(relay.GetPar(groupParam), 4.0f);
    // The same group again loads nothing.
    relay.PutPar(1, 7.0f);
    ApplyRelayGroup(&relay);
    EXPECT_EQ(relay.GetPar(1), 7.0f);
    open.SetTypeText("wire");
    ApplyRelayGroup(&relay);
    EXPECT_EQ(relay.GetPar(1), 10.0f);
    EXPECT_EQ(relay.GetPar(groupParam), 1.0f);
    // Manual mode: nothing.
    relay.PutPar(groupParam + 1, 0.0f);
    open.SetTypeText("Breaker");
    ApplyRelayGroup(&relay);
    EXPECT_EQ(relay.GetPar(groupParam), 1.0f);
  }
  ApplyRelayGroup(nullptr);
}

// A mho relay loads the chosen group through the distance subsystem the diagram holds.
TEST_F(GroupConditions, ApplyRelayGroupLoadsADistanceRelaysGroup) {
  DistanceModels models(diagram);
  TComp& open = Breaker("Q", "Breaker");
  TComp& mho = At("measZ_d_img", "Z1", 1, 0, 0);
  mho.PutAdpar(2);  // automatic
  mho.PutPar(kMhoSlots.groupIndex, 1.0f);
  mho.PutPar(MhoPar::PhaseReach1, 4.0f);
  std::string group4;
  for (int i = 1; i <= mho.GetNpar(); ++i) group4 += i == Slot(MhoPar::PhaseReach1) ? "12;" : "1;";
  mho.PutStringPar(4, group4);
  GetGroupChanger(mho).AddBreaker(open, 1, 4, false, true);
  EXPECT_TRUE(ApplyRelayGroup(&mho));
  EXPECT_EQ(mho.GetPar(MhoPar::PhaseReach1), 12.0f);
  EXPECT_EQ(mho.GetPar(kMhoSlots.groupIndex), 4.0f);
  EXPECT_FALSE(ApplyRelayGroup(&mho)) << "the group the relay holds already";
}

}  // namespace
}  // namespace netprot
