// SolveNet on generated meshed 20 kV networks of 100 and 1,000 buses, and its phases
// timed one by one with the solver's own routines: building Y v = b from the equation
// procedures, factorising, substituting and handing the results to the components.
//
// The network: the buses on a square grid, each tied to its right and lower neighbour by a
// line of 2 to 8 km (a meshed network of about two lines per bus); a constant-impedance
// load of 1 to 3 MVA on every bus; on every tenth bus a 110 kV feeder through a
// 110/20 kV, 40 MVA transformer. Nodes are numbered here (star points earthed, every
// current slot an unknown), so the drawing's node numbering is not part of the times.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "model/component.h"
#include "model/component_type.h"
#include "model/diagram.h"
#include "model/palette.h"
#include "model/type_catalogue.h"
#include "solver/network_solution.h"
#include "solver/type_procedure_entries.h"

namespace netprot {
namespace {

struct GeneratedNetwork {
  TCompSet diagram;
  int unknowns = 0;
};

Telcomp& Type(TCompSet& diagram, const std::string& image) {
  Telcomp* type = diagram.GetPalette().FindType(image + "_m");
  if (type == nullptr) throw std::runtime_error("no palette entry " + image);
  return *type;
}

TComp& Add(TCompSet& diagram, const std::string& image, const std::vector<int>& nodes,
           const std::vector<std::pair<int, float>>& params) {
  TComp& c = *diagram.NewComp(Type(diagram, image), {});
  for (std::size_t i = 0; i < nodes.size(); ++i) c.PutNode(static_cast<int>(i) + 1, nodes[i]);
  for (const auto& [k, v] : params) c.PutPar(k, v);
  return c;
}

void MakeNetwork(GeneratedNetwork& net, int buses) {
  TCompSet& d = net.diagram;
  PaletteScan scan;
  scan.images = CataloguePaletteImages();
  scan.clickHandler = [](const PaletteImage& image, TypeProcedureTable& slots) {
    if (image.entry != nullptr) InstallNetworkProcedures(image.entry->typeName, slots);
  };
  d.GetPalette().CreateComp(std::move(scan));
  d.NewComp(Type(d, "dummy_a_img"), {});
  d.Calculation().frequency = 50.0f;

  std::mt19937 random(4711u + static_cast<unsigned>(buses));
  std::uniform_real_distribution<float> length(2.0f, 8.0f), power(1e6f, 3e6f);
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(buses))));
  int next = buses;  // buses are nodes 1..buses
  const auto fresh = [&next] { return ++next; };
  for (int b = 0; b < buses; ++b) {
    const int node = b + 1;
    const int row = b / side, col = b % side;
    for (const int neighbour : {col + 1 < side ? b + 1 : -1, b + side}) {
      if (neighbour < 0 || neighbour >= buses || (neighbour == b + 1 && row != neighbour / side)) continue;
      Add(d, "Trline_d_img", {node, neighbour + 1},
          {{1, 0.2f}, {2, 3e-6f}, {3, 0.35f}, {4, length(random)}, {24, 1.0f}});
    }
    Add(d, "Load_d_img", {node, fresh(), 0}, {{1, power(random)}, {2, 20e3f}, {3, 0.9f}, {4, 1.0f}});
    if (b % 10 == 0) {
      const int terminal = fresh();
      Add(d, "feeder_d_img", {terminal, fresh(), 0}, {{1, 110e3f}, {2, 0.4f}, {3, 4.0f}, {4, 0.0f}});
      const int slot1 = fresh(), slot2 = fresh();
      Add(d, "trafoyy_d_img", {terminal, node, slot1, slot2, 0, 0},
          {{1, 110e3f}, {2, 20e3f}, {3, 30.25f}, {4, 1.5f}, {5, 1.05f}, {12, 0.0f}, {14, 40e6f}, {19, 1.0f}});
    }
  }
  net.unknowns = next;
  d.Calculation().unknowns = next;
}

GeneratedNetwork& Network(int buses) {
  static GeneratedNetwork small, large;
  GeneratedNetwork& net = buses <= 100 ? small : large;
  if (net.unknowns == 0) MakeNetwork(net, buses);
  return net;
}

void Label(benchmark::State& state, const GeneratedNetwork& net) {
  state.SetLabel(std::to_string(state.range(0)) + " buses, " + std::to_string(net.unknowns) + " unknowns");
}

void BM_SolveNet(benchmark::State& state) {
  GeneratedNetwork& net = Network(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // The generated network numbers its own nodes.
    const SolveNetResult result = SolveNet(net.diagram, false, SolveModes::Plain, NodeNumbering::Keep);
    if (!result.solved || !result.warnings.empty()) state.SkipWithError("not solved cleanly");
    benchmark::DoNotOptimize(result.solved);
  }
  Label(state, net);
}

void BM_Build(benchmark::State& state) {
  GeneratedNetwork& net = Network(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TNetSystem system = AllocNetMatrices(net.unknowns);
    BuildNetEquations(net.diagram, system.Y, system.b, net.unknowns, 50.0f, kPositiveSequence, SolveModes::Plain,
                      false);
    benchmark::DoNotOptimize(system.Y.data());
  }
  Label(state, net);
}

TNetSystem Built(GeneratedNetwork& net) {
  TNetSystem system = AllocNetMatrices(net.unknowns);
  BuildNetEquations(net.diagram, system.Y, system.b, net.unknowns, 50.0f, kPositiveSequence, SolveModes::Plain, false);
  return system;
}

void BM_Factor(benchmark::State& state) {
  GeneratedNetwork& net = Network(static_cast<int>(state.range(0)));
  TNetSystem system = Built(net);
  const std::vector<TComplex> original = system.Y;
  for (auto _ : state) {
    state.PauseTiming();
    system.Y = original;
    state.ResumeTiming();
    const LUResult lu = system.Factor();
    if (!lu.Factorised()) state.SkipWithError("singular");
  }
  Label(state, net);
}

void BM_Substitute(benchmark::State& state) {
  GeneratedNetwork& net = Network(static_cast<int>(state.range(0)));
  TNetSystem system = Built(net);
  const std::vector<TComplex> rhs = system.b;
  if (!system.Factor().Factorised()) state.SkipWithError("singular");
  for (auto _ : state) {
    state.PauseTiming();
    system.b = rhs;
    state.ResumeTiming();
    system.Substitute();
    benchmark::DoNotOptimize(system.b.data());
  }
  Label(state, net);
}

void BM_Results(benchmark::State& state) {
  GeneratedNetwork& net = Network(static_cast<int>(state.range(0)));
  TNetSystem system = Built(net);
  if (!system.Factor().Factorised()) state.SkipWithError("singular");
  system.Substitute();
  for (auto _ : state) DistributeResults(net.diagram, net.unknowns, system.b, 50.0f);
  Label(state, net);
}

BENCHMARK(BM_SolveNet)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Build)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Factor)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Substitute)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Results)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace netprot

BENCHMARK_MAIN();
