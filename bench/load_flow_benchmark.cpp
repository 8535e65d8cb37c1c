// The operating-point calculations end to end on drawn networks (generated_network.h),
// each from the plain solution that marks the dead loads: the load flow (every bus's load
// at its set power, the generators at 4 MW and 20 kV) and the solution with given generator
// output voltages ("U="). On the 10,000-bus network the buses right of the last feeder
// column form a strip nine buses wide fed from one side, which collapses at full load: its
// load flow runs at half load as well. The peak resident memory is reported with each
// case; run one size alone for its own peak (--benchmark_filter=LoadFlow/10000).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "calc/load_flow.h"
#include "calc/set_voltage.h"
#include "generated_network.h"
#include "model/component/component.h"
#include "model/kinds/sources.h"
#include "solver/equation_args.h"
#include "solver/in_use_components.h"

namespace netprot::bench {
namespace {

GeneratedNetwork& WithGeneratorPower(int buses, float loadMultiplier = 1.0f) {
  GeneratedNetwork& net = DrawnNetwork(buses);
  net.diagram.Settings().loadMultiplier = loadMultiplier;
  ForEachInUse(net.diagram, [](TComp& c) {
    if (c.GetName() == kGenerator) c.PutPar(GeneratorPar::P, 4e6f);
  });
  return net;
}

// FNV-1a over the solution's bytes: equal labels, equal operating points to the bit.
std::string SolutionHash(const OperatingPointRun& run) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  const auto* p = reinterpret_cast<const unsigned char*>(run.solution.data());
  for (std::size_t i = 0; i < run.solution.size() * sizeof(TComplex); ++i) h = (h ^ p[i]) * 0x100000001b3ull;
  char text[24];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

void Label(benchmark::State& state, const GeneratedNetwork& net, const OperatingPointRun& run) {
  state.SetLabel(std::to_string(net.buses) + " buses, " + std::to_string(net.diagram.Calculation().unknowns) +
                 " unknowns, " + std::to_string(run.iterations) + " iterations" +
                 (run.Succeeded() ? "" : ", not converged") + ", solution " + SolutionHash(run));
  state.counters["peak_MB"] = PeakMemoryMB();
}

void RunLoadFlows(benchmark::State& state, float loadMultiplier) {
  GeneratedNetwork& net = WithGeneratorPower(static_cast<int>(state.range(0)), loadMultiplier);
  OperatingPointRun run;
  for (auto _ : state) run = RunLoadFlow(net.diagram, SolveModes::LoadFlow, OperatingPointStore::Skip);
  Label(state, net, run);
  state.counters["P_mismatch_W"] = run.largestActiveMismatch;
  net.diagram.Settings().loadMultiplier = 1.0f;
}

void BM_LoadFlow(benchmark::State& state) { RunLoadFlows(state, 1.0f); }
void BM_LoadFlowHalfLoad(benchmark::State& state) { RunLoadFlows(state, 0.5f); }

void BM_GivenOutputVoltages(benchmark::State& state) {
  GeneratedNetwork& net = WithGeneratorPower(static_cast<int>(state.range(0)));
  OperatingPointRun run;
  for (auto _ : state)
    run = SolveWithGivenVoltages(net.diagram, SolveModes::GivenOutputVoltages, OperatingPointStore::Skip);
  Label(state, net, run);
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (const int buses : {100, 500, 1000, 5000, 10000}) b->Arg(buses);
  b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_LoadFlow)->Apply(Sizes);
BENCHMARK(BM_LoadFlowHalfLoad)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GivenOutputVoltages)->Apply(Sizes);

}  // namespace netprot::bench
