// The decks reproduce the solved network: the cards we write, read back by a small
// nodal solver at the network frequency, give SolveNet's bus voltages.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <string_view>
#include <tuple>

#include "calc/unsymmetrical_loads.h"
#include "deck_fixture.h"
#include "deck_reader.h"
#include "model/kinds/connectors.h"
#include "model/kinds/lines.h"
#include "model/kinds/loads.h"
#include "model/kinds/transformers.h"
#include "solver/network_solution.h"

namespace netprot {
namespace {

using testing::DeckCx;

// One network of the table: a feeder, a branch to a second bus, a load there.
struct SolutionCase {
  const char* name;
  const char* branch;  // the branch's palette image
  bool stiff = false;  // a feeder without internal impedance
  double plus30 = 0;   // the vector group of a star-delta transformer
};

class DeckSolution : public ::testing::TestWithParam<std::tuple<SolutionCase, DeckDialect>>,
                     public testing::DeckNetwork {
 protected:
  DeckDialect Dialect() const { return std::get<1>(GetParam()); }

  // A 110 kV feeder, its bus, a line to a second bus with a load.
  void FeederLineLoad(bool stiff) {
    Bus("B1", 0, 160, 0, 110e3);
    using F = FeederPar;
    Set(At("feeder_d_img", "F", 1, 32, 0),
        {{F::Vpp, 110e3}, {F::R1, stiff ? 0.0 : 0.5}, {F::X1, stiff ? 0.0 : 5.0}, {F::Fi, 0.0}});
    using L = LinePar;
    TComp& line = Set(At("Trline_d_img", "L", 1, 128, 0),
                      {{L::R1, 0.12}, {L::B, 3e-6}, {L::X1, 0.4}, {L::Length, 20.0}, {L::R0, 0.3}, {L::X0, 1.2},
                       {L::Parall, 1.0}});
    const int y = line.GetNxy(2).y;
    Bus("B2", 64, 224, y, 110e3);
    testing::Load(At("Load_d_img", "Ld", 1, 160, y), 30e6, 110e3);
  }

  // A 20 kV feeder, a transformer to 10 kV and a load. The voltages are ones the deck's
  // six-column fields hold to five digits; the small leakage reactance keeps the
  // difference between the deck's and the solution's leakage split (0.875 / 0.125 against
  // half and half, around a magnetising branch of about 20 kOhm) below 1e-5.
  void TransformerLoad(const char* image, double plus30) {
    Bus("B1", 0, 160, 0, 20e3);
    using F = FeederPar;
    Set(At("feeder_d_img", "F", 1, 32, 0), {{F::Vpp, 20e3}, {F::R1, 0.1}, {F::X1, 1.0}, {F::Fi, 10.0}});
    TComp& t = testing::Transformer20To10kV(At(image, "T", 1, 128, 0));
    const std::string_view kind = t.GetipMod()->GetComNam();
    if (kind == kTransformatorYD || kind == kTransformatorDY) Set(t, {{TransformatorYDPar::Plus30, plus30}});
    const int y = t.GetNxy(2).y;
    Bus("B2", 64, 224, y, 10e3);
    testing::Load(At("Load_d_img", "Ld", 1, 160, y), 2e6, 10e3);
  }

  // Phase p (0 a, 1 b) of the bus's solved voltage.
  DeckCx Solved(const std::string& bus, int p) {
    const TComp& b = (*this)[bus];
    const int at = Slot(BusVar::Vr) + p * b.Results().GetNvar();
    return {b.Results().GetVar(at), b.Results().GetVar(at + 1)};
  }

  void ExpectDeckReproducesSolution(const std::vector<std::string>& buses) {
    ASSERT_TRUE(SolveNet(diagram, false, 0).solved);
    diagram.SetApplOp(ApplOpCode::NetworkSolved);
    const DeckText deck = Dialect() == DeckDialect::Atp ? AtpDeckLines(diagram) : EmtpDeckLines(diagram);
    const testing::DeckReader reader(deck.lines, Dialect(), 50.0);
    EXPECT_TRUE(reader.Complete()) << reader.UnknownCards().front();
    const auto v = reader.Solve();
    for (const std::string& bus : buses) {
      const PhaseNames names = PhaseNodeNames(NodeOf(bus + ".1"));
      const auto a = v.find(StripBlanks(names[0]));
      const auto b = v.find(StripBlanks(names[1]));
      ASSERT_TRUE(a != v.end() && b != v.end()) << bus;
      // The second deck holds a delta-fed section at ground by one phase's resistance only,
      // so its phase voltages there float with the common mode: the line voltage is compared.
      const DeckCx wantLine = Solved(bus, 0) - Solved(bus, 1);
      const DeckCx gotLine = a->second - b->second;
      EXPECT_LE(std::abs(gotLine - wantLine), 1e-4 * std::abs(wantLine))
          << bus << ": deck " << gotLine << ", solution " << wantLine;
      if (Dialect() == DeckDialect::Atp) {
        EXPECT_LE(std::abs(a->second - Solved(bus, 0)), 1e-4 * std::abs(Solved(bus, 0)))
            << bus << ": deck " << a->second << ", solution " << Solved(bus, 0);
      }
    }
  }
};

TEST_P(DeckSolution, ReproducesTheBusVoltages) {
  const SolutionCase& c = std::get<0>(GetParam());
  if (std::string_view(c.branch) == "Trline_d_img")
    FeederLineLoad(c.stiff);
  else
    TransformerLoad(c.branch, c.plus30);
  ExpectDeckReproducesSolution({"B1", "B2"});
}

// The delta windings follow "+30?": 0 lags by 30 degrees, 1 leads, as in the solution.
const SolutionCase kNetworks[] = {
    {"FeederLineAndLoad", "Trline_d_img"},
    {"StiffFeederLineAndLoad", "Trline_d_img", true},
    {"TransformerYY", "trafoyy_d_img"},
    {"TransformerYDLagging", "TrafoYD_d_img", false, 0},
    {"TransformerYDLeading", "TrafoYD_d_img", false, 1},
    {"TransformerDYLagging", "TrafoDY_d_img", false, 0},
    {"TransformerDYLeading", "TrafoDY_d_img", false, 1},
    {"TransformerDD", "TrafoDD_d_img"},
};

INSTANTIATE_TEST_SUITE_P(BothDecks, DeckSolution,
                         ::testing::Combine(::testing::ValuesIn(kNetworks),
                                            ::testing::Values(DeckDialect::Atp, DeckDialect::Emtp)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == DeckDialect::Atp ? "Atp" : "Emtp");
                         });

// An unsymmetrical load on a 20 kV bus, solved with its star earthed through Rg + jXg:
// 1.6 MW on phase a, little on b and c. The decks earth the star as the solution does, so
// the deck's phase currents and bus voltages are the solution's; a star left floating (or
// on a megohm) draws next to nothing on phase a alone.
struct UnsymmCase {
  const char* name;
  double rg, xg;
  double units = 1.0;  // in parallel: each phase's impedance is divided by their number
};

class DeckUnsymmetricalLoad : public ::testing::TestWithParam<std::tuple<UnsymmCase, DeckDialect>>,
                              public testing::DeckNetwork {};

TEST_P(DeckUnsymmetricalLoad, DrawsWhatTheSolutionDraws) {
  const UnsymmCase& c = std::get<0>(GetParam());
  const DeckDialect dialect = std::get<1>(GetParam());
  Bus("B1", 0, 320, 0, 20e3);
  using F = FeederPar;
  Set(At("feeder_d_img", "F", 1, 32, 0), {{F::Vpp, 20e3},
                                          {F::R1, 0.5},
                                          {F::X1, 5.0},
                                          {F::R0, 0.5},
                                          {F::X0, 5.0},
                                          {F::R2, 0.5},
                                          {F::X2, 5.0},
                                          {F::Rg, 0.0},
                                          {F::Xg, 0.0}});
  using U = UnsymmetricalLoadPar;
  TComp& load = Set(At("unsymm_d_img", "U", 1, 200, 0), {{U::Ra, 80.0},
                                                         {U::Xa, 30.0},
                                                         {U::Rb, 1e4},
                                                         {U::Xb, 0.0},
                                                         {U::Rc, 5e3},
                                                         {U::Xc, 2e3},
                                                         {U::Rg, c.rg},
                                                         {U::Xg, c.xg},
                                                         {U::Vn, 20e3},
                                                         {U::M, c.units}});
  diagram.Calculation().unsymmLoadCount = 1;
  diagram.SetApplOp(ApplOpCode::UnsymmetricalLoads);
  ASSERT_TRUE(UnsymmLoad2(diagram));

  const DeckText deck = dialect == DeckDialect::Atp ? AtpDeckLines(diagram) : EmtpDeckLines(diagram);
  const testing::DeckReader reader(deck.lines, dialect, 50.0);
  ASSERT_TRUE(reader.Complete()) << reader.UnknownCards().front();
  const auto v = reader.Solve();
  const int node = NodeOf("U.1");
  const PhaseNames phases = PhaseNodeNames(node);
  const auto star = v.find(StripBlanks(PhaseNodeNamesRST(node)[0]));
  const DeckCx vStar = star != v.end() ? star->second : DeckCx{};
  const DeckCx z[3] = {DeckCx{80.0, 30.0} / c.units, DeckCx{1e4, 0.0} / c.units, DeckCx{5e3, 2e3} / c.units};
  for (int p = 0; p < 3; ++p) {
    SCOPED_TRACE("phase " + std::string(1, static_cast<char>('a' + p)));
    const auto at = v.find(StripBlanks(phases[static_cast<std::size_t>(p)]));
    ASSERT_NE(at, v.end());
    const DeckCx want = Phase(load, Slot(UnsymmetricalLoadVar::Ir), p + 1);
    const DeckCx got = (at->second - vStar) / z[p];
    EXPECT_LE(std::abs(got - want), 2e-4 * std::abs(want)) << "deck " << got << ", solution " << want;
    const DeckCx bus = Phase(load, Slot(UnsymmetricalLoadVar::Vr), p + 1);
    EXPECT_LE(std::abs(at->second - bus), 1e-4 * std::abs(bus)) << "deck " << at->second << ", solution " << bus;
  }
  // The star's earthing is stated in a comment card.
  const std::string comment = dialect == DeckDialect::Atp ? "C  " : "*  ";
  const std::vector<std::string> cards = testing::LinesFrom(deck.lines, comment + "Unsymmetrical Load  U", 6);
  ASSERT_EQ(cards.size(), 6u);
  EXPECT_TRUE(cards[4].starts_with(comment + "star point of U")) << cards[4];
}

const UnsymmCase kStars[] = {
    {"SolidlyEarthed", 0.0, 0.0},
    {"EarthedThroughAnImpedance", 20.0, 10.0},
    {"ThroughTheTypesDefaults", 1e6, 1e6},
    {"TwoUnitsInParallel", 20.0, 10.0, 2.0},
};

INSTANTIATE_TEST_SUITE_P(BothDecks, DeckUnsymmetricalLoad,
                         ::testing::Combine(::testing::ValuesIn(kStars),
                                            ::testing::Values(DeckDialect::Atp, DeckDialect::Emtp)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == DeckDialect::Atp ? "Atp" : "Emtp");
                         });

}  // namespace
}  // namespace netprot
