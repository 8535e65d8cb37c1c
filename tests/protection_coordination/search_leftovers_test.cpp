#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/component/component.h"
#include "model/component/component_picture.h"
#include "model/diagram/diagram.h"
#include "model/kinds/lines.h"
#include "model/ports/message_button.h"
#include "model/results/calculation_codes.h"
#include "model/text/compact_number_text.h"
#include "model/text/deck_number_text.h"
#include "overcurrent/trip_time_labels.h"
#include "protection/coordination/relay_calc_controller.h"
#include "radial_feeder_fixture.h"

namespace netprot::testing {
namespace {

constexpr const char* kEndOfZone = "End of zone not found (Ikz > Isz). Try multi Z-button (or next zone)";

struct CountingHost final : RelayCalcHost {
  void Inform(std::string_view) override {}
  void ShowCTBox(TComp&) override {}
  void ClearSolvedBadge() override { ++badgesCleared; }
  int badgesCleared = 0;
};

// The radial feeder's coordination window with CT1's relay calculated against CT2's, the
// fault marker on L2's middle and a setting below the coordinated current all along L2:
// "calculate 2" ends without a crossing and offers "multi Z".
class LeftoverRig {
 public:
  LeftoverRig() {
    rules.SetMessages(net.messages);
    rules.FormShow();
    rules.MeasureBoxChange(0);
    rules.ReferenceBoxChange(1);
    rules.CurrentEditChange("100");
  }
  float Position() const { return net.line2->GetPar(LinePar::S1); }
  TComplex FaultImpedance() { return net.diagram.Calculation().coordinationFaultImpedance; }
  // What the message button showed since the last call.
  std::vector<std::string> Told() {
    std::vector<std::string> told;
    told.swap(net.host.messages);
    return told;
  }
  // "calculate 2" and then "multi Z", as far as both go.
  void SearchWithMultiZ() {
    rules.CalcButClick();
    ASSERT_EQ(rules.View().testEdit, kEndOfZone);
    rules.MultiButClick();
    ASSERT_EQ(rules.View().tempEdit.substr(0, 4), "Z = ");
  }
  std::string ImpedanceText() {
    const TComplex z = FaultImpedance();
    return "fault impedance " + FloatToText2Dec(z.re) + " + j " + FloatToText2Dec(z.im) +
           " Ohm (coordination only; \"calculate\" reads Za again)";
  }

  RadialFeeder net;
  CountingHost host;
  RelayCalcController rules{net.diagram, net.State(), net.window, host};
};

// The search leaves the fault where it found it (0.999 on L2) and the fault impedance
// "multi Z" found; closing the window and the next calculation say so, with the way back.
TEST(SearchLeftoversTest, ClosingAndTheNextCalculationTellWhatTheSearchLeft) {
  LeftoverRig rig;
  ASSERT_FLOAT_EQ(rig.Position(), 0.5f);
  rig.SearchWithMultiZ();
  EXPECT_EQ(rig.rules.View().testEdit, "20") << "the last round stays in the status box";
  EXPECT_FLOAT_EQ(rig.Position(), 0.999f);
  EXPECT_GT(rig.FaultImpedance().im, 0.0f);
  rig.Told();

  const std::string notice = "Coordination search left: fault position " + FloatToText3Comma(0.999f) +
                             " on L2 (its s1 was " + FloatToText3Comma(0.5f) + "), " + rig.ImpedanceText();
  rig.rules.FormHide(false);
  EXPECT_EQ(rig.Told(), std::vector<std::string>{MessageButtonCaption(notice)});
  EXPECT_FLOAT_EQ(rig.Position(), 0.999f) << "the found position is the point of the search: it stays";

  // The next calculation is told again, once.
  rig.net.diagram.SetApplOp(ApplOpCode::LineToEarthFault);
  EXPECT_EQ(rig.Told(), std::vector<std::string>{MessageButtonCaption(notice)});
  rig.net.diagram.SetApplOp(ApplOpCode::ThreePhaseFault);
  EXPECT_TRUE(rig.Told().empty());
}

// Only what differs from before the first search is named, and only a calculation starting
// counts; the program closing, results cleared, a file opened and the search's own
// evaluations do not.
TEST(SearchLeftoversTest, NamesOnlyWhatTheSearchChanged) {
  struct Case {
    const char* what;
    bool multiZ;
    void (*after)(LeftoverRig&);
    int applOp;  // set after the window closed (-1: none)
    bool closing;
    std::vector<std::string> parts;  // of the one notice, in order; none: nothing told
  };
  const std::string position =
      "fault position " + FloatToText3Comma(0.999f) + " on L2 (its s1 was " + FloatToText3Comma(0.5f) + ")";
  const std::vector<Case> cases = {
      {"search without multi Z", false, [](LeftoverRig&) {}, -1, false, {position}},
      {"s1 typed back", true, [](LeftoverRig& r) { r.net.line2->PutPar(LinePar::S1, 0.5f); }, -1, false, {"impedance"}},
      {"both back", false, [](LeftoverRig& r) { r.net.line2->PutPar(LinePar::S1, 0.5f); }, -1, false, {}},
      {"program closing", true, [](LeftoverRig&) {}, -1, true, {}},
      {"line deleted", false, [](LeftoverRig& r) { r.net.line2->RemoveFromLists(); }, -1, false, {}},
      {"results cleared", false, [](LeftoverRig&) {}, ApplOpCode::Cleared, true, {}},
      {"file opened", false, [](LeftoverRig&) {}, ApplOpCode::Opened, true, {}},
      {"coordination again", false, [](LeftoverRig&) {}, ApplOpCode::RelayCoordination, true, {}},
      {"fault at all buses", false, [](LeftoverRig&) {}, ApplOpCode::FaultAtAllBuses, true, {position}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LeftoverRig rig;
    if (c.multiZ) {
      rig.SearchWithMultiZ();
    } else {
      rig.rules.CalcButClick();
      ASSERT_EQ(rig.rules.View().testEdit, kEndOfZone);
    }
    c.after(rig);
    std::vector<std::string> expected;
    if (!c.parts.empty()) {
      std::string text = "Coordination search left: ";
      for (std::size_t i = 0; i < c.parts.size(); ++i)
        text += (i > 0 ? ", " : "") + (c.parts[i] == "impedance" ? rig.ImpedanceText() : c.parts[i]);
      expected.push_back(MessageButtonCaption(text));
    }
    rig.Told();
    rig.rules.FormHide(c.closing);
    if (c.applOp >= 0) rig.net.diagram.SetApplOp(c.applOp);
    EXPECT_EQ(rig.Told(), expected);
  }
}

// A second search keeps the position from before the first one; a diagram cleared forgets it.
TEST(SearchLeftoversTest, RemembersThePositionFromBeforeTheFirstSearch) {
  LeftoverRig rig;
  rig.rules.CalcButClick();
  rig.rules.CurrentEditChange("1e9");
  rig.rules.CalcButClick();
  EXPECT_EQ(rig.rules.View().testEdit, "current setting too large");
  rig.Told();
  rig.net.diagram.SetApplOp(ApplOpCode::NetworkSolved);
  const std::vector<std::string> told = rig.Told();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("(its s1 was " + FloatToText3Comma(0.5f) + ")"), std::string::npos) << told[0];

  // Told at that calculation: a later search starts from the position now in force.
  rig.rules.CurrentEditChange("100");
  rig.rules.CalcButClick();
  rig.Told();
  rig.net.diagram.SetApplOp(ApplOpCode::LoadFlow);
  EXPECT_TRUE(rig.Told().empty()) << "0.999 was in force before this search";

  rig.net.line2->PutPar(LinePar::S1, 0.25f);
  rig.rules.CalcButClick();
  rig.net.diagram.FreeSchComp();
  rig.Told();
  rig.net.diagram.SetApplOp(ApplOpCode::LoadFlow);
  EXPECT_TRUE(rig.Told().empty());
}

// What the diagram shows after a search is the search's own evaluation: the relays' time
// labels of the fault before go, and so does the badge that named it.
TEST(SearchLeftoversTest, SearchClearsTheTimeLabelsAndBadgeOfTheCalculationBefore) {
  using Rules = RelayCalcController;
  for (void (Rules::*search)() : {&Rules::CalcButClick, &Rules::LinesCalcButClick}) {
    LeftoverRig rig;
    rig.rules.PressUpstreamBusBut();
    rig.rules.ComponentClicked(rig.net["B2"]);
    rig.rules.PressDownstreamBusBut();
    rig.rules.ComponentClicked(rig.net["B3"]);
    TComp& relay = rig.net["RCT2"];
    ShowRelayTimeLabel(&relay, TripLabelRow{kFastestElementColour, 1, true, "", 0.78f});
    ASSERT_NE(relay.GetpImage(), nullptr);
    ASSERT_TRUE(relay.GetpImage()->visible);

    (rig.rules.*search)();
    EXPECT_EQ(rig.rules.View().testEdit.rfind("End of zone not found", 0), 0u) << rig.rules.View().testEdit;
    EXPECT_FALSE(relay.GetpImage()->visible) << "t = 0.78 belonged to the fault before the search";
    EXPECT_GE(rig.host.badgesCleared, 1);
  }
}

// "multi Z" stays offered after its own run, of the given line and of the path, so that it
// can run again; only the next search's preparation takes it back.
TEST(SearchLeftoversTest, MultiZStaysOfferedUntilTheNextSearch) {
  LeftoverRig rig;
  const RelayCalcView& view = rig.rules.View();
  rig.SearchWithMultiZ();
  EXPECT_TRUE(view.multiZOnLineOffered);
  rig.rules.MultiButClick();
  EXPECT_TRUE(view.multiZOnLineOffered) << "a second run";

  rig.rules.PressUpstreamBusBut();
  rig.rules.ComponentClicked(rig.net["B2"]);
  rig.rules.PressDownstreamBusBut();
  rig.rules.ComponentClicked(rig.net["B3"]);
  rig.rules.LinesCalcButClick();
  ASSERT_EQ(view.testEdit.rfind("End of zone not found", 0), 0u) << view.testEdit;
  EXPECT_FALSE(view.multiZOnLineOffered) << "the path's search began anew";
  ASSERT_TRUE(view.multiZOnPathOffered);
  rig.rules.MultiZButClick();
  ASSERT_EQ(view.tempEdit.substr(0, 4), "Z = ");
  EXPECT_TRUE(view.multiZOnPathOffered);

  rig.rules.CalcButClick();
  EXPECT_FALSE(view.multiZOnPathOffered);
  EXPECT_TRUE(view.multiZOnLineOffered);

  // Hiding the window forgets the transformers, and with them the search's offer.
  ASSERT_NE(view.measureLabel, "current at");
  rig.rules.FormHide(false);
  EXPECT_FALSE(view.multiZOnLineOffered);
  EXPECT_FALSE(view.multiZOnPathOffered);
  EXPECT_EQ(view.measureLabel, "current at");
}

}  // namespace
}  // namespace netprot::testing
