// The three-phase fault by superposition over the time grid of the fault on drawn networks
// with an asynchronous motor on every tenth bus (generated_network.h), the fault marker on
// the middle bus: the pre-fault solution, the machine model and 28 time points 10 ms apart,
// each with its rotor integration. The label says how many time points were run and what the message
// button said last.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "calc/superposition_faults.h"
#include "generated_network.h"
#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/faults.h"
#include "model/results/calculation_codes.h"
#include "solver/in_use_components.h"

namespace netprot::bench {
namespace {

void BM_ThreePhaseFaultWithMachines(benchmark::State& state) {
  GeneratedNetwork& net = DrawnNetwork(static_cast<int>(state.range(0)), {.motors = true, .markers = true});
  std::vector<TComp*> markers;
  ForEachInUse(net.diagram, [&](TComp& c) {
    if (c.GetName() == kShortCircuit) markers.push_back(&c);
  });
  for (std::size_t k = 0; k < markers.size(); ++k)
    if (k != markers.size() / 2) markers[k]->ChangeInUseState();
  net.diagram.SetApplOp(ApplOpCode::ThreePhaseFault);
  std::vector<float> times;
  SuperpositionProbe probe;
  for (int k = 0; k < 28; ++k) probe.times.push_back(0.01f * static_cast<float>(k));
  probe.timePoint = [&](int, float time, const FaultSequences&) { times.push_back(time); };
  bool solved = false;
  for (auto _ : state) {
    times.clear();
    solved = ThreePhaseFaultWithMachines(net.diagram, false, &probe).solved;
  }
  state.SetLabel(std::to_string(net.buses) + " buses, " + std::to_string(times.size()) + " time points" +
                 (solved ? "" : ", NOT SOLVED"));
  state.counters["peak_MB"] = PeakMemoryMB();
}

}  // namespace

BENCHMARK(BM_ThreePhaseFaultWithMachines)
    ->Arg(100)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

}  // namespace netprot::bench
