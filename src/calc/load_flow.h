#pragma once

#include <cstdint>
#include <vector>

#include "calc/set_voltage.h"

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
// generators' source values and the loads' currents on the right-hand side, from the exact
// linear sensitivities of the factored network.
class TLoadFlow : public TSetVoltage {
 public:
  TLoadFlow(TCompSet& diagram, bool& ok);

  void GeneratorSensitivities();
  void LoadSensitivities();
  // Returns whether the iteration converged; the results shown are the converged solution,
  // else the base solution.
  bool LoadFlowIterate(OperatingPointRun& run);

  int LoadCount() const { return nL_; }

 private:
  void GeneratorRows(int g);
  void LoadRows(int l);
  // The largest power deviations of the solution w, once converged.
  void Mismatches(OperatingPointRun& run) const;
  // The set power of the load: S and power factor.
  struct LoadSet {
    float s = 0.0f;
    float pf = 0.0f;
  };
  LoadSet SetPower(const TComp& load) const;

  double& A(int i, int j) {
    return jacobian_[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(N_) + static_cast<std::size_t>(j - 1)];
  }
  double& R(int i) { return residual_[static_cast<std::size_t>(i - 1)]; }

  int nL_ = 0;
  int slackCount_ = 0;
  int N_ = 0;
  std::vector<TComplex> SLV_;  // nL x nG
  std::vector<TComplex> TGV_;  // nG x nL
  std::vector<TComplex> TGI_;  // nG x nL
  std::vector<TComplex> TLV_;  // nL x nL
  std::vector<TComplex> w_;
  std::vector<TComplex> v_;
  std::vector<CompHandle> loads_;
  CompHandle slack_ = nullptr;
  std::vector<double> jacobian_;
  std::vector<double> residual_;
};

// One complete load flow in solve mode 2 (after a plain solution that marks the dead
// loads and generators) or 11 (inside the tap-changer loop). It succeeds only when the
// network matrix was factored and the iteration converged; only then, and with `Keep`, are
// its results the diagram's operating point. An unconverged run shows the base solution.
OperatingPointRun RunLoadFlow(TCompSet& diagram, std::uint8_t solveMode,
                              OperatingPointStore store = OperatingPointStore::Keep);

}  // namespace netprot
