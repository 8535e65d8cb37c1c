#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/component/component.h"
#include "reports/deck_context.h"

namespace netprot {

// What the two decks' procedures share.

inline const std::string& DeckLabel(const TComp& c) { return c.GetLabel().Caption(); }
// The capacitor and load rule: the output is asked for while the branch list is short.
inline bool EarlyOutput(const DeckContext& deck) { return deck.branches.size() < 2; }

// A load's impedance: its voltage over its current when the results on show come from a
// solution in which the load is its own impedance (a network solution or a load flow) and
// neither is zero; otherwise the constant impedance of its nominal data. A fault's results
// say nothing of the load: there it is a tiny conductance (IEC 60909) or one phase of an
// unbalanced network.
RLCValues LoadDeckImpedance(TComp& load);
// SplitReactance of the three phases of an unsymmetrical load.
std::array<RLCValues, 3> UnsymmPhaseValues(const TComp& load);

// The sequence values of a line section, written as three coupled phases.
struct SectionValues {
  float R1 = 0.0f;
  float X1 = 0.0f;
  float R0 = 0.0f;
  float X0 = 0.0f;
  float C = 0.0f;

  SectionValues Times(float k) const { return {R1 * k, X1 * k, R0 * k, X0 * k, C * k}; }
};
// A line's whole length: series and zero-sequence impedances over the parallel circuits,
// the susceptance of all circuits in microsiemens.
SectionValues LineSection(const TComp& line);
// The comment and three coupled cards of a section from pin p to pin q, their type codes
// right-justified (" 1", " 2", " 3") in both decks, so that the field reads the same
// whichever way its blanks are taken; within the deck's coupled-card limit, a section
// beyond it keeps its comment and is warned about.
void CoupledLineCards(DeckContext& deck, int p, int q, const SectionValues& values, DeckDialect dialect);

// The fault switches of a "Short Circuit" at node names N: a comment naming the fault the
// active switches follow, then the three-phase, line-to-earth and line-to-line groups;
// the group of the fault last calculated (the diagram's calculation kind) is written as
// switches, the others as comments; a line-to-line-to-earth fault adds its own group
// (phases A and B to ground). With no fault calculated the three-phase switches are
// active.
std::vector<std::string> FaultSwitchLines(const PhaseNames& N, int applOp, DeckDialect dialect);
// A switch card of the dialect between two nodes with its closing and opening time fields,
// or its commented form.
std::string SwitchCard(DeckDialect dialect, const std::string& node1, const std::string& node2, const char* close,
                       const char* open, bool commented);

// The grounding impedance at a machine's pin 3: R and X, 1e6 each when there is none.
struct GroundingRX {
  float R = 1e6f;
  float X = 1e6f;
  bool found = false;
};
GroundingRX MachineGrounding(const TComp& machine);

// The two-winding transformer's values both decks share: the kind by connection code.
bool PrimaryIsStar(std::string_view code);
bool SecondaryIsStar(std::string_view code);

}  // namespace netprot
