// The cards of the passive branches, the fault switches and the feeders, in either
// dialect: the cards are the same but for the comment character and the few
// differences each writer names.

#include <algorithm>
#include <cmath>

#include "calc/unsymmetrical_loads.h"
#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/impedances.h"
#include "model/kinds/line_data.h"
#include "model/kinds/lines.h"
#include "model/kinds/loads.h"
#include "model/kinds/sources.h"
#include "model/results/calculation_codes.h"
#include "model/text/deck_number_text.h"
#include "reports/deck_cards.h"
#include "reports/deck_procedures.h"
#include "solver/branch_equations.h"
#include "solver/equation_blocks.h"
#include "solver/load_equations.h"

namespace netprot {

namespace {

constexpr int kCoupledCardLimit = 48;

bool IsAtp(DeckDialect dialect) { return dialect == DeckDialect::Atp; }
std::string Comment(DeckDialect dialect) { return IsAtp(dialect) ? "C" : "*"; }

}  // namespace

RLCValues LoadDeckImpedance(TComp& c) {
  const TComplex V = ResultPair(c, Slot(LoadVar::Vr));
  const TComplex I = ResultPair(c, Slot(LoadVar::Ir));
  const bool ownImpedance = IsNetworkOperation(c.GetipSet()->Calculation().applOp);
  const bool solved = ownImpedance && (V.re != 0.0f || V.im != 0.0f) && (I.re != 0.0f || I.im != 0.0f);
  if (solved) {
    const TComplex Z = ComplexDiv(V, I);
    return {Z.re < 0.0f ? 0.001f : Z.re, Z.im, 0.0f};
  }
  const LoadImpedanceValues nominal = LoadImpedance(c);
  // The deck's messages join the calculation's, as those of a calculation would.
  for (const char* message : nominal.messages) c.GetipSet()->Calculation().messages.emplace_back(message);
  return {nominal.R, nominal.X, 0.0f};
}

// Each phase's impedance, divided by the units in parallel as the solution divides it.
std::array<RLCValues, 3> UnsymmPhaseValues(const TComp& c) {
  using P = UnsymmetricalLoadPar;
  const float m = LoadParallelCount(c);
  const auto phase = [&](P r, P x) { return SplitReactance(c.GetPar(r) / m, c.GetPar(x) / m); };
  return {phase(P::Ra, P::Xa), phase(P::Rb, P::Xb), phase(P::Rc, P::Xc)};
}

void CoupledLineCards(DeckContext& deck, int p, int q, const SectionValues& v, DeckDialect dialect) {
  TComp& c = *deck.component;
  const float Rs = (2.0f * v.R1 + v.R0) / 3.0f;
  const float Xs = (2.0f * v.X1 + v.X0) / 3.0f;
  const float Rm = (v.R0 - v.R1) / 3.0f;
  const float Xm = (v.X0 - v.X1) / 3.0f;
  deck.branches.push_back(Comment(dialect) + "  transmission line   " + DeckLabel(c) + " - - - - - - - - - - - - ");
  const PhaseNames P = PinPhaseNodeNames(deck, c, p);
  const PhaseNames Q = PinPhaseNodeNames(deck, c, q);
  // A section from ground to ground carries nothing.
  if (GroundToGround("  " + P[0] + Q[0])) return;
  ++deck.coupledCards;
  if (deck.coupledCards >= kCoupledCardLimit) {
    deck.warnings.push_back("line " + DeckLabel(c) + " left out of the deck: more than 16 coupled sections");
    return;
  }
  const std::string self = FloatToDeck6(Rs) + FloatToDeck6(Xs) + FloatToDeck6(v.C);
  const std::string mutual = FloatToDeck6Signed(Rm) + FloatToDeck6Signed(Xm) + std::string(6, ' ');
  const auto number = [](char n) { return std::string{' ', n}; };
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
  return {Z1.re, Z1.im, Z0.re, Z0.im, B * L * 1e6f};
}

namespace {

// A series R + jX as R, X and a capacitance: a negative X is a capacitor.
RLCValues SeriesValues(float R, float X) { return {R, X >= 0.0f ? X : 0.0f, X >= 0.0f ? 0.0f : -1e6f / X}; }

// A load's reactance: the ATP deck writes a reactance within a thousandth of an ohm of 0
// as neither an inductance nor a capacitance.
RLCValues LoadValues(const RLCValues& Z, DeckDialect dialect) {
  if (!IsAtp(dialect)) return SeriesValues(Z.R, Z.X);
  RLCValues v{Z.R, 0.0f, 0.0f};
  if (Z.X >= 0.001f) {
    v.X = Z.X;
  } else if (Z.X < -0.001f) {
    v.C = -1e6f / Z.X;
  }
  return v;
}

void LineSections(DeckContext& deck, DeckDialect dialect) {
  TComp& c = *deck.component;
  const SectionValues v = LineSection(c);
  // A line with a middle node (a fault marker on it, or anything else the solution joined
  // there) is two sections in both decks, so that the middle node is in the deck.
  if (c.GetNnod() < 3) {
    CoupledLineCards(deck, 1, 2, v, dialect);
    return;
  }
  const float s = std::clamp(c.GetPar(LinePar::S1), 0.001f, 0.999f);
  CoupledLineCards(deck, 1, 3, v.Times(s), dialect);
  CoupledLineCards(deck, 3, 2, v.Times(1.0f - s), dialect);
}

// A mutual impedance's lines, each as a line of its own: the coupling between them is lost,
// which the deck says in a comment card and the export in a warning.
void WriteMutual(DeckContext& deck, DeckDialect dialect) {
  TComp& c = *deck.component;
  const int n = static_cast<int>(std::lround(c.GetPar(CoupledLinesPar::Lines)));
  if (n < 1 || n > 8) return;
  const float s = std::clamp(c.GetPar(CoupledLinesPar::Middle), 0.001f, 0.999f);
  deck.branches.push_back(Comment(dialect) + "  mutual coupling of " + DeckLabel(c) +
                          " between its lines is not written");
  deck.warnings.push_back("mutual coupling of " + DeckLabel(c) + " is not in the deck");
  for (int line = 1; line <= n; ++line) {
    const MutualLine m = MutualLineParams(c, line);
    const int d = 5 * (line - 1);
    const SectionValues v{m.r * m.length, m.x * m.length, m.r0 * m.length, m.x0 * m.length, m.length * m.b * 1e6f};
    CoupledLineCards(deck, d + 1, d + 3, v.Times(s), dialect);
    CoupledLineCards(deck, d + 3, d + 2, v.Times(1.0f - s), dialect);
  }
}

void WriteImpedance(DeckContext& deck, DeckDialect dialect) {
  TComp& c = *deck.component;
  const RLCValues v = SeriesValues(c.GetPar(ImpedancePar::R), c.GetPar(ImpedancePar::X));
  const bool output = !IsAtp(dialect) && EarlyOutput(deck);
  deck.branches.push_back(Comment(dialect) + "  impedance  " + DeckLabel(c) + "  - - - - - - - - - - - - - ");
  if (IsAtp(dialect)) deck.branches.push_back("C <nod1><nod2><ref1><ref2>< R  >< X  >< uS >");
  Append(deck.branches,
         RLCBranchCards3(PinPhaseNodeNames(deck, c, 1), PinPhaseNodeNames(deck, c, 2), output, v.R, v.X, v.C));
}

void WriteCapacitor(DeckContext& deck, DeckDialect dialect) {
  TComp& c = *deck.component;
  const float B = CapAdmittance(c, deck.Frequency()).im;
  const bool output = EarlyOutput(deck);
  deck.branches.push_back(Comment(dialect) + "  capacitor  " + DeckLabel(c) + "  - - - - - - - - - - - - - ");
  Append(deck.branches,
         RLCBranchCards3(PinPhaseNodeNames(deck, c, 1), PinPhaseNodeNames(deck, c, 2), output, 0.0f, 0.0f, B * 1e6f));
}

void WriteLoad(DeckContext& deck, DeckDialect dialect) {
  TComp& c = *deck.component;
  const RLCValues v = LoadValues(LoadDeckImpedance(c), dialect);
  const bool output = EarlyOutput(deck);
  deck.branches.push_back(Comment(dialect) + "  Load  " + DeckLabel(c) + "  - - - - - - - - - - - - - ");
  const std::string star = NodeNamesOfPin(c, 3)[0];
  Append(deck.branches, RLCBranchCards3(NodeNamesOfPin(c, 1), {star, star, star}, output, v.R, v.X, v.C));
}

void WriteUnsymmLoad(DeckContext& deck, DeckDialect dialect) {
  TComp& c = *deck.component;
  const bool output = EarlyOutput(deck);
  deck.branches.push_back(Comment(dialect) + "  Unsymmetrical Load  " + DeckLabel(c) + "  - - - - - - - - - - - - - ");
  const int node = std::max(NodeOfPin(c, 1), 0);
  // The star is earthed through Rg + jXg, as the solution earths it. A zero earthing is no
  // branch card: the phases then end on ground themselves.
  using P = UnsymmetricalLoadPar;
  const float Rg = c.GetPar(P::Rg), Xg = c.GetPar(P::Xg);
  const bool solid = Rg == 0.0f && Xg == 0.0f;
  const std::string ground(6, ' ');
  const std::string star = solid ? ground : PhaseNodeNamesRST(node)[0];
  Append(deck.branches, RLCBranchCards3Phase(PhaseNodeNames(node), {star, star, star}, output, UnsymmPhaseValues(c)));
  const std::string comment = Comment(dialect) + "  star point of " + DeckLabel(c);
  if (solid) {
    deck.branches.push_back(comment + " solidly earthed: the phases end on ground");
    return;
  }
  deck.branches.push_back(comment + " earthed through Rg + jXg");
  const RLCValues g = SplitReactance(Rg, Xg);
  AppendBranch(deck.branches, BranchCard(star, ground, false, g.R, g.X, g.C));
}

void WriteFaultSwitches(DeckContext& deck, DeckDialect dialect) {
  const PhaseNames N = NodeNamesOfPin(*deck.component, 1);
  const std::vector<std::string> lines = FaultSwitchLines(N, deck.diagram->Calculation().applOp, dialect);
  deck.switches.insert(deck.switches.end(), lines.begin(), lines.end());
}

void WriteOpenLineSwitches(DeckContext& deck, DeckDialect dialect) {
  const PhaseNames N1 = NodeNamesOfPin(*deck.component, 1);
  const PhaseNames N2 = NodeNamesOfPin(*deck.component, 2);
  constexpr char kClosed[] = "-1.0      ";
  constexpr char kOpen1000[] = " 1000.0   ";
  constexpr char kOpen1[] = " 1.0      ";
  deck.switches.push_back(Comment(dialect) + "  open-line-fault as switches- - - - - - - - - - - - ");
  deck.switches.push_back(SwitchCard(dialect, N1[0], N2[0], kClosed, kOpen1000, false));
  deck.switches.push_back(SwitchCard(dialect, N1[1], N2[1], kClosed, kOpen1000, false));
  deck.switches.push_back(SwitchCard(dialect, N1[2], N2[2], kClosed, kOpen1, false));
}

void WriteFeeder(DeckContext& deck, DeckDialect dialect) {
  const bool atp = IsAtp(dialect);
  TComp& c = *deck.component;
  using P = FeederPar;
  const PhaseNames N1 = NodeNamesOfPin(c, 1);
  const float R1 = c.GetPar(P::R1), X1 = c.GetPar(P::X1);
  PhaseNames N2 = N1;
  if (R1 > 0.0f || X1 > 0.0f) {
    N2 = NodeNamesOfPin(c, 2);
    if (atp) deck.branches.push_back("C internal impedance of feeder " + DeckLabel(c));
    Append(deck.branches, RLCBranchCards3(N2, N1, !atp && EarlyOutput(deck), R1, X1, 0.0f));
  }
  // The ATP deck earths the source's star point through the earthing impedance and what
  // the zero-sequence impedance adds to the positive.
  const float Rg = c.GetPar(P::Rg), Xg = c.GetPar(P::Xg), R0 = c.GetPar(P::R0), X0 = c.GetPar(P::X0);
  const float Rn = R0 > R1 ? Rg + (R0 - R1) / 3.0f : Rg;
  const float Xn = X0 > X1 ? Xg + (X0 - X1) / 3.0f : Xg;
  const bool earthed = atp && (Rn != 0.0f || Xn != 0.0f);
  const std::string S = earthed ? NodeNamesOfPin(c, 3)[0] : std::string(6, ' ');
  const TComplex V = ResultPair(c, Slot(FeederVar::V1r));
  const float f = deck.Frequency();
  if (!atp) deck.sources.push_back("* node  V ampl.     freq.     phase     ph=degr.  not used  Tstart    Tstop");
  deck.sources.push_back(Comment(dialect) + "  feeder  " + DeckLabel(c) + "  - - - - - - - - - - - ");
  const float shifts[3] = {0.0f, -120.0f, 120.0f};
  for (std::size_t p = 0; p < 3; ++p) {
    deck.sources.push_back(SourceCard14(N2[p], V, f, shifts[p], atp ? "  0.0     " : " 0.0      ", " 32.0     "));
    if (atp) deck.sources.push_back("18" + S + "         1.0" + std::string(18, ' '));
  }
  if (earthed)
    AppendBranch(deck.branches, "  " + S + std::string(18, ' ') + FloatToDeck6Signed(Rn) + FloatToDeck6Signed(Xn));
}

}  // namespace

// The procedures of the two dialects.
void AtpWriteImpedance(DeckContext& deck) { WriteImpedance(deck, DeckDialect::Atp); }
void AtpWriteCapacitor(DeckContext& deck) { WriteCapacitor(deck, DeckDialect::Atp); }
void AtpWriteLoad(DeckContext& deck) { WriteLoad(deck, DeckDialect::Atp); }
void AtpWriteUnsymmLoad(DeckContext& deck) { WriteUnsymmLoad(deck, DeckDialect::Atp); }
void AtpWriteLine(DeckContext& deck) { LineSections(deck, DeckDialect::Atp); }
void AtpWriteMutual(DeckContext& deck) { WriteMutual(deck, DeckDialect::Atp); }
void AtpWriteFaultSwitches(DeckContext& deck) { WriteFaultSwitches(deck, DeckDialect::Atp); }
void AtpWriteOpenLineSwitches(DeckContext& deck) { WriteOpenLineSwitches(deck, DeckDialect::Atp); }
void AtpWriteFeeder(DeckContext& deck) { WriteFeeder(deck, DeckDialect::Atp); }
void EmtpWriteImpedance(DeckContext& deck) { WriteImpedance(deck, DeckDialect::Emtp); }
void EmtpWriteCapacitor(DeckContext& deck) { WriteCapacitor(deck, DeckDialect::Emtp); }
void EmtpWriteLoad(DeckContext& deck) { WriteLoad(deck, DeckDialect::Emtp); }
void EmtpWriteUnsymmLoad(DeckContext& deck) { WriteUnsymmLoad(deck, DeckDialect::Emtp); }
void EmtpWriteLine(DeckContext& deck) { LineSections(deck, DeckDialect::Emtp); }
void EmtpWriteMutual(DeckContext& deck) { WriteMutual(deck, DeckDialect::Emtp); }
void EmtpWriteFaultSwitches(DeckContext& deck) { WriteFaultSwitches(deck, DeckDialect::Emtp); }
void EmtpWriteOpenLineSwitches(DeckContext& deck) { WriteOpenLineSwitches(deck, DeckDialect::Emtp); }
void EmtpWriteFeeder(DeckContext& deck) { WriteFeeder(deck, DeckDialect::Emtp); }

}  // namespace netprot
