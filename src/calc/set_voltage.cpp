/*
 * Solves a network so that its generators reach their set voltages, by superposition on one
 * factored matrix. A base solution gives each generator's output voltage with its source as set;
 * unit injections give how strongly each source moves each output; a small dense system then
 * yields the source corrections, and a last substitution gives the final solution. The steps pass
 * their data through members, so they must run in the order used by SolveWithGivenVoltages.
 * Feeders sharing a node are also linked here.
 */
#include "calc/set_voltage.h"

#include <algorithm>

#include "calc/calculation_scope.h"
#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/loads.h"
#include "model/kinds/sources.h"
#include "solver/equation_args.h"
#include "solver/equation_blocks.h"
#include "solver/in_use_components.h"
#include "solver/lu.h"
#include "solver/matrix_buffers.h"

namespace netprot {

namespace {

constexpr TComplex kUnit{1.0f, 0.0f};

std::vector<CompHandle> CollectInUse(const TCompSet& diagram, std::string_view typeName) {
  std::vector<CompHandle> found;
  ForEachInUse(diagram, [&](TComp& c) {
    if (c.GetName() == typeName) found.push_back(&c);
  });
  return found;
}

}  // namespace

std::vector<CompHandle> CollectFeeders(const TCompSet& diagram) { return CollectInUse(diagram, kFeeder); }

// Links each feeder to the nearest earlier one on the same node of pin 1, which makes a chain:
// with A, B and C on one node, B points to A, C to B, and A to nothing. The first loop clears old
// links, since a feeder without a match is not written again.
void MarkParallelFeeders(std::span<const CompHandle> feeders) {
  for (CompHandle feeder : feeders) feeder->PutParal(nullptr);
  for (std::size_t i = 0; i < feeders.size(); ++i) {
    const int node = PinNode(*feeders[i], 1);
    for (std::size_t k = i + 1; k < feeders.size(); ++k) {
      if (PinNode(*feeders[k], 1) != node) continue;
      feeders[k]->PutParal(feeders[i]);
      break;
    }
  }
}

// ---------------------------------------------------------------------------------------

TSetVoltage::TSetVoltage(TCompSet& diagram, bool& hasGenerators, CalculationProgress& progress)
    : diagram_(diagram), progress_(progress) {
  // Numbering comes first because the count of unknowns read below depends on it.
  NumberNodes(diagram_, progress_);
  const CalculationState& state = diagram_.Calculation();
  n_ = state.unknowns;
  if (n_ > 0) base_.assign(static_cast<std::size_t>(n_), TComplex{});
  frequency_ = state.frequency;

  const std::array<int, 4> counts = diagram_.CountGivenComponents(kGenerator, kCurrentDrain, kFeeder, kLoad);
  nG_ = counts[0];
  drainCount_ = counts[1];
  feederCount_ = counts[2];
  loadCount_ = counts[3];

  if (feederCount_ > 0) {
    feeders_ = CollectFeeders(diagram_);
    MarkParallelFeeders(feeders_);
  }
  hasGenerators = nG_ > 0;
  // Without generators the vectors below stay empty and nG_ is not positive, so the later
  // generator loops run zero times.
  if (nG_ <= 0) return;
  const auto g = static_cast<std::size_t>(nG_);
  sourceValues_.assign(g, TComplex{});
  baseOutput_.assign(g, TComplex{});
  corrected_.assign(g, TComplex{});
  tie_.assign(g, 0);
  S_.assign(g * g, TComplex{});
  SI_.assign(g * g, TComplex{});
  // Later loops run over 1..nG_ and index this list directly, so it must hold as many generators
  // as were counted above.
  generators_ = CollectInUse(diagram_, kGenerator);
}

// Reads element (i, j), counted from 1, of a matrix stored row by row: with cols = 3, element (2,
// 1) is entry 3. An index outside the matrix reads as 0.
TComplex TSetVoltage::At(const std::vector<TComplex>& m, int i, int j, int cols) {
  const std::size_t k = ElementIndex(i) * static_cast<std::size_t>(cols) + ElementIndex(j);
  return i >= 1 && j >= 1 && j <= cols && k < m.size() ? m[k] : TComplex{};
}

// Same layout as At; a write outside the matrix is dropped.
void TSetVoltage::Put(std::vector<TComplex>& m, int i, int j, int cols, const TComplex& value) {
  const std::size_t k = ElementIndex(i) * static_cast<std::size_t>(cols) + ElementIndex(j);
  if (i >= 1 && j >= 1 && j <= cols && k < m.size()) m[k] = value;
}

int TSetVoltage::Tie(int g) const { return g >= 1 && g <= nG_ ? tie_[ElementIndex(g)] : 0; }
TComplex TSetVoltage::S(int k, int i) const { return At(S_, k, i, nG_); }
TComplex TSetVoltage::CorrectedSource(int g) const {
  return g >= 1 && g <= nG_ ? corrected_[ElementIndex(g)] : TComplex{};
}

bool TSetVoltage::FactorLoadFlowMatrix(std::uint8_t solveMode) {
  if (n_ < 1) return false;
  system_ = AllocNetMatrices(n_);
  BuildNetEquations(diagram_, system_.Y, system_.b, n_, frequency_, kPositiveSequence, solveMode, false);
  // Substitute overwrites system_.b, so the sources as built are kept here for the base and the
  // final solution.
  rhs_ = system_.b;
  work_.assign(static_cast<std::size_t>(n_), TComplex{});
  // A matrix with a (near) zero row is left unfactored and solves nothing.
  return system_.Factor().Factorised();
}

// Solves in place by way of system_.b, which holds the last solution afterwards. A vector of
// another length is left as it was.
void TSetVoltage::Substitute(std::span<TComplex> x) {
  if (system_.b.size() != x.size()) return;
  std::copy(x.begin(), x.end(), system_.b.begin());
  system_.Substitute();
  std::copy(system_.b.begin(), system_.b.end(), x.begin());
}

void TSetVoltage::BaseSolution() {
  base_ = rhs_;
  Substitute(base_);
  for (int g = 1; g <= nG_; ++g) {
    const TComp& generator = *generators_[ElementIndex(g)];
    // The set value is read from the right-hand side at pin 2, the reached output from the
    // solution at pin 1. Their difference is the gap that the corrections close.
    sourceValues_[ElementIndex(g)] = NodeVoltage(generator, rhs_, 2, n_);
    baseOutput_[ElementIndex(g)] = NodeVoltage(generator, base_, 1, n_);
  }
}

// Leaves the response of the whole network in work_, where Response reads it until the next
// injection replaces it.
void TSetVoltage::InjectUnit(const TComp& component) {
  std::fill(work_.begin(), work_.end(), TComplex{});
  PutNodeValue(component, work_, 2, kUnit, n_);
  Substitute(work_);
}

TComplex TSetVoltage::Response(const TComp& component, int pin) const { return NodeVoltage(component, work_, pin, n_); }

// Turns a node number into an index from 0: node 5 gives 4. A missing pin, node 0 or a node beyond
// n_ gives -1.
int TSetVoltage::UnknownAt(const TComp& component, int pin) const {
  const NodeRead read = component.GetNode(pin);
  return read.missing || read.node <= 0 || read.node > n_ ? -1 : read.node - 1;
}

// Takes just the needed entries of the inverse from the stored factors, in place of one full
// substitution per source. False leaves out untouched, and the caller then injects source by
// source.
bool TSetVoltage::UnitResponses(std::span<const std::int32_t> columns, std::span<const std::int32_t> rows,
                                std::vector<TComplex>& out) const {
  const SparseLU& factors = system_.Factors();
  if (!factors.Factorised() || factors.Size() != n_) return false;
  out.assign(columns.size() * rows.size(), TComplex{});
  factors.InverseEntries(columns, rows, out);
  return true;
}

// S(k, i) is the voltage at the output of generator k for a unit value at the source of generator
// i. Both ways of filling S_ must give this layout, rows for outputs and columns for sources.
void TSetVoltage::GeneratorVoltageSensitivities() {
  std::vector<std::int32_t> sources, outputs;
  for (const CompHandle g : generators_) {
    sources.push_back(UnknownAt(*g, 2));
    outputs.push_back(UnknownAt(*g, 1));
  }
  std::vector<TComplex> responses;
  if (UnitResponses(sources, outputs, responses)) {
    S_ = std::move(responses);
    return;
  }
  for (int i = 1; i <= nG_; ++i) {
    InjectUnit(*generators_[ElementIndex(i)]);
    for (int k = 1; k <= nG_; ++k) Put(S_, k, i, nG_, Response(*generators_[ElementIndex(k)], 1));
  }
}

// Two generators count as tied when a unit at source j moves output b as much as its own output,
// within 0.001. The lowest such b is taken, so with 1, 2 and 3 on one bus both 2 and 3 are tied to
// 1.
void TSetVoltage::FindTiedGenerators() {
  std::fill(tie_.begin(), tie_.end(), 0);
  for (int j = 2; j <= nG_; ++j) {
    const TComplex own = S(j, j);
    // A generator that hardly moves its own output would match others by its smallness alone. The
    // negated test skips a NaN as well.
    if (!(ComplexAbs(own) > 0.001)) continue;
    for (int b = 1; b < j; ++b) {
      if (ComplexAbs(ComplexSub(own, S(b, j))) < 0.001) {
        tie_[ElementIndex(j)] = b;
        break;
      }
    }
  }
}

// Sets up one equation per generator for the change d of its source value, solves them together,
// and adds d to the source value. Solving together matters because each source also moves the
// outputs of the others.
void TSetVoltage::SolveEmfCorrections() {
  if (nG_ < 1) return;
  const auto g = static_cast<std::size_t>(nG_);
  std::vector<TComplex> a(g * g, TComplex{});
  std::vector<TComplex> scale(g, TComplex{});
  std::vector<TComplex> d(g, TComplex{});
  std::vector<std::int32_t> pivots(g, 0);
  for (int i = 1; i <= nG_; ++i) {
    const TComplex set = sourceValues_[ElementIndex(i)];
    const int t = i >= 2 ? Tie(i) : 0;
    if (ComplexAbs(set) < 0.1 || ComplexAbs(S(i, i)) <= 0.001) {
      // The generator keeps its source value.
      Put(a, i, i, nG_, kUnit);
    } else if (t >= 1 && t <= nG_) {
      // Two generators on one bus end with equal source values.
      Put(a, i, i, nG_, kUnit);
      // The row reads d_i - d_t = source_t - source_i. With source_t = 10.0 and source_i = 10.5
      // the right side is -0.5; if d_t = 0.2, then d_i = -0.3 and both end at 10.2. Two full rows
      // for one bus would be nearly equal and make the system singular.
      Put(a, i, t, nG_, TComplex{-1.0f, 0.0f});
      d[ElementIndex(i)] = ComplexSub(sourceValues_[ElementIndex(t)], set);
    } else {
      // The change of V_i by all corrections closes the gap to its set value.
      for (int j = 1; j <= nG_; ++j) Put(a, i, j, nG_, S(i, j));
      // For a single generator with S = 0.8, a set value of 10 and a base output of 9.6, d is 0.4
      // / 0.8 = 0.5, so its source rises to 10.5.
      d[ElementIndex(i)] = ComplexSub(set, baseOutput_[ElementIndex(i)]);
    }
  }
  // The factors replace a, and the substitution turns d from gaps into corrections, so neither
  // holds its earlier contents below.
  ComplexLU(a, scale, nG_, pivots);
  ComplexLUSubstitute(a, nG_, pivots, d);
  for (int i = 1; i <= nG_; ++i)
    corrected_[ElementIndex(i)] = ComplexAdd(d[ElementIndex(i)], sourceValues_[ElementIndex(i)]);
}

void TSetVoltage::Distribute(std::span<const TComplex> solution) {
  solution_.assign(solution.begin(), solution.end());
  DistributeResults(diagram_, n_, solution_, frequency_);
}

// Starts again from the original right-hand side and replaces just the generator source values, so
// other sources keep their part. Without generators this repeats the base solution.
void TSetVoltage::ApplyEmfCorrections() {
  std::vector<TComplex> x = rhs_;
  for (int i = 1; i <= nG_; ++i) PutNodeValue(*generators_[ElementIndex(i)], x, 2, corrected_[ElementIndex(i)], n_);
  Substitute(x);
  Distribute(x);
}

// ---------------------------------------------------------------------------------------

void StoreOperatingPoint(TCompSet& diagram, std::uint8_t solveMode, std::span<const TComplex> solution) {
  diagram.Calculation().OperatingPointMode = solveMode;
  SaveSolution(diagram, 1, solution, static_cast<int>(solution.size()));
  StoreVarNM(diagram);
  diagram.SavePrefaultVoltages("pref");
}

OperatingPointRun SolveWithGivenVoltages(TCompSet& diagram, std::uint8_t solveMode, OperatingPointStore store,
                                         CalculationProgress& progress) {
  OperatingPointRun run;
  bool hasGenerators = false;
  TSetVoltage setVoltage(diagram, hasGenerators, progress);
  run.started = true;
  // The method is direct, with no iteration that could fail to converge. Both flags stay true on a
  // singular matrix, so factorised is the one that tells whether there is a solution.
  run.converged = true;
  const ProtectionArraysScope arrays(diagram);
  // Without generators the base solution is the plain solution of the mode.
  run.factorised = setVoltage.FactorLoadFlowMatrix(solveMode);
  if (!run.factorised) {
    diagram.Calculation().messages.emplace_back(kCoeffMatrixError);
    return run;
  }
  // Each step needs the one before it: tied generators are found from the sensitivities, and the
  // corrections use the base outputs, the sensitivities and the ties.
  setVoltage.BaseSolution();
  setVoltage.GeneratorVoltageSensitivities();
  setVoltage.FindTiedGenerators();
  setVoltage.SolveEmfCorrections();
  setVoltage.ApplyEmfCorrections();
  const std::span<const TComplex> solution = setVoltage.Solution();
  // Copied because the span refers to setVoltage, which ends with this function.
  run.solution.assign(solution.begin(), solution.end());
  if (store == OperatingPointStore::Keep) StoreOperatingPoint(diagram, solveMode, run.solution);
  return run;
}

}  // namespace netprot
