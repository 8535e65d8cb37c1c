#include <gtest/gtest.h>

#include <algorithm>
#include <complex>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calc/iec_faults.h"
#include "calc/load_flow.h"
#include "model/component/component_label.h"
#include "model/kinds/lines.h"
#include "model/ports/message_button.h"
#include "protection/coordination/coordination_marks.h"
#include "protection/coordination/coordination_pictures.h"
#include "protection/coordination/coordination_procedures.h"
#include "protection/coordination/relay_calc_controller.h"
#include "radial_feeder_fixture.h"
#include "solver/equation_args.h"

namespace netprot::testing {
namespace {

class RecordingRelayCalcHost final : public RelayCalcHost {
 public:
  void Inform(std::string_view text) override { messages.emplace_back(text); }
  void ShowCTBox(TComp& ct) override { ctBoxes.push_back(&ct); }
  void ClearSolvedBadge() override {}
  std::vector<std::string> messages;
  std::vector<const TComp*> ctBoxes;
};

// Counts the closings of the in-place edit panel.
struct PanelCloser final : EditorServices {
  void Deactivate() override { ++closed; }
  void HideParamPanel() override {}
  void DeleteKey() override {}
  void OpenAsClicked(TComp& /*component*/) override {}
  int closed = 0;
};

// The radial feeder with the window's choices empty, as the window starts.
class RelayCalcRig {
 public:
  RelayCalcRig() {
    CoordinationState& s = net.State();
    s.calculatedCT = nullptr;
    s.coordinatedCT = nullptr;
    s.faultMarker = nullptr;
    s.faultLine = nullptr;
    rules.SetMessages(net.messages);
    rules.SetEditor(editor);
  }
  // Both relays chosen from the list, the buses on the diagram.
  void ChooseAll(const std::string& up = "B1", const std::string& down = "B3") {
    rules.FormShow();
    rules.MeasureBoxChange(0);
    rules.ReferenceBoxChange(1);
    rules.PressUpstreamBusBut();
    rules.ComponentClicked(net[up]);
    rules.PressDownstreamBusBut();
    rules.ComponentClicked(net[down]);
  }

  RadialFeeder net;
  RecordingRelayCalcHost host;
  PanelCloser editor;
  RelayCalcController rules{net.diagram, net.State(), net.window, host};
};

// The coordinated transformer's current with the fault at the middle of the second line
// (the transformers chosen).
float CoordinatedCurrentAtMiddle(RadialFeeder& net) {
  CoordinationState& s = net.State();
  s.faultLine = net.line2;
  NetworkFaultEvaluator evaluator(net.diagram, s, net.window, {});
  evaluator.Prepare({});
  const float current = evaluator.Evaluate(FaultPlace{net.line2, 1, 0.5f, 0, 1, -1}).coordinated;
  evaluator.Finish();
  return current;
}

TEST(RelayCalcControllerTest, PathThroughTheCoordinatedTransformerWarnsAndFindsTheMiddle) {
  RelayCalcRig rig;
  rig.ChooseAll();
  char setting[32];
  std::snprintf(setting, sizeof setting, "%.4f", static_cast<double>(CoordinatedCurrentAtMiddle(rig.net)));
  EXPECT_EQ(rig.rules.View().measureEdit, "CT1");
  EXPECT_EQ(rig.rules.View().measureLabel, "current at CT1");
  EXPECT_EQ(rig.rules.View().upstreamBusEdit, "B1");
  rig.rules.CurrentEditChange(setting);
  ASSERT_FALSE(rig.rules.View().currentSettingUnreadable);

  // Pass 1 leaves out the lines that touch B2; pass 2 walks through it and CT2. The
  // bisection's rounds show in the status box while it runs.
  std::vector<std::string> rounds;
  const Subscription watch = rig.rules.roundShown.Subscribe([&] { rounds.push_back(rig.rules.View().testEdit); });
  rig.rules.LinesCalcButClick();
  ASSERT_EQ(rounds.size(), 20u);
  EXPECT_EQ(rounds.front(), "1");
  EXPECT_EQ(rounds.back(), "20");
  const RelayCalcView& v = rig.rules.View();
  EXPECT_EQ(v.testEdit, "Warning: Current transformer between buses");
  EXPECT_EQ(v.tempEdit, " Relative fault position 0.500");
  EXPECT_EQ(v.faultEdit.substr(0, 9), "L2 (node ");
  EXPECT_FALSE(v.measCurrEdit.empty());
  EXPECT_EQ(rig.host.ctBoxes, (std::vector<const TComp*>{rig.net.ct2, rig.net.ct1}));
  EXPECT_FALSE(rig.rules.Marks().circles.empty());
  EXPECT_TRUE(v.faultCirclesMarked);
  EXPECT_FALSE(rig.net.State().linePathCalc);
  EXPECT_TRUE(rig.host.messages.empty());
  EXPECT_EQ(rig.editor.closed, 1) << "the search closed the edit panel before its pre-fault solution";

  // Shown again, the window holds no current of a transformer it no longer names.
  rig.rules.FormHide(false);
  EXPECT_TRUE(v.measCurrEdit.empty());
  EXPECT_EQ(v.measureLabel, "current at");
}

// "calculate 2" names each input it still needs, in the order the window asks for them.
TEST(RelayCalcControllerTest, IncompleteInputOfTheGivenLineNamesWhatIsMissing) {
  struct Case {
    const char* what;
    void (*undo)(RelayCalcRig&);
    const char* message;
  };
  const Case cases[] = {
      {"nothing chosen", [](RelayCalcRig& rig) { rig.rules.ResetRelCalc(); },
       "not complete input: choose the CT of the calculated relay and the CT of the coordinated relay"},
      {"second relay", [](RelayCalcRig& rig) { rig.rules.SetCoordRelayCT(nullptr); },
       "not complete input: choose the CT of the coordinated relay"},
      {"fault line", [](RelayCalcRig& rig) { rig.rules.SetFaultLine(nullptr, 1); },
       "not complete input: choose the fault line"},
      {"no fault marker",
       [](RelayCalcRig& rig) {
         rig.rules.ClearFaultMarker();
         rig.rules.SetFaultLine(nullptr, 1);
         rig.rules.SetCalcRelayCT(nullptr);
       },
       "not complete input: choose the CT of the calculated relay and the fault line (place a \"Short Circuit\" "
       "on it)"},
  };
  for (const Case& c : cases) {
    RelayCalcRig rig;
    rig.ChooseAll();
    c.undo(rig);
    rig.rules.CalcButClick();
    EXPECT_EQ(rig.rules.View().testEdit, c.message) << c.what;
    EXPECT_TRUE(rig.rules.View().tempEdit.empty()) << c.what;
    EXPECT_EQ(rig.editor.closed, 0) << c.what << ": nothing calculated, the edit panel stays";
  }
}

// Both calculations check their input first: what the window says, what the user is told,
// and whether the current setting is marked unreadable.
TEST(RelayCalcControllerTest, InputChecksOfBothCalculations) {
  using Rules = RelayCalcController;
  struct Case {
    const char* what;
    bool chosen;  // both relays and the buses chosen first
    void (*spoil)(Rules&);
    void (Rules::*calculate)();
    std::optional<std::string> testEdit;  // unchecked where the check reports elsewhere
    std::vector<std::string> messages;
    bool currentUnreadable;
  };
  const Case cases[] = {
      {"given line, current unreadable", true, [](Rules& r) { r.CurrentEditChange("12a"); }, &Rules::CalcButClick,
       "input error", {}, true},
      {"path without buses", false, [](Rules&) {}, &Rules::LinesCalcButClick, std::nullopt, {"Buses not defined?"},
       false},
      {"path without a short circuit", true, [](Rules& r) { r.ClearFaultMarker(); }, &Rules::LinesCalcButClick,
       std::nullopt, {"No fault!"}, false},
      {"path, current unreadable", true, [](Rules& r) { r.CurrentEditChange("amps"); }, &Rules::LinesCalcButClick,
       std::nullopt, {"Error in Current setting"}, true},
      {"path without the measured CT", true, [](Rules& r) { r.SetCalcRelayCT(nullptr); }, &Rules::LinesCalcButClick,
       "measurement CT??", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RelayCalcRig rig;
    if (c.chosen) rig.ChooseAll();
    c.spoil(rig.rules);
    EXPECT_EQ(rig.rules.View().currentSettingUnreadable, c.currentUnreadable);
    (rig.rules.*c.calculate)();
    if (c.testEdit) {
      EXPECT_EQ(rig.rules.View().testEdit, *c.testEdit);
    }
    if (c.calculate == &Rules::LinesCalcButClick) {
      EXPECT_EQ(rig.host.messages, c.messages);
    }
  }
}

// A calculation marks each unreadable fault impedance box; entering a box clears its own
// mark only.
TEST(RelayCalcControllerTest, EnteringAnUnreadableImpedanceBoxClearsItsMark) {
  using Rules = RelayCalcController;
  struct Case {
    const char* what;
    void (Rules::*enter)();
    bool resistanceAfter;
    bool reactanceAfter;
  };
  const Case cases[] = {
      {"resistance box", &Rules::ResEditEnter, false, true},
      {"reactance box", &Rules::ReactEditEnter, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RelayCalcRig rig;
    rig.ChooseAll();
    rig.rules.FaultImpedanceItemClick();
    rig.rules.ResEditChange("ohm");
    rig.rules.ReactEditChange("x");
    rig.rules.LinesCalcButClick();
    ASSERT_TRUE(rig.rules.View().faultResistanceUnreadable);
    ASSERT_TRUE(rig.rules.View().faultReactanceUnreadable);
    (rig.rules.*c.enter)();
    EXPECT_EQ(rig.rules.View().faultResistanceUnreadable, c.resistanceAfter);
    EXPECT_EQ(rig.rules.View().faultReactanceUnreadable, c.reactanceAfter);
  }
}

// The given line's search faults the network at the marker: one moved off the line's
// middle onto nothing is refused with what to do, before anything is calculated.
TEST(RelayCalcControllerTest, TheGivenLineSearchRefusesAMarkerOnNothing) {
  RelayCalcRig rig;
  rig.ChooseAll();
  rig.rules.CurrentEditChange("100");
  TComp& marker = *rig.net.marker;
  marker.SetCoord(marker.Left() + 3, marker.Top() + 5);
  rig.net.ct1->Results().PutVar(1, "earlier", 123.0f);
  rig.rules.CalcButClick();
  EXPECT_EQ(rig.host.messages,
            std::vector<std::string>{"The \"Short Circuit\" marker touches nothing of the network: its pin (the small "
                                     "triangle) must touch a bus, a line end or a line's middle"});
  EXPECT_EQ(rig.editor.closed, 0) << "nothing calculated";
  EXPECT_EQ(rig.net.ct1->Results().GetVar(1), 123.0f);
  EXPECT_TRUE(rig.rules.View().measCurrEdit.empty());
}

// What the calculations said for the window shows on the message button, also when the
// search stops at its input: here the load flow repeated for the stored initial state, on
// a feeder without loads.
TEST(RelayCalcControllerTest, ShowsWhatTheCalculationsSaid) {
  RelayCalcRig rig;
  rig.ChooseAll();
  rig.rules.SetInitialState(true);
  rig.net.diagram.Calculation().OperatingPointMode = SolveModes::LoadFlow;
  rig.rules.CurrentEditChange("12a");
  rig.rules.CalcButClick();
  EXPECT_EQ(rig.rules.View().testEdit, "input error");
  EXPECT_EQ(rig.net.host.messages, std::vector<std::string>{MessageButtonCaption(kNoGeneratorOrLoad)});
  EXPECT_TRUE(rig.net.diagram.Calculation().messages.empty());
}

TEST(RelayCalcControllerTest, ShortCircuitOnALineMiddleMakesItTheFaultLine) {
  RelayCalcRig rig;
  rig.rules.FormShow();
  EXPECT_EQ(rig.rules.View().ctEntries, (std::vector<std::string>{"CT1", "CT2"}));
  EXPECT_EQ(rig.rules.View().lineEntries, (std::vector<std::string>{"L1", "L2"}));
  EXPECT_EQ(rig.net.State().faultMarker, rig.net.marker);
  EXPECT_EQ(rig.net.State().faultLine, rig.net.line2);
  EXPECT_EQ(rig.rules.View().faultEdit, "L2");

  // A later short circuit on no line's middle is the marker now, on no line.
  TComp& second = rig.net.At("Short_r_img", "SC2", 1, 608, 400);
  rig.rules.RefreshButClick();
  EXPECT_EQ(rig.net.State().faultMarker, &second);
  EXPECT_EQ(rig.net.State().faultLine, nullptr);
  EXPECT_EQ(rig.rules.View().faultEdit, "??");
}

// The marker's click procedure makes it the fault and its line the fault line; a marker
// dragged onto another line's middle is found there; its delete procedure leaves the
// window with no fault marker.
TEST(RelayCalcControllerTest, AClickedOrDraggedMarkerIsTheFaultAndADeletedOneIsNone) {
  RelayCalcRig rig;
  rig.rules.FormShow();
  CoordinationState& s = rig.net.State();
  TComp& second = rig.net.At("Short_r_img", "SC2", 1, 608, 400);  // on no line
  FindLineOfShort(second);
  EXPECT_EQ(s.faultMarker, &second);
  EXPECT_EQ(s.faultLine, nullptr);
  EXPECT_EQ(rig.rules.View().faultEdit, "??");
  FindLineOfShort(*rig.net.marker);
  EXPECT_EQ(s.faultMarker, rig.net.marker);
  EXPECT_EQ(s.faultLine, rig.net.line2);
  EXPECT_EQ(rig.rules.View().faultEdit, "L2");

  // Dragged (and released) with its pin on L1's middle: the line list follows "Fault at", as
  // the window is told.
  EXPECT_EQ(rig.rules.View().faultBoxText, "L2");
  std::string listShown;
  const Subscription told = rig.rules.changed.Subscribe([&] { listShown = rig.rules.View().faultBoxText; });
  const Point a = rig.net.line1->GetNxy(1), b = rig.net.line1->GetNxy(2);
  const Point pin = second.GetNxy(1);
  second.MoveSnap(false, second.Left() + (a.x + b.x) / 2 - pin.x, second.Top() + (a.y + b.y) / 2 - pin.y,
                  second.Left(), second.Top());
  ASSERT_EQ(second.GetNxy(1), (Point{(a.x + b.x) / 2, (a.y + b.y) / 2}));
  EXPECT_EQ(s.faultMarker, &second);
  EXPECT_EQ(s.faultLine, rig.net.line1);
  EXPECT_EQ(rig.rules.View().faultEdit, "L1");
  EXPECT_EQ(listShown, "L1");
  // Dragged off every line: "??" and an empty list.
  second.MoveSnap(false, second.Left() + 64, second.Top(), second.Left(), second.Top());
  EXPECT_EQ(rig.rules.View().faultEdit, "??");
  EXPECT_EQ(listShown, "");

  ClearFaultMarker(second);
  EXPECT_EQ(s.faultMarker, nullptr);
}

TEST(RelayCalcControllerTest, HidingForgetsTheChoicesAndComponentsThatLeaveAreForgotten) {
  RelayCalcRig rig;
  rig.ChooseAll();
  rig.rules.PressForbiddenBusBut();
  rig.rules.ComponentClicked(rig.net["B2"]);
  EXPECT_EQ(rig.rules.Marks().dashes.size(), 1u);
  EXPECT_TRUE(rig.rules.View().forbiddenBusesChosen);

  rig.rules.FormHide(false);
  CoordinationState& s = rig.net.State();
  EXPECT_EQ(s.calculatedCT, nullptr);
  EXPECT_EQ(s.coordinatedCT, nullptr);
  EXPECT_EQ(s.upstreamBus, nullptr);
  EXPECT_TRUE(rig.rules.Marks().dashes.empty());
  EXPECT_FALSE(rig.rules.View().forbiddenBusesChosen);
  EXPECT_EQ(s.faultMarker, rig.net.marker);
  EXPECT_EQ(s.faultLine, rig.net.line2);

  rig.ChooseAll();
  rig.net.ct1->RemoveFromLists();
  rig.net.line2->RemoveFromLists();
  EXPECT_EQ(s.calculatedCT, nullptr);
  EXPECT_EQ(s.coordinatedCT, rig.net.ct2);
  EXPECT_EQ(s.faultLine, nullptr);
  EXPECT_EQ(rig.rules.View().ctEntries, std::vector<std::string>{"CT2"});
  EXPECT_EQ(rig.rules.View().lineEntries, std::vector<std::string>{"L1"});

  // Clearing the diagram forgets everything.
  rig.net.diagram.FreeSchComp();
  EXPECT_EQ(s.coordinatedCT, nullptr);
  EXPECT_EQ(s.faultMarker, nullptr);
  EXPECT_EQ(s.downstreamBus, nullptr);
  EXPECT_TRUE(rig.rules.View().ctEntries.empty());
  EXPECT_EQ(rig.rules.View().faultEdit, "??");
}

// "measure" and "reference" take a summing CT as a CT, the bus buttons take a voltmeter as
// a bus; other components they pass over, and each button goes up with what it took.
TEST(RelayCalcControllerTest, SummingCTsAndVoltmetersArePicked) {
  RelayCalcRig rig;
  CoordinationState& s = rig.net.State();
  TComp& summing = rig.net.At("CTspec_d_img", "S1", 1, 400, 400);
  TComp& meter = rig.net.At("VoltMeter_a_img", "V1", 1, 500, 400);
  rig.rules.PressMeasureBut();
  rig.rules.ComponentClicked(*rig.net.line2);
  EXPECT_EQ(s.calculatedCT, nullptr);
  EXPECT_TRUE(rig.rules.View().measureDown);
  rig.rules.ComponentClicked(summing);
  EXPECT_EQ(s.calculatedCT, &summing);
  EXPECT_FALSE(rig.rules.View().measureDown);
  rig.rules.PressReferenceBut();
  rig.rules.ComponentClicked(summing);
  EXPECT_EQ(s.coordinatedCT, &summing);
  rig.rules.PressUpstreamBusBut();
  rig.rules.ComponentClicked(meter);
  EXPECT_EQ(s.upstreamBus, &meter);
  rig.rules.PressDownstreamBusBut();
  rig.rules.ComponentClicked(meter);
  EXPECT_EQ(s.downstreamBus, &meter);
  rig.rules.PressForbiddenBusBut();
  rig.rules.ComponentClicked(meter);
  EXPECT_TRUE(rig.rules.View().forbiddenBusesChosen);
}

// A "press and click" button pressed again goes up, and so does one left down when the
// window hides: a click on the diagram then picks nothing for it.
TEST(RelayCalcControllerTest, AButtonPressedAgainOrLeftDownOnHidingPicksNothing) {
  RelayCalcRig rig;
  CoordinationState& s = rig.net.State();
  TComp& bus = rig.net["B1"];
  struct Case {
    const char* button;
    std::function<void(bool)> press;
    TComp* clicked;
    std::function<bool()> picked;
  };
  const Case cases[] = {
      {"measure", [&](bool d) { rig.rules.PressMeasureBut(d); }, rig.net.ct1, [&] { return s.calculatedCT != nullptr; }},
      {"reference", [&](bool d) { rig.rules.PressReferenceBut(d); }, rig.net.ct1,
       [&] { return s.coordinatedCT != nullptr; }},
      {"upstream", [&](bool d) { rig.rules.PressUpstreamBusBut(d); }, &bus, [&] { return s.upstreamBus != nullptr; }},
      {"downstream", [&](bool d) { rig.rules.PressDownstreamBusBut(d); }, &bus,
       [&] { return s.downstreamBus != nullptr; }},
      {"forbidden", [&](bool d) { rig.rules.PressForbiddenBusBut(d); }, &bus,
       [&] { return rig.rules.View().forbiddenBusesChosen; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    c.press(true);
    c.press(false);
    rig.rules.ComponentClicked(*c.clicked);
    EXPECT_FALSE(c.picked());
    c.press(true);
    rig.rules.FormHide(false);
    rig.rules.FormShow();
    rig.rules.ComponentClicked(*c.clicked);
    EXPECT_FALSE(c.picked()) << "shown again";
    c.press(true);
    rig.rules.ComponentClicked(*c.clicked);
    EXPECT_TRUE(c.picked());
  }
}

// The chosen transformers' labels stand out while they are chosen: the calculated relay's
// blue, the coordinated relay's green, both bold at 10 points.
TEST(RelayCalcControllerTest, ChosenTransformersLabelsStandOutUntilGivenUp) {
  RelayCalcRig rig;
  const LabelLook plain;
  const LabelLook calculated{clBlue, 10, true};
  const LabelLook coordinated{clGreen, 10, true};
  const auto look = [](const TComp* ct) { return ct->GetLabel().look; };
  TComp* ct1 = rig.net.ct1;
  TComp* ct2 = rig.net.ct2;
  rig.ChooseAll();
  EXPECT_EQ(look(ct1), calculated);
  EXPECT_EQ(look(ct2), coordinated);

  // CT2 for both: it keeps the calculated relay's look, CT1 is plain again.
  rig.rules.MeasureBoxChange(1);
  EXPECT_EQ(look(ct1), plain);
  EXPECT_EQ(look(ct2), calculated);
  rig.rules.ReferenceBoxChange(0);
  EXPECT_EQ(look(ct1), coordinated);
  EXPECT_EQ(look(ct2), calculated);

  // Hiding the window forgets them.
  rig.rules.FormHide(false);
  EXPECT_EQ(look(ct1), plain);
  EXPECT_EQ(look(ct2), plain);

  // A transformer deleted comes back plain with an undo.
  rig.ChooseAll();
  ct1->RemoveFromLists();
  EXPECT_EQ(look(ct1), plain);
  EXPECT_EQ(look(ct2), coordinated);
}

// "warning" shows the forbidden-bus picture until the pointer leaves the memo; the fault
// symbol walks 8 pixels a tick along the picture of lines and starts again at its left.
TEST(RelayCalcControllerTest, PicturesOfTheWindow) {
  RelayCalcRig rig;
  EXPECT_EQ(rig.rules.View().coordPicture, CoordPicture::Principle);
  rig.rules.WarnButClick();
  EXPECT_EQ(rig.rules.View().coordPicture, CoordPicture::Warn);
  rig.rules.HelpMemoExit();
  EXPECT_EQ(rig.rules.View().coordPicture, CoordPicture::Principle);

  struct Case {
    int left, next;
  };
  // Picture 160 wide at 100, symbol 12 wide: the last place is 248.
  for (const Case c : {Case{100, 108}, Case{240, 248}, Case{241, 100}, Case{248, 100}})
    EXPECT_EQ(NextShortImageLeft(c.left, 100, 160, 12), c.next) << c.left;

  std::vector<int> places;
  for (int tick = 0; tick < 20; ++tick) {
    rig.rules.ShortImageTimerTimer();
    places.push_back(rig.rules.View().shortImageLeft);
  }
  EXPECT_EQ(places[0], 8);
  EXPECT_EQ(places[17], 144);
  EXPECT_LE(*std::max_element(places.begin(), places.end()), kLinesPictureSize.width - kShortPictureSize.width);
  EXPECT_EQ(places[18], 0) << "back at the left edge";
  EXPECT_EQ(places[19], 8);
}

TEST(RelayCalcControllerTest, MutualLinesAndFaultTypeChoices) {
  RelayCalcRig rig;
  TComp& mutual = rig.net.At("mutual8_d_img", "M", 1, 640, 0);
  mutual.PutPar(CoupledLinesPar::Lines, 3.0f);
  rig.rules.FormShow();
  rig.rules.SectButClick(5);
  rig.rules.Fault2BoxChange(0);
  const RelayCalcView& v = rig.rules.View();
  EXPECT_TRUE(v.faultOnMutualLine);
  EXPECT_EQ(v.sectionButtons, 3);
  EXPECT_EQ(v.sectionDown, 1);
  EXPECT_EQ(rig.net.State().faultLine, &mutual);
  EXPECT_EQ(rig.net.State().faultLineIndex, 1);

  EXPECT_FALSE(SequenceChoiceApplies(v.faultType));
  rig.rules.SetFaultType(CoordFaultType::LineEarth);
  EXPECT_TRUE(SequenceChoiceApplies(v.faultType));
  EXPECT_EQ(v.sequence, "a");

  // A count that is not whole (a hand-edited file) is rounded, as the symbol and the network
  // round it: 2.6 lines are three, not two.
  mutual.PutPar(CoupledLinesPar::Lines, 2.6f);
  rig.rules.SectButClick(3);
  rig.rules.Fault2BoxChange(0);
  EXPECT_EQ(v.sectionButtons, 3);
  EXPECT_EQ(v.sectionDown, 3);
}

// A line picked from "OR select transmission line" (or a line of a mutual impedance from
// its list and section button) gets the marker's pin 1 on its middle node, whatever way
// the line or the marker points and wherever the marker stood: a three-phase fault there
// is a fault on the line. The line hangs from bus B3, the mutual's lines from B3 or from a
// vertical bus below it; the marker starts on L2's middle.
TEST(RelayCalcControllerTest, APickedLineGetsTheMarkerOnItsMiddleNode) {
  struct Case {
    const char* what;
    const char* image;
    int pin;  // the pin put on the bus at `at`
    Point at;
    const char* marker;
    int section;     // 0: a plain line
    bool busBelow;  // hung from the vertical bus below B3
  };
  // clang-format off
  const Case cases[] = {
      {"line down",               "Trline_d_img",  1, {320, 128}, "Short_r_img", 0, false},
      {"line up",                 "Trline_u_img",  2, {320, 128}, "Short_d_img", 0, false},
      {"line right",              "Trline_r_img",  1, {320, 192}, "Short_u_img", 0, true},
      {"line left",               "Trline_l_img",  2, {320, 192}, "Short_l_img", 0, true},
      {"mutual down, section 1",  "mutual8_d_img", 1, {256, 128}, "Short_r_img", 1, false},
      {"mutual right, section 2", "mutual8_r_img", 1, {320, 176}, "Short_d_img", 2, true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RelayCalcRig rig;
    RadialFeeder& net = rig.net;
    if (c.busBelow) net.VWire("B4", 320, 128, 256, "busv_a_img").PutPar(BusPar::Vn, 20000.0f);
    // The marker of the case's way, where the fixture's stood.
    const Point was = net.marker->GetNxy(1);
    net.marker->HideComp();
    TComp& marker = net.At(c.marker, "SC", 1, was.x, was.y);
    TComp& line = net.At(c.image, "LX", c.pin, c.at.x, c.at.y);
    Point middle;
    if (c.section == 0) {
      testing::Line8km(line);
      middle = {(line.GetNxy(1).x + line.GetNxy(2).x) / 2, (line.GetNxy(1).y + line.GetNxy(2).y) / 2};
    } else {
      line.PutPar(CoupledLinesPar::Lines, 2.0f);
      line.PutPar(CoupledLinesPar::Middle, 0.5f);
      for (int k = 1; k <= 2; ++k) {
        line.PutPar(CoupledLineSlot(k, CoupledLineValue::LengthT), 8.0f);
        line.PutPar(CoupledLineSlot(k, CoupledLineValue::R), 0.125f);
        line.PutPar(CoupledLineSlot(k, CoupledLineValue::X), 0.35f);
        line.PutPar(CoupledLineSlot(k, CoupledLineValue::R0), 0.3f);
        line.PutPar(CoupledLineSlot(k, CoupledLineValue::X0), 1.2f);
      }
      line.PutPar(CoupledPairSlot(1, CoupledPairValue::Length), 1.0f);
      line.PutPar(CoupledPairSlot(1, CoupledPairValue::X), 0.1f);
      middle = line.GetNxy(5 * c.section - 2);
    }
    ASSERT_EQ(middle.x % 16, 0);
    ASSERT_EQ(middle.y % 16, 0);

    rig.rules.FormShow();
    ASSERT_EQ(rig.net.State().faultMarker, &marker);
    const RelayCalcView& v = rig.rules.View();
    if (c.section == 0) {
      const auto entry = std::find(v.lineEntries.begin(), v.lineEntries.end(), "LX");
      ASSERT_NE(entry, v.lineEntries.end());
      rig.rules.FaultBoxChange(static_cast<int>(entry - v.lineEntries.begin()));
    } else {
      rig.rules.SectButClick(c.section);
      rig.rules.Fault2BoxChange(0);
    }
    EXPECT_EQ(marker.GetNxy(1), middle);
    EXPECT_EQ(rig.net.State().faultLine, &line);
    EXPECT_EQ(rig.net.State().faultLineIndex, std::max(c.section, 1));
    EXPECT_EQ(v.faultEdit, "LX");
    // The marker found again where it stands (a redraw, a click) stays on the line.
    FindLineOfShort(marker);
    EXPECT_EQ(rig.net.State().faultLine, &line);

    net.Command(ApplOpCode::ThreePhaseFault, CommandCodes::ThreePhaseFault);
    ASSERT_TRUE(ThreePhaseFaultIEC(net.diagram).solved);
    EXPECT_GT(std::abs(testing::FaultNetwork::Phase(marker, 3, 1)), 1000.0) << "a fault current at the marker";
  }
}

TEST(RelayCalcControllerTest, ParallelLinesGetSquaresUntilOneIsClosed) {
  RelayCalcRig rig;
  TComp& parallel = rig.net.Line("L3", 256, 64);
  rig.net.VWire("W", 256, 96, 128);
  rig.ChooseAll("B2", "B3");
  rig.rules.SetCheckParallel(true);
  rig.rules.LinesCalcButClick();
  EXPECT_EQ(rig.rules.View().testEdit, "Error. Probably parallel paths between buses");
  ASSERT_EQ(rig.rules.Marks().squares.size(), 2u);
  EXPECT_TRUE(rig.rules.View().parallelPathsMarked);

  std::size_t onParallel = rig.rules.Marks().squares[0].line == &parallel ? 0 : 1;
  EXPECT_EQ(rig.rules.Marks().squares[onParallel].bounds, GreenSquareBounds(parallel, -1));
  rig.rules.GreenSquareClick(onParallel);
  EXPECT_FALSE(rig.rules.Marks().squares[onParallel].visible);
  rig.rules.LinesCalcButClick();
  EXPECT_NE(rig.rules.View().testEdit, "Error. Probably parallel paths between buses");
  EXPECT_TRUE(rig.rules.Marks().squares.empty());

  rig.rules.MarkResetButClick();
  EXPECT_FALSE(rig.rules.View().parallelPathsMarked);
}

TEST(CoordinationMarksTest, MarkerCornersDashesAndShifts) {
  struct Case {
    SymbolOrientation orientation;
    Point corner;
  };
  const Point pin{100, 200};
  for (const Case& c : {Case{SymbolOrientation::Down, {84, 200}}, Case{SymbolOrientation::Up, {84, 168}},
                        Case{SymbolOrientation::Right, {100, 184}}, Case{SymbolOrientation::Left, {68, 184}}}) {
    Point corner;
    ASSERT_TRUE(MarkerCorner(c.orientation, pin, corner));
    EXPECT_EQ(corner, c.corner);
  }
  Point unchanged{1, 2};
  EXPECT_FALSE(MarkerCorner(SymbolOrientation::Unknown, pin, unchanged));
  EXPECT_EQ(unchanged, (Point{1, 2}));

  RadialFeeder net;
  const TComp& bus = net["B1"];  // horizontal
  const Rect dash = ForbiddenBusDash(bus);
  EXPECT_EQ(dash.Width(), 32);
  EXPECT_EQ(dash.Height(), 4);
  EXPECT_EQ(dash.top, bus.Top() + 2);
  EXPECT_EQ(MoveMark({18, 34, 50, 38}, 16, 0, 2), (Rect{30, 30, 62, 34}));
  EXPECT_EQ(RedCircleBounds({40, 40}), (Rect{32, 32, 48, 48}));
}

TEST(CoordinationMarksTest, HelpMemoStartsWithItsCloseMark) {
  const std::vector<std::string> lines = CoordHelpLines(CoordHelp::Warn);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], " ( X )");
  EXPECT_EQ(lines[1], "Actually, \"Forbidden bus\" = Forbidden NODE");
  EXPECT_EQ(CoordHelpLines(CoordHelp::SingleMultiZ), CoordHelpLines(CoordHelp::MultiMultiZ));
}

}  // namespace
}  // namespace netprot::testing
