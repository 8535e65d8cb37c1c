// Whether a fault lies in a relay's set direction.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "model/kinds/faults.h"
#include "model/relays/ct_data.h"
#include "overcurrent/directional.h"
#include "relay_network_fixture.h"
#include "solver/short_circuit_equations.h"

namespace netprot {
namespace {

using testing::Polar;

class Direction : public ::testing::Test, public testing::RelayNetwork {
 protected:
  Direction() : relay(SettingRelay("PGQrelay_d_img", "R")) {}

  // The relay's phase voltages and currents (results 1, 2 and 3, 4 of each phase set).
  void Measured(const PhaseCurrents& v, const PhaseCurrents& i) {
    const int n = relay.Results().GetNvar();
    const TComplex vs[] = {v.a, v.b, v.c}, is[] = {i.a, i.b, i.c};
    for (int p = 0; p < 3; ++p) {
      relay.Results().PutVar(1 + p * n, "test", vs[p].re);
      relay.Results().PutVar(2 + p * n, "test", vs[p].im);
      relay.Results().PutVar(3 + p * n, "test", is[p].re);
      relay.Results().PutVar(4 + p * n, "test", is[p].im);
    }
  }
  static PhaseCurrents Balanced(double magnitude, double degrees) {
    return {Polar(magnitude, degrees), Polar(magnitude, degrees - 120), Polar(magnitude, degrees + 120)};
  }

  TComp& relay;
};

// A three-phase fault close to the relay leaves no voltage to polarise with: the pre-fault
// voltage takes over, and the torque must exceed 1 % of it.
TEST_F(Direction, CloseThreePhaseFaultUsesThePrefaultVoltage) {
  diagram.SetApplOp(ApplOpCode::ThreePhaseFault);
  relay.Results().PutPref(230.0f, 0.0f);
  EXPECT_FLOAT_EQ(TorqueThreshold(relay.Results().GetPref()), 2.3f);
  EXPECT_FLOAT_EQ(TorqueThreshold({8.0f, 0.0f}), 0.1f);
  const RelayDirectionSetting forward{true, 0.0f, 0.0f};
  struct Row {
    double current;
    double degrees;
    bool forward;
  };
  // Torque 230 |I1| cos(-phi): 2.185, 2.415, and -2.415 behind the relay.
  for (const Row& r : {Row{0.0095, 0, false}, Row{0.0105, 0, true}, Row{0.0105, 180, false}}) {
    SCOPED_TRACE(r.current);
    Measured(Balanced(0.01, 0), Balanced(r.current, r.degrees));
    EXPECT_EQ(FaultInRelayDirection(relay, forward).inDirection, r.forward);
    EXPECT_EQ(FaultInRelayDirection(relay, {false, 0.0f, 0.0f}).inDirection, r.degrees == 180);
  }
}

TEST_F(Direction, NoNegativeSequenceCurrent) {
  diagram.SetApplOp(ApplOpCode::LineToEarthFault);
  Measured(Balanced(11000.0, 0), Balanced(0.0004, -30));
  const DirectionDecision forward = FaultInRelayDirection(relay, {true, 0.0f, 10.0f});
  EXPECT_FALSE(forward.inDirection);
  EXPECT_LE(forward.negativeSequenceCurrent, 0.001f);
  EXPECT_TRUE(FaultInRelayDirection(relay, {false, 0.0f, 10.0f}).inDirection);
}

// Negative-sequence impedance z = Re(V2 / I2 e^-j angle) against half the line impedance.
TEST_F(Direction, NegativeSequenceImpedanceAgainstHalfTheLine) {
  diagram.SetApplOp(ApplOpCode::LineToLineFault);
  // V2 = -Z I2 for a fault ahead (the source behind the relay), +Z I2 behind it.
  const PhaseCurrents i2{Polar(300, 0), Polar(300, 120), Polar(300, -120)};  // pure negative sequence
  const auto scaled = [](const PhaseCurrents& p, std::complex<double> z) {
    const auto m = [&](const TComplex& x) {
      const std::complex<double> r = z * std::complex<double>(x.re, x.im);
      return TComplex{static_cast<float>(r.real()), static_cast<float>(r.imag())};
    };
    return PhaseCurrents{m(p.a), m(p.b), m(p.c)};
  };
  const double angle = 80.0 * 3.14159265358979 / 180.0;
  const std::complex<double> zSource = std::polar(2.0, angle);
  const RelayDirectionSetting setting{true, static_cast<float>(angle), 0.0f};
  Measured(scaled(i2, -zSource), i2);
  EXPECT_TRUE(FaultInRelayDirection(relay, setting).inDirection);
  EXPECT_NEAR(FaultInRelayDirection(relay, setting).negativeSequenceCurrent, 300.0, 0.01);
  Measured(scaled(i2, zSource), i2);
  EXPECT_FALSE(FaultInRelayDirection(relay, setting).inDirection);
  EXPECT_TRUE(FaultInRelayDirection(relay, {false, setting.angleRadians, 0.0f}).inDirection);
}

TEST(LoopSectors, BoundsAreOutside) {
  for (const float phi : {-121.0f, 59.0f, 239.0f, 419.0f}) EXPECT_FALSE(InForwardLoopSector(phi)) << phi;
  for (const float phi : {-120.9f, 0.0f, 58.9f, 239.1f}) EXPECT_TRUE(InForwardLoopSector(phi)) << phi;
  for (const float phi : {59.0f, 239.0f, -121.0f, -301.0f}) EXPECT_FALSE(InReverseLoopSector(phi)) << phi;
  for (const float phi : {59.1f, 180.0f, -200.0f}) EXPECT_TRUE(InReverseLoopSector(phi)) << phi;
}

TEST_F(Direction, LoopPolarisedByThePrefaultVoltage) {
  relay.Results().PutPref(11547.0f, 0.0f);
  // Phase a lags its voltage by 60 degrees: forward; led by 150: reverse.
  Measured(Balanced(0, 0), Balanced(500, -60));
  EXPECT_TRUE(FaultInRelayDirectionCross(relay, 1, false, true).inDirection);
  EXPECT_TRUE(FaultInRelayDirectionCross(relay, 2, true, true).inDirection);
  EXPECT_NEAR(FaultInRelayDirectionCross(relay, 1, false, true).phaseACurrent, 500.0, 0.01);
  Measured(Balanced(0, 0), Balanced(500, 150));
  EXPECT_FALSE(FaultInRelayDirectionCross(relay, 1, false, true).inDirection);
  EXPECT_TRUE(FaultInRelayDirectionCross(relay, 1, false, false).inDirection);
}

// The peak factor of a fault marker whose network has no reactance: kappa = 2.
TEST_F(Direction, MarkerWithoutReactancePeaksAtTwiceTheRoot) {
  EXPECT_FLOAT_EQ(PeakFactor({5.0f, 0.0f}), 2.0f);
  diagram.SetApplOp(ApplOpCode::ThreePhaseFault);
  marker->Marks().equivalentFrequencyCurrent = {5.0f, 0.0f};
  marker->Results().PutVar(ShortCircuitVar::Ir, "test", 3000.0f);
  ShortCircuitPeakCurrents(diagram);
  EXPECT_NEAR(marker->Results().GetVar(ShortCircuitVar::Ip), 2.0 * std::sqrt(2.0) * 3000.0, 0.5);
}

}  // namespace
}  // namespace netprot
