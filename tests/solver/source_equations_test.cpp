/*
 * Checks the equation rows that feeders, generators and synchronous motors add to the network
 * system, and the results read back from its solution. Build assembles a system whose entries can
 * be inspected, while Solve goes on to the component results. A source on nodes {1, 2, 3} has its
 * current as unknown 2, so entry (2, 2) is its impedance and right-hand side 2 its source voltage.
 * Expected values are mostly worked out by hand in double precision and compared within a
 * tolerance, because the solver's values are floats. Parameters and calculation options have to be
 * set before the system is built.
 */
#include "solver/source_equations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "machine_network_fixture.h"
#include "model/results/calculation_codes.h"
#include "solver/network_solution.h"

namespace netprot {
namespace {

using namespace testing;

Cx Polar(double magnitude, double degrees) { return std::polar(magnitude, degrees * std::numbers::pi / 180.0); }

class SourceEquationsTest : public testing::MachineNetworkTest {};

// Feeder 20 kV at 10 degrees behind 0.5 + j4 ohm (nodes: terminal 1, slot 2, star 3), a
// load of 40 + j30 ohm at the terminal and a test current drawn from it.
struct FeederCase {
  int mode;
  Cx J;  // source value of the row
  Cx D;  // row impedance
};

// Inspects the source row first and then solves the same system, so that both the stamped values
// and the signs of the row are covered.
TEST_F(SourceEquationsTest, FeederHoldsItsVoltageBehindItsImpedanceInEveryMode) {
  TComp& feeder = Place("feeder_d_img", "F1", {1, 2, 3});
  SetParams(feeder, {{1, 20000.0f}, {2, 0.5f}, {3, 4.0f}, {4, 10.0f}});
  SetParams(Place("imped_d_img", "load", {1, 0}), {{1, 40.0f}, {2, 30.0f}});
  // Parameter 1 is a line-to-line voltage and the equations use phase values: 20000 / sqrt 3 is
  // about 11547 V, turned by the 10 degrees of parameter 4.
  const Cx e = Polar(20000.0 / std::numbers::sqrt3, 10.0);
  const Cx z{0.5, 4.0};
  // Modes 1, 2, 11 and 12 make the feeder an ideal source with no impedance. Modes 7 to 9 remove
  // the source voltage and scale the impedance by 1.1; mode 8 first takes 0.4 of the reactance, so
  // 4 ohm becomes 1.6 and the row holds 0.55 + j1.76. Mode 10 has a fixed reactance of 0.001 ohm
  // whatever the parameters say.
  const FeederCase cases[] = {
      {0, e, z},
      {1, e, 0.0},
      {2, e, 0.0},
      {3, e, z},
      {4, e, z},
      {5, e, z},
      {6, e, z},
      {7, 0.0, 1.1 * z},
      {8, 0.0, 1.1 * Cx{0.5, 1.6}},
      {9, 0.0, 1.1 * z},
      {10, e, Cx{0.0, 0.001}},
      {11, e, 0.0},
      {12, e, 0.0},
      {13, e, z},
      {15, e, z},
  };
  for (const FeederCase& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    TNetSystem s = Build(3, c.mode);
    EXPECT_LT(RelDiff(ToCx(At(s, 2, 2)), c.D), 1e-6);
    EXPECT_LT(RelDiff(ToCx(B(s, 2)), c.J), 1e-6);
    // A test current of 100 A enters the terminal node from outside.
    s.b[0] = TComplex{-100.0f, 0.0f};
    // Substitution works on the factors, so the test stops here if there are none.
    ASSERT_TRUE(s.Factor().Factorised());
    s.Substitute();
    // Substitute replaces the right-hand side by the solution. The array b counts from 0 while At
    // and B count from 1, so b[1] is unknown 2, the source current.
    const Cx v1 = ToCx(s.b[0]), i = ToCx(s.b[1]), v3 = ToCx(s.b[2]);
    EXPECT_EQ(v3, Cx{});
    EXPECT_LT(RelDiff(v1, c.J - c.D * i), 1e-5) << v1 << " " << i;
    // The source current balances the load's and the test current.
    EXPECT_LT(RelDiff(i, v1 / Cx{40.0, 30.0} + 100.0), 1e-5);
  }
}

// Zero parameters would otherwise put a zero on the row's diagonal. The replacement is a
// resistance, 0.001 + j0, not a reactance.
TEST_F(SourceEquationsTest, FeederWithoutImpedanceGetsAMilliohmInTheOpenConductorCalculation) {
  TComp& feeder = Place("feeder_d_img", "F1", {1, 2, 3});
  SetParams(feeder, {{1, 400.0f}, {2, 0.0f}, {3, 0.0f}});
  const TNetSystem s = Build(3, SolveModes::OpenConductor);
  EXPECT_EQ(At(s, 2, 2), (TComplex{0.001f, 0.0f}));
}

// The last argument of Build asks for the stored values 1 and 2 as real and imaginary part of the
// source voltage. Parameter 1 alone would give about 11547 V with no imaginary part.
TEST_F(SourceEquationsTest, FeederTakesTheKeptOperatingPointWhenAsked) {
  TComp& feeder = Place("feeder_d_img", "F1", {1, 2, 3});
  SetParams(feeder, {{1, 20000.0f}, {2, 0.5f}, {3, 4.0f}});
  feeder.Results().GetpVarNM()->Putval(1, 11000.0f);
  feeder.Results().GetpVarNM()->Putval(2, -900.0f);
  const TNetSystem s = Build(3, SolveModes::Plain, 0, true);
  EXPECT_EQ(B(s, 2), (TComplex{11000.0f, -900.0f}));
}

TEST_F(SourceEquationsTest, FeederResultsGiveItsInternalVoltageAndThePowerItDelivers) {
  TComp& feeder = Place("feeder_d_img", "F1", {1, 2, 3});
  SetParams(feeder, {{1, 20000.0f}, {2, 0.5f}, {3, 4.0f}, {4, 10.0f}});
  SetParams(Place("imped_d_img", "load", {1, 0}), {{1, 40.0f}, {2, 30.0f}});
  ASSERT_TRUE(Solve(3, SolveModes::Plain).solved);

  // By hand: I = E / (Zs + Zload).
  const Cx e = Polar(20000.0 / std::numbers::sqrt3, 10.0);
  const Cx zLoad{40.0, 30.0};
  // The loop impedance is 40.5 + j34 ohm, 52.88 in magnitude, so the current is about 218.4 A and
  // the terminal voltage about 10918 V.
  const Cx i = e / (Cx{0.5, 4.0} + zLoad);
  const Cx v1 = i * zLoad;
  EXPECT_LT(RelDiff(Var(feeder, 1), e), 1e-5);
  EXPECT_LT(RelDiff(Var(feeder, 3), v1), 1e-5);
  EXPECT_LT(RelDiff(Var(feeder, 5), i), 1e-5);
  // Phase values need the factor 3 for three-phase power: about 5.72 MW and 4.29 Mvar. The
  // tolerances below are taken from the apparent power, not from each part alone.
  const Cx s = 3.0 * v1 * std::conj(i);
  EXPECT_NEAR(feeder.Results().GetVar(7), s.real(), 1e-5 * std::abs(s));
  EXPECT_NEAR(feeder.Results().GetVar(8), s.imag(), 1e-5 * std::abs(s));
  EXPECT_EQ(Var(feeder, 9), Cx{});
  // The current out of pin 1 has the sign of the stored current, since a feeder delivers; the
  // motor test further down expects the opposite sign.
  EXPECT_LT(RelDiff(ToCx(feeder.GetCurrOut(1)), i), 1e-5);
}

// A 100 MVA, 10.5 kV generator, x"d = 0.15 at cos phi = 0.8, in a 10 kV network, with a
// three-phase fault at its terminals.
class GeneratorFaultTest : public SourceEquationsTest {
 protected:
  static constexpr double UrG = 10500.0, SrG = 1e8, Un = 10000.0, xdst = 0.15, sinPhi = 0.6;
  static constexpr double Xdst = xdst * UrG * UrG / SrG;  // 0.165375 ohm
  // Makes Rs 0.00826875 ohm, the same 5 % of the reactance that the equivalent-frequency case
  // expects for its resistance.
  static constexpr double Rs = 0.05 * Xdst;

  // The fault shares terminal node 1 with the generator and brings its own unknown 4, which is why
  // these tests build systems of size 4. Parameters 3, 5 and 6 get clearly different reactances so
  // that a wrong choice among them shows.
  GeneratorFaultTest() : generator(Place("Gener_d_img", "G1", {1, 2, 3})), fault(Place("Short_d_img", "K1", {1, 4})) {
    SetParams(generator, {{1, static_cast<float>(UrG)},
                          {2, static_cast<float>(Rs)},
                          {3, 2.0f},
                          {5, 0.3f},
                          {6, static_cast<float>(Xdst)},
                          {16, static_cast<float>(SrG)},
                          {17, 0.8f},
                          {18, static_cast<float>(Un)},
                          {19, 1.0f}});
    fault.Results().PutSystLev(static_cast<float>(Un));
    // The command code matters as well as the mode: with SequenceImpedances the correction factor
    // would stay 1.
    diagram.Calculation().commandCode = CommandCodes::ThreePhaseFault;
  }

  TComp& generator;
  TComp& fault;
};

TEST_F(GeneratorFaultTest, TerminalFaultWithTheIecCorrectionGivesTheHandComputedCurrent) {
  ASSERT_TRUE(Solve(4, SolveModes::Iec60909).solved);

  const double kG = (Un / UrG) * 1.1 / (1.0 + xdst * sinPhi);  // 0.961118
  EXPECT_NEAR(generator.Results().GetCorrectionFactor(), kG, 5e-4 * kG);
  // The corrected impedance is 0.961118 * 0.165582 = 0.159144 ohm, which gives about 39.9 kA. The
  // generator is the only source, so fault and generator must both carry this current.
  const double ik = 1.1 * Un / (std::numbers::sqrt3 * kG * std::abs(Cx{Rs, Xdst}));
  EXPECT_NEAR(std::abs(Var(fault, 3)), ik, 5e-4 * ik);
  EXPECT_NEAR(std::abs(Var(generator, 5)), ik, 5e-4 * ik);
  // The fault node is held at the equivalent source.
  EXPECT_LT(RelDiff(Var(fault, 1), Cx{-1.1 * Un / std::numbers::sqrt3, 0.0}), 1e-6);
}

TEST_F(GeneratorFaultTest, WithoutTheCorrectionOrInTheRepeatedFaultTheImpedanceIsUnscaled) {
  struct Case {
    const char* what;
    bool correction;
    int mode;
    int command;
  };
  const Case cases[] = {{"menu item off", false, SolveModes::Iec60909, CommandCodes::ThreePhaseFault},
                        {"repeated fault", true, SolveModes::RepeatedFault, CommandCodes::ThreePhaseFault},
                        {"sequence impedances", true, SolveModes::Iec60909, CommandCodes::SequenceImpedances}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    diagram.Calculation().options.iecImpedanceCorrection = c.correction;
    diagram.Calculation().commandCode = c.command;
    // Starts from a wrong factor, so that reading 1 afterwards proves Build wrote it and did not
    // just leave an old value.
    generator.Results().PutCorrectionFactor(0.5f);
    const TNetSystem s = Build(4, c.mode);
    EXPECT_EQ(generator.Results().GetCorrectionFactor(), 1.0f);
    EXPECT_LT(RelDiff(ToCx(At(s, 2, 2)), Cx{Rs, Xdst}), 1e-6);
    // The generator's own source voltage is zero in these modes; the driving voltage sits at the
    // fault.
    EXPECT_EQ(B(s, 2), TComplex{});
  }
}

TEST_F(GeneratorFaultTest, ParallelUnitsDivideTheImpedanceAndMultiplyThePower) {
  generator.PutPar(19, 2.0f);  // two units of 100 MVA: x"d stays 0.15 per unit of 200 MVA
  const TNetSystem s = Build(4, SolveModes::Iec60909);
  // The factor is that of a single unit: half the reactance on twice the power, 0.0826875 * 2e8 /
  // 10500^2, is again 0.15.
  const double kG = (Un / UrG) * 1.1 / (1.0 + xdst * sinPhi);
  EXPECT_NEAR(generator.Results().GetCorrectionFactor(), kG, 1e-6);
  EXPECT_LT(RelDiff(ToCx(At(s, 2, 2)), kG * Cx{Rs, Xdst} / 2.0), 1e-6);
  const GenIecValues iec = GenIecData(generator);
  EXPECT_FLOAT_EQ(iec.SrG, 2e8f);
  EXPECT_NEAR(iec.xdst, xdst, 1e-6);
}

TEST_F(GeneratorFaultTest, SequenceSelectorAndPeakNetworkChooseTheReactance) {
  diagram.Calculation().commandCode = CommandCodes::SequenceImpedances;  // K = 1
  struct Case {
    int mode, selector;
    Cx z;
  };
  // Selector 3 picks parameter 3, selector 4 picks parameter 5 and selector 0 picks parameter 6.
  // The equivalent-frequency mode reduces the reactance to 0.4 * 0.165375 = 0.06615 ohm but does
  // not reduce the resistance with it.
  const Case cases[] = {{SolveModes::Iec60909, 3, {Rs, 2.0}},
                        {SolveModes::Iec60909, 4, {Rs, 0.3}},
                        {SolveModes::Iec60909, 0, {Rs, Xdst}},
                        // Un >= 1000 V and SrG >= 100 MVA: RGf = 0.05 X"d.
                        {SolveModes::Iec60909EquivalentFrequency, 0, {0.05 * Xdst, 0.4 * Xdst}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.selector));
    const TNetSystem s = Build(4, c.mode, c.selector);
    EXPECT_LT(RelDiff(ToCx(At(s, 2, 2)), c.z), 1e-6);
  }
}

TEST_F(GeneratorFaultTest, UnitGeneratorTakesTheUnitTransformersFactorUnlessTheFaultIsAtTheUnit) {
  TComp& unit = Place("trafoyy_d_img", "T1", {5, 1, 6, 7});
  // 110 kV / 10.5 kV, 100 MVA, uk = 12 %: X = 0.12 * 110000^2 / 1e8 ohm seen from V1.
  SetParams(unit, {{1, 110000.0f}, {2, 10500.0f}, {3, 14.52f}, {14, 1e8f}, {15, 110000.0f}, {16, 10000.0f}});
  // Generator and transformer have to know each other: the generator points to the transformer,
  // and the transformer lists the generator as its first connected component.
  generator.SetPWR(true);
  generator.PutParal(&unit);
  unit.SetPWR(true);
  unit.Results().CheckAndGetMemForConComp(1, 1);
  unit.Results().PutFirstConComp(&generator, 1);

  (void)Build(4, SolveModes::Iec60909);
  // The generator sits on the 10.5 kV side: F = 1, K = c / (1 + |x"d - xT| sin phi).
  EXPECT_NEAR(generator.Results().GetCorrectionFactor(), 1.1 / (1.0 + std::fabs(xdst - 0.12) * sinPhi), 1e-5);

  // With this mark the generator falls back to its own factor, 0.961118. The factor is written
  // during Build, so the system must be built again to see it.
  generator.Marks().unitFault = true;
  (void)Build(4, SolveModes::Iec60909);
  EXPECT_NEAR(generator.Results().GetCorrectionFactor(), (Un / UrG) * 1.1 / (1.0 + xdst * sinPhi), 1e-5);
}

// --- synchronous motor ----------------------------------------------------------------------

TEST_F(SourceEquationsTest, SynchronousMotorAngleOutsideNinetyDegreesReadsZeroWithAMessage) {
  TComp& motor = Place("Moto_d_img", "M1", {1, 2, 3});
  // 6 kV, 1 MW at efficiency 0.95: G = 1e6 / (3 * 0.95) / (6000 / sqrt 3)^2.
  SetParams(motor, {{1, 6000.0f}, {9, 0.95f}, {10, 1e6f}});
  // About 0.02924 siemens per phase: the power drawn is the shaft power divided by the efficiency,
  // a third of it per phase, over the squared phase voltage.
  const double g = 1e6 / (3.0 * 0.95) / (6000.0 * 6000.0 / 3.0);
  const std::string message = "fii (phase angle) must be between -90 and 90 degrees";
  struct Case {
    float fi;
    Cx y;
    bool message;
  };
  // The limits themselves are allowed: at exactly 90 degrees the tangent counts as 1e9, so the
  // admittance stays finite and no message appears. At 95 degrees the angle is taken as 0, which
  // leaves the conductance alone.
  const Case cases[] = {{0.0f, {g, 0.0}, false},
                        {-30.0f, {g, g * std::tan(-30.0 * std::numbers::pi / 180.0)}, false},
                        {95.0f, {g, 0.0}, true},
                        {-95.0f, {g, 0.0}, true},
                        {90.0f, {g, 1e9 * g}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fi);
    // Messages pile up in the diagram, so they are cleared for the count of one below to belong to
    // this case.
    diagram.Calculation().messages.clear();
    motor.PutPar(4, c.fi);
    EXPECT_LT(RelDiff(ToCx(SMotLoadAdmittance(motor, SolveContextOf(diagram))), c.y), 1e-5);
    if (c.message) {
      ASSERT_EQ(diagram.Calculation().messages.size(), 1u);
      EXPECT_EQ(diagram.Calculation().messages[0], message);
    } else {
      EXPECT_TRUE(diagram.Calculation().messages.empty());
    }
  }
}

TEST_F(SourceEquationsTest, SynchronousMotorIecImpedanceCarriesItsCorrectionFactor) {
  TComp& motor = Place("Moto_d_img", "M1", {1, 2, 3});
  // 6 kV, 2 MVA, X" = 3.6 ohm (0.2 per unit), in a 6 kV network.
  SetParams(motor, {{1, 6000.0f}, {2, 0.1f}, {3, 20.0f}, {5, 6.0f}, {6, 3.6f}, {15, 2e6f}});
  motor.Results().PutSystLev(6000.0f);
  const TNetSystem s = Build(3, SolveModes::Iec60909);
  // 3.6 ohm * 2 MVA / (6 kV)^2 is 0.2 per unit, so the factor is 1.1 / 1.12, about 0.98214,
  // applied to resistance and reactance alike.
  const double k = 1.1 / (1.0 + 0.6 * 0.2);
  EXPECT_NEAR(motor.Results().GetCorrectionFactor(), k, 1e-6);
  EXPECT_LT(RelDiff(ToCx(At(s, 2, 2)), k * Cx{0.1, 3.6}), 1e-6);
  EXPECT_EQ(B(s, 2), TComplex{});
  EXPECT_TRUE(motor.Results().StampedAsSource());
}

// A feeder supplies a synchronous motor; the motor draws its load as an admittance in the
// plain solution and is a source behind Xd with the internal voltage of that solution in
// the fault modes. Solved again in mode 3 without a fault, the state is the same, and so
// must be the motor's results.
TEST_F(SourceEquationsTest, SynchronousMotorResultsDoNotChangeSignWhenItActsAsASource) {
  TComp& feeder = Place("feeder_d_img", "F1", {1, 2, 3});
  SetParams(feeder, {{1, 6000.0f}, {2, 0.2f}, {3, 2.0f}});
  TComp& motor = Place("Moto_d_img", "M1", {1, 4, 5});
  SetParams(motor, {{1, 6000.0f}, {2, 0.05f}, {3, 12.0f}, {4, -20.0f}, {9, 0.95f}, {10, 1e6f}});

  // This solution must come first, because it leaves the internal voltage that the motor uses as
  // its source in the second one.
  ASSERT_TRUE(Solve(5, SolveModes::Plain).solved);
  EXPECT_FALSE(motor.Results().StampedAsSource());
  // Copies are taken now, since the second Solve writes new results into the same motor.
  const Cx drawn = Var(motor, 5), emf = Var(motor, 1), v1 = Var(motor, 3);
  const float p = motor.Results().GetVar(7);
  const Cx pin1 = ToCx(motor.GetCurrOut(1));
  EXPECT_GT(p, 0.0f);  // a consuming motor
  EXPECT_LT(RelDiff(pin1, -drawn), 1e-6);
  // The motor's internal voltage is kept as a line-to-line value, hence the sqrt 3 on the phase
  // voltage behind 0.05 + j12 ohm; the feeder keeps a phase value in the same place.
  EXPECT_LT(RelDiff(emf, std::numbers::sqrt3 * (v1 - Cx{0.05, 12.0} * drawn)), 1e-5);

  ASSERT_TRUE(Solve(5, SolveModes::TimeStepped).solved);
  EXPECT_TRUE(motor.Results().StampedAsSource());
  EXPECT_LT(RelDiff(Var(motor, 5), drawn), 1e-4);
  EXPECT_LT(RelDiff(ToCx(motor.GetCurrOut(1)), pin1), 1e-4);
  EXPECT_NEAR(motor.Results().GetVar(7), p, 1e-4 * p);
  EXPECT_LT(RelDiff(Var(motor, 1), emf), 1e-4);
}

TEST_F(SourceEquationsTest, GroundingImpedanceGivesTheEarthCurrentOfItsPartnerInTheZeroSequence) {
  TComp& feeder = Place("feeder_d_img", "F1", {1, 2, 3});
  TComp& grounding = Place("GrImped_a_img", "Zg", {3});
  // The grounding impedance has only the star node; the earth current comes from its partner's
  // current unknown, so the link must be set before results are asked for.
  grounding.PutipComp(&feeder);
  const TComplex x[3] = {{1.0f, 2.0f}, {10.0f, -4.0f}, {7.0f, 0.5f}};
  // No system is solved: x is a made-up solution. Unknown 3 gives the voltage 7 + j0.5 in both
  // rounds, and unknown 2 gives the current, 3 * (10 - j4) = 30 - j12 for multiple 3 and zero for
  // multiple 0.
  for (int multiple : {0, 3}) {
    SCOPED_TRACE(multiple);
    ResProArgs args{&grounding, x, 3, 50.0f, multiple, ResultKinds::Both};
    GrImpedRes(args);
    EXPECT_EQ(Var(grounding, 1), (Cx{7.0, 0.5}));
    EXPECT_EQ(Var(grounding, 3), (multiple == 3 ? Cx{30.0, -12.0} : Cx{}));
  }
}

}  // namespace
}  // namespace netprot
