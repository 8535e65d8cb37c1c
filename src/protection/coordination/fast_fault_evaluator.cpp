/*
 * Calculates the two relays' currents for a fault at many positions on a line without factorising
 * the network for each one. The first evaluation on a line factorises with the fault at the middle
 * and keeps the line's entries as they were then; later positions correct the solution for the
 * entries that changed. The factorisation, its cached columns and the base stamps belong together,
 * so they are dropped together when the network or its numbering may have changed. Cases outside
 * the short method go to the full evaluation, which Finish also runs for the last place.
 */
#include <algorithm>
#include <set>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/measurement.h"
#include "model/relays/relay_names.h"
#include "protection/coordination/network_fault_evaluator.h"
#include "solver/equation_args.h"
#include "solver/measured_current.h"
#include "solver/network_solution.h"
#include "solver/solve_context.h"

namespace netprot {

namespace {

// The fault loop's unit injection at the fault node.
constexpr TComplex kFastTestInjection{1000.0f, 0.0f};
constexpr float kBasePosition = 0.5f;

using Cd = std::complex<double>;

Cd Wide(const TComplex& z) { return {z.re, z.im}; }
TComplex Narrow(const Cd& z) { return {static_cast<float>(z.real()), static_cast<float>(z.imag())}; }

// Solves the small dense system m x = r in place (partial pivoting); false when singular.
bool SolveSmall(std::vector<Cd>& m, std::vector<Cd>& r, std::size_t t) {
  for (std::size_t c = 0; c < t; ++c) {
    std::size_t pivot = c;
    for (std::size_t i = c + 1; i < t; ++i)
      if (std::abs(m[i * t + c]) > std::abs(m[pivot * t + c])) pivot = i;
    // The pivot is the largest entry left in the column, so an exact zero means the rest of the
    // column is zero. A merely tiny pivot is accepted.
    if (std::abs(m[pivot * t + c]) == 0.0) return false;
    if (pivot != c) {
      for (std::size_t j = 0; j < t; ++j) std::swap(m[c * t + j], m[pivot * t + j]);
      std::swap(r[c], r[pivot]);
    }
    for (std::size_t i = c + 1; i < t; ++i) {
      const Cd f = m[i * t + c] / m[c * t + c];
      if (f == 0.0) continue;
      for (std::size_t j = c; j < t; ++j) m[i * t + j] -= f * m[c * t + j];
      r[i] -= f * r[c];
    }
  }
  // Back substitution from the last unknown up. The test comes before the decrement, so the
  // unsigned index does not wrap: t = 3 gives 2, 1, 0.
  for (std::size_t c = t; c-- > 0;) {
    for (std::size_t j = c + 1; j < t; ++j) r[c] -= m[c * t + j] * r[j];
    r[c] /= m[c * t + c];
  }
  return true;
}

bool IsMeasuringTransformer(const TComp& c) { return IsCurrentTransformerName(c.GetName()); }

}  // namespace

bool FastNetworkFaultEvaluator::Prepare(std::span<const PathLine> path) {
  built_ = false;
  placed_ = false;
  columns_.clear();
  baseStamps_.clear();
  return NetworkFaultEvaluator::Prepare(path);
}

int FastNetworkFaultEvaluator::MarkerOnLineMiddle(const PathLine& line) {
  // The nodes are numbered anew: the factorised network no longer fits.
  built_ = false;
  columns_.clear();
  baseStamps_.clear();
  return NetworkFaultEvaluator::MarkerOnLineMiddle(line);
}

// Evaluate gets pin currents just for the components the two transformers list. A listed component
// that is itself a measuring transformer would depend on further currents, so that case is refused
// here and calculated in full.
bool FastNetworkFaultEvaluator::FastPossible() const {
  const CompHandle cts[] = {state_.coordinatedCT, state_.calculatedCT};
  if (!ThreePhase() || state_.faultMarker == nullptr || diagram_.Calculation().impedanceSumMode) return false;
  for (const CompHandle ct : cts) {
    if (ct == nullptr || ct->GetName() != kCurrentTransformer) return false;
    for (const ConCompEntry& e : ct->Results().GetConData().entries)
      if (e.comp != nullptr && IsMeasuringTransformer(*e.comp)) return false;
  }
  return true;
}

namespace {

// The stamp has the size of the whole network, so its rows and columns carry the network's node
// numbers and two stamps of a line can be compared entry by entry. The right-hand side is
// discarded.
NetMatrix StampOf(TComp& line, const SolveContext& context, int n, float frequency, bool useOperatingPoint) {
  NetMatrix stamp(n);
  std::vector<TComplex> b(static_cast<std::size_t>(n));
  MatProArgs args{&line, stamp, b, n, frequency, SolveModes::RepeatedFault, kPositiveSequence, useOperatingPoint};
  args.context = &context;
  line.GetMatPro()(args);
  return stamp;
}

}  // namespace

bool FastNetworkFaultEvaluator::Factorised() {
  // built_ says that a factorisation was tried, usable_ that it succeeded. A failed attempt is
  // therefore not repeated until something clears built_.
  if (built_) return usable_;
  built_ = true;
  columns_.clear();
  baseStamps_.clear();
  n_ = diagram_.Calculation().unknowns;
  usable_ = false;
  if (n_ <= 0) return false;
  NetMatrix y(n_);
  std::vector<TComplex> b(static_cast<std::size_t>(n_));
  BuildNetEquations(diagram_, y, b, n_, diagram_.Calculation().frequency, kPositiveSequence,
                    SolveModes::RepeatedFault, state_.oldInitialState);
  usable_ = lu_.Factor(y).Factorised();
  return usable_;
}

const std::vector<Cd>& FastNetworkFaultEvaluator::Column(int j) {
  auto found = columns_.find(j);
  if (found != columns_.end()) return found->second;
  std::vector<TComplex> e(static_cast<std::size_t>(n_));
  // Column j is the network's response to a unit injection at node j, that is column j of the
  // inverse of the factorised matrix. Nodes count from 1, vector entries from 0.
  e[static_cast<std::size_t>(j - 1)] = {1.0f, 0.0f};
  lu_.Solve(e);
  std::vector<Cd> column(e.size());
  std::transform(e.begin(), e.end(), column.begin(), Wide);
  return columns_.emplace(j, std::move(column)).first->second;
}

std::vector<Cd> FastNetworkFaultEvaluator::FaultColumn(const FaultPlace& place, int k) {
  // A copy, because the correction below changes z while the cached column must stay that of the
  // factorised network.
  std::vector<Cd> z = Column(k);
  if (place.node > 0 || place.line == nullptr) return z;
  const auto base = baseStamps_.find(place.line);
  if (base == baseStamps_.end()) return z;
  // The change of the line's entries since the network was factorised: Y = Y0 + P D P'.
  const NetMatrix now = StampOf(*place.line, SolveContextOf(diagram_), n_, diagram_.Calculation().frequency, state_.oldInitialState);
  struct Change {
    int row, column;
    Cd value;
  };
  std::vector<Change> changes;
  std::set<int> touched;
  for (int i = 1; i <= n_; ++i) {
    // The columns of both stamps are merged, so an entry held by just one of them counts as a
    // change too.
    std::set<int> columns;
    for (const NetMatrix::Entry& e : now.Row(i)) columns.insert(e.column);
    for (const NetMatrix::Entry& e : base->second.Row(i)) columns.insert(e.column);
    for (const int j : columns) {
      const Cd d = Wide(now.Get(i, j)) - Wide(base->second.Get(i, j));
      if (d == 0.0) continue;
      changes.push_back({i, j, d});
      touched.insert(i);
      touched.insert(j);
    }
  }
  if (changes.empty()) return z;
  // The set delivers the nodes in ascending order, which the binary search in indexOf relies on.
  // Nodes 3, 8 and 12 become the small system's indexes 0, 1 and 2.
  const std::vector<int> at(touched.begin(), touched.end());
  const std::size_t t = at.size();
  const auto indexOf = [&](int node) {
    return static_cast<std::size_t>(std::lower_bound(at.begin(), at.end(), node) - at.begin());
  };
  std::vector<Cd> d(t * t);
  for (const Change& c : changes) d[indexOf(c.row) * t + indexOf(c.column)] += c.value;
  // M = I + D G with G = P' Y0^-1 P; r = D P' z.
  std::vector<Cd> m(t * t), r(t);
  for (std::size_t i = 0; i < t; ++i) {
    m[i * t + i] = 1.0;
    for (std::size_t l = 0; l < t; ++l) {
      const Cd dil = d[i * t + l];
      if (dil == 0.0) continue;
      r[i] += dil * z[static_cast<std::size_t>(at[l] - 1)];
      for (std::size_t c = 0; c < t; ++c) m[i * t + c] += dil * Column(at[c])[static_cast<std::size_t>(at[l] - 1)];
    }
  }
  if (!SolveSmall(m, r, t)) return z;
  // r now holds the solution of M, and z less the touched nodes' columns times r is the column of
  // the changed network. With one node, base admittance 0.5 and a change of 0.5: z = 2, M = 1 +
  // 0.5 x 2 = 2, r = 1 / 2 = 0.5, and z becomes 2 - 2 x 0.5 = 1, the inverse of the new admittance
  // 1.
  for (std::size_t c = 0; c < t; ++c) {
    if (r[c] == 0.0) continue;
    const std::vector<Cd>& w = Column(at[c]);
    for (std::size_t i = 0; i < z.size(); ++i) z[i] -= w[i] * r[c];
  }
  return z;
}

PairCurrents FastNetworkFaultEvaluator::Evaluate(const FaultPlace& place) {
  const SearchFault handed(diagram_, state_);
  Place(place);
  last_ = place;
  placed_ = true;
  if (!FastPossible()) return FullEvaluation(place);
  // The network is factorised with the line where this first evaluation puts it.
  if (place.node == 0 && place.line != nullptr && built_ && !baseStamps_.contains(place.line)) built_ = false;
  // Factorised clears the old stamps, so the new one is added after it, and while the line still
  // stands at the base position: stamp and factorisation must describe the same network. The
  // wanted position goes back last, for FaultColumn to find the difference.
  if (!built_ && place.node == 0 && place.line != nullptr) {
    // Factorised with the fault in the line's middle: a position near an end would make
    // one section's admittance huge and the update from it inaccurate.
    SetFaultPosition(place.line, kBasePosition);
    Factorised();
    if (usable_)
      baseStamps_.emplace(place.line,
                          StampOf(*place.line, SolveContextOf(diagram_), n_, diagram_.Calculation().frequency, state_.oldInitialState));
    SetFaultPosition(place.line, place.position);
  }
  if (!Factorised()) return FullEvaluation(place);
  const int k = PinNode(*state_.faultMarker, 1);
  if (k < 1 || k > n_) return FullEvaluation(place);

  // The fault loop of the solution for this one marker: the driving-point voltage of a
  // test injection gives the fault current, which scales the injection's response on top
  // of the pre-fault voltages.
  const std::vector<Cd> z = FaultColumn(place, k);
  std::vector<TComplex> v(static_cast<std::size_t>(n_));
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = Narrow(z[i] * Wide(kFastTestInjection));
  const TComplex prefault = PrefaultVoltageAtFault(state_);
  const TComplex s{-prefault.re, -prefault.im};
  const TComplex zf = diagram_.Calculation().coordinationFaultImpedance;
  const TComplex uk = v[static_cast<std::size_t>(k - 1)];
  // Equals minus the pre-fault voltage over the sum of driving-point and fault impedance. With a
  // voltage of 100, impedances 4 and 1: uk = 4000, the current is -100 x 1000 / 5000 = -20 and f =
  // -0.02. The fault node then ends at 100 - 80 = 20, the drop of 20 across the fault impedance.
  const TComplex current =
      ComplexMul(s, ComplexDiv(kFastTestInjection, ComplexAdd(uk, ComplexMul(zf, kFastTestInjection))));
  // Stored before the transformers are read, since ActiveLineWalk builds the walk from this value.
  state_.faultCurrent = current;
  const TComplex f = ComplexDiv(current, kFastTestInjection);
  const SavedSolution& saved = diagram_.Calculation().savedSolutions[state_.oldInitialState ? 1 : 0];
  for (int i = 1; i <= n_; ++i) {
    const auto at = static_cast<std::size_t>(i - 1);
    // Unknowns beyond the saved solution start from zero. The fault node takes the voltage chosen
    // by the selector, the same one the fault current was calculated from.
    TComplex before{};
    if (static_cast<std::size_t>(i) <= saved.re.size() && static_cast<std::size_t>(i) <= saved.im.size())
      before = i == k ? prefault : TComplex{saved.re[at], saved.im[at]};
    v[at] = ComplexAdd(ComplexMul(f, v[at]), before);
  }

  // Only the components the two transformers measure get their pin currents.
  const float frequency = diagram_.Calculation().frequency;
  const SolveContext context = SolveContextOf(diagram_);
  const auto measured = [&](TComp* ct) {
    for (const ConCompEntry& e : ct->Results().GetConData().entries) {
      if (e.comp == nullptr) continue;
      ResProArgs args{e.comp, v, n_, frequency, 0, ResultKinds::PinCurrents, &context};
      e.comp->GetResPro()(args);
    }
    return Abs(MeasuredCurrent(*ct, ActiveLineWalk(state_)));
  };
  const float coordinated = measured(state_.coordinatedCT);
  const float calculated = measured(state_.calculatedCT);
  return {coordinated, calculated};
}

// When the short method is not possible, Evaluate has already made the full calculation, so it is
// not repeated here.
void FastNetworkFaultEvaluator::Finish() {
  // The diagram shows the full calculation of the last place.
  if (placed_ && FastPossible()) FullEvaluation(last_);
  placed_ = false;
  NetworkFaultEvaluator::Finish();
}

}  // namespace netprot
