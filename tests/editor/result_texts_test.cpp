// The floating result text boxes: a component's results as its type names them, the faults
// at all buses, the delta-winding currents, the boxes' cascade and mouse, and what a failed
// or stopped calculation leaves on show.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "editor/component_result_text.h"
#include "editor/more_result_text.h"
#include "editor/result_memo.h"
#include "model/component/component_picture.h"
#include "model/kinds/connectors.h"
#include "model/kinds/faults.h"
#include "model/results/component_results.h"
#include "result_display_fixture.h"

namespace netprot {
namespace {

using testing::ResultDisplayTest;
using Lines = std::vector<std::string>;

class ResultTextsTest : public ResultDisplayTest {
 protected:
  Lines Text(TComp& c) {
    ResultLineState state;
    return ComponentResultText(c, view, state).lines;
  }
  ResultView view;
};

TEST_F(ResultTextsTest, BusTitleAndVoltageFollowTheVoltageMode) {
  TComp& bus = Place("bush_a_img");
  bus.PutLabel("B1");
  PutPhases(bus, 1, {{100.0f, 0.0f}, {-50.0f, -86.60254f}, {-50.0f, 86.60254f}});
  view.applOp = ApplOpCode::NetworkSolved;
  view.voltMode = VoltageMode::PhaseToPhase;
  EXPECT_EQ(Text(bus),
            (Lines{"(X|xx) B1  Vab", " ", "V            173.2", "fii           30.0", "puV              0"}));
  view.voltMode = VoltageMode::PhaseToNeutral;
  bus.Results().PutSetToBeDisplayed(2);
  EXPECT_EQ(Text(bus)[0], "(X|xx) B1  Vbn");
  EXPECT_EQ(Text(bus)[2], "V           100.00") << "57.735 x 1.7320508 is just below 100";
  view.voltMode = VoltageMode::Root3;
  const ResultText root3 = [&] {
    ResultLineState state;
    return ComponentResultText(bus, view, state);
  }();
  EXPECT_EQ(root3.lines[0], "(X|xx) B1 sqrt(3)Vbn");
  EXPECT_EQ(root3.extraLines, 1);
  EXPECT_EQ(root3.colour, clGreen) << "a phase as magnitude and angle";
}

TEST_F(ResultTextsTest, EachFaultMethodShowsItsOwnLines) {
  TComp& marker = Place("Short_d_img");
  // A fault marker has no label.
  PutPhases(marker, 1, {{1000.0f, 0.0f}});
  PutPhases(marker, 3, {{0.0f, -1000.0f}});
  marker.Results().PutVar(ShortCircuitVar::Ip, "test", 2500.0f);
  marker.Results().PutVar(ShortCircuitVar::Ib, "test", 900.0f);
  view.applOp = ApplOpCode::ThreePhaseFault;

  // IEC 60909: magnitudes of currents with the peak and breaking currents, no angles, no
  // voltages.
  view.faultMethod = FaultMethodCode::Iec60909;
  EXPECT_EQ(Text(marker),
            (Lines{"(X|xx)   a", " ", "I\"          1000.0", "Ip\"         2500.0", "Ib\"          900.0"}));

  // Superposition: voltages and angles, which voltages they are, no peak or breaking current.
  view.faultMethod = FaultMethodCode::SuperpositionWithMachines;
  EXPECT_EQ(Text(marker), (Lines{"(X|xx)   a", " ", "V\"          1732.1", "fii\"           0.0", "I\"          1000.0",
                                 "fii\"         -90.0", "Voltages as..", "..sqrt(3)*(\xD8-n)"}));

  // At a time after the fault only current transformers and distance relays have lines.
  view.resultTime = 0.1f;
  ResultLineState state;
  const ResultText timed = ComponentResultText(marker, view, state);
  EXPECT_FALSE(timed.shown);
  EXPECT_EQ(timed.ground, kTimedResultGround);
}

TEST_F(ResultTextsTest, ThreeTimesTheSequenceCurrentsAndTheRelaySuffix) {
  TComp& ct = Place("CurrTrafo_d_img");
  ct.PutLabel("CT1");
  // Phase a alone carries 300 A: each sequence current is 100 A.
  PutPhases(ct, 1, {{300.0f, 0.0f}, {}, {}});
  view.applOp = ApplOpCode::LineToEarthFault;
  view.faultMethod = FaultMethodCode::SuperpositionWithMachines;
  view.seqTimes3 = 3;
  ct.Results().PutSetToBeDisplayed(5);
  const Lines negative = Text(ct);
  EXPECT_EQ(negative[0], "(X|xx) CT1  neg");
  EXPECT_EQ(negative[2], "I1\"*3        300.0");
  ct.Results().PutSetToBeDisplayed(4);
  EXPECT_EQ(Text(ct)[2], "I1\"          100.0") << "the positive sequence stays";
}

TEST_F(ResultTextsTest, FaultsAtAllBusesShowTheirKindsAndTheNegativeSequenceTitle) {
  TComp& bus = Place("bush_a_img");
  bus.PutLabel("B2");
  bus.Results().GetMemMultix1(4);
  bus.Results().PutMultix(2, 0x3F, {0.0f, -500.0f, 0.0f, 500.0f, 0.0f, 0.0f});
  bus.Results().PutMultix(3, 0x3F, {0.0f, -900.0f, 0.0f, 0.0f, 0.0f, 0.0f});
  view.applOp = ApplOpCode::FaultAtAllBuses;
  view.faultMethod = FaultMethodCode::AllBusSuperposition;
  view.commandCode = CommandCodes::AllBusLineToLine;
  EXPECT_EQ(AllBusResultText(bus, view).lines, (Lines{"(X|xx) B2  a", " ", "Ik\"(LL )      500.0 <  -90.0\xB0"}));
  // The negative-sequence title of these boxes reads "-neq" (the further results say "neg.seq").
  bus.Results().PutSetToBeDisplayed(5);
  view.commandCode = CommandCodes::AllBusAllTypes;
  view.seqTimes3 = 3;
  const Lines all = AllBusResultText(bus, view).lines;
  ASSERT_EQ(all.size(), 6u);
  EXPECT_EQ(all[0], "(X|xx) B2  -neq");
  EXPECT_TRUE(all[3].starts_with("Ik\"(LL )*3 ")) << all[3];
  EXPECT_TRUE(all[4].starts_with("Ik\"(LE )*3 ")) << all[4];
  // Under IEC 60909 the real part of the phase is the magnitude.
  view.faultMethod = FaultMethodCode::AllBusIec;
  view.commandCode = CommandCodes::AllBusLineToEarth;
  bus.Results().PutMultix(3, 0x3F, {900.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
  bus.Results().PutSetToBeDisplayed(1);
  EXPECT_EQ(AllBusResultText(bus, view).lines.back(), "Ik\"(LE )      900.0");
}

TEST_F(ResultTextsTest, DeltaWindingCurrentsOfBothWindings) {
  TComp& trafo = Place("TrafoDD_d_img");
  trafo.PutLabel("T1");
  trafo.Results().GetMemMultix1(2);
  // Winding 1: a positive-sequence current of 100 A; winding 2: 0.05 A.
  trafo.Results().PutMultix(1, 0x3F, {0.0f, 0.0f, 100.0f, 0.0f, 0.0f, 0.0f});
  trafo.Results().PutMultix(2, 0x3F, {0.0f, 0.0f, 0.05f, 0.0f, 0.0f, 0.0f});
  ASSERT_TRUE(ShowsDeltaWindingCurrents(trafo));
  const ResultText text = DeltaWindingText(trafo, view);
  EXPECT_EQ(text.lines, (Lines{"(X|xx) T1", " ", " Delta (winding) currents", "Iab1     100.0 <    0.0\xB0",
                               "Ibc1     100.0 < -120.0\xB0", "Ica1     100.0 <  120.0\xB0", "Iab2       0.1",
                               "Ibc2       0.1", "Ica2       0.1"}));
  EXPECT_EQ(text.colour, clGreen);
  view.realImag = true;
  EXPECT_EQ(DeltaWindingText(trafo, view).lines[3], "Iab1     100.0        0.0j");
  EXPECT_EQ(DeltaWindingText(trafo, view).colour, clBlue);
  view.resultTime = 0.2f;
  EXPECT_FALSE(DeltaWindingText(trafo, view).shown);
}

TEST_F(ResultTextsTest, RelayFurtherResults) {
  TComp& relay = Place("PGQrelay_d_img");
  relay.PutLabel("R1");
  TComp& ct = Place("CurrTrafo_d_img", 100, 100);
  ct.Results().Overcurrent().first = {"0.25 s", "1.3 s", "NoTrip"};
  view.applOp = ApplOpCode::ThreePhaseFault;
  view.faultMethod = FaultMethodCode::SuperpositionWithMachines;
  EXPECT_EQ(RelayMoreResultText(relay, view).lines, (Lines{"(X|xx) R1", " "})) << "no current transformer";
  // Linked, it reads the first word of each time its transformer's outcome keeps.
  relay.PutipComp(&ct);
  EXPECT_EQ(RelayMoreResultText(relay, view).lines,
            (Lines{"(X|xx) R1", " ", "tp = 0.25", "tg = 1.3", "tq = NoTrip"}));
}

TEST(ResultMemo, NewBoxesCascadeEightPlacesDeep) {
  int place = 0;
  std::vector<int> places;
  for (int k = 0; k < 9; ++k) places.push_back(place = NextMemoPlace(place));
  EXPECT_EQ(places, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 1}));

  TResMemo first;
  OpenMemo(first, 1000);
  first.lines = {"(X|xx) B1  Van", " ", "V            100.0"};
  SetMemoPosition(first, true, 0, 1, 1000);
  EXPECT_EQ(first.width, 8 * 18);
  EXPECT_EQ(first.height, 66) << "(0 + 3 + 1) x 8 x 1.7 + 12";
  EXPECT_EQ(first.left, 1000 - first.width - 16);
  EXPECT_EQ(first.top, 4);
  TResMemo ninth;
  OpenMemo(ninth, 1000);
  ninth.lines = first.lines;
  SetMemoPosition(ninth, true, 0, places.back(), 1000);
  EXPECT_EQ(ninth.left, first.left);
  EXPECT_EQ(ninth.top, first.top);
  TResMemo third;
  OpenMemo(third, 1000);
  third.lines = {"(X|xx) T", " "};
  SetMemoPosition(third, true, 0, 3, 1000);
  EXPECT_EQ(third.width, 8 * 16) << "at least 16 characters";
  EXPECT_EQ(third.left, 1000 - 128 - 32);
  EXPECT_EQ(third.top, 4 + 48);

  EXPECT_EQ(MemoPressAt(10, 5), MemoPress::CloseThis);
  EXPECT_EQ(MemoPressAt(30, 5), MemoPress::CloseAll);
  EXPECT_EQ(MemoPressAt(19, 5), MemoPress::Drag);
  EXPECT_EQ(MemoPressAt(10, 25), MemoPress::Drag);
  // A box without lines shrinks to 16 x 16, its right edge kept.
  const int right = first.left + first.width;
  ShrinkMemo(first);
  EXPECT_EQ(first.width, 16);
  EXPECT_EQ(first.height, 16);
  EXPECT_EQ(first.left + first.width, right);
  EXPECT_TRUE(first.lines.empty());
  first.width = 144;
  first.height = 66;
  EXPECT_EQ(KeptInWindow(first, {-500, 2000}, {1000, 700}), (Point{-first.width / 2, 700 - first.height / 2}));
}

class ResultDisplayBoxesTest : public ResultDisplayTest {
 protected:
  TComp& SolvedBus(std::string_view label, int left) {
    TComp& bus = Place("bush_a_img", left, 100);
    bus.PutLabel(label);
    PutPhases(bus, 1, {{100.0f, 0.0f}, {-50.0f, -86.60254f}, {-50.0f, 86.60254f}});
    return bus;
  }
  // A solved network's bus with its box open, and a current transformer whose box shows
  // its current.
  std::pair<TComp&, TComp&> ShownBusAndCurrentTransformer() {
    Codes(ApplOpCode::NetworkSolved, FaultMethodCode::NoFault);
    TComp& bus = SolvedBus("B1", 100);
    TComp& ct = WithImage("CurrTrafo_d_img", 300, 100);
    PutPhases(ct, 1, {{250.0f, 0.0f}});
    display.SetCtBoxMode(CtBoxMode::Current);
    display.ShowResults(bus);
    display.UpdateCTBoxes();
    return {bus, ct};
  }
};

// Counts the hidings of the in-place edit panel.
struct PanelHider final : EditorServices {
  void Deactivate() override {}
  void HideParamPanel() override { ++hidden; }
  void DeleteKey() override {}
  void OpenAsClicked(TComp& /*component*/) override {}
  int hidden = 0;
};

TEST_F(ResultDisplayBoxesTest, BoxesOpenCloseAndFollowTheMouse) {
  PanelHider editor;
  display.SetEditor(editor);
  Codes(ApplOpCode::NetworkSolved, FaultMethodCode::NoFault);
  TComp& b1 = SolvedBus("B1", 100);
  TComp& b2 = SolvedBus("B2", 200);
  display.ShowResults(b1);
  display.ShowResults(b2);
  ASSERT_NE(b1.Results().GetResPoint(), nullptr);
  ASSERT_NE(b2.Results().GetResPoint(), nullptr);
  EXPECT_EQ(display.PlacementCounter(), 2);
  EXPECT_TRUE(b1.Results().GetResPoint()->visible);
  EXPECT_EQ(b2.Results().GetResPoint()->top, b1.Results().GetResPoint()->top + 24);

  // A drag moves a box, and the release keeps half of it inside the window.
  const TResMemo& box = *b2.Results().GetResPoint();
  const Point from{box.left + 60, box.top + 30};
  ASSERT_TRUE(display.MouseDown(from.x, from.y, true));
  EXPECT_EQ(editor.hidden, 1) << "a box taken for a drag hides the edit panel";
  EXPECT_TRUE(display.MouseMove(from.x - 50, from.y + 10));
  EXPECT_EQ(box.left, from.x - 60 - 50);
  EXPECT_TRUE(display.MouseUp(from.x + 5000, from.y));
  EXPECT_EQ(box.left, 1000 - box.width / 2);

  // "(X" closes the box pressed on, "xx" every box.
  ASSERT_TRUE(display.MouseDown(b1.Results().GetResPoint()->left + 5, b1.Results().GetResPoint()->top + 5, true));
  display.MouseUp(0, 0);
  EXPECT_EQ(b1.Results().GetResPoint(), nullptr);
  ASSERT_TRUE(display.MouseDown(b2.Results().GetResPoint()->left + 30, b2.Results().GetResPoint()->top + 5, true));
  display.MouseUp(0, 0);
  EXPECT_EQ(b2.Results().GetResPoint(), nullptr);
  EXPECT_EQ(editor.hidden, 1) << "closing boxes leaves it";
  EXPECT_FALSE(display.MouseDown(10, 10, true)) << "no box there any more";
}

// Cascaded boxes overlap: the one opened last stands on top, whatever the order of their
// components, so a press on the overlap takes it (and the window paints it last).
TEST_F(ResultDisplayBoxesTest, TheBoxOpenedLastStandsOverTheOthers) {
  PanelHider editor;
  display.SetEditor(editor);
  Codes(ApplOpCode::NetworkSolved, FaultMethodCode::NoFault);
  TComp& first = SolvedBus("B1", 100);
  TComp& second = SolvedBus("B2", 200);
  display.ShowResults(second);
  display.ShowResults(first);
  const TResMemo& under = *second.Results().GetResPoint();
  const TResMemo& over = *first.Results().GetResPoint();
  EXPECT_LT(under.stackOrder, over.stackOrder);
  // A point both boxes cover, away from the title's close marks.
  const Point both{std::max(under.left, over.left) + 60, std::max(under.top, over.top) + 30};
  ASSERT_LT(both.x, std::min(under.left + under.width, over.left + over.width));
  ASSERT_LT(both.y, std::min(under.top + under.height, over.top + over.height));
  const int overLeft = over.left;
  const int underLeft = under.left;
  ASSERT_TRUE(display.MouseDown(both.x, both.y, true));
  display.MouseMove(both.x + 7, both.y);
  display.MouseUp(both.x + 7, both.y);
  EXPECT_EQ(over.left, overLeft + 7) << "the box on top is dragged";
  EXPECT_EQ(under.left, underLeft) << "the box below stays";
}

TEST_F(ResultDisplayBoxesTest, TheFaultsAtAllBusesKeepOnlyBusesVoltmetersAndMarkers) {
  TComp& bus = SolvedBus("B1", 100);
  TComp& generator = Place("Gener_d_img", 300, 100);
  PutPhases(generator, 1, {{1.0f, 1.0f}});
  Codes(ApplOpCode::NetworkSolved, FaultMethodCode::NoFault);
  display.ShowResults(generator);
  ASSERT_NE(generator.Results().GetResPoint(), nullptr);
  Codes(ApplOpCode::FaultAtAllBuses, FaultMethodCode::AllBusSuperposition, CommandCodes::AllBusThreePhase);
  bus.Results().GetMemMultix1(1);
  display.UpdateResultBoxes(3);
  EXPECT_EQ(generator.Results().GetResPoint(), nullptr);
  display.ShowResults(bus);
  ASSERT_NE(bus.Results().GetResPoint(), nullptr);
  EXPECT_EQ(bus.Results().GetResPoint()->lines[0], "(X|xx) B1  a");
}

// A failed calculation never shows its values: what it announced while it ran is dropped,
// the boxes of the previous results go, and none opens until a calculation succeeds.
TEST_F(ResultDisplayBoxesTest, AFailedCalculationShowsNothingOfItsOwn) {
  const auto [bus, ct] = ShownBusAndCurrentTransformer();
  ASSERT_TRUE(ct.GetpImage()->visible);
  ASSERT_NE(bus.Results().GetResPoint(), nullptr);

  display.CalculationStarted();
  PutPhases(bus, 1, {{999.0f, 0.0f}});
  diagram.Events().results.Notify(ResultEvent::ComponentResults, &bus);
  diagram.Events().results.Notify(ResultEvent::CurrentTransformerBoxes, nullptr);
  EXPECT_EQ(bus.Results().GetResPoint()->lines[2], "V            173.2") << "nothing shown while it runs";
  display.CalculationEnded(RunEnd::Failed);
  EXPECT_FALSE(display.ShowsResults());
  EXPECT_EQ(bus.Results().GetResPoint(), nullptr);
  EXPECT_FALSE(ct.GetpImage()->visible);
  display.ShowResults(bus);
  display.UpdateCTBoxes();
  EXPECT_EQ(bus.Results().GetResPoint(), nullptr) << "a click shows nothing of the failed run";
  EXPECT_FALSE(ct.GetpImage()->visible);

  // The next success shows what it announced.
  display.CalculationStarted();
  diagram.Events().results.Notify(ResultEvent::CurrentTransformerBoxes, nullptr);
  EXPECT_FALSE(ct.GetpImage()->visible);
  display.CalculationEnded(RunEnd::Succeeded);
  EXPECT_TRUE(display.ShowsResults());
  EXPECT_TRUE(ct.GetpImage()->visible);
  display.ShowResults(bus);
  ASSERT_NE(bus.Results().GetResPoint(), nullptr);
  EXPECT_EQ(bus.Results().GetResPoint()->lines[2], "V           1730.3");
}

// A stopped calculation, whose results from before it are back, leaves the display as it
// was before the run: the boxes stay and show the values put back, and after a failed
// calculation none opens still.
TEST_F(ResultDisplayBoxesTest, AStoppedCalculationLeavesTheDisplayAsBeforeIt) {
  const auto [bus, ct] = ShownBusAndCurrentTransformer();
  ASSERT_NE(bus.Results().GetResPoint(), nullptr);
  const std::vector<std::string> shown = bus.Results().GetResPoint()->lines;

  const auto stoppedRun = [&] {
    display.CalculationStarted();
    PutPhases(bus, 1, {{999.0f, 0.0f}});
    diagram.Events().results.Notify(ResultEvent::ComponentResults, &bus);
    PutPhases(bus, 1, {{100.0f, 0.0f}, {-50.0f, -86.60254f}, {-50.0f, 86.60254f}});  // put back by the stop
    display.CalculationEnded(RunEnd::Stopped);
  };
  stoppedRun();
  EXPECT_TRUE(display.ShowsResults());
  ASSERT_NE(bus.Results().GetResPoint(), nullptr);
  EXPECT_EQ(bus.Results().GetResPoint()->lines, shown);
  EXPECT_TRUE(ct.GetpImage()->visible);

  display.CalculationStarted();
  display.CalculationEnded(RunEnd::Failed);
  stoppedRun();
  EXPECT_FALSE(display.ShowsResults());
  display.ShowResults(bus);
  EXPECT_EQ(bus.Results().GetResPoint(), nullptr);
}

// After a result pass the distance relays' boxes show the new loops and zones; a running
// calculation shows them when it has succeeded.
TEST_F(ResultDisplayBoxesTest, DistanceRelayBoxesFollowTheResultPass) {
  Codes(ApplOpCode::LineToEarthFault, FaultMethodCode::Iec60909);
  TComp& relay = WithImage("measZ_d_img", 300, 100);
  const auto zoneShown = [&relay] {
    const std::vector<PictureText>& lines = relay.GetpImage()->texts;
    return lines.size() == 3 ? lines[2].text : std::string();
  };
  PutPair(relay, 1, 1, {3.0f, 4.0f});
  Decided(relay, "1\xB0Z 0.0s", "2\xB0Z 0.4s");
  diagram.Events().results.Notify(ResultEvent::DistanceRelayBoxes, nullptr);
  EXPECT_TRUE(relay.GetpImage()->visible);
  EXPECT_EQ(zoneShown(), "2\xB0Z 0.4s");
  EXPECT_EQ(relay.Results().Distance().boxTexts[1], "2\xB0Z 0.4s");

  Decided(relay, "1\xB0Z 0.0s", "3\xB0Z 0.8s");
  display.CalculationStarted();
  diagram.Events().results.Notify(ResultEvent::DistanceRelayBoxes, nullptr);
  EXPECT_EQ(zoneShown(), "2\xB0Z 0.4s") << "nothing shown while it runs";
  display.CalculationEnded(RunEnd::Succeeded);
  EXPECT_EQ(zoneShown(), "3\xB0Z 0.8s");
  EXPECT_EQ(relay.Results().Distance().boxTexts[1], "3\xB0Z 0.8s");
}

}  // namespace
}  // namespace netprot
