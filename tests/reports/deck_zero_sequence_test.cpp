// A star-delta transformer's zero-sequence impedance in both decks: the star's earthing
// card carries what Z0 adds to Z1, so the zero-sequence impedance the deck's cards give at
// the star side is the one the program solves an earth fault with there.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "calc/iec_faults.h"
#include "deck_fixture.h"
#include "model/kinds/transformers.h"
#include "solver/network_solution.h"

namespace netprot {
namespace {

using Lines = std::vector<std::string>;
using Cx = std::complex<double>;

// A 110/20 kV, 25 MVA transformer of 12 % (X = 58.08 Ohm seen from 110 kV), solidly earthed
// star; Z0 as a share of Z1 and a tap in percent.
struct ZeroSequenceCase {
  const char* name;
  const char* image;  // "TrafoDY_d_img": the star is the 20 kV side; "TrafoYD_d_img": 110 kV
  double x0Share;
  double r0Share;
  double tap;
};

constexpr double kX = 58.08, kR = 2.42;

class DeckZeroSequence : public ::testing::TestWithParam<ZeroSequenceCase>, public testing::DeckNetwork {
 protected:
  // A feeder on the delta side, the short-circuit marker on the star side's bus.
  void Network(const ZeroSequenceCase& c) {
    const bool deltaPrimary = std::string(c.image) == "TrafoDY_d_img";
    Bus("B1", 0, 320, 0, 110e3);
    using T = TransformatorYDPar;
    TComp& t = Set(At(c.image, "T", 1, 128, 0), {{T::V1, 110e3},
                                                  {T::V2, 20e3},
                                                  {T::X, kX},
                                                  {T::R, kR},
                                                  {T::Io1, 0.6},
                                                  {T::X0, c.x0Share * kX},
                                                  {T::R0, c.r0Share * kR},
                                                  {T::Rg, 0.0},
                                                  {T::Xg, 0.0},
                                                  {T::Tap, c.tap},
                                                  {T::Plus30, 0.0},
                                                  {T::VAn, 25e6}});
    const int y = t.GetNxy(2).y;
    Bus("B2", 64, 320, y, 20e3);
    using F = FeederPar;
    if (deltaPrimary)
      Set(At("feeder_d_img", "F", 1, 32, 0), {{F::Vpp, 110e3}, {F::R1, 0.5}, {F::X1, 5.0}});
    else
      Set(At("feeder_d_img", "F", 1, 288, y), {{F::Vpp, 20e3}, {F::R1, 0.05}, {F::X1, 0.5}});
    At("Short_d_img", "K", 1, deltaPrimary ? 256 : 288, deltaPrimary ? y : 0);
  }

  // The zero-sequence impedance at the marker the program solves an earth fault with.
  Cx ProgramZ0() {
    Command(ApplOpCode::LineToEarthFault, CommandCodes::SequenceImpedances);
    EXPECT_TRUE(EarthFaultIEC(diagram, NoCalculationProgress()).solved);
    const TComplex z0 = diagram.Calculation().sequenceImpedances[0];
    return {z0.re, z0.im};
  }
};

// The earthing card's R + jX after the comment, 0 without the comment.
Cx EarthingCard(const Lines& deck, const std::string& comment) {
  const Lines card = testing::LinesFrom(deck, comment, 2);
  if (card.size() < 2) return {};
  return {std::stod(card[1].substr(26, 6)), std::stod(card[1].substr(32, 6))};
}

// The ATP deck: per phase a saturable transformer, winding 1 (R, X1, V1) with the
// magnetising reactance behind it, winding 2 (0, X2, V2), the earthing card of the star. The
// zero-sequence currents circulate in the delta: its terminals are short-circuited.
Cx AtpZeroSequence(const Lines& deck, bool starSecondary) {
  const Lines c = testing::LinesFrom(deck, "C Transformer T", 6);
  EXPECT_EQ(c.size(), 6u);
  if (c.size() < 6) return {};
  const auto field = [&](std::size_t line, std::size_t k) { return std::stod(c[line].substr(26 + 6 * k, 6)); };
  const double w = 2.0 * 3.14159265358979 * 50.0;
  const Cx magnetising{0.0, w * field(1, 1) / field(1, 0)};
  const Cx winding1{field(4, 0), field(4, 1)}, winding2{0.0, field(5, 1)};
  const double toSecondary = std::pow(field(5, 2) / field(4, 2), 2.0);
  const auto parallel = [](Cx a, Cx b) { return a * b / (a + b); };
  const Cx star = 3.0 * EarthingCard(deck, starSecondary ? "C  sec. earthing" : "C  prim. earthing");
  if (starSecondary) return winding2 + parallel(winding1, magnetising) * toSecondary + star;
  return winding1 + parallel(magnetising, winding2 / toSecondary) + star;
}

// The second deck: per phase a coupled pair Z11, Z12, Z22, the star's earthing card first.
Cx EmtpZeroSequence(const Lines& deck, bool starSecondary) {
  const Lines c = testing::LinesFrom(deck, "*  Transformer  T", 5);
  EXPECT_EQ(c.size(), 5u);
  if (c.size() < 5) return {};
  const auto wide = [&](std::size_t line, std::size_t at) { return std::stod(c[line].substr(at, 15)); };
  const Cx star = 3.0 * Cx{std::stod(c[1].substr(26, 6)), std::stod(c[1].substr(32, 6))};
  const Cx z11{wide(2, 26), wide(2, 43)}, z12{0.0, wide(3, 43)}, z22{wide(4, 26), wide(4, 43)};
  return (starSecondary ? z22 - z12 * z12 / z11 : z11 - z12 * z12 / z22) + star;
}

TEST_P(DeckZeroSequence, EarthingCardsGiveTheSolvedZeroSequenceImpedance) {
  const ZeroSequenceCase& c = GetParam();
  const bool starSecondary = std::string(c.image) == "TrafoDY_d_img";
  Network(c);
  ASSERT_TRUE(SolveNet(diagram, false, 0).solved);
  diagram.SetApplOp(ApplOpCode::NetworkSolved);
  const Lines atp = AtpDeckLines(diagram).lines;
  const Lines emtp = EmtpDeckLines(diagram).lines;
  const Cx want = ProgramZ0();
  // Z0 seen from the star: the leakage impedance, as a share of Z1, referred to that side.
  const double t = (*this)["T"].Results().GetPref().re;
  const double referral = starSecondary ? std::pow(20.0 / 110.0 * (1.0 + t), 2.0) : 1.0;
  const Cx z0{c.r0Share * kR / (1.0 + t) * referral, c.x0Share * kX / (1.0 + t) * referral};
  EXPECT_LE(std::abs(want - z0), 2e-3 * std::abs(z0)) << "the program's " << want << ", by hand " << z0;
  const Cx fromAtp = AtpZeroSequence(atp, starSecondary);
  const Cx fromEmtp = EmtpZeroSequence(emtp, starSecondary);
  EXPECT_LE(std::abs(fromAtp - want), 3e-3 * std::abs(want)) << "ATP deck " << fromAtp << ", solved " << want;
  EXPECT_LE(std::abs(fromEmtp - want), 3e-3 * std::abs(want)) << "second deck " << fromEmtp << ", solved " << want;

  // The ATP deck's card: a third of Z0 - Z1, seen from the star's side; with Z0 = Z1 none,
  // the windings then ending on ground.
  const std::string earthing = starSecondary ? "C  sec. earthing" : "C  prim. earthing";
  const bool corrected = c.x0Share != 1.0 || c.r0Share != 1.0;
  EXPECT_EQ(testing::LinesFrom(atp, earthing, 1).empty(), !corrected);
  const Cx card = EarthingCard(atp, earthing);
  const Cx third = Cx{(c.r0Share - 1.0) * kR, (c.x0Share - 1.0) * kX} / (1.0 + t) / 3.0 * referral;
  EXPECT_NEAR(card.real(), third.real(), 5e-4);
  EXPECT_NEAR(card.imag(), third.imag(), 5e-4);
  if (!corrected) {
    const Lines cards = testing::LinesFrom(atp, "C Transformer T", 6);
    EXPECT_EQ(cards.at(starSecondary ? 5 : 4).substr(8, 6), std::string(6, ' '));
  }
}

// The study's transformer: X0 = X1 (no card), X0 = 0.8 X1 (a card of -0.2 X / 3 referred to
// 20 kV: -0.128 Ohm), both under a tap of 10 % (100 kV, a winding voltage the ATP deck's six
// columns hold exactly), and the star on the other side.
const ZeroSequenceCase kCases[] = {
    {"DeltaStarZ0EqualsZ1", "TrafoDY_d_img", 1.0, 1.0, 0.0},
    {"DeltaStarX0Smaller", "TrafoDY_d_img", 0.8, 1.0, 0.0},
    {"DeltaStarZ0EqualsZ1UnderATap", "TrafoDY_d_img", 1.0, 1.0, 10.0},
    {"DeltaStarZ0SmallerUnderATap", "TrafoDY_d_img", 0.8, 0.5, 10.0},
    {"StarDeltaZ0EqualsZ1UnderATap", "TrafoYD_d_img", 1.0, 1.0, 10.0},
    {"StarDeltaZ0SmallerUnderATap", "TrafoYD_d_img", 0.8, 0.5, 10.0},
};

INSTANTIATE_TEST_SUITE_P(Transformers, DeckZeroSequence, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace netprot
