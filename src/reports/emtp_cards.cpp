// The second deck's cards of the passive branches, the fault switches and the feeders.

#include <string>

#include "model/deck_number_text.h"
#include "model/diagram.h"
#include "reports/deck_cards.h"
#include "reports/deck_procedures.h"
#include "solver/equation_blocks.h"

namespace netprot {

namespace {

// A switch card of the second deck, or its commented form.
std::string EmtpSwitchCard(const std::string& node1, const std::string& node2, const char* close, const char* open,
                           bool commented = false) {
  // `close` and `open` go in unpadded, so each must already be ten characters wide or the fields
  // after them shift. The commented form starts one character further right than a live card.
  return std::string(commented ? "*  " : "  ") + node1 + node2 + close + open + " 1        " + std::string(10, ' ') +
         " 0        " + "               1";
}

constexpr char kEmtpClose1[] = " 1.0      ";
constexpr char kEmtpOpen1000[] = " 1000.0   ";

}  // namespace

void EmtpWriteImpedance(DeckContext& deck) {
  TComp& c = *deck.component;
  const float R = c.GetPar(1);
  const float X = c.GetPar(2);
  const bool output = EarlyOutput(deck);
  deck.branches.push_back("*  impedance  " + DeckLabel(c) + "  - - - - - - - - - - - - - ");
  // The sign of X picks the form of the reactance: a series part, or a capacitive admittance times
  // 1e6. X = 50 gives 50 and 0; X = -50 gives 0 and -1e6 / -50 = 20000. Zero takes the first form,
  // which keeps it out of the division.
  Append(deck.branches, RLCBranchCards3(PinPhaseNodeNames(deck, c, 1), PinPhaseNodeNames(deck, c, 2), output, R,
                                        X >= 0.0f ? X : 0.0f, X >= 0.0f ? 0.0f : -1e6f / X));
}

void EmtpWriteCapacitor(DeckContext& deck) {
  TComp& c = *deck.component;
  // The imaginary part goes out times 1e6, the scale EmtpWriteImpedance also uses for a negative
  // X.
  const float B = CapAdmittance(c, deck.Frequency()).im;
  const bool output = EarlyOutput(deck);
  deck.branches.push_back("*  capacitor  " + DeckLabel(c) + "  - - - - - - - - - - - - - ");
  Append(deck.branches,
         RLCBranchCards3(PinPhaseNodeNames(deck, c, 1), PinPhaseNodeNames(deck, c, 2), output, 0.0f, 0.0f, B * 1e6f));
}

void EmtpWriteLoad(DeckContext& deck) {
  TComp& c = *deck.component;
  const RLCValues Z = LoadDeckImpedance(c);
  const bool output = EarlyOutput(deck);
  deck.branches.push_back("*  Load  " + DeckLabel(c) + "  - - - - - - - - - - - - - ");
  // One name serves as the far end of all three branches, which ties the phases together in a star
  // point.
  const std::string star = NodeNamesOfPin(c, 3)[0];
  Append(deck.branches, RLCBranchCards3(NodeNamesOfPin(c, 1), {star, star, star}, output, Z.R, Z.X >= 0.0f ? Z.X : 0.0f,
                                        Z.X >= 0.0f ? 0.0f : -1e6f / Z.X));
}

void EmtpWriteUnsymmLoad(DeckContext& deck) {
  TComp& c = *deck.component;
  const bool output = EarlyOutput(deck);
  deck.branches.push_back("*  Unsymmetrical Load  " + DeckLabel(c) + "  - - - - - - - - - - - - - ");
  // A negative node number is raised to 0 before names are built from it.
  const int node = std::max(NodeOfPin(c, 1), 0);
  const std::string star = PhaseNodeNamesRST(node)[0];
  Append(deck.branches, RLCBranchCards3Phase(PhaseNodeNames(node), {star, star, star}, output, UnsymmPhaseValues(c)));
}

void EmtpWriteLine(DeckContext& deck) { CoupledLineCards(deck, 1, 2, LineSection(*deck.component), DeckDialect::Emtp); }

void EmtpWriteFaultSwitches(DeckContext& deck) {
  const PhaseNames N = NodeNamesOfPin(*deck.component, 1);
  // The callback fixes only the times, closing at 1.0 and opening at 1000.0; nodes and the
  // commented flag come from FaultSwitchLines.
  const auto card = [](const std::string& node1, const std::string& node2, bool commented) {
    return EmtpSwitchCard(node1, node2, kEmtpClose1, kEmtpOpen1000, commented);
  };
  const std::vector<std::string> lines = FaultSwitchLines(N, deck.diagram->Calculation().applOp, '*', card);
  deck.switches.insert(deck.switches.end(), lines.begin(), lines.end());
}

void EmtpWriteOpenLineSwitches(DeckContext& deck) {
  const PhaseNames N1 = NodeNamesOfPin(*deck.component, 1);
  const PhaseNames N2 = NodeNamesOfPin(*deck.component, 2);
  // The three cards differ only in the opening time: the first two phases stay closed until
  // 1000.0, the third opens at 1.0. kEmtpClose1 serves as that opening time, so changing it also
  // moves the closing of the fault switches.
  deck.switches.push_back("*  open-line-fault as switches- - - - - - - - - - - - ");
  deck.switches.push_back(EmtpSwitchCard(N1[0], N2[0], "-1.0      ", kEmtpOpen1000));
  deck.switches.push_back(EmtpSwitchCard(N1[1], N2[1], "-1.0      ", kEmtpOpen1000));
  deck.switches.push_back(EmtpSwitchCard(N1[2], N2[2], "-1.0      ", kEmtpClose1));
}

void EmtpWriteFeeder(DeckContext& deck) {
  TComp& c = *deck.component;
  const PhaseNames N1 = NodeNamesOfPin(c, 1);
  PhaseNames at = N1;
  const float R1 = c.GetPar(2), X1 = c.GetPar(3);
  // With an impedance the source moves to pin 2 and the branch leads from there to pin 1. With
  // neither value above zero no branch is written and the source sits directly on pin 1.
  if (R1 > 0.0f || X1 > 0.0f) {
    at = NodeNamesOfPin(c, 2);
    Append(deck.branches, RLCBranchCards3(at, N1, EarlyOutput(deck), R1, X1, 0.0f));
  }
  const TComplex V = ResultPair(c, 1);
  const float f = deck.Frequency();
  deck.sources.push_back("* node  V ampl.     freq.     phase     ph=degr.  not used  Tstart    Tstop");
  deck.sources.push_back("*  feeder  " + DeckLabel(c) + "  - - - - - - - - - - - ");
  const float shifts[3] = {0.0f, -120.0f, 120.0f};
  for (std::size_t p = 0; p < 3; ++p)
    deck.sources.push_back(SourceCard14(at[p], V, f, shifts[p], " 0.0      ", " 32.0     "));
}

}  // namespace netprot
