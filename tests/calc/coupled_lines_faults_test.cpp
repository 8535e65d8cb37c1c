// IEC 60909 faults fed over two parallel 10 km lines, drawn once as two plain lines and once
// as a coupled pair: the coupled pair must behave as the plain lines when it has no mutual
// impedance, and as the textbook network when it has one. The peak factor comes from the
// network at the equivalent frequency (reactances times 0.4), where the coupled lines'
// reactances scale as every other branch's.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>

#include "calc/iec_faults.h"
#include "fault_network_fixture.h"
#include "model/kinds/faults.h"
#include "model/kinds/lines.h"

namespace netprot {
namespace {

using testing::Cx;
using testing::ExpectRelative;
namespace C = CommandCodes;
namespace Op = ApplOpCode;

// Per km: R 0.1, X 0.4, R0 0.3, X0 1.2 ohm, B 3 uS.
constexpr double kLength = 10.0, kR = 0.1, kX = 0.4, kR0 = 0.3, kX0 = 1.2, kB = 3e-6;
// The feeder of Feeder20kV500MVA, and the voltage factor of a 20 kV network.
const Cx kFeeder1{0.079603, 0.796030}, kFeeder0{0.238809, 2.388089};
constexpr double kC = 1.1, kUn = 20000.0;

struct Layout {
  bool coupled = false;
  double middle = 0.5;         // the relative position of the lines' middle nodes
  bool faultAtMiddle = false;  // on line 1 at `middle`, else on the far bus
  Cx mutualPerKm{};            // the pair's zero-sequence coupling
};

// Bus B1 with the feeder, two lines down to bus B2.
class ParallelLines : public testing::FaultNetwork {
 public:
  explicit ParallelLines(const Layout& layout) {
    Bus("B1", 0, 160, 0, static_cast<float>(kUn));
    testing::Feeder20kV500MVA(At("feeder_u_img", "F", 1, 0, 0));
    Bus("B2", 0, 160, 32, static_cast<float>(kUn));
    if (layout.coupled) {
      TComp& pair = At("mutual8_d_img", "TL", 1, 64, 0);
      pair.PutPar(CoupledLinesPar::Lines, 2.0f);
      pair.PutPar(CoupledLinesPar::Middle, static_cast<float>(layout.middle));
      for (int line = 1; line <= 2; ++line) {
        using V = CoupledLineValue;
        for (const auto& [value, v] : {std::pair{V::LengthT, kLength}, std::pair{V::R, kR}, std::pair{V::X, kX},
                                       std::pair{V::R0, kR0}, std::pair{V::X0, kX0}, std::pair{V::B, kB}})
          pair.PutPar(CoupledLineSlot(line, value), static_cast<float>(v));
      }
      using P = CoupledPairValue;
      pair.PutPar(CoupledPairSlot(1, P::Length), static_cast<float>(kLength));
      pair.PutPar(CoupledPairSlot(1, P::R), static_cast<float>(layout.mutualPerKm.real()));
      pair.PutPar(CoupledPairSlot(1, P::X), static_cast<float>(layout.mutualPerKm.imag()));
    } else {
      for (const auto& [name, x] : {std::pair{"TL1", 64}, std::pair{"TL2", 96}}) {
        using P = LinePar;
        Set(At("Trline_d_img", name, 1, x, 0), {{P::R1, kR},
                                                {P::X1, kX},
                                                {P::B, kB},
                                                {P::Length, kLength},
                                                {P::R0, kR0},
                                                {P::X0, kX0},
                                                {P::S1, layout.middle}});
      }
    }
    // Line 1's middle is drawn halfway down at x = 64.
    marker = layout.faultAtMiddle ? &At("Short_d_img", "SC", 1, 64, 16) : &At("Short_d_img", "SC", 1, 128, 32);
  }

  double Ik() const { return std::abs(Phase(*marker, 3, 1)); }
  double Ip() const { return marker->Results().GetVar(ShortCircuitVar::Ip); }

  TComp* marker = nullptr;
};

struct FaultKind {
  const char* name;
  int applOp, command;
  FaultRun (*driver)(TCompSet&, CalculationProgress&);
};
const FaultKind kThreePhase{"three-phase", Op::ThreePhaseFault, C::ThreePhaseFault, ThreePhaseFaultIEC};
const FaultKind kLineToEarth{"line to earth", Op::LineToEarthFault, C::LineToEarthFault, EarthFaultIEC};

struct Outcome {
  double ik = 0, ip = 0;
};
Outcome RunFault(const Layout& layout, const FaultKind& kind) {
  ParallelLines net(layout);
  net.Command(kind.applOp, kind.command);
  const FaultRun run = kind.driver(net.diagram, NoCalculationProgress());
  EXPECT_TRUE(run.solved);
  EXPECT_TRUE(net.diagram.Calculation().messages.empty()) << net.diagram.Calculation().messages.front();
  return {net.Ik(), net.Ip()};
}

double Kappa(const Outcome& o) { return o.ip / (std::sqrt(2.0) * o.ik); }

TEST(CoupledLinesUnderIec, WithoutMutualTheyFaultAsPlainLines) {
  struct Row {
    const char* where;
    double middle;
    bool faultAtMiddle;
  };
  for (const Row& row : {Row{"far bus", 0.5, false}, Row{"80 % of line 1", 0.8, true}}) {
    for (const FaultKind& kind : {kThreePhase, kLineToEarth}) {
      SCOPED_TRACE(std::string(row.where) + ", " + kind.name);
      const Outcome plain = RunFault({false, row.middle, row.faultAtMiddle, {}}, kind);
      const Outcome coupled = RunFault({true, row.middle, row.faultAtMiddle, {}}, kind);
      ExpectRelative(coupled.ik, plain.ik, 1e-4, "I\"k");
      ExpectRelative(Kappa(coupled), Kappa(plain), 1e-4, "kappa");
      ExpectRelative(coupled.ip, plain.ip, 1e-4, "ip");
    }
  }
}

// At the far bus the two lines are in parallel: Z1 = c Zfeeder + z / 2 and, with the
// mutual zm, Z0 = c Z0feeder + (z0 + zm) / 2. Kappa from the network at 0.4 f: R/X =
// 0.4 Rc / Xc with Xc = 0.4 X, the same for every fault kind.
TEST(CoupledLinesUnderIec, WithAMutualTheyMatchTheHandValues) {
  const Cx mutual{0.1, 0.5};
  const Cx z1 = kC * kFeeder1 + kLength * Cx{kR, kX} / 2.0;
  const Cx z0 = kC * kFeeder0 + kLength * (Cx{kR0, kX0} + mutual) / 2.0;
  const double kappa = 1.02 + 0.98 * std::exp(-3.0 * z1.real() / z1.imag());
  const double e = kC * kUn / std::numbers::sqrt3;
  struct Row {
    FaultKind kind;
    double ik;
  };
  for (const Row& row : {Row{kThreePhase, e / std::abs(z1)}, Row{kLineToEarth, 3.0 * e / std::abs(2.0 * z1 + z0)}}) {
    SCOPED_TRACE(row.kind.name);
    const Outcome o = RunFault({true, 0.5, false, mutual}, row.kind);
    ExpectRelative(o.ik, row.ik, 1e-4, "I\"k");
    ExpectRelative(Kappa(o), kappa, 1e-4, "kappa");
    ExpectRelative(o.ip, kappa * std::numbers::sqrt2 * row.ik, 2e-4, "ip");
  }
}

}  // namespace
}  // namespace netprot
