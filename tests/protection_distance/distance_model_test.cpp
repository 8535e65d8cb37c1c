// A distance window's model: the grid filled from a relay and written back, what Cancel
// returns to, leaving the window, and the thickness code.

#include "protection/distance/distance_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "distance_model_fixture.h"
#include "model/component/component.h"
#include "model/diagram/diagram_events.h"
#include "model/kinds/distance_relays.h"
#include "model/kinds/relays.h"
#include "model/results/calculation_codes.h"
#include "model/types/type_help_note.h"
#include "protection/distance/distance_notes.h"
#include "protection/distance/distance_procedures.h"
#include "protection/distance/distance_rows.h"
#include "protection/distance/distance_window_rules.h"

namespace netprot {
namespace {

class DistanceTransferTest : public testing::DistanceModelTest {
 protected:
  // A mho relay with its four names as text parameters.
  TComp& NamedMho(std::string_view names) {
    TComp& relay = Place("measZ_d_img");
    for (int slot : kMhoSlots.NameSlots()) relay.PutParFromRecord(slot, TextParamSentinel);
    relay.PutStringPar(0, names);
    return relay;
  }
  const DistanceGrid& grid = mho.Grid();
};

TEST_F(DistanceTransferTest, TheGridShowsValuesAndTheNamesInTheirOrder) {
  TComp& relay = NamedMho("north;south;");
  relay.PutPar(MhoPar::PhaseReach1, 12.5f);
  relay.PutPar(kMhoSlots.groupIndex, 3.0f);
  relay.PutPar(kMhoSlots.options, 3.0f);
  relay.PutAdpar(2);
  mho.Grid().SetText(41, "stale");
  mho.SaveActRelay(&relay);
  mho.ShowParametersEtc(relay);

  EXPECT_EQ(grid.Text(27), "north");
  EXPECT_EQ(grid.Text(34), "south");
  EXPECT_EQ(grid.Text(41), "") << "string parameter 0 has no third name";
  EXPECT_EQ(grid.Text(49), "");
  EXPECT_EQ(grid.Text(3), "12.5");
  EXPECT_EQ(grid.Text(0), "0");
  EXPECT_EQ(mho.GroupCaption(), "GROUP 3");
  EXPECT_EQ(mho.AutoManCaption(), "A");
  EXPECT_TRUE(mho.ReverseDown());
  EXPECT_TRUE(mho.ZDown());
  EXPECT_EQ(mho.ChangeMarker(), "1");
  EXPECT_EQ(mho.GridRelay(), &relay);
}

TEST_F(DistanceTransferTest, AGroupIndexOutsideOneToSixIsShownAsGroupOne) {
  for (float g : {0.0f, 7.0f, -2.0f}) {
    SCOPED_TRACE(g);
    TComp& relay = Place("measZ_d_img");
    relay.PutPar(kMhoSlots.groupIndex, g);
    mho.ShowParametersEtc(relay);
    EXPECT_EQ(relay.GetPar(kMhoSlots.groupIndex), 1.0f);
    EXPECT_EQ(grid.Text(57), "1");
    EXPECT_EQ(mho.GroupCaption(), "group 1");
    EXPECT_EQ(mho.AutoManCaption(), "M");
  }
}

TEST_F(DistanceTransferTest, AGridWithFewerRowsThanParametersIsLeftAlone) {
  TComp& polygonRelay = Place("polyg_d_img");
  polygonRelay.PutPar(DistanceRelayPar::K0, 4.0f);
  mho.SaveActRelay(&polygonRelay);
  mho.FromCompToGrid(polygonRelay);
  EXPECT_EQ(grid.Text(0), "0");
  EXPECT_EQ(mho.GridRelay(), nullptr);
  mho.FromGridToParam();
  EXPECT_EQ(polygonRelay.GetPar(DistanceRelayPar::K0), 4.0f);
}

TEST_F(DistanceTransferTest, WritingBackStoresNumbersAndNamesAndReportsBadTexts) {
  TComp& relay = NamedMho("a;b;c;d;");
  relay.PutPar(MhoPar::PhaseReach1, 5.0f);
  mho.SaveActRelay(&relay);
  mho.FromCompToGrid(relay);
  diagram.SetModified(false);

  mho.FromGridToParam();
  EXPECT_FALSE(diagram.Modified()) << "nothing changed";
  EXPECT_TRUE(host.messages.empty());

  mho.Grid().SetText(27, "no;rth\xA4");
  mho.Grid().SetText(41, "");
  mho.Grid().SetText(3, "x");
  mho.Grid().SetText(4, "7,5 Ohm");
  mho.FromGridToParam();
  EXPECT_EQ(relay.GetStringPar(0), "north;b;;d;") << "names without separators";
  for (int slot : kMhoSlots.NameSlots()) EXPECT_EQ(relay.GetPar(slot), TextParamSentinel);
  EXPECT_EQ(relay.GetTextPar(kMhoSlots.zone6.name), "");
  EXPECT_EQ(relay.GetPar(MhoPar::PhaseReach1), 5.0f) << "a text that is no number leaves the parameter";
  EXPECT_EQ(relay.GetPar(ZoneSlotsOf(DistanceKind::Mho, false, 2).reach), 7.5f);
  EXPECT_TRUE(diagram.Modified());
  EXPECT_EQ(diagram.Calculation().gridErrorFlag, 1);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0], "parameter 4 is not a number, error code 10     OK");
}

// Whatever left the window stored, Cancel gives the relay back its numbers, names and title
// as the window took it; OK confirms what was stored, and Cancel returns to that. Apply
// stores and stays without confirming: Cancel after it restores the values from before it.
TEST_F(DistanceTransferTest, CancelReturnsToWhatTheWindowTookOrWhatOkConfirmed) {
  struct Case {
    GridSender leaving;
    bool confirmed;
  };
  const Case cases[] = {
      {{DistanceControl::None, false}, false},   // the main window clicked
      {{DistanceControl::Other, true}, false},   // a control of this window
      {{DistanceControl::Other, false}, false},  // a control of the other window
      {{DistanceControl::Ok, true}, true},
      {{DistanceControl::Apply, true}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.leaving.control));
    TComp& relay = NamedMho("fw;rv;z6;z7;");
    relay.PutPar(MhoPar::PhaseReach1, 10.0f);
    relay.PutDescrG(kDescrFirst, {"Feeder", "", ""});
    mho.SaveActRelay(&relay);
    mho.ShowParametersEtc(relay);
    mho.Grid().SetText(3, "20");
    mho.Grid().SetText(27, "changed");
    StoreTitle(relay, "typed");
    mho.FormDeactivate(c.leaving, {});
    EXPECT_EQ(relay.GetPar(MhoPar::PhaseReach1), 20.0f) << "leaving stores the grid";
    EXPECT_EQ(relay.GetTextPar(kMhoSlots.forward.name), "changed");
    recalculated.clear();

    mho.FormDeactivate({DistanceControl::Cancel, true}, {});
    EXPECT_EQ(relay.GetPar(MhoPar::PhaseReach1), c.confirmed ? 20.0f : 10.0f);
    EXPECT_EQ(relay.GetTextPar(kMhoSlots.forward.name), c.confirmed ? "changed" : "fw");
    EXPECT_EQ(relay.GetDescrG()[0], c.confirmed ? "typed" : "Feeder");
    EXPECT_EQ(grid.Text(3), c.confirmed ? "20" : "10") << "the grid shows what the relay holds";
    EXPECT_EQ(grid.Text(27), c.confirmed ? "changed" : "fw");
    EXPECT_EQ(recalculated, std::vector<TComp*>{&relay});
  }
}

class DistanceDeactivateTest : public DistanceTransferTest {
 protected:
  DistanceDeactivateTest() : relay(Shown(mho, "measZ_d_img")) { mho.Grid().SetText(3, "9"); }
  bool Stored() const { return relay.GetPar(MhoPar::PhaseReach1) == 9.0f; }
  TComp& relay;
};

TEST_F(DistanceDeactivateTest, WhatLeavingTheWindowWritesAndRecalculates) {
  DeactivateState nothing;
  nothing.askingToSave = true;
  DeactivateOutcome out = mho.FormDeactivate({DistanceControl::Other, false}, nothing);
  EXPECT_FALSE(out.acted);
  EXPECT_FALSE(Stored());

  DeactivateState copying;
  copying.copyMode = true;
  out = mho.FormDeactivate({DistanceControl::Other, false}, copying);
  EXPECT_TRUE(out.acted);
  EXPECT_FALSE(out.hideConditionWindow);
  EXPECT_FALSE(Stored());

  out = mho.FormDeactivate({DistanceControl::Hint, true}, {});
  EXPECT_TRUE(out.hideConditionWindow);
  EXPECT_TRUE(out.hideOhmImages);
  EXPECT_FALSE(out.hideParamPanel);
  EXPECT_FALSE(Stored());
  EXPECT_TRUE(recalculated.empty());

  DeactivateState squares;
  squares.ohmImagesShown = true;
  mho.FormDeactivate({DistanceControl::Other, false}, squares);
  EXPECT_FALSE(Stored()) << "not while the relay-position squares are shown";
  EXPECT_EQ(recalculated.size(), 1u);

  relay.PutWindowAction(3);
  out = mho.FormDeactivate({DistanceControl::Other, false}, {});
  EXPECT_TRUE(Stored());
  EXPECT_FALSE(out.hideParamPanel) << "the last button was Apply";
  relay.PutWindowAction(1);
  EXPECT_TRUE(mho.FormDeactivate({DistanceControl::Other, false}, {}).hideParamPanel);

  DeactivateState toConditions;
  toConditions.toConditionWindow = true;
  out = mho.FormDeactivate({DistanceControl::Other, false}, toConditions);
  EXPECT_FALSE(out.hideConditionWindow) << "the condition window takes the focus: it stays";
  EXPECT_TRUE(out.hideOhmImages);

  mho.SaveActRelay(nullptr);
  out = mho.FormDeactivate({DistanceControl::Other, false}, {});
  EXPECT_TRUE(out.hideConditionWindow);
  EXPECT_FALSE(out.hideParamPanel);
}

// Left for its own help without fault results, the window is not recalculated (which would
// hide it): the relay and its group take what was typed. With fault results, or left for
// another window, it is recalculated as ever.
TEST_F(DistanceDeactivateTest, LeftForItsHelpTheWindowStaysAndStores) {
  const struct {
    const char* what;
    bool toHelp;
    int applOp;
    bool recalculated;
  } cases[] = {
      {"help", true, ApplOpCode::LoadFlow, false},
      {"help, fault results", true, ApplOpCode::ThreePhaseFault, true},
      {"another window", false, ApplOpCode::LoadFlow, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    diagram.SetApplOp(c.applOp);
    relay.PutPar(MhoPar::PhaseReach1, 0.0f);
    relay.PutStringPar(1, "");
    recalculated.clear();
    DeactivateState state;
    state.toOwnedWindow = c.toHelp;
    mho.FormDeactivate({DistanceControl::None, false}, state);
    EXPECT_TRUE(Stored());
    EXPECT_EQ(recalculated.size(), c.recalculated ? 1u : 0u);
    if (!c.recalculated) {
      EXPECT_EQ(relay.GetStringPar(1).substr(0, 7), "0;0;0;9") << "group 1 holds it";
    }
  }
}

// The places offered for a clicked relay stay when the window is merely left (the window
// manager activating another window); the window's own buttons and the other window's
// withdraw them, as leaving in copy mode leaves them.
TEST_F(DistanceDeactivateTest, OnlyAControlWithdrawsTheOfferedPlaces) {
  const struct {
    const char* what;
    GridSender sender;
    bool copyMode;
    bool withdrawn;
  } cases[] = {
      {"left, no control", {DistanceControl::None, false}, false, false},
      {"OK", {DistanceControl::Ok, true}, false, true},
      {"Cancel", {DistanceControl::Cancel, true}, false, true},
      {"Apply", {DistanceControl::Apply, true}, false, true},
      {"Hint", {DistanceControl::Hint, true}, false, true},
      {"the other window's Apply", {DistanceControl::Apply, false}, false, true},
      {"left in copy mode", {DistanceControl::None, false}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DeactivateState state;
    state.ohmImagesShown = true;
    state.copyMode = c.copyMode;
    const DeactivateOutcome out = mho.FormDeactivate(c.sender, state);
    EXPECT_TRUE(out.acted);
    EXPECT_EQ(out.hideOhmImages, c.withdrawn);
  }
}

TEST_F(DistanceDeactivateTest, TheCurrentRowMovesToTheFirstVisibleHeading) {
  DeactivateState state;
  state.rowVisible = [](int row) { return row >= 35; };
  EXPECT_EQ(mho.FormDeactivate({DistanceControl::Hint, true}, state).currentRow, 40) << "zone 6";
  state.rowVisible = [](int) { return false; };
  EXPECT_EQ(mho.FormDeactivate({DistanceControl::Hint, true}, state).currentRow, std::nullopt);
}

// OK and Cancel close the window, also while the R-X diagram of a fault shows (when the
// recalculation redraws the diagram and hides nothing); Apply and leaving the window keep it.
TEST_F(DistanceDeactivateTest, OkAndCancelCloseTheWindow) {
  const struct {
    DistanceControl control;
    bool closes;
  } cases[] = {{DistanceControl::Ok, true},
               {DistanceControl::Cancel, true},
               {DistanceControl::Apply, false},
               {DistanceControl::Hint, false},
               {DistanceControl::Other, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.control));
    EXPECT_EQ(mho.FormDeactivate({c.control, c.control != DistanceControl::Other}, {}).closeWindow, c.closes);
  }
}

TEST_F(DistanceDeactivateTest, TheWarningStaysOnlyForOkAndApply) {
  mho.PutAMcaption("A");
  for (DistanceControl control : {DistanceControl::Ok, DistanceControl::Apply, DistanceControl::Hint}) {
    mho.SetWarning();
    DeactivateState copying;
    copying.copyMode = true;  // the warning rule holds in copy mode as well
    mho.FormDeactivate({control, true}, copying);
    EXPECT_EQ(mho.WarningShown(), control != DistanceControl::Hint);
  }
  mho.PutAMcaption("M");
  mho.HideWarning();
  mho.SetWarning();
  EXPECT_FALSE(mho.WarningShown()) << "manual mode shows no warning";
}

// The warning is about the relay whose group was changed: shown again (its grid refilled)
// that relay keeps it; another relay shown in the grid (clicked, recalled with a view,
// shown after a calculation) takes it away, also when the first comes back.
TEST_F(DistanceDeactivateTest, TheWarningGoesWhenAnotherRelayIsShown) {
  mho.PutAMcaption("A");
  mho.SetWarning();
  ASSERT_TRUE(mho.WarningShown());
  mho.ShowParametersEtc(relay);
  EXPECT_TRUE(mho.WarningShown()) << "the same relay shown again";
  TComp& other = Place("measZ_d_img");
  other.PutAdpar(2);
  mho.SaveActRelay(&other);
  mho.ShowParametersEtc(other);
  EXPECT_FALSE(mho.WarningShown());
  mho.SaveActRelay(&relay);
  mho.ShowParametersEtc(relay);
  EXPECT_FALSE(mho.WarningShown());
}

TEST_F(DistanceDeactivateTest, InAutomaticModeLeavingTheWindowReturnsToTheSavedGroup) {
  mho.PutAMcaption("A");
  mho.SaveParSetIndex();
  ASSERT_TRUE(mho.ChangeParamGroup("inc"));
  mho.SetWarning();
  EXPECT_TRUE(mho.WarningShown());
  EXPECT_EQ(mho.GetGroupIndex(), 2);
  const DeactivateOutcome out = mho.FormDeactivate({DistanceControl::Other, false}, {});
  EXPECT_TRUE(out.groupRestored);
  EXPECT_EQ(mho.GetGroupIndex(), 1);
  EXPECT_EQ(mho.GroupCaption(), "group 1");
  EXPECT_TRUE(Stored()) << "group 1 kept what the grid held when the group was left";
  EXPECT_FALSE(mho.WarningShown());
}

// Back in its saved group after an empty group was shown, the relay is evaluated and drawn
// again with the settings it has now, not with the empty group's zeros.
TEST_F(DistanceDeactivateTest, TheRelayIsRecalculatedWithTheGroupItReturnsTo) {
  std::vector<float> reaches;
  mho.Hooks().calculateAndHide = [&reaches](TComp& r) { reaches.push_back(r.GetPar(MhoPar::PhaseReach1)); };
  mho.PutAMcaption("A");
  mho.SaveParSetIndex();
  ASSERT_TRUE(mho.ChangeParamGroup("inc"));
  ASSERT_EQ(relay.GetPar(MhoPar::PhaseReach1), 0.0f) << "group 2 was never stored";
  ASSERT_TRUE(mho.FormDeactivate({DistanceControl::None, false}, {}).groupRestored);
  ASSERT_FALSE(reaches.empty());
  EXPECT_EQ(reaches.back(), 9.0f);
}

TEST_F(DistanceTransferTest, OkCancelAndApplyAreRecordedInTheRelay) {
  TComp& relay = Shown(mho, "measZ_d_img");
  EXPECT_EQ(relay.GetWindowAction(), 0);
  mho.RecordButton(DistanceControl::Apply);
  EXPECT_EQ(relay.GetWindowAction(), 3);
  mho.RecordButton(DistanceControl::Hint);
  EXPECT_EQ(relay.GetWindowAction(), 3);
  mho.RecordButton(DistanceControl::Cancel);
  EXPECT_EQ(relay.GetWindowAction(), 2);
  mho.RecordButton(DistanceControl::Ok);
  EXPECT_EQ(relay.GetWindowAction(), 1);
}

TEST_F(DistanceTransferTest, TheReverseButtonAndOptionBitOne) {
  TComp& relay = Shown(mho, "measZ_d_img");
  relay.PutPar(kMhoSlots.options, 1.0f);
  mho.SetPolarizedButton();
  EXPECT_TRUE(mho.ReverseDown());
  mho.PolarizedButtonClick(false);
  EXPECT_EQ(grid.Text(56), "0");
  mho.FromGridToParam();
  EXPECT_FALSE(IsReverse(relay));
}

TEST_F(DistanceTransferTest, TheThicknessPanelSetsOneDigitOfThePlaneDrawn) {
  TComp& relay = Shown(mho, "measZ_d_img");
  relay.PutPar(kMhoSlots.phaseThickness, 6836.0f);  // digits 1 2 3 4 0 2
  // Row 3 of the panel (zone 3), column 0: a dotted line.
  mho.ThicknessImageMouseUp(5, 2 * 16 + 3);
  EXPECT_EQ(mho.GetAndDecodeThickness(nullptr), (ThicknessDigits{1, 2, 0, 4, 0, 2}));
  EXPECT_EQ(relay.GetPar(kMhoSlots.phaseThickness), 6761.0f);
  EXPECT_EQ(grid.Text(25), "6761");

  mho.SetPhaseGround(false);
  mho.ThicknessImageMouseUp(200, 400);  // below and right of the panel: the line digit, pen 4
  EXPECT_EQ(relay.GetPar(kMhoSlots.groundThickness), 12500.0f);
  EXPECT_EQ(grid.Text(62), "12500");
  EXPECT_EQ(relay.GetPar(kMhoSlots.phaseThickness), 6761.0f);
  mho.ThicknessImageMouseUp(-20, -20);
  EXPECT_EQ(mho.GetAndDecodeThickness(&relay), (ThicknessDigits{0, 0, 0, 0, 0, 4}));
}

// The plane the window shows is its first relay's; with no relay shown, the residual plane
// only in the "grnd" mode.
TEST_F(DistanceTransferTest, TheWindowShowsItsFirstRelaysPlaneOrTheModesWithoutOne) {
  for (const char* mode : {"auto", "phase", "grnd"}) {
    SCOPED_TRACE(mode);
    diagram.Settings().distancePlaneMode = mode;
    EXPECT_EQ(mho.IsGround(mode), std::string_view(mode) == "grnd");
  }
  TComp& relay = Place("measZ_d_img");
  mho.Relays().Restart(relay);
  diagram.Settings().distancePlaneMode = "grnd";
  relay.SetAltState(true);  // the relay shows the other plane
  EXPECT_FALSE(mho.IsGround("grnd"));
  diagram.Settings().distancePlaneMode = "phase";
  EXPECT_TRUE(mho.IsGround("phase"));
}

// A click on the free diagram puts away the help notes of both windows' active relay types.
TEST(DistanceHelpNotes, AClickOnTheFreeDiagramHidesTheActiveRelaysNotes) {
  TCompSet diagram([] { return testing::kFixedTime; });
  testing::FillCataloguePalette(diagram, nullptr, {}, testing::TitleOnlyHelpNotes());
  DistanceModels models(diagram);
  TComp& mho = *diagram.NewComp(testing::PaletteType(diagram, "measZ_d_img"), {.left = 100, .top = 100});
  TComp& polygon = *diagram.NewComp(testing::PaletteType(diagram, "polyg_d_img"), {.left = 300, .top = 100});
  models.mho.SaveActRelay(&mho);
  models.polygon.SaveActRelay(&polygon);
  std::vector<const HelpNote*> hidden;
  const Subscription heard =
      diagram.Events().helpNoteHidden.Subscribe([&hidden](const HelpNote& note) { hidden.push_back(&note); });
  for (const TComp* relay : {&mho, &polygon}) {
    ShowTypeHelpNote(diagram, relay, HintNoteBounds(WindowKindOf(*relay)));
    ASSERT_TRUE(TypeHelpNoteShown(relay));
  }
  diagram.Events().freeAreaClicked.Notify();
  EXPECT_FALSE(TypeHelpNoteShown(&mho));
  EXPECT_FALSE(TypeHelpNoteShown(&polygon));
  EXPECT_EQ(hidden.size(), 2u);
}

}  // namespace
}  // namespace netprot
