// The load flow and the solution with given generator output voltages on small drawn
// networks, against the two-bus values worked by hand: a 20 kV feeder, a line of X = 0.4
// ohm and 50 MW at the far bus (sin d = P X / U^2 = 0.05).

#include "calc/load_flow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "load_flow_fixture.h"
#include "model/kinds/connectors.h"
#include "model/kinds/loads.h"
#include "model/kinds/sources.h"
#include "solver/equation_args.h"

namespace netprot {
namespace {

using testing::Cx;
using testing::Degrees;
using testing::ExpectRelative;
using testing::RadialNetwork;
using testing::VarCx;

TEST(LoadFlow, LoadReachesItsPowerOverALine) {
  RadialNetwork net;
  TComp& load = net.Load("L", 224, 50e6, 1.0);
  const OperatingPointRun run = RunLoadFlow(net.diagram, SolveModes::LoadFlow);
  ASSERT_TRUE(run.Succeeded());
  const Cx v = VarCx(load, 1);
  ExpectRelative(std::abs(v) * std::numbers::sqrt3, 19974.92, 1e-4, "|V2| phase to phase");
  ExpectRelative(std::abs(v), 11532.6, 1e-4, "|V2| phase");
  ExpectRelative(Degrees(v), -2.8696, 1e-4, "angle of V2");
  ExpectRelative(std::abs(VarCx(load, 3)), 1445.19, 1e-4, "|I|");
  ExpectRelative(load.Results().GetVar(LoadVar::Ptot), 50e6, 1e-4, "P of the load");
  EXPECT_NEAR(load.Results().GetVar(LoadVar::Q), 0.0, 50e6 * 1e-4);
}

TEST(LoadFlow, GeneratorHoldsItsPowerAndVoltage) {
  RadialNetwork net;
  TComp& generator = net.Generator("G", 224, 50e6, 20000.0);
  const OperatingPointRun run = RunLoadFlow(net.diagram, SolveModes::LoadFlow);
  ASSERT_TRUE(run.Succeeded());
  const Cx v = VarCx(generator, 3);
  ExpectRelative(std::abs(v) * std::numbers::sqrt3, 20000.0, 1e-4, "|V| of the generator");
  ExpectRelative(Degrees(v), 2.8660, 1e-4, "angle of the generator's terminal");
  ExpectRelative(generator.Results().GetVar(GeneratorVar::P), 50e6, 1e-4, "P of the generator");
  // 1.2508 MVAr, exactly U^2 (1 - cos d) / X = 1.250782 MVAr. Q is a small difference of
  // large products: a single-precision |V| (1e-7 of 20 kV) moves it by about 1e-4.
  ExpectRelative(generator.Results().GetVar(GeneratorVar::Q), 1.250782e6, 1e-4, "Q of the generator");
  ExpectRelative(net.feeder->Results().GetVar(FeederVar::P), -50e6, 1e-4, "P of the feeder");
}

TEST(LoadFlow, MessagesOfRunsThatCannotSucceed) {
  struct Row {
    const char* name;
    void (*build)(RadialNetwork&);
    const char* message;
    bool started;
  };
  const Row rows[] = {
      {"no feeder",
       [](RadialNetwork& n) {
         n.Generator("G", 160, 10e6, 20000.0);
         n.Load("L", 224, 5e6, 0.9);
       },
       kNoSlackBus, false},
      {"generator without power",
       [](RadialNetwork& n) {
         n.Generator("G", 160, 0.0, 20000.0);
         n.Load("L", 224, 5e6, 0.9);
       },
       kNonpositivePowers, true},
      {"power factor above 1", [](RadialNetwork& n) { n.Load("L", 224, 5e6, 1.2); }, kNotReasonableLoad, true},
      {"load beyond the line's limit", [](RadialNetwork& n) { n.Load("L", 224, 1000e6, 1.0); }, kLoadFlowNotConverged,
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RadialNetwork net(0.4, 20000.0, std::string(row.name) != "no feeder");
    row.build(net);
    const OperatingPointRun run = RunLoadFlow(net.diagram, SolveModes::LoadFlow);
    EXPECT_TRUE(net.HasMessage(row.message));
    EXPECT_EQ(run.started, row.started);
    if (std::string(row.name) == "load beyond the line's limit") {
      EXPECT_EQ(run.iterations, kLoadFlowIterations);
      EXPECT_FALSE(run.Succeeded());
    }
  }
}

// An unconverged run shows the base solution (the load at its current at nominal voltage)
// and leaves the operating point of the last good run in place.
TEST(LoadFlow, UnconvergedRunKeepsTheStoredOperatingPoint) {
  RadialNetwork net;
  TComp& load = net.Load("L", 224, 50e6, 1.0);
  ASSERT_TRUE(RunLoadFlow(net.diagram, SolveModes::LoadFlow).Succeeded());
  CalculationState& state = net.diagram.Calculation();
  EXPECT_EQ(state.OperatingPointMode, SolveModes::LoadFlow);
  const std::vector<float> saved = state.savedSolutions[1].re;
  const float keptCurrent = load.Results().GetpVarNM()->Getval(3);
  const TComplex busPrefault = net["B2"].Results().GetPref();
  EXPECT_FLOAT_EQ(keptCurrent, load.Results().GetVar(LoadVar::Ir));
  EXPECT_NE(busPrefault.re, 0.0f);

  state.OperatingPointMode = 0;
  load.PutPar(LoadPar::VA, 1000e6f);
  const OperatingPointRun failed = RunLoadFlow(net.diagram, SolveModes::LoadFlow);
  ASSERT_TRUE(failed.factorised);
  EXPECT_FALSE(failed.converged);
  EXPECT_FALSE(failed.Succeeded());
  // On show: the constant current at nominal voltage, S / (sqrt 3 Un).
  ExpectRelative(std::abs(VarCx(load, 3)), 1000e6 / (std::numbers::sqrt3 * 20000.0), 1e-4, "base current");
  EXPECT_EQ(state.OperatingPointMode, 0);
  EXPECT_EQ(state.savedSolutions[1].re, saved);
  EXPECT_FLOAT_EQ(load.Results().GetpVarNM()->Getval(3), keptCurrent);
  EXPECT_EQ(net["B2"].Results().GetPref().re, busPrefault.re);
}

TEST(LoadFlow, TwoGeneratorsOnOneBusAreTiedAndBothReachTheirPower) {
  RadialNetwork net;
  TComp& g1 = net.Generator("G1", 160, 30e6, 20000.0);
  TComp& g2 = net.Generator("G2", 224, 20e6, 20000.0, 4.0);
  net.Load("L", 288, 10e6, 0.9);

  SolveNet(net.diagram, false, SolveModes::Plain);
  MarkDeadLoadsAndGenerators(net.diagram);
  bool ok = false;
  TLoadFlow probe(net.diagram, ok);
  ASSERT_TRUE(ok);
  ASSERT_TRUE(probe.FactorLoadFlowMatrix(SolveModes::LoadFlow));
  probe.BaseSolution();
  probe.GeneratorVoltageSensitivities();
  probe.FindTiedGenerators();
  EXPECT_EQ(probe.Tie(1), 0);
  EXPECT_EQ(probe.Tie(2), 1);

  const OperatingPointRun run = RunLoadFlow(net.diagram, SolveModes::LoadFlow);
  ASSERT_TRUE(run.Succeeded());
  ExpectRelative(g1.Results().GetVar(GeneratorVar::P), 30e6, 1e-4, "P of G1");
  ExpectRelative(g2.Results().GetVar(GeneratorVar::P), 20e6, 1e-4, "P of G2");
  ExpectRelative(std::abs(VarCx(g1, 3)) * std::numbers::sqrt3, 20000.0, 1e-4, "|V| of the common bus");
}

// A generator on the feeder's own bus cannot move its voltage (|S[g][g]| <= 0.01): its
// power rows follow its own current. Its reactive power stays; it still reaches its
// active power, though its set voltage differs from the feeder's.
TEST(LoadFlow, GeneratorAtTheFeederBusReachesItsActivePower) {
  RadialNetwork net;
  TComp& generator = net.Generator("G", 48, 10e6, 21000.0);
  net.Load("L", 224, 20e6, 0.9);
  const OperatingPointRun run = RunLoadFlow(net.diagram, SolveModes::LoadFlow);
  ASSERT_TRUE(run.Succeeded()) << run.iterations;
  ExpectRelative(generator.Results().GetVar(GeneratorVar::P), 10e6, 1e-4, "P of the generator");
  ExpectRelative(std::abs(VarCx(generator, 3)) * std::numbers::sqrt3, 20000.0, 1e-4, "the feeder holds the bus");
}

TEST(LoadFlow, ToleranceFollowsTheLargestRightHandSide) {
  // Nothing but loads: the loads reach their complex powers at the voltages the network
  // gives them.
  RadialNetwork net;
  TComp& l1 = net.Load("L1", 160, 8e6, 0.8);
  TComp& l2 = net.Load("L2", 224, 4e6, 0.95);
  const OperatingPointRun run = RunLoadFlow(net.diagram, SolveModes::LoadFlow);
  ASSERT_TRUE(run.Succeeded());
  for (const auto& [load, s, pf] : {std::tuple{&l1, 8e6, 0.8}, std::tuple{&l2, 4e6, 0.95}}) {
    ExpectRelative(load->Results().GetVar(LoadVar::Ptot), s * pf, 1e-4, "P");
    ExpectRelative(load->Results().GetVar(LoadVar::Q), s * std::sqrt(1.0 - pf * pf), 1e-4, "Q");
  }
}

// Ten 20 kV buses in two rows of five, linked along each row and across at both ends and
// in the middle (the last crossing a 20/20 kV transformer), with a feeder, two generators
// and five loads.
TEST(LoadFlow, MeshedNetworkMeetsEverySetPower) {
  testing::FaultNetwork net;
  constexpr int kRowB = 320, kPitch = 128;
  const auto busX = [](int k) { return (k - 1) * kPitch; };
  for (const int y : {0, kRowB}) {
    for (int k = 1; k <= 5; ++k) {
      net.Bus((y == 0 ? "A" : "B") + std::to_string(k), busX(k), busX(k) + 96, y, 20e3f);
      if (k < 5)
        net.Set(net.At("imped_r_img", "Z" + std::to_string(y) + "_" + std::to_string(k), 1, busX(k) + 96, y),
                {{1, 0.3}, {2, 1.2}});
    }
  }
  for (const int k : {1, 3}) {
    TComp& z = net.Set(net.At("imped_d_img", "V" + std::to_string(k), 1, busX(k) + 16, 0), {{1, 0.5}, {2, 2.0}});
    net.VWire("W" + std::to_string(k), busX(k) + 16, z.GetNxy(2).y, kRowB);
  }
  TComp& t = net.Set(
      net.At("trafoyy_d_img", "T", 1, busX(5) + 16, 0),
      {{1, 20e3}, {2, 20e3}, {3, 1.6}, {4, 0.08}, {5, 1.0}, {12, 0.0}, {14, 25e6}, {17, 1.0}, {18, 1.0}, {19, 1.0}});
  net.VWire("WT", busX(5) + 16, t.GetNxy(2).y, kRowB);

  net.Set(net.At("feeder_u_img", "F", 1, busX(1) + 48, 0), {{1, 20e3}, {2, 0.0}, {3, 0.5}, {4, 0.0}});
  const auto generator = [&](const char* name, int x, int y, double p, double u) -> TComp& {
    return net.Set(net.At("Gener_u_img", name, 1, x, y), {{1, u}, {2, 0.0}, {3, 2.0}, {4, 5.0}, {15, p}, {19, 1.0}});
  };
  generator("G1", busX(3) + 80, 0, 15e6, 20.2e3);
  generator("G2", busX(4) + 80, kRowB, 10e6, 20e3);
  const auto load = [&](const char* name, int x, int y, double va, double pf) {
    net.Set(net.At("Load_d_img", name, 1, x, y), {{1, va}, {2, 20e3}, {3, pf}, {4, 1.0}});
  };
  constexpr double kLargestLoad = 8e6;
  load("L1", busX(2) + 48, 0, kLargestLoad, 0.9);
  load("L2", busX(4) + 48, 0, 5e6, 0.85);
  load("L3", busX(2) + 48, kRowB, 6e6, 0.95);
  load("L4", busX(3) + 48, kRowB, 4e6, 0.9);
  load("L5", busX(5) + 48, kRowB, 7e6, 0.9);

  const OperatingPointRun run = RunLoadFlow(net.diagram, SolveModes::LoadFlow);
  ASSERT_TRUE(run.Succeeded()) << run.iterations;
  EXPECT_EQ(net.diagram.Calculation().unknowns > 10, true);
  EXPECT_LT(run.largestActiveMismatch, 1e-3 * kLargestLoad);
  EXPECT_LT(run.largestReactiveMismatch, 1e-3 * kLargestLoad);
  ExpectRelative(net["G1"].Results().GetVar(GeneratorVar::P), 15e6, 1e-3, "P of G1");
  ExpectRelative(std::abs(VarCx(net["G2"], 3)) * std::numbers::sqrt3, 20e3, 1e-4, "|V| of G2");
  // The transformer carries power between the rows.
  EXPECT_GT(std::abs(VarCx(t, 5)), 1.0);
}

// A generator is dead below min(0.07 P / (sqrt 3 U), 0.0125 U), raised to 1 A, or below
// 1 A without a desired power; a load below 0.01 A.
TEST(LoadFlow, DeadLoadsAndGeneratorsByTheirLastCurrent) {
  struct Row {
    const char* name;
    double p, u, current;
    bool dead;
  };
  const Row rows[] = {
      {"below 0.07 P / (sqrt 3 U)", 50e6, 20e3, 100.0, true},
      {"above 0.07 P / (sqrt 3 U)", 50e6, 20e3, 102.0, false},
      {"0.0125 U the smaller", 50e6, 400.0, 4.9, true},
      {"raised to 1 A", 1e5, 20e3, 0.9, true},
      {"no desired power", 0.0, 20e3, 0.9, true},
      {"no desired power, 2 A", 0.0, 20e3, 2.0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RadialNetwork net;
    TComp& g = net.Generator("G", 224, row.p, row.u);
    g.Results().PutVar(GeneratorVar::Ir, "test", static_cast<float>(row.current * 0.6));
    g.Results().PutVar(GeneratorVar::Ii, "test", static_cast<float>(row.current * 0.8));
    MarkDeadLoadsAndGenerators(net.diagram);
    EXPECT_EQ(g.Marks().LoadFlowDead, row.dead);
  }
  RadialNetwork net;
  TComp& load = net.Load("L", 224, 1e6, 0.9);
  load.Results().PutVar(LoadVar::Ir, "test", 0.005f);
  MarkDeadLoadsAndGenerators(net.diagram);
  EXPECT_TRUE(load.Marks().LoadFlowDead);
  load.Results().PutVar(LoadVar::Ii, "test", 0.02f);
  MarkDeadLoadsAndGenerators(net.diagram);
  EXPECT_FALSE(load.Marks().LoadFlowDead);
}

// ---------------------------------------------------------------------------------------
// Given output voltages

TEST(GivenVoltages, GeneratorTerminalTakesItsSetVoltage) {
  RadialNetwork net(0.4, 10000.0);
  TComp& generator = net.Generator("G", 224, 5e6, 10500.0, 5.0);
  net.Load("L", 288, 4e6, 0.9);
  const OperatingPointRun run = SolveWithGivenVoltages(net.diagram, SolveModes::GivenOutputVoltages);
  ASSERT_TRUE(run.Succeeded());
  const Cx v = VarCx(generator, 3);
  ExpectRelative(std::abs(v), 6062.18, 1e-4, "|V| phase");
  ExpectRelative(Degrees(v), 5.000, 1e-4, "angle");
  EXPECT_EQ(net.diagram.Calculation().OperatingPointMode, SolveModes::GivenOutputVoltages);
}

TEST(GivenVoltages, WithoutGeneratorsThePlainSolutionOfTheMode) {
  RadialNetwork net;
  TComp& load = net.Load("L", 224, 30e6, 0.9);
  ASSERT_TRUE(SolveWithGivenVoltages(net.diagram, SolveModes::GivenOutputVoltages).Succeeded());
  std::vector<float> given;
  for (int k = 1; k <= 6; ++k) given.push_back(load.Results().GetVar(k));
  ASSERT_TRUE(SolveNet(net.diagram, false, SolveModes::GivenOutputVoltages).solved);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(load.Results().GetVar(k), given[static_cast<std::size_t>(k - 1)]) << k;
}

TEST(GivenVoltages, TwoGeneratorsOnOneBusEndWithEqualSources) {
  RadialNetwork net(0.4, 10000.0);
  TComp& g1 = net.Generator("G1", 160, 5e6, 10500.0, 5.0);
  net.Generator("G2", 224, 5e6, 10200.0, 2.0);
  net.Load("L", 288, 4e6, 0.9);
  bool has = false;
  TSetVoltage setVoltage(net.diagram, has);
  ASSERT_TRUE(setVoltage.FactorLoadFlowMatrix(SolveModes::GivenOutputVoltages));
  setVoltage.BaseSolution();
  setVoltage.GeneratorVoltageSensitivities();
  setVoltage.FindTiedGenerators();
  setVoltage.SolveEmfCorrections();
  const TComplex e1 = setVoltage.CorrectedSource(1), e2 = setVoltage.CorrectedSource(2);
  EXPECT_NEAR(e1.re, e2.re, 1e-3 * std::abs(e1.re));
  EXPECT_NEAR(e1.im, e2.im, 1e-3 * std::abs(e1.re));
  ASSERT_TRUE(SolveWithGivenVoltages(net.diagram, SolveModes::GivenOutputVoltages).Succeeded());
  ExpectRelative(std::abs(VarCx(g1, 3)), 10500.0 / std::numbers::sqrt3, 1e-4, "the first one's set value");
  ExpectRelative(Degrees(VarCx(g1, 3)), 5.0, 1e-4, "the first one's angle");
}

// A matrix that cannot be factored solves nothing and keeps the operating point of the last
// good run whole: the buses' pre-fault voltages are not taken from what they show (the
// voltages of a fault, or nothing after clearing).
TEST(GivenVoltages, UnfactoredMatrixKeepsThePrefaultVoltagesOfTheLastGoodRun) {
  RadialNetwork net(1e11, 20000.0, false);  // nothing feeds or loads B1: a zero row
  TComp& bus = net["B2"];
  bus.Results().PutPref(11500.0f, -300.0f);
  bus.Results().PutVar(BusVar::Vr, "test", 2100.0f);
  bus.Results().PutVar(BusVar::Vi, "test", -640.0f);
  const OperatingPointRun run = SolveWithGivenVoltages(net.diagram, SolveModes::GivenOutputVoltages);
  ASSERT_FALSE(run.factorised);
  EXPECT_TRUE(net.HasMessage(kCoeffMatrixError));
  EXPECT_EQ(bus.Results().GetPref().re, 11500.0f);
  EXPECT_EQ(bus.Results().GetPref().im, -300.0f);
  EXPECT_EQ(net.diagram.Calculation().OperatingPointMode, 0) << "no operating point recorded";
}

}  // namespace
}  // namespace netprot
