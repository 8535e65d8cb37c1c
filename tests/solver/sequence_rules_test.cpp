// The negative- and zero-sequence rules of the component types: derived from the
// positive-sequence matrix of small networks and checked entry by entry, and through the
// impedance each network shows at a node.

#include "solver/sequence_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "fakes.h"
#include "model/kinds/sources.h"
#include "model/kinds/transformers.h"
#include "model/ports/message_button.h"
#include "model/results/calculation_codes.h"
#include "model/types/procedure_table.h"
#include "solver/asynchronous_machine.h"
#include "solver/network_procedures.h"
#include "solver/network_solution.h"
#include "solver/three_winding_transformer.h"
#include "solver_fixture.h"

namespace netprot {
namespace {

using Cx = std::complex<double>;
using Seq = NetworkSequence;

Cx ToCx(const TComplex& z) { return {z.re, z.im}; }

void InstallNetwork(const PaletteImage& image, TypeProcedureTable& slots) {
  NetworkProcedureTable().Fill(image.name, slots);
}

// The three matrices of a network whose nodes the test gives.
struct Matrices {
  int n = 0;
  std::array<NetMatrix, 3> Y;
  TComplex At(Seq s, int i, int j) const { return Y[static_cast<std::size_t>(s)].Get(i, j); }
  // The voltage at the node for a unit current injected there: the network's impedance.
  Cx Impedance(Seq s, int node) const {
    TNetSystem system = AllocNetMatrices(n);
    system.Y = Y[static_cast<std::size_t>(s)];
    EXPECT_TRUE(system.Factor().Factorised());
    system.b[static_cast<std::size_t>(node - 1)] = {1.0f, 0.0f};
    system.Substitute();
    return ToCx(system.b[static_cast<std::size_t>(node - 1)]);
  }
};

class SequenceBench : public testing::DiagramSketch {
 public:
  SequenceBench() : DiagramSketch(InstallNetwork) {
    diagram.Calculation().frequency = 50.0f;
  }
  SequenceBench(const SequenceBench&) = delete;
  SequenceBench& operator=(const SequenceBench&) = delete;

  // A component of the image with pin i on nodes[i - 1] (0 ground, -1 unconnected).
  TComp& Place(std::string_view image, std::string name, std::initializer_list<int> nodes,
               std::initializer_list<std::pair<int, double>> params = {}) {
    TComp& c = *diagram.NewComp(Type(image), {});
    int pin = 1;
    for (int node : nodes) EXPECT_EQ(c.PutNode(pin++, node), 0) << name;
    for (const auto& [i, v] : params) c.PutPar(i, static_cast<float>(v));
    return Named(c, std::move(name));
  }

  Matrices Build(int n, int mode, int selector = 0) {
    diagram.Calculation().unknowns = n;
    Matrices m;
    m.n = n;
    TNetSystem system = AllocNetMatrices(n);
    BuildNetEquations(diagram, system.Y, system.b, n, 50.0f, static_cast<std::uint8_t>(selector),
                      static_cast<std::uint8_t>(mode), false);
    const PositiveBuild build{n, 50.0f, static_cast<std::uint8_t>(mode), static_cast<std::uint8_t>(selector), false};
    m.Y[0] = system.Y;
    m.Y[1] = system.Y;
    m.Y[2] = system.Y;
    BuildSequenceNetworks(diagram, m.Y[1], build);
    AddZeroSequenceConnections(diagram, m.Y[2], build);
    return m;
  }

  // The entries of the sequence network that differ from the positive one.
  static std::vector<std::pair<int, int>> Changed(const Matrices& m, Seq s) {
    std::vector<std::pair<int, int>> changed;
    for (int i = 1; i <= m.n; ++i)
      for (int j = 1; j <= m.n; ++j)
        if (!(m.At(s, i, j) == m.At(Seq::Positive, i, j))) changed.emplace_back(i, j);
    return changed;
  }

  testing::RecordingHost host;
};

// A two-winding transformer alone: terminals on nodes 1 and 2, its slots and star points
// on 3 to 6.
TComp& PlaceTransformer(SequenceBench& bench, std::string_view image, const std::vector<std::pair<int, double>>& more) {
  TComp& t = bench.Place(image, "T", {1, 2, 3, 4, 5, 6},
                         {{1, 110e3}, {2, 20e3}, {3, 36.0}, {4, 1.5}, {5, 1.0}, {6, 30.0}, {7, 1.2}});
  for (const auto& [i, v] : more) t.PutPar(i, static_cast<float>(v));
  return t;
}

struct SequenceBenchTest : public ::testing::Test, public SequenceBench {};

TEST_F(SequenceBenchTest, StarDeltaNegativeSequenceConjugatesExactlyTheShiftedEntries) {
  struct Row {
    bool ideal;
    std::pair<int, int> winding;  // (row, column) by pin
    std::pair<int, int> shift;
  };
  for (const Row& row : {Row{false, {4, 6}, {6, 2}}, Row{true, {4, 6}, {3, 2}}}) {
    SCOPED_TRACE(row.ideal ? "ideal" : "coupled");
    SequenceBench bench;
    bench.diagram.Calculation().options.idealTransformers = row.ideal;
    PlaceTransformer(bench, "TrafoYD_d_img", {{12, 1e6}});
    const Matrices m = bench.Build(6, SolveModes::Iec60909);
    // Pin p of the transformer is node p.
    const std::vector<std::pair<int, int>> expected = {row.winding, row.shift};
    std::vector<std::pair<int, int>> changed = SequenceBench::Changed(m, Seq::Negative);
    std::sort(changed.begin(), changed.end());
    std::vector<std::pair<int, int>> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(changed, sorted);
    for (const auto& [i, j] : expected) {
      EXPECT_EQ(m.At(Seq::Negative, i, j), ComplexConj(m.At(Seq::Positive, i, j))) << i << "," << j;
      EXPECT_NE(m.At(Seq::Positive, i, j).im, 0.0f) << "an entry with a shift";
    }
  }
}

// The zero-sequence impedance each side of a transformer shows, the other side open: a
// delta side takes no zero-sequence current (its blocking row leaves 1e6 ohms), an earthed
// star facing a delta passes 3 Zg + K (R0 + jX0), an unearthed star nothing. (K is the
// IEC 60909 correction factor, which applies to every sequence of a transformer.)
TEST_F(SequenceBenchTest, TransformerZeroSequenceByVectorGroup) {
  const Cx zg{2.0, 5.0}, z0{1.2, 30.0};
  struct Row {
    const char* name;
    const char* image;
    std::vector<std::pair<int, double>> earthing;
    Cx side1;  // the series part, without 3 Zg and K; 0: blocked
    Cx side2;
  };
  const Row rows[] = {
      {"YNd", "TrafoYD_d_img", {{8, 2.0}, {9, 5.0}}, z0, 0.0},
      {"Yd", "TrafoYD_d_img", {{8, 1e6}, {9, 1e6}}, 0.0, 0.0},
      {"Dyn", "TrafoDY_d_img", {{8, 2.0}, {9, 5.0}}, 0.0, z0 * std::pow(20.0 / 110.0, 2)},
      {"Dd", "TrafoDD_d_img", {}, 0.0, 0.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SequenceBench bench;
    TComp& t = PlaceTransformer(bench, row.image, row.earthing);
    const Matrices m = bench.Build(6, SolveModes::Iec60909EarthFaults);
    const double k = t.Results().GetCorrectionFactor();
    for (const auto& [node, series] : {std::pair{1, row.side1}, std::pair{2, row.side2}}) {
      SCOPED_TRACE(node);
      const Cx got = m.Impedance(Seq::Zero, node);
      const Cx want = 3.0 * zg + k * series;
      if (series == 0.0)
        EXPECT_GT(std::abs(got), 1e5) << got;
      else
        EXPECT_LT(std::abs(got - want), 2e-3 * std::abs(want)) << got << " want " << want;
    }
  }
}

// A star-star transformer passes its zero-sequence series impedance R0 + jX0 (times K)
// between its earthed neutrals.
TEST_F(SequenceBenchTest, StarStarPassesItsZeroSequenceImpedance) {
  TComp& t = Place("trafoyy_d_img", "T", {1, 0, 3, 4, 5, 6},
                   {{1, 110e3},
                    {2, 20e3},
                    {3, 36.0},
                    {4, 1.5},
                    {5, 1.0},
                    {6, 30.0},
                    {7, 1.2},
                    {8, 2.0},
                    {9, 5.0},
                    {10, 0.0},
                    {11, 0.0}});
  const Matrices m = Build(6, SolveModes::Iec60909EarthFaults);
  const Cx want = 3.0 * Cx(2.0, 5.0) + static_cast<double>(t.Results().GetCorrectionFactor()) * Cx(1.2, 30.0);
  const Cx got = m.Impedance(Seq::Zero, 1);
  EXPECT_LT(std::abs(got - want), 2e-3 * std::abs(want)) << got << " want " << want;
}

// The terminal-current rows of a delta-delta transformer: -1e6 on the diagonal, 1 at the
// terminal, nothing else.
TEST_F(SequenceBenchTest, DeltaDeltaBlocksBothTerminals) {
  PlaceTransformer(*this, "TrafoDD_d_img", {});
  const Matrices m = Build(6, SolveModes::Iec60909EarthFaults);
  for (const auto& [slot, terminal] : {std::pair{3, 1}, std::pair{4, 2}}) {
    for (int j = 1; j <= 6; ++j) {
      const TComplex want = j == slot ? TComplex{-1e6f, 0.0f} : j == terminal ? TComplex{1.0f, 0.0f} : TComplex{};
      EXPECT_EQ(m.At(Seq::Zero, slot, j), want) << slot << "," << j;
    }
  }
}

TEST(AsmNegSeqImpedance, LockedRotorIsTheStatorInSeriesWithMagnetisingParallelRotor) {
  const TComplex z = AsmNegSeqImpedance(1.0f, 10.0f, 0.5f, 0.5f, 0.2f, 0.1f);
  EXPECT_NEAR(z.re, 0.281340, 1e-6);
  EXPECT_NEAR(z.im, 0.979645, 1e-6);
  const Cx direct = Cx(0.1, 0.5) + Cx(0, 10) * Cx(0.2, 0.5) / (Cx(0, 10) + Cx(0.2, 0.5));
  EXPECT_LT(std::abs(ToCx(z) - direct), 1e-6);
}

// Ruling: the feeders' c and the machines' K enter the derived networks only when the
// positive network was built in an IEC 60909 mode; the load-state calculations (open
// conductors, plain states) never get them, whatever the IEC button shows.
TEST_F(SequenceBenchTest, IecFactorsOnlyWhenThePositiveNetworkWasBuiltForIec) {
  struct Row {
    int mode;
    bool scaled;
  };
  for (const Row& row : {Row{SolveModes::Iec60909, true}, Row{SolveModes::Iec60909EarthFaults, true},
                         Row{SolveModes::OpenConductor, false}, Row{SolveModes::Plain, false},
                         Row{SolveModes::SequenceNetworks, false}}) {
    SCOPED_TRACE(row.mode);
    SequenceBench bench;
    bench.diagram.Calculation().options.iecMethod = true;
    // A 20 kV feeder (c = 1.1) on node 1, slot 2, star 3; a generator on node 1, slot 4,
    // star 5, with its correction factor from the IEC build.
    bench.Place("feeder_u_img", "F", {1, 2, 3},
                {{1, 20e3}, {2, 0.1}, {3, 1.0}, {7, 0.3}, {8, 3.0}, {9, 0.12}, {10, 1.1}});
    TComp& g =
        bench.Place("Gener_u_img", "G", {1, 4, 5},
                    {{1, 21e3}, {2, 0.05}, {3, 40}, {5, 8}, {6, 5}, {9, 2.0}, {10, 4.0}, {16, 50e6}, {17, 0.85}});
    const Matrices m = bench.Build(5, row.mode);
    const float c = row.scaled ? 1.1f : 1.0f;
    const float k = row.scaled ? g.Results().GetCorrectionFactor() : 1.0f;
    if (row.scaled) {
      EXPECT_NE(k, 1.0f);
    }
    EXPECT_LT(std::abs(ToCx(m.At(Seq::Negative, 2, 2)) - Cx(0.12 * c, 1.1 * c)), 1e-6);
    EXPECT_LT(std::abs(ToCx(m.At(Seq::Zero, 2, 2)) - Cx(0.3 * c, 3.0 * c)), 1e-6);
    // K applies once to the whole sequence impedance.
    EXPECT_LT(std::abs(ToCx(m.At(Seq::Negative, 4, 4)) - Cx(0.05 * k, 4.0 * k)), 1e-6);
    EXPECT_LT(std::abs(ToCx(m.At(Seq::Zero, 4, 4)) - Cx(0.05 * k, 2.0 * k)), 1e-6);
  }
}

// The neutral of a machine is earthed by the grounding impedance at its position: the
// links go both ways, and a ground current transformer on the impedance's node follows.
TEST_F(SequenceBenchTest, GeneratorNeutralEarthedByPosition) {
  HWire("B", 0, 128, 0, "bush_a_img").PutPar(1, 10e3f);
  TComp& g = At("Gener_u_img", "G", 1, 32, 0);
  const std::pair<int, double> params[] = {{1, 10e3}, {2, 0.02}, {3, 20.0}, {9, 1.0}, {16, 20e6}, {19, 2.0}};
  for (const auto& [i, v] : params) g.PutPar(i, static_cast<float>(v));
  TComp& earthing = At("GrImped_a_img", "Zg", 1, g.GetNxy(3).x, g.GetNxy(3).y);
  earthing.PutPar(1, 4.0f);
  earthing.PutPar(2, 10.0f);
  BuildNodes(diagram);
  const int n = diagram.Calculation().unknowns;
  const Matrices m = Build(n, SolveModes::Iec60909EarthFaults);
  const int slot = PinNode(g, 2), star = PinNode(g, 3);
  ASSERT_GE(star, 1);
  // 3 Zg over the two parallel units.
  EXPECT_EQ(ToCx(m.At(Seq::Zero, star, slot)), Cx(6.0, 15.0));
  EXPECT_EQ(g.GetipComp(), &earthing);
  EXPECT_EQ(earthing.GetipComp(), &g);

  // Without it the neutral is open and the link goes.
  earthing.ChangeInUseState();
  const Matrices open = Build(n, SolveModes::Iec60909EarthFaults);
  EXPECT_EQ(ToCx(open.At(Seq::Zero, star, slot)), Cx(3e6, 3e6));
  EXPECT_EQ(g.GetipComp(), nullptr);
}

// One visit of the diagram answers every neutral as the search does: the first in-use
// impedance in list order at the position, none where there is none or only one out of use.
TEST_F(SequenceBenchTest, GroundingImpedancesIndexedByPosition) {
  TComp& first = At("GrImped_a_img", "Z1", 1, 64, 32);
  At("GrImped_a_img", "Z2", 1, 64, 32);
  TComp& apart = At("GrImped_a_img", "Z3", 1, -32, 96);
  TComp& unused = At("GrImped_a_img", "Z4", 1, 160, 32);
  unused.ChangeInUseState();
  At("wireh_a_img", "W", 1, 200, 32);
  const GroundingImpedanceIndex index(diagram);
  const Point positions[] = {{64, 32}, {-32, 96}, {160, 32}, {200, 32}, {32, 64}};
  const CompHandle want[] = {&first, &apart, nullptr, nullptr, nullptr};
  for (std::size_t k = 0; k < std::size(positions); ++k) {
    EXPECT_EQ(index.At(positions[k]), want[k]) << k;
    EXPECT_EQ(index.At(positions[k]), FindGroundingImpedance(diagram, positions[k])) << k;
  }
}

// A network of lines and one feeder: the negative network differs from the positive one
// only in the feeder's source row, the zero network there and where the lines' y0 - y1 go.
TEST_F(SequenceBenchTest, LinesAndFeederChangeOnlyTheirOwnEntries) {
  Place("feeder_u_img", "F", {1, 2, 3}, {{1, 20e3}, {2, 0.1}, {3, 1.0}, {7, 0.3}, {8, 3.0}, {9, 0.2}, {10, 2.0}});
  // Equal sequence impedances: the zero network keeps the line's entries.
  Place("Trline_d_img", "L1", {1, 4}, {{1, 0.1}, {2, 3e-6}, {3, 0.4}, {4, 10}, {5, 0.1}, {6, 0.4}, {24, 1}});
  Place("Trline_d_img", "L2", {4, 5}, {{1, 0.1}, {2, 3e-6}, {3, 0.4}, {4, 10}, {5, 0.3}, {6, 1.2}, {24, 1}});
  const Matrices m = Build(5, SolveModes::Iec60909EarthFaults);
  EXPECT_EQ(SequenceBench::Changed(m, Seq::Negative), (std::vector<std::pair<int, int>>{{2, 2}}));
  std::vector<std::pair<int, int>> zero = SequenceBench::Changed(m, Seq::Zero);
  for (const auto& entry : zero) {
    SCOPED_TRACE(::testing::Message() << entry.first << "," << entry.second);
    const bool feeder = entry.first == 2 || entry.first == 3;
    const bool secondLine = (entry.first == 4 || entry.first == 5) && (entry.second == 4 || entry.second == 5);
    EXPECT_TRUE(feeder || secondLine);
  }
  // The second line shows its zero-sequence series impedance.
  const Cx y = ToCx(m.At(Seq::Zero, 5, 4));
  EXPECT_LT(std::abs(-1.0 / y - Cx(3.0, 12.0)), 1e-4);
}

// Two coupled lines (10 km; per km R 0.1, X 0.4, R0 0.3, X0 1.2 ohm, B 3 uS; the pair's
// mutual 0.1 + j0.5 ohm/km over 10 km), middle at 0.25, by the mode of the build: the
// equivalent-frequency network scales every reactance, the positive and zero sections' and
// the mutual one, by 0.4, and the IEC networks leave out the charging but for the
// sequence impedances.
TEST_F(SequenceBenchTest, CoupledLinesFollowTheModeOfTheBuild) {
  // Line 1: A 1, B 2, M 3, slots 4 and 5; line 2: A 6, B 7, M 8, slots 9 and 10.
  TComp& pair =
      Place("mutual8_d_img", "M", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {{1, 2}, {90, 0.25}, {2, 10}, {3, 0.1}, {4, 0.5}});
  for (int line = 0; line < 2; ++line)
    for (const auto& [k, v] : {std::pair{0, 10.0}, {1, 0.1}, {2, 0.4}, {3, 0.3}, {4, 1.2}, {5, 3e-6}})
      pair.PutPar(91 + 7 * line + k, static_cast<float>(v));
  struct Row {
    const char* name;
    int mode, command;
    double k;         // reactance scale
    double charging;  // share of the charging
  };
  for (const Row& row :
       {Row{"plain", SolveModes::Plain, 0, 1.0, 1.0}, Row{"IEC", SolveModes::Iec60909EarthFaults, 0, 1.0, 0.0},
        Row{"equivalent frequency", SolveModes::Iec60909EquivalentFrequency, 0, 0.4, 0.0},
        Row{"sequence impedances", SolveModes::Iec60909EarthFaults, CommandCodes::SequenceImpedances, 1.0, 1.0}}) {
    SCOPED_TRACE(row.name);
    diagram.Calculation().commandCode = row.command;
    const Matrices m = Build(10, row.mode);
    const auto expect = [](const TComplex& got, const Cx& want, const char* what) {
      EXPECT_LT(std::abs(ToCx(got) - want), 1e-6 + 1e-5 * std::abs(want)) << what << ": " << ToCx(got);
    };
    const double b = 0.5 * 3e-6 * 10;
    expect(m.At(Seq::Positive, 3, 3), {0.0, row.charging * b}, "charging at M");
    expect(m.At(Seq::Positive, 1, 1), {0.0, row.charging * 0.25 * b}, "charging at A");
    expect(m.At(Seq::Positive, 4, 4), -0.25 * Cx(1.0, row.k * 4.0), "positive section A-M");
    expect(m.At(Seq::Positive, 10, 10), -0.75 * Cx(1.0, row.k * 4.0), "positive section M-B of line 2");
    expect(m.At(Seq::Zero, 5, 5), -0.75 * Cx(3.0, row.k * 12.0), "zero section M-B");
    expect(m.At(Seq::Zero, 9, 4), -0.25 * Cx(1.0, row.k * 5.0), "mutual A-M");
    expect(m.At(Seq::Zero, 5, 10), -0.75 * Cx(1.0, row.k * 5.0), "mutual M-B");
  }
}

// A terminating star without earthing in an IEC 60909 build: no zero-sequence current, and
// every unknown keeps an equation.
TEST_F(SequenceBenchTest, UnearthedTerminatingStarKeepsTheZeroNetworkRegular) {
  Place("feeder_u_img", "F", {1, 2, 3}, {{1, 20e3}, {2, 0.1}, {3, 1.0}, {7, 0.3}, {8, 3.0}});
  Place("wye_a_img", "Y", {1, 4, 5});
  for (int mode : {SolveModes::Iec60909EarthFaults, SolveModes::SuperpositionEarthFault}) {
    SCOPED_TRACE(mode);
    const Matrices m = Build(5, mode);
    const double c = mode == SolveModes::Iec60909EarthFaults ? 1.1 : 1.0;
    EXPECT_LT(std::abs(m.Impedance(Seq::Zero, 1) - c * Cx(0.3, 3.0)), 1e-4);
  }
}

// The three-winding transformer keeps its thirteen zero-sequence entries and its winding
// current record from its first assembly; the zero network takes the kept entries back.
TEST_F(SequenceBenchTest, ThreeWindingTransformerKeepsItsZeroSequenceEntries) {
  TComp& t = Place("Trafo3w_d_img", "T3", {1, 2, 3, 4, 5, 6, 7, 8, 9},
                   {{1, 110e3},
                    {2, 20e3},
                    {3, 10e3},
                    {4, 30},
                    {5, 40},
                    {6, 2},
                    {7, 0.5},
                    {8, 0.02},
                    {9, 0.01},
                    {10, 40e6},
                    {11, 1},
                    {22, 0.8},
                    {23, 0.8},
                    {24, 0.8}});
  EXPECT_EQ(t.Results().GetNIntSing(), 0);
  const Matrices m = Build(9, SolveModes::Iec60909EarthFaults);
  EXPECT_EQ(t.Results().GetNIntSing(), 13);
  EXPECT_GE(t.Results().GetNmultix(), 1);
  for (int i = 1; i <= 13; ++i) {
    const IntSingEntry e = t.Results().GetIntSing(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(m.At(Seq::Zero, e.int1, e.int2), (TComplex{e.single1, e.single2}));
  }
}

// A synchronous motor written as its load admittance (open conductors, plain states) becomes
// its negative-sequence admittance 1 / (Rs + jX2), X2 the mean of X"d and X"q, in the
// terminal's balance and in the slot row that reads its current.
TEST_F(SequenceBenchTest, SynchronousMotorAsALoadTakesItsNegativeSequenceImpedance) {
  TComp& m = Place("Moto_d_img", "M", {1, 2, 3},
                   {{1, 20e3},
                    {2, 0.1},
                    {3, 80},
                    {5, 20},
                    {6, 12},
                    {7, 1},
                    {8, 0.05},
                    {9, 0.95},
                    {10, 2e6},
                    {11, 30},
                    {12, 14},
                    {13, 0.5},
                    {14, 0.05},
                    {15, 3e6}});
  const Matrices m15 = Build(3, SolveModes::OpenConductor);
  ASSERT_FALSE(m.Results().StampedAsSource());
  const Cx y2 = 1.0 / Cx(0.1, 0.5 * (12.0 + 14.0));
  for (const auto& [i, j, want] : {std::tuple{1, 1, y2}, std::tuple{1, 3, -y2}, std::tuple{2, 1, y2},
                                   std::tuple{2, 3, -y2}, std::tuple{2, 2, Cx(-1.0, 0.0)}}) {
    SCOPED_TRACE(::testing::Message() << i << "," << j);
    EXPECT_LT(std::abs(ToCx(m15.At(Seq::Negative, i, j)) - want), 1e-6 * std::abs(want));
  }
}

// An autotransformer with a delta tertiary of no impedance: the delta holds the windings'
// zero-sequence voltages at zero, so the high-voltage side sees the series winding's Z1
// when the low-voltage terminal is earthed; the tertiary terminal takes no current.
TEST_F(SequenceBenchTest, AutotransformerDeltaTertiaryInTheZeroSequence) {
  Place("Autotrafo_a_img", "AT", {1, 0, 3, 4, 5, 6, 7, 8, 9, 10},
        {{1, 220e3},
         {2, 110e3},
         {3, 5.0},
         {4, 1.0},
         {5, 0.0},
         {6, 0.0},
         {7, 20e3},
         {8, 1},
         {9, 2.0},
         {10, 0.5},
         {11, 0.0},
         {12, 0.0}});
  const Matrices m = Build(10, SolveModes::Iec60909EarthFaults);
  EXPECT_LT(std::abs(m.Impedance(Seq::Zero, 1) - Cx(1.0, 5.0)), 1e-3);
  EXPECT_GT(std::abs(m.Impedance(Seq::Zero, 3)), 1e5) << "the tertiary terminal";
  EXPECT_EQ(m.At(Seq::Negative, 10, 10), ComplexConj(m.At(Seq::Positive, 10, 10)));
}

}  // namespace
}  // namespace netprot
