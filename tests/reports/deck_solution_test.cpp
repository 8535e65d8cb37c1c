// The decks reproduce the solved network: the cards we write, read back by a small
// nodal solver at the network frequency, give SolveNet's bus voltages.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>

#include "deck_fixture.h"
#include "deck_reader.h"
#include "model/kinds/connectors.h"
#include "solver/network_solution.h"

namespace netprot {
namespace {

using testing::DeckCx;

class DeckSolution : public ::testing::TestWithParam<DeckDialect>, public testing::DeckNetwork {
 protected:
  // A 110 kV feeder, its bus, a line to a second bus with a load.
  void FeederLineLoad(bool stiff) {
    Bus("B1", 0, 160, 0, 110e3);
    Set(At("feeder_d_img", "F", 1, 32, 0), {{1, 110e3}, {2, stiff ? 0.0 : 0.5}, {3, stiff ? 0.0 : 5.0}, {4, 0.0}});
    TComp& line = At("Trline_d_img", "L", 1, 128, 0);
    Set(line, {{1, 0.12}, {2, 3e-6}, {3, 0.4}, {4, 20.0}, {5, 0.3}, {6, 1.2}, {24, 1.0}});
    const int y = line.GetNxy(2).y;
    Bus("B2", 64, 224, y, 110e3);
    Set(At("Load_d_img", "Ld", 1, 160, y), {{1, 30e6}, {2, 110e3}, {3, 0.9}, {4, 1.0}});
  }

  // A 20 kV feeder, a transformer to 10 kV and a load. The voltages are ones the deck's
  // six-column fields hold to five digits; the small leakage reactance keeps the
  // difference between the deck's and the solution's leakage split (0.875 / 0.125 against
  // half and half, around a magnetising branch of about 20 kOhm) below 1e-5.
  void TransformerLoad(const char* image, double plus30) {
    Bus("B1", 0, 160, 0, 20e3);
    Set(At("feeder_d_img", "F", 1, 32, 0), {{1, 20e3}, {2, 0.1}, {3, 1.0}, {4, 10.0}});
    TComp& t = At(image, "T", 1, 128, 0);
    Set(t, {{1, 20e3}, {2, 10e3}, {3, 0.4}, {4, 0.02}, {5, 0.5}, {6, 0.4}, {7, 0.02}});
    if (std::string(image).starts_with("TrafoYD") || std::string(image).starts_with("TrafoDY"))
      t.PutPar(11, static_cast<float>(plus30));
    const int y = t.GetNxy(2).y;
    Bus("B2", 64, 224, y, 10e3);
    Set(At("Load_d_img", "Ld", 1, 160, y), {{1, 2e6}, {2, 10e3}, {3, 0.9}, {4, 1.0}});
  }

  // Phase p (0 a, 1 b) of the bus's solved voltage.
  DeckCx Solved(const std::string& bus, int p) {
    const TComp& b = (*this)[bus];
    const int at = Slot(BusVar::Vr) + p * b.GetNvar();
    return {b.GetVar(at), b.GetVar(at + 1)};
  }

  void ExpectDeckReproducesSolution(const std::vector<std::string>& buses) {
    ASSERT_TRUE(SolveNet(diagram, false, 0).solved);
    diagram.SetApplOp(ApplOpCode::NetworkSolved);
    const DeckText deck = GetParam() == DeckDialect::Atp ? AtpDeckLines(diagram) : EmtpDeckLines(diagram);
    const testing::DeckReader reader(deck.lines, GetParam(), 50.0);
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
      if (GetParam() == DeckDialect::Atp) {
        EXPECT_LE(std::abs(a->second - Solved(bus, 0)), 1e-4 * std::abs(Solved(bus, 0)))
            << bus << ": deck " << a->second << ", solution " << Solved(bus, 0);
      }
    }
  }
};

TEST_P(DeckSolution, FeederLineAndLoad) {
  FeederLineLoad(false);
  ExpectDeckReproducesSolution({"B1", "B2"});
}

TEST_P(DeckSolution, StiffFeederLineAndLoad) {
  FeederLineLoad(true);
  ExpectDeckReproducesSolution({"B1", "B2"});
}

// The delta windings follow "+30?": 0 lags by 30 degrees, 1 leads, as in the solution.
TEST_P(DeckSolution, TransformerYY) {
  TransformerLoad("trafoyy_d_img", 0);
  ExpectDeckReproducesSolution({"B1", "B2"});
}
TEST_P(DeckSolution, TransformerYDLagging) {
  TransformerLoad("TrafoYD_d_img", 0);
  ExpectDeckReproducesSolution({"B1", "B2"});
}
TEST_P(DeckSolution, TransformerYDLeading) {
  TransformerLoad("TrafoYD_d_img", 1);
  ExpectDeckReproducesSolution({"B1", "B2"});
}
TEST_P(DeckSolution, TransformerDYLagging) {
  TransformerLoad("TrafoDY_d_img", 0);
  ExpectDeckReproducesSolution({"B1", "B2"});
}
TEST_P(DeckSolution, TransformerDYLeading) {
  TransformerLoad("TrafoDY_d_img", 1);
  ExpectDeckReproducesSolution({"B1", "B2"});
}
TEST_P(DeckSolution, TransformerDD) {
  TransformerLoad("TrafoDD_d_img", 0);
  ExpectDeckReproducesSolution({"B1", "B2"});
}

INSTANTIATE_TEST_SUITE_P(BothDecks, DeckSolution, ::testing::Values(DeckDialect::Atp, DeckDialect::Emtp),
                         [](const auto& info) { return info.param == DeckDialect::Atp ? "Atp" : "Emtp"; });

}  // namespace
}  // namespace netprot
