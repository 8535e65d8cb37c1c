// Faults at many locations from the driving-point impedances, against the single-marker
// IEC 60909 drivers with the marker at each location in turn.

#include "calc/location_faults.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "calc/all_bus_faults.h"
#include "calc/calculation_scope.h"
#include "calc/iec_faults.h"
#include "calc/sequence_networks.h"
#include "fault_network_fixture.h"
#include "model/results/calculation_codes.h"
#include "solver/equation_blocks.h"

namespace netprot {
namespace {

namespace C = CommandCodes;
namespace Op = ApplOpCode;
using Seq = NetworkSequence;

using testing::ExpectRelative;

double DoubleAbs(const TComplex& z) { return std::hypot(z.re, z.im); }

// A radial 110 / 20 / 0.4 kV network: a feeder, a Y d transformer to the 20 kV bus with a
// generator earthed through an impedance and a load, a Y d transformer to 0.4 kV with a load, and a
// fault marker on each bus.
// Without the load on the 20 kV bus, the generator and T1 form a power-station unit with T2
// as a further transformer on the generator's node.
class RadialFaultNetwork : public ::testing::Test, public testing::FaultNetwork {
 protected:
  explicit RadialFaultNetwork(bool unit = false) {
    buses.push_back(&Bus("B110", 0, 128, 0, 110e3f));
    Set(At("feeder_u_img", "F", 1, 0, 0), {{1, 110e3}, {2, 0.4}, {3, 4.0}, {7, 1.0}, {8, 10.0}, {9, 0.4}, {10, 4.0}});
    markers.push_back(&At("Short_d_img", "SC110", 1, 96, 0));
    TComp& t1 = Set(At("TrafoYD_d_img", "T1", 1, 64, 0),
                    {{1, 110e3}, {2, 20e3}, {3, 36.3}, {4, 1.5}, {5, 0.2}, {6, 36.3}, {7, 1.5}, {12, 40e6}});
    const Point p2 = t1.GetNxy(2);
    buses.push_back(&Bus("B20", p2.x - 64, p2.x + 256, p2.y, 20e3f));
    EarthedGenerator(p2.x + 32, p2.y);
    // A load on the generator's bus keeps it from forming a power-station unit with T1.
    if (!unit) Set(At("Load_d_img", "L20", 1, p2.x + 224, p2.y), {{1, 5e6}, {2, 20e3}, {3, 0.9}, {4, 1}});
    unitTransformer = &t1;
    markers.push_back(&At("Short_d_img", "SC20", 1, p2.x + 96, p2.y));
    TComp& t2 = Set(At("TrafoYD_d_img", "T2", 1, p2.x + 160, p2.y),
                    {{1, 20e3}, {2, 400}, {3, 24}, {4, 2}, {5, 0.2}, {6, 24}, {7, 2}, {12, 1e6}});
    const Point p4 = t2.GetNxy(2);
    buses.push_back(&Bus("B04", p4.x - 64, p4.x + 64, p4.y, 400.0f));
    Set(At("Load_d_img", "L04", 1, p4.x + 32, p4.y), {{1, 5e5}, {2, 400}, {3, 0.9}, {4, 1}});
    markers.push_back(&At("Short_d_img", "SC04", 1, p4.x - 32, p4.y));
  }

  // The phase currents of one driver with only `marker` in use.
  std::vector<double> DriverCurrents(TComp& marker, int applOp, int command,
                                     FaultRun (*driver)(TCompSet&, CalculationProgress&)) {
    for (TComp* other : markers)
      if (other != &marker) other->ChangeInUseState();
    Command(applOp, command);
    const bool solved = driver(diagram, NoCalculationProgress()).solved;
    for (TComp* other : markers)
      if (other != &marker) other->ChangeInUseState();
    EXPECT_TRUE(solved);
    return {std::abs(Phase(marker, 3, 1)), std::abs(Phase(marker, 3, 2)), std::abs(Phase(marker, 3, 3))};
  }

  // The all-location networks (every marker open), factored once, and their driving-point
  // impedances at the markers' nodes.
  std::vector<LocationImpedances> AllLocations() {
    diagram.SetApplOp(Op::FaultAtAllBuses);
    NumberNodes(diagram);
    networks = BuildSequenceSystem(diagram, {SolveModes::Iec60909, kPositiveSequence, false, true, true});
    EXPECT_FALSE(networks.SingularNetwork().has_value());
    std::vector<int> nodes;
    for (const TComp* m : markers) nodes.push_back(PinNode(*m, 1));
    return DrivingPointImpedancesAt(networks, nodes, 2);  // a batch smaller than the count
  }

  float Source(const TComp& marker) {
    const float u = marker.Results().GetSystlev();
    return VoltageFactorC(diagram.Calculation().commandCode == CommandCodes::SequenceImpedances, u) * u / kSqrt3;
  }

  std::vector<TComp*> markers;
  std::vector<TComp*> buses;  // the bus of each marker
  TComp* unitTransformer = nullptr;
  SequenceNetworks networks;
};

// "all types" factors one positive, one negative and one zero network for the four kinds:
// each is the very network the kind alone builds (three-phase: positive; line-to-line:
// positive and negative; the earth faults: all three), entry by entry.
TEST_F(RadialFaultNetwork, OneFactorisationPerNetworkServesEveryKind) {
  diagram.SetApplOp(Op::FaultAtAllBuses);
  NumberNodes(diagram);
  const auto build = [&](bool negative, bool zero) {
    return BuildSequenceSystem(diagram, {SolveModes::Iec60909, kPositiveSequence, false, negative, zero});
  };
  const SequenceNetworks shared = build(true, true);
  const int n = shared.n();
  ASSERT_GT(n, 3);
  struct Kind {
    const char* name;
    SequenceNetworks alone;
  };
  Kind kinds[] = {{"3ph", build(false, false)}, {"LL", build(true, false)}, {"LE and LLE", build(true, true)}};
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    for (const Seq sequence : {Seq::Positive, Seq::Negative, Seq::Zero}) {
      const NetMatrix* own = kind.alone.Matrix(sequence);
      if (own == nullptr) continue;
      const NetMatrix* reused = shared.Matrix(sequence);
      ASSERT_NE(reused, nullptr);
      int differing = 0, nonZero = 0;
      for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
          differing += own->Get(i, j) == reused->Get(i, j) ? 0 : 1;
          nonZero += own->Get(i, j) == TComplex{} ? 0 : 1;
        }
      EXPECT_EQ(differing, 0) << "network " << static_cast<int>(sequence);
      EXPECT_GE(nonZero, n);
    }
  }
}

class UnitNetwork : public RadialFaultNetwork {
 protected:
  UnitNetwork() : RadialFaultNetwork(true) {}
};

// Every kind at every marker and bus of a network with a power-station unit, in one run,
// against the driver with only that marker: the unit's correction follows the location
// (a fault on the generator's node, or elsewhere).
TEST_F(UnitNetwork, EveryKindAtEveryLocationEqualsTheSingleMarkerDriver) {
  diagram.SetApplOp(Op::FaultAtAllBuses);
  diagram.Calculation().faultMethod = FaultMethodCode::AllBusIec;
  diagram.Calculation().faultsAtBuses = true;
  NumberNodes(diagram);
  ASSERT_TRUE(unitTransformer->GetPWR()) << "T1 and G form a unit";
  using K = LocationFaultKind;
  const std::vector<K> kinds{K::ThreePhase, K::LineLine, K::LineEarth, K::LineLineEarth};
  ASSERT_TRUE(FaultsAtLocations(diagram, {kinds, SolveModes::Iec60909, false, {}}));
  EXPECT_TRUE(unitTransformer->Marks().unitFault) << "the marks of the numbering are put back";
  std::vector<std::array<Sextuple, 4>> atMarker, atBus;
  for (std::size_t j = 0; j < markers.size(); ++j) {
    atMarker.push_back({});
    atBus.push_back({});
    for (int s = 1; s <= 4; ++s) {
      atMarker[j][static_cast<std::size_t>(s - 1)] = markers[j]->Results().GetMultix(s);
      atBus[j][static_cast<std::size_t>(s - 1)] = buses[j]->Results().GetMultix(s);
    }
  }
  struct Row {
    const char* name;
    int applOp, command;
    FaultRun (*driver)(TCompSet&, CalculationProgress&);
  };
  const Row rows[] = {
      {"3ph", Op::ThreePhaseFault, C::ThreePhaseFault, ThreePhaseFaultIEC},
      {"LL", Op::LineToLineFault, C::LineToLineFault, LineLineFaultIEC},
      {"LE", Op::LineToEarthFault, C::LineToEarthFault, EarthFaultIEC},
      {"LLE", Op::LineToLineToEarthFault, C::LineToLineToEarthFault, LineLineEarthFaultIEC},
  };
  for (std::size_t j = 0; j < markers.size(); ++j) {
    SCOPED_TRACE(markers[j]->GetLabel().Caption());
    for (std::size_t r = 0; r < 4; ++r) {
      const Row& row = rows[r];
      SCOPED_TRACE(row.name);
      const std::vector<double> want = DriverCurrents(*markers[j], row.applOp, row.command, row.driver);
      for (const auto& [where, slot] : {std::pair{"marker", atMarker[j][r]}, std::pair{"bus", atBus[j][r]}}) {
        SCOPED_TRACE(where);
        for (std::size_t p = 0; p < 3; ++p) {
          if (want[p] < 1e-3 * want[0])
            EXPECT_LT(slot[2 * p], 1e-3 * want[0]);
          else
            ExpectRelative(slot[2 * p], want[p], 1e-4, "phase current");
        }
      }
    }
  }
}

TEST_F(RadialFaultNetwork, BatchedDiagonalsEqualSingleInjections) {
  const std::vector<LocationImpedances> z = AllLocations();
  ASSERT_EQ(z.size(), markers.size());
  for (std::size_t j = 0; j < markers.size(); ++j) {
    SCOPED_TRACE(j);
    const int f = PinNode(*markers[j], 1);
    for (const auto& [sequence, value] :
         {std::pair{Seq::Positive, z[j].z1}, std::pair{Seq::Negative, z[j].z2}, std::pair{Seq::Zero, z[j].z0}}) {
      std::vector<TComplex> x(static_cast<std::size_t>(networks.n()));
      x[static_cast<std::size_t>(f - 1)] = {1000.0f, 0.0f};
      networks.Solve(sequence, x);
      const TComplex v = x[static_cast<std::size_t>(f - 1)];
      ExpectRelative(DoubleAbs(value), DoubleAbs(v) / 1000.0, 1e-5, "|Z(f,f)|");
      EXPECT_GT(DoubleAbs(value), 0.0);
    }
  }
}

TEST_F(RadialFaultNetwork, EveryKindAtEveryLocationEqualsTheSingleMarkerDriver) {
  const std::vector<LocationImpedances> z = AllLocations();
  const TComplex zf{};
  for (std::size_t j = 0; j < markers.size(); ++j) {
    TComp& marker = *markers[j];
    SCOPED_TRACE(j);
    const float v = Source(marker);
    const float e = std::max(v, 1.0f);
    const TComplex k{1.5f * e, 0.8660254f * e};
    const PhaseCurrents ll = LineLineLocationCurrents(z[j], k, zf);
    const PhaseCurrents le = EarthLocationCurrents(z[j], {v, 0.0f}, zf);
    const PhaseCurrents lle = LLEarthLocationCurrents(z[j], {e, 0.0f}, ComplexMul(A2, {e, 0.0f}), zf).currents;
    const TComplex three = ThreePhaseLocationCurrent(z[j].z1, {-v, 0.0f}, zf);
    struct Row {
      const char* name;
      int applOp, command;
      FaultRun (*driver)(TCompSet&, CalculationProgress&);
      PhaseCurrents got;
    };
    const Row rows[] = {
        {"3ph", Op::ThreePhaseFault, C::ThreePhaseFault, ThreePhaseFaultIEC, {three, three, three}},
        {"LL", Op::LineToLineFault, C::LineToLineFault, LineLineFaultIEC, ll},
        {"LE", Op::LineToEarthFault, C::LineToEarthFault, EarthFaultIEC, le},
        {"LLE", Op::LineToLineToEarthFault, C::LineToLineToEarthFault, LineLineEarthFaultIEC, lle},
    };
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      const std::vector<double> want = DriverCurrents(marker, row.applOp, row.command, row.driver);
      const double got[3] = {DoubleAbs(row.got.a), DoubleAbs(row.got.b), DoubleAbs(row.got.c)};
      for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p + 1);
        if (want[p] < 1e-3 * want[0])
          EXPECT_LT(got[p], 1e-3 * want[0]);
        else
          ExpectRelative(got[p], want[p], 1e-4, "phase current");
      }
    }
  }
}

// The run at every location writes the driver's three-phase |If| into slot 1 of each marker
// as (|If|, 0, |If|, 0, |If|, 0).
TEST_F(RadialFaultNetwork, ThreePhaseSlotOfEveryLocation) {
  diagram.SetApplOp(Op::FaultAtAllBuses);
  diagram.Calculation().faultMethod = FaultMethodCode::AllBusIec;
  NumberNodes(diagram);
  const std::vector<LocationFaultKind> kinds{LocationFaultKind::ThreePhase};
  ASSERT_TRUE(FaultsAtLocations(diagram, {kinds, SolveModes::Iec60909, false, {}}));
  std::vector<Sextuple> slots;
  for (const TComp* m : markers) slots.push_back(m->Results().GetMultix(1));
  for (std::size_t j = 0; j < markers.size(); ++j) {
    SCOPED_TRACE(j);
    const double want = DriverCurrents(*markers[j], Op::ThreePhaseFault, C::ThreePhaseFault, ThreePhaseFaultIEC)[0];
    for (int p = 0; p < 3; ++p) {
      ExpectRelative(slots[j][static_cast<std::size_t>(2 * p)], want, 1e-4, "slot 1");
      EXPECT_EQ(slots[j][static_cast<std::size_t>(2 * p + 1)], 0.0f);
    }
  }
}

// Closed forms on given impedances: the earth fault is 3 V / (Z1 + Z2 + Z0 + 3 Zf), the
// line-to-line fault K / (Z1 + Z2 + Zf), a singular double earth fault gives zeros, and the
// sequence impedances come back with their tiny parts dropped.
TEST(LocationFaults, ClosedFormsOnGivenImpedances) {
  const LocationImpedances z{{0.1f, 1.0f}, {0.12f, 1.1f}, {0.3f, 3.0f}};
  const TComplex v{11547.0f, 0.0f}, zf{1.0f, 0.5f};
  const std::complex<double> z1(0.1, 1.0), z2(0.12, 1.1), z0(0.3, 3.0), f(1.0, 0.5);
  ExpectRelative(DoubleAbs(EarthLocationCurrents(z, v, zf).a), std::abs(3.0 * 11547.0 / (z1 + z2 + z0 + 3.0 * f)), 1e-5,
                 "LE");
  const TComplex k{1.5f * 11547.0f, 0.8660254f * 11547.0f};
  const PhaseCurrents ll = LineLineLocationCurrents(z, k, zf);
  ExpectRelative(DoubleAbs(ll.a), std::sqrt(3.0) * 11547.0 / std::abs(z1 + z2 + f), 1e-5, "LL");
  ExpectRelative(DoubleAbs(ll.b), DoubleAbs(ll.a), 1e-6, "LL phase b");
  ExpectRelative(DoubleAbs(ThreePhaseLocationCurrent(z.z1, v, zf)), 11547.0 / std::abs(z1 + f), 1e-5, "3ph");

  const LocationImpedances zero{};
  const LLEarthLocationValues singular = LLEarthLocationCurrents(zero, v, ComplexMul(A2, v), {});
  EXPECT_EQ(singular.currents.a, TComplex{});
  EXPECT_EQ(singular.currents.b, TComplex{});

  const LocationImpedances z012 =
      SequenceImpedancesOfLocation({{0.0796f, 0.7960f}, {0.0004f, 0.7960f}, {0.2388f, -0.0001f}});
  EXPECT_NEAR(z012.z1.re, 0.0796f, 1e-6f);
  EXPECT_EQ(z012.z2.re, 0.0f);
  EXPECT_EQ(z012.z0.im, 0.0f);
  EXPECT_NEAR(z012.z0.re, 0.2388f, 1e-6f);
}

}  // namespace
}  // namespace netprot
