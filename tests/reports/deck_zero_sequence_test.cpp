// A transformer's zero-sequence impedance in both decks: a star's earthing card carries what
// Z0 adds to Z1, so that the zero-sequence impedance the deck's cards give at the fault is
// the one the program solves an earth fault with there. A Z0 below Z1 (in R or in X) would
// need a negative element to ground: there the deck keeps Z1's value and says so in a
// comment card naming the transformer and both impedances.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <string>
#include <vector>

#include "calc/iec_faults.h"
#include "deck_fixture.h"
#include "deck_reader.h"
#include "model/kinds/transformers.h"
#include "solver/network_solution.h"

namespace netprot {
namespace {

using Lines = std::vector<std::string>;
using Cx = std::complex<double>;

// A 110/20 kV, 25 MVA transformer of 12 % (X = 58.08 Ohm seen from 110 kV); Z0 as shares of
// R and X, a tap in percent, the units in parallel and each unit's star earthing (R, ohm).
struct ZeroSequenceCase {
  std::string name;
  const char* image;  // the star-star, star-delta or delta-star kind
  double r0Share;
  double x0Share;
  double tap;
  double units;
  double rg;
};

constexpr double kX = 58.08, kR = 2.42;

bool IsStarStar(const ZeroSequenceCase& c) { return std::string(c.image) == "trafoyy_d_img"; }
bool IsStarDelta(const ZeroSequenceCase& c) { return std::string(c.image) == "TrafoYD_d_img"; }

class DeckZeroSequence : public ::testing::TestWithParam<ZeroSequenceCase>, public testing::DeckNetwork {
 protected:
  // The fault on the 20 kV side, fed from 110 kV; for the star-delta kind the fault on its
  // star, the 110 kV side, fed from 20 kV. The feeder's Z0 is its Z1, as both decks write it.
  void Network(const ZeroSequenceCase& c) {
    const bool faultAtPrimary = IsStarDelta(c);
    Bus("B1", 0, 320, 0, 110e3);
    TComp& t = At(c.image, "T", 1, 128, 0);
    using P = TwoWindingPar;
    Set(t, {{P::V1, 110e3}, {P::V2, 20e3}, {P::X, kX}, {P::R, kR}, {P::Io1, 0.6}});
    if (IsStarStar(c)) {
      using T = TransformatorYYPar;
      Set(t, {{T::X0, c.x0Share * kX},
              {T::R0, c.r0Share * kR},
              {T::Rg1, c.rg},
              {T::Xg1, 0.0},
              {T::Rg2, c.rg},
              {T::Xg2, 0.0},
              {T::Tap, c.tap},
              {T::VAn, 25e6},
              {T::Parall, c.units}});
    } else {
      using T = TransformatorYDPar;
      Set(t, {{T::X0, c.x0Share * kX},
              {T::R0, c.r0Share * kR},
              {T::Rg, c.rg},
              {T::Xg, 0.0},
              {T::Tap, c.tap},
              {T::Plus30, 0.0},
              {T::VAn, 25e6},
              {T::Parall, c.units}});
    }
    const int y = t.GetNxy(2).y;
    Bus("B2", 64, 320, y, 20e3);
    using F = FeederPar;
    const auto feeder = [&](int x, int at, double v, double r, double x1) {
      Set(At("feeder_d_img", "F", 1, x, at), {{F::Vpp, v},
                                              {F::R1, r},
                                              {F::X1, x1},
                                              {F::R0, r},
                                              {F::X0, x1},
                                              {F::R2, r},
                                              {F::X2, x1},
                                              {F::Rg, 0.0},
                                              {F::Xg, 0.0}});
    };
    if (faultAtPrimary)
      feeder(288, y, 20e3, 0.05, 0.5);
    else
      feeder(32, 0, 110e3, 0.5, 5.0);
    At("Short_d_img", "K", 1, faultAtPrimary ? 288 : 256, faultAtPrimary ? 0 : y);
  }

  // The zero-sequence impedance at the marker the program solves an earth fault with.
  Cx ProgramZ0() {
    Command(ApplOpCode::LineToEarthFault, CommandCodes::SequenceImpedances);
    EXPECT_TRUE(EarthFaultIEC(diagram, NoCalculationProgress()).solved);
    const TComplex z0 = diagram.Calculation().sequenceImpedances[0];
    return {z0.re, z0.im};
  }

  // The deck's zero-sequence impedance at the marker: 1 A into each phase there, the
  // sources shorted.
  Cx DeckZ0(const Lines& deck, DeckDialect dialect) {
    const testing::DeckReader reader(deck, dialect, 50.0);
    EXPECT_TRUE(reader.Complete()) << reader.UnknownCards().front();
    const PhaseNames at = PhaseNodeNames(NodeOf("K.1"));
    std::map<std::string, DeckCx> injections;
    for (const std::string& name : at) injections[StripBlanks(name)] = 1.0;
    const auto v = reader.Solve(injections, false);
    const auto a = v.find(StripBlanks(at[0]));
    EXPECT_NE(a, v.end());
    return a != v.end() ? a->second : Cx{};
  }
};

// The star earthing cards: in the ATP deck the card after each earthing comment, in the
// second deck the cards between the transformer's comment and its coupled windings.
Lines EarthingCards(const Lines& deck, DeckDialect dialect) {
  Lines cards;
  for (std::size_t i = 0; i + 1 < deck.size(); ++i) {
    if (dialect == DeckDialect::Atp) {
      if (deck[i].starts_with("C  prim. earthing") || deck[i].starts_with("C  sec. earthing"))
        cards.push_back(deck[i + 1]);
    } else if (deck[i].starts_with("*  Transformer  T")) {
      for (std::size_t k = i + 1; k < deck.size() && deck[k].starts_with("  "); ++k) cards.push_back(deck[k]);
    }
  }
  return cards;
}

TEST_P(DeckZeroSequence, EarthingCardsGiveTheSolvedZeroSequenceImpedance) {
  const ZeroSequenceCase& c = GetParam();
  Network(c);
  ASSERT_TRUE(SolveNet(diagram, false, 0).solved);
  diagram.SetApplOp(ApplOpCode::NetworkSolved);
  const DeckText atp = AtpDeckLines(diagram);
  const DeckText emtp = EmtpDeckLines(diagram);
  const Cx want = ProgramZ0();

  // The program's Z0 by hand: the leakage Z0 of the units in parallel under the tap, seen
  // from the fault's side, and three times their star's earthing.
  const double t = (*this)["T"].Results().GetPref().re;
  const double scale = 1.0 / (c.units * (1.0 + t));
  const double referral = IsStarDelta(c) ? 1.0 : std::pow(20.0 / 110.0 * (1.0 + t), 2.0);
  const Cx leakage = Cx{c.r0Share * kR, c.x0Share * kX} * scale * referral;
  if (!IsStarStar(c)) {
    EXPECT_LE(std::abs(want - leakage - 3.0 * c.rg / c.units), 2e-3 * std::abs(want))
        << "the program's " << want << ", by hand " << leakage;
  }

  // Where Z0 is below Z1, in R or in X, the deck keeps Z1's part: its Z0 is the solved one
  // plus the difference, which its comment card states.
  const Cx kept{(std::max(c.r0Share, 1.0) - c.r0Share) * kR, (std::max(c.x0Share, 1.0) - c.x0Share) * kX};
  const Cx deckWant = want + kept * scale * referral;
  const bool shortfall = c.r0Share < 1.0 || c.x0Share < 1.0;
  for (const auto& [deck, dialect] : {std::pair{&atp, DeckDialect::Atp}, std::pair{&emtp, DeckDialect::Emtp}}) {
    SCOPED_TRACE(dialect == DeckDialect::Atp ? "ATP deck" : "second deck");
    const Cx got = DeckZ0(deck->lines, dialect);
    EXPECT_LE(std::abs(got - deckWant), 5e-3 * std::abs(deckWant)) << "deck " << got << ", want " << deckWant;
    for (const std::string& card : EarthingCards(deck->lines, dialect))
      EXPECT_EQ(card.substr(26, 12).find('-'), std::string::npos) << card;
    const std::string note = (dialect == DeckDialect::Atp ? "C" : "*") + std::string("  Z0 of trafo T: ");
    const Lines comment = testing::LinesFrom(deck->lines, note, 1);
    EXPECT_EQ(comment.empty(), !shortfall);
    const bool warned = std::any_of(deck->warnings.begin(), deck->warnings.end(),
                                    [](const std::string& w) { return w.starts_with("transformer T: R0 or X0"); });
    EXPECT_EQ(warned, shortfall);
    if (!comment.empty()) {
      EXPECT_LE(comment[0].size(), 80u);
    }
  }
}

// The ATP deck's card on the star whose earthing the zero-sequence current takes from the
// network (the primary of the star-star and star-delta kinds, the secondary of the
// delta-star): that star's earthing for the units in parallel and a third of what Z0
// exceeds Z1 by, R and X apart, seen from that star. With neither, no card: the windings
// end on ground.
TEST_P(DeckZeroSequence, AtpEarthingCardOfTheStar) {
  const ZeroSequenceCase& c = GetParam();
  Network(c);
  ASSERT_TRUE(SolveNet(diagram, false, 0).solved);
  diagram.SetApplOp(ApplOpCode::NetworkSolved);
  const Lines atp = AtpDeckLines(diagram).lines;
  const bool starSecondary = std::string(c.image) == "TrafoDY_d_img";
  const double t = (*this)["T"].Results().GetPref().re;
  const double referral = starSecondary ? std::pow(20.0 / 110.0 * (1.0 + t), 2.0) : 1.0;
  const Cx third = Cx{std::max(c.r0Share - 1.0, 0.0) * kR, std::max(c.x0Share - 1.0, 0.0) * kX} /
                       (c.units * (1.0 + t)) / 3.0 * referral +
                   c.rg / c.units;
  const Lines card = testing::LinesFrom(atp, starSecondary ? "C  sec. earthing" : "C  prim. earthing", 2);
  EXPECT_EQ(card.empty(), third == 0.0);
  if (card.size() == 2) {
    EXPECT_NEAR(std::stod(card[1].substr(26, 6)), third.real(), 5e-4 + 1e-4 * third.real());
    EXPECT_NEAR(std::stod(card[1].substr(32, 6)), third.imag(), 5e-4 + 1e-4 * third.imag());
  } else {
    const Lines windings = testing::LinesFrom(atp, "C Transformer T", 6);
    ASSERT_EQ(windings.size(), 6u);
    EXPECT_EQ(windings[starSecondary ? 5 : 4].substr(8, 6), std::string(6, ' '));
  }
}

std::vector<ZeroSequenceCase> Cases() {
  struct Kind {
    const char* name;
    const char* image;
  };
  const Kind kinds[] = {{"StarStar", "trafoyy_d_img"}, {"StarDelta", "TrafoYD_d_img"}, {"DeltaStar", "TrafoDY_d_img"}};
  struct Share {
    const char* name;
    double r0, x0;
  };
  const Share shares[] = {
      {"R0BelowR", 0.5, 1.2}, {"X0BelowX", 1.5, 0.8}, {"Z0EqualsZ1", 1.0, 1.0}, {"Z0AboveZ1", 2.0, 3.0}};
  // One unit solidly earthed; two in parallel, each earthed through 3 ohm, under a tap of
  // 10 % (100 kV, a winding voltage the ATP deck's six columns hold exactly).
  struct Build {
    const char* name;
    double tap, units, rg;
  };
  const Build builds[] = {{"", 0.0, 1.0, 0.0}, {"TwoUnitsEarthedUnderATap", 10.0, 2.0, 3.0}};
  std::vector<ZeroSequenceCase> cases;
  for (const Kind& k : kinds)
    for (const Share& s : shares)
      for (const Build& b : builds)
        cases.push_back({std::string(k.name) + s.name + b.name, k.image, s.r0, s.x0, b.tap, b.units, b.rg});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Transformers, DeckZeroSequence, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace netprot
