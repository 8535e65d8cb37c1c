// Unsymmetrical loads on a 400 V feeder (R1 = R2 = R0 = 0.01, X1 = X2 = X0 = 0.05 ohm, solidly
// earthed), worked by hand from the phase EMFs of 230.94 V: with Za = 10, Zb = 20, Zc = 5 ohm
// an isolated star point settles where the three branch currents sum to zero; an earthed one
// lets each phase draw E / (Zfeeder + Z) and returns the sum in the neutral. Across a Y-D
// transformer the calculation is checked against the same network solved phase by phase.

#include "calc/unsymmetrical_loads.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include "calc/sequence_networks.h"
#include "fault_network_fixture.h"
#include "model/kinds/impedances.h"
#include "model/kinds/loads.h"
#include "model/kinds/sources.h"
#include "model/kinds/transformers.h"
#include "phase_network.h"
#include "solver/transformer_equations.h"

namespace netprot {
namespace {

using testing::Cx;
using testing::PhaseNetwork;
using Par = UnsymmetricalLoadPar;
using Var = UnsymmetricalLoadVar;

enum class Form { Isolated, Earthed };  // UnsymmLoad, UnsymmLoad2

Cx Polar(double magnitude, double degrees) { return std::polar(magnitude, degrees * std::numbers::pi / 180.0); }

void ExpectNear(const Cx& got, const Cx& want, double relative, const std::string& what) {
  EXPECT_LE(std::abs(got - want), relative * std::abs(want))
      << what << ": got " << std::abs(got) << " at " << std::arg(got) * 180.0 / std::numbers::pi << " deg, want "
      << std::abs(want) << " at " << std::arg(want) * 180.0 / std::numbers::pi << " deg";
}

// A drawn network with unsymmetrical loads, and the codes the calculations record.
class UnsymmNetwork : public testing::FaultNetwork {
 public:
  struct Star {
    Cx za, zb, zc;
    double rg = 1e6, xg = 1e6;  // the type's defaults
    double m = 1.0;
  };

  TComp& Feeder(int x, int y, double volts, Cx z) {
    using F = FeederPar;
    return Set(At("feeder_u_img", "F", 1, x, y), {{Slot(F::Vpp), volts},
                                                  {Slot(F::R1), z.real()},
                                                  {Slot(F::X1), z.imag()},
                                                  {Slot(F::Fi), 0.0},
                                                  {Slot(F::Rg), 0.0},
                                                  {Slot(F::Xg), 0.0},
                                                  {Slot(F::R0), z.real()},
                                                  {Slot(F::X0), z.imag()},
                                                  {Slot(F::R2), z.real()},
                                                  {Slot(F::X2), z.imag()}});
  }
  // A sequence impedance from the point to earth, the same in every sequence.
  TComp& Earthing(std::string name, int x, int y, Cx z) {
    using S = SequenceImpedancePar;
    TComp& c = Set(At("Z012_a_img", name, 1, x, y), {{Slot(S::R1), z.real()},
                                                     {Slot(S::X1), z.imag()},
                                                     {Slot(S::R2), z.real()},
                                                     {Slot(S::X2), z.imag()},
                                                     {Slot(S::R0), z.real()},
                                                     {Slot(S::X0), z.imag()}});
    At("ground_a_img", name + " earth", 1, c.GetNxy(2).x, c.GetNxy(2).y);
    return c;
  }
  TComp& Load(std::string name, int x, int y, const Star& s) {
    TComp& load = At("unsymm_d_img", std::move(name), 1, x, y);
    Put(load, s);
    ++diagram.Calculation().unsymmLoadCount;  // the model's start procedure counts here
    return load;
  }
  static void Put(TComp& load, const Star& s) {
    Set(load, {{Slot(Par::Ra), s.za.real()},
               {Slot(Par::Xa), s.za.imag()},
               {Slot(Par::Rb), s.zb.real()},
               {Slot(Par::Xb), s.zb.imag()},
               {Slot(Par::Rc), s.zc.real()},
               {Slot(Par::Xc), s.zc.imag()},
               {Slot(Par::Rg), s.rg},
               {Slot(Par::Xg), s.xg},
               {Slot(Par::M), s.m}});
  }

  bool RunLoads(Form form) {
    diagram.SetApplOp(ApplOpCode::UnsymmetricalLoads);
    diagram.Calculation().commandCode = CommandCodes::SolveNetwork;
    diagram.Calculation().faultMethod = FaultMethodCode::NoFault;
    return form == Form::Isolated ? UnsymmLoad(diagram) : UnsymmLoad2(diagram);
  }

  static Cx Drawn(const TComp& load, int phase) { return Phase(load, Slot(Var::Ir), phase); }
  static Cx StarPoint(const TComp& load, int phase = 1) { return Phase(load, Slot(Var::Vnr), phase); }
};

// The 400 V feeder with one load on its bus.
class UnsymmFeeder : public ::testing::Test, public UnsymmNetwork {
 protected:
  UnsymmFeeder() {
    Bus("B", 0, 160, 0, 400.0f);
    feeder = &Feeder(0, 0, 400.0, {0.01, 0.05});
  }
  TComp* feeder = nullptr;
};

TEST_F(UnsymmFeeder, PhaseCurrentsAndStarPoint) {
  struct Row {
    const char* name;
    Form form;
    Star star;
    std::array<Cx, 3> currents;
    Cx starPoint;  // written as exactly 0 for a solidly earthed star
    double neutral;
  };
  const Star unequal{10.0, 20.0, 5.0};
  const Star earthed{10.0, 20.0, 5.0, 0.0, 0.0};
  const Star paralleled{20.0, 40.0, 10.0, 0.0, 0.0, 2.0};
  const std::array<Cx, 3> isolatedCurrents = {Polar(26.12, -19.46), Polar(15.13, -109.33), Polar(30.21, 130.50)};
  const std::array<Cx, 3> earthedCurrents = {Polar(23.07, -0.286), Polar(11.54, -120.143), Polar(46.09, 119.428)};
  const Cx isolatedStar = Polar(87.35, 100.57);
  const Cx balanced = Polar(23.07, -0.286);
  const std::array<Cx, 3> balancedCurrents = {balanced, balanced * Polar(1.0, -120.0), balanced * Polar(1.0, 120.0)};
  Star unequalDoubled = unequal;
  unequalDoubled.m = 2.0;
  const Row rows[] = {
      {"isolated star", Form::Isolated, unequal, isolatedCurrents, isolatedStar, 0.0},
      {"isolated star ignores the parallel count", Form::Isolated, unequalDoubled, isolatedCurrents, isolatedStar, 0.0},
      {"solidly earthed star", Form::Earthed, earthed, earthedCurrents, {}, 30.53},
      {"m = 2 halves the phase impedances", Form::Earthed, paralleled, earthedCurrents, {}, 30.53},
      {"equal impedances, isolated", Form::Isolated, {10.0, 10.0, 10.0}, balancedCurrents, {}, 0.0},
      {"equal impedances, earthed through 1e6", Form::Earthed, {10.0, 10.0, 10.0}, balancedCurrents, {}, 0.0},
      // Phase c all but open: a and b carry one current in series, the star point halfway.
      {"phase c all but open",
       Form::Isolated,
       {10.0, 10.0, 1e6},
       {Polar(19.98, 29.713), Polar(19.98, -150.286), {}},
       Polar(115.47, -60.0),
       0.0},
      // Phase c open as the load's window stores a phase without load.
      {"phase c open",
       Form::Isolated,
       {10.0, 10.0, {kOpenPhaseOhms, 0.0}},
       {Polar(19.98, 29.713), Polar(19.98, -150.286), {}},
       Polar(115.47, -60.0),
       0.0},
      {"phase c open, solidly earthed star",
       Form::Earthed,
       {10.0, 10.0, {kOpenPhaseOhms, 0.0}, 0.0, 0.0},
       {balancedCurrents[0], balancedCurrents[1], {}},
       {},
       23.07},
  };
  TComp& load = Load("U", 96, 0, rows[0].star);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Put(load, row.star);
    diagram.Calculation().messages.clear();
    ASSERT_TRUE(RunLoads(row.form));
    EXPECT_TRUE(diagram.Calculation().messages.empty()) << diagram.Calculation().messages.front();
    Cx sum;
    for (int p = 1; p <= 3; ++p) {
      SCOPED_TRACE(p);
      const Cx drawn = Drawn(load, p);
      const Cx want = row.currents[static_cast<std::size_t>(p - 1)];
      if (want == Cx())
        EXPECT_LT(std::abs(drawn), 1e-3);
      else
        ExpectNear(drawn, want, 1e-3, "phase current");
      sum += drawn;
      // Every component holds phase results: the feeder delivers what the load draws and the
      // 2.3 mA of the 10 microsiemens the load's terminal row holds.
      EXPECT_LT(std::abs(Phase(*feeder, Slot(FeederVar::Ir), p) - drawn), 3e-3) << "feeder current";
      // The star-point voltage stands in all three result sets.
      EXPECT_EQ(StarPoint(load, p), StarPoint(load, 1));
    }
    EXPECT_NEAR(std::abs(sum), row.neutral, 1e-3 * std::max(row.neutral, 1.0)) << "neutral current";
    if (row.form == Form::Earthed && row.star.rg == 0.0 && row.star.xg == 0.0)
      EXPECT_EQ(StarPoint(load), Cx()) << "exactly 0";
    else if (row.starPoint == Cx())
      EXPECT_LT(std::abs(StarPoint(load)), 0.01);
    else
      ExpectNear(StarPoint(load), row.starPoint, 1e-3, "star point");
  }
}

// Ruling: every in-use load takes part, however many the diagram's counter says; the counter
// only decides whether the calculation runs. Two loads on one terminal add up there.
TEST_F(UnsymmFeeder, EveryInUseLoadIsCollected) {
  TComp& first = Load("U1", 96, 0, {10.0, 20.0, 5.0});
  TComp& second = Load("U2", 128, 0, {10.0, 20.0, 5.0});
  TComp& off = Load("U3", 64, 0, {1.0, 1.0, 1.0});
  off.ChangeInUseState();
  EXPECT_EQ(CollectUnsymmLoads(diagram), (std::vector<CompHandle>{&first, &second}));

  diagram.Calculation().unsymmLoadCount = 1;  // an undercount
  ASSERT_TRUE(RunLoads(Form::Isolated));
  for (int p = 1; p <= 3; ++p) {
    SCOPED_TRACE(p);
    EXPECT_GT(std::abs(Drawn(second, p)), 10.0);
    ExpectNear(Drawn(second, p), Drawn(first, p), 1e-5, "equal loads draw equal currents");
    // The feeder also feeds the microsiemens of each load's terminal row.
    EXPECT_LT(std::abs(Phase(*feeder, Slot(FeederVar::Ir), p) - Drawn(first, p) - Drawn(second, p)), 0.01);
  }

  // With no load counted nothing runs, not even the node numbering.
  const Cx before = Drawn(first, 1);
  diagram.Calculation().unsymmLoadCount = 0;
  diagram.Calculation().unknowns = 0;
  for (Form form : {Form::Isolated, Form::Earthed}) {
    EXPECT_FALSE(RunLoads(form));
    EXPECT_EQ(diagram.Calculation().unknowns, 0);
    EXPECT_EQ(Drawn(first, 1), before);
  }

  // Counted but none in use: the network as it is without them.
  diagram.Calculation().unsymmLoadCount = 1;
  first.ChangeInUseState();
  second.ChangeInUseState();
  for (Form form : {Form::Isolated, Form::Earthed}) {
    EXPECT_TRUE(RunLoads(form));
    for (int p = 1; p <= 3; ++p) EXPECT_EQ(Phase(*feeder, Slot(FeederVar::Ir), p), Cx());
  }
}

// Ruling: a load whose terminal has no node of the network (here it stands on earth) is left
// out and named in a warning; the others are solved.
TEST_F(UnsymmFeeder, ALoadWithoutATerminalNodeIsLeftOutWithAWarning) {
  TComp& load = Load("U", 96, 0, {10.0, 20.0, 5.0});
  TComp& earthed = Load("Uearth", 96, 64, {1.0, 2.0, 3.0});
  At("ground_a_img", "G", 1, 96, 64);
  for (Form form : {Form::Isolated, Form::Earthed}) {
    SCOPED_TRACE(form == Form::Isolated ? "UnsymmLoad" : "UnsymmLoad2");
    diagram.Calculation().messages.clear();
    ASSERT_TRUE(RunLoads(form));
    EXPECT_EQ(diagram.Calculation().messages,
              std::vector<std::string>{std::string(kUnsymmLoadsUnconnected) + "Uearth"});
    // Its star is earthed through the default 1e6 ohm: all but isolated.
    ExpectNear(Drawn(load, 1), Polar(26.12, -19.46), 1e-3, "the connected load");
    for (int p = 1; p <= 3; ++p) EXPECT_EQ(Drawn(earthed, p), Cx());
  }
}

// Ruling: a singular sequence network stops the calculation with its message; the results
// of the last calculation stay. A sequence impedance earthed at both ends without a
// zero-sequence impedance leaves its current undetermined in the zero-sequence network,
// which only the earthed form builds.
TEST_F(UnsymmFeeder, ASingularNetworkStopsTheCalculation) {
  TComp& load = Load("U", 96, 0, {10.0, 20.0, 5.0, 0.0, 0.0});
  ASSERT_TRUE(RunLoads(Form::Earthed));
  const Cx before = Drawn(load, 3);
  TComp& z = Earthing("Z", 256, 0, {1.0, 1.0});
  z.PutPar(SequenceImpedancePar::R0, 0.0f);
  z.PutPar(SequenceImpedancePar::X0, 0.0f);
  At("ground_a_img", "G", 1, z.GetNxy(1).x, z.GetNxy(1).y);
  diagram.Calculation().messages.clear();
  EXPECT_FALSE(RunLoads(Form::Earthed));
  EXPECT_EQ(diagram.Calculation().messages,
            std::vector<std::string>{SingularNetworkMessage(NetworkSequence::Zero)});
  EXPECT_EQ(Drawn(load, 3), before);
  // The isolated stars need no zero-sequence network.
  diagram.Calculation().messages.clear();
  EXPECT_TRUE(RunLoads(Form::Isolated));
  EXPECT_TRUE(diagram.Calculation().messages.empty()) << diagram.Calculation().messages.front();
}

// A 10 kV feeder (1 + j5 ohm in every sequence, solidly earthed), a 10/0.4 kV Y-D transformer
// (R = 1, X = 10 ohm, X0 = X, R0 = R, its star earthed through 2 ohm) and an unsymmetrical load
// on each side, and 50 ohm from each delta-side line to earth. The same network is solved phase by phase: three
// single-phase units, the delta winding of phase a between lines a and b, the coupled windings' impedances those of the
// transformer's own equations.
class UnsymmAcrossTransformer : public UnsymmNetwork {
 public:
  static constexpr double kYSideEarthing = 20.0;

  UnsymmAcrossTransformer() {
    Bus("B1", 0, 128, 0, 10000.0f);
    Feeder(0, 0, 10000.0, kFeeder);
    star = &Load("U1", 40, 0, {{300.0, 100.0}, 600.0, {150.0, 50.0}, kYSideEarthing, 0.0});
    transformer = &Set(At("TrafoYD_d_img", "T", 1, 96, 0), {{Slot(TransformatorYDPar::V1), 10000.0},
                                                            {Slot(TransformatorYDPar::V2), 400.0},
                                                            {Slot(TransformatorYDPar::X), 10.0},
                                                            {Slot(TransformatorYDPar::R), 1.0},
                                                            {Slot(TransformatorYDPar::Io1), 0.5},
                                                            {Slot(TransformatorYDPar::X0), 10.0},
                                                            {Slot(TransformatorYDPar::R0), 1.0},
                                                            {Slot(TransformatorYDPar::Rg), kTransformerEarthing},
                                                            {Slot(TransformatorYDPar::Xg), 0.0},
                                                            {Slot(TransformatorYDPar::Tap), 0.0},
                                                            {Slot(TransformatorYDPar::Plus30), 0.0},
                                                            {Slot(TransformatorYDPar::VAn), 400000.0}});
    Bus("B2", 64, 192, 32, 400.0f);
    delta = &Load("U2", 160, 32, {{1.0, 0.2}, 2.0, {0.5, 0.5}, 10.0, 0.0});
    // Resistors from the delta side's lines to earth: without them only the loads' terminal
    // rows would hold the delta side to earth, and its zero-sequence voltage would rest on
    // microsiemens.
    Earthing("Z", 128, 32, kDeltaEarthing);
  }

  // The phase-by-phase solution of the same network; the loads' stars isolated or earthed
  // as the form has them.
  struct Reference {
    std::array<int, 3> b1, b2;
    int star1 = 0, star2 = 0;
    std::vector<Cx> x;
    Cx V(int node) const { return x[static_cast<std::size_t>(node)]; }
  };
  Reference Solve(Form form) {
    PhaseNetwork net;
    Reference r;
    for (int p = 0; p < 3; ++p) {
      r.b1[static_cast<std::size_t>(p)] = net.Node();
      r.b2[static_cast<std::size_t>(p)] = net.Node();
    }
    const double e = 10000.0 / std::sqrt(3.0);
    for (int p = 0; p < 3; ++p) net.Source(r.b1[static_cast<std::size_t>(p)], Polar(e, -120.0 * p), kFeeder);
    r.star1 = StarLoad(net, *star, r.b1, form);
    r.star2 = StarLoad(net, *delta, r.b2, form);
    for (int line : r.b2) net.Impedance(line, PhaseNetwork::kGround, kDeltaEarthing);

    TrafoImpedanceOptions options;
    options.omega = static_cast<float>(2.0 * std::numbers::pi * 50.0);
    const TrafoImpedanceValues z = TrafoImpedances(*transformer, TrafoKind::YD, options);
    const Cx z1(z.Z1.re, z.Z1.im), z2(z.Z2.re, z.Z2.im), zm(z.Zm.re, z.Zm.im);
    const int neutral = net.Node();
    net.Impedance(neutral, PhaseNetwork::kGround, kTransformerEarthing);
    for (std::size_t p = 0; p < 3; ++p)
      net.WindingPair(r.b1[p], neutral, r.b2[p], r.b2[(p + 1) % 3], z1, zm, 0.0, 1.0, -zm, -z2);
    r.x = net.Solve();
    return r;
  }

  TComp* star = nullptr;
  TComp* transformer = nullptr;
  TComp* delta = nullptr;

 private:
  static constexpr Cx kFeeder{1.0, 5.0};
  static constexpr double kTransformerEarthing = 2.0;
  static constexpr double kDeltaEarthing = 50.0;
  static constexpr double kTerminalConductance = 1e-5;  // the load's terminal row

  static int StarLoad(PhaseNetwork& net, const TComp& load, const std::array<int, 3>& terminals, Form form) {
    const int point = net.Node();
    const std::array<Cx, 3> z = {Cx(load.GetPar(Par::Ra), load.GetPar(Par::Xa)),
                                 Cx(load.GetPar(Par::Rb), load.GetPar(Par::Xb)),
                                 Cx(load.GetPar(Par::Rc), load.GetPar(Par::Xc))};
    for (std::size_t p = 0; p < 3; ++p) {
      net.Impedance(terminals[p], point, z[p]);
      net.Admittance(terminals[p], PhaseNetwork::kGround, kTerminalConductance);
    }
    if (form == Form::Earthed)
      net.Impedance(point, PhaseNetwork::kGround, {load.GetPar(Par::Rg), load.GetPar(Par::Xg)});
    return point;
  }
};

// Ruling: each load's star equations take the responses seen at that load to the patterns
// drawn at every load. Across the transformer the two directions differ by the winding's
// phase shift; the phase-domain solution has no sequences and no shift convention to share.
TEST(UnsymmetricalLoadsAcrossATransformer, AgreeWithThePhaseDomainSolution) {
  struct Row {
    const char* name;
    Form form;
    bool iecOptions;  // load-state calculations: no voltage factor c, no correction K
  };
  const Row rows[] = {
      {"isolated stars", Form::Isolated, false},
      {"earthed stars", Form::Earthed, false},
      {"earthed stars, IEC 60909 options on", Form::Earthed, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    UnsymmAcrossTransformer network;
    network.diagram.Calculation().options.iecMethod = row.iecOptions;
    network.diagram.Calculation().options.iecImpedanceCorrection = row.iecOptions;
    ASSERT_TRUE(network.RunLoads(row.form));
    EXPECT_TRUE(network.diagram.Calculation().messages.empty()) << network.diagram.Calculation().messages.front();
    const UnsymmAcrossTransformer::Reference ref = network.Solve(row.form);
    struct Side {
      const char* name;
      const TComp* load;
      std::array<int, 3> terminals;
      int star;
    };
    for (const Side& side :
         {Side{"Y side", network.star, ref.b1, ref.star1}, Side{"delta side", network.delta, ref.b2, ref.star2}}) {
      SCOPED_TRACE(side.name);
      const TComp& load = *side.load;
      const std::array<Cx, 3> z = {Cx(load.GetPar(Par::Ra), load.GetPar(Par::Xa)),
                                   Cx(load.GetPar(Par::Rb), load.GetPar(Par::Xb)),
                                   Cx(load.GetPar(Par::Rc), load.GetPar(Par::Xc))};
      for (std::size_t p = 0; p < 3; ++p) {
        SCOPED_TRACE(p + 1);
        const Cx v = ref.V(side.terminals[p]);
        const int phase = static_cast<int>(p) + 1;
        ExpectNear(UnsymmNetwork::Phase(load, Slot(Var::Vr), phase), v, 1e-4, "terminal voltage");
        ExpectNear(UnsymmNetwork::Drawn(load, phase), (v - ref.V(side.star)) / z[p], 1e-4, "phase current");
      }
      ExpectNear(UnsymmNetwork::StarPoint(load), ref.V(side.star), 1e-3, "star point");
    }
  }
}

}  // namespace
}  // namespace netprot
