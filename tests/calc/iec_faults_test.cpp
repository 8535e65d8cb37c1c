// IEC 60909 faults on small drawn networks, against the textbook short-circuit currents of
// the same data worked by hand: I"k3 = c Un / (sqrt 3 |Z1|), I"k2 = c Un / |Z1 + Z2|,
// I"k1 = sqrt 3 c Un / |Z1 + Z2 + Z0|, and the line-to-line-to-earth currents from the
// sequence networks in parallel; kappa = 1.02 + 0.98 e^(-3 R/X), ip = kappa sqrt 2 I"k.

#include "calc/iec_faults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "fault_network_fixture.h"
#include "model/kinds/faults.h"
#include "model/kinds/sources.h"
#include "model/kinds/transformers.h"
#include "model/results/warning_lists.h"
#include "model/text/number_text.h"

namespace netprot {
namespace {

using testing::Cx;
namespace C = CommandCodes;
namespace Op = ApplOpCode;

using testing::ExpectRelative;

// A 20 kV network feeder of 500 MVA (X/R 10, Z0 = 3 Z1, solidly earthed) with the fault
// marker on its bus.
class FeederFault : public ::testing::Test, public testing::FaultNetwork {
 protected:
  FeederFault() {
    Bus("B", 0, 128, 0, 20000.0f);
    feeder = &testing::Feeder20kV500MVA(At("feeder_u_img", "F", 1, 0, 0));
    marker = &At("Short_d_img", "SC", 1, 64, 0);
  }

  Cx Current(int phase) const { return Phase(*marker, 3, phase); }

  TComp* feeder = nullptr;
  TComp* marker = nullptr;
};

TEST_F(FeederFault, ThreePhasePeakAndBreakingCurrents) {
  Command(Op::ThreePhaseFault, C::ThreePhaseFault);
  ASSERT_TRUE(ThreePhaseFaultIEC(diagram).solved);
  EXPECT_TRUE(diagram.Calculation().messages.empty()) << diagram.Calculation().messages.front();
  const double ik = std::abs(Current(1));
  ExpectRelative(ik, 14434.0, 1e-4, "I\"k3");
  ExpectRelative(marker->Results().GetVar(ShortCircuitVar::Ip), 35640.0, 1e-4, "ip");
  ExpectRelative(marker->Results().GetVar(ShortCircuitVar::Ip) / (std::sqrt(2.0) * ik), 1.7460, 1e-4, "kappa");
  ExpectRelative(marker->Results().GetVar(ShortCircuitVar::Ib), ik, 1e-6, "Ib of a fault fed by a feeder alone");
  // The invariant S"k = sqrt 3 Un I"k = Un^2 / |Z1|.
  ExpectRelative(std::numbers::sqrt3 * 20000.0 * ik, 20000.0 * 20000.0 / std::abs(Cx(0.079603, 0.796030)), 1e-4,
                 "S\"k");
}

// The unbalanced faults: the phase currents at the marker after the conversion to phases.
TEST_F(FeederFault, UnbalancedFaultCurrents) {
  struct Row {
    const char* name;
    int applOp;
    int command;
    FaultRun (*driver)(TCompSet&, CalculationProgress&);
    double ia, ib, ic, earth;
  };
  // clang-format off
  const Row rows[] = {
      {"line to line",          Op::LineToLineFault,        C::LineToLineFault,        LineLineFaultIEC,      12500.0, 12500.0, 0.0, 0.0},
      {"line to earth",         Op::LineToEarthFault,       C::LineToEarthFault,       EarthFaultIEC,          8660.0,     0.0, 0.0, 8660.0},
      {"line to line to earth", Op::LineToLineToEarthFault, C::LineToLineToEarthFault, LineLineEarthFaultIEC, 12877.0, 12877.0, 0.0, 6186.0},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Command(row.applOp, row.command);
    ASSERT_TRUE(row.driver(diagram, NoCalculationProgress()).solved);
    EXPECT_TRUE(diagram.Calculation().messages.empty());
    const double want[3] = {row.ia, row.ib, row.ic};
    for (int p = 1; p <= 3; ++p) {
      SCOPED_TRACE(p);
      if (want[p - 1] == 0.0)
        EXPECT_LT(std::abs(Current(p)), 1e-3 * row.ia);
      else
        ExpectRelative(std::abs(Current(p)), want[p - 1], 1e-4, "phase current");
    }
    const double earth = std::abs(Current(1) + Current(2) + Current(3));
    if (row.earth == 0.0)
      EXPECT_LT(earth, 1e-3 * row.ia) << "no earth current";
    else
      ExpectRelative(earth, row.earth, 1e-4, "earth current");
  }
}

TEST_F(FeederFault, LineToLineIsRoot3Over2OfThreePhaseWhenZ2EqualsZ1) {
  Command(Op::ThreePhaseFault, C::ThreePhaseFault);
  ASSERT_TRUE(ThreePhaseFaultIEC(diagram).solved);
  const double threePhase = std::abs(Current(1));
  Command(Op::LineToLineFault, C::LineToLineFault);
  ASSERT_TRUE(LineLineFaultIEC(diagram).solved);
  ExpectRelative(std::abs(Current(1)), std::numbers::sqrt3 / 2.0 * threePhase, 1e-5, "I\"k2");
}

// A value line of the report: "  Z1 = " re "  " im "i ; |Z1| = " |Z| "   Ø = " angle "º".
struct ReportValues {
  double re = 0, im = 0, magnitude = 0, degrees = 0;
};
ReportValues ParseValueLine(const std::string& line, const std::string& name) {
  const std::string start = "  " + name + " = ";
  const std::string middle = "i ; |" + name + "| = ";
  const std::string angle = "   \xD8 = ";
  EXPECT_TRUE(line.starts_with(start)) << line;
  EXPECT_TRUE(line.ends_with("\xBA")) << line;
  const std::size_t re = start.size(), im = re + 6 + 2, magnitude = im + 6 + middle.size();
  EXPECT_EQ(line.substr(re + 6, 2), "  ");
  EXPECT_EQ(line.substr(im + 6, middle.size()), middle);
  EXPECT_EQ(line.substr(magnitude + 6, angle.size()), angle);
  return {std::stod(line.substr(re, 6)), std::stod(line.substr(im, 6)), std::stod(line.substr(magnitude, 6)),
          std::stod(line.substr(magnitude + 6 + angle.size(), 6))};
}

// The sequence impedances at the fault (c = 1): stored in ohms, reported in the order of
// the three groups, in ohms or milliohms; the report shows what is stored.
TEST_F(FeederFault, SequenceImpedancesAndTheirReport) {
  Command(Op::LineToEarthFault, C::SequenceImpedances);
  const Cx z1{0.079603, 0.796030}, z0{0.238809, 2.388089};
  for (bool milliOhms : {false, true}) {
    SCOPED_TRACE(milliOhms ? "milliohms" : "ohms");
    diagram.Calculation().options.milliOhms = milliOhms;
    const FaultRun run = EarthFaultIEC(diagram);
    ASSERT_TRUE(run.solved);
    const auto& stored = diagram.Calculation().sequenceImpedances;  // Z0, Z1, Z2
    for (const auto& [got, want] : {std::pair{stored[1], z1}, std::pair{stored[2], z1}, std::pair{stored[0], z0}})
      EXPECT_LT(std::abs(Cx(got.re, got.im) - want), 1e-4 * std::abs(want)) << Cx(got.re, got.im);

    const std::string unit = milliOhms ? " milliOhms" : " Ohms";
    const std::string where = "    at bus  B" + unit;
    ASSERT_EQ(run.report.size(), 20u);
    const std::vector<std::string> fixed = {"(X) Sequence impedances ",
                                            "Thevenin impedance ",
                                            where,
                                            "",
                                            "- - - -",
                                            "Thevenin transient impedance ",
                                            where,
                                            "",
                                            "",
                                            "",
                                            "- - - -",
                                            "Sequence (subtransient) impedances ",
                                            where,
                                            "",
                                            "",
                                            "",
                                            " ",
                                            "Thevenin = normal reactances used",
                                            "Th.transient = transient reactances used",
                                            "Sequence = subtransient reactances used"};
    for (std::size_t i = 0; i < fixed.size(); ++i) {
      if (!fixed[i].empty()) {
        EXPECT_EQ(run.report[i], fixed[i]) << "line " << i;
      }
    }

    // Every value line against the stored impedances (a feeder alone: the Thevenin and
    // transient impedances are Z1 and Z2 too), within the six-column figures.
    const double scale = milliOhms ? 1000.0 : 1.0;
    const Cx s1{stored[1].re, stored[1].im}, s2{stored[2].re, stored[2].im}, s0{stored[0].re, stored[0].im};
    const struct {
      std::size_t line;
      const char* name;
      Cx z;
    } values[] = {{3, "ZT", s1},  {7, "ZT", s1},  {8, "Z2", s2}, {9, "Z0", s0},
                  {13, "Z1", s1}, {14, "Z2", s2}, {15, "Z0", s0}};
    for (const auto& v : values) {
      SCOPED_TRACE(run.report[v.line]);
      const ReportValues r = ParseValueLine(run.report[v.line], v.name);
      EXPECT_NEAR(r.re, scale * v.z.real(), 1e-3 * scale * std::abs(v.z));
      EXPECT_NEAR(r.im, scale * v.z.imag(), 1e-3 * scale * std::abs(v.z));
      EXPECT_NEAR(r.magnitude, scale * std::abs(v.z), 1e-3 * scale * std::abs(v.z));
      EXPECT_NEAR(r.degrees, std::arg(v.z) * 180.0 / std::numbers::pi, 0.1);
    }
  }
}

// Ruling: the three-phase driver needs a marker like the others; without one nothing is
// calculated and every result stays.
TEST_F(FeederFault, WithoutAMarkerNothingIsCalculated) {
  marker->ChangeInUseState();
  feeder->Results().PutVar(1, "earlier", 123.0f);
  for (FaultRun (*driver)(TCompSet&, CalculationProgress&) :
       {ThreePhaseFaultIEC, LineLineFaultIEC, EarthFaultIEC, LineLineEarthFaultIEC}) {
    diagram.Calculation().messages.clear();
    Command(Op::ThreePhaseFault, C::ThreePhaseFault);
    EXPECT_FALSE(driver(diagram, NoCalculationProgress()).solved);
    EXPECT_EQ(diagram.Calculation().messages, std::vector<std::string>{"no short circuit! "});
    EXPECT_EQ(feeder->Results().GetVar(1), 123.0f);
  }
}

// Ruling: one marker is the fault. A second one on the same bus is told once, and stays
// open: it carries no current and the first carries the whole fault current.
TEST_F(FeederFault, ASecondMarkerIsToldOnceAndLeftOpen) {
  TComp& second = At("Short_d_img", "SC2", 1, 96, 0);
  struct Row {
    int applOp, command;
    FaultRun (*driver)(TCompSet&, CalculationProgress&);
    double ia;
  };
  for (const Row& row : {Row{Op::ThreePhaseFault, C::ThreePhaseFault, ThreePhaseFaultIEC, 14434.0},
                         Row{Op::ThreePhaseFault, C::ThreePhaseFault, ThreePhaseFaultIEC, 14434.0},
                         Row{Op::LineToEarthFault, C::LineToEarthFault, EarthFaultIEC, 8660.0},
                         Row{Op::LineToLineFault, C::LineToLineFault, LineLineFaultIEC, 12500.0}}) {
    SCOPED_TRACE(row.command);
    diagram.Calculation().messages.clear();
    Command(row.applOp, row.command);
    ASSERT_TRUE(row.driver(diagram, NoCalculationProgress()).solved);
    EXPECT_EQ(diagram.Calculation().messages, std::vector<std::string>{"too many short circuits"});
    // The first in list order is the fault on every run: numbering keeps the markers' order.
    ExpectRelative(std::abs(Phase(*marker, 3, 1)), row.ia, 1e-4, "the first marker");
    EXPECT_LT(std::abs(Phase(second, 3, 1)), 1e-3) << "the other carries nothing";
    EXPECT_EQ(diagram.Calculation().faultMarker, nullptr) << "only while the calculation runs";
    EXPECT_EQ(marker->Results().GetCorrectionFactor(), 0.0f);
    EXPECT_EQ(second.Results().GetCorrectionFactor(), 0.0f);
  }
}

// Ruling: the earth-loop flag is the commands' alone; the drivers leave it as they find it.
TEST_F(FeederFault, DriversLeaveTheGroundLoopFlagToTheCommands) {
  for (int flag : {0, 1}) {
    diagram.Calculation().groundLoopFlag = flag;
    Command(Op::LineToEarthFault, C::LineToEarthFault);
    ASSERT_TRUE(EarthFaultIEC(diagram).solved);
    Command(Op::ThreePhaseFault, C::ThreePhaseFault);
    ASSERT_TRUE(ThreePhaseFaultIEC(diagram).solved);
    EXPECT_EQ(diagram.Calculation().groundLoopFlag, flag);
  }
}

// Ruling: the marker's equivalent-frequency current has a field of its own; its solver
// values keep their meaning.
TEST_F(FeederFault, EquivalentFrequencyCurrentHasItsOwnField) {
  Command(Op::ThreePhaseFault, C::ThreePhaseFault);
  ASSERT_TRUE(ThreePhaseFaultIEC(diagram).solved);
  const TComplex current = marker->Marks().equivalentFrequencyCurrent;
  // At 0.4 f the feeder's R/X is 0.25: the current lags by atan 4.
  EXPECT_NEAR(std::atan2(-current.im, current.re) * 180.0 / std::numbers::pi, std::atan(4.0) * 180.0 / std::numbers::pi,
              0.01);
  EXPECT_EQ(marker->Results().GetZpar(), (std::array<float, 3>{}));
  // The solution at the equivalent frequency on its own stores the same current.
  marker->Marks().equivalentFrequencyCurrent = {};
  ASSERT_TRUE(EquivalentFrequencySolve(diagram));
  EXPECT_EQ(marker->Marks().equivalentFrequencyCurrent, current);
}

// Ruling: a singular network stops the calculation with a message and keeps the results.
// A sequence impedance with both ends earthed and no zero-sequence impedance leaves its
// current undetermined in the zero-sequence network.
TEST_F(FeederFault, ASingularZeroSequenceNetworkStopsTheEarthFault) {
  Command(Op::ThreePhaseFault, C::ThreePhaseFault);
  ASSERT_TRUE(ThreePhaseFaultIEC(diagram).solved);
  const Cx before = Current(1);
  TComp& z = Set(At("Z012_a_img", "Z", 1, 256, 0), {{1, 1.0}, {2, 1.0}, {3, 1.0}, {4, 1.0}, {5, 0.0}, {6, 0.0}});
  At("ground_a_img", "G1", 1, z.GetNxy(1).x, z.GetNxy(1).y);
  At("ground_a_img", "G2", 1, z.GetNxy(2).x, z.GetNxy(2).y);
  diagram.Calculation().messages.clear();
  Command(Op::LineToEarthFault, C::LineToEarthFault);
  EXPECT_FALSE(EarthFaultIEC(diagram).solved);
  EXPECT_EQ(diagram.Calculation().messages, std::vector<std::string>{
                               "zero-sequence network equations singular, no results (check for isolated parts)"});
  EXPECT_EQ(Current(1), before);
  // The line-to-line fault needs no zero-sequence network.
  Command(Op::LineToLineFault, C::LineToLineFault);
  EXPECT_TRUE(LineLineFaultIEC(diagram).solved);
}

// A 110 kV feeder and a 40 MVA 110/20 kV transformer, the fault at 20 kV: the transformer's
// IEC 60909 correction K_T = 0.95 c / (1 + 0.6 xT) with xT = X SrT / V1^2. Its no-load
// current (10 mA, the check off) keeps the magnetising branch out of the fourth digit.
TEST(TransformerFault, CorrectionFactorPeakFactorAndCurrents) {
  struct Row {
    bool correction;
    double k, ik;
  };
  for (const Row& row : {Row{true, 0.97487, 9650.0}, Row{false, 1.0, 9433.0}}) {
    SCOPED_TRACE(row.correction ? "correction" : "no correction");
    testing::FaultNetwork net;
    net.Bus("B110", 0, 128, 0, 110e3f);
    net.Set(net.At("feeder_u_img", "F", 1, 0, 0), {{1, 110e3}, {2, 0.40133}, {3, 4.01332}});
    TComp& t = net.Set(net.At("trafoyy_d_img", "T", 1, 64, 0),
                       {{1, 110e3}, {2, 20e3}, {3, 36.2685}, {4, 1.5125}, {14, 40e6}, {5, -0.01}});
    const int y20 = t.GetNxy(2).y;
    net.Bus("B20", 32, 160, y20, 20e3f);
    TComp& marker = net.At("Short_d_img", "SC", 1, 128, y20);
    net.diagram.Calculation().options.iecImpedanceCorrection = row.correction;
    net.Command(Op::ThreePhaseFault, C::ThreePhaseFault);
    ASSERT_TRUE(ThreePhaseFaultIEC(net.diagram).solved);
    ExpectRelative(t.Results().GetCorrectionFactor(), row.k, 1e-4, "K_T");
    const double ik = std::abs(net.Phase(marker, 3, 1));
    ExpectRelative(ik, row.ik, 1e-4, "I\"k3");
    if (row.correction) {
      const double ip = marker.Results().GetVar(ShortCircuitVar::Ip);
      ExpectRelative(ip / (std::sqrt(2.0) * ik), 1.868, 1e-3, "kappa");
      ExpectRelative(ip, 25490.0, 2e-3, "ip");
    }
  }
}

// A 110 kV feeder (Z0 = 1 + j10 Ohm, solidly earthed), a 110/20 kV star-star transformer
// with R0 < R and X0 < X, its star points earthed through j1000 Ohm (110 kV) and
// 10 + j1000 Ohm (20 kV), and an 8 km line without zero-sequence data (a zero-sequence
// short, 1e-4 Ohm) to the fault bus; a load on that bus or not. The load's star point is not
// earthed: it takes no zero-sequence current. By hand, on the 20 kV side (q = (20/110)^2,
// the magnetising branch of 6.4 MOhm left out):
//   Z0 = 1e-4 + 3 (10 + j1000) + q (R0 + jX0 + 1 + j10 + 3 (j1000)) = 30.066 + j3099.54 Ohm.
TEST(TransformerFault, ZeroSequenceImpedanceBehindAShortLineIsPassive) {
  for (bool load : {false, true}) {
    SCOPED_TRACE(load ? "with a load" : "without a load");
    testing::FaultNetwork net;
    net.Bus("B110", 0, 128, 0, 110e3f);
    net.Set(net.At("feeder_u_img", "F", 1, 0, 0), {{1, 110e3}, {2, 0.4}, {3, 4.0}, {7, 1.0}, {8, 10.0}});
    using P = TransformatorYYPar;
    TComp& t = net.Set(net.At("trafoyy_d_img", "T", 1, 64, 0), {{P::V1, 110e3},
                                                                {P::V2, 20e3},
                                                                {P::X, 30.25},
                                                                {P::R, 1.5},
                                                                {P::Io1, -0.01},
                                                                {P::X0, 1.0},
                                                                {P::R0, 1.0},
                                                                {P::Rg1, 0.0},
                                                                {P::Xg1, 1000.0},
                                                                {P::Rg2, 10.0},
                                                                {P::Xg2, 1000.0},
                                                                {P::VAn, 40e6}});
    const int y20 = t.GetNxy(2).y;
    net.Bus("B20", 32, 160, y20, 20e3f);
    TComp& line = net.Set(net.At("Trline_d_img", "L", 1, 128, y20), {{1, 0.125}, {3, 0.35}, {4, 8.0}});
    const int yFar = line.GetNxy(2).y;
    net.Bus("B20L", 96, 224, yFar, 20e3f);
    if (load) net.Set(net.At("Load_d_img", "Ld", 1, 160, yFar), {{1, 8e6}, {2, 20e3}, {3, 0.9}, {4, 1.0}});
    net.At("Short_d_img", "SC", 1, 192, yFar);
    net.Command(Op::LineToEarthFault, C::SequenceImpedances);
    ASSERT_TRUE(EarthFaultIEC(net.diagram).solved);
    const TComplex z0 = net.diagram.Calculation().sequenceImpedances[0];
    EXPECT_NEAR(z0.re, 30.066, 0.1);
    EXPECT_NEAR(z0.im, 3099.54, 0.5);
  }
}

// The correction factors are formed from rated data: K_T = 0.95 c / (1 + 0.6 X SrT / V1^2)
// from the transformer's rated power, K_G and K_M from the machine's rated voltage and
// power. Data that are not positive would be taken as 1 (K_T = 0.95 c whatever the
// transformer, about 7 % off here): the calculation is refused, naming the component, and
// every result stays. With the correction off, or for the sequence impedances (K = 1), the
// same data are calculated.
TEST(TransformerFault, RatedDataThatLeaveACorrectionFactorMeaninglessAreRefused) {
  struct Row {
    const char* what;
    const char* image;
    std::vector<std::pair<int, double>> data;
    const char* message;
  };
  const Row rows[] = {
      {"Y d transformer without rated power", "TrafoYD_d_img",
       {{1, 110e3}, {2, 20e3}, {3, 36.2685}, {4, 1.5125}, {12, 0.0}},
       "T: rated power must be positive for the IEC 60909 correction factor"},
      {"three-winding transformer without rated power", "Trafo3w_d_img",
       {{1, 110e3}, {2, 20e3}, {3, 10e3}, {4, 36.3}, {5, 45.4}, {6, 0.8}, {10, 0.0}, {11, 1}},
       "T: rated power must be positive for the IEC 60909 correction factor"},
      {"generator without rated voltage", "Gener_u_img",
       {{1, 0.0}, {3, 64}, {5, 12}, {6, 8}, {16, 10e6}, {17, 0.85}, {19, 1}},
       "T: rated voltage and power must be positive for the IEC 60909 correction factor"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    for (const int mode : {0, 1, 2}) {  // refused; the correction off; the sequence impedances
      testing::FaultNetwork net;
      net.Bus("B110", 0, 128, 0, 110e3f);
      net.Set(net.At("feeder_u_img", "F", 1, 0, 0), {{1, 110e3}, {2, 0.40133}, {3, 4.01332}, {7, 1.0}, {8, 10.0}});
      TComp& t = net.At(row.image, "T", 1, 64, 0);
      for (const auto& [i, v] : row.data) t.PutPar(i, static_cast<float>(v));
      TComp& marker = net.At("Short_d_img", "SC", 1, 96, 0);
      marker.Results().PutVar(ShortCircuitVar::Ip, "earlier", 123.0f);
      net.diagram.Calculation().options.iecImpedanceCorrection = mode != 1;
      struct Run {
        int applOp, command;
        FaultRun (*driver)(TCompSet&, CalculationProgress&);
      };
      const std::vector<Run> runs =
          mode == 2 ? std::vector<Run>{{Op::LineToEarthFault, C::SequenceImpedances, EarthFaultIEC}}
                    : std::vector<Run>{{Op::ThreePhaseFault, C::ThreePhaseFault, ThreePhaseFaultIEC},
                                       {Op::LineToEarthFault, C::LineToEarthFault, EarthFaultIEC}};
      for (const Run& run : runs) {
        net.diagram.Calculation().messages.clear();
        net.Command(run.applOp, run.command);
        const bool solved = run.driver(net.diagram, NoCalculationProgress()).solved;
        if (mode == 0) {
          EXPECT_FALSE(solved);
          EXPECT_EQ(net.diagram.Calculation().messages, std::vector<std::string>{row.message});
          EXPECT_EQ(marker.Results().GetVar(ShortCircuitVar::Ip), 123.0f);
        } else {
          EXPECT_TRUE(solved);
          EXPECT_TRUE(net.diagram.Calculation().messages.empty()) << net.diagram.Calculation().messages.front();
        }
      }
    }
  }
}

// A 110 kV feeder, a three-winding transformer 110/20/10 kV with a delta tertiary, and on
// the 20 kV bus a generator earthed through a grounding impedance, a synchronous and an
// induction motor, a load and a Y d transformer to 0.4 kV: every fault kind solves, with
// nothing to warn about, and keeps the fault conditions at the marker.
class MachineNetwork : public ::testing::Test, public testing::FaultNetwork {
 protected:
  MachineNetwork() {
    Bus("B110", 0, 256, 0, 110e3f);
    Set(At("feeder_u_img", "F", 1, 0, 0), {{1, 110e3}, {2, 0.4}, {3, 4.0}, {7, 1.0}, {8, 10.0}, {9, 0.4}, {10, 4.0}});
    three = &Set(At("Trafo3w_d_img", "T3", 1, 128, 0),
                 {{1, 110e3}, {2, 20e3},  {3, 10e3}, {4, 36.3}, {5, 45.4},   {6, 0.8},   {7, 0.3},   {8, 0.01},
                  {9, 0.005}, {10, 40e6}, {11, 2},   {12, 0},   {13, 110e3}, {14, 20e3}, {15, 10e3}, {16, 0},
                  {17, 0},    {18, 0},    {19, 0},   {22, 1},   {23, 1},     {24, 1},    {25, 40e6}, {26, 20e6}});
    const Point p2 = three->GetNxy(2), p3 = three->GetNxy(3);
    Bus("B20", p2.x - 448, p2.x, p2.y, 20e3f);
    Bus("B10", p3.x, p3.x + 128, p3.y, 10e3f);
    Set(At("Load_d_img", "L10", 1, p3.x + 96, p3.y), {{1, 4e6}, {2, 10e3}, {3, 0.9}, {4, 1}});

    const int x = p2.x - 448, y = p2.y;
    EarthedGenerator(x + 32, y);
    testing::SynchronousMotor20kV(At("Moto_d_img", "M", 1, x + 96, y));
    Set(At("Asmot_d_img", "A", 1, x + 160, y),
        {{1, 20e3}, {2, 1.5e6}, {3, 0.01}, {4, 0.88}, {5, 0.96}, {6, 5}, {7, 1.2e6}, {8, 2}});
    Set(At("Load_d_img", "L20", 1, x + 224, y), {{1, 5e6}, {2, 20e3}, {3, 0.9}, {4, 1}});
    marker = &At("Short_d_img", "SC", 1, x + 288, y);
    TComp& yd = Set(At("TrafoYD_d_img", "T4", 1, x + 352, y),
                    {{1, 20e3}, {2, 400}, {3, 24}, {4, 2}, {5, 0.2}, {6, 24}, {7, 2}, {8, 0}, {9, 0}, {12, 1e6}});
    const Point p4 = yd.GetNxy(2);
    Bus("B04", p4.x - 64, p4.x + 64, p4.y, 400.0f);
    Set(At("Load_d_img", "L04", 1, p4.x + 32, p4.y), {{1, 5e5}, {2, 400}, {3, 0.9}, {4, 1}});
  }

  Cx Current(int phase) const { return Phase(*marker, 3, phase); }

  TComp* three = nullptr;
  TComp* marker = nullptr;
};

TEST_F(MachineNetwork, EveryFaultKindSolves) {
  struct Row {
    const char* name;
    int applOp, command;
    FaultRun (*driver)(TCompSet&, CalculationProgress&);
    int soundPhase;  // 0: none
  };
  for (const Row& row : {Row{"3ph", Op::ThreePhaseFault, C::ThreePhaseFault, ThreePhaseFaultIEC, 0},
                         Row{"LL", Op::LineToLineFault, C::LineToLineFault, LineLineFaultIEC, 3},
                         Row{"LE", Op::LineToEarthFault, C::LineToEarthFault, EarthFaultIEC, 2},
                         Row{"LLE", Op::LineToLineToEarthFault, C::LineToLineToEarthFault, LineLineEarthFaultIEC, 3},
                         Row{"Z012", Op::LineToEarthFault, C::SequenceImpedances, EarthFaultIEC, 2}}) {
    SCOPED_TRACE(row.name);
    diagram.Calculation().messages.clear();
    diagram.Warnings().Clear();
    Command(row.applOp, row.command);
    const FaultRun run = row.driver(diagram, NoCalculationProgress());
    ASSERT_TRUE(run.solved);
    EXPECT_TRUE(diagram.Calculation().messages.empty()) << diagram.Calculation().messages.front();
    EXPECT_TRUE(diagram.Warnings().Empty()) << diagram.Warnings().Get(WarningKind::ThreeWindingTransformer);
    const double ia = std::abs(Current(1));
    EXPECT_TRUE(std::isfinite(ia));
    EXPECT_GT(ia, 1000.0);
    if (row.soundPhase != 0) {
      EXPECT_LT(std::abs(Current(row.soundPhase)), 1e-3 * ia);
    }
    EXPECT_EQ(run.report.empty(), row.command != C::SequenceImpedances);
  }
  // The machines feed the three-phase fault.
  Command(Op::ThreePhaseFault, C::ThreePhaseFault);
  ASSERT_TRUE(ThreePhaseFaultIEC(diagram).solved);
  for (const char* name : {"G", "M", "A"}) {
    const TComp& machine = (*this)[name];
    const int current = machine.GetName() == kAsynchronousMachine ? 3 : 5;
    EXPECT_GT(std::abs(Phase(machine, current, 1)), 10.0) << name;
  }
  EXPECT_LT(marker->Results().GetVar(ShortCircuitVar::Ib), std::abs(Current(1))) << "the machines' currents decay";
  // The earth fault returns through the generator's grounding impedance, and its
  // zero-sequence current circulates in the delta tertiary.
  Command(Op::LineToEarthFault, C::LineToEarthFault);
  ASSERT_TRUE(EarthFaultIEC(diagram).solved);
  EXPECT_GT(std::abs(Phase((*this)["Zg"], 3, 1)), 10.0) << "earth current in the grounding impedance";
  const Sextuple delta = three->Results().GetMultix(1);
  EXPECT_GT(std::abs(Cx(delta[0], delta[1])), 1.0) << "the zero-sequence winding current";
}

}  // namespace
}  // namespace netprot
