/*
 * Checks the asynchronous-machine calculation from rated data through to network results.
 * AsMotorParams turns a component's parameters into an equivalent circuit, AsMotorSlip finds the
 * slip and load resistance for a given power, and the network tests then read the matrix rows or
 * the solved currents built on these. Expected values come from a separate double-precision
 * solution of the same circuit in Currents, so the single-precision code is not compared with
 * itself. Parameters must be set before the fit or the build, and the build also reads the
 * diagram's command code.
 */
#include "solver/asynchronous_machine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>

#include "machine_network_fixture.h"
#include "model/results/calculation_codes.h"
#include "model/results/warning_lists.h"
#include "solver/network_solution.h"

namespace netprot {
namespace {

using namespace testing;

// 400 V, 100 kW, rated slip 0.02, cos phi 0.88, efficiency 0.94, locked-rotor current six
// times rated, 2 pole pairs.
class AsynchronousMachineTest : public testing::MachineNetworkTest {
 protected:
  static constexpr double Vn = 400.0, Pn = 100e3, sn = 0.02, pf = 0.88, eff = 0.94, IsIn = 6.0;

  // Parameter 2 is the rated power and parameter 7 the operating power. Both start at Pn, so a
  // test that changes nothing runs at the rated point; tests override single values through the
  // returned reference.
  TComp& Machine(std::string name = "M1", std::initializer_list<int> nodes = {1, 2, 3}) {
    TComp& m = Place("Asmot_d_img", std::move(name), nodes);
    SetParams(m, {{1, static_cast<float>(Vn)},
                  {2, static_cast<float>(Pn)},
                  {3, static_cast<float>(sn)},
                  {4, static_cast<float>(pf)},
                  {5, static_cast<float>(eff)},
                  {6, static_cast<float>(IsIn)},
                  {7, static_cast<float>(Pn)},
                  {8, 2.0f}});
    return m;
  }

  static double Vph() { return Vn / std::numbers::sqrt3; }
  // Pn is shaft power, so it is divided by eff as well as pf: 100000 / (3 * 230.9 * 0.88 * 0.94)
  // is about 174.5 A.
  static double RatedCurrent() { return Pn / (3.0 * Vph() * pf * eff); }

  struct Circuit {
    // z2 holds the rotor resistance as fitted, not yet divided by slip; Currents does that
    // division.
    Cx z1, z2, zm;
  };
  static Circuit Of(const AsMotorData& d) {
    const AsMachineCircuit& c = d.circuit;
    return {{c.Rs, c.X1}, {c.Rr, c.X2}, {0.0, c.Xm}};
  }
  // Stator and rotor current at slip s, in double precision.
  static std::pair<Cx, Cx> Currents(const Circuit& c, double s, double v) {
    // The slip must not be zero here. Negative slip is allowed and gives the negative resistance
    // of a generator.
    const Cx rotor{c.z2.real() / s, c.z2.imag()};
    const Cx is = v / (c.z1 + rotor * c.zm / (rotor + c.zm));
    // The voltage left after the stator drop lies across the rotor and magnetizing branches in
    // parallel, so dividing it by the rotor impedance gives the rotor current.
    return {is, (v - is * c.z1) / rotor};
  }
};

TEST_F(AsynchronousMachineTest, FittedCircuitDrawsRatedCurrentAtRatedPowerFactorAndEfficiency) {
  TComp& m = Machine();
  const AsMotorData d = AsMotorParams(m);
  EXPECT_TRUE(d.message.empty()) << d.message;
  ASSERT_TRUE(d.fitted);
  EXPECT_FLOAT_EQ(d.circuit.X1, d.circuit.X2);

  const Circuit c = Of(d);
  const auto [is, ir] = Currents(c, sn, Vph());
  EXPECT_NEAR(std::abs(is), RatedCurrent(), 1e-4 * RatedCurrent());
  EXPECT_NEAR(std::cos(std::arg(is)), pf, 1e-4);
  // The cosine is the same for leading and lagging current, so the sign of the angle needs its own
  // check.
  EXPECT_LT(std::arg(is), 0.0);  // lagging
  const double input = 3.0 * (Vph() * std::conj(is)).real();
  // Of the rotor branch resistance Rr / s, Rr is loss and Rr (1 - s) / s is mechanical load: 49 Rr
  // at slip 0.02.
  const double shaft = 3.0 * std::norm(ir) * c.z2.real() * (1.0 - sn) / sn;
  EXPECT_NEAR(shaft / input, eff, 1e-4);
  EXPECT_NEAR(shaft, Pn, 1e-4 * Pn);
  // And the locked-rotor current.
  const auto [locked, lockedRotor] = Currents(c, 1.0, Vph());
  // At slip 1 the load resistance vanishes. The expected current is 6 * 174.5, about 1047 A.
  EXPECT_NEAR(std::abs(locked), IsIn * RatedCurrent(), 1e-3 * IsIn * RatedCurrent());
  (void)lockedRotor;
}

TEST_F(AsynchronousMachineTest, GeneratorFitIsForItsRatedElectricPower) {
  TComp& m = Machine();
  // A negative operating power makes the machine a generator; the rated power in parameter 2 stays
  // positive.
  m.PutPar(7, static_cast<float>(-Pn));
  const AsMotorData d = AsMotorParams(m);
  ASSERT_TRUE(d.fitted);
  // Rated current P3 eff / (Vph pf eff): the rated power counts at the terminals.
  const auto [is, ir] = Currents(Of(d), sn, Vph());
  // The efficiency cancels, which leaves 100000 / (3 * 230.9 * 0.88), about 164 A instead of the
  // motor's 174.5 A.
  EXPECT_NEAR(std::abs(is), Pn / (3.0 * Vph() * pf), 1e-4 * std::abs(is));
  (void)ir;
}

TEST_F(AsynchronousMachineTest, SlipFollowsPower) {
  const AsMotorData d = AsMotorParams(Machine());
  const Circuit c = Of(d);
  const TComplex z1{d.circuit.Rs, d.circuit.X1}, z2{d.circuit.Rr, d.circuit.X2}, zm{0.0f, d.circuit.Xm};
  const double rr = d.circuit.Rr;

  // Motor: the power in the load resistance is the shaft power asked for.
  for (double p : {Pn, 0.5 * Pn, 1.2 * Pn, 2000.0}) {
    SCOPED_TRACE(p);
    const AsSlipResult r = AsMotorSlip(z1, z2, zm, static_cast<float>(sn), static_cast<float>(p), d.Vph);
    ASSERT_EQ(r.status, 0);
    // Inverse of RL = Rr (1 - s) / s, so the returned slip and load resistance must describe the
    // same operating point.
    EXPECT_NEAR(r.slip, rr / (rr + r.RL), 1e-6);
    const auto [is, ir] = Currents(c, r.slip, d.Vph);
    EXPECT_NEAR(3.0 * std::norm(ir) * r.RL, p, 1e-3 * p);
    (void)is;
  }
  // Closes the loop with the fit: asking for rated power has to return the rated slip the circuit
  // was fitted to.
  EXPECT_NEAR(AsMotorSlip(z1, z2, zm, static_cast<float>(sn), static_cast<float>(Pn), d.Vph).slip, sn, 1e-4);

  // Generator: the electric power at the terminals is the power asked for.
  for (double p : {-Pn, -0.5 * Pn}) {
    SCOPED_TRACE(p);
    const AsSlipResult r = AsMotorSlip(z1, z2, zm, static_cast<float>(sn), static_cast<float>(p), d.Vph);
    ASSERT_EQ(r.status, 0);
    EXPECT_LT(r.slip, 0.0f);
    // The same power can also be met at a much larger slip beyond the breakdown point. The bounds
    // demand the solution near synchronous speed.
    EXPECT_GT(r.slip, -0.05f);
    const auto [is, ir] = Currents(c, r.slip, d.Vph);
    EXPECT_NEAR(3.0 * (static_cast<double>(d.Vph) * std::conj(is)).real(), p, 1e-3 * std::fabs(p));
    (void)ir;
  }

  // A value within -1..1 is the slip itself.
  const AsSlipResult motorSlip = AsMotorSlip(z1, z2, zm, static_cast<float>(sn), 0.03f, d.Vph);
  EXPECT_FLOAT_EQ(motorSlip.slip, 0.03f);
  EXPECT_NEAR(motorSlip.RL, 0.97 * rr / 0.03, 1e-5 * motorSlip.RL);
  const AsSlipResult generatorSlip = AsMotorSlip(z1, z2, zm, static_cast<float>(sn), -0.5f, d.Vph);
  EXPECT_EQ(generatorSlip.status, 0);
  EXPECT_FLOAT_EQ(generatorSlip.slip, -0.5f);
  // At slip -0.5 the load resistance is 1.5 Rr / -0.5 = -3 Rr; the negative sign means that the
  // rotor branch feeds power in.
  EXPECT_NEAR(generatorSlip.RL, rr * 1.5 / -0.5, 1e-5 * std::fabs(generatorSlip.RL));
  // Slip 0 would divide by zero, so the load resistance is a large finite value instead.
  EXPECT_FLOAT_EQ(AsMotorSlip(z1, z2, zm, static_cast<float>(sn), 0.0f, d.Vph).RL, 1e6f);

  // More than the machine can deliver.
  const AsSlipResult tooMuch = AsMotorSlip(z1, z2, zm, static_cast<float>(sn), static_cast<float>(50 * Pn), d.Vph);
  EXPECT_EQ(tooMuch.status, 1);
  // Without a solution the result still carries a usable load resistance, 20 Rr, which corresponds
  // to a slip of 1/21. Callers have to look at status to tell it from a real answer.
  EXPECT_FLOAT_EQ(tooMuch.RL, 20.0f * d.circuit.Rr);
}

TEST_F(AsynchronousMachineTest, ImplausibleRatedDataAreReplacedAndReported) {
  struct Case {
    int param;
    float value;
    const char* message;
    float AsMotorData::*field;  // null: the message alone
    float expected;
  };
  // Replacement values need not equal the limits that trigger them: an efficiency of 0.5 becomes
  // 0.7, yet 0.699 is kept. The upper efficiency limit is 1 - 0.02 - 0.01 = 0.97, and 0.97 itself
  // passes. A Vn of 0.3 V is raised to 0.5 V, hence 0.289 V per phase. A tiny operating power of
  // either sign becomes 1e-6 without a message.
  const Case cases[] = {
      {1, 0.3f, " too small Vn ", &AsMotorData::Vph, 0.5f / 1.7320508f},
      {2, 0.5f, "too small Pn ", &AsMotorData::Pn, 3.0f * 0.333333f},
      {3, 0.2f, " wrong slip ", nullptr, 0.0f},
      {3, 0.0005f, " wrong slip ", nullptr, 0.0f},
      {5, 0.5f, " wrong eff ", &AsMotorData::eff, 0.7f},
      {5, 0.99f, " wrong eff ", &AsMotorData::eff, 1.0f - 0.02f - 0.01f},
      {5, 0.98f, " wrong eff ", &AsMotorData::eff, 1.0f - 0.02f - 0.01f},
      {5, 0.699f, "", &AsMotorData::eff, 0.699f},
      {5, 0.97f, "", &AsMotorData::eff, 0.97f},
      {4, 0.999f, "  wrong pf ", &AsMotorData::pf, 0.95f},
      {4, 0.3f, "  wrong pf ", &AsMotorData::pf, 0.95f},
      {6, 1.2f, " wrong IsIn ", &AsMotorData::IsIn, 2.0f},
      {7, 5e-7f, "", &AsMotorData::P, 1e-6f},
      {7, -5e-7f, "", &AsMotorData::P, 1e-6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.param) + " = " + std::to_string(c.value));
    // Machine writes all eight parameters, so each case has exactly one implausible value.
    TComp& m = Machine("M" + std::to_string(c.param));
    m.PutPar(c.param, c.value);
    const AsMotorData d = AsMotorParams(m);
    EXPECT_EQ(d.message, c.message);
    if (c.field != nullptr) {
      EXPECT_FLOAT_EQ(d.*c.field, c.expected);
    }
  }
}

// The efficiency rule with the rated slip replaced first: eff 0.99 with sn 0.05 becomes
// 0.94; a slip of 0.2 is replaced by 0.01, and 0.99 then by 0.98.
TEST_F(AsynchronousMachineTest, EfficiencyIsLimitedByTheRatedSlip) {
  TComp& m = Machine();
  m.PutPar(5, 0.99f);
  m.PutPar(3, 0.05f);
  AsMotorData d = AsMotorParams(m);
  EXPECT_FLOAT_EQ(d.eff, 0.94f);
  EXPECT_EQ(d.message, " wrong eff ");
  m.PutPar(3, 0.2f);
  d = AsMotorParams(m);
  EXPECT_FLOAT_EQ(d.eff, 0.98f);
  // The messages are joined in the order of the checks, slip before efficiency. Their own blanks
  // separate them, so the double space is part of the expected text. With the raw slip of 0.2 the
  // limit would have been 0.79, not 0.98.
  EXPECT_EQ(d.message, " wrong slip  wrong eff ");
}

TEST_F(AsynchronousMachineTest, UnreachableLockedRotorCurrentKeepsTheLowestReactanceAndWarns) {
  TComp& m = Machine();
  // Even with no leakage reactance the winding resistances limit the current, so a thousand times
  // rated cannot be reached.
  m.PutPar(6, 1000.0f);
  const AsMotorData d = AsMotorParams(m);
  EXPECT_FALSE(d.fitted);
  EXPECT_NEAR(d.circuit.X1, 0.0f, 1e-5f * d.circuit.Xm);
  // The rated point still holds.
  const auto [is, ir] = Currents(Of(d), sn, Vph());
  EXPECT_NEAR(std::abs(is), RatedCurrent(), 1e-3 * RatedCurrent());
  (void)ir;
  // No network is built in this test, so the warning has to come from the parameter calculation
  // itself.
  EXPECT_EQ(diagram.Warnings().Get(WarningKind::EquivalentCircuit), "M1");
}

TEST_F(AsynchronousMachineTest, IecMotorImpedanceMatchesTheHandValue) {
  // |ZM| = UrM^2 / (ILR/IrM * SrM), SrM = PrM / (eff pf); RM/XM 0.42 at low voltage.
  const double z = Vn * Vn * eff * pf / (IsIn * Pn);
  const double xm = z / std::sqrt(1.0 + 0.42 * 0.42);
  EXPECT_LT(
      RelDiff(ToCx(AsIecMotorImpedance(static_cast<float>(Vn), static_cast<float>(Pn), 2.0f, static_cast<float>(Vph()),
                                       static_cast<float>(IsIn), static_cast<float>(eff), static_cast<float>(pf))),
              Cx{0.42 * xm, xm}),
      1e-6);

  // The ratio by voltage and power per pole pair.
  struct Case {
    float vn, pn, m, ratio;
  };
  // At 6 kV, 2 MW over 2 pole pairs is 1 MW per pair and still gets 0.1, while 4 pairs give 0.5 MW
  // and 0.15. Exactly 1000 V counts as low voltage.
  const Case cases[] = {{6000.0f, 2e6f, 1.0f, 0.1f}, {6000.0f, 2e6f, 2.0f, 0.1f},  {6000.0f, 2e6f, 4.0f, 0.15f},
                        {6000.0f, 2e6f, 0.5f, 0.1f}, {1000.0f, 2e6f, 1.0f, 0.42f}, {0.5f, 2e6f, 1.0f, 0.42f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.vn) + " V, m " + std::to_string(c.m));
    const TComplex zm = AsIecMotorImpedance(c.vn, c.pn, c.m, 3464.1f, 5.0f, 0.95f, 0.9f);
    EXPECT_FLOAT_EQ(zm.re / zm.im, c.ratio);
  }
}

TEST_F(AsynchronousMachineTest, EquationsChooseTheImpedanceByModeAndNetwork) {
  TComp& m = Machine();
  const AsMotorData d = AsMotorParams(m);
  const Cx z1{d.circuit.Rs, d.circuit.X1}, zm{0.0, d.circuit.Xm};
  const AsSlipResult slip = AsMotorSlip({d.circuit.Rs, d.circuit.X1}, {d.circuit.Rr, d.circuit.X2},
                                        {0.0f, d.circuit.Xm}, static_cast<float>(sn), d.P, d.Vph);
  // Rr + RL equals Rr / s, so this is the rotor branch at the operating slip.
  const Cx rotor{d.circuit.Rr + slip.RL, d.circuit.X2};
  const Cx operating = z1 + zm * rotor / (zm + rotor);
  // Rs is the only resistance in this impedance; the rotor enters through X2 in parallel with Xm,
  // without Rr.
  const Cx locked{d.circuit.Rs, d.circuit.X1 + d.circuit.X2 * d.circuit.Xm / (d.circuit.X2 + d.circuit.Xm)};
  const Cx iec = ToCx(AsIecMotorImpedance(static_cast<float>(Vn), d.Pn, 2.0f, d.Vph, d.IsIn, d.eff, d.pf));

  struct Case {
    int mode, selector, command;
    Cx h, f;
  };
  const int seq = CommandCodes::SequenceImpedances, fault = CommandCodes::ThreePhaseFault;
  const Case cases[] = {
      {SolveModes::Plain, 0, 0, operating, 1.0},
      {SolveModes::LoadFlow, 1, 0, z1 + zm, 1.0},
      {SolveModes::Plain, 2, 0, -1.0, 0.0},
      {SolveModes::Iec60909, 0, fault, iec, 1.0},
      {SolveModes::Iec60909EarthFaults, 4, fault, iec, 1.0},
      {SolveModes::Iec60909, 3, seq, operating, 1.0},
      {SolveModes::Iec60909, 4, seq, {1e6, 1e6}, 1.0},
      {SolveModes::Iec60909, 0, seq, locked, 1.0},
      {SolveModes::RepeatedFault, 0, fault, locked, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.selector) + "/" + std::to_string(c.command));
    diagram.Calculation().commandCode = c.command;
    const TNetSystem s = Build(3, c.mode, c.selector);
    EXPECT_LT(RelDiff(-ToCx(At(s, 2, 2)), c.h), 1e-5);
    EXPECT_EQ(ToCx(At(s, 2, 1)), c.f);
    EXPECT_EQ(ToCx(At(s, 2, 3)), -c.f);
    EXPECT_EQ(ToCx(At(s, 1, 2)), 1.0);
    EXPECT_EQ(ToCx(At(s, 3, 3)), 1.0);
  }
  // The IEC impedance is kept for the breaking current.
  EXPECT_LT(RelDiff(Cx{m.Results().GetZpar()[0], m.Results().GetZpar()[1]}, iec), 1e-6);
}

TEST_F(AsynchronousMachineTest, MotorAtRatedVoltageAndPowerDrawsRatedCurrentInTheNetwork) {
  TComp& feeder = Place("feeder_d_img", "F1", {1, 4, 5});
  SetParams(feeder, {{1, static_cast<float>(Vn)}, {2, 0.0f}, {3, 0.0f}});
  TComp& m = Machine();
  // The two components share only node 1, and 5 is the highest number used by either.
  ASSERT_TRUE(Solve(5, SolveModes::LoadFlow).solved);
  EXPECT_TRUE(diagram.Calculation().messages.empty());
  const Cx i = Var(m, 3);
  EXPECT_NEAR(std::abs(i), RatedCurrent(), 2e-4 * RatedCurrent());
  // Electric input is 100000 / 0.94, about 106.4 kW, and the reactive power at pf 0.88 about 57.4
  // kvar.
  const double input = Pn / eff;
  EXPECT_NEAR(m.Results().GetVar(5), input, 2e-4 * input);
  EXPECT_NEAR(m.Results().GetVar(6), input * std::tan(std::acos(pf)), 1e-3 * input);
  // Pin currents count out of the component, while variable 3 counts into the machine, so the
  // signs differ here and agree at the feeder.
  EXPECT_LT(RelDiff(ToCx(m.GetCurrOut(1)), -i), 1e-6);
  EXPECT_LT(RelDiff(ToCx(feeder.GetCurrOut(1)), i), 1e-5);
}

TEST_F(AsynchronousMachineTest, EquationMessagesNameTheMachine) {
  TComp& m = Machine();
  m.PutPar(3, 0.3f);
  m.PutPar(7, static_cast<float>(50 * Pn));
  (void)Build(3, SolveModes::Plain);
  // Two faulty inputs give two separate messages: the replaced slip from the parameter check, then
  // the power that has no solution. The size is asserted first because the next lines index the
  // list.
  ASSERT_EQ(diagram.Calculation().messages.size(), 2u);
  EXPECT_EQ(diagram.Calculation().messages[0], "Asynchr. motor M1:  wrong slip ");
  EXPECT_EQ(diagram.Calculation().messages[1], "Asynchr. motor M1: no solution for power");
}

TEST_F(AsynchronousMachineTest, ValuesThatAreNotNumbersAreReplacedLikeImplausibleOnes) {
  TComp& m = Machine();
  // Comparisons with NaN are false, so a plain "below the limit" test would let it through.
  // Parameter 2 keeps its value, which is why no Pn message is expected.
  for (int param : {1, 3, 4, 5, 6, 7}) m.PutPar(param, std::nanf(""));
  const AsMotorData d = AsMotorParams(m);
  EXPECT_EQ(d.message, " too small Vn  wrong slip  wrong eff   wrong pf  wrong IsIn ");
  EXPECT_FLOAT_EQ(d.P, 1e-6f);
  for (float v : {d.circuit.Rs, d.circuit.X1, d.circuit.Rr, d.circuit.Xm}) EXPECT_TRUE(std::isfinite(v));
}

TEST_F(AsynchronousMachineTest, DegenerateCircuitsGiveDefinedResults) {
  // At slip 0 the rotor branch is open.
  const AsCurrents open = AsMachineCurrents({0.1f, 0.5f}, {0.05f, 0.5f}, {0.0f, 20.0f}, 0.0f, {230.0f, 0.0f});
  EXPECT_EQ(open.Ir, TComplex{});
  EXPECT_LT(RelDiff(ToCx(open.Is), 230.0 / Cx{0.1, 20.5}), 1e-6);
  // A circuit whose stator and magnetizing branch cancel has no power quadratic.
  const AsSlipResult none = AsMotorSlip({0.0f, -20.0f}, {0.05f, 0.5f}, {0.0f, 20.0f}, 0.02f, 1000.0f, 230.0f);
  EXPECT_EQ(none.status, 1);
  EXPECT_FLOAT_EQ(none.RL, 1.0f);
}

TEST_F(AsynchronousMachineTest, MachineOffTheNetworkCarriesNoCurrent) {
  Machine("M1", {1, 2, 0});  // star point on ground: not a node of its own
  const TNetSystem s = Build(2, SolveModes::Plain);
  // A lone 1 on the diagonal keeps the matrix solvable for the unused current unknown, and the
  // zeros beside it keep node 1 unaffected.
  EXPECT_EQ(At(s, 2, 2), (TComplex{1.0f, 0.0f}));
  EXPECT_EQ(At(s, 2, 1), TComplex{});
  EXPECT_EQ(At(s, 1, 2), TComplex{});
}

}  // namespace
}  // namespace netprot
