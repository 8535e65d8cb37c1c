// The relay coordination's search along a line path of 10 lines of the drawn 1,000-bus
// network (generated_network.h): the pre-fault solve, a probe at each line end, the fault
// moved onto the crossed line and 20 halvings there, with the full fault calculation at
// every evaluation and with the evaluator that updates the factorised network instead.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "generated_network.h"
#include "model/component/component.h"
#include "model/kinds/faults.h"
#include "model/kinds/lines.h"
#include "model/kinds/measurement.h"
#include "overcurrent/overcurrent_services.h"
#include "protection/coordination/coordination_search.h"
#include "protection/coordination/network_fault_evaluator.h"
#include "solver/wires_nodes.h"

namespace netprot::bench {
namespace {

constexpr int kPathLines = 10;

// The horizontal lines of the first row, left to right, and its current transformers.
struct FirstRow {
  std::vector<CompHandle> lines;
  std::vector<CompHandle> cts;
  CompHandle marker = nullptr;
};

FirstRow FindFirstRow(TCompSet& diagram) {
  FirstRow row;
  for (const CompHandle c : diagram.Lists().components) {
    const bool horizontal = c->GetNxy(1).y == 0 && c->GetNxy(2).y == 0;
    if (c->GetName() == kTransmissionLine && horizontal) row.lines.push_back(c);
    if (c->GetName() == kCurrentTransformer && horizontal) row.cts.push_back(c);
    // One fault marker: the coordination faults every marker in use.
    if (c->GetName() == kShortCircuit) {
      if (row.marker == nullptr) row.marker = c;
      else if (c->IsInUse()) c->ChangeInUseState();
    }
  }
  const auto byX = [](CompHandle a, CompHandle b) { return a->GetNxy(1).x < b->GetNxy(1).x; };
  std::sort(row.lines.begin(), row.lines.end(), byX);
  std::sort(row.cts.begin(), row.cts.end(), byX);
  // The path starts behind the first transformer, whose relay is coordinated.
  row.lines.erase(row.lines.begin());
  row.lines.resize(kPathLines);
  return row;
}

// Where a search leaves the marker and the lines' middles, put back so that every run
// starts alike.
struct StartingPlaces {
  explicit StartingPlaces(const FirstRow& row) : row_(row), left_(row.marker->Left()), top_(row.marker->Top()) {
    for (const CompHandle line : row.lines) middles_.push_back(line->GetPar(LinePar::S1));
  }
  void Restore() const {
    row_.marker->SetCoord(left_, top_);
    for (std::size_t i = 0; i < middles_.size(); ++i) row_.lines[i]->PutPar(LinePar::S1, middles_[i]);
  }

 private:
  const FirstRow& row_;
  int left_, top_;
  std::vector<float> middles_;
};

// The path over the row's lines with the nodes of the present numbering.
std::vector<PathLine> RowPath(TCompSet& diagram, const FirstRow& row) {
  BuildNodes(diagram);
  std::vector<PathLine> path;
  for (const CompHandle line : row.lines)
    path.push_back({line, -1, 1, 2, PinNode(*line, 1), PinNode(*line, 2), false});
  return path;
}

// The searches' rounds are shown by the window; here nobody watches them.
struct UnwatchedRounds final : SearchRounds {
  void ShowRound(int) override {}
};

template <class Evaluator>
void BM_PathSearch(benchmark::State& state) {
  GeneratedNetwork& net = DrawnNetwork(1000, {.markers = true});
  OvercurrentServices services;
  const HandedResultPass resultPass(net.diagram, services);
  AllBusFaultWindow window;
  const FirstRow row = FindFirstRow(net.diagram);
  const StartingPlaces start(row);
  CoordinationState coordination;
  CoordinationState& s = coordination;
  s.calculatedCT = row.cts[0];
  s.coordinatedCT = row.cts[0];
  s.faultMarker = row.marker;

  // A setting between the coordinated currents at the path's two ends.
  {
    std::vector<PathLine> path = RowPath(net.diagram, row);
    NetworkFaultEvaluator probe(net.diagram, s, window, {});
    probe.Prepare(path);
    s.linePathCalc = true;
    const float first = probe.Evaluate({path.front().line, 1, 0.001f, path.front().startNode, 0, 0}).coordinated;
    const float last = probe.Evaluate({path.back().line, 1, 0.999f, path.back().endNode, 2, kPathLines - 1}).coordinated;
    s.linePathCalc = false;
    s.currentSetting = (first + last) / 2.0f;
    start.Restore();
  }
  std::string outcome;
  for (auto _ : state) {
    start.Restore();
    const std::vector<PathLine> path = RowPath(net.diagram, row);
    Evaluator evaluator(net.diagram, s, window, {});
    SearchTexts texts;
    UnwatchedRounds rounds;
    CoordinationSearch search(s, evaluator, texts, rounds, {"CT", "CT"});
    s.linePathCalc = true;
    evaluator.Prepare(path);
    search.PathWalk(path);
    s.linePathCalc = false;
    outcome = texts.test + " " + texts.faultEdit;
  }
  state.SetLabel("1000 buses, 10 lines: " + outcome);
}

BENCHMARK(BM_PathSearch<NetworkFaultEvaluator>)->Name("PathSearch/full")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PathSearch<FastNetworkFaultEvaluator>)->Name("PathSearch/fast")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace netprot::bench
