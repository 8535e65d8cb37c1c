// Open conductors on a 400 V feeder (R1 = R2 = R0 = 0.01, X1 = X2 = X0 = 0.05 ohm, solidly
// earthed) to a 16 kVA, 400 V resistive "Load" (10 ohm a phase, its star isolated in the zero
// sequence), with the marker in the connection. Worked by hand: closed, 230.94 V over
// |10.01 + j0.05| gives 23.07 A in each phase; phase c open, the 400 V between a and b drives
// 19.98 A through two phases in series; phases b and c open, no current can flow.

#include "calc/open_line_fault.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include "calc/sequence_networks.h"
#include "fault_network_fixture.h"
#include "model/kinds/faults.h"
#include "model/kinds/impedances.h"
#include "model/kinds/loads.h"
#include "model/kinds/sources.h"
#include "solver/network_solution.h"

namespace netprot {
namespace {

using testing::Cx;

class OpenLineFeeder : public ::testing::Test, public testing::FaultNetwork {
 protected:
  OpenLineFeeder() {
    Bus("B1", 0, 128, 0, 400.0f);
    using F = FeederPar;
    feeder = &Set(At("feeder_u_img", "F", 1, 0, 0), {{Slot(F::Vpp), 400.0},
                                                     {Slot(F::R1), 0.01},
                                                     {Slot(F::X1), 0.05},
                                                     {Slot(F::Fi), 0.0},
                                                     {Slot(F::Rg), 0.0},
                                                     {Slot(F::Xg), 0.0},
                                                     {Slot(F::R0), 0.01},
                                                     {Slot(F::X0), 0.05},
                                                     {Slot(F::R2), 0.01},
                                                     {Slot(F::X2), 0.05}});
    marker = &At("OpenLine_a_img", "O", 1, 64, 0);
    Bus("B2", 32, 128, 16, 400.0f);
    load = &Set(
        At("Load_d_img", "L", 1, 96, 16),
        {{Slot(LoadPar::VA), 16000.0}, {Slot(LoadPar::Vn), 400.0}, {Slot(LoadPar::Pf), 1.0}, {Slot(LoadPar::M), 1.0}});
  }

  // The codes the open-line command records.
  bool Open(OpenConductors kind) {
    const bool one = kind == OpenConductors::One;
    diagram.SetApplOp(one ? ApplOpCode::OneOpenLine : ApplOpCode::TwoOpenLines);
    diagram.Calculation().commandCode = one ? CommandCodes::OneOpenLine : CommandCodes::TwoOpenLines;
    diagram.Calculation().faultMethod = FaultMethodCode::NoFault;
    return OpenLineFault(diagram, kind);
  }

  TComp* feeder = nullptr;
  TComp* marker = nullptr;
  TComp* load = nullptr;
};

// The phase currents of the load, of the feeder and at both ends of the marker agree: phase
// by phase the current is continuous through the break, and zero in the open phases.
TEST_F(OpenLineFeeder, CurrentsThroughTheBreak) {
  struct Row {
    const char* name;
    int open;  // 0: closed ("Yv=i"), 1 or 2 open lines
    double ia, ib, ic;
    bool iecOptions = false;  // a load-state calculation: no voltage factor c
  };
  const Row rows[] = {
      {"closed", 0, 23.07, 23.07, 23.07},
      {"one open line", 1, 19.98, 19.98, 0.0},
      {"two open lines", 2, 0.0, 0.0, 0.0},
      {"one open line, IEC 60909 options on", 1, 19.98, 19.98, 0.0, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    diagram.Calculation().options.iecMethod = row.iecOptions;
    diagram.Calculation().options.iecImpedanceCorrection = row.iecOptions;
    if (row.open == 0)
      ASSERT_TRUE(SolveNet(diagram, false, SolveModes::Plain).solved);
    else
      ASSERT_TRUE(Open(row.open == 1 ? OpenConductors::One : OpenConductors::Two));
    EXPECT_TRUE(diagram.Calculation().messages.empty()) << diagram.Calculation().messages.front();
    const double want[3] = {row.ia, row.ib, row.ic};
    for (int p = 1; p <= 3; ++p) {
      SCOPED_TRACE(p);
      const Cx drawn = Phase(*load, Slot(LoadVar::Ir), p);
      if (want[p - 1] == 0.0)
        EXPECT_LT(std::abs(drawn), 1e-3);
      else
        EXPECT_NEAR(std::abs(drawn), want[p - 1], 1e-4 * want[p - 1]);
      // The feeder delivers what the load draws; the marker's two ends carry it (to the
      // rounding of single-precision currents of some 20 A, also in an open phase).
      const double tolerance = 1e-4 * rows[0].ia;
      EXPECT_LT(std::abs(Phase(*feeder, Slot(FeederVar::Ir), p) - drawn), tolerance);
      EXPECT_LT(std::abs(Phase(*marker, Slot(OpenLineFaultVar::I1r), p) - drawn), tolerance);
      EXPECT_LT(std::abs(Phase(*marker, Slot(OpenLineFaultVar::I2r), p) - drawn), tolerance);
    }
    if (row.open == 1) {
      // The isolated star: what flows out in phase a returns in phase b.
      const Cx ia = Phase(*load, Slot(LoadVar::Ir), 1), ib = Phase(*load, Slot(LoadVar::Ir), 2);
      EXPECT_LT(std::abs(ia + ib), 1e-4 * std::abs(ia));
    }
  }
}

// Phase c open: the load's three-phase power is what phases a and b take (10 ohm each), and
// every phase shows it, as after the closed solution; the feeder delivers the same. The
// feeder's internal voltage stays the balanced source it is, though the negative- and
// zero-sequence impedances differ from the positive.
TEST_F(OpenLineFeeder, PowersAreThreePhaseTotalsAndTheSourceStaysBalanced) {
  Set(*feeder, {{Slot(FeederPar::X2), 0.2}, {Slot(FeederPar::X0), 0.3}});
  ASSERT_TRUE(SolveNet(diagram, false, SolveModes::Plain).solved);
  const Cx source = Phase(*feeder, Slot(FeederVar::V1r), 1);
  ASSERT_TRUE(Open(OpenConductors::One));
  const Cx ia = Phase(*load, Slot(LoadVar::Ir), 1), ib = Phase(*load, Slot(LoadVar::Ir), 2);
  ASSERT_LT(std::abs(Phase(*load, Slot(LoadVar::Ir), 3)), 1e-3);
  const double taken = 10.0 * (std::norm(ia) + std::norm(ib));
  ASSERT_GT(taken, 7000.0);
  Cx sum;
  for (int p = 1; p <= 3; ++p)
    sum += Phase(*load, Slot(LoadVar::Vr), p) * std::conj(Phase(*load, Slot(LoadVar::Ir), p));
  EXPECT_NEAR(sum.real(), taken, 2e-3 * taken);
  const Cx a{1.0, 0.0}, turn = std::polar(1.0, 2.0 * std::numbers::pi / 3.0);
  const Cx sourcePhases[3] = {a, turn * turn, turn};
  for (int p = 1; p <= 3; ++p) {
    SCOPED_TRACE(p);
    const Cx power = Phase(*load, Slot(LoadVar::Ptot), p);
    EXPECT_NEAR(power.real(), sum.real(), 1e-3 * taken);
    EXPECT_NEAR(power.imag(), sum.imag(), 1e-3 * taken);
    EXPECT_LT(std::abs(Phase(*feeder, Slot(FeederVar::P), p) - power), 1e-3 * taken);
    EXPECT_LT(std::abs(Phase(*feeder, Slot(FeederVar::V1r), p) - source * sourcePhases[p - 1]),
              1e-4 * std::abs(source));
  }
}

// Without a single marker only the nodes are numbered: the message says why, the result is
// false and the results of the last calculation stay.
TEST_F(OpenLineFeeder, WithoutASingleMarkerNothingIsSolved) {
  ASSERT_TRUE(SolveNet(diagram, false, SolveModes::Plain).solved);
  const Cx before = Phase(*load, Slot(LoadVar::Ir), 1);
  TComp& second = At("OpenLine_a_img", "O2", 1, 120, 16);
  marker->ChangeInUseState();
  second.ChangeInUseState();
  struct Row {
    const char* name;
    bool firstInUse, secondInUse;
    const char* message;
  };
  const Row rows[] = {
      {"no marker", false, false, kNoOpenLines},
      {"two markers", true, true, kTooManyOpenLines},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (marker->IsInUse() != row.firstInUse) marker->ChangeInUseState();
    if (second.IsInUse() != row.secondInUse) second.ChangeInUseState();
    for (OpenConductors kind : {OpenConductors::One, OpenConductors::Two}) {
      diagram.Calculation().messages.clear();
      diagram.Calculation().unknowns = 0;
      EXPECT_FALSE(Open(kind));
      EXPECT_EQ(diagram.Calculation().messages, std::vector<std::string>{row.message});
      EXPECT_GT(diagram.Calculation().unknowns, 0) << "the nodes are numbered in any case";
      EXPECT_EQ(Phase(*load, Slot(LoadVar::Ir), 1), before);
    }
  }
}

// Nothing beyond the break: the voltages of the dead side's open phases are free, and the
// guarded factorisation picks some; no current flows anywhere, and nothing is undefined.
TEST_F(OpenLineFeeder, ABreakWithNothingBeyondIt) {
  load->ChangeInUseState();
  for (OpenConductors kind : {OpenConductors::One, OpenConductors::Two}) {
    SCOPED_TRACE(kind == OpenConductors::One ? "one" : "two");
    ASSERT_TRUE(Open(kind));
    for (int p = 1; p <= 3; ++p) {
      const Cx current = Phase(*feeder, Slot(FeederVar::Ir), p);
      EXPECT_TRUE(std::isfinite(current.real()) && std::isfinite(current.imag()));
      EXPECT_LT(std::abs(current), 1e-2);
    }
  }
}

// Ruling: a singular sequence network stops the calculation with its message; the results
// of the last calculation stay. A sequence impedance earthed at both ends without a
// zero-sequence impedance leaves its current undetermined in the zero-sequence network.
TEST_F(OpenLineFeeder, ASingularNetworkStopsTheCalculation) {
  ASSERT_TRUE(Open(OpenConductors::One));
  const Cx before = Phase(*load, Slot(LoadVar::Ir), 1);
  using S = SequenceImpedancePar;
  TComp& z = Set(At("Z012_a_img", "Z", 1, 256, 0), {{Slot(S::R1), 1.0},
                                                    {Slot(S::X1), 1.0},
                                                    {Slot(S::R2), 1.0},
                                                    {Slot(S::X2), 1.0},
                                                    {Slot(S::R0), 0.0},
                                                    {Slot(S::X0), 0.0}});
  At("ground_a_img", "G1", 1, z.GetNxy(1).x, z.GetNxy(1).y);
  At("ground_a_img", "G2", 1, z.GetNxy(2).x, z.GetNxy(2).y);
  for (OpenConductors kind : {OpenConductors::One, OpenConductors::Two}) {
    diagram.Calculation().messages.clear();
    EXPECT_FALSE(Open(kind));
    EXPECT_EQ(diagram.Calculation().messages,
              std::vector<std::string>{SingularNetworkMessage(NetworkSequence::Zero)});
    EXPECT_EQ(Phase(*load, Slot(LoadVar::Ir), 1), before);
  }
}

}  // namespace
}  // namespace netprot
