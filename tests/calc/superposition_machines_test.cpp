// Faults followed over time with induction machines: an induction motor's contribution
// decays with its rotor flux while the feeder's current settles to its steady value.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "calc/machine_model.h"
#include "calc/superposition_faults.h"
#include "model/results/calculation_progress.h"
#include "superposition_fixture.h"

namespace netprot {
namespace {

using testing::Cx;
using testing::ExpectRelative;
namespace C = CommandCodes;
namespace Op = ApplOpCode;

class MotorOnFeederBus : public ::testing::Test, public testing::SuperpositionNetwork {
 protected:
  MotorOnFeederBus() {
    Bus("A", 0, 128, 0, 20000.0f);
    feeder = &testing::Feeder20kV500MVA(At("feeder_u_img", "F", 1, 0, 0));
    motor = &Set(At("Asmot_d_img", "M", 1, 64, 0),
                 {{1, 20e3}, {2, 1.5e6}, {3, 0.01}, {4, 0.88}, {5, 0.96}, {6, 5}, {7, 1.2e6}, {8, 2}});
    line = &Set(At("imped_r_img", "Z", 1, 128, 0), {{1, 0.5}, {2, 2.0}});
    const Point p2 = line->GetNxy(2);
    Bus("B", p2.x, p2.x + 128, p2.y, 20000.0f);
    marker = &At("Short_d_img", "SC", 1, p2.x + 64, p2.y);
  }
  TComp *feeder = nullptr, *motor = nullptr, *line = nullptr, *marker = nullptr;
};

class MotorAtFault : public ::testing::Test, public testing::SuperpositionNetwork {
 protected:
  MotorAtFault() {
    Bus("A", 0, 128, 0, 20000.0f);
    feeder = &testing::Feeder20kV500MVA(At("feeder_u_img", "F", 1, 0, 0));
    line = &Set(At("imped_r_img", "Z", 1, 128, 0), {{1, 0.5}, {2, 2.0}});
    const Point p2 = line->GetNxy(2);
    Bus("B", p2.x, p2.x + 128, p2.y, 20000.0f);
    motor = &Set(At("Asmot_d_img", "M", 1, p2.x + 32, p2.y),
                 {{1, 20e3}, {2, 1.5e6}, {3, 0.01}, {4, 0.88}, {5, 0.96}, {6, 5}, {7, 1.2e6}, {8, 2}});
    marker = &At("Short_d_img", "SC", 1, p2.x + 96, p2.y);
  }
  TComp *feeder = nullptr, *motor = nullptr, *line = nullptr, *marker = nullptr;
};

// The motor's contribution at a bolted fault on its bus decays with the rotor's
// short-circuit time constant T' = (L - (1.5 M)^2 / L) / R2 and is gone after a few of
// them; the feeder behind the line does not see the motor and the total ends at the
// feeder's own current.
TEST_F(MotorAtFault, TheMotorsContributionDecaysToZero) {
  diagram.Calculation().stepCount = 41;
  Command(Op::ThreePhaseFault, C::ThreePhaseFault);
  double transient = 0.0;
  inspectMachines = [&transient](TGenMot& m) {
    ASSERT_EQ(m.NAsync(), 1);
    EXPECT_TRUE(m.FaultFelt(1));
    const AsynchMachineRecord r = m.GetAsmPar(1);
    const double L = r.Get(AsynchMachineRecord::kL), M = 1.5 * r.Get(AsynchMachineRecord::kM);
    transient = (L - M * M / L) / r.Get(AsynchMachineRecord::kR2);
  };
  ASSERT_TRUE(RunFault(ThreePhaseFaultWithMachines).solved);
  EXPECT_TRUE(diagram.Calculation().messages.empty()) << diagram.Calculation().messages.front();
  ASSERT_EQ(points.size(), 41u);
  const double feederOnly = 20000.0 / std::sqrt(3.0) / std::abs(Cx(0.579603, 2.796030));
  const double first = std::abs(SlotCurrent(*motor, 1));
  EXPECT_GT(first, 150.0) << "the motor feeds the fault";
  for (int point = 2; point <= 41; ++point) {
    SCOPED_TRACE(point);
    const double t = times[static_cast<std::size_t>(point - 1)];
    const double now = std::abs(SlotCurrent(*motor, point)), before = std::abs(SlotCurrent(*motor, point - 1));
    EXPECT_LE(now, before) << "monotonic decay";
    if (now > 1e-3 * first) {
      // The contribution follows exp(-t / T'), the stator resistance (6 ohm) speeding it a
      // little.
      ExpectRelative(std::log(first / now) / t, 1.0 / transient, 0.15, "decay rate");
    }
    if (t > 10.0 * transient) {
      EXPECT_LT(now, 1e-3 * first);
    }
    ExpectRelative(std::abs(SlotCurrent(*feeder, point)), feederOnly, 1e-4, "feeder");
  }
  ExpectRelative(std::abs(SlotCurrent(*marker, 41)), feederOnly, 1e-4, "final total");
  ExpectRelative(std::abs(SlotCurrent(*marker, 1)), std::abs(SlotCurrent(*feeder, 1) - SlotCurrent(*motor, 1)), 1e-4,
                 "the marker carries both");
}

// A second network beside the first, with its own feeder and motor, does not feel the
// fault: its motor keeps its pre-fault current at every point, while the motor beside the
// feeder settles as it does alone (its rotor rows then sit beside those of a machine left
// out of the coupling).
class MotorOnFeederBusBesideAnIsland : public MotorOnFeederBus {
 protected:
  MotorOnFeederBusBesideAnIsland() {
    Bus("C", 0, 128, 400, 20000.0f);
    Set(At("feeder_u_img", "F2", 1, 0, 400),
        {{1, 20000.0}, {2, 0.079603}, {3, 0.796030}, {7, 0.238809}, {8, 2.388089}, {9, 0.079603}, {10, 0.796030}});
    islandMotor = &Set(At("Asmot_d_img", "M2", 1, 64, 400),
                       {{1, 20e3}, {2, 1.5e6}, {3, 0.01}, {4, 0.88}, {5, 0.96}, {6, 5}, {7, 1.2e6}, {8, 2}});
  }
  TComp* islandMotor = nullptr;
};

TEST_F(MotorOnFeederBusBesideAnIsland, OnlyTheMachinesThatFeelTheFaultMove) {
  diagram.Calculation().stepCount = 41;
  Command(Op::ThreePhaseFault, C::ThreePhaseFault);
  int felt = 0;
  Cx feederSteady, motorSteady;
  inspectMachines = [&](TGenMot& m) {
    ASSERT_EQ(m.NAsync(), 2);
    felt = m.FeltAsync();
    const int k = m.GetGMpoint(1) == motor ? 1 : 2;
    motorSteady = {m.GetSSCurr(k).re, m.GetSSCurr(k).im};
    const int f = m.GetGMpoint(3) == feeder ? 3 : 4;
    feederSteady = {m.GetSSCurr(f).re, m.GetSSCurr(f).im};
  };
  ASSERT_TRUE(RunFault(ThreePhaseFaultWithMachines).solved);
  EXPECT_TRUE(host.messages.empty()) << host.messages.front();
  ASSERT_EQ(points.size(), 41u);
  EXPECT_EQ(felt, 1);
  const Cx islandBefore = SlotCurrent(*islandMotor, 1);
  EXPECT_GT(std::abs(islandBefore), 10.0) << "the island's motor runs";
  for (int point = 2; point <= 41; ++point) {
    SCOPED_TRACE(point);
    EXPECT_EQ(SlotCurrent(*islandMotor, point), islandBefore);
    EXPECT_LE(std::abs(SlotCurrent(*marker, point)), std::abs(SlotCurrent(*marker, point - 1)) * (1.0 + 1e-6));
    EXPECT_LT(std::abs(SlotCurrent(*motor, point)), 60.0) << "no swing";
  }
  ExpectRelative(std::abs(SlotCurrent(*feeder, 41)), std::abs(feederSteady), 1e-3, "feeder");
  ExpectRelative(std::abs(SlotCurrent(*motor, 41)), std::abs(motorSteady), 0.05, "motor");
}

// The unbalanced faults leave a positive-sequence voltage on the motor's bus: its
// positive-sequence current falls from what its rotor flux drives at inception to what it
// draws at that voltage, the steady value of the faulted network.
TEST_F(MotorAtFault, UnbalancedFaultsSettleToTheSteadyFaultCurrents) {
  struct Row {
    const char* name;
    int applOp, command;
    testing::SuperpositionNetwork::Driver driver;
  };
  // clang-format off
  const Row rows[] = {
      {"line to line",          Op::LineToLineFault,        C::LineToLineFault,        TwoShortCalc},
      {"line to earth",         Op::LineToEarthFault,       C::LineToEarthFault,       SuperpositionEarthFault},
      {"line to line to earth", Op::LineToLineToEarthFault, C::LineToLineToEarthFault, SuperpositionEarthFault},
  };
  // clang-format on
  diagram.Calculation().stepCount = 41;
  Cx steady;
  inspectMachines = [&steady](TGenMot& m) { steady = {m.GetSSCurr(1).re, m.GetSSCurr(1).im}; };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Command(row.applOp, row.command);
    ASSERT_TRUE(RunFault(row.driver).solved);
    EXPECT_TRUE(diagram.Calculation().messages.empty()) << diagram.Calculation().messages.front();
    const int motorSlot = PinNode(*motor, 2);
    const double first = std::abs(ValueAt(points.front().positive, motorSlot));
    EXPECT_GT(first, 1.5 * std::abs(steady));
    ExpectRelative(std::abs(ValueAt(points.back().positive, motorSlot)), std::abs(steady), 0.05, "steady");
    EXPECT_GT(std::abs(SlotCurrent(*marker, 1, 1)), std::abs(SlotCurrent(*marker, 41, 1)));
  }
}

// Hears a run's reports: the stage, the share and how many rotor sub-steps had run; stops it
// at its `stopAt`-th report.
class SubStepReports final : public CalculationProgress {
 public:
  explicit SubStepReports(const std::vector<RotorStepDump>& steps) : steps_(steps) {}
  void Begin() override {}
  void End() override {}
  void Finish() override {}
  void Report(std::string_view stage, int done, int total) override {
    heard.push_back({std::string(stage), done, total, steps_.size()});
    if (static_cast<int>(heard.size()) == stopAt) throw CalculationStopped();
  }
  struct Heard {
    std::string stage;
    int done, total;
    std::size_t subStepsBefore;
  };
  std::vector<Heard> heard;
  int stopAt = 0;

 private:
  const std::vector<RotorStepDump>& steps_;
};

// The later time points lie seconds apart and take many rotor sub-steps each, and the
// sensitivities take a network solution per machine: a run reports before each, so that a
// stop is answered after one sub-step or one machine at most, and the share of the time
// loop grows with the sub-steps. A stop at a sub-step's report ends the run.
TEST_F(MotorAtFault, EveryRotorSubStepAndEveryMachineIsReported) {
  struct Row {
    int applOp, command;
    testing::SuperpositionNetwork::Driver driver;
  };
  const Row rows[] = {{Op::ThreePhaseFault, C::ThreePhaseFault, ThreePhaseFaultWithMachines},
                      {Op::LineToLineFault, C::LineToLineFault, TwoShortCalc},
                      {Op::LineToEarthFault, C::LineToEarthFault, SuperpositionEarthFault},
                      {Op::LineToLineToEarthFault, C::LineToLineToEarthFault, SuperpositionEarthFault}};
  observeRotor = true;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.command);
    Command(row.applOp, row.command);
    rotorSteps.clear();
    SubStepReports reports(rotorSteps);
    progress = &reports;
    ASSERT_TRUE(RunFault(row.driver).solved);
    ASSERT_GT(rotorSteps.size(), 2u * 28u) << "the later intervals take several sub-steps";
    int machineReports = 0;
    double share = 0.0;
    std::size_t lastSubStepReport = 0;
    for (std::size_t k = 0; k < reports.heard.size(); ++k) {
      const SubStepReports::Heard& h = reports.heard[k];
      ASSERT_LE(h.done, h.total) << h.stage;
      if (k > 0) {
        EXPECT_LE(h.subStepsBefore - reports.heard[k - 1].subStepsBefore, 1u) << "report " << k;
      }
      if (h.stage == kMachineSensitivitiesStage) ++machineReports;
      if (h.stage != "Fault over time") continue;
      const double now = static_cast<double>(h.done) / h.total;
      EXPECT_GE(now, share) << "report " << k;
      share = now;
      lastSubStepReport = k;
    }
    // Feeder and motor, in the fault's network and in the time loop's.
    EXPECT_GE(machineReports, 4);
    EXPECT_EQ(rotorSteps.size() - reports.heard.back().subStepsBefore, 1u) << "the last sub-step after the last report";

    rotorSteps.clear();
    SubStepReports stopping(rotorSteps);
    stopping.stopAt = static_cast<int>(lastSubStepReport) + 1;
    progress = &stopping;
    EXPECT_THROW(RunFault(row.driver), CalculationStopped);
    EXPECT_EQ(stopping.heard.size(), lastSubStepReport + 1);
  }
  progress = &NoCalculationProgress();
}

// The motor on the feeder's bus, the fault beyond a line: the feeder's current depends on
// the motor's. Its current settles to its steady value in the faulted network, the motor's
// to the current it draws at the lowered voltage, and the fault current falls monotonically
// to the feeder-only value less what the motor draws (a feeder route of the opposite sign
// swings the motor's current out to some 1.8 kA and leaves the total 1.5 % high).
TEST_F(MotorOnFeederBus, FeederAndMotorSettleToTheirSteadyFaultCurrents) {
  diagram.Calculation().stepCount = 41;
  Command(Op::ThreePhaseFault, C::ThreePhaseFault);
  Cx feederSteady, motorSteady;
  inspectMachines = [&](TGenMot& m) {
    ASSERT_EQ(m.NTotal(), 2);
    EXPECT_TRUE(m.FaultFelt(1) && m.FaultFelt(2));
    motorSteady = {m.GetSSCurr(1).re, m.GetSSCurr(1).im};
    feederSteady = {m.GetSSCurr(2).re, m.GetSSCurr(2).im};
  };
  ASSERT_TRUE(RunFault(ThreePhaseFaultWithMachines).solved);
  EXPECT_TRUE(diagram.Calculation().messages.empty()) << diagram.Calculation().messages.front();
  ASSERT_EQ(points.size(), 41u);
  EXPECT_LT(std::abs(SlotCurrent(*motor, 1)), 60.0) << "the rotor flux kept at inception";
  for (int point = 2; point <= 41; ++point) {
    SCOPED_TRACE(point);
    EXPECT_LE(std::abs(SlotCurrent(*marker, point)), std::abs(SlotCurrent(*marker, point - 1)) * (1.0 + 1e-6));
    // At 73 % voltage the motor (rated 41 A, locked rotor 5 times that) feeds at most a
    // little more than its load current.
    EXPECT_LT(std::abs(SlotCurrent(*motor, point)), 60.0) << "no swing";
  }
  ExpectRelative(std::abs(SlotCurrent(*feeder, 41)), std::abs(feederSteady), 1e-3, "feeder");
  ExpectRelative(std::abs(SlotCurrent(*motor, 41)), std::abs(motorSteady), 0.05, "motor");
  const double feederOnly = 20000.0 / std::sqrt(3.0) / std::abs(Cx(0.579603, 2.796030));
  ExpectRelative(std::abs(SlotCurrent(*marker, 41)), feederOnly, 0.005, "final total");
  EXPECT_LT(std::abs(SlotCurrent(*marker, 41)), feederOnly) << "the motor draws from the feeder";
}

// A generator and a motor on the faulted bus, the feeder behind a line (20 kV, 100 MVA:
// Z_base 4 ohm; Xd 1.8, X'd 0.3, X"d 0.2 pu).
class MixedMachines : public MotorAtFault {
 protected:
  MixedMachines() {
    const Point p = motor->GetNxy(1);
    generator = &testing::Generator20kV100MVA(At("Gener_u_img", "G", 1, p.x + 32, p.y));
  }
  TComp* generator = nullptr;
};

// Every source feeds the fault at inception; the motor's part dies out within a few tenths
// of a second, the generator's falls to its synchronous value, and the end state is the one
// reached without the motor.
TEST_F(MixedMachines, EveryMachineDecaysToItsSteadyPart) {
  diagram.Calculation().stepCount = 41;
  Command(Op::ThreePhaseFault, C::ThreePhaseFault);
  inspectMachines = [](TGenMot& m) {
    ASSERT_EQ(m.NSync(), 1);
    ASSERT_EQ(m.NAsync(), 1);
    ASSERT_EQ(m.NFeed(), 1);
    EXPECT_EQ(m.RotorSize(), 6);
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(m.FaultFelt(i)) << i;
  };
  ASSERT_TRUE(RunFault(ThreePhaseFaultWithMachines).solved);
  EXPECT_TRUE(diagram.Calculation().messages.empty()) << diagram.Calculation().messages.front();
  ASSERT_EQ(points.size(), 41u);
  const double unit = 20000.0 / std::sqrt(3.0) / 4.0;  // E / Z_base
  ExpectRelative(std::abs(SlotCurrent(*generator, 1)) / unit, 5.0, 0.02, "generator at inception");
  ExpectRelative(std::abs(SlotCurrent(*generator, 41)) / unit, 1.0 / 1.8, 0.02, "generator at the end");
  EXPECT_GT(std::abs(SlotCurrent(*motor, 1)), 150.0);
  EXPECT_LT(std::abs(SlotCurrent(*motor, 20)), 0.01 * std::abs(SlotCurrent(*motor, 1)));
  for (int point = 2; point <= 41; ++point) {
    SCOPED_TRACE(point);
    EXPECT_LE(std::abs(SlotCurrent(*marker, point)), std::abs(SlotCurrent(*marker, point - 1)) * (1.0 + 1e-6));
  }
  const Cx last = SlotCurrent(*marker, 41);

  motor->ChangeInUseState();
  inspectMachines = nullptr;
  ASSERT_TRUE(RunFault(ThreePhaseFaultWithMachines).solved);
  EXPECT_LE(std::abs(SlotCurrent(*marker, 41) - last), 2e-3 * std::abs(last)) << "the end without the motor";
  EXPECT_LT(std::abs(SlotCurrent(*marker, 1)), std::abs(last) * 10.0);
}

// A synchronous motor on the faulted bus instead of the induction motor: it feeds the fault
// from its subtransient voltage and ends at its internal voltage behind Xd, both taken from
// the pre-fault solution with the motor drawing its load.
TEST_F(MotorAtFault, ASynchronousMotorFallsToItsInternalVoltageBehindXd) {
  motor->ChangeInUseState();
  const Point p = motor->GetNxy(1);
  TComp& synchronous = testing::SynchronousMotor20kV(At("Moto_d_img", "S", 1, p.x + 32, p.y));
  diagram.Calculation().stepCount = 41;
  Command(Op::ThreePhaseFault, C::ThreePhaseFault);
  double internal = 0.0, load = 0.0;
  inspectMachines = [&](TGenMot& m) {
    ASSERT_TRUE(m.IsSynchMot(1));
    internal = std::abs(Cx(m.GetVin(1).re, m.GetVin(1).im));
    load = std::abs(Cx(m.GetLDCurr(1).re, m.GetLDCurr(1).im));
  };
  ASSERT_TRUE(RunFault(ThreePhaseFaultWithMachines).solved);
  EXPECT_TRUE(diagram.Calculation().messages.empty()) << diagram.Calculation().messages.front();
  EXPECT_GT(load, 10.0) << "the motor draws its load before the fault";
  const double first = std::abs(SlotCurrent(synchronous, 1)), last = std::abs(SlotCurrent(synchronous, 41));
  ExpectRelative(last, internal / std::abs(Cx(0.05, 80.0)), 0.02, "behind Xd");
  EXPECT_GT(first, 5.0 * last);
  for (int point = 2; point <= 41; ++point) {
    SCOPED_TRACE(point);
    EXPECT_LE(std::abs(SlotCurrent(synchronous, point)), std::abs(SlotCurrent(synchronous, point - 1)) * (1.0 + 1e-5));
  }
}

// The generator and the motor on the feeder's bus, the fault beyond the line: all three
// sources see each other. Each ends at its current in the steady faulted network.
class CoupledMachines : public MotorOnFeederBus {
 protected:
  CoupledMachines() { generator = &testing::Generator20kV100MVA(At("Gener_u_img", "G", 1, 96, 0)); }
  TComp* generator = nullptr;
};

TEST_F(CoupledMachines, EverySourceSettlesToItsSteadyFaultCurrent) {
  diagram.Calculation().stepCount = 41;
  Command(Op::ThreePhaseFault, C::ThreePhaseFault);
  Cx steady[4];
  inspectMachines = [&steady](TGenMot& m) {
    ASSERT_EQ(m.NTotal(), 3);
    for (int i = 1; i <= 3; ++i) {
      EXPECT_TRUE(m.FaultFelt(i)) << i;
      steady[i] = {m.GetSSCurr(i).re, m.GetSSCurr(i).im};
    }
  };
  ASSERT_TRUE(RunFault(ThreePhaseFaultWithMachines).solved);
  EXPECT_TRUE(diagram.Calculation().messages.empty()) << diagram.Calculation().messages.front();
  for (int point = 2; point <= 41; ++point) {
    SCOPED_TRACE(point);
    EXPECT_LE(std::abs(SlotCurrent(*marker, point)), std::abs(SlotCurrent(*marker, point - 1)) * (1.0 + 1e-6));
    EXPECT_LE(std::abs(SlotCurrent(*generator, point)), std::abs(SlotCurrent(*generator, point - 1)) * (1.0 + 1e-5));
  }
  ExpectRelative(std::abs(SlotCurrent(*generator, 41)), std::abs(steady[1]), 0.01, "generator");
  ExpectRelative(std::abs(SlotCurrent(*motor, 41)), std::abs(steady[2]), 0.05, "motor");
  ExpectRelative(std::abs(SlotCurrent(*feeder, 41)), std::abs(steady[3]), 0.01, "feeder");
}

}  // namespace
}  // namespace netprot
