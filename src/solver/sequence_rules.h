#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "model/component/comp_handle.h"
#include "numeric/complex.h"
#include "platform/geometry.h"
#include "solver/equation_args.h"

namespace netprot {

class TComp;
class TCompSet;

// The negative- and zero-sequence networks of an unbalanced fault are copies of the
// positive-sequence matrix in which the component types that behave differently rewrite
// their own entries: rotating machines and feeders their source rows, phase-shifting
// transformers the entries that carry the shift, transformers and machines their neutral
// earthing, lines and coupled lines their zero-sequence series impedance. Every other
// type keeps its positive-sequence entries. Each type keeps its rules beside its
// positive-sequence stamp, in the same file, so that the rules follow the stamp's rows.

enum class NetworkSequence { Positive, Negative, Zero };

// A rule rewrites the component's entries of the copied matrix `args.Y`. The other fields
// are those of the positive-sequence build the copy comes from (its solve mode, sequence
// selector, frequency and n); `args.b` is empty: the derived networks have no sources.
using SequenceRule = void (*)(MatProArgs& args);

// The rules of one type, by its exact type name; a sequence without a rule keeps the
// type's positive-sequence entries.
struct SequenceRuleRegistration {
  std::string_view typeName;
  SequenceRule negative = nullptr;
  SequenceRule zero = nullptr;
};

// How the positive-sequence matrix was built.
struct PositiveBuild {
  int n = 0;
  float frequency = 0.0f;
  std::uint8_t solveMode = SolveModes::Plain;
  std::uint8_t sequenceSelector = kPositiveSequence;
  bool useOperatingPoint = false;
};

// The rules of every in-use component of the diagram, in list order, applied to Y, which
// holds a copy of the positive-sequence matrix built as `build` says. Nothing for the
// positive sequence or n <= 0.
void ApplySequenceRules(TCompSet& diagram, NetMatrixRef Y, const PositiveBuild& build, NetworkSequence sequence);
// The negative-sequence corrections and the zero-sequence rewrites.
void BuildSequenceNetworks(TCompSet& diagram, NetMatrixRef Y, const PositiveBuild& build);
void AddZeroSequenceConnections(TCompSet& diagram, NetMatrixRef Y, const PositiveBuild& build);

// --- what the rules share -----------------------------------------------------------------

// The entries of one component addressed by its pins: Y(p, q) is the entry in the row of
// the node of pin p and the column of the node of pin q. An entry is written only when
// both pins are connected and their nodes lie in 1..n.
class PinEntries {
 public:
  explicit PinEntries(MatProArgs& args);

  int Node(int pin) const;  // -1 for an unconnected pin
  // Every pin is connected (to a node or to ground).
  bool Connected(std::initializer_list<int> pins) const;
  // Every pin's node is an unknown (1..n).
  bool Valid(std::initializer_list<int> pins) const;

  TComplex Get(int p, int q) const;
  void Put(int p, int q, const TComplex& value);
  void Put(int p, int q, float value) { Put(p, q, TComplex{value, 0.0f}); }
  // The entry replaced by its conjugate: the opposite phase shift.
  void Conjugate(int p, int q);
  // Real part times kR, imaginary part times kX.
  void Scale(int p, int q, float kR, float kX);
  void ClearRow(int p);
  // A series branch y between the nodes of pins p and q, added to the entries there.
  void AddBranch(int p, int q, const TComplex& y);

 private:
  MatProArgs& args_;
};

// The positive network was built in an IEC 60909 mode (7, 8 or 9): only then do the
// feeders' voltage factor c and the machines' correction factor K enter the derived
// networks. The load-state calculations (open conductors, unsymmetrical loads) build in
// other modes and never get them, whatever the IEC button shows.
bool BuiltForIec(const MatProArgs& args);

// An earthing impedance R + jX; a negative resistance reads 0.
TComplex EarthingImpedance(float r, float x);

// The zero-sequence rule of an unearthed star (a load, a synchronous motor): no
// zero-sequence current flows. Its slot leaves the terminal's row and reads nothing of the
// terminal, Y(1, 2) := Y(2, 1) := Y(2, 3) := 0, so that its row gives a zero slot current.
void UnearthedStarZero(MatProArgs& args);

// The first in-use "Grounding Impedance" whose pin 1 lies at the drawing position (the
// neutral of a machine or terminating star is found by position, not by node); none when
// there is none.
CompHandle FindGroundingImpedance(const TCompSet& diagram, Point position);
// The same answers for every position, from one visit of the diagram: a pass over many
// machines and stars finds each neutral's impedance without scanning the diagram again.
// Valid while no component moves or changes its use.
class GroundingImpedanceIndex {
 public:
  explicit GroundingImpedanceIndex(const TCompSet& diagram);
  CompHandle At(Point position) const;

 private:
  std::vector<std::pair<Point, CompHandle>> byPosition_;  // sorted by position, first in list order
};
// The grounding impedance on the neutral (pin 3) of the rule's component: from the pass's
// index when it has one.
CompHandle NeutralGroundingImpedance(const MatProArgs& args);
// The first in-use "Ground current trafo" whose pin-2 node is the node; none when there is
// none.
CompHandle FindGroundCurrTrafo(const TCompSet& diagram, int node);
// Links a machine or terminating star with the grounding impedance on its neutral, both
// ways, and a ground current transformer on that impedance's node with the impedance.
// Without an impedance the neutral's own link is cleared.
void LinkNeutralEarthing(TComp& neutralOwner, CompHandle groundingImpedance);

}  // namespace netprot
