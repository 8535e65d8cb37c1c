/*
 * Turns a copy of the positive-sequence matrix into a negative- or zero-sequence one by letting
 * each in-use component's registered rule rewrite its own entries. ApplySequenceRules looks the
 * rule up by type name and hands it the matrix, the build settings, the solve context and an index
 * of grounding impedances. Rules reach the matrix by pin number through PinEntries, and find what
 * earths a neutral through NeutralGroundingImpedance. The remaining functions find earthing
 * components in the diagram and link them to the neutral's owner.
 */
#include "solver/sequence_rules.h"

#include <algorithm>
#include <map>
#include <string>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/impedances.h"
#include "model/kinds/measurement.h"
#include "solver/equation_blocks.h"
#include "solver/in_use_components.h"
#include "solver/network_procedures.h"
#include "solver/solve_context.h"

namespace netprot {

namespace {

const SequenceRuleRegistration* RulesOf(std::string_view typeName) {
  // Built once, on the first call. It holds pointers to the registrations, which must therefore
  // stay in place afterwards; if a type name is registered twice, emplace keeps the first. The
  // transparent std::less<> lets a string_view be looked up without building a string.
  static const std::map<std::string, const SequenceRuleRegistration*, std::less<>> byName = [] {
    std::map<std::string, const SequenceRuleRegistration*, std::less<>> rules;
    for (const SequenceRuleRegistration& rule : NetworkSequenceRules()) rules.emplace(rule.typeName, &rule);
    return rules;
  }();
  const auto found = byName.find(typeName);
  return found != byName.end() ? found->second : nullptr;
}

}  // namespace

void ApplySequenceRules(TCompSet& diagram, NetMatrixRef Y, const PositiveBuild& build, NetworkSequence sequence) {
  if (sequence == NetworkSequence::Positive || build.n <= 0) return;
  // The index and the context are built once for the whole pass and live only until it ends, so a
  // rule must not keep the pointers it gets in args.
  const GroundingImpedanceIndex groundings(diagram);
  const SolveContext context = SolveContextOf(diagram);
  ForEachInUse(diagram, [&](TComp& c) {
    const SequenceRuleRegistration* rules = RulesOf(c.GetName());
    if (rules == nullptr) return;
    const SequenceRule rule = sequence == NetworkSequence::Negative ? rules->negative : rules->zero;
    if (rule == nullptr) return;
    MatProArgs args{&c, Y, {}, build.n, build.frequency, build.solveMode, build.sequenceSelector};
    args.UseOperatingPoint = build.useOperatingPoint;
    args.groundings = &groundings;
    args.context = &context;
    rule(args);
  });
}

// Applies the negative-sequence rules only; the zero-sequence rules need the separate
// AddZeroSequenceConnections call.
void BuildSequenceNetworks(TCompSet& diagram, NetMatrixRef Y, const PositiveBuild& build) {
  ApplySequenceRules(diagram, Y, build, NetworkSequence::Negative);
}

void AddZeroSequenceConnections(TCompSet& diagram, NetMatrixRef Y, const PositiveBuild& build) {
  ApplySequenceRules(diagram, Y, build, NetworkSequence::Zero);
}

// ---------------------------------------------------------------------------------------

PinEntries::PinEntries(MatProArgs& args) : args_(args) {}

int PinEntries::Node(int pin) const { return PinNode(*args_.component, pin); }

// Weaker than Valid: with pins on nodes 3 and 0 (ground), Connected is true but Valid is false,
// since ground has no row in the matrix.
bool PinEntries::Connected(std::initializer_list<int> pins) const {
  for (int pin : pins)
    if (Node(pin) < 0) return false;
  return true;
}

bool PinEntries::Valid(std::initializer_list<int> pins) const {
  for (int pin : pins)
    if (!ValidNode(Node(pin), args_.n)) return false;
  return true;
}

TComplex PinEntries::Get(int p, int q) const { return GetAt(args_.Y, Node(p), Node(q), args_.n); }

void PinEntries::Put(int p, int q, const TComplex& value) { PutAt(args_.Y, Node(p), Node(q), args_.n, value); }

void PinEntries::Conjugate(int p, int q) {
  if (Valid({p, q})) Put(p, q, ComplexConj(Get(p, q)));
}

// Resistance and reactance parts scale separately: 2 + j6 with kR = 1.5 and kX = 3 becomes 3 +
// j18.
void PinEntries::Scale(int p, int q, float kR, float kX) {
  if (!Valid({p, q})) return;
  const TComplex v = Get(p, q);
  Put(p, q, TComplex{v.re * kR, v.im * kX});
}

void PinEntries::ClearRow(int p) { ClearRowAt(args_.Y, Node(p), args_.n); }

void PinEntries::AddBranch(int p, int q, const TComplex& y) {
  StampBranch(*args_.component, args_.Y, args_.n, Node(p), Node(q), y, TComplex{});
}

// ---------------------------------------------------------------------------------------

bool BuiltForIec(const MatProArgs& args) {
  return args.SolveMode == SolveModes::Iec60909 || args.SolveMode == SolveModes::Iec60909EquivalentFrequency ||
         args.SolveMode == SolveModes::Iec60909EarthFaults;
}

// The comparison is false for NaN too, so a NaN resistance also reads 0; the reactance passes
// through with its sign.
TComplex EarthingImpedance(float r, float x) { return {r >= 0.0f ? r : 0.0f, x}; }

void UnearthedStarZero(MatProArgs& args) {
  PinEntries y(args);
  // The slot carries no current and neither takes it from the terminal nor reads the
  // terminal's voltage: the component leaves the network exactly, not by a cancellation
  // that single precision cannot make beside large admittances at its terminal.
  y.Put(1, 2, 0.0f);
  // Y(2, 2) is left as it stands: with the rest of the slot's row cleared and no source, a nonzero
  // diagonal is what forces the slot current to 0.
  y.Put(2, 1, 0.0f);
  y.Put(2, 3, 0.0f);
}

CompHandle FindGroundingImpedance(const TCompSet& diagram, Point position) {
  CompHandle found = nullptr;
  ForEachInUse(diagram, [&](TComp& c) {
    // The visit runs on after a match, so the null test is what keeps the first impedance in list
    // order.
    if (found == nullptr && c.GetName() == kGroundingImpedance && c.GetNxy(1) == position) found = &c;
  });
  return found;
}

namespace {

// Orders by x, then by y: (3, 9) comes before (5, 1). The sort and the search must both use this
// same order.
bool PositionBefore(const Point& a, const Point& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; }

}  // namespace

GroundingImpedanceIndex::GroundingImpedanceIndex(const TCompSet& diagram) {
  ForEachInUse(diagram, [&](TComp& c) {
    if (c.GetName() == kGroundingImpedance) byPosition_.emplace_back(c.GetNxy(1), &c);
  });
  // The sort must be stable: impedances at one position keep their list order, so the search in At
  // lands on the same one that FindGroundingImpedance would return.
  std::stable_sort(byPosition_.begin(), byPosition_.end(),
                   [](const auto& a, const auto& b) { return PositionBefore(a.first, b.first); });
}

CompHandle GroundingImpedanceIndex::At(Point position) const {
  const auto at = std::lower_bound(byPosition_.begin(), byPosition_.end(), position,
                                   [](const auto& e, const Point& p) { return PositionBefore(e.first, p); });
  // The search yields the first entry not before the position, which may lie elsewhere, hence the
  // equality test.
  return at != byPosition_.end() && at->first == position ? at->second : nullptr;
}

CompHandle NeutralGroundingImpedance(const MatProArgs& args) {
  const TComp& c = *args.component;
  // Without an index, each call scans the whole diagram.
  if (args.groundings != nullptr) return args.groundings->At(c.GetNxy(3));
  return FindGroundingImpedance(*c.GetipSet(), c.GetNxy(3));
}

CompHandle FindGroundCurrTrafo(const TCompSet& diagram, int node) {
  CompHandle found = nullptr;
  ForEachInUse(diagram, [&](TComp& c) {
    if (found != nullptr || c.GetName() != kGroundCurrentTrafo) return;
    const NodeRead pin2 = c.GetNode(2);
    if (!pin2.missing && pin2.node == node) found = &c;
  });
  return found;
}

void LinkNeutralEarthing(TComp& neutralOwner, CompHandle groundingImpedance) {
  neutralOwner.PutipComp(groundingImpedance);
  if (groundingImpedance == nullptr) return;
  groundingImpedance->PutipComp(&neutralOwner);
  const NodeRead pin1 = groundingImpedance->GetNode(1);
  // Without a node on pin 1 no transformer can be matched, so only the two mutual links are made.
  if (pin1.missing) return;
  if (const CompHandle ct = FindGroundCurrTrafo(*neutralOwner.GetipSet(), pin1.node)) ct->PutipComp(groundingImpedance);
}

}  // namespace netprot
