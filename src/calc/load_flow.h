#pragma once

#include <cstdint>
#include <vector>

#include "calc/set_voltage.h"
#include "model/results/calculation_progress.h"
#include "solver/sparse_real_system.h"

namespace netprot {

inline constexpr char kNoSlackBus[] = "no slack bus, thus no calculation";
inline constexpr char kNoGeneratorOrLoad[] = "No generator or no load, thus no calculation";
inline constexpr char kNonpositivePowers[] = "nonpositive desired power in some generator(s)";
inline constexpr char kNonpositivePower[] = "nonpositive desired power";
inline constexpr char kNotReasonableLoad[] = "not reasonable load";
inline constexpr char kLoadFlowNotConverged[] = "load flow did not converge";

inline constexpr int kLoadFlowIterations = 25;

// Sets `LoadFlowDead` on the loads and generators that carried (almost) no current in the
// last solution.
void MarkDeadLoadsAndGenerators(TCompSet& diagram);

// The load flow: generators hold their active power and voltage magnitude (PV), loads draw
// their complex power (PQ), every "Feeder" is an ideal source (the slack). The factored
// network stays as it is; a Newton iteration in rectangular coordinates adjusts the
// generators' source values and the loads' currents on the right-hand side.
//
// The Newton system J x = r of 2 (nG + nL) unknowns has the exact linear sensitivities of
// the network in it: J = D + C Y^-1 P, where P puts the corrections into the network's
// right-hand side, C takes the power and voltage changes from the network's response and
// D holds the entries that do not go through the network. J is dense, so it is never
// formed: the iteration solves the sparse system [Y -P; C D] [dw; x] = [0; r] instead,
// with Y in real form, which gives the same x.
class TLoadFlow : public TSetVoltage {
 public:
  TLoadFlow(TCompSet& diagram, bool& ok, CalculationProgress& progress = NoCalculationProgress());

  // S and SI from one unit injection per generator, and the load voltages' sensitivities
  // to the source values where a dead load needs them.
  void GeneratorSensitivities();
  // Returns whether the iteration converged; the results shown are the converged solution,
  // else the base solution. Each iteration is told to the progress port.
  bool LoadFlowIterate(OperatingPointRun& run);

  int LoadCount() const { return nL_; }

 private:
  void NetworkRows(SparseRealSystem& system) const;
  void GeneratorRows(int g, SparseRealSystem& system);
  void LoadRows(int l, SparseRealSystem& system);
  // The largest power deviations of the solution w, once converged.
  void Mismatches(OperatingPointRun& run) const;
  // The set power of the load: S and power factor.
  struct LoadSet {
    float s = 0.0f;
    float pf = 0.0f;
  };
  LoadSet SetPower(const TComp& load) const;
  // The row or column of the Newton system for 1-based i of the 2 (nG + nL), and the real
  // part of the network unknown at the component's pin (-1 when the pin has none).
  int X(int i) const { return 2 * n_ + i - 1; }
  int NetworkPlace(const TComp& component, int pin) const;

  double& R(int i) { return residual_[static_cast<std::size_t>(i - 1)]; }

  int nL_ = 0;
  int slackCount_ = 0;
  int N_ = 0;
  // dV_l / dE_i for each dead load l (nG each, in load order), and the row of each load
  // there (-1 for a live one).
  std::vector<TComplex> deadSLV_;
  std::vector<int> deadRow_;
  std::vector<TComplex> w_;
  std::vector<TComplex> v_;
  std::vector<CompHandle> loads_;
  CompHandle slack_ = nullptr;
  std::vector<double> residual_;
};

// One complete load flow in solve mode 2 (after a plain solution that marks the dead
// loads and generators) or 11 (inside the tap-changer loop). It succeeds only when the
// network matrix was factored and the iteration converged; only then, and with `Keep`, are
// its results the diagram's operating point. An unconverged run shows the base solution.
OperatingPointRun RunLoadFlow(TCompSet& diagram, std::uint8_t solveMode,
                              OperatingPointStore store = OperatingPointStore::Keep,
                              CalculationProgress& progress = NoCalculationProgress());

}  // namespace netprot
