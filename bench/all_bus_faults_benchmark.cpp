// "all types" by IEC 60909 at every bus of drawn meshed networks with transformers,
// generators, motors and loads (generated_network.h): the networks built and factored once,
// the driving-point impedances of every bus solved in batches, the four fault kinds from
// them. Beside it, the straightforward way: a fault marker on every bus and the one-marker
// drivers of the four kinds run at each in turn, every run building and factoring its
// networks afresh. The peak resident memory is reported with each case; run one size alone
// for its own peak (--benchmark_filter=/5000).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "calc/all_bus_faults.h"
#include "calc/calculation_scope.h"
#include "calc/iec_faults.h"
#include "calc/location_faults.h"
#include "calc/sequence_networks.h"
#include "generated_network.h"
#include "model/component/component.h"
#include "model/kinds/faults.h"
#include "model/results/calculation_codes.h"
#include "solver/equation_args.h"
#include "solver/in_use_components.h"
#include "solver/sparse_lu.h"

namespace netprot::bench {
namespace {

// The driving-point impedances of every node from the reached parts of the factors against
// those of full unit columns: the largest difference relative to the value.
double LargestDifferenceOfTheTwoPaths(TCompSet& diagram) {
  SequenceNetworks networks =
      BuildSequenceSystem(diagram, {SolveModes::Iec60909, kPositiveSequence, false, true, true});
  std::vector<int> nodes;
  for (int k = 1; k <= networks.n(); ++k) nodes.push_back(k);
  const std::vector<LocationImpedances> reached = DrivingPointImpedancesAt(std::as_const(networks), nodes);
  const std::vector<LocationImpedances> columns = DrivingPointImpedancesAt(networks, nodes, 64);
  double largest = 0.0;
  for (std::size_t j = 0; j < nodes.size(); ++j)
    for (const auto field : {&LocationImpedances::z1, &LocationImpedances::z2, &LocationImpedances::z0}) {
      const TComplex a = reached[j].*field, b = columns[j].*field;
      const double size = ComplexAbs(b);
      if (size > 0.0) largest = std::max(largest, ComplexAbs(ComplexSub(a, b)) / size);
    }
  return largest;
}

void BM_AllTypesAtAllBuses(benchmark::State& state) {
  GeneratedNetwork& net = DrawnNetwork(static_cast<int>(state.range(0)), {.motors = true});
  CalculationState& calculation = net.diagram.Calculation();
  net.diagram.SetApplOp(ApplOpCode::FaultAtAllBuses);
  calculation.faultMethod = FaultMethodCode::AllBusIec;
  calculation.commandCode = CommandCodes::AllBusAllTypes;
  calculation.faultsAtBuses = true;
  NumberNodes(net.diagram);
  using K = LocationFaultKind;
  const std::vector<K> kinds{K::ThreePhase, K::LineLine, K::LineEarth, K::LineLineEarth};
  for (auto _ : state) {
    if (!FaultsAtLocations(net.diagram, {kinds, SolveModes::Iec60909, false, {}})) state.SkipWithError("not solved");
  }
  state.SetLabel(std::to_string(net.buses) + " buses, " + std::to_string(calculation.unknowns) + " unknowns");
  state.counters["peak_MB"] = PeakMemoryMB();
  if (net.buses <= 1000) state.counters["max_rel_diff"] = LargestDifferenceOfTheTwoPaths(net.diagram);
}

// The driving-point impedances of every node of the three networks alone: all diagonal
// entries of the inverses at once (the run's way), against one unit injection at a time
// through the parts of the factors it reaches.
SequenceNetworks AllBusNetworks(int buses, std::vector<int>& nodes) {
  GeneratedNetwork& net = DrawnNetwork(buses, {.motors = true});
  NumberNodes(net.diagram);
  SequenceNetworks networks =
      BuildSequenceSystem(net.diagram, {SolveModes::Iec60909, kPositiveSequence, false, true, true});
  nodes.clear();
  for (int k = 1; k <= networks.n(); ++k) nodes.push_back(k);
  return networks;
}

void BM_DrivingPointsAtOnce(benchmark::State& state) {
  std::vector<int> nodes;
  const SequenceNetworks networks = AllBusNetworks(static_cast<int>(state.range(0)), nodes);
  for (auto _ : state) benchmark::DoNotOptimize(DrivingPointImpedancesAt(networks, nodes).data());
  state.SetLabel(std::to_string(networks.n()) + " unknowns");
}

void BM_DrivingPointsOneByOne(benchmark::State& state) {
  std::vector<int> nodes;
  const SequenceNetworks networks = AllBusNetworks(static_cast<int>(state.range(0)), nodes);
  const NetworkSequence sequences[] = {NetworkSequence::Positive, NetworkSequence::Negative, NetworkSequence::Zero};
  std::vector<SparseLU> factors(3);
  for (std::size_t s = 0; s < 3; ++s) factors[s].Factor(*networks.Matrix(sequences[s]));
  for (auto _ : state) {
    SparseLU::DiagonalWork work;
    for (const SparseLU& lu : factors)
      for (const int node : nodes) benchmark::DoNotOptimize(lu.InverseDiagonal(node - 1, work));
  }
  state.SetLabel(std::to_string(networks.n()) + " unknowns");
}

// The four one-marker drivers with the marker moved from bus to bus.
void BM_DriversAtEveryBus(benchmark::State& state) {
  GeneratedNetwork& net = DrawnNetwork(static_cast<int>(state.range(0)), {.motors = true, .markers = true});
  std::vector<TComp*> markers;
  ForEachInUse(net.diagram, [&](TComp& c) {
    if (c.GetName() == kShortCircuit) markers.push_back(&c);
  });
  for (TComp* m : markers) m->ChangeInUseState();
  struct Kind {
    int applOp, command;
    FaultRun (*driver)(TCompSet&, CalculationProgress&);
  };
  const Kind kinds[] = {
      {ApplOpCode::ThreePhaseFault, CommandCodes::ThreePhaseFault, ThreePhaseFaultIEC},
      {ApplOpCode::LineToLineFault, CommandCodes::LineToLineFault, LineLineFaultIEC},
      {ApplOpCode::LineToEarthFault, CommandCodes::LineToEarthFault, EarthFaultIEC},
      {ApplOpCode::LineToLineToEarthFault, CommandCodes::LineToLineToEarthFault, LineLineEarthFaultIEC}};
  CalculationState& calculation = net.diagram.Calculation();
  for (auto _ : state) {
    for (TComp* m : markers) {
      m->ChangeInUseState();
      for (const Kind& kind : kinds) {
        net.diagram.SetApplOp(kind.applOp);
        calculation.commandCode = kind.command;
        calculation.faultMethod = FaultMethodCode::Iec60909;
        if (!kind.driver(net.diagram, NoCalculationProgress()).solved) state.SkipWithError("not solved");
      }
      m->ChangeInUseState();
    }
  }
  for (TComp* m : markers) m->ChangeInUseState();
  state.SetLabel(std::to_string(markers.size()) + " buses, " + std::to_string(calculation.unknowns) + " unknowns");
  state.counters["peak_MB"] = PeakMemoryMB();
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (const int buses : {100, 1000, 5000, 10000}) b->Arg(buses);
  b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_AllTypesAtAllBuses)->Apply(Sizes);
BENCHMARK(BM_DrivingPointsAtOnce)->Apply(Sizes);
BENCHMARK(BM_DrivingPointsOneByOne)->Apply(Sizes);
BENCHMARK(BM_DriversAtEveryBus)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace netprot::bench
