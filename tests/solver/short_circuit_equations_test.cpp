/*
 * Checks the row a fault branch adds to the network equations, the two IEC decay factors, and the
 * breaking current derived from them. The fault tests either solve a small network and read
 * voltages and currents, or only assemble it and compare single coefficients. An IEC solve leaves
 * its equivalent source in the calculation state. The breaking-current tests run no solve: they
 * write that state, the machine currents and the correction factors by hand, so those values must
 * be set before the call. Expected values are recomputed in double precision, hence the relative
 * tolerances.
 */
#include "solver/short_circuit_equations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "machine_network_fixture.h"
#include "model/results/calculation_codes.h"
#include "solver/asynchronous_machine.h"
#include "solver/network_solution.h"

namespace netprot {
namespace {

using namespace testing;

class ShortCircuitTest : public testing::MachineNetworkTest {};

TEST_F(ShortCircuitTest, FaultInThePlainSolutionCarriesNoCurrentAndChangesNothing) {
  TComp& feeder = Place("feeder_d_img", "F1", {1, 2, 3});
  SetParams(feeder, {{1, 10000.0f}, {2, 0.2f}, {3, 2.0f}});
  SetParams(Place("imped_d_img", "load", {1, 0}), {{1, 50.0f}, {2, 10.0f}});
  ASSERT_TRUE(Solve(3, SolveModes::Plain).solved);
  const Cx before = Var(feeder, 3);

  // The fault's second pin is the unknown for its current, so the system grows from 3 to 4
  // unknowns while the rest of the network stays as it was.
  TComp& fault = Place("Short_d_img", "K1", {1, 4});
  ASSERT_TRUE(Solve(4, SolveModes::Plain).solved);
  EXPECT_EQ(Var(fault, 3), Cx{});
  EXPECT_LT(RelDiff(Var(feeder, 3), before), 1e-6);
  EXPECT_LT(RelDiff(Var(fault, 1), before), 1e-6);
}

TEST_F(ShortCircuitTest, IecFaultHoldsTheFaultNodeAtTheEquivalentSourceAndKeepsIt) {
  TComp& feeder = Place("feeder_d_img", "F1", {1, 2, 3});
  SetParams(feeder, {{1, 10000.0f}, {2, 0.2f}, {3, 2.0f}});
  TComp& fault = Place("Short_d_img", "K1", {1, 4});
  // The level supplies U in the equivalent source, and the solve must hand both the level and the
  // phase on to faultSource, which the last checks read.
  fault.Results().PutSystLev(10000.0f);
  fault.Results().SetRelativePhase(330.0f);
  diagram.Calculation().commandCode = CommandCodes::ThreePhaseFault;

  ASSERT_TRUE(Solve(4, SolveModes::Iec60909).solved);
  // The source is negative: -1.1 * 10000 / sqrt 3, about -6351 V.
  const Cx e{-1.1 * 10000.0 / std::numbers::sqrt3, 0.0};
  EXPECT_LT(RelDiff(Var(fault, 1), e), 1e-6);
  // The feeder behind c Z: If = c U / sqrt 3 / (c Z).
  const double ik = 10000.0 / std::numbers::sqrt3 / std::abs(Cx{0.2, 2.0});
  // With c cancelled, 5773.5 V over |0.2 + j2| = 2.01 ohm gives about 2872 A.
  EXPECT_NEAR(std::abs(Var(fault, 3)), ik, 1e-5 * ik);
  // The current reported at the terminal has the opposite sign to the solved unknown.
  EXPECT_LT(RelDiff(ToCx(fault.GetCurrOut(1)), -Var(fault, 3)), 1e-6);
  const CalculationState& state = diagram.Calculation();
  EXPECT_LT(RelDiff(ToCx(state.faultSource.voltage), e), 1e-6);
  EXPECT_EQ(state.faultSource.systemVoltage, 10000.0f);
  EXPECT_EQ(state.faultSource.relativePhase, 330.0f);
}

// Row 2 is the equation that belongs to the fault current I2: y22 I2 + y21 V1 + y24 I4 = b2. An
// open fault reads I2 = 0, a bolted one V1 = 0, a tied one I2 = I4, and the equivalent source V1 =
// e. Only assembly is needed, since the coefficients are read directly.
TEST_F(ShortCircuitTest, FaultRowByModeAndCalculation) {
  TComp& fault = Place("Short_d_img", "K1", {1, 2});
  TComp& partner = Place("Short_d_img", "K2", {3, 4});
  fault.Results().PutSystLev(400.0f);
  const TComplex one{1.0f, 0.0f}, zero{};
  struct Case {
    const char* what;
    int mode;
    int applOp;
    CompHandle partner;
    TComplex y22, y21, y24, b2;
  };
  // At 400 V the expected voltage factor is 1.05, not the 1.1 of the 10 kV test: e is about -242.5
  // V.
  const TComplex e{-1.05f * 400.0f / 1.7320508f, 0.0f};
  const Case cases[] = {
      {"open in the plain solution", SolveModes::Plain, 0, nullptr, one, zero, zero, zero},
      {"open in the earth-fault network", SolveModes::Iec60909EarthFaults, 0, nullptr, one, zero, zero, zero},
      {"bolted in the machine run", SolveModes::TimeStepped, 0, nullptr, zero, one, zero, zero},
      {"tied to its partner", SolveModes::SuperpositionEarthFault2, 0, &partner, one, zero, {-1.0f, 0.0f}, zero},
      {"equivalent source", SolveModes::Iec60909, 0, nullptr, zero, one, zero, e},
      {"equivalent source, peak network", SolveModes::Iec60909EquivalentFrequency, 0, nullptr, zero, one, zero, e},
      {"fault at all buses", SolveModes::Iec60909, ApplOpCode::FaultAtAllBuses, nullptr, one, zero, zero, zero},
      {"relay coordination", SolveModes::TimeStepped, ApplOpCode::RelayCoordination, nullptr, one, zero, zero, zero},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    diagram.Calculation().applOp = c.applOp;
    // Set for each case, null included, so that the partner of the tied case does not carry over
    // into the following ones.
    fault.PutParal(c.partner);
    const TNetSystem s = Build(4, c.mode);
    EXPECT_EQ(At(s, 1, 2), one);  // the fault current leaves the fault node
    EXPECT_EQ(At(s, 2, 2), c.y22);
    EXPECT_EQ(At(s, 2, 1), c.y21);
    EXPECT_EQ(At(s, 2, 4), c.y24);
    EXPECT_LT(RelDiff(ToCx(B(s, 2)), ToCx(c.b2)), 1e-6);
  }
}

// With the fault node on 0 there is no voltage to hold, so even the IEC mode must write I = 0
// instead of the source row; otherwise the current unknown would have no equation.
TEST_F(ShortCircuitTest, FaultOffTheNetworkCarriesNoCurrent) {
  Place("Short_d_img", "K1", {0, 1});
  const TNetSystem s = Build(1, SolveModes::Iec60909);
  EXPECT_EQ(At(s, 1, 1), (TComplex{1.0f, 0.0f}));
  EXPECT_EQ(B(s, 1), TComplex{});
}

// The limit matters below 2: at 1.5 the exponential alone would give about 1.066. Just above it
// the curve falls from nearly 1, to 0.943 at 2.5 and 0.765 at 5.
TEST(IecFactors, DecayFactorIsOneUpToTwiceTheRatedCurrent) {
  EXPECT_EQ(IecDecayFactor(1.5f), 1.0f);
  EXPECT_EQ(IecDecayFactor(2.0f), 1.0f);
  for (float ratio : {2.5f, 5.0f, 10.0f}) {
    SCOPED_TRACE(ratio);
    EXPECT_NEAR(IecDecayFactor(ratio), 0.62 + 0.72 * std::exp(-0.32 * ratio), 1e-6);
  }
}

// The factor is 0.57 + 0.12 ln(MW per pole pair), held between 0 and 1. For example 2 MW on 2 pole
// pairs gives ln 1 = 0 and so 0.57, while exp(3.6) MW on one pair would give 1.002 and is cut to
// 1.
TEST(IecFactors, AsynchronousFactorByPowerPerPolePair) {
  struct Case {
    float pn, m, q;
  };
  const Case cases[] = {
      {1e6f, 1.0f, 0.57f},
      {2e6f, 2.0f, 0.57f},
      {2e6f, 0.5f, 0.57f + 0.12f * std::log(2.0f)},    // fewer than one pole pair counts as one
      {1e6f * std::exp(-4.75f) * 0.999f, 1.0f, 0.0f},  // limited at 0
      {1e6f * std::exp(3.6f), 1.0f, 1.0f},             // limited at 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pn);
    EXPECT_NEAR(IecAsynchronousFactor(c.pn, c.m), c.q, 1e-6);
  }
}

// A generator, a synchronous motor and an asynchronous motor contributing to a fault on a
// 10 kV level: their currents are set as a solution would leave them.
class BreakingCurrentTest : public ShortCircuitTest {
 protected:
  // No currents are set here; each test sets those it needs, and a machine left without one adds
  // nothing to the expected decay.
  BreakingCurrentTest()
      : fault(Place("Short_d_img", "K1", {1, 2})),
        generator(Place("Gener_d_img", "G1", {1, 3, 4})),
        motor(Place("Moto_d_img", "M1", {1, 5, 6})),
        asm_(Place("Asmot_d_img", "A1", {1, 7, 8})) {
    diagram.Calculation().faultSource.voltage = {static_cast<float>(-u0), 0.0f};
    // 10 MVA, 10 kV: rated current 577.35 A; X" = 1.5 ohm, K = 0.98.
    SetParams(generator, {{1, 10000.0f}, {3, 20.0f}, {5, 3.0f}, {6, 1.5f}, {16, 1e7f}, {19, 1.0f}});
    generator.Results().PutCorrectionFactor(0.98f);
    // 5 MVA, 10 kV: rated current 288.68 A; X" = 4 ohm, K = 0.95.
    SetParams(motor, {{1, 10000.0f}, {6, 4.0f}, {15, 5e6f}});
    motor.Results().PutCorrectionFactor(0.95f);
    // 10 kV, 2 MW, 2 pole pairs; XM kept by its equations.
    SetParams(asm_, {{1, 10000.0f}, {2, 2e6f}, {3, 0.01f}, {4, 0.9f}, {5, 0.96f}, {6, 5.0f}, {7, 2e6f}, {8, 2.0f}});
    // The imaginary part, 9 ohm, is the reactance used for this machine's decay, with no
    // correction factor.
    asm_.Results().PutZpar(3, {0.5f, 9.0f, 0.0f});
  }

  static void SetCurrent(TComp& c, int var, const Cx& i) {
    c.Results().PutVar(var, "test", static_cast<float>(i.real()));
    c.Results().PutVar(var + 1, "test", static_cast<float>(i.imag()));
  }

  // (1 - factor) (j X I) I / U0.
  static Cx Term(double factor, double x, const Cx& i) { return factor * Cx{0.0, x} * i * i / u0; }

  static constexpr double u0 = 1.1 * 10000.0 / std::numbers::sqrt3;
  TComp& fault;
  TComp& generator;
  TComp& motor;
  TComp& asm_;
};

// At 1.5 times rated current mu is 1, so the lost share is zero and the result is the magnitude of
// the initial current, about 4011 A.
TEST_F(BreakingCurrentTest, MachinesBelowTwiceTheirRatedCurrentDoNotDecay) {
  const double ratedG = 1e7 / (std::numbers::sqrt3 * 10000.0), ratedM = 5e6 / (std::numbers::sqrt3 * 10000.0);
  SetCurrent(generator, 5, {1.5 * ratedG, 0.0});
  SetCurrent(motor, 5, {0.0, -1.5 * ratedM});
  const Cx ik{300.0, -4000.0};
  EXPECT_NEAR(IecBreakingCurrent(diagram, {300.0f, -4000.0f}), std::abs(ik), 1e-6 * std::abs(ik));
}

TEST_F(BreakingCurrentTest, DecayOfEachMachineKindByHand) {
  const double ratedG = 1e7 / (std::numbers::sqrt3 * 10000.0), ratedM = 5e6 / (std::numbers::sqrt3 * 10000.0);
  const Cx ig{100.0, -5.0 * ratedG}, im{-30.0, -4.0 * ratedM};
  SetCurrent(generator, 5, ig);
  SetCurrent(motor, 5, im);
  // The asynchronous machine's variables hold the current drawn; it contributes the opposite.
  const Cx ia{20.0, -6.0 * 2e6 / (3.0 * 10000.0 / std::numbers::sqrt3 * 0.96 * 0.9)};
  SetCurrent(asm_, 3, -ia);

  const auto mu = [](double ratio) { return 0.62 + 0.72 * std::exp(-0.32 * ratio); };
  // 2 MW over 2 pole pairs makes the logarithm zero, so q is 0.57; at six times rated current mu q
  // is about 0.41.
  const double q = 0.57 + 0.12 * std::log(2e6 * 1e-6 / 2.0);
  const double ratedA = 2e6 / (3.0 * 10000.0 / std::numbers::sqrt3 * 0.96 * 0.9);
  const Cx decay = Term(1.0 - mu(std::abs(ig) / ratedG), 0.98 * 1.5, ig) +
                   Term(1.0 - mu(std::abs(im) / ratedM), 0.95 * 4.0, im) +
                   Term(1.0 - mu(std::abs(ia) / ratedA) * q, 9.0, ia);
  const Cx ik{500.0, -12000.0};
  const double expected = std::abs(ik - decay);
  EXPECT_NEAR(IecBreakingCurrent(diagram, {500.0f, -12000.0f}), expected, 1e-5 * expected);
  // The currents are mostly -j, and j(-j)(-j) = -j, so the decay points along the fault current
  // and subtracting it lowers the magnitude.
  EXPECT_LT(expected, std::abs(ik));
}

TEST_F(BreakingCurrentTest, ContributionsFromAnotherVoltageLevelAreTurnedIntoTheFaultsLevel) {
  const double ratedG = 1e7 / (std::numbers::sqrt3 * 10000.0);
  const Cx ig{0.0, -5.0 * ratedG};
  SetCurrent(generator, 5, ig);
  generator.Results().SetRelativePhase(30.0f);
  diagram.Calculation().faultSource.relativePhase = 0.0f;
  // The turn is the fault's phase minus the machine's, 0 - 30 degrees. Because the decay term
  // squares the current, its angle moves by 60 degrees.
  const Cx turned = ig * std::polar(1.0, -30.0 * std::numbers::pi / 180.0);
  const Cx decay = Term(1.0 - (0.62 + 0.72 * std::exp(-0.32 * 5.0)), 0.98 * 1.5, turned);
  const Cx ik{0.0, -6000.0};
  EXPECT_NEAR(IecBreakingCurrent(diagram, {0.0f, -6000.0f}), std::abs(ik - decay), 1e-5 * std::abs(ik));
}

TEST_F(BreakingCurrentTest, WithoutAnEquivalentSourceTheVoltageIsOneVolt) {
  diagram.Calculation().faultSource.voltage = {};
  const double ratedG = 1e7 / (std::numbers::sqrt3 * 10000.0);
  const Cx ig{0.0, -3.0 * ratedG};
  SetCurrent(generator, 5, ig);
  const Cx decay = (1.0 - (0.62 + 0.72 * std::exp(-0.32 * 3.0))) * Cx{0.0, 0.98 * 1.5} * ig * ig;
  const Cx ik{0.0, -2000.0};
  const float ib = IecBreakingCurrent(diagram, {0.0f, -2000.0f});
  EXPECT_TRUE(std::isfinite(ib));
  EXPECT_NEAR(ib, std::abs(ik - decay), 1e-5 * std::abs(ik - decay));
}

}  // namespace
}  // namespace netprot
