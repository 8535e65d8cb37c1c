// The transformer cards of both decks: saturable transformers per phase in the ATP deck,
// coupled branch pairs in the second deck.

#include <algorithm>
#include <cmath>
#include <string>

#include "model/diagram/diagram.h"
#include "model/kinds/transformer_data.h"
#include "model/kinds/transformers.h"
#include "model/text/deck_number_text.h"
#include "reports/deck_cards.h"
#include "reports/deck_procedures.h"
#include "solver/solve_context.h"
#include "solver/transformer_equations.h"

namespace netprot {

namespace {

constexpr float kTrafoPi = 3.14159265f;
constexpr float kTrafoSqrt3 = 1.7320508f;

std::string F6(float x) { return FloatToDeck6(x); }

bool IsYD(std::string_view code) { return code == "YD"; }
bool IsDY(std::string_view code) { return code == "DY"; }

// The second node of each phase's winding: the star, or the next phase of a delta. A
// delta's winding a lies between a and b for one vector group and between a and c for
// the other.
PhaseNames StarEnds(const std::string& star) { return {star, star, star}; }
PhaseNames DeltaEnds(const PhaseNames& n, bool towardsB) {
  return towardsB ? PhaseNames{n[1], n[2], n[0]} : PhaseNames{n[2], n[0], n[1]};
}

// The delta ends giving the vector group the network solution uses: Y-D lags by 30
// degrees with its delta a-b, D-Y with its delta a-c; "+30?" = 1 turns them round.
struct DeltaWiring {
  bool primaryTowardsB = true;
  bool secondaryTowardsB = true;
};
DeltaWiring WiringOf(DeckContext& deck, const TransformerData& d, std::string_view code) {
  DeltaWiring wiring;
  if (IsYD(code)) wiring.secondaryTowardsB = !DeltaLeads(deck, d.plus30);
  if (IsDY(code)) wiring.primaryTowardsB = DeltaLeads(deck, d.plus30);
  return wiring;
}

// An earthing impedance R + jX of a star.
struct Earthing {
  float R = 0.0f;
  float X = 0.0f;

  bool Zero() const { return R == 0.0f && X == 0.0f; }
  Earthing Plus(const Earthing& e, float k = 1.0f) const { return {R + e.R * k, X + e.X * k}; }
};

// The earthing of a star of the units in parallel, as the solution has it: one unit's
// earthing over their number.
Earthing StarEarthing(float R, float X, const TransformerData& d) {
  return {R / d.ParallelOrOne(), X / d.ParallelOrOne()};
}

TransformerData DataOf(const TComp& c) { return TransformerDataOf(c).value_or(TransformerData{}); }

// What a star's earthing adds for the zero-sequence impedance: a third of what the
// zero-sequence impedance exceeds the positive one by (the earthing carries the current of
// all three phases), R and X apart, as for the feeder's star. A zero-sequence R or X below
// the positive one would need a negative resistance or inductance to ground, an active
// element in a time-step simulation: there the deck keeps the positive value (`ZeroShortfall`).
// R, X, R0 and X0 are star-equivalent values seen from winding 1; the solution scales Z0 as
// it scales Z1 (the tap, the parallel units), and so does `scale`.
Earthing ZeroSequenceCorrection(const TransformerData& d, float scale) {
  return {d.r0 > d.r ? (d.r0 - d.r) * scale / 3.0f : 0.0f, d.x0 > d.x ? (d.x0 - d.x) * scale / 3.0f : 0.0f};
}

// Zero-sequence values below the positive ones, which the deck cannot carry.
bool ZeroShortfall(const TransformerData& d) { return d.r0 < d.r || d.x0 < d.x; }

std::string ValueText(float x) { return StripBlanks(FloatToDeck6Signed(x)); }

// A comment card (and a warning) naming a transformer whose zero-sequence impedance in the
// deck differs from the solution's: both seen from winding 1, for the units in parallel
// under the tap, `scale`.
void ZeroShortfallNote(DeckContext& deck, const TransformerData& d, float scale, std::string_view comment) {
  const auto impedance = [scale](float R, float X) {
    return ValueText(R * scale) + " +j" + ValueText(X * scale) + " ohm";
  };
  const std::string label = DeckLabel(*deck.component);
  const std::string deckZ0 = impedance(std::max(d.r0, d.r), std::max(d.x0, d.x));
  const std::string solvedZ0 = impedance(d.r0, d.x0);
  // A comment card stays within the 80 columns.
  deck.branches.push_back(
      (std::string(comment) + "  Z0 of trafo " + label + ": " + deckZ0 + " (solved " + solvedZ0 + ")").substr(0, 80));
  deck.warnings.push_back("transformer " + label + ": R0 or X0 below R or X, the deck's zero-sequence impedance is " +
                          deckZ0 + ", the solution's " + solvedZ0 + " (seen from winding 1)");
}

// 1 + t of the tap the last network solution kept with the transformer, as the solution
// divides by it: a tap of -100 % or below is no tap.
float StoredTapDivisor(const TComp& c) {
  const float divisor = 1.0f + c.Results().GetPref().re;
  return divisor > 1e-6f ? divisor : 1.0f;
}

// The ratio that refers a star-equivalent impedance from winding 1 to winding 2: the square
// of the line voltages' ratio, with winding 1's voltage under the tap; 1 without voltages.
float StarReferral(float v1Tapped, float v2) {
  return v1Tapped > 0.0f && v2 > 0.0f ? (v2 / v1Tapped) * (v2 / v1Tapped) : 1.0f;
}

std::string EarthingCard(const std::string& star, const std::string& R, const std::string& X) {
  return "  " + star + std::string(18, ' ') + R + X;
}

void LargeResistances(std::vector<std::string>& list, const char* comment, const PhaseNames& n) {
  list.push_back(comment);
  for (const std::string& name : n) list.push_back("  " + name + std::string(18, ' ') + "1.0e+6");
}

bool Blank(const std::string& name) { return name.find_first_not_of(' ') == std::string::npos; }

// The values of the earthing cards of both stars (zero for a delta winding): each star's
// own earthing for the units in parallel and, on the star a zero-sequence current reaches
// from the network through the windings (the primary of Y-Y and Y-D, the secondary of D-Y,
// referred there by `referral`), the zero-sequence correction.
struct StarEarthings {
  Earthing primary;
  Earthing secondary;
};
StarEarthings EarthingsOf(const TransformerData& d, std::string_view code, float scale, float referral) {
  StarEarthings e;
  const Earthing zero = ZeroSequenceCorrection(d, scale);
  if (PrimaryIsStar(code)) e.primary = StarEarthing(d.rg1, d.xg1, d).Plus(zero);
  if (code == "YY") e.secondary = StarEarthing(d.rg2, d.xg2, d);
  if (IsDY(code)) e.secondary = StarEarthing(d.rg2, d.xg2, d).Plus(zero, referral);
  return e;
}

void AtpWriteTrafo(DeckContext& deck, std::string_view code) {
  TComp& c = *deck.component;
  const float w = 2.0f * kTrafoPi * deck.Frequency();
  const bool starPrimary = PrimaryIsStar(code);
  const bool starSecondary = SecondaryIsStar(code);
  const TransformerData d = DataOf(c);
  const float V1 = starPrimary ? d.v1 / kTrafoSqrt3 : d.v1;
  const float V2 = starSecondary ? d.v2 / kTrafoSqrt3 : d.v2;
  const float Xw = starPrimary ? d.x : 3.0f * d.x;
  const float Rw = starPrimary ? d.r : 3.0f * d.r;
  const float divisor = StoredTapDivisor(c);
  // The units in parallel as one, as the solution takes them: the impedances over their
  // number, the magnetising current times it.
  const float units = d.ParallelOrOne();
  const float scale = 1.0f / (units * divisor);
  const float V1t = V1 / divisor;
  const float Rt = Rw / units / divisor;
  const float Xt = Xw / units / divisor;
  const float I0 = d.io1 * units / divisor;
  const float flux = V1t / w;
  float X1 = 1e-5f;
  float X2 = 1e-5f;
  if (Xt > 0.0f && V1t > 0.0f && V2 > 0.0f) {
    X1 = 0.875f * Xt;
    X2 = 0.125f * Xt / ((V1t / V2) * (V1t / V2));
  } else if (Xt > 0.0f) {
    X1 = Xt;
  }
  const PhaseNames N1 = NodeNamesOfPin(c, 1);
  const PhaseNames N2 = NodeNamesOfPin(c, 2);
  const PhaseNames N3 = NodeNamesOfPin(c, 3);
  // A D-Y transformer's correction is on its star, the secondary: referred there.
  const StarEarthings e = EarthingsOf(d, code, scale, StarReferral(d.v1 / divisor, d.v2));
  const Earthing& g1 = e.primary;
  const Earthing& g2 = e.secondary;
  const std::string blank(6, ' ');
  const std::string S1 = starPrimary ? TrafoStarNodeName(NodeOfPin(c, 5), g1.R, g1.X) : blank;
  const std::string S2 = starSecondary ? TrafoStarNodeName(NodeOfPin(c, 6), g2.R, g2.X) : blank;
  const DeltaWiring wiring = WiringOf(deck, d, code);
  const PhaseNames P = starPrimary ? StarEnds(S1) : DeltaEnds(N1, wiring.primaryTowardsB);
  const PhaseNames Q = starSecondary ? StarEnds(S2) : DeltaEnds(N2, wiring.secondaryTowardsB);

  std::vector<std::string>& b = deck.branches;
  const std::string label = DeckLabel(c);
  b.push_back("C Transformer " + label + "- - - - - - - - - - - - - - ");
  b.push_back("  TRANSFORMER             " + F6(I0) + F6(flux) + N3[0] + std::string(35, ' ') + "0");
  b.push_back("          " + F6(I0) + "          " + F6(flux));
  b.push_back("            9999");
  b.push_back(" 1" + N1[0] + P[0] + std::string(12, ' ') + F6(Rt) + F6(X1) + F6(V1t));
  b.push_back(" 2" + N2[0] + Q[0] + std::string(12, ' ') + F6(0.0f) + F6(X2) + F6(V2));
  for (std::size_t p = 1; p < 3; ++p) {
    b.push_back("  TRANSFORMER " + N3[0] + std::string(18, ' ') + N3[p]);
    b.push_back(" 1" + N1[p] + P[p]);
    b.push_back(" 2" + N2[p] + Q[p]);
  }
  if (starPrimary && !g1.Zero()) {
    b.push_back("C  prim. earthing impedance of trafo " + label);
    b.push_back(EarthingCard(S1, FloatToDeck6Signed(g1.R), FloatToDeck6Signed(g1.X)));
  }
  if (code == "YY" && !g2.Zero()) {
    b.push_back("C  sec. earthing impedance of trafo " + label);
    b.push_back(EarthingCard(S2, F6(g2.R), F6(g2.X)));
  }
  if (IsDY(code) && !g2.Zero()) {
    b.push_back("C  sec. earthing impedance of trafo " + label);
    b.push_back(EarthingCard(S2, FloatToDeck6Signed(g2.R), FloatToDeck6Signed(g2.X)));
  }
  if (code != "DD" && ZeroShortfall(d)) ZeroShortfallNote(deck, d, scale, "C");
  if (IsDY(code) && !Blank(N1[0])) LargeResistances(b, "C  large impedances to ground from D-winding ", N1);
  if (IsYD(code) && !Blank(N2[0])) LargeResistances(b, "C  large impedances to ground from D-winding ", N2);
  if (code == "DD") {
    if (!Blank(N1[0])) LargeResistances(b, "C  large impedances to ground from D-windings ", N1);
    if (!Blank(N2[0])) LargeResistances(b, "C  large impedances to ground from D-windings ", N2);
  }
}

TrafoKind KindOfCode(std::string_view code) {
  if (code == "YD") return TrafoKind::YD;
  if (code == "DY") return TrafoKind::DY;
  if (code == "DD") return TrafoKind::DD;
  return TrafoKind::YY;
}

void EmtpWriteTrafo(DeckContext& deck) {
  TComp& c = *deck.component;
  const std::string code = deck.connectionCode;
  const bool starPrimary = PrimaryIsStar(code);
  const bool starSecondary = SecondaryIsStar(code);
  const PhaseNames N1 = PinPhaseNodeNames(deck, c, 1);
  const PhaseNames N2 = PinPhaseNodeNames(deck, c, 2);
  const bool output = EarlyOutput(deck);
  const float w = 2.0f * kTrafoPi * deck.Frequency();
  // What the impedances say joins the calculation's messages.
  const SolveContext context = SolveContextOf(*c.GetipSet());
  const TrafoImpedanceValues v =
      TrafoImpedances(c, KindOfCode(code), {.deckValues = true, .omega = w, .context = &context});
  const float U1 = v.V1p, U2 = v.V2, X = v.Xp, R1 = v.Rp, R2 = v.Z2.re;
  const std::string ground(6, ' ');
  deck.branches.push_back("*  Transformer  " + DeckLabel(c) + " - - - - - - - - - - ");
  const TransformerData d = DataOf(c);
  const float scale = 1.0f / (d.ParallelOrOne() * StoredTapDivisor(c));
  const StarEarthings e = EarthingsOf(d, code, scale, StarReferral(U1, U2));
  // A star without earthing impedance is solidly earthed: its windings end on ground.
  std::string S1 = ground;
  if (starPrimary && !e.primary.Zero()) {
    S1 = NodeNamesOfPin(c, 5)[0];
    AppendBranch(deck.branches, BranchCard(S1, ground, output, e.primary.R, e.primary.X, 0.0f));
  }
  std::string S2 = ground;
  if (starSecondary && !e.secondary.Zero()) {
    S2 = NodeNamesOfPin(c, 6)[0];
    AppendBranch(deck.branches, BranchCard(S2, ground, output, e.secondary.R, e.secondary.X, 0.0f));
  }
  if (code != "DD" && ZeroShortfall(d)) ZeroShortfallNote(deck, d, scale, "*");
  const float R1w = starPrimary ? R1 : 3.0f * R1;
  const float X12 = X <= 0.0f ? v.Zm.im * 0.9999f : v.Zm.im;
  const DeltaWiring wiring = WiringOf(deck, d, code);
  const PhaseNames P = starPrimary ? StarEnds(S1) : DeltaEnds(N1, wiring.primaryTowardsB);
  const PhaseNames Q = starSecondary ? StarEnds(S2) : DeltaEnds(N2, wiring.secondaryTowardsB);
  for (std::size_t p = 0; p < 3; ++p) {
    deck.branches.push_back("51" + N1[p] + P[p] + std::string(12, ' ') + FloatToDeckWide(R1w) + "  " +
                            FloatToDeckWide(v.Z1.im) + "  ");
    deck.branches.push_back("52" + N2[p] + Q[p] + std::string(29, ' ') + FloatToDeckWide(X12) + "  ");
    deck.branches.push_back(std::string(26, ' ') + FloatToDeckWide(R2) + "  " + FloatToDeckWide(v.Z2.im) + "  ");
  }
  if (!starPrimary) AppendBranch(deck.branches, BranchCard(N1[0], ground, output, 1e6f, 0.0f, 0.0f));
  if (!starSecondary) AppendBranch(deck.branches, BranchCard(N2[0], ground, output, 1e6f, 0.0f, 0.0f));
}

void EmtpTrafoWithCode(DeckContext& deck, const char* code) {
  deck.connectionCode = code;
  EmtpWriteTrafo(deck);
}

}  // namespace

bool PrimaryIsStar(std::string_view code) { return code == "YY" || code == "YD"; }
bool SecondaryIsStar(std::string_view code) { return code == "YY" || code == "DY"; }

bool DeltaLeads(DeckContext& deck, float plus30) {
  if (plus30 == 0.0f) return false;
  if (plus30 == 1.0f) return true;
  // The nearer of +30 and -30 degrees to the 30k degrees of the vector-group code k.
  const float angle = 30.0f * plus30 * kTrafoPi / 180.0f;
  const float offset = 30.0f * kTrafoPi / 180.0f;
  const bool leads = std::cos(angle - offset) > std::cos(angle + offset);
  deck.warnings.push_back("transformer " + DeckLabel(*deck.component) +
                          ": \"+30?\" is neither 0 nor 1, the deck uses " + (leads ? "+30" : "-30") + " degrees");
  return leads;
}

void AtpWriteTrafoYY(DeckContext& deck) { AtpWriteTrafo(deck, "YY"); }
void AtpWriteTrafoYD(DeckContext& deck) { AtpWriteTrafo(deck, "YD"); }
void AtpWriteTrafoDY(DeckContext& deck) { AtpWriteTrafo(deck, "DY"); }
void AtpWriteTrafoDD(DeckContext& deck) { AtpWriteTrafo(deck, "DD"); }
void EmtpWriteTrafoYY(DeckContext& deck) { EmtpTrafoWithCode(deck, "YY"); }
void EmtpWriteTrafoYD(DeckContext& deck) { EmtpTrafoWithCode(deck, "YD"); }
void EmtpWriteTrafoDY(DeckContext& deck) { EmtpTrafoWithCode(deck, "DY"); }
void EmtpWriteTrafoDD(DeckContext& deck) { EmtpTrafoWithCode(deck, "DD"); }

void AtpWriteTrafo3w(DeckContext& deck) {
  TComp& c = *deck.component;
  const auto par = [&c](ThreeWindingPar p) { return c.GetPar(p); };
  const float w = 2.0f * kTrafoPi * deck.Frequency();
  const bool yyd = std::lround(par(ThreeWindingPar::Type)) == 2;
  const float Vp = par(ThreeWindingPar::Vp) / kTrafoSqrt3;
  const float Vs = par(ThreeWindingPar::Vs) / kTrafoSqrt3;
  const float Vt = yyd ? par(ThreeWindingPar::Vt) : par(ThreeWindingPar::Vt) / kTrafoSqrt3;
  const float ratio = Vs != 0.0f ? Vp / Vs : 1.0f;
  const float X23 = par(ThreeWindingPar::X23) * ratio * ratio;
  const float X12 = par(ThreeWindingPar::X12), X13 = par(ThreeWindingPar::X13);
  const auto positive = [](float x) { return x > 0.0f ? x : 1e-5f; };
  const float toS = Vp != 0.0f ? (Vs / Vp) * (Vs / Vp) : 1.0f;
  const float toT = Vp != 0.0f ? (Vt / Vp) * (Vt / Vp) : 1.0f;
  const float X1 = positive((X12 + X13 - X23) / 2.0f);
  const float X2 = positive((X23 + X12 - X13) / 2.0f * toS);
  const float X3 = positive((X13 + X23 - X12) / 2.0f * toT);
  const auto ratioOr1 = [](float k) { return k > 0.0f ? k : 1.0f; };
  const float k1 = ratioOr1(par(ThreeWindingPar::Z0Z1_12));
  const float k2 = ratioOr1(par(ThreeWindingPar::Z0Z1_13));
  const float k3 = yyd ? 1.0f : ratioOr1(par(ThreeWindingPar::Z0Z1_23));
  const float R1 = par(ThreeWindingPar::R1), R2 = par(ThreeWindingPar::R2), R3 = par(ThreeWindingPar::R3);
  // As for the two-winding kinds: only what Z0 exceeds Z1 by goes to the earthing; a
  // ratio below 1 would need a negative element to ground.
  const auto correction = [](float k, float value) { return k > 1.0f ? (k - 1.0f) * value / 3.0f : 0.0f; };
  const float dR1 = correction(k1, R1), dX1 = correction(k1, X1);
  // Winding 2's reactance lies in pair 1-2 and takes its ratio; its resistance takes pair 1-3's.
  const float dR2 = correction(k2, R2), dX2 = correction(k1, X2);
  const float dR3 = correction(k3, R3), dX3 = correction(k3, X3);
  const float Rg1 = par(ThreeWindingPar::Rg1) + dR1, Xg1 = par(ThreeWindingPar::Xg1) + dX1;
  const float Rg2 = par(ThreeWindingPar::Rg2) + dR2, Xg2 = par(ThreeWindingPar::Xg2) + dX2;
  const float Rg3 = yyd ? 0.0f : par(ThreeWindingPar::Rg3) + dR3;
  const float Xg3 = yyd ? 0.0f : par(ThreeWindingPar::Xg3) + dX3;
  const std::string S1 = TrafoStarNodeName(NodeOfPin(c, 7), Rg1, Xg1);
  const std::string S2 = TrafoStarNodeName(NodeOfPin(c, 8), Rg2, Xg2);
  const std::string S3 = yyd ? std::string(6, ' ') : TrafoStarNodeName(NodeOfPin(c, 9), Rg3, Xg3);
  const float I0 = c.Marks().AuxReal;
  const float flux = Vp / w;
  const PhaseNames N1 = NodeNamesOfPin(c, 1), N2 = NodeNamesOfPin(c, 2), N3 = NodeNamesOfPin(c, 3),
                   N4 = NodeNamesOfPin(c, 4);
  const PhaseNames T = yyd ? DeltaEnds(N3, true) : StarEnds(S3);
  const std::string label = DeckLabel(c);
  std::vector<std::string>& b = deck.branches;
  const std::string gap(12, ' ');
  b.push_back("C Transformer " + label + "- - - - - - - - - - - - - - ");
  b.push_back("  TRANSFORMER             " + F6(I0) + F6(flux) + N4[0] + std::string(35, ' ') + "0");
  b.push_back("          " + F6(I0) + "          " + F6(flux));
  b.push_back("            9999");
  b.push_back(" 1" + N1[0] + S1 + gap + F6(R1) + F6(X1) + F6(Vp));
  b.push_back(" 2" + N2[0] + S2 + gap + F6(R2) + F6(X2) + F6(Vs));
  b.push_back(" 3" + N3[0] + T[0] + gap + F6(R3) + F6(X3) + F6(Vt));
  for (std::size_t p = 1; p < 3; ++p) {
    b.push_back("  TRANSFORMER " + N4[0] + std::string(18, ' ') + N4[p]);
    b.push_back(" 1" + N1[p] + S1);
    b.push_back(" 2" + N2[p] + S2);
    b.push_back(" 3" + N3[p] + T[p]);
  }
  if (Rg1 != 0.0f || Xg1 != 0.0f) {
    b.push_back("C  prim. earthing impedance of trafo " + label);
    b.push_back(EarthingCard(S1, FloatToDeck6Signed(Rg1), FloatToDeck6Signed(Xg1)));
  }
  if (Rg2 != 0.0f || Xg2 != 0.0f) {
    b.push_back("C  sec. earthing impedance of trafo " + label);
    b.push_back(EarthingCard(S2, F6(Rg2), F6(Xg2)));
  }
  if (!yyd && (Rg3 != 0.0f || Xg3 != 0.0f)) {
    b.push_back("C  tert. earthing impedance of trafo " + label);
    b.push_back(EarthingCard(S3, F6(Rg3), F6(Xg3)));
  }
  if (std::min({k1, k2, k3}) < 1.0f) {
    b.push_back(("C  Z0 of trafo " + label + ": Z0/Z1 below 1 kept as 1 in the deck").substr(0, 80));
    deck.warnings.push_back("transformer " + label +
                            ": a zero- to positive-sequence ratio below 1, the deck's zero-sequence impedance "
                            "is the positive one there");
  }
}

}  // namespace netprot
