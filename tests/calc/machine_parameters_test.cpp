/*
 * Checks the path from a machine's entered data to its winding model. A diagram component's
 * parameters are ordered and corrected into a MachineParameterSet, with warnings collected on the
 * diagram, and CalcPhysPar then turns that record into the inductances and resistances of a
 * PhysicalParameterSet. The fits are judged by rebuilding the reactance over s from the fitted
 * windings and comparing it with the standard-data form. Further tests cover the angle helper, the
 * fallback from the iterative to the direct fit, and the bounds of the array helpers.
 */
#include "calc/machine_parameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../solver/solver_fixture.h"
#include "model/results/warning_lists.h"
#include "solver/machine_reactances.h"

namespace netprot {
namespace {

using S = MachineParameterSet;
using P = PhysicalParameterSet;

// Parameter numbers used below, for motors and generators alike: 2 is Rs, 3, 5 and 6 are X, X' and
// X", 7 and 8 are T'd and T"d, 11 and 12 are X'q and X"q, 13 and 14 are T'q and T"q. For
// generators, 19 is the number of parallel units.
class MachineParametersTest : public ::testing::Test, public testing::DiagramSketch {
 protected:
  // Parameters not listed keep whatever NewComp gave them, so a test must list each one its result
  // depends on.
  TComp& Make(std::string_view image, std::string name, std::initializer_list<std::pair<int, float>> values) {
    TComp& c = *diagram.NewComp(Type(image), {});
    for (const auto& [i, v] : values) c.PutPar(i, v);
    return Named(c, std::move(name));
  }
  TComp& Motor(std::string name, std::initializer_list<std::pair<int, float>> values) {
    return Make("Moto_d_img", std::move(name), values);
  }
  TComp& Generator(std::string name, std::initializer_list<std::pair<int, float>> values) {
    return Make("Gener_d_img", std::move(name), values);
  }
  // A list gathers names, joined by commas, across all calls within one test, so later
  // expectations include machines reported earlier.
  const std::string& List(WarningKind kind) const { return diagram.Warnings().Get(kind); }
};

// A reactance that does not exceed the one below it becomes 1.5 times that one, working upwards
// from X": 0.1 gives X' = 0.15, and that gives X = 0.225.
TEST_F(MachineParametersTest, MotorReactancesAreForcedIntoIncreasingOrder) {
  TComp& m = Motor("M1", {{3, 0.1f}, {5, 0.1f}, {6, 0.1f}});
  const DAxisReactances r = OrderReactances(m);
  EXPECT_FLOAT_EQ(r.Xst, 0.1f);
  EXPECT_FLOAT_EQ(r.Xt, 0.15f);
  EXPECT_FLOAT_EQ(r.X, 0.225f);
  EXPECT_EQ(List(WarningKind::MachineReactances), "M1");

  // Here the order of X and X' is right but X" is zero, so X" is raised to a tiny positive floor
  // and the motor is still reported.
  TComp& tiny = Motor("M2", {{3, 2.0f}, {5, 0.5f}, {6, 0.0f}});
  EXPECT_FLOAT_EQ(OrderReactances(tiny).Xst, 314.159f * 1e-6f);
  TComp& fine = Motor("M3", {{3, 2.0f}, {5, 0.5f}, {6, 0.2f}});
  const DAxisReactances ok = OrderReactances(fine);
  EXPECT_FLOAT_EQ(ok.X, 2.0f);
  EXPECT_EQ(List(WarningKind::MachineReactances), "M1,M2");
}

TEST_F(MachineParametersTest, GeneratorReactancesArePerUnitOfItsParallelUnits) {
  TComp& g = Generator("G1", {{3, 2.0f}, {5, 0.2f}, {6, 0.1f}, {19, 4.0f}});
  const DAxisReactances r = OrderParallelReactances(g);
  EXPECT_FLOAT_EQ(r.X, 0.5f);
  EXPECT_FLOAT_EQ(r.Xt, 0.05f);
  EXPECT_FLOAT_EQ(r.Xst, 0.025f);
  EXPECT_TRUE(List(WarningKind::MachineReactances).empty());

  // A negative X" becomes exactly zero for a generator, not the small floor a motor gets, so later
  // steps must cope with a zero reactance.
  TComp& negative = Generator("G2", {{3, 2.0f}, {5, 0.2f}, {6, -0.1f}});
  EXPECT_EQ(OrderParallelReactances(negative).Xst, 0.0f);
  EXPECT_EQ(List(WarningKind::MachineReactances), "G2");
}

// Resistance and reactances are divided by the 4 units (Rs 0.04 to 0.01, X'q 0.4 to 0.1), but time
// constants are not, since paralleling equal units leaves L/R unchanged.
TEST_F(MachineParametersTest, GeneratorRecordKeepsTimeConstantsOfOneUnitAndItsLineVoltage) {
  TComp& g = Generator("G1", {{2, 0.04f},
                              {3, 2.0f},
                              {5, 0.2f},
                              {6, 0.1f},
                              {7, 1.2f},
                              {8, 0.04f},
                              {11, 0.4f},
                              {12, 0.08f},
                              {13, 0.5f},
                              {14, 0.05f},
                              {19, 4.0f}});
  // The result variables hold a phase voltage as real and imaginary parts. Its magnitude 3000 *
  // sqrt(2) is multiplied by sqrt(3) for the record, and the equal and opposite parts give -45
  // degrees.
  g.Results().PutVar(1, "test", 3000.0f);
  g.Results().PutVar(2, "test", -3000.0f);
  MachineParameterSet set;
  GeneratorSet(g, false, set);
  EXPECT_FLOAT_EQ(set.Get(S::kConstant), 0.3f);
  EXPECT_FLOAT_EQ(set.Get(S::kRs), 0.01f);
  EXPECT_FLOAT_EQ(set.Get(S::kXd), 0.5f);
  EXPECT_FLOAT_EQ(set.Get(S::kTdTransient), 1.2f);
  EXPECT_FLOAT_EQ(set.Get(S::kTdSubtransient), 0.04f);
  EXPECT_FLOAT_EQ(set.Get(S::kXqTransient), 0.1f);
  EXPECT_FLOAT_EQ(set.Get(S::kXqSubtransient), 0.02f);
  EXPECT_FLOAT_EQ(set.Get(S::kTqTransient), 0.5f);
  EXPECT_FLOAT_EQ(set.Get(S::kTqSubtransient), 0.05f);
  EXPECT_NEAR(set.Get(S::kVoltage), 1.7320508 * 3000.0 * std::sqrt(2.0), 0.01);
  EXPECT_FLOAT_EQ(set.Get(S::kAngle), -45.0f);
  EXPECT_EQ(set.Get(6), 0.0f);
  EXPECT_TRUE(diagram.Warnings().Empty());

  // From the kept operating point instead.
  g.Results().GetpVarNM()->Putval(1, 0.0f);
  g.Results().GetpVarNM()->Putval(2, 100.0f);
  GeneratorSet(g, true, set);
  EXPECT_NEAR(set.Get(S::kVoltage), 173.20508f, 1e-3);
  EXPECT_FLOAT_EQ(set.Get(S::kAngle), 90.0f);
}

TEST_F(MachineParametersTest, GeneratorTimeConstantDefaultsAreReportedBeforeQAxisCorrections) {
  // T' = 0 and T" not given; the q values are wrong as well.
  TComp& g = Generator("G1", {{3, 2.0f}, {5, 0.2f}, {6, 0.1f}, {7, 0.0f}, {8, 0.0f}, {11, 5.0f}});
  // X'q = 5 is not below X = 2 and is halved from X to 1.0, yet only the d-axis list names G1: the
  // q-axis correction goes unreported here.
  MachineParameterSet set;
  GeneratorSet(g, false, set);
  EXPECT_FLOAT_EQ(set.Get(S::kTdTransient), 0.02f);
  EXPECT_FLOAT_EQ(set.Get(S::kTdSubtransient), 0.01f);
  EXPECT_FLOAT_EQ(set.Get(S::kXqTransient), 1.0f);
  EXPECT_EQ(List(WarningKind::DAxisTimeConstants), "G1");
  EXPECT_TRUE(List(WarningKind::QAxisReactances).empty());
  EXPECT_TRUE(List(WarningKind::QAxisTimeConstants).empty());

  struct Case {
    const char* name;
    float t2;  // parameter 8
    float expected;
    bool listed;
  };
  // T" equal to T' = 0.5 is replaced by half of T', a smaller positive T" is kept, and a negative
  // one takes the fixed 0.01 rather than half of T'.
  const Case cases[] = {{"G2", 0.5f, 0.25f, true}, {"G3", 0.05f, 0.05f, false}, {"G4", -1.0f, 0.01f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TComp& h = Generator(
        c.name,
        {{3, 2.0f}, {5, 0.2f}, {6, 0.1f}, {7, 0.5f}, {8, c.t2}, {11, 0.4f}, {12, 0.2f}, {13, 0.3f}, {14, 0.1f}});
    GeneratorSet(h, false, set);
    EXPECT_FLOAT_EQ(set.Get(S::kTdSubtransient), c.expected);
    // Searches for the name instead of comparing the whole list, because G1 and earlier cases are
    // already in it.
    EXPECT_EQ(List(WarningKind::DAxisTimeConstants).find(c.name) != std::string::npos, c.listed);
  }

  // With a sound d axis the q-axis report does appear: T'q = 0 takes T'd = 0.5, and T"q = 0
  // becomes half of that.
  TComp& q = Generator(
      "G5", {{3, 2.0f}, {5, 0.2f}, {6, 0.1f}, {7, 0.5f}, {8, 0.05f}, {11, 0.4f}, {12, 0.2f}, {13, 0.0f}, {14, 0.0f}});
  GeneratorSet(q, false, set);
  EXPECT_FLOAT_EQ(set.Get(S::kTqTransient), 0.5f);
  EXPECT_FLOAT_EQ(set.Get(S::kTqSubtransient), 0.25f);
  EXPECT_EQ(List(WarningKind::QAxisTimeConstants), "G5");
}

TEST_F(MachineParametersTest, MotorRecordAndItsQAxisReports) {
  TComp& m = Motor("M1", {{2, 0.0f},
                          {3, 2.0f},
                          {5, 0.5f},
                          {6, 0.1f},
                          {7, 0.005f},
                          {8, 0.0f},
                          {11, 0.3f},
                          {12, 0.1f},
                          {13, 0.0f},
                          {14, 0.05f}});
  m.Results().PutVar(1, "test", -6000.0f);
  m.Results().PutVar(2, "test", 0.0f);
  MachineParameterSet set;
  // The motor's corrections build on each other: T'd = 0.005 is raised to 0.01, and T'q then takes
  // this corrected value, not the entered one. A zero Rs becomes 0.0001.
  SynchMachineSet(m, false, set);
  EXPECT_FLOAT_EQ(set.Get(S::kRs), 0.0001f);
  EXPECT_FLOAT_EQ(set.Get(S::kTdTransient), 0.01f);
  EXPECT_FLOAT_EQ(set.Get(S::kTdSubtransient), 0.005f);
  EXPECT_FLOAT_EQ(set.Get(S::kVoltage), 6000.0f);  // |E| as it is
  EXPECT_FLOAT_EQ(set.Get(S::kAngle), 180.0f);
  // T'q = 0 takes T'd; T"q = 0.05 is not below it and becomes half of it.
  EXPECT_FLOAT_EQ(set.Get(S::kTqTransient), 0.01f);
  EXPECT_FLOAT_EQ(set.Get(S::kTqSubtransient), 0.005f);
  EXPECT_EQ(List(WarningKind::QAxisTimeConstantsTq), "M1");
  EXPECT_TRUE(List(WarningKind::QAxisReactances).empty());
  // Time constants of the d axis are corrected without a report.
  EXPECT_TRUE(List(WarningKind::DAxisTimeConstants).empty());

  // X"q equal to X'q = 0.3 is halved to 0.15 and reported as a reactance fault. The time-constant
  // list still holds only M1.
  TComp& both = Motor("M2", {{3, 2.0f}, {5, 0.5f}, {6, 0.1f}, {7, 1.0f}, {8, 0.05f}, {11, 0.3f}, {12, 0.3f}});
  SynchMachineSet(both, false, set);
  EXPECT_FLOAT_EQ(set.Get(S::kXqSubtransient), 0.15f);
  EXPECT_EQ(List(WarningKind::QAxisReactances), "M2");
  EXPECT_EQ(List(WarningKind::QAxisTimeConstantsTq), "M1");
}

// The imaginary part comes first, as with atan2. The zero vector gives 0, and the negative real
// axis gives +180, not -180.
TEST(AngleDeg, QuadrantsAndAxes) {
  struct Case {
    float im, re, degrees;
  };
  const Case cases[] = {{-1, 0, -90}, {1, 0, 90}, {0, 0, 0},    {1, -1, 135}, {-1, -1, -135},
                        {0, -1, 180}, {1, 1, 45}, {-1, 1, -45}, {0, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.im) + " " + std::to_string(c.re));
    EXPECT_NEAR(AngleDeg(c.im, c.re), c.degrees, 1e-4);
  }
}

// The operational reactance of a fitted axis, X(s) = w (L - 1.5 s m' (R + s Lr)^-1 m),
// against the two-time-constant form of the standard data.
double FittedReactance(const AxisData& a, const AxisFit& f, double omega, double s) {
  // Solves the symmetric 2x2 system (R + s Lr) x = m by Cramer's rule. The two rotor circuits
  // share only the mutual inductance L12, so the off-diagonal terms carry no resistance.
  const double a11 = a.R1 + s * f.L11, a12 = s * f.L12, a22 = a.R2 + s * f.L22;
  const double det = a11 * a22 - a12 * a12;
  const double x1 = (a22 * f.M1 - a12 * f.M2) / det, x2 = (-a12 * f.M1 + a11 * f.M2) / det;
  return omega * (a.X / omega - 1.5 * s * (f.M1 * x1 + f.M2 * x2));
}
double StandardReactance(const AxisData& a, double s) {
  // At s = 0 only 1/X remains. For very large s the terms telescope to 1/X", so the curve runs
  // from the synchronous to the subtransient reactance.
  const double inverse = 1.0 / a.X + (1.0 / a.Xt - 1.0 / a.X) * s * a.Tt / (1.0 + s * a.Tt) +
                         (1.0 / a.Xst - 1.0 / a.Xt) * s * a.Tst / (1.0 + s * a.Tst);
  return 1.0 / inverse;
}
void ExpectReproduces(const AxisData& a, const AxisFit& f, double omega) {
  // The sample points lie around both corner frequencies, and 1e6 stands for the subtransient
  // limit. For T' = 1 and T" = 0.05 they are 0.1, 1, 20, 200 and 1e6.
  for (double s : {0.1 / a.Tt, 1.0 / a.Tt, 1.0 / a.Tst, 10.0 / a.Tst, 1e6}) {
    SCOPED_TRACE(s);
    const double expected = StandardReactance(a, s);
    EXPECT_NEAR(FittedReactance(a, f, omega, s), expected, 2e-3 * expected);
  }
}

TEST(MachineFit, BothAxesReproduceTheStandardReactancesAndTimeConstants) {
  MachineParameterSet set;
  // The position in this array is the record's slot number less one, so the order matters: X, X'
  // and X" of the d axis are slots 3 to 5, and the q-axis values are slots 11 to 14.
  const float values[] = {0.3f, 0.01f, 2.0f, 0.3f, 0.2f, 0.0f, 1.0f, 0.05f, 0.0f, 0.0f, 0.5f, 0.25f, 0.4f, 0.03f};
  for (int i = 1; i <= 14; ++i) set.Put(i, values[i - 1]);
  PhysicalParameterSet phys;
  const double omega = 6.2831853 * 50.0;
  CalcPhysPar(set, phys, 50.0f);

  EXPECT_FLOAT_EQ(phys.Get(P::kOmega), static_cast<float>(omega));
  EXPECT_FLOAT_EQ(phys.Get(P::kLd), static_cast<float>(2.0 / omega));
  EXPECT_FLOAT_EQ(phys.Get(P::kRs), 0.01f);
  EXPECT_EQ(phys.Get(P::kRf), 0.3f);
  EXPECT_EQ(phys.Get(P::kRD), 0.1f);
  EXPECT_EQ(phys.Get(P::kRQ1), 0.2f);
  EXPECT_EQ(phys.Get(P::kRQ2), 0.1f);
  EXPECT_EQ(phys.Get(P::kPhaseVoltage), 0.0f);

  {
    SCOPED_TRACE("d axis");
    // The rotor resistances 0.3 and 0.1 repeat the Rf and RD checked above. The fit depends on
    // them, so a change to one needs the same change in the other.
    const AxisData d{0.3f, 0.1f, 2.0f, 0.3f, 0.2f, 1.0f, 0.05f};
    ExpectReproduces(d, {phys.Get(P::kLf), phys.Get(P::kLD), phys.Get(P::kMfD), phys.Get(P::kMf), phys.Get(P::kMD)},
                     omega);
    EXPECT_FLOAT_EQ(phys.Get(P::kMf), phys.Get(P::kMD));  // the iterative fit couples both alike
  }
  {
    SCOPED_TRACE("q axis, with Xd as its synchronous reactance");
    const AxisData q{0.2f, 0.1f, 2.0f, 0.5f, 0.25f, 0.4f, 0.03f};
    ExpectReproduces(
        q, {phys.Get(P::kLQ1), phys.Get(P::kLQ2), phys.Get(P::kMQ12), phys.Get(P::kMQ1), phys.Get(P::kMQ2)}, omega);
  }
}

TEST(MachineFit, IterativeFitOfOneAxisAtSixtyHertz) {
  const AxisData a{0.3f, 0.1f, 1.8f, 0.25f, 0.15f, 0.8f, 0.03f};
  AxisFit f;
  ASSERT_TRUE(FitAxisIterative(a, 60.0f, f));
  ExpectReproduces(a, f, 6.2831853 * 60.0);
  // The same data with R1 lowered to equal R2: the iterative fit returns false, so callers must
  // check its result before using the windings.
  EXPECT_FALSE(FitAxisIterative({0.1f, 0.1f, 1.8f, 0.25f, 0.15f, 0.8f, 0.03f}, 60.0f, f));
}

TEST(MachineFit, EqualTimeConstantsFallBackToTheDirectFit) {
  const AxisData a{0.3f, 0.1f, 2.0f, 0.3f, 0.2f, 0.1f, 0.1f};
  AxisFit f;
  EXPECT_FALSE(FitAxisIterative(a, 50.0f, f));

  // The q axis gets distinct time constants, so only the d axis needs the fallback.
  MachineParameterSet set;
  set.Put(S::kXd, 2.0f);
  set.Put(S::kXdTransient, 0.3f);
  set.Put(S::kXdSubtransient, 0.2f);
  set.Put(S::kTdTransient, 0.1f);
  set.Put(S::kTdSubtransient, 0.1f);
  set.Put(S::kXqTransient, 0.5f);
  set.Put(S::kXqSubtransient, 0.25f);
  set.Put(S::kTqTransient, 0.4f);
  set.Put(S::kTqSubtransient, 0.03f);
  PhysicalParameterSet phys;
  std::vector<std::string> messages;
  CalcPhysPar(set, phys, 50.0f, [&](std::string_view m) { messages.emplace_back(m); });
  EXPECT_TRUE(messages.empty());
  EXPECT_GT(phys.Get(P::kMf), 0.0f);
  // The damper coupling of 0.5 marks the direct fit; the iterative fit would have made both
  // couplings equal.
  EXPECT_FLOAT_EQ(phys.Get(P::kMD), 0.5f * phys.Get(P::kMf));
  const AxisFit direct = FitAxisDirect(a, 50.0f, 0.5f);
  EXPECT_FLOAT_EQ(phys.Get(P::kLf), direct.L11);
  EXPECT_FLOAT_EQ(phys.Get(P::kLD), direct.L22);
  EXPECT_FLOAT_EQ(phys.Get(P::kMfD), direct.L12);
}

TEST(MachineFit, DirectFitReportsImplausibleDataAndGoesOn) {
  // A negative transient time constant leaves no positive square for Mf.
  std::vector<std::string> messages;
  const AxisFit f = FitAxisDirect({0.3f, 0.1f, 2.0f, 0.3f, 0.2f, -1.0f, 0.05f}, 50.0f, 0.5f,
                                  [&](std::string_view m) { messages.emplace_back(m); });
  // More messages may follow the first, so only that one is fixed. Mf falls back to 0.001, and the
  // damper coupling is still 0.5 times it.
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages[0], "not reasonable Mf**2");
  EXPECT_FLOAT_EQ(f.M1, 0.001f);
  EXPECT_FLOAT_EQ(f.M2, 0.0005f);

  // Damper coupling such that the determinant vanishes: k^2 = R2 / R1.
  messages.clear();
  // With k = 0.5, k^2 = 0.25 equals 0.1 / 0.4.
  const AxisFit zero = FitAxisDirect({0.4f, 0.1f, 2.0f, 0.3f, 0.2f, 1.0f, 0.05f}, 50.0f, 0.5f,
                                     [&](std::string_view m) { messages.emplace_back(m); });
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "zero determinant");
  // The substitute inductances keep the rotor matrix invertible: 2 * 2 - 1.8^2 = 0.76, times M1
  // squared.
  EXPECT_FLOAT_EQ(zero.L11, 2.0f * zero.M1);
  EXPECT_FLOAT_EQ(zero.L22, 2.0f * zero.M1);
  EXPECT_FLOAT_EQ(zero.L12, 1.8f * zero.M1);
}

TEST_F(MachineParametersTest, GeneratorWithoutReactancesStillGetsFiniteWindings) {
  TComp& g = Generator("G1", {{3, 0.0f}, {5, 0.0f}, {6, 0.0f}, {7, 1.0f}, {8, 0.05f}});
  MachineParameterSet set;
  GeneratorSet(g, false, set);
  EXPECT_EQ(set.Get(S::kXdSubtransient), 0.0f);
  PhysicalParameterSet phys;
  // A frequency of zero must also leave omega positive, because inductances are reactances divided
  // by omega.
  for (float f : {50.0f, 0.0f}) {
    SCOPED_TRACE(f);
    CalcPhysPar(set, phys, f);
    for (int i = 1; i <= P::kCount; ++i) EXPECT_TRUE(std::isfinite(phys.Get(i))) << i;
    EXPECT_GT(phys.Get(P::kOmega), 0.0f);
  }
}

// Record indices run from 1 to n. Writes outside that range are dropped and reads give zeros, even
// where the vector itself is longer than n, as in the calls with n = 2 and n = 1.
TEST(MachineArrays, FourValueRecordsAndRealSystems) {
  std::vector<Vec4> rotor(3);
  PutVec4(2, 3, rotor, {1.0f, 2.0f, 3.0f, 4.0f});
  PutVec4(0, 3, rotor, {9.0f, 9.0f, 9.0f, 9.0f});
  PutVec4(4, 3, rotor, {9.0f, 9.0f, 9.0f, 9.0f});
  PutVec4(3, 2, rotor, {9.0f, 9.0f, 9.0f, 9.0f});  // beyond n
  EXPECT_EQ(GetVec4(2, 3, rotor), (Vec4{1.0f, 2.0f, 3.0f, 4.0f}));
  EXPECT_EQ(GetVec4(1, 3, rotor), Vec4{});
  EXPECT_EQ(GetVec4(3, 3, rotor), Vec4{});
  EXPECT_EQ(GetVec4(4, 3, rotor), Vec4{});
  EXPECT_EQ(GetVec4(2, 1, rotor), Vec4{});

  TRealSystem system = AllocMatrixSet(3);
  ASSERT_EQ(system.matrix.size(), 9u);
  system.matrix[4] = 5.0f;
  system.rhs[1] = 2.0f;
  system.pivotRows[2] = 7;
  // Clearing zeroes the matrix, right-hand side and pivot rows but keeps their sizes, so the
  // system can be filled again; freeing empties the storage.
  ZeroMatrixSet(system);
  EXPECT_EQ(system.matrix[4], 0.0f);
  EXPECT_EQ(system.rhs[1], 0.0f);
  EXPECT_EQ(system.pivotRows[2], 0);
  FreeMatrixSet(system);
  EXPECT_TRUE(system.matrix.empty());
  EXPECT_TRUE(AllocMatrixSet(0).rhs.empty());
  ZeroMatrixSet(system);  // nothing to clear
}

}  // namespace
}  // namespace netprot
