// Our sparse LU of the network matrix against SuiteSparse KLU (complex double) on the
// matrices of the drawn networks of 100, 1,000 and 10,000 buses (generated_network.h),
// in one run:
//  - Factor: ordering and factorising from scratch (ours: AMD, then our factors; KLU:
//    klu_analyze, then klu_z_factor);
//  - Numeric: new values in a known pattern (ours: Refactor, which searches the pivots
//    again; KLU: klu_z_factor with its symbolic analysis kept);
//  - Solve: one right-hand side.
// Before timing, the two solutions are compared (relative to the largest unknown) and the
// entries of the factors reported.

#include <benchmark/benchmark.h>
#include <klu.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "generated_network.h"
#include "solver/network_solution.h"
#include "solver/wires_nodes.h"

namespace netprot::bench {
namespace {

// Holds one network matrix in two forms and times our solver and KLU on them, step against step.
// Cached builds both forms once per size and returns the same object afterwards, so our benchmarks
// share one system and its factors, while the solves work on copies of the right-hand side. Klu
// owns the other solver's analysis and factors for as long as one benchmark or pass needs them.
// Only BM_OurFactor runs Compare, ahead of its timed loop, so the check of the two solutions shows
// in its label.
struct Matrices {
  TNetSystem system;
  // The same matrix by columns for KLU, values as interleaved complex doubles.
  std::vector<int> columnStart;
  std::vector<int> row;
  std::vector<double> value;
  std::vector<double> rhs;
};

Matrices& Cached(int buses) {
  static std::map<int, std::unique_ptr<Matrices>> made;
  // A size asked for the first time gets a null entry here, which is then filled; a later call
  // returns at once.
  std::unique_ptr<Matrices>& m = made[buses];
  if (m) return *m;
  m = std::make_unique<Matrices>();
  GeneratedNetwork& net = DrawnNetwork(buses);
  BuildNodes(net.diagram);
  const int n = net.diagram.Calculation().unknowns;
  m->system = AllocNetMatrices(n);
  BuildNetEquations(net.diagram, m->system.Y, m->system.b, n, 50.0f, kPositiveSequence, SolveModes::Plain, false);
  const NetMatrix& y = m->system.Y;
  // One slot more than there are columns. Our columns count from 1, so the entries of column c are
  // counted in slot c, one past its zero-based place, and slot 0 stays 0.
  m->columnStart.assign(static_cast<std::size_t>(n) + 1, 0);
  for (int i = 1; i <= n; ++i)
    for (const NetMatrix::Entry& e : y.Row(i)) ++m->columnStart[static_cast<std::size_t>(e.column)];
  // The running sum turns counts into starts: three columns with 2, 1 and 3 entries give 0, 2, 1,
  // 3 and then 0, 2, 3, 6, where the last is the number of entries.
  for (int j = 0; j < n; ++j)
    m->columnStart[static_cast<std::size_t>(j) + 1] += m->columnStart[static_cast<std::size_t>(j)];
  m->row.assign(y.NonZeros(), 0);
  m->value.assign(2 * y.NonZeros(), 0.0);
  // The next free place in each column, kept apart because columnStart must stay as it is for KLU.
  std::vector<int> next(m->columnStart.begin(), m->columnStart.end() - 1);
  // Going through the rows upwards leaves the row indices within each column ascending.
  for (int i = 1; i <= n; ++i)
    for (const NetMatrix::Entry& e : y.Row(i)) {
      // In the example above, the first entry met in column 2 takes place 2, so its value goes to
      // doubles 4 and 5.
      const int p = next[static_cast<std::size_t>(e.column - 1)]++;
      m->row[static_cast<std::size_t>(p)] = i - 1;
      m->value[2 * static_cast<std::size_t>(p)] = e.value.re;
      m->value[2 * static_cast<std::size_t>(p) + 1] = e.value.im;
    }
  for (const TComplex& v : m->system.b) {
    m->rhs.push_back(v.re);
    m->rhs.push_back(v.im);
  }
  return *m;
}

int Size(const Matrices& m) { return m.system.n; }

// Not copyable, because two owners would free the same KLU objects twice.
struct Klu {
  klu_common common{};
  klu_symbolic* symbolic = nullptr;
  klu_numeric* numeric = nullptr;
  Klu() { klu_defaults(&common); }
  ~Klu() { Release(); }
  Klu(const Klu&) = delete;
  Klu& operator=(const Klu&) = delete;
  // The factors are complex and need the klu_z_ call, while the analysis holds only the pattern
  // and has one call for both kinds. KLU sets the freed pointers to null.
  void Release() {
    if (numeric != nullptr) klu_z_free_numeric(&numeric, &common);
    if (symbolic != nullptr) klu_free_symbolic(&symbolic, &common);
  }
  // Call it on a fresh Klu: both pointers are assigned without releasing earlier objects. If only
  // the factorising fails, the analysis is still freed by the destructor.
  bool Factor(Matrices& m) {
    symbolic = klu_analyze(Size(m), m.columnStart.data(), m.row.data(), &common);
    if (symbolic == nullptr) return false;
    numeric = klu_z_factor(m.columnStart.data(), m.row.data(), m.value.data(), symbolic, &common);
    return numeric != nullptr;
  }
};

// Our solution against KLU's, and the factors' entries of both.
std::string Compare(Matrices& m) {
  // A failure is returned as text and so ends up in the benchmark's label, without stopping the
  // run.
  if (!m.system.Factor().Factorised()) return "ours singular";
  std::vector<TComplex> ours = m.system.b;
  m.system.SubstituteMany(ours, 1);
  Klu klu;
  if (!klu.Factor(m)) return "KLU failed";
  // klu_z_solve writes the solution over the right-hand side, so it gets a copy.
  std::vector<double> theirs = m.rhs;
  klu_z_solve(klu.symbolic, klu.numeric, Size(m), 1, theirs.data(), &klu.common);
  double largest = 0.0, worst = 0.0;
  for (int i = 0; i < Size(m); ++i) {
    const std::complex<double> t(theirs[2 * static_cast<std::size_t>(i)], theirs[2 * static_cast<std::size_t>(i) + 1]);
    largest = std::max(largest, std::abs(t));
    worst = std::max(
        worst,
        std::abs(std::complex<double>(ours[static_cast<std::size_t>(i)].re, ours[static_cast<std::size_t>(i)].im) - t));
  }
  // The difference is relative to KLU's largest unknown: a worst deviation of 0.002 with a largest
  // of 4 gives 0.000500. Six decimals are printed, so ratios below about 5e-7 read as zero.
  return std::to_string(Size(m)) + " unknowns, " + std::to_string(m.system.Y.NonZeros()) + " entries; factors: ours " +
         std::to_string(m.system.Factors().FactorEntries()) + ", KLU " +
         std::to_string(klu.numeric->lnz + klu.numeric->unz) + "; solutions differ by " +
         std::to_string(worst / largest);
}

void BM_OurFactor(benchmark::State& state) {
  Matrices& m = Cached(static_cast<int>(state.range(0)));
  state.SetLabel(Compare(m));
  for (auto _ : state) benchmark::DoNotOptimize(m.system.Factor().singularCount);
}

void BM_KluFactor(benchmark::State& state) {
  Matrices& m = Cached(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Built and destroyed in each pass, so freeing KLU's objects is timed along with the analysis
    // and factorising.
    Klu klu;
    if (!klu.Factor(m)) state.SkipWithError("KLU failed");
  }
}

void BM_OurNumeric(benchmark::State& state) {
  Matrices& m = Cached(static_cast<int>(state.range(0)));
  // Gives Refactor its order before the timing starts.
  m.system.Factor();
  for (auto _ : state) benchmark::DoNotOptimize(m.system.Refactor().singularCount);
}

void BM_KluNumeric(benchmark::State& state) {
  Matrices& m = Cached(static_cast<int>(state.range(0)));
  Klu klu;
  klu.symbolic = klu_analyze(Size(m), m.columnStart.data(), m.row.data(), &klu.common);
  for (auto _ : state) {
    // Kept in a local and freed in the same pass; klu.numeric stays null, so the destructor frees
    // only the analysis.
    klu_numeric* numeric = klu_z_factor(m.columnStart.data(), m.row.data(), m.value.data(), klu.symbolic, &klu.common);
    if (numeric == nullptr) state.SkipWithError("KLU failed");
    klu_z_free_numeric(&numeric, &klu.common);
  }
}

void BM_OurSolve(benchmark::State& state) {
  Matrices& m = Cached(static_cast<int>(state.range(0)));
  m.system.Factor();
  std::vector<TComplex> b;
  for (auto _ : state) {
    // Both solve benchmarks refill b from the kept right-hand side inside the loop, so each time
    // includes one such copy.
    b = m.system.b;
    m.system.SubstituteMany(b, 1);
    benchmark::DoNotOptimize(b.data());
  }
}

void BM_KluSolve(benchmark::State& state) {
  Matrices& m = Cached(static_cast<int>(state.range(0)));
  Klu klu;
  klu.Factor(m);
  std::vector<double> b;
  for (auto _ : state) {
    b = m.rhs;
    klu_z_solve(klu.symbolic, klu.numeric, Size(m), 1, b.data(), &klu.common);
    benchmark::DoNotOptimize(b.data());
  }
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int buses : {100, 1000, 10000}) b->Arg(buses);
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_OurFactor)->Apply(Sizes);
BENCHMARK(BM_KluFactor)->Apply(Sizes);
BENCHMARK(BM_OurNumeric)->Apply(Sizes);
BENCHMARK(BM_KluNumeric)->Apply(Sizes);
BENCHMARK(BM_OurSolve)->Apply(Sizes);
BENCHMARK(BM_KluSolve)->Apply(Sizes);

}  // namespace
}  // namespace netprot::bench
