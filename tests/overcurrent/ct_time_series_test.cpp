// The stored currents of the transformers per time point of a fault calculation.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "calc/iec_faults.h"
#include "model/kinds/measurement.h"
#include "overcurrent/ct_time_series.h"
#include "overcurrent/current_transformer_set.h"
#include "relay_network_fixture.h"

namespace netprot {
namespace {

class CTTimeSeries : public ::testing::Test, public testing::RelayNetwork {
 protected:
  // The transformer's stores for these time points, each point's values rising with k.
  void Series(const std::vector<float>& times) {
    const int n = static_cast<int>(times.size());
    diagram.GetMemSingle(n);
    ct->Results().GetMemSingle(n);
    ct->Results().GetMemTriple1(n);
    ct->Results().GetMemPhase(n);
    for (int k = 1; k <= n; ++k) {
      diagram.PutSingle(k, times[static_cast<std::size_t>(k - 1)]);
      const auto v = static_cast<float>(100 * k);
      ct->Results().PutSingle(k, v);
      ct->Results().PutTriple(k, {v, v + 1, v + 2, v + 3, v + 4});
      ct->Results().PutPhase(k, {10.0f * k, 20.0f * k, 30.0f * k, 0, 0});
    }
  }
};

TEST_F(CTTimeSeries, ValuesBetweenTimePointsAreInterpolated) {
  Series({0.01f, 0.02f, 0.05f});
  diagram.Calculation().negSeqRelayFactor = 0;  // the stored |I2| as it is
  const CTStep at = CTCurrentsAtTime(ct, 0.03f);
  // One third of the way from the point at 0.02 s (200) to the one at 0.05 s (300).
  EXPECT_NEAR(at.largest, 200.0f + 100.0f / 3.0f, 1e-3);
  EXPECT_NEAR(at.magnitudes[1], 201.0f + 100.0f / 3.0f, 1e-3);
  EXPECT_NEAR(at.magnitudes[4], 204.0f + 100.0f / 3.0f, 1e-3);
  EXPECT_NEAR(at.angles[2], 60.0f + 30.0f / 3.0f, 1e-3);
  EXPECT_FLOAT_EQ(CTCurrentsAtTime(ct, 0.0f).largest, 100.0f) << "before the first point";
  EXPECT_FLOAT_EQ(CTCurrentsAtTime(ct, 5.0f).largest, 300.0f) << "after the last point the last holds";
  EXPECT_FLOAT_EQ(CTCurrentsAtTime(ct, 0.05f).largest, 300.0f);
  diagram.Calculation().negSeqRelayFactor = 1;
  EXPECT_FLOAT_EQ(CTCurrentsAtTime(ct, 5.0f).magnitudes[4], 3.0f * 304.0f) << "three times I2";
  EXPECT_EQ(CTCurrentsAtTime(nullptr, 0.03f).largest, 0.0f);
  // Without time points (every time 0, as an IEC 60909 run leaves them) the one solution
  // at point 1 holds at any time.
  Series({0.0f, 0.0f, 0.0f});
  for (const float t : {0.0f, 0.03f, 5.0f}) EXPECT_FLOAT_EQ(CTCurrentsAtTime(ct, t).largest, 100.0f) << t;
}

// A three-phase fault stores each transformer's current as a balanced value: no residual
// and no negative-sequence current; a "Sum Current Transformer" stores 0.
TEST_F(CTTimeSeries, ThreePhaseStepIsBalanced) {
  TComp& sum = At("sumtrafo_d_img", "ST", 1, 0, 0);
  PlacePin(sum, 1, line->GetNxy(2));
  PlacePin(*marker, 1, sum.GetNxy(2));
  Command(ApplOpCode::ThreePhaseFault, CommandCodes::ThreePhaseFault);
  ASSERT_TRUE(ThreePhaseFaultIEC(diagram).solved);
  TCurrT cts(diagram, 2, 3);
  cts.StoreThreePhaseStep(2);
  const double current = std::abs(Phase(*ct, 1, 1));
  ASSERT_GT(current, 1000.0);
  const Quintuple m = ct->Results().GetTriple(2), a = ct->Results().GetPhase(2);
  EXPECT_NEAR(ct->Results().GetSingle(2), current, 0.01);
  EXPECT_NEAR(m[0], current, 0.01);
  EXPECT_NEAR(m[2], current, 0.01);
  EXPECT_EQ(m[3], 0.0f);
  EXPECT_EQ(m[4], 0.0f);
  EXPECT_NEAR(a[1] - a[0], -120.0f, 1e-3);
  EXPECT_NEAR(a[2] - a[0], 120.0f, 1e-3);
  EXPECT_EQ(sum.Results().GetSingle(2), 0.0f);
}

// An unbalanced fault: the sequence currents of each network combine into phase currents
// at the time point; a "Sum Current Transformer" keeps 3 |I0| as its largest value.
TEST_F(CTTimeSeries, EarthFaultStepHoldsThePhaseCurrents) {
  TComp& sum = At("sumtrafo_d_img", "ST", 1, 0, 0);
  PlacePin(sum, 1, line->GetNxy(2));
  PlacePin(*marker, 1, sum.GetNxy(2));
  diagram.Calculation().stepCount = 4;
  Command(ApplOpCode::LineToEarthFault, CommandCodes::LineToEarthFault);
  ASSERT_TRUE(EarthFaultIEC(diagram).solved);
  const Quintuple m = ct->Results().GetTriple(1);
  for (int p = 1; p <= 3; ++p) EXPECT_NEAR(m[static_cast<std::size_t>(p - 1)], std::abs(Phase(*ct, 1, p)), 0.01);
  const std::complex<double> residual = Phase(*ct, 1, 1) + Phase(*ct, 1, 2) + Phase(*ct, 1, 3);
  EXPECT_GT(std::abs(residual), 1000.0);
  EXPECT_NEAR(m[3], std::abs(residual), 0.01);
  EXPECT_NEAR(m[4], std::abs(residual) / 3.0, 0.01) << "I1 = I2 = I0 in an earth fault";
  EXPECT_FLOAT_EQ(ct->Results().GetSingle(1), std::max({m[0], m[1], m[2]}));
  EXPECT_NEAR(sum.Results().GetSingle(1), std::abs(residual), 0.01) << "3 |I0| of the sum transformer";
}

}  // namespace
}  // namespace netprot
