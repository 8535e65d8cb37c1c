// Fingerprints of the faults by superposition on the drawn networks with motors
// (generated_network.h): one hash over the bytes of every time point's sequence solutions,
// one over every rotor sub-step's matrix as assembled, right-hand side and solution, one
// over the machines' state at inception, and one over every component's results at the
// end. Two builds that print the same lines computed the same numbers to the bit.
//
//   superposition_fingerprint [buses ...]        (default 100 500 1000)
//
// Each size runs the three-phase fault; up to 1,000 buses also the line-to-line,
// line-to-earth and line-to-line-to-earth faults.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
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

struct Fingerprint {
  Hash points, rotor, inception, results;
  int steps = 0;
  std::string machines;  // felt of all: synchronous, asynchronous, feeders
};

void OneFault(int buses, const char* name, int code, FaultRun (*run)(TCompSet&, bool, const SuperpositionProbe*, CalculationProgress&)) {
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
  const auto start = std::chrono::steady_clock::now();
  const bool solved = run(net.diagram, false, &probe, NoCalculationProgress()).solved;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ForEachInUse(net.diagram, [&](TComp& c) {
    for (int k = 1; k <= 12; ++k) f.results.Value(c.Results().GetVar(k));
  });
  std::printf("%6d %-4s %s points %016llx rotor %016llx (%d sub-steps) inception %016llx results %016llx  felt %s  %.2f s\n",
              buses, name, solved ? "solved" : "NOT SOLVED", static_cast<unsigned long long>(f.points.value()),
              static_cast<unsigned long long>(f.rotor.value()), f.steps,
              static_cast<unsigned long long>(f.inception.value()), static_cast<unsigned long long>(f.results.value()),
              f.machines.c_str(), seconds);
  std::fflush(stdout);
}

}  // namespace
}  // namespace netprot::bench

int main(int argc, char** argv) {
  using namespace netprot;
  KeepFreedMemoryForReuse();
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {100, 500, 1000};
  for (const int buses : sizes) {
    bench::OneFault(buses, "3ph", ApplOpCode::ThreePhaseFault, ThreePhaseFaultWithMachines);
    if (buses > 1000) continue;
    bench::OneFault(buses, "2ph", ApplOpCode::LineToLineFault, TwoShortCalc);
    bench::OneFault(buses, "LE", ApplOpCode::LineToEarthFault, SuperpositionEarthFault);
    bench::OneFault(buses, "LLE", ApplOpCode::LineToLineToEarthFault, SuperpositionEarthFault);
  }
  return 0;
}
