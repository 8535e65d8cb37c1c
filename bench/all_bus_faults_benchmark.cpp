// "all types" by IEC 60909 at every bus of drawn meshed networks (generated_network.h):
// the networks built and factored once, the driving-point impedances of every bus solved
// in batches, the four fault kinds from them. The peak resident memory is reported with
// each case; run one size alone for its own peak (--benchmark_filter=/5000).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "calc/all_bus_faults.h"
#include "calc/calculation_scope.h"
#include "generated_network.h"
#include "model/calculation_codes.h"
#include "solver/equation_args.h"

namespace netprot::bench {
namespace {

void BM_AllTypesAtAllBuses(benchmark::State& state) {
  GeneratedNetwork& net = DrawnNetwork(static_cast<int>(state.range(0)));
  CalculationState& calculation = net.diagram.Calculation();
  net.diagram.SetApplOp(ApplOpCode::FaultAtAllBuses);
  calculation.faultMethod = FaultMethodCode::AllBusIec;
  calculation.faultsAtBuses = true;
  NumberNodes(net.diagram);
  using K = LocationFaultKind;
  const std::vector<K> kinds{K::ThreePhase, K::LineLine, K::LineEarth, K::LineLineEarth};
  for (auto _ : state) {
    if (!FaultsAtLocations(net.diagram, {kinds, SolveModes::Iec60909, false, {}})) state.SkipWithError("not solved");
  }
  state.SetLabel(std::to_string(net.buses) + " buses, " + std::to_string(calculation.unknowns) + " unknowns");
  state.counters["peak_MB"] = PeakMemoryMB();
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (const int buses : {100, 1000, 5000}) b->Arg(buses);
  b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_AllTypesAtAllBuses)->Apply(Sizes);

}  // namespace netprot::bench

BENCHMARK_MAIN();
