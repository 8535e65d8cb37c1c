// The whole chain after a real IEC 60909 three-phase fault: the network solution, the
// relay currents, the relay group and its label beside the current transformer, checked
// against the IEC standard inverse formula t = TMS 0.14 / ((I/Is)^0.02 - 1) worked here.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>

#include "calc/iec_faults.h"
#include "model/component/component_picture.h"
#include "model/kinds/relays.h"
#include "model/relays/ct_data_record.h"
#include "model/results/calculation_codes.h"
#include "model/text/number_text.h"
#include "overcurrent/trip_time_labels.h"
#include "relay_network_fixture.h"
#include "solver/network_solution.h"

namespace netprot {
namespace {

using testing::Cx;

class ThreePhaseFaultLabels : public ::testing::Test, public testing::RelayNetwork {
 protected:
  // The fault current the transformer carries, by hand: c Un / (sqrt 3 |c Zfeeder + Zline|),
  // the feeder's impedance standing for c Un^2 / S"k of the network behind it.
  static double HandFaultCurrent() {
    const double c = 1.1, un = 20000.0;
    const Cx feeder(0.079603, 0.796030), line = 8.0 * Cx(0.125, 0.35);
    return c * un / (std::sqrt(3.0) * std::abs(c * feeder + line));
  }
};

TEST_F(ThreePhaseFaultLabels, TheLabelShowsTheCurveTimeAtTheFaultCurrent) {
  struct Row {
    const char* name;
    double is;
    bool trips;
  };
  const Row rows[] = {{"set below the fault current", 200.0, true}, {"set above it", 4000.0, false}};
  TComp& relay = PlainRelay("Relay_inv_a_img", "R", 200.0, 0.1);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    relay.PutPar(1, static_cast<float>(row.is));
    texts.written.clear();
    Command(ApplOpCode::ThreePhaseFault, CommandCodes::ThreePhaseFault);
    ASSERT_TRUE(ThreePhaseFaultIEC(diagram).solved);

    const double current = std::abs(Phase(*ct, 1, 1));
    EXPECT_NEAR(current, HandFaultCurrent(), 1e-3 * HandFaultCurrent()) << "the transformer carries the fault current";
    ASSERT_EQ(relay.GetipComp(), ct);
    const PlacedImage* label = relay.GetpImage();
    ASSERT_NE(label, nullptr);
    if (!row.trips) {
      EXPECT_FALSE(label->visible);
      EXPECT_TRUE(texts.written.empty());
      EXPECT_EQ(GetCompAcTime1(*ct)[0], "   ----");
      continue;
    }
    const double t = 0.1 * 0.14 / (std::pow(current / row.is, 0.02) - 1.0);
    EXPECT_NEAR(t, 0.24, 0.01) << "about a quarter of a second";
    EXPECT_TRUE(label->visible);
    // Drawn by the group's evaluation, then again in red as the fastest; each drawing of
    // the first element starts the label afresh, so the last one is what shows.
    ASSERT_GE(texts.written.size(), 2u);
    EXPECT_EQ(texts.written[texts.written.size() - 2].text + texts.written.back().text, "t =" + FormatFixed(t, 5, 2));
    EXPECT_EQ(GetCompAcTime1(*ct)[0], FormatFixed(t, 7, 2));
    EXPECT_NEAR(ct->Results().Overcurrent().times[0], t, 1e-4);
    // The only relay is the fastest: red, beside the relay, right of the transformer's
    // secondary terminal.
    EXPECT_EQ(texts.written.back().font.color, clRed);
    EXPECT_EQ(label->left, relay.Left() + relay.Width() + 4);
    EXPECT_EQ(label->top, relay.Top());
  }
}

TEST_F(ThreePhaseFaultLabels, AnotherCalculationClearsTheLabels) {
  TComp& relay = PlainRelay("Relay_inv_a_img", "R", 200.0, 0.1);
  Command(ApplOpCode::ThreePhaseFault, CommandCodes::ThreePhaseFault);
  ASSERT_TRUE(ThreePhaseFaultIEC(diagram).solved);
  ASSERT_TRUE(relay.GetpImage()->visible);
  ClearRelayLabels(diagram);
  EXPECT_FALSE(relay.GetpImage()->visible);
}

// A calculation that evaluates no relay leaves the transformer no times, as before the
// first fault: the relay's further results and the report show none of the fault before.
TEST_F(ThreePhaseFaultLabels, ACalculationWithoutRelayTimesLeavesNoneOfTheFaultBefore) {
  struct Row {
    const char* name;
    int applOp;
    int commandCode;
    bool (*run)(TCompSet&);
  };
  const Row rows[] = {
      {"Yv=i", ApplOpCode::NetworkSolved, CommandCodes::SolveNetwork,
       [](TCompSet& d) { return SolveNet(d, false, 0).solved; }},
      {"sequence impedances", ApplOpCode::LineToEarthFault, CommandCodes::SequenceImpedances,
       [](TCompSet& d) { return EarthFaultIEC(d).solved; }},
  };
  TComp& relay = PlainRelay("Relay_inv_a_img", "R", 200.0, 0.1);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Command(ApplOpCode::ThreePhaseFault, CommandCodes::ThreePhaseFault);
    ASSERT_TRUE(ThreePhaseFaultIEC(diagram).solved);
    ASSERT_EQ(relay.GetipComp(), ct);
    ASSERT_GT(ct->Results().Overcurrent().times[0], 0.0f);
    ASSERT_NE(GetCompAcTime1(*ct)[0], "");

    Command(row.applOp, row.commandCode);
    ASSERT_TRUE(row.run(diagram));
    EXPECT_EQ(ct->Results().Overcurrent().times, (std::array<float, 3>{}));
    EXPECT_EQ(GetCompAcTime1(*ct), CTTexts{});
    EXPECT_EQ(GetCompAcTime2(*ct), CTTexts{});
  }
}

// An IEC line-to-earth fault: the negative-sequence element of a PGQ relay measures 3 |I2|
// of the transformer's currents (here the fault current itself), or |I2| while "Use I2 (not
// 3*I2) in relays" is checked: the same choice as after a time-stepped fault.
TEST_F(ThreePhaseFaultLabels, EarthFaultNegativeSequenceElementFollowsTheRelaysI2Choice) {
  TComp& pgq = SettingRelay("PGQrelay_d_img", "PGQ");
  for (int e = 1; e <= 3; ++e) {
    const RelayElementSlots s = PgqElementSlots(e);
    pgq.PutPar(s.setCurrent, 0.0f);
    pgq.PutPar(s.factor, 1.0f);
    pgq.PutPar(s.timeAdder, 0.0f);
    pgq.PutPar(s.minTime, 0.0f);
    for (int k = 0; k < kDefiniteStages; ++k) pgq.PutPar(s.pickup[k], 0.0f);
  }
  StandardInverseElement(pgq, 3, 200.0f, 0.1f);
  struct Case {
    int factor;
    double multiple;  // of |I2|
    double seconds;   // the standard inverse time at that current
  };
  for (const Case c : {Case{1, 3.0, 0.30}, Case{0, 1.0, 0.60}}) {
    SCOPED_TRACE(c.factor == 1 ? "relays use 3 I2" : "relays use I2");
    diagram.Calculation().negSeqRelayFactor = c.factor;
    Command(ApplOpCode::LineToEarthFault, CommandCodes::LineToEarthFault);
    ASSERT_TRUE(EarthFaultIEC(diagram).solved);
    ASSERT_EQ(pgq.GetipComp(), ct);

    const Cx a(-0.5, 0.8660254);
    const Cx i2 = (Phase(*ct, 1, 1) + a * a * Phase(*ct, 1, 2) + a * Phase(*ct, 1, 3)) / 3.0;
    EXPECT_NEAR(std::abs(i2), std::abs(Phase(*ct, 1, 1)) / 3.0, 1e-3 * std::abs(i2)) << "a radial earth fault";
    const double t = 0.1 * 0.14 / (std::pow(c.multiple * std::abs(i2) / 200.0, 0.02) - 1.0);
    EXPECT_NEAR(t, c.seconds, 0.01);
    EXPECT_NEAR(ct->Results().Overcurrent().times[2], t, 1e-3 * t);
    EXPECT_EQ(GetCompAcTime1(*ct)[2], FormatFixed(t, 7, 2));
  }
}

}  // namespace
}  // namespace netprot
