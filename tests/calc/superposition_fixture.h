#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "calc/superposition_faults.h"
#include "fault_network_fixture.h"
#include "model/results/calculation_codes.h"
#include "solver/equation_blocks.h"

namespace netprot::testing {

// A drawn network for the faults followed over time: 28 time points, the codes of the
// superposition commands, and every time point's solutions kept.
class SuperpositionNetwork : public FaultNetwork {
 public:
  SuperpositionNetwork() { diagram.Calculation().stepCount = 28; }

  void Command(int applOp, int commandCode) {
    FaultNetwork::Command(applOp, commandCode);
    diagram.Calculation().faultMethod = FaultMethodCode::SuperpositionWithMachines;
  }

  using Driver = FaultRun (*)(TCompSet&, bool, const SuperpositionProbe*, CalculationProgress&);
  FaultRun RunFault(Driver driver, bool useStored = false) {
    times.clear();
    points.clear();
    SuperpositionProbe probe;
    probe.timePoint = [this](int, float t, const FaultSequences& s) {
      times.push_back(t);
      points.push_back(s);
    };
    if (observeRotor) probe.rotorStep = [this](const RotorStepDump& d) { rotorSteps.push_back(d); };
    if (inspectMachines) probe.machines = inspectMachines;
    probe.times = followTimes;
    return driver(diagram, useStored, &probe, *progress);
  }

  // The value of node k in one sequence solution (0 for an empty solution or no node).
  static Cx ValueAt(const std::vector<TComplex>& x, int k) {
    if (k < 1 || static_cast<std::size_t>(k) > x.size()) return {};
    const TComplex v = x[static_cast<std::size_t>(k - 1)];
    return {v.re, v.im};
  }
  // Phase p (1 a, 2 b, 3 c) of node k at time point `point` (1-based).
  Cx PhaseAt(int point, int k, int p) const {
    const FaultSequences& s = points.at(static_cast<std::size_t>(point - 1));
    const Cx a{-0.5, 0.8660254037844386};
    const Cx s1 = ValueAt(s.positive, k), s2 = ValueAt(s.negative, k), s0 = ValueAt(s.zero, k);
    if (p == 1) return s1 + s2 + s0;
    if (p == 2) return a * a * s1 + a * s2 + s0;
    return a * s1 + a * a * s2 + s0;
  }
  // The current of a source or marker: the unknown of its pin 2.
  Cx SlotCurrent(const TComp& c, int point, int p = 1) const { return PhaseAt(point, PinNode(c, 2), p); }

  std::vector<float> times;
  std::vector<FaultSequences> points;
  bool observeRotor = false;
  std::vector<RotorStepDump> rotorSteps;
  std::function<void(TGenMot&)> inspectMachines;
  std::vector<float> followTimes;  // instead of the time grid, when not empty
  CalculationProgress* progress = &NoCalculationProgress();
};

}  // namespace netprot::testing
