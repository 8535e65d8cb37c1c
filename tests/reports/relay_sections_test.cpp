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
#include "model/relays/ct_data_record.h"
#include "model/relays/relay_ct_links.h"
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

  ReportRequest request = [this] {
    ReportRequest r;
    r.relayReadings = &services;
    return r;
  }();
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

// Two parallel 8 km lines from bus B1 (the feeder's) up to bus B2, a current transformer at
// each line's far end with a directional PGQ relay looking into its line; an earth fault on
// the middle of line L1, followed over time. The healthy line's relay sees the fault behind
// it: the evaluation keeps its time, the report counts it as not operating.
class ParallelLineRelays : public ::testing::Test, public testing::FaultNetwork {
 protected:
  ParallelLineRelays() {
    diagram.ModelProcedures().SetPictureTexts(&texts);
    request.relayReadings = &services;
    request.buttons.actime = true;
    request.buttons.amp = true;
    request.buttons.time = true;
    Bus("B2", 64, 448, 0, 20000.0f);
    for (const auto& [suffix, x] : {std::pair{"1", 160}, std::pair{"2", 352}}) {
      TComp& ct = At("CurrTrafo_d_img", std::string("CT") + suffix, 1, x, 0);
      TComp& line = testing::Line8km(At("Trline_d_img", std::string("L") + suffix, 1, ct.GetNxy(2).x, ct.GetNxy(2).y));
      b1 = line.GetNxy(2).y;
      TComp& relay = At("PGQrelay_d_img", std::string("R") + suffix, 1, 0, 0);
      const Point hook = RelayHookPoint(relay);
      relay.SetCoord(relay.Left() + ct.GetNxy(3).x - hook.x, relay.Top() + ct.GetNxy(3).y - hook.y);
      for (int e = 1; e <= 3; ++e) {
        testing::RelayNetwork::StandardInverseElement(relay, e);
        relay.PutPar(PgqElementSlots(e).directional, 1.0f);
      }
    }
    Bus("B1", 64, 448, b1, 20000.0f);
    testing::Feeder20kV500MVA(At("feeder_d_img", "F", 1, 96, b1));
    const Point a = (*this)["L1"].GetNxy(1), b = (*this)["L1"].GetNxy(2);
    At("Short_d_img", "SC", 1, (a.x + b.x) / 2, (a.y + b.y) / 2);
  }

  Lines Section(const std::string& first, std::size_t count) const {
    const Lines lines = BuildReportSheet(diagram, request);
    auto at = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(first); });
    if (at == lines.end()) return {};
    return {at, at + static_cast<std::ptrdiff_t>(std::min<std::size_t>(count, lines.end() - at))};
  }

  int b1 = 0;
  testing::WrittenTexts texts;
  OvercurrentServices services;
  HandedResultPass resultPass{diagram, services};
  ReportRequest request;
};

TEST_F(ParallelLineRelays, OnlyTheFaultedLinesRelayHasATime) {
  diagram.Calculation().stepCount = 28;
  Command(ApplOpCode::LineToEarthFault, ApplOpCode::LineToEarthFault);
  diagram.Calculation().faultMethod = FaultMethodCode::SuperpositionWithMachines;
  ASSERT_TRUE(SuperpositionEarthFault(diagram, false, nullptr, NoCalculationProgress()).solved);
  // The evaluation: a forward time at CT1, the reverse relay's time kept at CT2.
  ASSERT_GT((*this)["CT1"].Results().Overcurrent().times[0], 0.0f);
  ASSERT_GT((*this)["CT2"].Results().Overcurrent().times[0], 0.0f);
  ASSERT_EQ(GetCompAcTime1((*this)["CT2"])[0], "      R");
  ASSERT_NE(GetCompAcTime1((*this)["CT1"])[0], "      R");

  // The currents with their activation times: CT1 first with its time, CT2 after it as
  // not operating, marked "R".
  const Lines currents = Section("      The initial currents", 4);
  ASSERT_EQ(currents.size(), 4u);
  EXPECT_TRUE(currents[2].starts_with("CT1")) << currents[2];
  EXPECT_TRUE(currents[3].starts_with("CT2")) << currents[3];
  EXPECT_GT(std::stod(currents[2].substr(currents[2].size() - 8)), 0.0) << currents[2];
  EXPECT_TRUE(currents[3].ends_with("      R")) << currents[3];
  // The relays' page: CT1's elements have times, CT2's all read "R".
  const Lines relays = Section(kSettingTitle, 6);
  ASSERT_EQ(relays.size(), 6u);
  EXPECT_TRUE(relays[4].starts_with("CT1")) << relays[4];
  EXPECT_TRUE(relays[5].starts_with("CT2")) << relays[5];
  EXPECT_NE(relays[4].find_first_of("123456789", 3), std::string::npos) << relays[4];
  const std::string reverse = "      R         R";
  EXPECT_EQ(relays[5], "CT2                   " + reverse + "  " + reverse + "  " + reverse);
}

}  // namespace
}  // namespace netprot
