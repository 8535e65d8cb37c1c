// The ATP cards of the passive branches, the fault switches and the feeders.

#include <algorithm>
#include <cmath>

#include "model/calculation_codes.h"
#include "model/component.h"
#include "model/deck_number_text.h"
#include "model/diagram.h"
#include "model/kinds/line_data.h"
#include "model/kinds/loads.h"
#include "model/kinds/sources.h"
#include "reports/deck_cards.h"
#include "reports/deck_procedures.h"
#include "solver/branch_equations.h"
#include "solver/equation_blocks.h"
#include "solver/load_equations.h"

namespace netprot {

namespace {

// A three-phase section takes three cards, so 48 cards are 16 sections.
constexpr int kCoupledCardLimit = 48;

}  // namespace

void AtpWriteImpedance(DeckContext& deck) {
  TComp& c = *deck.component;
  const float R = c.GetPar(1);
  const float X = c.GetPar(2);
  const float Xd = X >= 0.0f ? X : 0.0f;
  // A negative reactance is written as a capacitive value in microsiemens: X = -50 gives 1e6 / 50
  // = 20000. Zero counts as inductive, so it is never divided by.
  const float C = X >= 0.0f ? 0.0f : -1e6f / X;
  deck.branches.push_back("C  impedance  " + DeckLabel(c) + "  - - - - - - - - - - - - - ");
  deck.branches.push_back("C <nod1><nod2><ref1><ref2>< R  >< X  >< uS >");
  Append(deck.branches, RLCBranchCards3(PinPhaseNodeNames(deck, c, 1), PinPhaseNodeNames(deck, c, 2), false, R, Xd, C));
}

void AtpWriteCapacitor(DeckContext& deck) {
  TComp& c = *deck.component;
  const float B = CapAdmittance(c, deck.Frequency()).im;
  const bool output = EarlyOutput(deck);
  deck.branches.push_back("C  capacitor  " + DeckLabel(c) + "  - - - - - - - - - - - - - ");
  Append(deck.branches,
         RLCBranchCards3(PinPhaseNodeNames(deck, c, 1), PinPhaseNodeNames(deck, c, 2), output, 0.0f, 0.0f, B * 1e6f));
}

RLCValues LoadDeckImpedance(TComp& c) {
  const TComplex V = ResultPair(c, 1);
  const TComplex I = ResultPair(c, 3);
  const bool ownImpedance = IsNetworkOperation(c.GetipSet()->Calculation().applOp);
  const bool solved = ownImpedance && (V.re != 0.0f || V.im != 0.0f) && (I.re != 0.0f || I.im != 0.0f);
  if (solved) {
    const TComplex Z = ComplexDiv(V, I);
    // A negative resistance, as from a load that feeds in, is raised to 0.001; a resistance of
    // exactly 0 stays 0.
    return {Z.re < 0.0f ? 0.001f : Z.re, Z.im, 0.0f};
  }
  const LoadImpedanceValues nominal = LoadImpedance(c);
  return {nominal.R, nominal.X, 0.0f};
}

void AtpWriteLoad(DeckContext& deck) {
  TComp& c = *deck.component;
  const RLCValues Z = LoadDeckImpedance(c);
  float X = 0.0f;
  float C = 0.0f;
  // A reactance from -0.001 to 0.001 is written as neither X nor C; just below 0 the division
  // would give a huge capacitive value.
  if (Z.X >= 0.001f) {
    X = Z.X;
  } else if (Z.X < -0.001f) {
    C = -1e6f / Z.X;
  }
  const bool output = EarlyOutput(deck);
  deck.branches.push_back("C  Load  " + DeckLabel(c) + "  - - - - - - - - - - - - - ");
  // All three phases end on this one name, which joins them to a star at pin 3.
  const std::string star = NodeNamesOfPin(c, 3)[0];
  Append(deck.branches, RLCBranchCards3(NodeNamesOfPin(c, 1), {star, star, star}, output, Z.R, X, C));
}

std::array<RLCValues, 3> UnsymmPhaseValues(const TComp& c) {
  return {SplitReactance(c.GetPar(1), c.GetPar(2)), SplitReactance(c.GetPar(3), c.GetPar(4)),
          SplitReactance(c.GetPar(5), c.GetPar(6))};
}

void AtpWriteUnsymmLoad(DeckContext& deck) {
  TComp& c = *deck.component;
  const bool output = EarlyOutput(deck);
  deck.branches.push_back("C  Unsymmetrical Load  " + DeckLabel(c) + "  - - - - - - - - - - - - - ");
  // A negative node number is taken as node 0 before the names are formed from it.
  const int node = std::max(NodeOfPin(c, 1), 0);
  const std::string star = PhaseNodeNamesRST(node)[0];
  Append(deck.branches, RLCBranchCards3Phase(PhaseNodeNames(node), {star, star, star}, output, UnsymmPhaseValues(c)));
  // The blank name is ground. The 1e6 ohm branch ties the star point to it, so that the star has a
  // defined potential while hardly any current flows there.
  deck.branches.push_back(BranchCard(star, std::string(6, ' '), false, 1e6f, 0.0f, 0.0f));
}

// Writes one section between pins p and q as three coupled cards. Sequence values become phase
// values: with R1 = 1 and R0 = 4, Rs = 2 and Rm = 1, and back again Rs - Rm = 1 and Rs + 2 Rm = 4.
// The dialect changes only the comment character.
void CoupledLineCards(DeckContext& deck, int p, int q, const SectionValues& v, DeckDialect dialect) {
  const bool emtp = dialect == DeckDialect::Emtp;
  TComp& c = *deck.component;
  const float Rs = (2.0f * v.R1 + v.R0) / 3.0f;
  const float Xs = (2.0f * v.X1 + v.X0) / 3.0f;
  const float Rm = (v.R0 - v.R1) / 3.0f;
  const float Xm = (v.X0 - v.X1) / 3.0f;
  deck.branches.push_back(std::string(emtp ? "*" : "C") + "  transmission line   " + DeckLabel(c) +
                          " - - - - - - - - - - - - ");
  const PhaseNames P = PinPhaseNodeNames(deck, c, p);
  const PhaseNames Q = PinPhaseNodeNames(deck, c, q);
  ++deck.coupledCards;
  // The count already includes this section's first card: after 15 sections it is 46 and the
  // section is written, after 16 it is 49 and the section is left out. Its comment card is in the
  // deck by then. A section left out still raises the count, so later ones are refused too.
  if (deck.coupledCards >= kCoupledCardLimit) {
    deck.warnings.push_back("line " + DeckLabel(c) + " left out of the deck: more than 16 coupled sections");
    return;
  }
  const std::string self = FloatToDeck6(Rs) + FloatToDeck6(Xs) + FloatToDeck6(v.C);
  // The capacitive field stays blank but keeps its six columns, so that the values after it do not
  // shift.
  const std::string mutual = FloatToDeck6Signed(Rm) + FloatToDeck6Signed(Xm) + std::string(6, ' ');
  const auto number = [](char n) { return std::string{' ', n}; };
  // The three cards are the lower triangle of a symmetrical matrix and must stay together in this
  // order: each has one more mutual group than the card before, then its own self group.
  deck.branches.push_back(number('1') + P[0] + Q[0] + std::string(12, ' ') + self);
  ++deck.coupledCards;
  deck.branches.push_back(number('2') + P[1] + Q[1] + std::string(12, ' ') + mutual + self);
  ++deck.coupledCards;
  deck.branches.push_back(number('3') + P[2] + Q[2] + std::string(12, ' ') + mutual + mutual + self);
}

// The deck takes the length as entered, not the equations' lower limit, and keeps a
// susceptance that is not a number, where the equations read it as 0.
SectionValues LineSection(const TComp& c) {
  const LineData d = LineDataOf(c);
  const float L = d.length;
  const TComplex Z1 = LineSeriesImpedance(c, L, 1.0f);
  const TComplex Z0 = LineZeroSeqImpedance(c, L);
  float B = d.b * d.CircuitsOrOne();
  if (B < 0.0f) B = 0.0f;
  // The susceptance of the whole length, in microsiemens.
  return {Z1.re, Z1.im, Z0.re, Z0.im, B * L * 1e6f};
}

void AtpWriteLine(DeckContext& deck) {
  TComp& c = *deck.component;
  const SectionValues v = LineSection(c);
  if (c.GetNnod() < 3) {
    CoupledLineCards(deck, 1, 2, v, DeckDialect::Atp);
    return;
  }
  // The share of the line between pins 1 and 3. The limits keep both sections from having zero
  // length; 0.25 puts a quarter on 1-3 and three quarters on 3-2.
  const float s = std::clamp(c.GetPar(7), 0.001f, 0.999f);
  CoupledLineCards(deck, 1, 3, v.Times(s), DeckDialect::Atp);
  CoupledLineCards(deck, 3, 2, v.Times(1.0f - s), DeckDialect::Atp);
}

void AtpWriteMutual(DeckContext& deck) {
  TComp& c = *deck.component;
  const int n = static_cast<int>(std::lround(c.GetPar(1)));
  // With a line count outside 1 to 8 nothing is written, not even the warning.
  if (n < 1 || n > 8) return;
  const float s = std::clamp(c.GetPar(90), 0.001f, 0.999f);
  // The deck's sections are independent lines: the coupling between them is lost.
  deck.branches.push_back("C  mutual coupling of " + DeckLabel(c) + " between its lines is not written");
  deck.warnings.push_back("mutual coupling of " + DeckLabel(c) + " is not in the deck");
  for (int line = 1; line <= n; ++line) {
    const MutualLine m = MutualLineParams(c, line);
    const int d = 5 * (line - 1);
    const SectionValues v{m.r * m.length, m.x * m.length, m.r0 * m.length, m.x0 * m.length, m.length * m.b * 1e6f};
    CoupledLineCards(deck, d + 1, d + 3, v.Times(s), DeckDialect::Atp);
    CoupledLineCards(deck, d + 3, d + 2, v.Times(1.0f - s), DeckDialect::Atp);
  }
}

namespace {

// Each of these texts is exactly ten characters wide, as the cards have fixed columns; a new value
// must keep that width.
constexpr char kClose15[] = " 1.5      ";
constexpr char kOpen1000[] = " 1000.0   ";
constexpr char kMargin[] = " 1.e6     ";

// Handed to FaultSwitchLines, which calls for the cards that the fault type needs. A commented
// card stays in the deck as text without effect.
std::string AtpFaultSwitchCard(const std::string& node1, const std::string& node2, bool commented) {
  return std::string(commented ? "C  " : "  ") + node1 + node2 + kClose15 + kOpen1000 + kMargin;
}

}  // namespace

void AtpWriteFaultSwitches(DeckContext& deck) {
  const PhaseNames N = NodeNamesOfPin(*deck.component, 1);
  const std::vector<std::string> lines =
      FaultSwitchLines(N, deck.diagram->Calculation().applOp, 'C', AtpFaultSwitchCard);
  deck.switches.insert(deck.switches.end(), lines.begin(), lines.end());
}

// The negative closing time has all three switches closed from the start. The third phase opens at
// 1.0, the other two not before 1000, so the line runs on with one phase open.
void AtpWriteOpenLineSwitches(DeckContext& deck) {
  const PhaseNames N1 = NodeNamesOfPin(*deck.component, 1);
  const PhaseNames N2 = NodeNamesOfPin(*deck.component, 2);
  deck.switches.push_back("C  open-line-fault as switches- - - - - - - - - - - - ");
  deck.switches.push_back("  " + N1[0] + N2[0] + "-1.0      " + kOpen1000 + kMargin);
  deck.switches.push_back("  " + N1[1] + N2[1] + "-1.0      " + kOpen1000 + kMargin);
  deck.switches.push_back("  " + N1[2] + N2[2] + "-1.0      " + " 1.0      " + kMargin);
}

void AtpWriteFeeder(DeckContext& deck) {
  TComp& c = *deck.component;
  const PhaseNames N1 = NodeNamesOfPin(c, 1);
  const PhaseNames N3 = NodeNamesOfPin(c, 3);
  const TComplex V = ResultPair(c, 1);
  const float R1 = c.GetPar(2), X1 = c.GetPar(3), Rg = c.GetPar(5), Xg = c.GetPar(6), R0 = c.GetPar(7),
              X0 = c.GetPar(8);
  // The star point carries three times the zero-sequence current, so a third of R0 - R1 is placed
  // there. R1 = 1, R0 = 4 and Rg = 0.5 give Rn = 1.5, and 1 + 3 x 1.5 = 5.5 equals R0 + 3 Rg. When
  // R0 is not above R1, only Rg counts.
  const float Rn = R0 > R1 ? Rg + (R0 - R1) / 3.0f : Rg;
  const float Xn = X0 > X1 ? Xg + (X0 - X1) / 3.0f : Xg;
  const bool earthed = Rn != 0.0f || Xn != 0.0f;
  // Without an earthing impedance the name is blank, which puts the star point on ground itself.
  const std::string S = earthed ? N3[0] : std::string(6, ' ');
  PhaseNames N2 = N1;
  // With an internal impedance the sources move to pin 2 behind it; without one they sit directly
  // on the feeder's terminal.
  if (R1 > 0.0f || X1 > 0.0f) {
    N2 = NodeNamesOfPin(c, 2);
    deck.branches.push_back("C internal impedance of feeder " + DeckLabel(c));
    Append(deck.branches, RLCBranchCards3(N2, N1, false, R1, X1, 0.0f));
  }
  const float f = deck.Frequency();
  deck.sources.push_back("C  feeder  " + DeckLabel(c) + "  - - - - - - - - - - - ");
  const float shifts[3] = {0.0f, -120.0f, 120.0f};
  for (std::size_t p = 0; p < 3; ++p) {
    deck.sources.push_back(SourceCard14(N2[p], V, f, shifts[p], "  0.0     ", " 32.0     "));
    // Belongs to the source card just before it and names that source's star side, so the two must
    // stay next to each other.
    deck.sources.push_back("18" + S + "         1.0" + std::string(18, ' '));
  }
  // The blanks after the name cover the second node, which is thus ground, and the two reference
  // names.
  if (earthed)
    deck.branches.push_back("  " + S + std::string(18, ' ') + FloatToDeck6Signed(Rn) + FloatToDeck6Signed(Xn));
}

}  // namespace netprot
