#include "reports/report_window.h"

#include <gtest/gtest.h>

#include <string>

#include "model/results/calculation_codes.h"
#include "report_fixture.h"

namespace netprot {
namespace {

class ReportWindowTest : public ::testing::Test, public testing::ReportSketch {
 protected:
  ReportWindow window;
  // Wired as the app composes the windows.
  Subscription operationSet = diagram.Events().operationSet.Subscribe(
      [this](int applOp, int faultMethod) { window.OperationSet(applOp, faultMethod); });
};

// The window starts from the fault at all buses (operation group off, all-bus group on
// and down) with the voltage button down or up, and a calculation sets the next operation.
TEST_F(ReportWindowTest, FollowsTheOperationACalculationSets) {
  struct Case {
    int kind;
    int faultMethod;
    bool voltDown;
    bool operationGroup;  // the operation group enabled again, the all-bus group off and up
    bool currentControls;
    bool perUnitShown;
  };
  using namespace ApplOpCode;
  const Case cases[] = {
      {NetworkSolved, FaultMethodCode::NoFault, true, true, true, true},
      {LoadFlow, FaultMethodCode::NoFault, true, true, true, true},
      {GivenOutputVoltages, FaultMethodCode::NoFault, true, true, true, true},
      {LoadFlowWithTapChangers, FaultMethodCode::NoFault, true, true, true, true},
      {OutputVoltagesWithTapChangers, FaultMethodCode::NoFault, true, true, true, true},
      {NetworkSolved, FaultMethodCode::NoFault, false, true, true, false},
      {UnsymmetricalLoads, FaultMethodCode::NoFault, true, true, true, false},
      {ThreePhaseFault, FaultMethodCode::Iec60909, true, true, true, false},
      {FaultAtAllBuses, FaultMethodCode::AllBusSuperposition, true, false, true, false},
      {FaultAtAllBuses, FaultMethodCode::AllBusIec, true, false, false, false},
      {Cleared, FaultMethodCode::ResultsCleared, true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("ApplOp " + std::to_string(c.kind) + ", FaultMethod " + std::to_string(c.faultMethod));
    window = ReportWindow{};
    window.OperationSet(FaultAtAllBuses, FaultMethodCode::AllBusIec);
    window.down.shortBut = window.down.z012 = true;
    window.down.volt = c.voltDown;
    window.puVisible = !c.perUnitShown;
    diagram.Calculation().faultMethod = c.faultMethod;
    diagram.SetApplOp(c.kind);
    EXPECT_EQ(window.enabled.volt, c.operationGroup);
    EXPECT_EQ(window.enabled.shortBut, !c.operationGroup);
    EXPECT_EQ(window.down.shortBut, !c.operationGroup) << "released with its group";
    EXPECT_TRUE(window.down.z012) << "the seventh all-bus button stays down";
    EXPECT_EQ(window.enabled.amp, c.currentControls);
    EXPECT_EQ(window.enabled.ampSeq, c.currentControls);
    EXPECT_EQ(window.enabled.zero, c.currentControls);
    EXPECT_EQ(window.puVisible, c.perUnitShown);
  }
}

// The rules apply when an operation is announced or the operation or its fault method
// changes, not at every look at the diagram: after the all-bus superposition "+-0" pressed
// by the user stays down and a fault-type button the run disabled stays disabled; another
// method, or the next run's announcement, applies the rules again.
TEST_F(ReportWindowTest, TheRulesApplyWhenTheOperationOrItsMethodChanges) {
  diagram.Calculation().faultMethod = FaultMethodCode::AllBusSuperposition;
  diagram.SetApplOp(ApplOpCode::FaultAtAllBuses);
  EXPECT_TRUE(window.enabled.zero);
  EXPECT_FALSE(window.down.zero);
  window.down.zero = true;
  window.enabled.shortBut = false;
  window.Sync(diagram);
  EXPECT_TRUE(window.down.zero);
  EXPECT_FALSE(window.enabled.shortBut);

  diagram.SetApplOp(ApplOpCode::FaultAtAllBuses);
  EXPECT_FALSE(window.down.zero) << "the next run";
  EXPECT_TRUE(window.enabled.shortBut);

  window.down.zero = true;
  window.enabled.shortBut = false;
  diagram.Calculation().faultMethod = FaultMethodCode::AllBusIec;
  window.Sync(diagram);
  EXPECT_FALSE(window.down.zero);
  EXPECT_FALSE(window.enabled.zero) << "no sequence currents by IEC";
  EXPECT_TRUE(window.enabled.shortBut);
}

// After the fault there are no voltages, powers or impedances to report: those buttons are
// released and disabled, the per-unit columns go with the voltages, and the others stay.
TEST_F(ReportWindowTest, ATimeAfterTheFaultReleasesTheButtonsOfTheSolvedNetwork) {
  constexpr bool ReportButtons::*timed[] = {&ReportButtons::volt, &ReportButtons::voltSeq, &ReportButtons::watt,
                                            &ReportButtons::ctWatt, &ReportButtons::impedance};
  for (auto member : timed) window.down.*member = true;
  window.down.amp = true;
  window.puVisible = true;
  window.SetTimedButtonsAvailable(false);
  for (auto member : timed) {
    EXPECT_FALSE(window.down.*member);
    EXPECT_FALSE(window.enabled.*member);
  }
  EXPECT_FALSE(window.puVisible);
  EXPECT_TRUE(window.down.amp);
  EXPECT_TRUE(window.enabled.amp);
  window.SetTimedButtonsAvailable(true);
  for (auto member : timed) {
    EXPECT_TRUE(window.enabled.*member);
    EXPECT_FALSE(window.down.*member) << "released, not pressed again";
  }
}

}  // namespace
}  // namespace netprot
