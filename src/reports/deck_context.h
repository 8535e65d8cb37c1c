#pragma once

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "numeric/complex.h"

namespace netprot {

class TComp;
class TCompSet;

// The two transient-program decks: the ATP deck and the second EMTP dialect.
enum class DeckDialect { Atp, Emtp };

// The record the deck procedures of one export share (`TEdat`): the section lists they
// append cards to, the terminating stars and grounding impedances of the diagram, and the
// per-pin star slots of the components. One per export.
struct DeckContext {
  int coupledCards = 0;
  TCompSet* diagram = nullptr;
  TComp* component = nullptr;
  std::vector<std::string> universalMachines;
  std::vector<std::string> machines;
  std::vector<std::string> branches;
  std::vector<std::string> switches;
  std::vector<std::string> tacs;
  std::vector<std::string> sources;
  std::vector<TComp*> stars;
  std::vector<TComp*> groundings;
  std::string connectionCode;
  float timeStep = 1.0f;
  int asynchronousMachines = 0;
  int synchronousMachines = 0;
  // The star index (0-based) each of pins 1 to 3 ends on, -1 for none. Kept by the export,
  // not in the components.
  std::map<const TComp*, std::array<int, 3>> starSlots;
  // The grounding impedances whose card is written.
  std::set<const TComp*> writtenGroundings;
  // What the user is told after the export: things the deck could not carry.
  std::vector<std::string> warnings;

  float Frequency() const;
  // The diagram's title for the title card.
  const std::string& Title() const;
};
using TEdat = DeckContext;

// The names of a node's three phases in the deck.
using PhaseNames = std::array<std::string, 3>;

// Pass 1 (stars and grounding impedances collected, slots cleared) and pass 2 (stars
// attached and each component's deck procedure of the dialect called), over the diagram's
// components in order.
void RunDeckPasses(DeckContext& deck, DeckDialect dialect);
// The first pin (1 to 3) whose node is the pin-1 node of a star of the list gets that
// star's index.
void AttachTerminatingStars(DeckContext& deck, const TComp& component);

// The phase names of a pin; six blanks each for a pin the component lacks. A pin on a
// terminating star names its three phases after one node (isolated star) or blank
// (solidly earthed star); the star's grounding card is written once.
PhaseNames PinPhaseNodeNames(DeckContext& deck, const TComp& component, int pin);
// PhaseNodeNames of the pin's node; blanks for a pin the component lacks.
PhaseNames NodeNamesOfPin(const TComp& component, int pin);
// The node of a star earthed through R + jX: blank when both are 0, else "XX" and
// characters 2 to 5 of the node's "A" name.
std::string TrafoStarNodeName(int node, float R, float X);
int NodeOfPin(const TComp& component, int pin);

// The three value fields R, X (signed, six columns) and C (six columns, blank for 0).
std::string RLCFields(float R, float X, float C);
// One branch card of 80 columns: nodes, R, X, C and the output request in column 80.
std::string BranchCard(std::string_view node1, std::string_view node2, bool output, float R, float X, float C);
PhaseNames RLCBranchCards3(const PhaseNames& from, const PhaseNames& to, bool output, float R, float X, float C);
struct RLCValues {
  float R = 0.0f;
  float X = 0.0f;
  float C = 0.0f;
};
PhaseNames RLCBranchCards3Phase(const PhaseNames& from, const PhaseNames& to, bool output,
                                const std::array<RLCValues, 3>& values);
// The peak of a sinusoid given by its RMS phasor: sqrt(2) times its magnitude. The
// transient programs read every source's and machine's amplitude as the peak.
float PeakOf(const TComplex& rms);
// A type-14 source card: node, amplitude, frequency and phase (the phasor's angle plus
// `shift` degrees), two empty fields, start and stop time. The amplitude field holds the
// peak value: sqrt(2) times the RMS phasor's magnitude.
std::string SourceCard14(const std::string& node, const TComplex& rms, float frequency, float shift,
                         std::string_view start, std::string_view stop);

// Deck values of a series R + jX: 0.001 ohm for a zero impedance, a capacitive X as a
// susceptance in microsiemens.
RLCValues SplitReactance(float R, float X);
// A copy of the text of exactly `width` characters: cut, or padded with blanks.
std::string PadTo(std::string_view text, std::size_t width);
// A branch card whose two nodes (columns 3 to 14) are both ground: an element shorted by
// ground, which carries nothing and which the transient programs refuse.
bool GroundToGround(std::string_view card);
// The card appended to a branch list, unless it runs from ground to ground.
void AppendBranch(std::vector<std::string>& list, std::string card);
// The three cards appended, each unless it runs from ground to ground.
void Append(std::vector<std::string>& list, const PhaseNames& cards);

// The complex result pair k, k + 1 of a component.
TComplex ResultPair(const TComp& component, int k);
// The angle of z in degrees.
float ArgDegrees(const TComplex& z);

}  // namespace netprot
