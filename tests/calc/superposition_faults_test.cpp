// Faults followed over time on small drawn networks, against hand-worked currents: a
// feeder alone gives V / Z at every time point; a synchronous generator follows the
// textbook envelope I(t) = E [1/Xd + (1/X' - 1/Xd) e^(-t/T') + (1/X" - 1/X') e^(-t/T")].

#include "calc/superposition_faults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "model/kinds/faults.h"
#include "solver/in_use_components.h"
#include "solver/network_solution.h"
#include "superposition_fixture.h"

namespace netprot {
namespace {

using testing::Cx;
using testing::ExpectRelative;
namespace C = CommandCodes;
namespace Op = ApplOpCode;

// The 20 kV feeder of the IEC 60909 faults (500 MVA, X/R 10, Z0 = 3 Z1), unloaded, with the
// marker on its bus: without machines the sources keep their values at every time point.
class FeederOnly : public ::testing::Test, public testing::SuperpositionNetwork {
 protected:
  FeederOnly() {
    Bus("B", 0, 128, 0, 20000.0f);
    feeder = &testing::Feeder20kV500MVA(At("feeder_u_img", "F", 1, 0, 0));
    marker = &At("Short_d_img", "SC", 1, 64, 0);
  }
  TComp* feeder = nullptr;
  TComp* marker = nullptr;
};

TEST_F(FeederOnly, ThreePhaseCurrentIsVOverZAtEveryPoint) {
  Command(Op::ThreePhaseFault, C::ThreePhaseFault);
  ASSERT_TRUE(RunFault(ThreePhaseFaultWithMachines).solved);
  EXPECT_TRUE(diagram.Calculation().messages.empty()) << diagram.Calculation().messages.front();
  ASSERT_EQ(points.size(), 28u);
  const double want = 20000.0 / std::numbers::sqrt3 / std::abs(Cx(0.079603, 0.796030));
  for (std::size_t i = 1; i <= points.size(); ++i) {
    SCOPED_TRACE(i);
    const int point = static_cast<int>(i);
    ExpectRelative(std::abs(SlotCurrent(*marker, point)), want, 1e-4, "fault current");
    EXPECT_EQ(SlotCurrent(*marker, point), SlotCurrent(*marker, 1));
    EXPECT_EQ(SlotCurrent(*feeder, point), SlotCurrent(*marker, 1)) << "the feeder carries it all";
  }
  // The diagram keeps the time of every point; the components the results of inception.
  EXPECT_FLOAT_EQ(diagram.GetSingle(28), 11.03213f);
  ExpectRelative(std::abs(Phase(*marker, 3, 1)), want, 1e-4, "marker result");
  ExpectRelative(std::abs(Phase(*marker, 3, 2)), want, 1e-4, "phase b");
}

// With the pre-fault voltage Un / sqrt 3 the unbalanced faults give the IEC 60909 currents
// of the same network (c = 1 there, the feeder's impedance corrected by c).
TEST_F(FeederOnly, UnbalancedFaultsEqualTheIecCurrentsAtEveryPoint) {
  struct Row {
    const char* name;
    int applOp, command;
    testing::SuperpositionNetwork::Driver driver;
    double ia, ib, ic, earth;
  };
  // clang-format off
  const Row rows[] = {
      {"line to line",          Op::LineToLineFault,        C::LineToLineFault,        TwoShortCalc,            12500.0, 12500.0, 0.0, 0.0},
      {"line to earth",         Op::LineToEarthFault,       C::LineToEarthFault,       SuperpositionEarthFault,  8660.0,     0.0, 0.0, 8660.0},
      {"line to line to earth", Op::LineToLineToEarthFault, C::LineToLineToEarthFault, SuperpositionEarthFault, 12877.0, 12877.0, 0.0, 6186.0},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Command(row.applOp, row.command);
    ASSERT_TRUE(RunFault(row.driver).solved);
    EXPECT_TRUE(diagram.Calculation().messages.empty());
    ASSERT_EQ(points.size(), 28u);
    for (int point = 1; point <= 28; ++point) {
      SCOPED_TRACE(point);
      const double want[3] = {row.ia, row.ib, row.ic};
      for (int p = 1; p <= 3; ++p) {
        const double got = std::abs(SlotCurrent(*marker, point, p));
        if (want[p - 1] == 0.0)
          EXPECT_LT(got, 1e-3 * row.ia);
        else
          ExpectRelative(got, want[p - 1], 1e-4, "phase current");
      }
      const double earth =
          std::abs(SlotCurrent(*marker, point, 1) + SlotCurrent(*marker, point, 2) + SlotCurrent(*marker, point, 3));
      if (row.earth == 0.0)
        EXPECT_LT(earth, 1e-3 * row.ia);
      else
        ExpectRelative(earth, row.earth, 1e-4, "earth current");
    }
    // The components got the results of inception, turned into phases.
    ExpectRelative(std::abs(Phase(*marker, 3, 1)), row.ia, 1e-4, "marker result");
  }
}

// An unloaded 10 kV, 100 MVA generator (Z_base 1 ohm) with a bolted fault at its
// terminals: I / (E / Z_base) starts at 1/X"d = 5 and follows the textbook envelope down
// to 1/Xd.
class GeneratorFault : public ::testing::Test, public testing::SuperpositionNetwork {
 protected:
  GeneratorFault() {
    Bus("B", 0, 128, 0, 10000.0f);
    generator = &Set(At("Gener_u_img", "G", 1, 32, 0), {{1, 10000},
                                                        {2, 0.002},
                                                        {3, 1.8},
                                                        {4, 0},
                                                        {5, 0.3},
                                                        {6, 0.2},
                                                        {7, 1.0},
                                                        {8, 0.03},
                                                        {9, 0.1},
                                                        {10, 0.2},
                                                        {11, 1.0},
                                                        {12, 0.2},
                                                        {13, 0.5},
                                                        {14, 0.05},
                                                        {15, 0},
                                                        {16, 100e6},
                                                        {17, 0.85},
                                                        {18, 10000},
                                                        {19, 1}});
    marker = &At("Short_d_img", "SC", 1, 96, 0);
  }
  // E / Z_base with E the phase voltage.
  static constexpr double kUnit = 10000.0 / std::numbers::sqrt3;

  static double Envelope(double t) {
    return 1.0 / 1.8 + (1.0 / 0.3 - 1.0 / 1.8) * std::exp(-t / 1.0) + (1.0 / 0.2 - 1.0 / 0.3) * std::exp(-t / 0.03);
  }
  double PerUnit(int point) const { return std::abs(SlotCurrent(*marker, point)) / kUnit; }

  TComp* generator = nullptr;
  TComp* marker = nullptr;
};

TEST_F(GeneratorFault, ThreePhaseCurrentFollowsTheEnvelope) {
  Command(Op::ThreePhaseFault, C::ThreePhaseFault);
  ASSERT_TRUE(RunFault(ThreePhaseFaultWithMachines).solved);
  EXPECT_TRUE(diagram.Calculation().messages.empty()) << diagram.Calculation().messages.front();
  ASSERT_EQ(points.size(), 28u);
  ExpectRelative(PerUnit(1), 5.000, 0.005, "subtransient current");
  for (int point = 2; point <= 28; ++point) {
    SCOPED_TRACE(point);
    EXPECT_LT(PerUnit(point), PerUnit(point - 1)) << "the current decreases monotonically";
    ExpectRelative(PerUnit(point), Envelope(times[static_cast<std::size_t>(point - 1)]), 0.05, "envelope");
  }
  ExpectRelative(PerUnit(28), 0.556, 0.01, "tends to 1/Xd");
  ExpectRelative(Envelope(0.1), 3.128, 0.001, "the envelope at 0.1 s");
  ExpectRelative(Envelope(1.0), 1.577, 0.001, "the envelope at 1 s");
}

// The model at 0.1 s and at 1 s, followed in steps of 10 ms and then of 0.1 s.
TEST_F(GeneratorFault, EnvelopeAtATenthAndAtOneSecond) {
  for (int i = 0; i <= 10; ++i) followTimes.push_back(0.01f * static_cast<float>(i));
  for (int i = 2; i <= 10; ++i) followTimes.push_back(0.1f * static_cast<float>(i));
  Command(Op::ThreePhaseFault, C::ThreePhaseFault);
  ASSERT_TRUE(RunFault(ThreePhaseFaultWithMachines).solved);
  ASSERT_EQ(points.size(), followTimes.size());
  ExpectRelative(PerUnit(11), 3.128, 0.05, "at 0.1 s");
  ExpectRelative(PerUnit(20), 1.577, 0.05, "at 1 s");
}

// Phase a to earth at the terminals of the generator earthed through 1 ohm: at inception
// I = sqrt 3 U / |Z1 + Z2 + Z0| with Z1 = Rs + j X"d, Z2 = Rs + j X2, Z0 = Rs + j X0 + 3 Zg.
TEST_F(GeneratorFault, LineToEarthAtInception) {
  Set(At("GrImped_a_img", "Zg", 1, generator->GetNxy(3).x, generator->GetNxy(3).y), {{1, 1.0}, {2, 0.0}});
  diagram.Calculation().stepCount = 41;  // 119 s: the transient part is gone
  Command(Op::LineToEarthFault, C::LineToEarthFault);
  ASSERT_TRUE(RunFault(SuperpositionEarthFault).solved);
  EXPECT_TRUE(diagram.Calculation().messages.empty()) << diagram.Calculation().messages.front();
  const Cx z1{0.002, 0.2}, z2{0.002, 0.2}, z0{0.002 + 3.0, 0.1};
  const double want = std::numbers::sqrt3 * 10000.0 / std::abs(z1 + z2 + z0);
  ExpectRelative(std::abs(SlotCurrent(*marker, 1, 1)), want, 0.005, "phase a");
  EXPECT_LT(std::abs(SlotCurrent(*marker, 1, 2)), 1e-3 * want);
  // Once the rotor currents have settled the machine is its pre-fault voltage behind Xd.
  const Cx zd{0.002, 1.8};
  ExpectRelative(std::abs(SlotCurrent(*marker, 41, 1)), std::numbers::sqrt3 * 10000.0 / std::abs(zd + z2 + z0), 0.005,
                 "steady");
}

// Phases a and b at the generator's terminals: at inception sqrt 3 E / |Z1 + Z2| with Z1 from
// X"d, at the end with Z1 from Xd.
TEST_F(GeneratorFault, LineToLineFromSubtransientToSynchronous) {
  diagram.Calculation().stepCount = 41;
  Command(Op::LineToLineFault, C::LineToLineFault);
  ASSERT_TRUE(RunFault(TwoShortCalc).solved);
  EXPECT_TRUE(diagram.Calculation().messages.empty()) << diagram.Calculation().messages.front();
  const Cx z2{0.002, 0.2};
  ExpectRelative(std::abs(SlotCurrent(*marker, 1, 1)), 10000.0 / std::abs(Cx(0.002, 0.2) + z2), 0.005, "inception");
  ExpectRelative(std::abs(SlotCurrent(*marker, 41, 2)), 10000.0 / std::abs(Cx(0.002, 1.8) + z2), 0.01, "steady");
  EXPECT_LT(std::abs(SlotCurrent(*marker, 1, 3)), 1e-3 * std::abs(SlotCurrent(*marker, 1, 1))) << "phase c sound";
}

// Every sub-step of the rotor integration is kept for the tests: 1 ms is one sub-step; the
// 0.25 s after it three of 0.083333 s, factored once. Each dump holds the system as it was
// solved, so that a regression can be traced to its step.
TEST_F(GeneratorFault, EveryRotorSubStepCanBeFollowed) {
  followTimes = {0.0f, 0.001f, 0.251f};
  observeRotor = true;
  Command(Op::ThreePhaseFault, C::ThreePhaseFault);
  ASSERT_TRUE(RunFault(ThreePhaseFaultWithMachines).solved);
  ASSERT_EQ(rotorSteps.size(), 4u);
  struct Row {
    int point, subStep, count;
    float h, t;
  };
  const Row rows[] = {{2, 1, 1, 0.001f, 0.001f},
                      {3, 1, 3, 0.0833333f, 0.0843333f},
                      {3, 2, 3, 0.0833333f, 0.1676667f},
                      {3, 3, 3, 0.0833333f, 0.251f}};
  for (std::size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const RotorStepDump& d = rotorSteps[k];
    EXPECT_EQ(d.point, rows[k].point);
    EXPECT_EQ(d.subStep, rows[k].subStep);
    EXPECT_EQ(d.count, rows[k].count);
    EXPECT_NEAR(d.h, rows[k].h, 1e-6f);
    EXPECT_NEAR(d.t, rows[k].t, 1e-6f);
    ASSERT_EQ(d.N, 4);  // four rotor windings
    ASSERT_EQ(d.matrix.size(), 16u);
    // The solution solves the system as dumped.
    for (int r = 0; r < 4; ++r) {
      double sum = 0.0, scale = std::abs(d.rhs[static_cast<std::size_t>(r)]);
      for (int c = 0; c < 4; ++c) {
        const double term = static_cast<double>(d.matrix[static_cast<std::size_t>(4 * r + c)]) *
                            d.solution[static_cast<std::size_t>(c)];
        sum += term;
        scale = std::max(scale, std::abs(term));
      }
      EXPECT_NEAR(sum, d.rhs[static_cast<std::size_t>(r)], 1e-4 * scale) << "row " << r;
    }
  }
  EXPECT_EQ(rotorSteps[1].matrix, rotorSteps[3].matrix) << "one factorisation per time point";
}

// With the "use old initial state" button down the fault starts from the operating point
// the last solution with given output voltages kept: no network solution precedes it.
TEST_F(GeneratorFault, TheOldInitialStateIsUsedWithoutANewSolution) {
  ASSERT_TRUE(SolveNet(diagram, false, SolveModes::GivenOutputVoltages, NodeNumbering::Number).solved);
  SavedSolution& prefault = diagram.Calculation().savedSolutions[0];
  prefault.re.clear();
  prefault.im.clear();
  Command(Op::ThreePhaseFault, C::ThreePhaseFault);
  ASSERT_TRUE(RunFault(ThreePhaseFaultWithMachines, true).solved);
  EXPECT_TRUE(diagram.Calculation().messages.empty()) << diagram.Calculation().messages.front();
  EXPECT_TRUE(prefault.re.empty()) << "no network solution before the fault";
  ExpectRelative(PerUnit(1), 5.000, 0.005, "subtransient current");
  ExpectRelative(PerUnit(28), 0.556, 0.01, "synchronous current");
}

// A calculation that cannot be made says why and leaves every result as it was: no stored
// state to start from, machine data that no rotor circuit fits.
TEST_F(GeneratorFault, ACalculationThatCannotBeMadeKeepsThePreviousResults) {
  Command(Op::ThreePhaseFault, C::ThreePhaseFault);
  ASSERT_TRUE(RunFault(ThreePhaseFaultWithMachines).solved);
  const Cx before = Phase(*marker, 3, 1);
  const float time = diagram.GetSingle(28);

  diagram.Calculation().messages.clear();
  EXPECT_FALSE(RunFault(ThreePhaseFaultWithMachines, true).solved);
  EXPECT_EQ(diagram.Calculation().messages, std::vector<std::string>{kNoStoredInitialState});
  EXPECT_TRUE(points.empty());
  EXPECT_EQ(Phase(*marker, 3, 1), before);

  // Xd 100 pu with T'd 100 s and T"d 0.1 ms.
  Set(*generator, {{3, 100.0}, {7, 100.0}, {8, 0.0001}});
  diagram.Calculation().stepCount = 21;
  diagram.Calculation().messages.clear();
  EXPECT_FALSE(RunFault(ThreePhaseFaultWithMachines).solved);
  EXPECT_EQ(diagram.Calculation().messages, std::vector<std::string>{"G: machine data cannot be fitted"});
  EXPECT_TRUE(points.empty());
  EXPECT_EQ(Phase(*marker, 3, 1), before);
  EXPECT_EQ(diagram.GetSingle(28), time) << "the time series too";
}

// A singular zero-sequence network stops the earth fault before any result changes.
TEST_F(FeederOnly, ASingularNetworkStopsTheCalculation) {
  Command(Op::ThreePhaseFault, C::ThreePhaseFault);
  ASSERT_TRUE(RunFault(ThreePhaseFaultWithMachines).solved);
  const Cx before = Phase(*marker, 3, 1);
  TComp& z = Set(At("Z012_a_img", "Z", 1, 256, 0), {{1, 1.0}, {2, 1.0}, {3, 1.0}, {4, 1.0}, {5, 0.0}, {6, 0.0}});
  At("ground_a_img", "G1", 1, z.GetNxy(1).x, z.GetNxy(1).y);
  At("ground_a_img", "G2", 1, z.GetNxy(2).x, z.GetNxy(2).y);
  for (const int applOp : {Op::LineToEarthFault, Op::LineToLineToEarthFault}) {
    SCOPED_TRACE(applOp);
    diagram.Calculation().messages.clear();
    Command(applOp, applOp == Op::LineToEarthFault ? C::LineToEarthFault : C::LineToLineToEarthFault);
    EXPECT_FALSE(RunFault(SuperpositionEarthFault).solved);
    EXPECT_EQ(diagram.Calculation().messages, std::vector<std::string>{
                                 "zero-sequence network equations singular, no results (check for isolated parts)"});
    EXPECT_TRUE(points.empty());
    EXPECT_EQ(Phase(*marker, 3, 1), before);
  }
  Command(Op::LineToLineFault, C::LineToLineFault);
  EXPECT_TRUE(RunFault(TwoShortCalc).solved) << "no zero sequence in a line-to-line fault";
}

// A second marker on the same bus is told once and left open: the first is the fault, for
// every kind of fault.
TEST_F(FeederOnly, ASecondMarkerIsToldOnceAndLeftOpen) {
  TComp& second = At("Short_d_img", "SC2", 1, 112, 0);
  struct Row {
    const char* name;
    int applOp, command;
    testing::SuperpositionNetwork::Driver driver;
    double ia;
  };
  // clang-format off
  const Row rows[] = {
      {"three phase",           Op::ThreePhaseFault,        C::ThreePhaseFault,        ThreePhaseFaultWithMachines, 14433.8},
      {"line to line",          Op::LineToLineFault,        C::LineToLineFault,        TwoShortCalc,                12500.0},
      {"line to earth",         Op::LineToEarthFault,       C::LineToEarthFault,       SuperpositionEarthFault,      8660.0},
      {"line to line to earth", Op::LineToLineToEarthFault, C::LineToLineToEarthFault, SuperpositionEarthFault,     12877.0},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    diagram.Calculation().messages.clear();
    Command(row.applOp, row.command);
    ASSERT_TRUE(RunFault(row.driver).solved);
    EXPECT_EQ(diagram.Calculation().messages, std::vector<std::string>{"too many short circuits"});
    // The first in the order the numbering left.
    CompHandle first = nullptr;
    ForEachInUse(diagram, [&first](TComp& c) {
      if (first == nullptr && c.GetName() == kShortCircuit) first = &c;
    });
    ASSERT_NE(first, nullptr);
    const TComp& other = first == marker ? second : *marker;
    ExpectRelative(std::abs(SlotCurrent(*first, 28)), row.ia, 1e-4, "the first marker");
    ExpectRelative(std::abs(SlotCurrent(*feeder, 28)), row.ia, 1e-4, "the feeder");
    EXPECT_EQ(std::abs(SlotCurrent(other, 1)), 0.0) << "the other is open";
  }
}

// A marker whose second pin lies on earth has no current slot: the line-to-line-to-earth
// fault (like the three-phase one) is then the bolted three-phase fault, with a warning.
TEST_F(FeederOnly, AMarkerWithoutSlotGivesTheBoltedThreePhaseFault) {
  const Point pin2 = marker->GetNxy(2);
  At("ground_a_img", "E", 1, pin2.x, pin2.y);
  const double want = 20000.0 / std::numbers::sqrt3 / std::abs(Cx(0.079603, 0.796030));
  struct Row {
    int applOp, command;
    testing::SuperpositionNetwork::Driver driver;
  };
  for (const Row& row : {Row{Op::LineToLineToEarthFault, C::LineToLineToEarthFault, SuperpositionEarthFault},
                         Row{Op::ThreePhaseFault, C::ThreePhaseFault, ThreePhaseFaultWithMachines}}) {
    SCOPED_TRACE(row.command);
    diagram.Calculation().messages.clear();
    Command(row.applOp, row.command);
    ASSERT_TRUE(RunFault(row.driver).solved);
    ASSERT_LT(PinNode(*marker, 2), 1);
    EXPECT_EQ(diagram.Calculation().messages, std::vector<std::string>{kFaultWithoutSlot});
    for (int p = 1; p <= 3; ++p) ExpectRelative(std::abs(SlotCurrent(*feeder, 28, p)), want, 1e-4, "each phase");
  }
}

}  // namespace
}  // namespace netprot
