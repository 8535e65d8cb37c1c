#pragma once

#include <complex>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "calc/all_bus_faults.h"
#include "protection/coordination/coordination_state.h"
#include "protection/coordination/fault_evaluator.h"
#include "protection/coordination/search_fault.h"
#include "solver/net_matrix.h"
#include "solver/sparse_lu.h"

namespace netprot {

class TCompSet;

// The choices of the window that shape one evaluation: the fault type ("LLL", "LL", "LE",
// "LLE") and the sequence or phase current compared for the unbalanced ones.
struct EvaluationOptions {
  std::string faultType = "LLL";
  std::string sequence = "a";
};

// The pre-fault values of one path line: the voltages at its pins a and b.
struct TLineData {
  TComplex end1;
  TComplex end2;
};

// Repeats the calculation of the stored initial state by the kind it was (2 load flow,
// 11 and 12 the tap-changer runs, else the solution with given output voltages of that
// mode); otherwise solves the network and keeps its bus, voltmeter and marker voltages as
// pre-fault values. Then the two transformers' pre-fault currents.
void CoordPrefaultSolve(TCompSet& diagram, CoordinationState& state);

// The coordination's fault calculation on the diagram: each evaluation places the fault,
// runs the whole fault calculation and reads the two transformers' currents. Each step
// hands the coordination's fault to the calculations it runs (`SearchFault`).
class NetworkFaultEvaluator : public FaultEvaluator {
 public:
  NetworkFaultEvaluator(TCompSet& diagram, CoordinationState& state, AllBusFaultWindow& window,
                        EvaluationOptions options);
  bool Prepare(std::span<const PathLine> path) override;
  PairCurrents Evaluate(const FaultPlace& place) override;
  TComplex FaultImpedance() const override;
  void SetFaultImpedance(const TComplex& z) override;
  int MarkerOnLineMiddle(const PathLine& line) override;
  void Finish() override;

  // The fault-position points the evaluations put the marker on (for the red circles).
  std::vector<Point> circles;

 protected:
  bool ThreePhase() const { return options_.faultType == "LLL"; }
  // The fault placed: the line's middle or the marker on a node, the pre-fault selector
  // and the path line's end voltages.
  void Place(const FaultPlace& place);
  PairCurrents FullEvaluation(const FaultPlace& place);

  TCompSet& diagram_;
  CoordinationState& state_;
  AllBusFaultWindow& window_;
  EvaluationOptions options_;
  std::vector<PathLine> path_;
  std::vector<TLineData> lineData_;
  bool arraysReserved_ = false;
};

// The same results with the network factorised once per search: for the three-phase
// fault, each position of the fault on its line is a change of the line's few matrix
// entries, solved by a low-rank update of the factorised network, and only the currents
// the two transformers measure are worked out. `Finish` runs the full calculation once at
// the last place, so the diagram shows exactly what the full evaluation shows. Other
// fault types and summing transformers take the full calculation.
class FastNetworkFaultEvaluator : public NetworkFaultEvaluator {
 public:
  using NetworkFaultEvaluator::NetworkFaultEvaluator;
  bool Prepare(std::span<const PathLine> path) override;
  PairCurrents Evaluate(const FaultPlace& place) override;
  int MarkerOnLineMiddle(const PathLine& line) override;
  void Finish() override;

 private:
  using Cd = std::complex<double>;
  bool Factorised();
  // Y0^-1 e_j, kept per unknown.
  const std::vector<Cd>& Column(int j);
  // The fault node's column of the present network: Y0's, updated by the change of the
  // line's own stamp since Y0 was built.
  std::vector<Cd> FaultColumn(const FaultPlace& place, int k);
  bool FastPossible() const;

  bool built_ = false;
  bool usable_ = false;
  int n_ = 0;
  SparseLU lu_;
  std::map<int, std::vector<Cd>> columns_;
  // The stamp of each line as Y0 holds it.
  std::map<const TComp*, NetMatrix> baseStamps_;
  bool placed_ = false;
  FaultPlace last_;
};

}  // namespace netprot
