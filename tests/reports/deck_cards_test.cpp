// Cards of the decks from the component data, the deck's frame, and what the export
// tells the user.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <complex>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "calc/iec_faults.h"
#include "deck_fixture.h"
#include "model/kinds/impedances.h"
#include "model/kinds/lines.h"
#include "model/kinds/transformers.h"
#include "model/text/deck_number_text.h"
#include "platform/text_file.h"
#include "reports/deck_cards.h"
#include "solver/network_solution.h"
#include "temp_folder.h"

namespace netprot {
namespace {

using Lines = std::vector<std::string>;
const std::string kBlank6(6, ' ');

class DeckCards : public ::testing::Test, public testing::DeckNetwork {
 protected:
  // A 20 kV feeder on bus B1.
  void Source() {
    Bus("B1", 0, 320, 0, 20e3);
    Set(At("feeder_d_img", "F", 1, 32, 0), {{FeederPar::Vpp, 20e3}, {FeederPar::R1, 0.1}, {FeederPar::X1, 1.0}});
  }
  // A transformer from B1 to a 10 kV bus with a load, solved.
  TComp& SolvedTransformer(const char* image, std::initializer_list<testing::ParValue> values) {
    Source();
    TComp& t = testing::Transformer20To10kV(At(image, "T", 1, 128, 0));
    Set(t, values);
    const int y = t.GetNxy(2).y;
    Bus("B2", 64, 224, y, 10e3);
    testing::Load(At("Load_d_img", "Ld", 1, 160, y), 2e6, 10e3);
    EXPECT_TRUE(SolveNet(diagram, false, 0).solved);
    diagram.SetApplOp(ApplOpCode::NetworkSolved);
    return t;
  }
  // A mutual impedance of `lines` coupled lines, the middle node halfway, the first line's
  // values (length, R, X, R0, X0) as given.
  static TComp& CoupledLines(TComp& m, int lines, std::initializer_list<double> first) {
    Set(m, {{CoupledLinesPar::Lines, static_cast<double>(lines)}, {CoupledLinesPar::Middle, 0.5}});
    int value = static_cast<int>(CoupledLineValue::LengthT);
    for (const double v : first)
      m.PutPar(CoupledLineSlot(1, static_cast<CoupledLineValue>(value++)), static_cast<float>(v));
    return m;
  }
  // A 20/10/10 kV three-winding transformer T3 on B1 (X12 = X13 = 0.4, X23 = 0.1, each R
  // 0.01 ohm, type 1), with the values given besides.
  TComp& ThreeWinding(std::initializer_list<testing::ParValue> values) {
    using P = ThreeWindingPar;
    TComp& t3 = At("Trafo3w_d_img", "T3", 1, 128, 0);
    Set(t3, {{P::Vp, 20e3},
             {P::Vs, 10e3},
             {P::Vt, 10e3},
             {P::X12, 0.4},
             {P::X13, 0.4},
             {P::X23, 0.1},
             {P::R1, 0.01},
             {P::R2, 0.01},
             {P::R3, 0.01},
             {P::Type, 1}});
    return Set(t3, values);
  }
  Lines Atp() { return AtpDeckLines(diagram).lines; }
  Lines Emtp() { return EmtpDeckLines(diagram).lines; }
};

TEST_F(DeckCards, ImpedanceWithCapacitiveReactance) {
  Source();
  TComp& z = Set(At("imped_d_img", "Z", 1, 128, 0), {{ImpedancePar::R, 1.0}, {ImpedancePar::X, -2.0}});
  const int y = z.GetNxy(2).y;
  Bus("B2", 64, 224, y, 20e3);
  testing::Load(At("Load_d_img", "Ld", 1, 160, y), 2e6, 20e3);
  ASSERT_TRUE(SolveNet(diagram, false, 0).solved);
  const Lines cards = testing::LinesFrom(Atp(), "C  impedance  Z", 5);
  ASSERT_EQ(cards.size(), 5u);
  EXPECT_EQ(cards[1], "C <nod1><nod2><ref1><ref2>< R  >< X  >< uS >");
  const PhaseNames one = PhaseNodeNames(NodeOf("Z.1")), two = PhaseNodeNames(NodeOf("Z.2"));
  for (std::size_t p = 0; p < 3; ++p)
    EXPECT_EQ(cards[2 + p], "  " + one[p] + two[p] + std::string(12, ' ') + "    1." + "   0.0" + "  5.E5" +
                                std::string(35, ' ') + "0");
}

TEST_F(DeckCards, HeaderAtFiftyHertzAndTheUniversalMachineDimensions) {
  const auto motors = [this](int n) {
    for (int i = 0; i < n; ++i)
      testing::AsynchronousMotor20kV(At("Asmot_d_img", "M" + std::to_string(i), 1, 64 * i, 0));
  };
  motors(3);
  Lines deck = Atp();
  EXPECT_NE(std::find(deck.begin(), deck.end(), " 50.0e-6    3.00     50.     50."), deck.end());
  EXPECT_EQ(std::count_if(deck.begin(), deck.end(), [](const std::string& l) { return l.starts_with("ABSOLUTE"); }), 0);
  motors(1);
  deck = Atp();
  EXPECT_EQ(deck[4], "ABSOLUTE U.M. DIMENSIONS, 20, 4, 24, 24,");
  EXPECT_NE(std::find(deck.begin(), deck.end(), "19 UM"), deck.end());
}

// The primary winding's card and the reference card of a star-star transformer.
struct TrafoCards {
  Lines lines;
  std::string Field(std::size_t line, std::size_t field) const { return lines.at(line).substr(26 + 6 * field, 6); }
};

TEST_F(DeckCards, TransformerTapLeakageSplitAndSolidlyEarthedStar) {
  TComp& t = SolvedTransformer("trafoyy_d_img", {});
  t.Results().PutPref(0.1f, 0.0f);
  const TrafoCards c{testing::LinesFrom(Atp(), "C Transformer T", 16)};
  const float V1 = 20e3f / std::sqrt(3.0f) / 1.1f, V2 = 10e3f / std::sqrt(3.0f), X = 0.4f / 1.1f;
  EXPECT_EQ(c.Field(1, 0), FloatToDeck6(0.5f / 1.1f));                           // I0
  EXPECT_EQ(c.Field(4, 0), FloatToDeck6(0.02f / 1.1f));                          // R
  EXPECT_EQ(c.Field(4, 1), FloatToDeck6(0.875f * X));                            // X1
  EXPECT_EQ(c.Field(4, 2), FloatToDeck6(V1));                                    // V1
  EXPECT_EQ(c.Field(5, 1), FloatToDeck6(0.125f * X / ((V1 / V2) * (V1 / V2))));  // X2
}

TEST_F(DeckCards, StarStarTransformerSolidlyEarthed) {
  using P = TransformatorYYPar;
  SolvedTransformer("trafoyy_d_img", {{P::Rg1, 0.0}, {P::Xg1, 0.0}, {P::Rg2, 0.0}, {P::Xg2, 0.0}});
  (*this)["T"].Results().PutPref(0.0f, 0.0f);
  const Lines c = testing::LinesFrom(Atp(), "C Transformer T", 20);
  // Z0 = Z1 and no earthing: the windings end on ground and no earthing card follows.
  EXPECT_EQ(c[4].substr(8, 6), kBlank6);
  EXPECT_EQ(c[5].substr(8, 6), kBlank6);
  for (const std::string& l : c) EXPECT_FALSE(l.starts_with("C  prim. earthing")) << l;
}

// Two units in parallel are one transformer of half the leakage impedance, twice the
// magnetising current and half each unit's star earthing, as the solution takes them: in
// the ATP deck winding 1's R and the leakage X1 + X2 (V1/V2)², in the second deck the
// coupled pair's Z11 - Z12²/Z22; the stars' earthing cards in both.
TEST_F(DeckCards, TwoParallelUnitsHalveTheLeakageInBothDecks) {
  using P = TransformatorYYPar;
  TComp& t = SolvedTransformer("trafoyy_d_img", {{P::Rg1, 4.0}, {P::Xg1, 0.0}, {P::Rg2, 6.0}, {P::Xg2, 0.0}});
  t.Results().PutPref(0.0f, 0.0f);
  struct Deck {
    std::complex<double> atp, emtp;
    double i0 = 0.0;
    double primaryEarthing = 0.0, secondaryEarthing = 0.0;
  };
  const auto read = [this]() {
    Deck d;
    const TrafoCards c{testing::LinesFrom(Atp(), "C Transformer T", 6)};
    const auto f = [&](std::size_t line, std::size_t field) { return std::stod(c.Field(line, field)); };
    const double ratio = f(4, 2) / f(5, 2);
    d.atp = {f(4, 0), f(4, 1) + f(5, 1) * ratio * ratio};
    d.i0 = f(1, 0);
    const Lines pair = testing::LinesFrom(Emtp(), "51", 3);
    const auto wide = [&](std::size_t line, std::size_t at) { return std::stod(pair.at(line).substr(at, 15)); };
    const std::complex<double> z11{wide(0, 26), wide(0, 43)}, z12{0.0, wide(1, 43)}, z22{wide(2, 26), wide(2, 43)};
    d.emtp = z11 - z12 * z12 / z22;
    d.primaryEarthing = std::stod(testing::LinesFrom(Atp(), "C  prim. earthing", 2).at(1).substr(26, 6));
    d.secondaryEarthing = std::stod(testing::LinesFrom(Atp(), "C  sec. earthing", 2).at(1).substr(26, 6));
    const Lines stars = testing::LinesFrom(Emtp(), "*  Transformer  T", 3);
    EXPECT_EQ(std::stod(stars.at(1).substr(26, 6)), d.primaryEarthing);
    EXPECT_EQ(std::stod(stars.at(2).substr(26, 6)), d.secondaryEarthing);
    return d;
  };
  // The ATP deck's six columns hold four or five digits; the second deck's leakage is the
  // small difference of two large single-precision values (the magnetising reactance).
  const std::complex<double> unit{0.02, 0.4};
  const Deck one = read();
  EXPECT_LE(std::abs(one.atp - unit), 2e-3 * std::abs(unit));
  EXPECT_LE(std::abs(one.emtp - unit), 1e-2 * std::abs(unit));
  t.PutPar(P::Parall, 2.0f);
  const Deck two = read();
  EXPECT_LE(std::abs(two.atp - unit / 2.0), 2e-3 * std::abs(unit / 2.0));
  EXPECT_LE(std::abs(two.emtp - unit / 2.0), 1e-2 * std::abs(unit / 2.0));
  EXPECT_NEAR(two.i0, 2.0 * one.i0, 1e-6);
  EXPECT_NEAR(one.primaryEarthing, 4.0, 1e-6);
  EXPECT_NEAR(two.primaryEarthing, 2.0, 1e-6);
  EXPECT_NEAR(two.secondaryEarthing, 3.0, 1e-6);
}

// Only components in use are in the decks: one out of use has no nodes to name (an
// unsymmetrical load out of use once gave four cards from ground to ground). No branch card
// of either deck runs from ground to ground.
TEST_F(DeckCards, OnlyComponentsInUseAreWritten) {
  SolvedTransformer("TrafoYD_d_img", {});
  TComp& unsymmetrical = At("unsymm_d_img", "U", 1, 200, (*this)["T"].GetNxy(2).y);
  TComp& impedance = Set(At("imped_d_img", "Z", 1, 240, 0), {{ImpedancePar::R, 1.0}, {ImpedancePar::X, 2.0}});
  unsymmetrical.ChangeInUseState();
  impedance.ChangeInUseState();
  ASSERT_TRUE(SolveNet(diagram, false, 0).solved);
  for (DeckDialect dialect : {DeckDialect::Atp, DeckDialect::Emtp}) {
    SCOPED_TRACE(dialect == DeckDialect::Atp ? "ATP deck" : "second deck");
    const Lines deck = dialect == DeckDialect::Atp ? Atp() : Emtp();
    bool branches = false;
    for (const std::string& l : deck) {
      EXPECT_EQ(l.find("Unsymmetrical Load"), std::string::npos) << l;
      EXPECT_EQ(l.find("impedance  Z"), std::string::npos) << l;
      if (l == "/BRANCH" || l == "* impedances") branches = true;
      if (l == "BLANK BRANCH" || l.starts_with("$  end of branch")) branches = false;
      // Branch cards, not the value lines that follow a coupled pair's first two.
      if (branches && l.starts_with("  ") && !l.starts_with("  TRANSFORMER") &&
          l.substr(0, 26) != std::string(26, ' ')) {
        EXPECT_NE(l.substr(2, 12), std::string(12, ' ')) << l;
      }
    }
  }
  unsymmetrical.ChangeInUseState();
  ASSERT_TRUE(SolveNet(diagram, false, 0).solved);
  const Lines cards = testing::LinesFrom(Atp(), "C  Unsymmetrical Load  U", 5);
  ASSERT_EQ(cards.size(), 5u);
  EXPECT_EQ(cards[1].substr(2, 6), PhaseNodeNames(NodeOf("U.1"))[0]);
}

TEST_F(DeckCards, ZeroLeakageReactance) {
  SolvedTransformer("trafoyy_d_img", {{TransformatorYYPar::X, 0.0}, {TransformatorYYPar::X0, 0.0}});
  const TrafoCards c{testing::LinesFrom(Atp(), "C Transformer T", 6)};
  EXPECT_EQ(c.Field(4, 1), FloatToDeck6(1e-5f));
  EXPECT_EQ(c.Field(5, 1), FloatToDeck6(1e-5f));
}

// D-Y secondary earthing from the star's Rg, Xg in both decks; the slots after them are
// the tap and the vector group.
TEST_F(DeckCards, DeltaStarSecondaryEarthingFromItsOwnParameters) {
  using P = TransformatorYDPar;
  SolvedTransformer("TrafoDY_d_img",
                    {{P::X0, 1.2}, {P::R0, 0.06}, {P::Rg, 5.0}, {P::Xg, 0.0}, {P::Tap, 0.0}, {P::Plus30, 0.0}});
  const std::string star = PhaseNodeNames(NodeOf("T.6"))[0];
  const Lines atp = testing::LinesFrom(Atp(), "C  sec. earthing impedance of trafo T", 2);
  ASSERT_EQ(atp.size(), 2u);
  EXPECT_EQ(atp[1].substr(0, 8), "  XX" + star.substr(1, 4));
  const Lines emtp = testing::LinesFrom(Emtp(), "*  Transformer  T", 2);
  ASSERT_EQ(emtp.size(), 2u);
  EXPECT_EQ(emtp[1].substr(2, 6), star);
}

TEST_F(DeckCards, AnotherVectorGroupIsWarnedAboutAndTakesTheNearerShift) {
  using P = TransformatorYDPar;
  SolvedTransformer("TrafoYD_d_img", {{P::Rg, 0.0}, {P::Xg, 0.0}, {P::Plus30, 11.0}});
  const DeckText deck = AtpDeckLines(diagram);
  ASSERT_EQ(deck.warnings.size(), 1u);
  EXPECT_NE(deck.warnings[0].find("-30"), std::string::npos);
  // -30 degrees: phase a's delta winding from a to b.
  const Lines c = testing::LinesFrom(deck.lines, "C Transformer T", 6);
  EXPECT_EQ(c[5].substr(8, 6), PhaseNodeNames(NodeOf("T.2"))[1]);
  (*this)["T"].PutPar(P::Plus30, 5.0f);
  const DeckText leading = AtpDeckLines(diagram);
  EXPECT_NE(leading.warnings.at(0).find("+30"), std::string::npos);
  EXPECT_EQ(testing::LinesFrom(leading.lines, "C Transformer T", 6)[5].substr(8, 6), PhaseNodeNames(NodeOf("T.2"))[2]);
}

// The zero-sequence correction of the secondary star: its resistance by the ratio of pair
// 1-3, its reactance by the ratio of pair 1-2. X2 = 0.05 Ohm, R2 = 0.01 Ohm.
TEST_F(DeckCards, ThreeWindingSecondaryCorrectionTakesTwoRatios) {
  Source();
  using P = ThreeWindingPar;
  TComp& t3 = ThreeWinding({{P::Z0Z1_23, 1.0}});
  const struct {
    float k12, k13;
    float dR2, dX2;
  } cases[] = {{1.0f, 2.0f, 0.01f / 3.0f, 0.0f}, {2.0f, 1.0f, 0.0f, 0.05f / 3.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE("k12 " + std::to_string(c.k12) + ", k13 " + std::to_string(c.k13));
    t3.PutPar(P::Z0Z1_12, c.k12);
    t3.PutPar(P::Z0Z1_13, c.k13);
    const Lines card = testing::LinesFrom(Atp(), "C  sec. earthing impedance of trafo T3", 2);
    ASSERT_EQ(card.size(), 2u);
    EXPECT_EQ(card[1].substr(26, 12), FloatToDeck6(c.dR2) + FloatToDeck6(c.dX2));
  }
  t3.PutPar(P::Z0Z1_12, 1.0f);
  EXPECT_TRUE(testing::LinesFrom(Atp(), "C  prim. earthing impedance of trafo T3", 1).empty());
}

// A zero- to positive-sequence ratio below 1 would put a negative element to ground: the
// three-winding transformer's stars take no correction for it, and a comment card and a
// warning say so.
TEST_F(DeckCards, ThreeWindingRatioBelowOneGivesNoNegativeEarthing) {
  Source();
  using P = ThreeWindingPar;
  TComp& t3 = ThreeWinding({{P::Rg1, 2.0},
                            {P::Xg1, 0.0},
                            {P::Rg2, 2.0},
                            {P::Xg2, 0.0},
                            {P::Rg3, 2.0},
                            {P::Xg3, 0.0},
                            {P::Z0Z1_12, 0.5},
                            {P::Z0Z1_13, 0.7},
                            {P::Z0Z1_23, 0.8}});
  const DeckText deck = AtpDeckLines(diagram);
  for (const char* star : {"C  prim. earthing", "C  sec. earthing", "C  tert. earthing"}) {
    const Lines card = testing::LinesFrom(deck.lines, star, 2);
    ASSERT_EQ(card.size(), 2u) << star;
    EXPECT_EQ(card[1].substr(26, 12), FloatToDeck6(2.0f) + FloatToDeck6(0.0f)) << card[1];
  }
  EXPECT_FALSE(testing::LinesFrom(deck.lines, "C  Z0 of trafo T3: Z0/Z1 below 1", 1).empty());
  EXPECT_EQ(deck.warnings.size(), 1u);
  t3.PutPar(P::Z0Z1_12, 1.0f);
  t3.PutPar(P::Z0Z1_13, 1.0f);
  t3.PutPar(P::Z0Z1_23, 1.0f);
  EXPECT_TRUE(AtpDeckLines(diagram).warnings.empty());
}

TEST_F(DeckCards, SecondDeckTitleLoadsAndFeeders) {
  diagram.FileLists().title = std::string(70, 'T');
  Source();
  TComp& load = testing::Load(At("Load_d_img", "Ld", 1, 160, 0), 2e6, 20e3);
  ASSERT_TRUE(SolveNet(diagram, false, 0).solved);
  diagram.SetApplOp(ApplOpCode::NetworkSolved);
  // A capacitive reactance inside the ATP deck's dead band.
  load.Results().PutVar(Slot(LoadVar::Vr), "test", 100.0f);
  load.Results().PutVar(Slot(LoadVar::Vi), "test", 0.0f);
  load.Results().PutVar(Slot(LoadVar::Ir), "test", 1.0f);
  load.Results().PutVar(Slot(LoadVar::Ii), "test", 0.000005f);
  const Lines emtp = Emtp();
  EXPECT_EQ(emtp[0], "Title: " + std::string(66, 'T') + " 0" + "   50." + "   50.");
  EXPECT_EQ(std::count_if(emtp.begin(), emtp.end(), [](const std::string& l) { return l.starts_with("18"); }), 0);
  const std::string emtpCard = testing::LinesFrom(emtp, "*  Load  Ld", 2).at(1);
  const std::string atpCard = testing::LinesFrom(Atp(), "C  Load  Ld", 2).at(1);
  EXPECT_EQ(atpCard.substr(32, 12), "   0.0" + kBlank6);
  EXPECT_EQ(emtpCard.substr(32, 6), "   0.0");
  EXPECT_NE(emtpCard.substr(38, 6), kBlank6);  // C = -1e6 / X
}

// Type-14 sources carry the peak of the phase voltage: a 110 kV feeder's source of
// 110e3 / sqrt(3) V RMS has the peak 110e3 * sqrt(2 / 3) = 89814.6 V, in both decks; an asynchronous machine's
// initialisation source the peak of its terminal voltage.
TEST_F(DeckCards, SourcesCarryThePeakPhaseVoltage) {
  Bus("B1", 0, 320, 0, 110e3);
  using F = FeederPar;
  TComp& feeder = Set(At("feeder_d_img", "F", 1, 32, 0), {{F::Vpp, 110e3}, {F::R1, 0.5}, {F::X1, 5.0}, {F::Fi, 30.0}});
  ASSERT_TRUE(SolveNet(diagram, false, 0).solved);
  diagram.SetApplOp(ApplOpCode::NetworkSolved);
  // The source exactly as entered (the solution holds it to single precision).
  const float rms = 110e3f / std::sqrt(3.0f);
  feeder.Results().PutVar(Slot(FeederVar::V1r), "test", rms * std::cos(30.0f * 3.14159265f / 180.0f));
  feeder.Results().PutVar(Slot(FeederVar::V1i), "test", rms * std::sin(30.0f * 3.14159265f / 180.0f));
  for (const Lines& deck : {Atp(), Emtp()}) {
    Lines cards;
    std::copy_if(deck.begin(), deck.end(), std::back_inserter(cards),
                 [](const std::string& l) { return l.starts_with("14"); });
    ASSERT_EQ(cards.size(), 3u);
    const float phases[] = {30.0f, -90.0f, 150.0f};
    for (std::size_t p = 0; p < 3; ++p) {
      EXPECT_EQ(cards[p].substr(10, 10), "   89814.6") << cards[p];
      EXPECT_EQ(cards[p].substr(30, 10), FloatToDeck10Signed(phases[p])) << cards[p];
    }
  }

  TComp& motor = testing::AsynchronousMotor20kV(At("Asmot_d_img", "M", 1, 240, 0));
  motor.Results().PutVar(Slot(AsMachineVar::Vr), "test", 20e3f / std::sqrt(3.0f));
  motor.Results().PutVar(Slot(AsMachineVar::Vi), "test", 0.0f);
  motor.Results().PutVar(Slot(AsMachineVar::Ir), "test", 40.0f);
  motor.Results().PutVar(Slot(AsMachineVar::Ii), "test", -20.0f);
  const Lines init = testing::LinesFrom(Atp(), "C  voltage source for the initialization of as.motor  M", 4);
  ASSERT_EQ(init.size(), 4u);
  for (std::size_t p = 1; p < 4; ++p) EXPECT_EQ(init[p].substr(10, 10), FloatToDeck10Signed(16329.93f)) << init[p];
}

// A machine card's amplitude and angle: columns of the ATP type-59 card (peak of V, f,
// arg V) and of the second deck's type-50 card (f, |V|, arg V).
struct MachineCard {
  float amplitude;
  float angle;
};
MachineCard AtpMachineCard(const Lines& deck, const std::string& label) {
  const std::string card = testing::LinesFrom(deck, "C  synchronous machine " + label + " ", 3).at(2);
  return {std::stof(card.substr(10, 10)), std::stof(card.substr(30, 10))};
}
MachineCard EmtpMachineCard(const Lines& deck, const std::string& label) {
  const std::string card = testing::LinesFrom(deck, "*  synchronous machine " + label + " ", 3).at(2);
  return {std::stof(card.substr(24, 10)), std::stof(card.substr(34, 10))};
}
void ExpectCard(const MachineCard& got, double amplitude, double angle, const std::string& what) {
  EXPECT_NEAR(got.amplitude, amplitude, 1e-4 * amplitude) << what;
  EXPECT_NEAR(got.angle, angle, 0.01) << what;
}

// A generator and a synchronous motor on a stiff 20 kV bus (11547.0 V = 20 kV / sqrt 3 at
// 0 degrees). The ATP card carries the peak of the terminal voltage, phase to ground, as
// the type-14 sources do (16329.9 V): the machines start at the network's voltage. The
// second deck's card carries the internal voltage the machine parameter set holds, phase
// to ground:
// - the generator's source of 20 kV at 10 degrees: 11547.0 V at 10 degrees;
// - the motor's load admittance G = 2 MW / (3 * 0.95) / 11547.0^2 = 5.2632e-3 S draws
//   I = 60.774 A, so E = 11547.0 - (0.05 + j80) * 60.774 = 11543.97 - j4861.90 V,
//   |E| = 12526.0 V at -22.839 degrees.
// After a plain solve the initial-state button is up and the results on show count; with
// it down the operating point a load flow kept does, also after a later solve.
TEST_F(DeckCards, SynchronousMachinesFollowTheInitialStateButton) {
  Bus("B1", 0, 320, 0, 20e3);
  Set(At("feeder_d_img", "F", 1, 32, 0), {{FeederPar::Vpp, 20e3}, {FeederPar::R1, 0.0}, {FeederPar::X1, 0.0}});
  TComp& generator = testing::Generator20kV100MVA(At("Gener_d_img", "G", 1, 128, 0));
  Set(generator, {{GeneratorPar::Fi, 10.0}});
  TComp& motor = testing::SynchronousMotor20kV(At("Moto_d_img", "SM", 1, 224, 0));
  ASSERT_TRUE(SolveNet(diagram, false, 0).solved);
  diagram.SetApplOp(ApplOpCode::NetworkSolved);
  const double vph = 20e3 / std::sqrt(3.0);
  const auto expectSolved = [&](double generatorAngle) {
    const Lines atp = Atp(), emtp = Emtp();
    ExpectCard(AtpMachineCard(atp, "G"), std::sqrt(2.0) * vph, 0.0, "ATP generator");
    ExpectCard(AtpMachineCard(atp, "SM"), std::sqrt(2.0) * vph, 0.0, "ATP motor");
    ExpectCard(EmtpMachineCard(emtp, "G"), vph, generatorAngle, "second deck, generator");
    ExpectCard(EmtpMachineCard(emtp, "SM"), 12526.0, -22.839, "second deck, motor");
  };
  {
    SCOPED_TRACE("after a plain solve");
    expectSolved(10.0);
  }

  // A load flow keeps the operating point; then the generator turns to 30 degrees, the
  // motor's load halves (I = 30.387 A, E = 11545.49 - j2430.95 V: 11798.6 V at -11.890
  // degrees) and the network is solved again.
  StoreVarNM(diagram);
  Set(generator, {{GeneratorPar::Fi, 30.0}});
  motor.PutPar(SynchMotorPar::Load, 1e6f);
  ASSERT_TRUE(SolveNet(diagram, false, 0).solved);
  diagram.Calculation().options.oldInitialState = true;
  ExpectCard(EmtpMachineCard(Emtp(), "G"), vph, 10.0, "kept generator");
  ExpectCard(EmtpMachineCard(Emtp(), "SM"), 12526.0, -22.839, "kept motor");
  diagram.Calculation().options.oldInitialState = false;
  ExpectCard(EmtpMachineCard(Emtp(), "G"), vph, 30.0, "generator on show");
  ExpectCard(EmtpMachineCard(Emtp(), "SM"), 11798.6, -11.890, "motor on show");
}

// The coupled-pi type codes stand right-justified in columns 1-2 in both decks, for lines
// and for the lines of a mutual impedance.
TEST_F(DeckCards, CoupledPiTypeCodesAreRightJustified) {
  Source();
  using L = LinePar;
  Set(At("Trline_d_img", "L", 1, 64, 0), {{L::R1, 0.1}, {L::X1, 0.4}, {L::Length, 10.0}, {L::R0, 0.3}, {L::X0, 1.2}});
  CoupledLines(At("mutual8_d_img", "M", 1, 160, 0), 1, {10.0, 0.1, 0.4, 0.3, 1.2});
  ASSERT_TRUE(SolveNet(diagram, false, 0).solved);
  const PhaseNames from = PhaseNodeNames(NodeOf("L.1"));
  struct Case {
    Lines deck;
    const char* comment;
  };
  for (const Case& c : {Case{Atp(), "C  transmission line   L"}, Case{Emtp(), "*  transmission line   L"},
                        Case{Atp(), "C  transmission line   M"}}) {
    const Lines cards = testing::LinesFrom(c.deck, c.comment, 4);
    ASSERT_EQ(cards.size(), 4u) << c.comment;
    for (std::size_t p = 0; p < 3; ++p) {
      const std::string code = std::string(" ") + static_cast<char>('1' + p);
      EXPECT_EQ(cards[1 + p].substr(0, 2), code) << cards[1 + p];
      if (c.comment[23] == 'L') {
        EXPECT_EQ(cards[1 + p].substr(2, 6), from[p]) << cards[1 + p];
      }
    }
  }
}

// The fault switches follow the fault last calculated; the other faults' switches stay as
// comments. With no fault calculated the three-phase switches are active.
TEST_F(DeckCards, FaultSwitchesFollowTheFaultLastCalculated) {
  Source();
  At("Short_d_img", "K", 1, 280, 0);
  ASSERT_TRUE(SolveNet(diagram, false, 0).solved);
  const PhaseNames N = PhaseNodeNames(NodeOf("K.1"));
  const std::string a = StripBlanks(N[0]), b = StripBlanks(N[1]), cc = StripBlanks(N[2]);
  struct Case {
    int applOp;
    const char* said;
    std::set<std::string> active;  // node pairs "from-to", "" for ground
  };
  const std::vector<Case> cases{
      {ApplOpCode::Cleared, "three phase fault, no fault calculated", {a + "-", b + "-", cc + "-"}},
      {ApplOpCode::NetworkSolved, "three phase fault, no fault calculated", {a + "-", b + "-", cc + "-"}},
      {ApplOpCode::ThreePhaseFault, "three phase fault, the fault last calculated", {a + "-", b + "-", cc + "-"}},
      {ApplOpCode::LineToLineFault, "line to line fault, the fault last calculated", {a + "-" + b}},
      {ApplOpCode::LineToEarthFault, "line to earth fault, the fault last calculated", {a + "-"}},
      {ApplOpCode::LineToLineToEarthFault,
       "line to line to earth fault, the fault last calculated",
       {a + "-", b + "-"}},
  };
  for (const Case& c : cases) {
    diagram.SetApplOp(c.applOp);
    for (const DeckDialect dialect : {DeckDialect::Atp, DeckDialect::Emtp}) {
      const char mark = dialect == DeckDialect::Atp ? 'C' : '*';
      const Lines deck = dialect == DeckDialect::Atp ? Atp() : Emtp();
      const Lines lines = testing::LinesFrom(deck, std::string(1, mark) + "  active fault switches: ", 20);
      ASSERT_FALSE(lines.empty()) << c.applOp;
      EXPECT_EQ(lines[0], std::string(1, mark) + "  active fault switches: " + c.said);
      std::set<std::string> active;
      int commented = 0;
      const std::string commentMark = std::string(1, mark) + "  ";
      for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        if (l.starts_with("  "))
          active.insert(StripBlanks(l.substr(2, 6)) + "-" + StripBlanks(l.substr(8, 6)));
        else if (!l.starts_with(commentMark))
          break;
        else if (std::isupper(static_cast<unsigned char>(l[3])))
          ++commented;  // a card commented out; group titles begin in lower case
      }
      EXPECT_EQ(active, c.active) << c.said;
      EXPECT_EQ(commented,
                5 - static_cast<int>(c.active.size()) + (c.applOp == ApplOpCode::LineToLineToEarthFault ? 2 : 0))
          << c.said;
    }
  }
  // The Part's layout of the three-phase, line-to-earth and line-to-line groups, here with
  // the line-to-earth switch active.
  diagram.SetApplOp(ApplOpCode::LineToEarthFault);
  const std::string times = " 1.5      " + std::string(" 1000.0   ") + " 1.e6     ";
  EXPECT_EQ(testing::LinesFrom(Atp(), "C  active fault switches: ", 9),
            (Lines{"C  active fault switches: line to earth fault, the fault last calculated",
                   "C  three phase fault as switches- - - - - - - - - - - - ", "C  " + N[0] + kBlank6 + times,
                   "C  " + N[1] + kBlank6 + times, "C  " + N[2] + kBlank6 + times,
                   "C  line to earth fault as a switch- - - - - - - - - - - - ", "  " + N[0] + kBlank6 + times,
                   "C  line to line fault as a switch- - - - - - - - - - - - ", "C  " + N[0] + N[1] + times}));
}

// The nodes the cards of a deck section name (columns 3-8 and 9-14; the comments left out),
// the switch section's cards commented out or not.
std::set<std::string> SectionNodes(const Lines& deck, DeckDialect dialect, const std::string& section) {
  const bool atp = dialect == DeckDialect::Atp;
  std::set<std::string> nodes;
  bool inside = false;
  for (const std::string& l : deck) {
    if (atp ? l == "/" + section : l.starts_with(section == "BRANCH"   ? "* impedances"
                                                : section == "SWITCH" ? "* node  node  tclose"
                                                                      : "*   Sources")) {
      inside = true;
      continue;
    }
    if (!inside) continue;
    if (atp ? l.starts_with("BLANK") : l.starts_with("$")) break;
    std::string card = l;
    if (section == "SWITCH" && (l.starts_with("C  ") || l.starts_with("*  ")) &&
        std::isupper(static_cast<unsigned char>(l[3])))
      card = l.substr(1);  // a switch commented out, one column to the right
    else if (l.starts_with("C") || l.starts_with("*"))
      continue;
    for (const std::size_t at : {std::size_t{2}, std::size_t{8}})
      if (card.size() >= at + 6 && StripBlanks(card.substr(at, 6)) != "") nodes.insert(StripBlanks(card.substr(at, 6)));
  }
  return nodes;
}

// Every node a switch card names, active or commented out, is named by a branch or source
// card too.
void ExpectSwitchedNodesInTheNetwork(const Lines& deck, DeckDialect dialect) {
  std::set<std::string> network = SectionNodes(deck, dialect, "BRANCH");
  const std::set<std::string> sources = SectionNodes(deck, dialect, "SOURCE");
  network.insert(sources.begin(), sources.end());
  const std::set<std::string> switched = SectionNodes(deck, dialect, "SWITCH");
  EXPECT_FALSE(switched.empty());
  for (const std::string& node : switched) EXPECT_TRUE(network.contains(node)) << node;
}

// A fault on a line, its marker on the line's middle node at 0.176 of the line: both decks
// write the line as two sections that meet at the fault node, so the fault switches there
// act on the network; no switch card names a node that no branch or source card has.
TEST_F(DeckCards, FaultOnALineSplitsTheLineInBothDecks) {
  Source();
  TComp& line = testing::Line10km(At("Trline_d_img", "L", 1, 128, 0));
  line.PutPar(LinePar::S1, 0.176f);
  const Point a = line.GetNxy(1), b = line.GetNxy(2);
  Bus("B2", 64, 224, b.y, 20e3);
  testing::Load(At("Load_d_img", "Ld", 1, 160, b.y), 2e6, 20e3);
  At("Short_d_img", "K", 1, (a.x + b.x) / 2, (a.y + b.y) / 2);
  Command(ApplOpCode::LineToEarthFault, CommandCodes::LineToEarthFault);
  ASSERT_TRUE(EarthFaultIEC(diagram, NoCalculationProgress()).solved);
  ASSERT_EQ(line.GetNnod(), 3);
  const PhaseNames fault = PhaseNodeNames(NodeOf("K.1"));
  ASSERT_EQ(NodeOf("L.3"), NodeOf("K.1"));
  for (const DeckDialect dialect : {DeckDialect::Atp, DeckDialect::Emtp}) {
    const bool atp = dialect == DeckDialect::Atp;
    SCOPED_TRACE(atp ? "ATP deck" : "second deck");
    const Lines deck = atp ? Atp() : Emtp();
    const std::string comment = std::string(atp ? "C" : "*") + "  transmission line   L";
    const Lines first = testing::LinesFrom(deck, comment, 4);
    ASSERT_EQ(first.size(), 4u);
    const auto at = std::find(deck.begin(), deck.end(), first[0]);
    const Lines second = testing::LinesFrom(Lines(at + 1, deck.end()), comment, 4);
    ASSERT_EQ(second.size(), 4u) << "two sections";
    for (std::size_t p = 0; p < 3; ++p) {
      EXPECT_EQ(first[1 + p].substr(2, 6), PhaseNodeNames(NodeOf("L.1"))[p]);
      EXPECT_EQ(first[1 + p].substr(8, 6), fault[p]);
      EXPECT_EQ(second[1 + p].substr(2, 6), fault[p]);
      EXPECT_EQ(second[1 + p].substr(8, 6), PhaseNodeNames(NodeOf("L.2"))[p]);
    }
    // The self reactance of each section: 0.176 and 0.824 of the line's (2 X1 + X0) / 3 = 19/3 Ohm.
    EXPECT_NEAR(std::stod(first[3].substr(68, 6)), 0.176 * 19.0 / 3.0, 1e-3);
    EXPECT_NEAR(std::stod(second[3].substr(68, 6)), 0.824 * 19.0 / 3.0, 1e-3);
    // The active line-to-earth switch on the fault node.
    const std::string active = testing::LinesFrom(deck, std::string(atp ? "C" : "*") + "  line to earth fault", 2).at(1);
    EXPECT_EQ(active.substr(0, 8), "  " + fault[0]);

    ExpectSwitchedNodesInTheNetwork(deck, dialect);
  }
}

// A bus fed only through a mutual impedance's two lines, with a fault there: both decks
// write the lines, uncoupled, with a comment card and a warning, so that the bus and the
// active fault switch on it are in the deck's network.
TEST_F(DeckCards, BusBeyondCoupledLinesStaysInBothDecks) {
  Source();
  TComp& m = CoupledLines(At("mutual8_d_img", "M", 1, 64, 0), 2, {10.0, 0.1, 0.4, 0.3, 1.2});
  int value = static_cast<int>(CoupledLineValue::LengthT);
  for (const double v : {8.0, 0.12, 0.38, 0.32, 1.1})
    m.PutPar(CoupledLineSlot(2, static_cast<CoupledLineValue>(value++)), static_cast<float>(v));
  const Point far1 = m.GetNxy(2), far2 = m.GetNxy(7);
  ASSERT_EQ(far1.y, far2.y);
  Bus("B2", std::min(far1.x, far2.x) - 16, std::max(far1.x, far2.x) + 16, far1.y, 20e3);
  At("Short_d_img", "K", 1, std::min(far1.x, far2.x) - 8, far1.y);
  Command(ApplOpCode::ThreePhaseFault, CommandCodes::ThreePhaseFault);
  ASSERT_TRUE(ThreePhaseFaultIEC(diagram, NoCalculationProgress()).solved);
  const PhaseNames fault = PhaseNodeNames(NodeOf("K.1"));
  ASSERT_EQ(NodeOf("M.2"), NodeOf("K.1"));
  for (const DeckDialect dialect : {DeckDialect::Atp, DeckDialect::Emtp}) {
    const bool atp = dialect == DeckDialect::Atp;
    SCOPED_TRACE(atp ? "ATP deck" : "second deck");
    const DeckText deck = atp ? AtpDeckLines(diagram) : EmtpDeckLines(diagram);
    const std::string comment = atp ? "C  " : "*  ";
    const std::string stated = comment + "mutual coupling of M between its lines is not written";
    EXPECT_EQ(testing::LinesFrom(deck.lines, stated, 1).size(), 1u);
    ASSERT_EQ(deck.warnings.size(), 1u);
    EXPECT_EQ(deck.warnings[0], "mutual coupling of M is not in the deck");
    // Each line in two sections, pin 1 to the middle and the middle to pin 2.
    const std::set<std::string> network = SectionNodes(deck.lines, dialect, "BRANCH");
    for (const std::string& name : fault) EXPECT_TRUE(network.contains(StripBlanks(name))) << name;
    std::size_t sections = 0;
    for (const std::string& l : deck.lines) sections += l.starts_with(comment + "transmission line   M") ? 1 : 0;
    EXPECT_EQ(sections, 4u);
    ExpectSwitchedNodesInTheNetwork(deck.lines, dialect);
  }
}

// A load is written from its voltage over its current only after a solution in which it is
// its own impedance; after a fault (IEC 60909: a 1 microsiemens conductance; an earth
// fault: one phase of an unbalanced network) from its nominal data.
TEST_F(DeckCards, LoadAfterAFaultIsWrittenFromItsNominalData) {
  Source();
  using L = LinePar;
  TComp& line = Set(At("Trline_d_img", "L", 1, 128, 0),
                    {{L::R1, 0.1}, {L::B, 3e-6}, {L::X1, 0.4}, {L::Length, 5.0}, {L::R0, 0.3}, {L::X0, 1.2}});
  const int y = line.GetNxy(2).y;
  Bus("B2", 64, 224, y, 20e3);
  testing::Load(At("Load_d_img", "Ld", 1, 160, y), 2e6, 20e3);
  At("Short_d_img", "K", 1, 96, y);
  // pf 0.9 of 20 kV squared over 2 MVA.
  const std::string nominal = FloatToDeck6Signed(180.0f) + FloatToDeck6Signed(87.178f);
  struct Case {
    int applOp;
    int command;
    FaultRun (*run)(TCompSet&, CalculationProgress&);
  };
  for (const Case& c : {Case{ApplOpCode::ThreePhaseFault, CommandCodes::ThreePhaseFault, ThreePhaseFaultIEC},
                        Case{ApplOpCode::LineToEarthFault, CommandCodes::LineToEarthFault, EarthFaultIEC}}) {
    Command(c.applOp, c.command);
    ASSERT_TRUE(c.run(diagram, NoCalculationProgress()).solved) << c.applOp;
    const std::string atp = testing::LinesFrom(Atp(), "C  Load  Ld", 2).at(1);
    const std::string emtp = testing::LinesFrom(Emtp(), "*  Load  Ld", 2).at(1);
    EXPECT_EQ(atp.substr(26, 12), nominal) << atp;
    EXPECT_EQ(emtp.substr(26, 12), nominal) << emtp;
  }
}

TEST_F(DeckCards, CoupledSectionsBeyondTheLimitAreWarnedAbout) {
  Source();
  for (int i = 0; i < 17; ++i)
    Set(At("Trline_d_img", "L" + std::to_string(i), 1, 16 * i + 8, 0),
        {{LinePar::R1, 0.1}, {LinePar::X1, 0.4}, {LinePar::Length, 1.0}});
  // The nodes numbered: a section from ground to ground is no card at all.
  SolveNet(diagram, false, 0);
  const DeckText deck = AtpDeckLines(diagram);
  ASSERT_EQ(deck.warnings.size(), 1u);
  EXPECT_NE(deck.warnings[0].find("L16"), std::string::npos);
  const Lines last = testing::LinesFrom(deck.lines, "C  transmission line   L16", 2);
  EXPECT_EQ(last.at(1), "BLANK BRANCH");
}

TEST_F(DeckCards, MutualCouplingIsStatedAndWarnedAbout) {
  Source();
  CoupledLines(At("mutual8_d_img", "M", 1, 64, 0), 2, {});
  const DeckText atp = AtpDeckLines(diagram);
  EXPECT_FALSE(testing::LinesFrom(atp.lines, "C  mutual coupling of M", 1).empty());
  EXPECT_EQ(atp.warnings.size(), 1u);
  const DeckText emtp = EmtpDeckLines(diagram);
  EXPECT_FALSE(testing::LinesFrom(emtp.lines, "*  mutual coupling of M", 1).empty());
  EXPECT_EQ(emtp.warnings.size(), 1u);
}

TEST_F(DeckCards, SecondDeckWritesAListOfOneLine) {
  Source();
  DeckContext deck;
  deck.diagram = &diagram;
  deck.branches = {"  A1                      5.0   0.0"};
  deck.switches = {"  A1                1.0      1000.0    1                   0                       1"};
  const Lines out = EmtpSections(deck);
  EXPECT_NE(std::find(out.begin(), out.end(), deck.branches[0]), out.end());
  EXPECT_NE(std::find(out.begin(), out.end(), deck.switches[0]), out.end());
}

// The message after the deck says whether its values come from a solution; the decks
// themselves begin as always.
TEST_F(DeckCards, DeckFromNoSolutionSaysSo) {
  Source();
  testing::TempFolder folder("deck");
  const auto path = folder.path() / "net.atp";
  struct Case {
    int applOp;
    const char* message;
  };
  for (const Case& c : {Case{0, "Unsuccessful ! Solve the network first !"},
                        Case{7, "Unsuccessful! Solve the network first ! A short circuit calculation will not do!"},
                        Case{1, "You surely solved the network first !?"}}) {
    diagram.SetApplOp(c.applOp);
    const DeckWriteResult result = WriteAtpDeck(diagram, path);
    EXPECT_TRUE(result.written);
    EXPECT_EQ(result.message, c.message);
    const auto lines = ReadTextLines(path);
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(lines->front(), "BEGIN NEW DATA CASE");
  }
  diagram.SetApplOp(0);
  EXPECT_TRUE(EmtpDeckLines(diagram).lines.front().starts_with("Title: "));
  const DeckWriteResult emtp = WriteEmtpDeck(diagram, folder.path() / "net.dat");
  EXPECT_TRUE(ReadTextLines(folder.path() / "net.dat")->front().starts_with("Title: "));
  EXPECT_EQ(emtp.message, "Unsuccessful ! Solve the network first !");
  EXPECT_TRUE(emtp.written);
}

// Before any calculation (a diagram drawn, opened, or drawn after a clear) no node is
// numbered yet: both decks number the nodes, as the node command does, so that every
// component is in the deck with its parameters; the message says no solution is in it.
TEST(DeckBeforeAnyCalculation, NumbersTheNodes) {
  for (const int applOp : {ApplOpCode::Cleared, ApplOpCode::Opened, ApplOpCode::Deleted}) {
    for (const DeckDialect dialect : {DeckDialect::Atp, DeckDialect::Emtp}) {
      const bool atp = dialect == DeckDialect::Atp;
      SCOPED_TRACE(std::to_string(applOp) + (atp ? " ATP deck" : " second deck"));
      testing::DeckNetwork net;
      net.Bus("B1", 0, 320, 0, 20e3);
      net.Set(net.At("feeder_d_img", "F", 1, 32, 0),
              {{FeederPar::Vpp, 20e3}, {FeederPar::R1, 0.1}, {FeederPar::X1, 1.0}});
      const int y = testing::Line10km(net.At("Trline_d_img", "L", 1, 128, 0)).GetNxy(2).y;
      net.Bus("B2", 64, 224, y, 20e3);
      testing::Load(net.At("Load_d_img", "Ld", 1, 160, y), 2e6, 20e3);
      net.diagram.SetApplOp(applOp);
      const Lines deck = atp ? AtpDeckLines(net.diagram).lines : EmtpDeckLines(net.diagram).lines;
      const std::string comment = atp ? "C  " : "*  ";
      EXPECT_GE(net.NodeOf("L.1"), 1);
      EXPECT_GE(net.NodeOf("L.2"), 1);
      EXPECT_NE(net.NodeOf("L.1"), net.NodeOf("L.2"));
      const PhaseNames from = PhaseNodeNames(net.NodeOf("L.1")), to = PhaseNodeNames(net.NodeOf("L.2"));
      const Lines lineCards = testing::LinesFrom(deck, comment + "transmission line   L", 4);
      ASSERT_EQ(lineCards.size(), 4u);
      const Lines loadCards = testing::LinesFrom(deck, comment + "Load  Ld", 4);
      ASSERT_EQ(loadCards.size(), 4u);
      for (std::size_t p = 0; p < 3; ++p) {
        EXPECT_EQ(lineCards[1 + p].substr(2, 12), from[p] + to[p]) << lineCards[1 + p];
        EXPECT_EQ(loadCards[1 + p].substr(2, 6), to[p]) << loadCards[1 + p];
      }
      EXPECT_STREQ(DeckMessage(DeckSolutionOf(applOp)), "Unsuccessful ! Solve the network first !");
    }
  }
}

TEST_F(DeckCards, AFailedWriteNamesTheFileAndKeepsTheOldOne) {
  Source();
  testing::TempFolder folder("deck");
  const auto path = folder.path() / "old.atp";
  { std::ofstream(path) << "old deck\r\n"; }
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  const DeckWriteResult result = WriteAtpDeck(diagram, path);
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  EXPECT_FALSE(result.written);
  EXPECT_NE(result.file.error.find("old.atp"), std::string::npos) << result.file.error;
  EXPECT_EQ(ReadTextLines(path), std::optional<std::vector<std::string>>(std::vector<std::string>{"old deck"}));
  // An empty diagram writes nothing.
  testing::DeckNetwork empty;
  EXPECT_FALSE(WriteAtpDeck(empty.diagram, folder.path() / "none.atp").written);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "none.atp"));
}

// Every card fits the fixed columns: a lint over both decks of a network of every kind.
TEST_F(DeckCards, LintOfBothDecks) {
  SolvedTransformer("TrafoYD_d_img", {});
  Set(At("Cap_d_img", "C", 1, 240, 0), {{CapacitorPar::C, 1e-6}, {CapacitorPar::Np, 1}, {CapacitorPar::Ns, 1}});
  At("Short_d_img", "K", 1, 280, 0);
  ASSERT_TRUE(SolveNet(diagram, false, 0).solved);
  const std::regex name("([A-Z]{1,2}[0-9]+ *| {6})");
  for (DeckDialect dialect : {DeckDialect::Atp, DeckDialect::Emtp}) {
    const Lines deck = dialect == DeckDialect::Atp ? Atp() : Emtp();
    std::string section;
    std::vector<std::string> order;
    for (const std::string& l : deck) {
      // Cards are 80 columns; a commented card is one further right, and the second deck's
      // title card carries its two frequency fields after the 66 of the title.
      const bool comment = l.starts_with("C") || l.starts_with("*");
      const std::size_t width = comment ? 81u : l.starts_with("Title: ") ? 87u : 80u;
      EXPECT_LE(l.size(), width) << l;
      EXPECT_EQ(l.find('\t'), std::string::npos) << l;
      if (l.starts_with("/") || l.starts_with("BLANK") || l.starts_with("$ end") || l.starts_with("$  end")) {
        order.push_back(l);
        section = l;
        continue;
      }
      const bool branchCard = (section == "/BRANCH" || (dialect == DeckDialect::Emtp && order.empty())) &&
                              l.starts_with("  ") && !l.starts_with("  TRANSFORMER") && l.size() > 26 && l[2] != ' ';
      if (!branchCard) continue;
      EXPECT_TRUE(std::regex_match(l.substr(2, 6), name)) << l;
      EXPECT_TRUE(std::regex_match(l.substr(8, 6), name)) << l;
      for (std::size_t at = 26; at + 6 <= std::min<std::size_t>(l.size(), 44); at += 6) {
        const std::string field = l.substr(at, 6);
        if (field == kBlank6) continue;
        EXPECT_NO_THROW((void)std::stod(field)) << l;
      }
    }
    const Lines atpOrder{"/BRANCH",      "BLANK BRANCH", "/SWITCH",      "BLANK SWITCH", "/SOURCE",
                         "BLANK SOURCE", "/OUTPUT",      "BLANK OUTPUT", "BLANK"};
    const Lines emtpOrder{"$  end of branch data ", "$ end of switch data",
                          "$ end of machine data - - - - - - - - - - - - ", "$ end of voltage output", "$ end of data"};
    EXPECT_EQ(order, dialect == DeckDialect::Atp ? atpOrder : emtpOrder);
  }
  // Node names are six wide and name one node each, for networks under 100,000 nodes.
  std::set<std::string> names;
  for (int node = 1; node < 100000; ++node) {
    const std::string a = PhaseNodeNames(node)[0];
    ASSERT_EQ(a.size(), 6u) << node;
    names.insert(a);
  }
  EXPECT_EQ(names.size(), 99999u);
}

}  // namespace
}  // namespace netprot
