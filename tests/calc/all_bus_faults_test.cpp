// Faults at every selected location of a diagram in one run.

#include "calc/all_bus_faults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <string>

#include "calc/calculation_scope.h"
#include "calc/iec_faults.h"
#include "calc/location_faults.h"
#include "calc/sequence_networks.h"
#include "calc/superposition_faults.h"  // both fault headers together: one message for a missing state
#include "fault_network_fixture.h"
#include "model/kinds/sources.h"
#include "model/results/coordination_fault.h"
#include "model/results/calculation_codes.h"
#include "solver/equation_args.h"

namespace netprot {
namespace {

namespace Op = ApplOpCode;
using K = LocationFaultKind;

using testing::ExpectRelative;

// A 20 kV feeder of 500 MVA (X/R 10, Z0 = 3 Z1) on a bus, with a voltmeter on the bus.
class FeederBus : public ::testing::Test, public testing::FaultNetwork {
 protected:
  FeederBus() {
    bus = &Bus("B", 0, 128, 0, 20000.0f);
    feeder = &testing::Feeder20kV500MVA(At("feeder_u_img", "F", 1, 0, 0));
    voltmeter = &At("VoltMeter_a_img", "V", 1, 64, 0);
  }

  bool Run(std::initializer_list<K> kinds, std::uint8_t mode, int faultMethod, TComplex zf = {}) {
    diagram.SetApplOp(Op::FaultAtAllBuses);
    diagram.Calculation().faultMethod = faultMethod;
    NumberNodes(diagram);
    const std::vector<K> list(kinds);
    return FaultsAtLocations(diagram, {list, mode, false, zf});
  }

  TComp* bus = nullptr;
  TComp* feeder = nullptr;
  TComp* voltmeter = nullptr;
};

TEST_F(FeederBus, EarthFaultByIecWithAndWithoutFaultImpedance) {
  diagram.Calculation().faultsAtBuses = true;
  for (const auto& [zf, want] : {std::pair{TComplex{}, 8660.0}, std::pair{TComplex{1.0f, 0.0f}, 6845.0}}) {
    SCOPED_TRACE(want);
    ASSERT_TRUE(Run({K::LineEarth}, SolveModes::Iec60909, FaultMethodCode::AllBusIec, zf));
    ExpectRelative(bus->Results().GetVar(1), want, 1e-4, "|Ia|");
    const Sextuple slot = bus->Results().GetMultix(3);
    ExpectRelative(slot[0], want, 1e-4, "slot 3");
    EXPECT_EQ(slot[1], 0.0f);
    EXPECT_EQ(slot[2], 0.0f);
  }
}

TEST_F(FeederBus, SequenceImpedancesFillSlotThreeAndZeroTheCurrents) {
  diagram.Calculation().faultsAtBuses = true;
  ASSERT_TRUE(Run({K::Z012}, SolveModes::RepeatedFault, FaultMethodCode::AllBusSequenceImpedances));
  const Sextuple slot = bus->Results().GetMultix(3);
  const float want[6] = {0.0796f, 0.7960f, 0.0796f, 0.7960f, 0.2388f, 2.3881f};
  for (int i = 0; i < 6; ++i) ExpectRelative(slot[static_cast<std::size_t>(i)], want[i], 1e-4, "Z012");
  for (int v = 1; v <= 3; ++v) EXPECT_EQ(bus->Results().GetVar(v), 0.0f);
}

// The sequence impedances of every location (command 23) carry no feeder voltage factor,
// even when asked for in an IEC 60909 mode; the IEC fault commands do.
TEST_F(FeederBus, SequenceImpedancesOfEveryLocationCarryNoVoltageFactor) {
  diagram.Calculation().faultsAtBuses = true;
  for (const auto& [command, factor] :
       {std::pair{CommandCodes::AllBusSequenceImpedances, 1.0}, std::pair{CommandCodes::AllBusAllTypes, 1.1}}) {
    SCOPED_TRACE(command);
    diagram.Calculation().commandCode = command;
    ASSERT_TRUE(Run({K::Z012}, SolveModes::Iec60909, FaultMethodCode::AllBusSequenceImpedances));
    const Sextuple slot = bus->Results().GetMultix(3);
    ExpectRelative(slot[1], 0.796030 * factor, 1e-4, "X1");
    ExpectRelative(slot[5], 2.388089 * factor, 1e-4, "X0");
  }
}

// A location whose double earth fault system is (nearly) singular, |D| <= 0.00001, gets
// zero currents; the earth fault at the same location is still found.
TEST_F(FeederBus, NearlySingularDoubleEarthFaultGivesZeros) {
  Set(*feeder, {{2, 0.0001}, {3, 0.001}, {7, 0.0003}, {8, 0.003}, {9, 0.0001}, {10, 0.001}});
  diagram.Calculation().faultsAtBuses = true;
  ASSERT_TRUE(Run({K::LineEarth, K::LineLineEarth}, SolveModes::Iec60909, FaultMethodCode::AllBusIec));
  for (int v = 1; v <= 3; ++v) EXPECT_EQ(bus->Results().GetVar(v), 0.0f);
  for (float value : bus->Results().GetMultix(4)) EXPECT_EQ(value, 0.0f);
  EXPECT_GT(bus->Results().GetMultix(3)[0], 1e6f);
}

TEST_F(FeederBus, AllTypesFillEverySlotAndUnselectedBusesAreZeroed) {
  diagram.Calculation().faultsAtBuses = true;
  const std::initializer_list<K> all = {K::ThreePhase, K::LineLine, K::LineEarth, K::LineLineEarth};
  ASSERT_TRUE(Run(all, SolveModes::Iec60909, FaultMethodCode::AllBusIec));
  for (int s = 1; s <= 4; ++s) EXPECT_GT(bus->Results().GetMultix(s)[0], 1000.0f) << "slot " << s;
  const Sextuple three = bus->Results().GetMultix(1);
  for (int p = 0; p < 3; ++p) {
    EXPECT_FLOAT_EQ(three[static_cast<std::size_t>(2 * p)], three[0]);
    EXPECT_EQ(three[static_cast<std::size_t>(2 * p + 1)], 0.0f);
  }

  EXPECT_EQ(voltmeter->Results().GetVar(1), 0.0f) << "voltmeters are not locations";
  for (float value : voltmeter->Results().GetMultix(1)) EXPECT_EQ(value, 0.0f);

  diagram.Calculation().faultsAtBuses = false;
  diagram.Calculation().faultsAtVoltmeters = true;
  ASSERT_TRUE(Run({K::LineEarth}, SolveModes::Iec60909, FaultMethodCode::AllBusIec));
  EXPECT_EQ(bus->Results().GetVar(1), 0.0f);
  for (float value : bus->Results().GetMultix(3)) EXPECT_EQ(value, 0.0f);
  EXPECT_GT(bus->Results().GetMultix(2)[0], 1000.0f) << "other kinds' slots are left";
  ExpectRelative(voltmeter->Results().GetVar(1), 8660.0, 1e-4, "voltmeter |Ia|");
  ExpectRelative(voltmeter->Results().GetMultix(3)[0], 8660.0, 1e-4, "voltmeter slot 3");
}

TEST_F(FeederBus, EarthFaultBySuperpositionOnTheSolvedNetwork) {
  diagram.Calculation().faultsAtBuses = true;
  diagram.SetApplOp(Op::FaultAtAllBuses);
  ASSERT_TRUE(PrepareLocationPrefault(diagram, true, false));
  const std::vector<K> kinds{K::LineEarth};
  diagram.Calculation().faultMethod = FaultMethodCode::AllBusSuperposition;
  ASSERT_TRUE(FaultsAtLocations(diagram, {kinds, SolveModes::RepeatedFault, false, {1.0f, 0.0f}}));
  ExpectRelative(bus->Results().GetVar(1), 6619.0, 1e-4, "|Ia|");
  const Sextuple slot = bus->Results().GetMultix(3);
  ExpectRelative(std::hypot(slot[0], slot[1]), 6619.0, 1e-4, "complex slot 3");
}

TEST_F(FeederBus, SuperpositionOnAStoredStateNeedsOne) {
  diagram.Calculation().OperatingPointMode = 0;
  EXPECT_FALSE(PrepareLocationPrefault(diagram, true, true));
  ASSERT_EQ(diagram.Calculation().messages.size(), 1u);
  EXPECT_TRUE(diagram.Calculation().messages.front().starts_with(kNoStoredInitialState)) << diagram.Calculation().messages.front();
}

// The IEC 60909 runs refuse a transformer without rated power (its correction factor would
// mean nothing), as the single-location faults do; the superposition does not use it.
TEST_F(FeederBus, IecRunsRefuseATransformerWithoutRatedPower) {
  TComp& t = At("TrafoYD_d_img", "T", 1, 96, 0);
  for (const auto& [i, v] : {std::pair{1, 20e3f}, {2, 400.0f}, {3, 2.0f}, {4, 0.1f}, {12, 0.0f}}) t.PutPar(i, v);
  EXPECT_FALSE(PrepareLocationPrefault(diagram, false, false));
  EXPECT_EQ(diagram.Calculation().messages,
            std::vector<std::string>{"T: rated power must be positive for the IEC 60909 correction factor"});
  diagram.Calculation().messages.clear();
  diagram.Calculation().options.iecImpedanceCorrection = false;
  EXPECT_TRUE(PrepareLocationPrefault(diagram, false, false));
  EXPECT_TRUE(diagram.Calculation().messages.empty());
}

// The window's "old init.state" down: the superposition's pre-fault voltage is the stored
// one (`GetPref`); up: the one its own pre-fault solution kept.
TEST_F(FeederBus, WindowOldInitialStateChoosesThePrefaultVoltage) {
  diagram.Calculation().faultsAtBuses = true;
  diagram.Calculation().faultMethod = FaultMethodCode::AllBusSuperposition;
  diagram.Calculation().coordinationFaultImpedance = {};
  diagram.SetApplOp(Op::FaultAtAllBuses);
  NumberNodes(diagram);
  bus->Results().PutPref(5000.0f, -2000.0f);
  bus->Marks().faultSearchPrefault = {10000.0f, -4000.0f};
  AllBusFaultWindow window;
  float current[2] = {};
  for (const bool down : {true, false}) {
    window.oldInitialState = down;
    ASSERT_TRUE(AsymmFaults(window, diagram, "LE", SolveModes::RepeatedFault));
    current[down ? 0 : 1] = bus->Results().GetVar(1);
  }
  EXPECT_GT(current[0], 1000.0f);
  ExpectRelative(current[1], 2.0 * current[0], 1e-5, "twice the pre-fault voltage");
}

// The kind texts of the asymmetrical runs; another text zeroes the locations' currents.
TEST_F(FeederBus, AsymmFaultsByKindText) {
  diagram.Calculation().faultsAtBuses = true;
  diagram.Calculation().coordinationFaultImpedance = {1.0f, 0.0f};
  diagram.Calculation().faultMethod = FaultMethodCode::AllBusIec;
  diagram.SetApplOp(Op::FaultAtAllBuses);
  NumberNodes(diagram);
  ASSERT_TRUE(AsymmFaults(diagram, "LE", SolveModes::Iec60909, false));
  ExpectRelative(bus->Results().GetVar(1), 6845.0, 1e-4, "LE through 1 Ohm");
  const Sextuple slot = bus->Results().GetMultix(3);
  ASSERT_TRUE(AsymmFaults(diagram, "L-E", SolveModes::Iec60909, false));
  for (int v = 1; v <= 3; ++v) EXPECT_EQ(bus->Results().GetVar(v), 0.0f);
  EXPECT_EQ(bus->Results().GetMultix(3), slot) << "an unknown kind touches no slot";
  EXPECT_EQ(AsymmetricalKindOf("Z012"), K::Z012);
  EXPECT_FALSE(AsymmetricalKindOf("3ph").has_value());
}

// The superposition run leaves the network's ordinary results at its pre-fault state (no
// location's fault is handed to the components), and its three-phase and earth-fault slots
// share one angle convention: the current drawn from phase a.
TEST_F(FeederBus, SuperpositionKeepsThePrefaultStateAndOneAngleConvention) {
  diagram.Calculation().faultsAtBuses = true;
  diagram.SetApplOp(Op::FaultAtAllBuses);
  ASSERT_TRUE(PrepareLocationPrefault(diagram, true, false));
  const float before = feeder->Results().GetVar(FeederVar::Ir), beforeIm = feeder->Results().GetVar(FeederVar::Ii);
  const std::vector<K> kinds{K::ThreePhase, K::LineEarth};
  diagram.Calculation().faultMethod = FaultMethodCode::AllBusSuperposition;
  ASSERT_TRUE(FaultsAtLocations(diagram, {kinds, SolveModes::RepeatedFault, false, {}}));
  EXPECT_EQ(feeder->Results().GetVar(FeederVar::Ir), before);
  EXPECT_EQ(feeder->Results().GetVar(FeederVar::Ii), beforeIm);
  const Sextuple three = bus->Results().GetMultix(1), earth = bus->Results().GetMultix(3);
  // Z0 = 3 Z1 of one angle: both currents lag the pre-fault voltage by the same angle.
  EXPECT_NEAR(std::atan2(three[1], three[0]), std::atan2(earth[1], earth[0]), 1e-4);
  ExpectRelative(std::hypot(three[0], three[1]), 11547.0 / 0.8, 1e-3, "|If| three-phase");
}

// "all types" needs the negative and zero networks; the positive one it shares with the
// three-phase fault is the very network a three-phase run alone builds.
TEST_F(FeederBus, TheSharedPositiveNetworkIsTheThreePhaseOne) {
  diagram.SetApplOp(Op::FaultAtAllBuses);
  NumberNodes(diagram);
  SequenceNetworks alone = BuildSequenceSystem(diagram, {SolveModes::Iec60909, kPositiveSequence, false, false, false});
  SequenceNetworks shared = BuildSequenceSystem(diagram, {SolveModes::Iec60909, kPositiveSequence, false, true, true});
  ASSERT_EQ(alone.n(), shared.n());
  std::vector<int> nodes;
  for (int k = 1; k <= alone.n(); ++k) nodes.push_back(k);
  const std::vector<LocationImpedances> a = DrivingPointImpedancesAt(alone, nodes);
  const std::vector<LocationImpedances> b = DrivingPointImpedancesAt(shared, nodes);
  for (std::size_t k = 0; k < nodes.size(); ++k) EXPECT_EQ(a[k].z1, b[k].z1) << "node " << k + 1;
}

// The relay coordination's side of a run: its pre-fault voltage at the fault, its pair's
// pre-fault currents and the sequence currents handed back.
class Coordination : public CoordinationFault {
 public:
  std::optional<CoordinationLineWalk> ActiveLineWalk() const override { return std::nullopt; }
  CompHandle GetFaultMarker() const override { return nullptr; }
  TComplex PrefaultVoltageAtFault() const override { return voltage; }
  void PutFaultCurrent(const TComplex& current) override { handed.push_back(current); }
  TComplex GetCoordPrefaultCurrent() const override { return coordinated; }
  TComplex GetCalcPrefaultCurrent() const override { return calculated; }
  bool CoordinationOldInitialState() const override { return false; }

  TComplex voltage, coordinated, calculated;
  std::vector<TComplex> handed;
};

// Two feeders of different strength and angle on the bus, each measured by its own current
// transformer (F1 by CT1, F2 by CT2), and a fault marker on the bus.
class TwoFeeders : public FeederBus {
 protected:
  TwoFeeders() {
    second = &Set(At("feeder_u_img", "F2", 1, 96, 0),
                  {{1, 20000.0}, {2, 1.0}, {3, 3.0}, {7, 0.2}, {8, 0.8}, {9, 1.0}, {10, 3.0}});
    marker = &At("Short_d_img", "SC", 1, 32, 0);
    ct1 = &At("CurrTrafo_d_img", "CT1", 1, 400, 300);
    ct2 = &At("CurrTrafo_d_img", "CT2", 1, 600, 300);
  }

  void Measure() {
    for (auto [ct, f] : {std::pair{ct1, feeder}, std::pair{ct2, second}}) {
      ct->Results().CheckAndGetMemForConComp(1, 1);
      ct->Results().PutFirstConComp(f, 1);
    }
  }

  // The feeders' phase currents of the one-marker driver: F2's a, b, c, then F1's.
  std::array<testing::Cx, 6> Driver(int applOp, int command, FaultRun (*driver)(TCompSet&, CalculationProgress&)) {
    Command(applOp, command);
    EXPECT_TRUE(driver(diagram, NoCalculationProgress()).solved);
    std::array<testing::Cx, 6> out;
    for (int p = 1; p <= 3; ++p) {
      out[static_cast<std::size_t>(p - 1)] = Phase(*second, Slot(FeederVar::Ir), p);
      out[static_cast<std::size_t>(p + 2)] = Phase(*feeder, Slot(FeederVar::Ir), p);
    }
    return out;
  }

  std::array<TComplex, 6> Pair(std::string_view kind, int applOp, int mode) {
    diagram.SetApplOp(applOp);
    diagram.Calculation().faultMethod = FaultMethodCode::AllBusIec;
    diagram.Calculation().coordinationFaultImpedance = {};
    NumberNodes(diagram);
    Measure();
    PutCTpair(window, ct1, ct2);
    EXPECT_TRUE(AsymmFaults(window, diagram, kind, mode));
    EXPECT_EQ(window.firstCT, nullptr) << "the run clears the pair";
    EXPECT_EQ(window.secondCT, nullptr);
    return GetCTpairCurrents(window);
  }

  TComp* second = nullptr;
  TComp* marker = nullptr;
  TComp* ct1 = nullptr;
  TComp* ct2 = nullptr;
  AllBusFaultWindow window;
};

// The pair's currents of each asymmetrical kind are the measured feeders' currents of the
// one-marker driver: the second (calculated) transformer's phases first.
TEST_F(TwoFeeders, PairCurrentsEqualTheDriversFeederCurrents) {
  struct Row {
    const char* kind;
    int applOp, command;
    FaultRun (*driver)(TCompSet&, CalculationProgress&);
  };
  const Row rows[] = {
      {"LL", Op::LineToLineFault, CommandCodes::LineToLineFault, LineLineFaultIEC},
      {"LE", Op::LineToEarthFault, CommandCodes::LineToEarthFault, EarthFaultIEC},
      {"LLE", Op::LineToLineToEarthFault, CommandCodes::LineToLineToEarthFault, LineLineEarthFaultIEC},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind);
    const std::array<testing::Cx, 6> want = Driver(row.applOp, row.command, row.driver);
    const std::array<TComplex, 6> got = Pair(row.kind, Op::FaultAtAllBuses, SolveModes::Iec60909);
    const double scale = std::max(std::abs(want[0]), std::abs(want[3]));
    ASSERT_GT(scale, 1000.0);
    for (std::size_t k = 0; k < 6; ++k) {
      SCOPED_TRACE(k);
      EXPECT_NEAR(std::hypot(got[k].re, got[k].im), std::abs(want[k]), 1e-4 * scale);
    }
    EXPECT_GT(std::abs(std::abs(want[0]) - std::abs(want[3])), 0.1 * scale) << "the order shows";
  }
}

// The coordination's run by the superposition network: the pre-fault voltage at its fault
// and its pair's pre-fault currents (phases b and c turned by a² and a) come from it; the
// fault parts are those of the IEC run, whose feeders carry c = 1.1 in both voltage and
// impedance. Without a pair nothing is handed back and the currents are left at zero.
TEST_F(TwoFeeders, CoordinationRunAddsThePrefaultCurrents) {
  Coordination coordination;
  diagram.Calculation().coordinationFault = &coordination;
  coordination.voltage = {20000.0f / 1.7320508f, 0.0f};
  const std::array<TComplex, 6> iec = Pair("LE", Op::FaultAtAllBuses, SolveModes::Iec60909);
  const float iecCurrent = marker->Results().GetVar(1);
  coordination.coordinated = {100.0f, -20.0f};
  coordination.calculated = {-50.0f, 10.0f};
  coordination.handed.clear();
  const std::array<TComplex, 6> got = Pair("LE", Op::RelayCoordination, SolveModes::RepeatedFault);
  EXPECT_EQ(coordination.handed.size(), 3u) << "one sequence current per network substitution";
  const TComplex pre[2] = {coordination.calculated, coordination.coordinated};
  const double scale = std::hypot(iec[0].re, iec[0].im) + std::hypot(iec[3].re, iec[3].im);
  for (std::size_t k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    const TComplex p = pre[k / 3];
    const TComplex rotated = k % 3 == 0 ? p : k % 3 == 1 ? ComplexMul(A2, p) : ComplexMul(A, p);
    EXPECT_NEAR(got[k].re - rotated.re, iec[k].re, 1e-4 * scale);
    EXPECT_NEAR(got[k].im - rotated.im, iec[k].im, 1e-4 * scale);
  }
  ExpectRelative(marker->Results().GetVar(1), iecCurrent, 1e-4, "|Ia| at the coordination's marker");

  coordination.handed.clear();
  diagram.SetApplOp(Op::RelayCoordination);
  ASSERT_TRUE(AsymmFaults(window, diagram, "LE", SolveModes::RepeatedFault));
  EXPECT_TRUE(coordination.handed.empty());
  for (const TComplex& current : GetCTpairCurrents(window)) EXPECT_EQ(current, TComplex{});
  diagram.Calculation().coordinationFault = nullptr;
}

}  // namespace
}  // namespace netprot
