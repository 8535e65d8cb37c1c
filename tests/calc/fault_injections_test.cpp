// The fault routines superposed on a state: a 20 kV feeder (Z2 = Z1, Z0 = 3 Z1, solidly
// earthed) at no load, the marker on its bus. The sources stay in the networks: the
// pre-fault voltage is E / sqrt 3, and with the feeder alone the fault currents equal the
// IEC 60909 ones (its c multiplies both the source and the feeder impedance).

#include "calc/fault_injections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "calc/sequence_networks.h"
#include "fault_network_fixture.h"
#include "solver/equation_blocks.h"
#include "solver/wires_nodes.h"

namespace netprot {
namespace {

using testing::Cx;

Cx ToCx(const TComplex& z) { return {z.re, z.im}; }

class Superposed : public ::testing::Test, public testing::FaultNetwork {
 protected:
  Superposed() {
    Bus("B", 0, 128, 0, 20e3f);
    testing::Feeder20kV500MVA(At("feeder_u_img", "F", 1, 0, 0));
    marker = &At("Short_d_img", "SC", 1, 64, 0);
    BuildNodes(diagram);
  }

  SequenceNetworks Networks(int mode) {
    return BuildSequenceSystem(diagram, {static_cast<std::uint8_t>(mode), kPositiveSequence, false, true, true});
  }
  std::vector<TComplex> Base(const SequenceNetworks& networks) const {
    return {networks.Sources().begin(), networks.Sources().end()};
  }
  Cx FaultVoltage(std::span<const TComplex> x) const {
    return ToCx(NodeVoltage(*marker, x, 1, diagram.Calculation().unknowns));
  }

  static constexpr double kPrefault = 20e3 / 1.7320508075688772;
  TComp* marker = nullptr;
};

TEST_F(Superposed, EarthFaultBringsPhaseAToZero) {
  SequenceNetworks networks = Networks(SolveModes::SuperpositionEarthFault);
  ASSERT_TRUE(networks.Factorised());
  const std::vector<TComplex> base = Base(networks);
  std::vector<TComplex> work(base.size()), x1(base.size()), x2(base.size()), x0(base.size());
  const EarthFaultValues f = EarthFaultInjection(networks, base, work, *marker);
  // 3 V / |Z1 + Z2 + Z0| = 3 V / 4 ohms, injected (the fault draws it out).
  EXPECT_NEAR(std::abs(ToCx(f.If)), 3.0 * kPrefault / 4.0, 1e-4 * 8660.0);
  EXPECT_LT(std::abs(ToCx(f.I1) - ToCx(f.If) / 3.0), 1e-3);
  EXPECT_LT(std::abs(ToCx(f.I0) - ToCx(f.I2)), 1e-3);
  SolvePositiveWithInjection(networks, *marker, f.I1, x1, base);
  SolveNegativeWithInjection(networks, *marker, f.I2, x2);
  ZeroSequenceInjection(networks, *marker, f.I0, x0);
  EXPECT_LT(std::abs(FaultVoltage(x1) + FaultVoltage(x2) + FaultVoltage(x0)), 1e-3 * kPrefault);
}

TEST_F(Superposed, LineToLineFaultMakesVaEqualVb) {
  SequenceNetworks networks = Networks(SolveModes::SequenceNetworks);
  ASSERT_TRUE(networks.Factorised());
  const std::vector<TComplex> base = Base(networks);
  std::vector<TComplex> work(base.size()), x1(base.size()), x2(base.size());
  const LineLineFaultValues f = LineLineFaultInjection(networks, base, work, *marker);
  // sqrt 3 V / |Z1 + Z2|.
  EXPECT_NEAR(std::abs(ToCx(f.If)), 1.7320508 * kPrefault / 1.6, 1e-4 * 12500.0);
  SolvePositiveWithInjection(networks, *marker, f.I1, x1, base);
  SolveNegativeWithInjection(networks, *marker, f.I2, x2);
  TComplex va, vb, vc;
  SeqToPhase(NodeVoltage(*marker, x1, 1, networks.n()), NodeVoltage(*marker, x2, 1, networks.n()), {}, va, vb, vc);
  EXPECT_LT(std::abs(ToCx(va) - ToCx(vb)), 1e-3 * kPrefault);
}

// The marker bolted (mode 6): the phase-c value superposed on the three-phase fault leaves
// phase c without fault current.
TEST_F(Superposed, LineToLineToEarthFaultLeavesPhaseCSound) {
  SequenceNetworks networks = Networks(SolveModes::SuperpositionEarthFault2);
  ASSERT_TRUE(networks.Factorised());
  const std::vector<TComplex> base = Base(networks);
  std::vector<TComplex> work(base.size()), x1(base.size()), x2(base.size()), x0(base.size());
  const TComplex f = LLEarthFaultInjection(networks, base, work, *marker);
  LLEPositiveInjection(networks, *marker, f, x1, base);
  LLENegativeInjection(networks, *marker, f, x2);
  LLEZeroInjection(networks, *marker, f, x0);
  const int slot = PinNode(*marker, 2);
  const auto at = [slot](const std::vector<TComplex>& x) { return x[static_cast<std::size_t>(slot - 1)]; };
  TComplex ia, ib, ic;
  SeqToPhase(at(x1), at(x2), at(x0), ia, ib, ic);
  EXPECT_NEAR(std::abs(ToCx(ia)), 12877.0, 1e-4 * 12877.0);
  EXPECT_NEAR(std::abs(ToCx(ib)), 12877.0, 1e-4 * 12877.0);
  EXPECT_LT(std::abs(ToCx(ic)), 1e-3 * 12877.0);
  EXPECT_NEAR(std::abs(ToCx(ia) + ToCx(ib)), 6186.0, 1e-4 * 6186.0) << "earth current";
}

// Many right-hand sides at once give what one at a time gives.
TEST_F(Superposed, ManyRightHandSidesAtOnce) {
  SequenceNetworks networks = Networks(SolveModes::SuperpositionEarthFault);
  const auto n = static_cast<std::size_t>(networks.n());
  std::vector<TComplex> columns(3 * n);
  for (std::size_t i = 0; i < columns.size(); ++i) columns[i] = {static_cast<float>(i % 7), static_cast<float>(i % 3)};
  std::vector<TComplex> one = columns;
  for (NetworkSequence s : {NetworkSequence::Positive, NetworkSequence::Negative, NetworkSequence::Zero}) {
    std::vector<TComplex> many = columns;
    networks.SolveMany(s, many, 3);
    for (std::size_t c = 0; c < 3; ++c) {
      std::vector<TComplex> single(columns.begin() + static_cast<std::ptrdiff_t>(c * n),
                                   columns.begin() + static_cast<std::ptrdiff_t>((c + 1) * n));
      networks.Solve(s, single);
      for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(many[c * n + i], single[i]);
    }
  }
}

}  // namespace
}  // namespace netprot
