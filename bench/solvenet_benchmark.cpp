// SolveNet end to end on drawn networks of 100, 1,000 and 10,000 buses (generated_network.h),
// node numbering included, and its phases one by one with the solver's own routines:
// numbering the nodes, building Y v = b from the equation procedures, factorising (fresh
// and with the order of the last factorisation), substituting and handing out the results.
// The peak resident memory of the process is reported with each case; run one size alone
// for its own peak (--benchmark_filter=/10000).

#include <benchmark/benchmark.h>

#include <string>

#include "generated_network.h"
#include "solver/network_solution.h"
#include "solver/wires_nodes.h"

namespace netprot::bench {
namespace {

// Times a whole solve and then each of its phases alone, where a phase benchmark prepares outside
// its timed loop whatever the earlier phases would have left. Numbered gives a diagram with
// counted unknowns, Built turns it into a filled Y and b, and the later cases go on from there
// through Factor and Substitute. The unknowns count in the diagram's calculation state ties them
// together: zero is taken as "not numbered yet", and a nonzero count skips BuildNodes.
GeneratedNetwork& Numbered(int buses) {
  GeneratedNetwork& net = DrawnNetwork(buses);
  if (net.diagram.Calculation().unknowns == 0) BuildNodes(net.diagram);
  return net;
}

// Pass a system only once it has been factorised, since the size of its factors is read here; with
// null the label stops at the unknowns.
void Label(benchmark::State& state, const GeneratedNetwork& net, const TNetSystem* system = nullptr) {
  std::string label =
      std::to_string(net.buses) + " buses, " + std::to_string(net.diagram.Calculation().unknowns) + " unknowns";
  if (system != nullptr) {
    label += ", " + std::to_string(system->Y.NonZeros()) + " entries, " +
             std::to_string(system->Factors().FactorEntries()) + " in the factors";
  }
  state.SetLabel(label);
  state.counters["peak_MB"] = PeakMemoryMB();
}

// Needs a diagram with numbered nodes: the unknowns count sizes the matrices and is also handed to
// the equation building.
TNetSystem Built(GeneratedNetwork& net) {
  const int n = net.diagram.Calculation().unknowns;
  TNetSystem system = AllocNetMatrices(n);
  BuildNetEquations(net.diagram, system.Y, system.b, n, 50.0f, kPositiveSequence, SolveModes::Plain, false);
  return system;
}

void BM_SolveNet(benchmark::State& state) {
  GeneratedNetwork& net = DrawnNetwork(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const SolveNetResult result = SolveNet(net.diagram, false, SolveModes::Plain);
    // A solve that ends with warnings counts as a failure too, so its time is not reported as a
    // good one.
    if (!result.solved || !result.warnings.empty()) state.SkipWithError("not solved cleanly");
    benchmark::DoNotOptimize(result.solved);
  }
  Label(state, net);
}

void BM_BuildNodes(benchmark::State& state) {
  GeneratedNetwork& net = DrawnNetwork(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(BuildNodes(net.diagram).unknowns);
  Label(state, net);
}

void BM_Build(benchmark::State& state) {
  GeneratedNetwork& net = Numbered(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Made anew in each pass, so the time covers allocating and freeing the matrices as well as
    // filling them.
    TNetSystem system = Built(net);
    benchmark::DoNotOptimize(system.b.data());
  }
  Label(state, net);
}

void BM_Factor(benchmark::State& state) {
  GeneratedNetwork& net = Numbered(static_cast<int>(state.range(0)));
  TNetSystem system = Built(net);
  for (auto _ : state) {
    const LUResult lu = system.Factor();
    // A factorisation that got through only by replacing pivots is rejected as well.
    if (!lu.Factorised() || lu.replacedPivots != 0) state.SkipWithError("singular");
  }
  Label(state, net, &system);
}

void BM_Refactor(benchmark::State& state) {
  GeneratedNetwork& net = Numbered(static_cast<int>(state.range(0)));
  TNetSystem system = Built(net);
  // Untimed; it leaves the order that Refactor uses again.
  system.Factor();
  for (auto _ : state) benchmark::DoNotOptimize(system.Refactor().singularCount);
  Label(state, net, &system);
}

void BM_Substitute(benchmark::State& state) {
  GeneratedNetwork& net = Numbered(static_cast<int>(state.range(0)));
  TNetSystem system = Built(net);
  // Substitute overwrites b with the solution, so each pass puts this copy back first; otherwise
  // the second pass would solve for the first one's answer. The copying is part of the time.
  const std::vector<TComplex> rhs = system.b;
  if (!system.Factor().Factorised()) state.SkipWithError("singular");
  for (auto _ : state) {
    system.b = rhs;
    system.Substitute();
    benchmark::DoNotOptimize(system.b.data());
  }
  Label(state, net, &system);
}

void BM_Results(benchmark::State& state) {
  GeneratedNetwork& net = Numbered(static_cast<int>(state.range(0)));
  TNetSystem system = Built(net);
  if (!system.Factor().Factorised()) state.SkipWithError("singular");
  // From here b holds the solution, which is what DistributeResults hands out.
  system.Substitute();
  for (auto _ : state) DistributeResults(net.diagram, system.n, system.b, 50.0f);
  Label(state, net);
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int buses : {100, 1000, 10000}) b->Arg(buses);
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_SolveNet)->Apply(Sizes);
BENCHMARK(BM_BuildNodes)->Apply(Sizes);
BENCHMARK(BM_Build)->Apply(Sizes);
BENCHMARK(BM_Factor)->Apply(Sizes);
BENCHMARK(BM_Refactor)->Apply(Sizes);
BENCHMARK(BM_Substitute)->Apply(Sizes);
BENCHMARK(BM_Results)->Apply(Sizes);

}  // namespace
}  // namespace netprot::bench
