#pragma once

#include <array>
#include <string>

#include "model/component.h"
#include "reports/deck_context.h"

namespace netprot {

// What the two decks' procedures share.

inline const std::string& DeckLabel(const TComp& c) { return c.GetLabel().Caption(); }
// The capacitor and load rule: the output is asked for while the branch list is short.
inline bool EarlyOutput(const DeckContext& deck) { return deck.branches.size() < 2; }

// A load's impedance from its solved voltage and current, or from its nominal data when
// either is zero.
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
// The comment and three coupled cards of a section from pin p to pin q ("1 ", "2 ", "3 "
// in the ATP deck, " 1", " 2", " 3" in the second deck), within the deck's coupled-card
// limit; a section beyond it keeps its comment and is warned about.
void CoupledLineCards(DeckContext& deck, int p, int q, const SectionValues& values, DeckDialect dialect);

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
