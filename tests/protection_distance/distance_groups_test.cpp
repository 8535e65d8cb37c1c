// The parameter groups of distance relays: stored from the grid, shown, loaded into the
// relay, stepped through, and the automatic mode.

#include "protection/distance/distance_groups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "distance_model_fixture.h"
#include "model/component/component.h"
#include "model/component/component_picture.h"
#include "model/component/component_record.h"
#include "protection/distance/distance_rows.h"

namespace netprot {
namespace {

// A group text as the relay stores it, each item closed by a semicolon. The tests use 65 items for
// a mho relay and 77 for a polygon relay, one per grid row.
std::string Zeros(int n) {
  std::string group;
  for (int i = 0; i < n; ++i) group += "0;";
  return group;
}

// A caption that names no group from 1 to 6 falls back to group 1, but a command that names none
// gives no value, so the caller can tell it from a change to group 1. Stepping wraps around at
// both ends.
TEST(DistanceGroups, CaptionsAndCommands) {
  EXPECT_EQ(GroupCaptionText(1), "group 1");
  EXPECT_EQ(GroupCaptionText(4), "GROUP 4");
  struct Case {
    const char* caption;
    int group;
  };
  for (const Case& c : {Case{"group 1", 1}, Case{"GROUP 6", 6}, Case{"GROUP x", 1}, Case{"GROUP 7", 1},
                        Case{"GROUP 9", 1}, Case{"GROUP 0", 1}, Case{"", 1}})
    EXPECT_EQ(GroupOfCaption(c.caption), c.group) << c.caption;

  EXPECT_EQ(GroupAfterCommand(6, "inc"), 1);
  EXPECT_EQ(GroupAfterCommand(3, "Inc"), 4);
  EXPECT_EQ(GroupAfterCommand(1, "dec"), 6);
  EXPECT_EQ(GroupAfterCommand(2, "Dec"), 1);
  EXPECT_EQ(GroupAfterCommand(2, "5"), 5);
  for (const char* ignored : {"0", "7", "-1", "", "x", "3a", "12"})
    EXPECT_EQ(GroupAfterCommand(2, ignored), std::nullopt) << ignored;
}

// The closing semicolon adds no item of its own, so "0;1;" has two. An empty item differs from a
// zero: "0;;" therefore counts as stored although it holds no other number.
TEST(DistanceGroups, AGroupOfZerosCountsAsNeverStored) {
  EXPECT_EQ(StoredGroupItems(""), std::nullopt);
  EXPECT_EQ(StoredGroupItems(Zeros(65)), std::nullopt);
  EXPECT_EQ(StoredGroupItems("0;"), std::nullopt);
  EXPECT_EQ(StoredGroupItems("0;1;"), (std::vector<std::string>{"0", "1"}));
  EXPECT_EQ(StoredGroupItems("0;;"), (std::vector<std::string>{"0", ""}));
}

// Records the group texts of the marks written on current transformers.
class RecordingGroupMarks {
 public:
  // The callback captures this, so the recorder must stay where it was built for as long as it is
  // subscribed.
  explicit RecordingGroupMarks(TCompSet& diagram)
      : written_(diagram.Events().groupMarkWritten.Subscribe([this](const TComp& ct) {
          const std::optional<GroupMark>& mark = ct.PictureData().RelayGroupMark();
          groups.push_back(mark ? mark->group.text : "none");
        })) {}
  std::vector<std::string> groups;

 private:
  // Declared after groups, so the list exists before the first mark can arrive and is destroyed
  // after the subscription.
  Subscription written_;
};

// The tests here work with the pair of windows in models. The base fixture has its own mho and
// polygon on the same diagram, and its constructor sets the hooks of those two, not of this pair.
class DistanceGroupTest : public testing::DistanceModelTest {
 protected:
  // A mho relay hung on a current transformer.
  TComp& MhoOnCT() {
    // The transformer comes first because its pin 3 places the relay: taking off the snap offset
    // puts the relay's snap point at the pin's x and 16 less in y. Group marks are written on the
    // transformer, so a relay without one would leave nothing to record.
    TComp& ct = Place("CurrTrafo_d_img", 200, 200);
    TComp& relay = Place("measZ_d_img");
    const Point pin3 = ct.GetNxy(3);
    relay.SetCoord(pin3.x - relay.GetXYsnap().x, pin3.y - relay.GetXYsnap().y - 16);
    return relay;
  }

  DistanceModels models{diagram};
  RecordingGroupMarks marks{diagram};
};

TEST_F(DistanceGroupTest, AStoredGroupLoadsIntoTheRelayWithItsMark) {
  TComp& relay = MhoOnCT();
  std::vector<std::string> items(65, "1");
  items[3] = "12,5";   // Z1mag(21)
  items[4] = "x";      // no number: Z2 stays
  items[27] = "f\\w";  // a separator stored by an old version is dropped
  items[34] = "rv";
  items[57] = "5";  // the stored group index gives way to the group loaded
  std::string group;
  for (const std::string& item : items) group += item + ";";
  // String parameter n holds group n, while parameter 0 holds the names. Item i belongs to
  // parameter i + 1, so items[3] is the phase reach in parameter 4 and items[4] goes to parameter
  // 5.
  relay.PutStringPar(3, group);
  // Both start values differ from the group's, so a loaded value and one left alone can be told
  // apart.
  relay.PutPar(MhoPar::PhaseReach1, 0.0f);
  relay.PutPar(5, 7.0f);

  models.mho.FromParamGroupToComp(3, relay);
  EXPECT_EQ(relay.GetPar(MhoPar::PhaseReach1), 12.5f);
  EXPECT_EQ(relay.GetPar(5), 7.0f);
  EXPECT_EQ(relay.GetPar(1), 1.0f);
  EXPECT_EQ(relay.GetPar(kMhoSlots.groupIndex), 3.0f);
  EXPECT_EQ(relay.GetTextPar(kMhoSlots.forward.name), "fw");
  EXPECT_EQ(relay.GetTextPar(kMhoSlots.reverse.name), "rv");
  // The four names come from items 27, 34, 41 and 49; the last two still hold the "1" given to
  // every item at the start.
  EXPECT_EQ(relay.GetStringPar(0), "fw;rv;1;1;");
  EXPECT_EQ(marks.groups, std::vector<std::string>{"3"}) << "the mark reads the group-index row of the model";
}

TEST_F(DistanceGroupTest, AGroupNeverStoredLoadsNothingNotEvenTheGroupIndex) {
  TComp& relay = MhoOnCT();
  relay.PutPar(MhoPar::PhaseReach1, 4.0f);
  relay.PutPar(kMhoSlots.groupIndex, 1.0f);
  relay.PutStringPar(4, Zeros(65));
  relay.PutStringPar(0, "9;9;9;9;");  // string parameter 0 is no group
  // Group 3 has no text, group 4 holds zeros, and 0 and 7 lie outside the groups 1 to 6.
  for (int g : {3, 4, 0, 7}) {
    SCOPED_TRACE(g);
    LoadDistanceGroup(relay, g);
    EXPECT_EQ(relay.GetPar(MhoPar::PhaseReach1), 4.0f);
    EXPECT_EQ(relay.GetPar(kMhoSlots.groupIndex), 1.0f);
  }
  EXPECT_TRUE(marks.groups.empty());

  // As a saved diagram holds an empty group: "0;" for every parameter.
  TextList lines;
  RecordSink sink(lines);
  WriteComp(relay, sink);
  // Group 3 was never set, yet the record spells it out as 65 zeros. Read back, it is no longer an
  // empty text, which is why zeros have to count as never stored.
  EXPECT_EQ(lines.at(lines.size() - 5), Zeros(65)) << "group 3";
  RecordSource source = RecordSource::List(lines, 1);
  RestoreOptions keep;
  keep.keepIds = true;
  TComp* copy = ReadAndRestoreComp(diagram, source, keep).component;
  ASSERT_NE(copy, nullptr);
  LoadDistanceGroup(*copy, 3);
  EXPECT_EQ(copy->GetPar(MhoPar::PhaseReach1), 4.0f);
  EXPECT_EQ(copy->GetPar(kMhoSlots.groupIndex), 1.0f);
}

TEST_F(DistanceGroupTest, AGroupNeverStoredShowsZerosInEveryRow) {
  TComp& relay = Shown(models.polygon, "polyg_d_img");
  relay.PutStringPar(2, Zeros(77));
  // A typed value and a pressed reverse button are left over on purpose: showing an empty group
  // has to clear both.
  models.polygon.Grid().SetText(10, "3");
  models.polygon.PolarizedButtonClick(true);
  for (int g : {2, 5}) {
    models.polygon.FromParamGroupToGrid(g);
    for (int row = 0; row < 77; ++row) ASSERT_EQ(models.polygon.Grid().Text(row), "0") << g << " " << row;
  }
  EXPECT_FALSE(models.polygon.ReverseDown());
  // Three items are stored: "1", "2" and an empty one. Rows beyond them become empty, not "0",
  // because this group does count as stored.
  relay.PutStringPar(5, "1;2;;");
  models.polygon.FromParamGroupToGrid(5);
  EXPECT_EQ(models.polygon.Grid().Text(1), "2");
  EXPECT_EQ(models.polygon.Grid().Text(2), "");
  EXPECT_EQ(models.polygon.Grid().Text(3), "") << "past the stored items";
  models.polygon.FromParamGroupToGrid(7);
  EXPECT_EQ(models.polygon.Grid().Text(1), "2") << "no group 7";
}

TEST_F(DistanceGroupTest, SteppingThroughTheGroupsKeepsEachGroupsValues) {
  TDist& model = models.mho;
  TComp& relay = MhoOnCT();
  model.SaveActRelay(&relay);
  model.ShowParametersEtc(relay);
  // Copied after the relay is shown, since showing it turns a group index outside 1 to 6 into 1
  // and Cancel returns to the values from then.
  const DistanceRelayValues taken = DistanceRelayValues::Of(relay);
  model.Grid().SetText(3, "10");
  model.Grid().SetText(27, "fw");

  // The step first stores the grid in the group being left, then shows the next one. Group 6 is
  // empty, so its zeros go into the grid and also into the relay, unlike LoadDistanceGroup, which
  // leaves the relay alone for such a group.
  ASSERT_TRUE(model.ChangeParamGroup("dec"));
  EXPECT_EQ(model.GroupCaption(), "GROUP 6") << "before 1 comes 6";
  EXPECT_EQ(relay.GetStringPar(1).substr(0, 8), "0;0;0;10") << "group 1 holds the grid";
  EXPECT_EQ(model.Grid().Text(3), "0");
  EXPECT_EQ(model.Grid().Text(57), "6");
  EXPECT_EQ(relay.GetPar(kMhoSlots.groupIndex), 6.0f);
  EXPECT_EQ(relay.GetPar(MhoPar::PhaseReach1), 0.0f) << "the relay takes the group shown";
  // Typed into the grid alone; the next step stores it in group 6, from where the last change
  // brings it back.
  model.Grid().SetText(3, "60");

  ASSERT_TRUE(model.ChangeParamGroup("inc"));
  EXPECT_EQ(model.GroupCaption(), "group 1") << "after 6 comes 1";
  EXPECT_EQ(relay.GetPar(MhoPar::PhaseReach1), 10.0f);
  EXPECT_EQ(relay.GetTextPar(kMhoSlots.forward.name), "fw");

  // A refused command must not store the typed 11 either, so both the relay and group 1 keep 10.
  for (const char* ignored : {"0", "7"}) {
    SCOPED_TRACE(ignored);
    model.Grid().SetText(3, "11");
    EXPECT_FALSE(model.ChangeParamGroup(ignored));
    EXPECT_EQ(model.GroupCaption(), "group 1");
    EXPECT_EQ(relay.GetPar(MhoPar::PhaseReach1), 10.0f) << "nothing is stored";
    EXPECT_EQ(relay.GetStringPar(1).substr(0, 8), "0;0;0;10");
  }
  ASSERT_TRUE(model.ChangeParamGroup("6"));
  EXPECT_EQ(relay.GetPar(MhoPar::PhaseReach1), 60.0f);
  // Three accepted changes give three marks; the refused commands add none.
  EXPECT_EQ(marks.groups, (std::vector<std::string>{"6", " ", "6"})) << "group 1 is marked blank";

  model.ShowGroupCaption(8);
  EXPECT_EQ(model.ParamGroupIndex(), 1) << "a caption ending in 7..9 counts as group 1";

  model.FormDeactivate({DistanceControl::Cancel, true}, {});
  EXPECT_TRUE(DistanceRelayValues::Of(relay) == taken) << "Cancel gives back the groups and values the window took";
}

TEST_F(DistanceGroupTest, AutomaticAndManualGroupChange) {
  TDist& model = models.mho;
  std::vector<TComp*> refreshed;
  model.Hooks().refreshRelayGroup = [&](TComp& relay) { refreshed.push_back(&relay); };
  model.AutoManMenuClick();
  EXPECT_EQ(model.AutoManCaption(), "M") << "nothing without an active relay";

  TComp& relay = MhoOnCT();
  model.SaveActRelay(&relay);
  model.ShowParametersEtc(relay);
  // Automatic mode is kept in the relay as 2 and manual mode as 0. The refresh hook runs on
  // entering automatic mode but not on leaving it, so its count stays at 1 below.
  model.AutoManMenuClick();
  EXPECT_EQ(model.AutoManCaption(), "A");
  EXPECT_EQ(relay.GetAdpar(), 2);
  EXPECT_EQ(refreshed, std::vector<TComp*>{&relay});
  model.SetWarning();
  EXPECT_TRUE(model.WarningShown());

  model.AutoManMenuClick();
  EXPECT_EQ(model.AutoManCaption(), "M");
  EXPECT_EQ(relay.GetAdpar(), 0);
  EXPECT_FALSE(model.WarningShown());
  EXPECT_EQ(refreshed.size(), 1u);
  EXPECT_EQ(marks.groups.size(), 2u) << "the mark is drawn again each time";
}

// No model keeps a component that left the diagram: a deleted relay is no longer active,
// shown or listed, a deleted line leaves its impedance line, and clearing forgets all.
TEST_F(DistanceGroupTest, TheModelsForgetWhatLeavesTheDiagram) {
  TComp& relay = MhoOnCT();
  TComp& other = Place("measZ_d_img", 300, 300);
  TComp& line = Place("Trline_d_img", 400, 100);
  TDist& model = models.mho;
  // The relay is entered in each place checked below: as active relay, as the grid's relay and
  // first in the list. The second relay shows that the list moves up instead of being emptied.
  model.SaveActRelay(&relay);
  model.FromCompToGrid(relay);
  model.Relays().Restart(relay);
  model.Relays().AddNext(other, -1);
  ASSERT_EQ(model.Lines().AddImpedance(line, 12), AddLineResult::AddedFirst);

  relay.HideComp();
  EXPECT_EQ(model.GetActRel(), nullptr);
  EXPECT_EQ(model.GridRelay(), nullptr);
  EXPECT_FALSE(model.Relays().RelayInList(relay));
  EXPECT_EQ(model.Relays().First(), &other);
  line.HideComp();
  EXPECT_TRUE(model.Lines().Slot(0).component.Empty());
  EXPECT_EQ(model.Lines().LastOffered(), nullptr);

  models.polygon.SaveActRelay(&other);
  diagram.FreeSchComp();
  EXPECT_EQ(models.polygon.GetActRel(), nullptr);
  EXPECT_EQ(model.Relays().Count(), 0);
}

// The models hold their components by key and find them in the diagram at each use: a
// component the diagram no longer lists is reached by nothing, announced or not (the grid
// is written nowhere), and is found again once listed.
TEST_F(DistanceGroupTest, TheModelsReachTheirComponentsOnlyThroughTheDiagram) {
  TComp& relay = MhoOnCT();
  TComp& line = Place("Trline_d_img", 400, 100);
  TDist& model = models.mho;
  model.SaveActRelay(&relay);
  model.SaveLatestRelayOfThisType(&relay);
  model.FromCompToGrid(relay);
  model.Relays().Restart(relay);
  ASSERT_EQ(model.Lines().AddImpedance(line, 12), AddLineResult::AddedFirst);
  const int slot = kMhoSlots.lineImpedance;
  const float before = relay.GetPar(slot);
  model.Grid().SetText(RowOfSlot(slot), "7");

  // Erasing straight from the list raises no event, so the models get no notice. The components
  // themselves stay alive, which keeps the references valid for the checks and for listing them
  // again.
  std::vector<CompHandle>& listed = diagram.Lists().components;
  std::erase(listed, &relay);
  std::erase(listed, &line);
  EXPECT_EQ(model.GetActRel(), nullptr);
  EXPECT_EQ(model.GridRelay(), nullptr);
  EXPECT_EQ(model.GetThisRel(), nullptr);
  EXPECT_EQ(model.Relays().First(), nullptr);
  EXPECT_EQ(model.Lines().NumberOfImpedances(), 0);
  // With its relay out of reach, the 7 typed in the grid stays there; the same call stores it once
  // the relay is listed again.
  model.FromGridToParam();
  EXPECT_EQ(relay.GetPar(slot), before);

  listed.push_back(&relay);
  listed.push_back(&line);
  EXPECT_EQ(model.GetActRel(), &relay);
  EXPECT_EQ(model.Relays().First(), &relay);
  EXPECT_EQ(model.Lines().Component(0), &line);
  model.FromGridToParam();
  EXPECT_EQ(relay.GetPar(slot), 7.0f);
}

}  // namespace
}  // namespace netprot
