// The distance relays' type procedures: which window a relay goes to and what the window
// is told when a relay is clicked, made, recalculated or deleted.

#include "protection/distance/distance_procedures.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include "../model/diagram_fixture.h"
#include "../support/bound_procedures.h"
#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/diagram/diagram_events.h"
#include "model/results/calculation_codes.h"
#include "model/text/number_text.h"
#include "model/types/procedure_table.h"
#include "protection/distance/distance_groups.h"
#include "protection/distance/distance_model.h"
#include "protection/distance/distance_notes.h"
#include "protection/distance/distance_rows.h"
#include "protection/distance/view_geometry.h"

namespace netprot {
namespace {

// A window that records what it is told.
class RecordingDistanceWindow final : public DistanceWindowPort {
 public:
  bool Shown() const override { return shown; }
  bool MultiRelayDown() const override { return multi; }
  bool SavePanelShown() const override { return false; }
  bool RelayButtonsHidden() const override { return true; }
  void SetShown(bool s) override { shown = s; }
  void ShowTitle(std::string_view t) override { title = t; }
  void ShowNotes(const std::vector<std::string>& lines) override { notes = lines; }
  void HideNotes() override { notes.clear(); }
  void ShowGrid() override { ++grids; }
  void ShowDiagram(bool, bool redraw, std::string_view tag) override {
    if (redraw) redraws.emplace_back(tag);
  }
  void AddClickedRelay(TComp& relay) override { added.push_back(&relay); }
  void RunActivationTest() override { ++tests; }
  void ComeInFront() override { inFront.push_back(shown); }
  // The cell open for typing holds `typing` (row, text) until it is committed.
  void CommitTyped() override {
    if (typing) grid->SetText(typing->first, typing->second);
    typing.reset();
  }

  bool shown = false;
  bool multi = false;
  std::string title;
  std::vector<std::string> notes;
  std::vector<std::string> redraws;
  std::vector<TComp*> added;
  std::vector<bool> inFront;  // brought in front, shown or not
  int grids = 0;
  int tests = 0;
  DistanceGrid* grid = nullptr;
  std::optional<std::pair<int, std::string>> typing;
};

// The main window as the procedures see it: asking to save or not; counts the hidings of the
// impedance-marker window.
class RecordingDistanceMain final : public DistanceMainPort {
 public:
  bool AskingToSave() const override { return asking; }
  bool DistanceRelaysChecked() const override { return true; }
  bool DistanceGraphsHidden() const override { return false; }
  bool RelayChartsHidden() const override { return false; }
  bool CopyGroupShown() const override { return copyGroup; }
  bool ConditionWindowServes(const TComp& relay) const override { return conditionsOf == &relay; }
  void HideMarkerWindow() override { ++markerHidden; }
  void RefreshConditionWindow(TComp&) override {}
  void HideConditionWindowOf(const TComp&) override {}
  void SetConditionRelay(TComp&) override {}

  bool asking = false;
  bool copyGroup = false;
  const TComp* conditionsOf = nullptr;  // the relay the condition window shows
  int markerHidden = 0;
};

class DistanceProcedures : public testing::DiagramTest {
 protected:
  DistanceProcedures() {
    procedures.SetWindow(DistanceKind::Mho, &mhoWindow);
    procedures.SetWindow(DistanceKind::Polygon, &polygonWindow);
  }
  TComp& Relay(std::string_view image, int left = 100) {
    TComp& relay = Place(image, left, 100);
    diagram.Events().componentCreated.Notify(relay);
    return relay;
  }
  // What the relays' mouse-down procedure announces.
  void Click(TComp& relay) { diagram.Events().componentClicked.Notify(relay); }
  // Two mho relays, the first shown in automatic mode with group 2 stored (its zone reach 9 ohm).
  struct ShownMho {
    TComp& mho;
    TComp& other;
    int reach;
  };
  ShownMho ShownMhoWithAStoredGroupTwo();

  DistanceModels models{diagram};
  DistanceRelayProcedures procedures{diagram, models};
  RecordingDistanceWindow mhoWindow;
  RecordingDistanceWindow polygonWindow;
};

TEST_F(DistanceProcedures, AClickedRelayFillsTheWindowOfItsKind) {
  TComp& mho = Relay("measZ_d_img");
  TComp& polygon = Relay("polyg_d_img", 300);
  mho.PutDescrG(3, {"Feeder 7", "first\xA3second\xA3lost", ""});
  mho.PutDescrQ(2, {"", "1 2 3 4", ""});
  polygon.PutDescrQ(2, {"", "1 2 3", ""});

  Click(mho);
  EXPECT_TRUE(mhoWindow.shown);
  EXPECT_FALSE(polygonWindow.shown);
  EXPECT_EQ(mhoWindow.title, "Feeder 7");
  EXPECT_EQ(mhoWindow.notes, (std::vector<std::string>{"first", "second"})) << "the part after the last 0xA3 is lost";
  EXPECT_EQ(models.mho.GetActRel(), &mho);
  EXPECT_EQ(models.mho.Relays().First(), &mho);
  EXPECT_EQ(models.mho.GridRelay(), &mho);
  EXPECT_EQ(models.mho.OhmCoord(), (AxisLabels{1, 2, 3, 4}));
  EXPECT_EQ(mhoWindow.tests, 1);
  EXPECT_TRUE(mhoWindow.redraws.empty()) << "no fault results: no diagram";

  Click(polygon);
  EXPECT_TRUE(polygonWindow.shown);
  EXPECT_EQ(models.polygon.GetActRel(), &polygon);
  EXPECT_EQ(models.polygon.OhmCoord(), AxisLabels{}) << "three numbers: every label at -20";
  EXPECT_EQ(models.mho.GetActRel(), &mho);

  diagram.SetApplOp(ApplOpCode::LineToEarthFault);
  Click(mho);
  EXPECT_EQ(mhoWindow.redraws, (std::vector<std::string>{"ParameterShow"}));
}

TEST_F(DistanceProcedures, TheMhoWindowTakesOnlyTheMhoTypeName) {
  EXPECT_TRUE(IsMhoRelay(Relay("measZ_d_img")));
  TComp& polygon = Relay("polyg_d_img");
  EXPECT_FALSE(IsMhoRelay(polygon));
  EXPECT_EQ(WindowKindOf(polygon), DistanceKind::Polygon);
}

TEST_F(DistanceProcedures, ARelayOutOfUseOrHiddenGraphsShowNothing) {
  TComp& mho = Relay("measZ_d_img");
  mho.ChangeInUseState();
  Click(mho);
  EXPECT_EQ(models.mho.GetActRel(), nullptr);
  EXPECT_EQ(mhoWindow.tests, 0);
}

TEST_F(DistanceProcedures, AClickHidesTheMarkerWindowAndWhileTheProgramAsksToSaveDoesNothing) {
  RecordingDistanceMain main;
  procedures.SetMain(&main);
  TComp& mho = Relay("measZ_d_img");
  main.asking = true;
  Click(mho);
  EXPECT_EQ(models.mho.GetActRel(), nullptr);
  EXPECT_EQ(main.markerHidden, 0);
  EXPECT_EQ(mhoWindow.tests, 0);

  main.asking = false;
  Click(mho);
  EXPECT_EQ(models.mho.GetActRel(), &mho);
  EXPECT_EQ(main.markerHidden, 1);
  procedures.SetMain(nullptr);
}

TEST_F(DistanceProcedures, InMultiRelayModeTheWindowAddsTheClickedRelay) {
  TComp& first = Relay("measZ_d_img");
  TComp& second = Relay("measZ_d_img", 200);
  Click(first);
  mhoWindow.multi = true;
  Click(second);
  EXPECT_EQ(mhoWindow.added, (std::vector<TComp*>{&second}));
  EXPECT_EQ(models.mho.GridRelay(), &first) << "a relay not yet in the list does not fill the grid";
}

// The polygon window collecting relays (multi-relay button down) offers its places for a mho
// relay clicked, and the mho window shows too: the polygon window, where the user clicks
// next, comes back in front of it. A mho relay clicked with the button up brings nothing.
TEST_F(DistanceProcedures, TheWindowOfferingPlacesStaysInFrontOfTheOther) {
  TComp& polygon = Relay("polyg_d_img");
  TComp& mho = Relay("measZ_d_img", 300);
  TComp& secondMho = Relay("measZ_d_img", 500);
  Click(polygon);
  Click(mho);
  EXPECT_TRUE(polygonWindow.inFront.empty()) << "the button is up";
  polygonWindow.multi = true;
  Click(secondMho);
  EXPECT_EQ(polygonWindow.added, (std::vector<TComp*>{&secondMho}));
  ASSERT_TRUE(mhoWindow.shown);
  EXPECT_EQ(polygonWindow.inFront, (std::vector<bool>{true}));
  EXPECT_TRUE(mhoWindow.inFront.empty());
}

// A relay pasted (or read) becomes the active relay while the grid still holds the relay
// clicked before: leaving the window, Cancel and the recalculation's group store write none
// of the grid's texts into it.
TEST_F(DistanceProcedures, APastedRelayTakesNoSettingsFromTheGridOfAnother) {
  TComp& first = Relay("measZ_d_img");
  first.PutPar(MhoPar::PhaseReach1, 5.0f);
  Click(first);
  TComp& pasted = Relay("measZ_d_img", 200);
  diagram.Events().componentStarted.Notify(pasted);
  ASSERT_EQ(models.mho.GetActRel(), &pasted);
  ASSERT_EQ(models.mho.GridRelay(), &first);

  models.mho.FormDeactivate({}, {});
  models.mho.FormDeactivate({DistanceControl::Cancel, true}, {});
  EXPECT_EQ(pasted.GetPar(MhoPar::PhaseReach1), 0.0f);
  EXPECT_EQ(pasted.GetStringPar(1), "") << "group 1 is not stored from the grid";
  EXPECT_EQ(first.GetPar(MhoPar::PhaseReach1), 5.0f);

  Click(pasted);
  models.mho.Grid().SetText(RowOfSlot(Slot(MhoPar::PhaseReach1)), "6");
  models.mho.FormDeactivate({}, {});
  EXPECT_EQ(pasted.GetPar(MhoPar::PhaseReach1), 6.0f) << "once shown, the grid writes into it";
}

TEST_F(DistanceProcedures, DeletingTheOnlyRelayHidesTheWindowAndOneOfSeveralShowsTheFirst) {
  TComp& first = Relay("measZ_d_img");
  TComp& second = Relay("measZ_d_img", 200);
  TComp& third = Relay("measZ_d_img", 300);
  Click(first);
  models.mho.Relays().AddNext(second, -1);
  models.mho.Relays().AddNext(third, -1);
  mhoWindow.multi = true;
  const int tests = mhoWindow.tests;
  EXPECT_EQ(procedures.DistanceRelayCount(), 3);

  procedures.DistDelPro(third);
  EXPECT_EQ(procedures.DistanceRelayCount(), 2);
  EXPECT_TRUE(mhoWindow.shown);
  EXPECT_EQ(models.mho.Relays().Count(), 2);
  EXPECT_EQ(mhoWindow.tests, tests + 1) << "the first relay is shown again";
  EXPECT_EQ(models.mho.GetActRel(), &first);

  procedures.DistDelPro(second);
  procedures.DistDelPro(first);
  EXPECT_FALSE(mhoWindow.shown);
  EXPECT_EQ(models.mho.Relays().Count(), 0);
  EXPECT_EQ(models.mho.GetActRel(), nullptr);
}

// Deleted on the diagram, a relay leaves the diagram's lists before its delete procedure
// runs (bound to both kinds, as the palette binds it): the window still decides from the
// view as it was.
TEST(DistanceRelayDeleted, ARelayDeletedOnTheDiagramLeavesTheOthersOfItsViewShown) {
  static constexpr PendingProcedure kDelete[] = {
      {ForType(kMhoDistanceRelay), ProcedureSlot::DelPro, "DistDelPro"},
      {ForType(kPolygonalDistanceRelay), ProcedureSlot::DelPro, "DistDelPro"},
  };
  ProcedureTable table;
  table.Expect(kDelete);
  ProvideDistanceProcedures(table);
  TCompSet diagram([] { return testing::kFixedTime; });
  testing::FillCataloguePalette(diagram, nullptr, table.Handler());
  DistanceModels models{diagram};
  DistanceRelayProcedures procedures{diagram, models};
  RecordingDistanceWindow mhoWindow;
  RecordingDistanceWindow polygonWindow;
  procedures.SetWindow(DistanceKind::Mho, &mhoWindow);
  procedures.SetWindow(DistanceKind::Polygon, &polygonWindow);
  const auto place = [&diagram](std::string_view image, int left) -> TComp& {
    return *diagram.NewComp(testing::PaletteType(diagram, image), {.left = left, .top = 100});
  };
  TComp& first = place("measZ_d_img", 100);
  TComp& second = place("measZ_d_img", 200);
  TComp& alone = place("polyg_d_img", 300);
  procedures.ParameterShow(first);
  models.mho.Relays().AddNext(second, -1);
  mhoWindow.multi = true;
  procedures.ParameterShow(alone);

  second.HideComp();
  EXPECT_TRUE(mhoWindow.shown);
  EXPECT_EQ(models.mho.Relays().Count(), 1);
  EXPECT_EQ(models.mho.GetActRel(), &first) << "the first remaining relay is shown";

  alone.HideComp();
  EXPECT_FALSE(mhoWindow.shown) << "a relay outside the mho view hides it";
  EXPECT_EQ(models.polygon.Relays().Count(), 0);
  EXPECT_EQ(models.mho.Relays().Count(), 1);
}

TEST_F(DistanceProcedures, ARelayPlacedFromThePaletteShowsItsNewSettings) {
  TComp& polygon = Place("polyg_d_img");
  diagram.Editing().paletteDrop = true;
  procedures.DistanceShow(polygon);
  diagram.Editing().paletteDrop = false;
  EXPECT_TRUE(polygonWindow.shown);
  EXPECT_EQ(models.polygon.GetActRel(), &polygon);
  const std::array<int, 4> names = NameRows(DistanceKind::Polygon);
  EXPECT_EQ(models.polygon.Grid().Text(names[0]), "forw.");
  EXPECT_EQ(models.polygon.Grid().Text(names[1]), "rev.");
  EXPECT_EQ(models.polygon.GroupCaption(), "group 1");
  EXPECT_EQ(polygon.GetPar(SlotsOf(DistanceKind::Polygon).groupIndex), 1.0f);

  polygonWindow.shown = false;
  procedures.DistanceShow(Place("polyg_d_img", 300, 100));
  EXPECT_FALSE(polygonWindow.shown) << "a relay read or pasted opens no window";
}

// The title edit and the caption show the relay whose settings the grid shows: a relay
// dropped from the palette while another is shown, not one clicked in multi-relay mode that
// waits for its place.
TEST_F(DistanceProcedures, TheTitleAndCaptionShowTheRelayTheGridShows) {
  TComp& shown = Relay("measZ_d_img");
  shown.PutDescrG(3, {"Feeder view", "shown note\xA3", ""});
  Click(shown);
  ASSERT_EQ(mhoWindow.title, "Feeder view");

  TComp& dropped = Place("measZ_d_img", 300, 100);
  diagram.Editing().paletteDrop = true;
  procedures.DistanceShow(dropped);
  diagram.Editing().paletteDrop = false;
  EXPECT_EQ(mhoWindow.title, "--title--");
  EXPECT_EQ(models.mho.GetThisRel(), &dropped) << "the caption names it";
  EXPECT_EQ(models.mho.Relays().First(), &dropped) << "the view draws it";

  TComp& waiting = Relay("measZ_d_img", 500);
  waiting.PutDescrG(3, {"Other view", "other note\xA3", ""});
  Click(shown);
  mhoWindow.multi = true;
  Click(waiting);
  ASSERT_EQ(models.mho.GetActRel(), &shown);
  EXPECT_EQ(mhoWindow.title, "Feeder view");
  EXPECT_EQ(mhoWindow.notes, (std::vector<std::string>{"shown note"}));
  EXPECT_EQ(models.mho.GetThisRel(), &shown);
}

// A relay dropped into a view of several relays: the view draws the dropped relay alone, as
// the grid, the caption and the title show it.
TEST_F(DistanceProcedures, ARelayDroppedIntoAViewOfSeveralIsTheOneItDraws) {
  TComp& first = Relay("measZ_d_img");
  TComp& second = Relay("measZ_d_img", 200);
  Click(first);
  mhoWindow.multi = true;
  models.mho.Relays().AddNext(second, -1);
  TComp& dropped = Place("measZ_d_img", 600, 300);
  diagram.Editing().paletteDrop = true;
  procedures.DistanceShow(dropped);
  diagram.Editing().paletteDrop = false;
  EXPECT_EQ(models.mho.GridRelay(), &dropped);
  EXPECT_EQ(models.mho.GetThisRel(), &dropped);
  EXPECT_EQ(models.mho.Relays().First(), &dropped);
  EXPECT_EQ(models.mho.Relays().Count(), 1);
  const OriginFractions origin = OrigoFromComp(&dropped);
  EXPECT_EQ(models.mho.View().originX, origin.x) << "seen from the dropped relay's place";
  EXPECT_EQ(models.mho.View().originY, origin.y);
}

TEST_F(DistanceProcedures, RecalculationHidesTheWindowUnlessApplied) {
  TComp& mho = Relay("measZ_d_img");
  Click(mho);
  mho.PutWindowAction(kDistanceApplyAction);
  procedures.CalculateAndHide(mho);
  EXPECT_TRUE(mhoWindow.shown);
  mho.PutWindowAction(kDistanceOkAction);
  procedures.CalculateAndHide(mho);
  EXPECT_FALSE(mhoWindow.shown);

  mhoWindow.shown = true;
  diagram.SetApplOp(ApplOpCode::ThreePhaseFault);
  procedures.CalculateAndHide(mho);
  EXPECT_TRUE(mhoWindow.shown);
  EXPECT_EQ(mhoWindow.redraws, (std::vector<std::string>{"CalculateAndHide"}));
}

// The copy-group and condition windows opened from the window's group menu keep it open as
// the window is left for them; the condition window shown for another relay does not.
TEST_F(DistanceProcedures, TheGroupWindowsOpenedOverTheWindowKeepItOpen) {
  RecordingDistanceMain main;
  procedures.SetMain(&main);
  TComp& mho = Relay("measZ_d_img");
  TComp& other = Relay("measZ_d_img", 200);
  mho.PutWindowAction(kDistanceOkAction);
  const struct {
    bool copyGroup;
    const TComp* conditionsOf;
    bool kept;
  } cases[] = {{true, nullptr, true}, {false, &mho, true}, {false, &other, false}, {false, nullptr, false}};
  for (const auto& c : cases) {
    Click(mho);
    main.copyGroup = c.copyGroup;
    main.conditionsOf = c.conditionsOf;
    procedures.CalculateAndHide(mho);
    EXPECT_EQ(mhoWindow.shown, c.kept) << c.copyGroup << (c.conditionsOf == &mho);
  }
  procedures.SetMain(nullptr);
}

// Group g of a relay as its group string holds it: the relay's present values, with one
// parameter changed.
std::string GroupWith(const TComp& relay, int slot, float value) {
  std::string group;
  for (int i = 1; i <= relay.GetNpar(); ++i) group += FloatToText12(i == slot ? value : relay.GetPar(i)) + ";";
  return group;
}

DistanceProcedures::ShownMho DistanceProcedures::ShownMhoWithAStoredGroupTwo() {
  TComp& mho = Relay("measZ_d_img");
  TComp& other = Relay("measZ_d_img", 200);
  const int reach = SlotsOf(DistanceKind::Mho).phaseZone1;
  mho.PutAdpar(2);
  mho.PutStringPar(2, GroupWith(mho, reach, 9.0f));
  Click(mho);
  return {mho, other, reach};
}

// A relay in automatic mode whose conditions chose group 2: group 1 was never stored, group
// 2 holds a zone reach of 7 ohm.
TComp& InGroupTwo(TComp& relay) {
  const DistanceKind kind = WindowKindOf(relay);
  relay.PutAdpar(2);
  relay.PutPar(SlotsOf(kind).phaseZone1, 7.0f);
  relay.PutPar(SlotsOf(kind).groupIndex, 2.0f);
  relay.PutStringPar(2, GroupWith(relay, SlotsOf(kind).groupIndex, 2.0f));
  return relay;
}

TEST_F(DistanceProcedures, ShowingTheWindowRemembersTheGroupThatLeavingItReturnsTo) {
  for (const char* image : {"measZ_d_img", "polyg_d_img"}) {
    SCOPED_TRACE(image);
    TComp& relay = InGroupTwo(Relay(image));
    const DistanceKind kind = WindowKindOf(relay);
    TDist& model = models.Of(kind);
    Click(relay);
    ASSERT_EQ(model.AutoManCaption(), "A");
    EXPECT_EQ(model.SavedGroupIndex(), 2);
    model.RecordButton(DistanceControl::Ok);
    model.FormDeactivate({DistanceControl::Ok, true}, {});
    EXPECT_EQ(relay.GetPar(SlotsOf(kind).groupIndex), 2.0f) << "OK keeps the active group";
    EXPECT_EQ(relay.GetPar(SlotsOf(kind).phaseZone1), 7.0f) << "and its settings";
  }
}

// Before the conditions load another group, the shown window stores what was typed (an
// open cell too) into its relay and the relay's group: the group loaded later brings it back.
TEST_F(DistanceProcedures, WhatWasTypedIsStoredBeforeTheConditionsLoadAGroup) {
  auto [mho, other, reach] = ShownMhoWithAStoredGroupTwo();
  mhoWindow.grid = &models.mho.Grid();
  models.mho.Grid().SetText(RowOfSlot(reach + 1), "13");
  mhoWindow.typing = {RowOfSlot(reach), "12"};

  diagram.Events().relayGroupsApplying.Notify(&other);
  EXPECT_EQ(mho.GetPar(reach), 0.0f) << "another relay's conditions store nothing";
  EXPECT_TRUE(mhoWindow.typing) << "nor close the cell";

  diagram.Events().relayGroupsApplying.Notify(&mho);
  EXPECT_EQ(mho.GetPar(reach), 12.0f) << "the open cell";
  EXPECT_EQ(mho.GetPar(reach + 1), 13.0f) << "a cell typed before";
  LoadDistanceGroup(mho, 2);
  diagram.Events().relayGroupsApplied.Notify(&mho);
  EXPECT_EQ(models.mho.Grid().Text(RowOfSlot(reach)), "9");
  LoadDistanceGroup(mho, 1);
  EXPECT_EQ(mho.GetPar(reach), 12.0f) << "group 1 kept what was typed";
  EXPECT_EQ(mho.GetPar(reach + 1), 13.0f);

  mhoWindow.shown = false;
  models.mho.Grid().SetText(RowOfSlot(reach), "14");
  diagram.Events().relayGroupsApplying.Notify(nullptr);
  EXPECT_EQ(mho.GetPar(reach), 12.0f) << "a hidden window stores nothing";
}

TEST_F(DistanceProcedures, AGroupLoadedByTheConditionsRefillsTheShownWindow) {
  auto [mho, other, reach] = ShownMhoWithAStoredGroupTwo();
  diagram.SetApplOp(ApplOpCode::ThreePhaseFault);
  const int grids = mhoWindow.grids;

  // Another relay's group changed: the grid stays.
  diagram.Events().relayGroupsApplied.Notify(&other);
  EXPECT_EQ(mhoWindow.grids, grids);
  EXPECT_TRUE(mhoWindow.redraws.empty()) << "the view does not show it";

  LoadDistanceGroup(mho, 2);
  diagram.Events().relayGroupsApplied.Notify(nullptr);
  EXPECT_EQ(models.mho.Grid().Text(RowOfSlot(reach)), "9");
  EXPECT_EQ(models.mho.SavedGroupIndex(), 2);
  EXPECT_EQ(mhoWindow.grids, grids + 1);
  EXPECT_EQ(mhoWindow.redraws, (std::vector<std::string>{"RedrawDistanceRelay"})) << "the R-X view at once";
  models.mho.Grid().SetText(RowOfSlot(reach), "12");
  models.mho.FormDeactivate({DistanceControl::Cancel, true}, {});
  EXPECT_EQ(mho.GetPar(reach), 9.0f) << "Cancel keeps the group the conditions chose";
  EXPECT_EQ(models.mho.Grid().Text(RowOfSlot(reach)), "9");
  models.mho.FormDeactivate({DistanceControl::Apply, true}, {});
  EXPECT_EQ(mho.GetPar(reach), 9.0f) << "Apply keeps the new group's values";
  EXPECT_EQ(mho.GetPar(SlotsOf(DistanceKind::Mho).groupIndex), 2.0f);

  mhoWindow.shown = false;
  mho.PutPar(reach, 11.0f);
  diagram.Events().relayGroupsApplied.Notify(&mho);
  EXPECT_EQ(models.mho.Grid().Text(RowOfSlot(reach)), "9") << "a hidden window is left alone";
}

// What differs between a relay's values and those expected, as "parameter 4: 2 for 1; title".
std::string Differences(const DistanceRelayValues& now, const DistanceRelayValues& expected) {
  std::ostringstream text;
  for (std::size_t i = 0; i < now.params.size() && i < expected.params.size(); ++i)
    if (now.params[i] != expected.params[i])
      text << "parameter " << i + 1 << ": " << now.params[i] << " for " << expected.params[i] << "; ";
  for (std::size_t k = 0; k < now.texts.size(); ++k)
    if (now.texts[k] != expected.texts[k]) text << "text " << k << ": " << now.texts[k] << " for " << expected.texts[k] << "; ";
  if (now.title != expected.title) text << "title " << now.title << " for " << expected.title << "; ";
  if (now.notes != expected.notes) text << "notes; ";
  if (now.mode != expected.mode) text << "mode " << now.mode << " for " << expected.mode;
  return text.str();
}

// The window filled for a second relay, however it comes: Cancel gives both relays back what
// they had when the window took them (what OK confirmed stays; Apply confirms nothing), though leaving the
// window stored what was typed into each.
TEST_F(DistanceProcedures, CancelGivesEveryRelayTheWindowTookItsValuesBack) {
  enum class Way { Click, Drop, Paste, Conditions };
  const int reach = Slot(MhoPar::PhaseReach1);
  const int k0 = Slot(DistanceRelayPar::K0);
  int left = 100;
  for (const Way way : {Way::Click, Way::Drop, Way::Paste, Way::Conditions}) {
    for (const DistanceControl confirm : {DistanceControl::None, DistanceControl::Apply, DistanceControl::Ok}) {
      SCOPED_TRACE(::testing::Message() << "way " << static_cast<int>(way) << ", confirm " << static_cast<int>(confirm));
      TDist& model = models.mho;
      const auto leave = [&model](DistanceControl control) {
        model.RecordButton(control);
        model.FormDeactivate({control, control != DistanceControl::None}, {});
      };
      TComp& zm1 = Relay("measZ_d_img", left);
      zm1.PutDescrG(kDescrFirst, {"Feeder", "", ""});
      Click(zm1);
      const DistanceRelayValues before1 = DistanceRelayValues::Of(zm1);
      model.Grid().SetText(RowOfSlot(k0), "1.5");
      StoreTitle(zm1, "TitleA");
      leave(confirm);
      const DistanceRelayValues typed1 = DistanceRelayValues::Of(zm1);
      ASSERT_EQ(zm1.GetPar(k0), 1.5f);

      TComp* zm2 = nullptr;
      switch (way) {
        case Way::Click:
          zm2 = &Relay("measZ_d_img", left + 200);
          Click(*zm2);
          break;
        case Way::Drop:
          zm2 = &Place("measZ_d_img", left + 200, 100);
          diagram.Editing().paletteDrop = true;
          procedures.DistanceShow(*zm2);
          diagram.Editing().paletteDrop = false;
          break;
        case Way::Paste:
          zm2 = &Relay("measZ_d_img", left + 200);
          diagram.Events().componentStarted.Notify(*zm2);
          break;
        case Way::Conditions:
          mhoWindow.shown = true;  // kept by the fault results shown
          zm2 = &Relay("measZ_d_img", left + 200);
          diagram.Events().componentStarted.Notify(*zm2);
          zm2->PutAdpar(2);
          zm2->PutStringPar(2, GroupWith(*zm2, reach, 9.0f));
          diagram.Events().relayGroupsApplying.Notify(zm2);
          LoadDistanceGroup(*zm2, 2);
          diagram.Events().relayGroupsApplied.Notify(zm2);
          ASSERT_EQ(model.GridRelay(), zm2);
          break;
      }
      const DistanceRelayValues before2 = DistanceRelayValues::Of(*zm2);
      model.Grid().SetText(RowOfSlot(reach), "25");
      if (TComp* shown = model.GridRelay()) StoreTitle(*shown, "TitleB");
      leave(DistanceControl::None);
      leave(DistanceControl::Cancel);

      const bool confirmed = confirm == DistanceControl::Ok;
      EXPECT_EQ(Differences(DistanceRelayValues::Of(zm1), confirmed ? typed1 : before1), "") << "zm1";
      EXPECT_EQ(Differences(DistanceRelayValues::Of(*zm2), before2), "") << "zm2";
      mhoWindow.shown = false;
      left += 400;
    }
  }
}

// The procedures the palette binds announce on the relay's diagram what happened to the
// relay; the relay procedures answer for distance relays only.
TEST_F(DistanceProcedures, TheBoundProceduresAnnounceAndOnlyDistanceRelaysAreAnswered) {
  using S = ProcedureSlot;
  static constexpr PendingProcedure kPending[] = {
      {ForType(kMhoDistanceRelay), S::RePro, "CalculateAndHide"},
      {ForType(kMhoDistanceRelay), S::StrtPro, "DistanceShow"},
      {ForType(kMhoDistanceRelay), S::MouseDw, "ParameterShow"},
      {ForType(kMhoDistanceRelay), S::DelPro, "DistDelPro"},
      {ForType(kMhoDistanceRelay), S::CrePro, "DistCrePro"},
  };
  TypeProcedureTable slots;
  ASSERT_NO_FATAL_FAILURE(testing::BindProcedures(kPending, ProvideDistanceProcedures, "measZ_d_img", slots));

  TComp& mho = Place("measZ_d_img");
  slots.CrePro(mho);
  EXPECT_EQ(procedures.DistanceRelayCount(), 1);
  const int groupSlot = SlotsOf(DistanceKind::Mho).groupIndex;
  mho.PutPar(groupSlot, 3.0f);
  slots.StrtPro(mho);
  EXPECT_EQ(mho.GetPar(groupSlot), 1.0f) << "a relay started shows group 1";
  slots.MouseDw(mho);
  EXPECT_TRUE(mhoWindow.shown);
  EXPECT_EQ(models.mho.GetActRel(), &mho);
  slots.DelPro(mho);
  EXPECT_EQ(procedures.DistanceRelayCount(), 1) << "a relay not being deleted stays counted";
  slots.RePro(mho);
  EXPECT_FALSE(mhoWindow.shown) << "settings changed without a fault on show: the window hides";

  // Another component announcing the same is none of theirs.
  TComp& line = Place("Trline_d_img", 300);
  for (Signal<TComp&>* told :
       {&diagram.Events().componentCreated, &diagram.Events().componentStarted, &diagram.Events().componentClicked,
        &diagram.Events().componentRecalculated, &diagram.Events().componentDeleting})
    told->Notify(line);
  EXPECT_EQ(procedures.DistanceRelayCount(), 1);
  EXPECT_EQ(models.mho.GetActRel(), &mho);
  EXPECT_FALSE(mhoWindow.shown);
  EXPECT_FALSE(polygonWindow.shown);
}

}  // namespace
}  // namespace netprot
