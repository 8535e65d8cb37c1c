// Fingerprints of the faults by superposition on the drawn networks with motors
// (generated_network.h): one hash over the bytes of every time point's sequence solutions,
// one over every rotor sub-step's matrix as assembled, right-hand side and solution, one
// over the machines' state at inception, and one over every component's results at the
// end. Two builds that print the same lines computed the same numbers to the bit. Each
// line also gives the longest wait between two progress reports (from the start to the
// first and from the last to the end included), the stop's answer time: the stage
// reported before the wait and the one that ended it.
//
//   superposition_fingerprint [--points=N] [buses ...]        (default 100 500 1000)
//
// By default the fault is followed over 28 time points 10 ms apart; with --points=N over the
// program's own N time points (28 end at about 11 s, 41 at about 119 s), as a user's run.
//
// Each size runs the three-phase fault; up to 2,000 buses also the line-to-line,
// line-to-earth and line-to-line-to-earth faults.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/superposition_faults.h"
#include "generated_network.h"
#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/faults.h"
#include "model/results/calculation_codes.h"
#include "platform/heap_reuse.h"
#include "solver/in_use_components.h"

namespace netprot::bench {
namespace {

class Hash {
 public:
  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 0x100000001b3ull;
    count_ += size;
  }
  template <typename T>
  void Span(std::span<const T> values) {
    Bytes(values.data(), values.size_bytes());
  }
  template <typename T>
  void Value(const T& v) {
    Bytes(&v, sizeof v);
  }
  std::uint64_t value() const { return value_; }
  std::size_t count() const { return count_; }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ull;
  std::size_t count_ = 0;
};

// Hears the reports of a run and keeps the longest gap between two of them.
class ReportGaps final : public CalculationProgress {
 public:
  using Clock = std::chrono::steady_clock;
  void Begin() override { Mark("start"); }
  void End() override { Mark("end"); }
  void Finish() override {}
  void Report(std::string_view stage, int, int) override {
    ++reports_;
    Mark(stage);
  }
  std::string Longest() const {
    char text[200];
    std::snprintf(text, sizeof text, "longest gap %.3f s (%s -> %s, %d reports)", longest_, from_.c_str(), to_.c_str(),
                  reports_);
    return text;
  }

 private:
  void Mark(std::string_view stage) {
    const Clock::time_point now = Clock::now();
    if (!last_.empty()) {
      const double gap = std::chrono::duration<double>(now - at_).count();
      if (gap > longest_) {
        longest_ = gap;
        from_ = last_;
        to_ = stage;
      }
    }
    at_ = now;
    last_ = stage;
  }
  Clock::time_point at_{};
  std::string last_, from_, to_;
  double longest_ = 0.0;
  int reports_ = 0;
};

struct Fingerprint {
  Hash points, rotor, inception, results;
  int steps = 0;
  std::string machines;  // felt of all: synchronous, asynchronous, feeders
};

void OneFault(int buses, int points, const char* name, int code,
              FaultRun (*run)(TCompSet&, bool, const SuperpositionProbe*, CalculationProgress&)) {
  GeneratedNetwork& net = DrawnNetwork(buses, {.motors = true, .markers = true});
  std::vector<TComp*> markers;
  ForEachInUse(net.diagram, [&](TComp& c) {
    if (c.GetName() == kShortCircuit) markers.push_back(&c);
  });
  for (std::size_t k = 0; k < markers.size(); ++k)
    if (k != markers.size() / 2 && markers[k]->IsInUse()) markers[k]->ChangeInUseState();
  if (!markers.empty() && !markers[markers.size() / 2]->IsInUse()) markers[markers.size() / 2]->ChangeInUseState();
  net.diagram.SetApplOp(code);

  Fingerprint f;
  SuperpositionProbe probe;
  if (points > 0)
    net.diagram.Calculation().stepCount = points;
  else
    for (int k = 0; k < 28; ++k) probe.times.push_back(0.01f * static_cast<float>(k));
  probe.timePoint = [&](int point, float time, const FaultSequences& s) {
    f.points.Value(point);
    f.points.Value(time);
    f.points.Span(std::span<const TComplex>(s.positive));
    f.points.Span(std::span<const TComplex>(s.negative));
    f.points.Span(std::span<const TComplex>(s.zero));
  };
  probe.rotorStep = [&](const RotorStepDump& d) {
    ++f.steps;
    f.rotor.Value(d.point);
    f.rotor.Value(d.subStep);
    f.rotor.Value(d.t);
    f.rotor.Value(d.h);
    f.rotor.Span(std::span<const float>(d.matrix));
    f.rotor.Span(std::span<const float>(d.rhs));
    f.rotor.Span(std::span<const float>(d.solution));
  };
  probe.machines = [&](TGenMot& m) {
    f.machines = std::to_string(m.FeltSync()) + "/" + std::to_string(m.NSync()) + " " +
                 std::to_string(m.FeltAsync()) + "/" + std::to_string(m.NAsync()) + " " +
                 std::to_string(m.FeltFeeders()) + "/" + std::to_string(m.NFeed());
    for (int i = 1; i <= m.NTotal(); ++i) {
      f.inception.Value(m.FaultFelt(i));
      f.inception.Value(m.GetVorCinit(i));
      f.inception.Value(m.GetSSCurr(i));
      f.inception.Value(m.GetVolt(i));
      for (int j = 1; j <= m.NTotal(); ++j) {
        f.inception.Value(m.GetdVdI(i, j));
        f.inception.Value(m.GetdIdIV(i, j));
      }
    }
    for (int i = 1; i <= m.NSync(); ++i) f.inception.Value(m.GetIwinit(i));
  };
  ReportGaps gaps;
  const auto start = std::chrono::steady_clock::now();
  gaps.Begin();
  const bool solved = run(net.diagram, false, &probe, gaps).solved;
  gaps.End();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ForEachInUse(net.diagram, [&](TComp& c) {
    for (int k = 1; k <= 12; ++k) f.results.Value(c.Results().GetVar(k));
  });
  std::printf(
      "%6d %-4s %s points %016llx rotor %016llx (%d sub-steps) inception %016llx results %016llx  felt %s  %.2f s  "
      "%s\n",
      buses, name, solved ? "solved" : "NOT SOLVED", static_cast<unsigned long long>(f.points.value()),
      static_cast<unsigned long long>(f.rotor.value()), f.steps, static_cast<unsigned long long>(f.inception.value()),
      static_cast<unsigned long long>(f.results.value()), f.machines.c_str(), seconds, gaps.Longest().c_str());
  std::fflush(stdout);
}

}  // namespace
}  // namespace netprot::bench

int main(int argc, char** argv) {
  using namespace netprot;
  KeepFreedMemoryForReuse();
  std::vector<int> sizes;
  int points = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.starts_with("--points="))
      points = std::atoi(arg.c_str() + 9);
    else
      sizes.push_back(std::atoi(arg.c_str()));
  }
  if (sizes.empty()) sizes = {100, 500, 1000};
  for (const int buses : sizes) {
    bench::OneFault(buses, points, "3ph", ApplOpCode::ThreePhaseFault, ThreePhaseFaultWithMachines);
    if (buses > 2000) continue;
    bench::OneFault(buses, points, "2ph", ApplOpCode::LineToLineFault, TwoShortCalc);
    bench::OneFault(buses, points, "LE", ApplOpCode::LineToEarthFault, SuperpositionEarthFault);
    bench::OneFault(buses, points, "LLE", ApplOpCode::LineToLineToEarthFault, SuperpositionEarthFault);
  }
  return 0;
}
