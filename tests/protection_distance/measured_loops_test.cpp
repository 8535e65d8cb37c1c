// What a distance relay measures at a time after the fault, from the stored time points.

#include "protection/distance/measured_loops.h"

#include <gtest/gtest.h>

#include "distance_relay_fixture.h"
#include "model/diagram/diagram.h"
#include "overcurrent/loop_impedances.h"

namespace netprot {
namespace {

// Measures a distance relay at a time between two stored points and checks the loops, the
// displayed quantity and the cases where nothing can be measured. Currents come from the linked
// current transformer and voltages from the relay's own results, both interpolated in time.
// MeasureDistRelayLoops yields a status with currents, voltages and loop values;
// DistRelayImpedance picks from them by the display settings. The fixture leaves the transformer
// unlinked, so each test links it with PutipComp when it wants a measurement.
class MeasuredLoopsTest : public testing::DistanceRelayTest {
 protected:
  // The memory for two points is set up before any value is put, and points are numbered from 1.
  // The transformer is a reference member, so it has to be placed in the initialiser list.
  MeasuredLoopsTest() : ct(Place("CurrTrafo_d_img", 500, 100)) {
    // Two time points; phase a carries the whole current (the residual as well), and the
    // relay stored its voltages as real and imaginary parts.
    diagram.GetMemSingle(2);
    // The tests measure at 0.02, exactly half way between these times, so each expected value is
    // the mean of the two points.
    diagram.PutSingle(1, 0.01f);
    diagram.PutSingle(2, 0.03f);
    diagram.Calculation().negSeqRelayFactor = 0;
    ct.Results().GetMemSingle(2);
    ct.Results().GetMemTriple1(2);
    ct.Results().GetMemPhase(2);
    mho.Results().GetMemTriple1(2);
    mho.Results().GetMemPhase(2);
    for (int k = 1; k <= 2; ++k) {
      // Phase a carries 100 A and then 200 A, and its voltage is 1000 V and then 2000 V.
      const float i = 100.0f * static_cast<float>(k);
      ct.Results().PutSingle(k, i);
      ct.Results().PutTriple(k, {i, 0.0f, 0.0f, i, 0.0f});
      ct.Results().PutPhase(k, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
      const float v = 1000.0f * static_cast<float>(k);
      // The real parts go into the triple and the imaginary parts into the phase record. Phase b
      // therefore has j500 V and then j1000 V.
      mho.Results().PutTriple(k, {v, 0.0f, 0.0f, 0.0f, 0.0f});
      mho.Results().PutPhase(k, {0.0f, 0.5f * v, 0.0f, 0.0f, 0.0f});
    }
  }
  TComp& ct;
};

TEST_F(MeasuredLoopsTest, LoopsFromTheStoredValuesAtTheTime) {
  // The two refusals have their own status: no relay at all, and a relay not yet linked to a
  // current transformer.
  EXPECT_EQ(MeasureDistRelayLoops(nullptr, 0.02f).status, kNoRelayStatus);
  EXPECT_EQ(MeasureDistRelayLoops(&mho, 0.02f).status, kNoCurrentTransformerStatus);
  mho.PutipComp(&ct);
  mho.PutPar(DistanceRelayPar::K0, 1.0f);
  const MeasuredLoops m = MeasureDistRelayLoops(&mho, 0.02f);
  ASSERT_EQ(m.status, kMeasuredStatus);
  // Half way between the points: Ia = 150 A, Va = 1500 V, Vb = j750 V.
  EXPECT_FLOAT_EQ(m.currents[0].re, 150.0f);
  EXPECT_EQ(m.voltages[0], (TComplex{1500.0f, 0.0f}));
  EXPECT_EQ(m.voltages[1], (TComplex{0.0f, 750.0f}));
  // With k0 = 1 the residual 150 A is added to each phase current: 1500 / (150 + 150) = 5 for
  // phase a and j750 / (0 + 150) = j5 for phase b.
  EXPECT_NEAR(m.groundLoops[0].re, 5.0f, 1e-5f) << "Va / (Ia + k0 Isum) with k0 = 1";
  EXPECT_NEAR(m.groundLoops[1].im, 5.0f, 1e-5f) << "phase b carries only the residual share";
  // (1500 - j750) / 150 = 10 - j5.
  EXPECT_NEAR(m.phaseLoops[0].re, 10.0f, 1e-5f) << "(Va - Vb) / (Ia - Ib)";
  EXPECT_NEAR(m.phaseLoops[0].im, -5.0f, 1e-5f);
  // Phases b and c carry no current, so the quotient has no value; a large real number stands in
  // for it.
  EXPECT_EQ(m.phaseLoops[1], (TComplex{1e6f, 0.0f})) << "a voltage without current";
}

TEST_F(MeasuredLoopsTest, TheQuantityShownByTheVoltageModeAndTheDisplayedSet) {
  EXPECT_EQ(DistRelayImpedance(mho, 0.02f, true).label, "??") << "no current transformer";
  mho.PutipComp(&ct);
  struct Case {
    const char* mode;
    int set;
    std::string label;
    TComplex voltage;
    TComplex impedance;
  };
  // The mode changes only the voltage shown: Va, then Va - Vb, then Va times the square root of 3,
  // with the same impedance. The sequence sets take their voltage from all phases; the zero one is
  // (1500 + j750) / 3 = 500 + j250.
  const Case cases[] = {
      {"\xD8 n", 1, "  Zab", {1500.0f, 0.0f}, {10.0f, -5.0f}},
      {"\xD8 \xD8", 1, "  Zab", {1500.0f, -750.0f}, {10.0f, -5.0f}},
      {"sqrt", 1, "  Zab", {1500.0f * 1.7320508f, 0.0f}, {10.0f, -5.0f}},
      {"\xD8 n", 4, "  pos", {283.49365f, -125.0f}, {1.0f, 0.0f}},
      {"\xD8 n", 6, "  zero", {500.0f, 250.0f}, {1.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.set));
    diagram.Settings().voltageMode = c.mode;
    mho.Results().PutSetToBeDisplayed(c.set);
    const DistanceImpedanceReading r = DistRelayImpedance(mho, 0.02f, true);
    EXPECT_EQ(r.label, c.label);
    EXPECT_NEAR(r.voltage[0], c.voltage.re, 1e-2f);
    EXPECT_NEAR(r.voltage[1], c.voltage.im, 1e-2f);
    EXPECT_NEAR(r.impedance[0], c.impedance.re, 1e-5f);
    EXPECT_NEAR(r.impedance[1], c.impedance.im, 1e-5f);
  }
  // Polar: magnitude and degrees; the residual plane's labels.
  diagram.Settings().distancePlaneMode = "grnd";
  mho.Results().PutSetToBeDisplayed(2);
  const DistanceImpedanceReading polar = DistRelayImpedance(mho, 0.02f, false);
  EXPECT_EQ(polar.label, "  Zbg");
  EXPECT_NEAR(polar.voltage[0], 750.0f, 1e-3f);
  EXPECT_NEAR(polar.voltage[1], 90.0f, 1e-4f);
  EXPECT_EQ(polar.loops[0], MeasureDistRelayLoops(&mho, 0.02f).groundLoops[0]);
}

// A relay whose pin carries no network voltage keeps the current it measures, and nothing
// else: no voltage, no loop value, no impedance, the label "??".
TEST_F(MeasuredLoopsTest, ARelayWithoutNetworkVoltageKeepsOnlyItsCurrent) {
  mho.PutipComp(&ct);
  // The transformer is linked, so the current is still interpolated to 150 A; only what depends on
  // the voltage is withheld.
  mho.Marks().voltagePinOffNetwork = true;
  const MeasuredLoops m = MeasureDistRelayLoops(&mho, 0.02f);
  EXPECT_EQ(m.status, kNoNetworkVoltageStatus);
  EXPECT_FLOAT_EQ(m.currents[0].re, 150.0f);
  EXPECT_EQ(m.voltages[0], (TComplex{}));
  for (std::size_t p = 0; p < 3; ++p) {
    EXPECT_EQ(m.groundLoops[p], kNoLoopValue);
    EXPECT_EQ(m.phaseLoops[p], kNoLoopValue);
  }
  const DistanceImpedanceReading r = DistRelayImpedance(mho, 0.02f, true);
  EXPECT_EQ(r.label, "??");
  EXPECT_FLOAT_EQ(r.current[0], 150.0f);
  EXPECT_EQ(r.voltage, (std::array<float, 2>{}));
  EXPECT_EQ(r.impedance, (std::array<float, 2>{}));
  EXPECT_EQ(r.loops[0], kNoLoopValue) << "the R-X diagram marks no loop";
}

}  // namespace
}  // namespace netprot
