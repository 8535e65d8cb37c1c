// The report's relay sections filled by the overcurrent protection after a real fault: a
// 20 kV feeder, a current transformer with a relay on its secondary and a line to the
// faulted bus.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../overcurrent/relay_network_fixture.h"
#include "calc/iec_faults.h"
#include "calc/superposition_faults.h"
#include "model/kinds/relays.h"
#include "reports/report_sheet.h"

namespace netprot {
namespace {

using Lines = std::vector<std::string>;

class RelaySections : public ::testing::Test, public testing::RelayNetwork {
 protected:
  RelaySections() {
    request.buttons.actime = true;
    request.buttons.amp = true;
    request.buttons.time = true;
  }

  // The fault followed over 28 time points. The feeder alone keeps its current at every
  // point: 20 kV / sqrt 3 / |Zfeeder + Zline| = 3075.4 A for the three-phase fault.
  void TimeSteppedFault(int applOp = ApplOpCode::ThreePhaseFault) {
    diagram.Calculation().stepCount = 28;
    Command(applOp, applOp);
    diagram.Calculation().faultMethod = FaultMethodCode::SuperpositionWithMachines;
    const auto run = applOp == ApplOpCode::ThreePhaseFault ? ThreePhaseFaultWithMachines : SuperpositionEarthFault;
    ASSERT_TRUE(run(diagram, false, nullptr, NoCalculationProgress()).solved);
  }

  // The lines of the sheet from the first that starts with `first`, `count` of them.
  Lines Section(const std::string& first, std::size_t count) const {
    const Lines lines = BuildReportSheet(diagram, request);
    auto at = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(first); });
    if (at == lines.end()) return {};
    return {at, at + static_cast<std::ptrdiff_t>(std::min<std::size_t>(count, lines.end() - at))};
  }

  ReportRequest request;
};

constexpr char kPlainTitle[] = " Activation times and currents of  overcurrent relays";
constexpr char kSettingTitle[] = " Activation times and currents of overcurrent relays";

TEST_F(RelaySections, InverseTimeRelayAfterAnIecFault) {
  PlainRelay("Relay_inv_a_img", "R", 200.0, 0.1);
  diagram.Calculation().stepCount = 28;  // the final time's grid, which an IEC run leaves at 0 s
  Command(ApplOpCode::ThreePhaseFault, CommandCodes::ThreePhaseFault);
  ASSERT_TRUE(ThreePhaseFaultIEC(diagram).solved);
  // The one solution holds at the relay's time: 0.24 s is the normal-inverse time of 3314 A.
  EXPECT_EQ(Section(kPlainTitle, 5), (Lines{kPlainTitle, " ", "Label                    time    current",
                                            "CT                       0.24      3314"}));
  // The setting relays' table has no row for it.
  EXPECT_EQ(Section(kSettingTitle, 5).back(), " ");
}

TEST_F(RelaySections, InverseTimeRelayAfterAFaultFollowedOverTime) {
  PlainRelay("Relay_inv_a_img", "R", 200.0, 0.1);
  ASSERT_NO_FATAL_FAILURE(TimeSteppedFault());
  EXPECT_EQ(Section(kPlainTitle, 5), (Lines{kPlainTitle, " ", "Label                    time    current",
                                            "CT                       0.25      3075"}));
  // At a time after the fault the transformer's currents are read from what it kept then,
  // not from the results of the solution on show.
  for (int k = 1; k <= 2; ++k) ct->Results().PutVar(k, "test", 0.0f);
  diagram.Calculation().displayTime = 0.1f;
  request.timeText = "0.1";
  EXPECT_EQ(Section("      The currents at time", 3),
            (Lines{"      The currents at time = 0.1 s", "                              Ia   phase    act.time",
                   "CT                        3075.4   -73.3    0.25"}));
}

// A line-to-earth fault: 3 E / |Z1 + Z2 + Z0| = 1752 A in phase a, which is also the
// residual and three times the negative-sequence current.
TEST_F(RelaySections, PgqRelayListsEachElementsTimeAndCurrent) {
  TComp& relay = SettingRelay("PGQrelay_d_img", "PGQ");
  const float setCurrents[] = {200.0f, 100.0f, 400.0f};  // phase, residual, negative sequence
  for (int e = 1; e <= 3; ++e) {
    const RelayElementSlots s = PgqElementSlots(e);
    relay.PutPar(s.curveGroup, 1.0f);  // IEC standard inverse
    relay.PutPar(s.curve, 1.0f);
    relay.PutPar(s.setCurrent, setCurrents[e - 1]);
    relay.PutPar(s.timeMultiplier, 0.1f);
    relay.PutPar(s.showCurve, 1.0f);
  }
  ASSERT_NO_FATAL_FAILURE(TimeSteppedFault(ApplOpCode::LineToEarthFault));
  EXPECT_EQ(
      Section(kSettingTitle, 6),
      (Lines{kSettingTitle, " ", "Label                    time    phase-     time    sum-       time  3*neg.seq.",
             "..                               current            current            current",
             "CT                       0.32      1752     0.24      1752     0.47      1752", " "}));
  // The simple relays' table, last on the sheet, has no row for it.
  EXPECT_EQ(Section(kPlainTitle, 5), (Lines{kPlainTitle, " ", "Label                    time    current"}));
}

}  // namespace
}  // namespace netprot
