// The summing current transformer window: members, weights, the sum the relays see, and
// a window that never stores one transformer's grid into another.

#include "settings/settings_windows.h"
#include "settings/summing_ct_window.h"

#include <gtest/gtest.h>

#include "../solver/solver_fixture.h"
#include "model/component/parameter_groups.h"
#include "model/diagram/diagram.h"
#include "model/kinds/measurement.h"
#include "model/results/calculation_codes.h"
#include "settings/ct_window.h"
#include "settings/ct_window_procedures.h"

namespace netprot {
namespace {

using S = SummingCTPar;

class SummingWindowTest : public ::testing::Test, public testing::DiagramSketch {
 protected:
  SummingWindowTest()
      : summing(At("CTspec_d_img", "S1", 1, 0, 0)),
        a(At("CurrTrafo_d_img", "A", 1, 100, 0)),
        b(At("CurrTrafo_d_img", "B", 1, 200, 0)) {
    diagram.Editing().paletteDrop = true;
    SummingCTStrtPro(summing);
    diagram.Editing().paletteDrop = false;
    window.MouseDown(summing);
  }
  std::vector<CompHandle> Members(const TComp& s) const {
    return s.GetpList() != nullptr ? s.GetpList()->components : std::vector<CompHandle>{};
  }
  TComp& summing;
  TComp& a;
  TComp& b;
  SettingsWindows settingsWindows{diagram};
  SummingCTWindow window{diagram, settingsWindows};
};

TEST_F(SummingWindowTest, PlacedTransformerStartsAsItsOwnMember) {
  EXPECT_EQ(Members(summing), std::vector<CompHandle>{&summing});
  for (int r = 1; r <= 11; ++r) {
    EXPECT_EQ(summing.GetPar(2 * r - 1), 1.0f) << r;
    EXPECT_EQ(summing.GetPar(2 * r), 0.0f) << r;
  }
  EXPECT_EQ(summing.GetPar(S::Mode), 0.0f);
  EXPECT_EQ(window.ModeText(), "A-prim");
  EXPECT_EQ(window.Label(1), "S1");
  EXPECT_TRUE(window.Visible());
}

TEST_F(SummingWindowTest, MembersJoinOnceAndOnlyCurrentTransformers) {
  TComp& sumCT = At("sumtrafo_d_img", "N", 1, 300, 0);
  TComp& other = At("CTspec_d_img", "S2", 1, 400, 0);
  EXPECT_TRUE(window.AddCTToSumming(a));
  EXPECT_TRUE(window.Pending());
  EXPECT_FALSE(window.AddCTToSumming(a)) << "a member is not added twice";
  EXPECT_FALSE(window.AddCTToSumming(sumCT));
  EXPECT_FALSE(window.AddCTToSumming(other));
  EXPECT_TRUE(window.AddCTToSumming(b));
  EXPECT_EQ(window.Label(3), "B");
  window.Apply();
  EXPECT_FALSE(window.Pending());
  EXPECT_EQ(Members(summing), (std::vector<CompHandle>{&summing, &a, &b}));
  EXPECT_EQ(summing.GetDescr(0, DescrSlot::Q2), a.GetID() + "$" + b.GetID() + "$");
  EXPECT_EQ(window.Connections().size(), 3u);
}

// The current transformers' own mouse-down procedures reach the window: a clicked
// transformer joins it only while it shows, and a click on a summing transformer opens it
// on that one, with the transformer window showing it under the summing caption.
TEST_F(SummingWindowTest, ClickedTransformersReachTheWindowThroughTheirProcedures) {
  CTWindow ctWindow{diagram, settingsWindows};
  CurrTrafoMouseDw(a);
  EXPECT_EQ(window.Label(2), "A");
  EXPECT_EQ(ctWindow.Caption(), "Current Transf. A");
  window.Close();
  CurrTrafoMouseDw(b);
  EXPECT_NE(window.Label(3), "B") << "a hidden window takes no member";
  TComp& other = At("CTspec_d_img", "S2", 1, 400, 0);
  SummingCTMouseDw(other);
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(window.GetSummingCTComp(), &other);
  EXPECT_EQ(ctWindow.Caption(), "Special Curr. Transf. S2");
}

// Own weight 0, members 1 at 0 deg and 1 at 180 deg: the relays behind the summing
// transformer see the difference of the members' currents.
TEST_F(SummingWindowTest, DifferentialSumAfterAFault) {
  diagram.Calculation().applOp = ApplOpCode::ThreePhaseFault;
  diagram.Calculation().faultMethod = FaultMethodCode::Iec60909;
  summing.PutCurrOut(2, 900.0f, 0.0f);
  a.PutCurrOut(2, 100.0f, 20.0f);
  b.PutCurrOut(2, 30.0f, 5.0f);
  window.AddCTToSumming(a);
  window.AddCTToSumming(b);
  window.EditWeight(1, "0", "0");
  window.EditWeight(2, "1", "0");
  window.EditWeight(3, "1", "180");
  window.Apply();
  const TComplex out = summing.GetCurrOut(3);
  EXPECT_NEAR(out.re, 70.0f, 1e-3f);
  EXPECT_NEAR(out.im, 15.0f, 1e-3f);
}

// After a fault over time the sums are kept per time point and the relays behind the
// summing transformer are evaluated again; after a failed run the values are an earlier
// fault's, and neither happens.
TEST_F(SummingWindowTest, FaultOverTimeSumsEachTimePointAndEvaluatesTheRelays) {
  for (const bool failed : {false, true}) {
    SCOPED_TRACE(failed ? "the last run failed" : "the last run solved");
    diagram.Calculation().applOp = ApplOpCode::ThreePhaseFault;
    diagram.Calculation().faultMethod = FaultMethodCode::SuperpositionWithMachines;
    diagram.Calculation().lastRunFailed = failed;
    TComp& s = At("CTspec_d_img", failed ? "S3" : "S2", 1, 0, failed ? 300 : 200);
    diagram.Editing().paletteDrop = true;
    SummingCTStrtPro(s);
    diagram.Editing().paletteDrop = false;
    window.MouseDown(s);
    TComp& relay = At("PGQrelay_d_img", failed ? "R2" : "R1", 1, 100, failed ? 300 : 200);
    relay.PutipComp(&s);
    for (TComp* c : {&s, &a, &b}) {
      c->Results().GetMemSingle(2);
      c->Results().GetMemTriple1(2);
      c->Results().GetMemPhase(2);
      c->Results().GetMemMultix1(2);
    }
    a.Results().PutTriple(1, {100.0f, 100.0f, 100.0f, 0.0f, 0.0f});
    b.Results().PutTriple(1, {40.0f, 40.0f, 40.0f, 0.0f, 0.0f});
    for (TComp* c : {&a, &b}) c->Results().PutPhase(1, {0.0f, -120.0f, 120.0f, 0.0f, 0.0f});
    window.AddCTToSumming(a);
    window.AddCTToSumming(b);
    window.EditWeight(1, "0", "0");
    window.EditWeight(3, "1", "180");
    window.Apply();
    EXPECT_NEAR(s.Results().GetTriple(1)[0], failed ? 0.0f : 60.0f, 1e-2f);
    EXPECT_NEAR(s.Results().GetSingle(1), failed ? 0.0f : 60.0f, 1e-2f);
    EXPECT_EQ(s.GetDescr(0, DescrSlot::P3), failed ? "" : "PQ") << "the relay group evaluated or not";
  }
}

TEST_F(SummingWindowTest, DeletingTheLastRowsMemberUnlinksIt) {
  window.AddCTToSumming(a);
  window.AddCTToSumming(b);
  window.EditWeight(3, "2", "45");
  window.Apply();
  window.Delete(2);
  EXPECT_EQ(Members(summing), (std::vector<CompHandle>{&summing, &b}));
  EXPECT_EQ(a.GetpList(), nullptr) << "its list held only the summing transformer";
  EXPECT_EQ(summing.GetPar(3), 2.0f) << "b keeps its own weight, moved up";
  EXPECT_EQ(summing.GetPar(4), 45.0f);
  EXPECT_EQ(summing.GetDescr(0, DescrSlot::Q2), b.GetID() + "$");
  window.Delete(2);
  EXPECT_EQ(Members(summing), std::vector<CompHandle>{&summing});
}

TEST_F(SummingWindowTest, BadWeightKeepsItsValueCancelRestoresCloseStoresNothing) {
  window.EditWeight(1, "2", "30");
  window.Close();
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(summing.GetPar(1), 1.0f) << "Close stores nothing";
  EXPECT_EQ(window.Grid().At(1).magnitude, "2") << "the grid keeps the edits";
  window.MouseDown(summing);
  window.EditWeight(1, "x", "30");
  window.Apply();
  EXPECT_EQ(summing.GetPar(1), 1.0f);
  EXPECT_EQ(window.Grid().MarkedRows(), std::set<int>{1});
  window.EditWeight(1, "3", "10");
  window.SumModeBoxChange("A-sec");
  EXPECT_EQ(summing.GetPar(S::Mode), 1.0f);
  EXPECT_EQ(summing.GetPar(1), 3.0f) << "a mode change applies the grid";
  window.CancelData();
  EXPECT_EQ(summing.GetPar(1), 1.0f);
  EXPECT_EQ(summing.GetPar(2), 0.0f);
  EXPECT_EQ(summing.GetPar(S::Mode), 0.0f);
  EXPECT_EQ(window.ModeText(), "A-prim");
}

// A summing transformer read from a file or pasted becomes the one shown: the window
// showing another hides, and nothing of the old grid reaches either transformer.
TEST_F(SummingWindowTest, ReadTransformerNeverTakesTheOldGrid) {
  window.AddCTToSumming(a);
  window.EditWeight(1, "5", "0");
  TComp& read = At("CTspec_d_img", "S2", 1, 300, 0);
  read.PutDescr(0, DescrSlot::Q2, b.GetID() + "$");
  read.PutPar(1, 0.5f);
  SummingCTStrtPro(read);
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(window.GetSummingCTComp(), &read);
  window.Apply();
  window.Ok();
  window.CancelData();
  EXPECT_EQ(read.GetDescr(0, DescrSlot::Q2), b.GetID() + "$");
  EXPECT_EQ(read.GetPar(1), 0.5f);
  EXPECT_EQ(summing.GetPar(1), 1.0f);
  EXPECT_EQ(Members(summing), std::vector<CompHandle>{&summing});
  // The members are linked once the whole file is read.
  read.GetpList()->components.push_back(&b);
  SummingCTMouseDw(read);
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(window.Grid().At(2).component, &b) << "filled again from its own members";
}

// Deleting a member transformer, of the summing transformer shown or of another, hides the
// window; so does deleting the summing transformer it shows; deleting a transformer of no
// summing transformer leaves it.
TEST_F(SummingWindowTest, DeletingAMemberHidesTheWindow) {
  TComp& lone = At("CurrTrafo_d_img", "L", 1, 300, 0);
  window.AddCTToSumming(a);
  window.Apply();
  ASSERT_TRUE(window.Visible());
  CTDelPro(lone);
  EXPECT_TRUE(window.Visible()) << "no member";
  CTDelPro(a);
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(Members(summing), std::vector<CompHandle>{&summing});

  window.MouseDown(summing);
  ASSERT_TRUE(window.Visible());
  CTDelPro(summing);
  EXPECT_FALSE(window.Visible());
}

TEST_F(SummingWindowTest, RemovedComponentsLeaveTheGrid) {
  window.AddCTToSumming(a);
  window.AddCTToSumming(b);
  window.Apply();
  diagram.Events().componentRemoved.Notify(a);
  EXPECT_EQ(window.Grid().At(2).component, &b);
  EXPECT_EQ(window.Grid().At(3).component, nullptr);
  diagram.Events().componentRemoved.Notify(summing);
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(window.GetSummingCTComp(), nullptr);
}

}  // namespace
}  // namespace netprot
