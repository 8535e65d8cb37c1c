#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/component/comp_handle.h"
#include "model/results/calculation_progress.h"
#include "numeric/complex.h"
#include "solver/network_solution.h"

namespace netprot {

class TCompSet;

inline constexpr char kCoeffMatrixError[] = "error in load flow: coeff. matrix ?";

// The operating-point calculations share this: the network with all its branches is
// linear and is built and factored once; generators and loads enter it only through
// right-hand-side values (each generator's source value, each load's current). The
// responses of the factored network to unit injections give the exact linear
// sensitivities of generator voltages and currents to those values.
//
// Generator g: its source row is the node of its pin 2 (source value E_g in the right-hand
// side, source current I_g in the solution); its output voltage V_g is the solution at the
// node of pin 1.
class TSetVoltage {
 public:
  // Numbers the nodes, counts the in-use generators, drains, feeders and loads, pairs the
  // feeders that share a bus and collects the generators in diagram order. The numbering
  // and what follows it tell `progress` how far they are.
  TSetVoltage(TCompSet& diagram, bool& hasGenerators, CalculationProgress& progress = NoCalculationProgress());
  TSetVoltage(const TSetVoltage&) = delete;
  TSetVoltage& operator=(const TSetVoltage&) = delete;
  virtual ~TSetVoltage() = default;

  // Builds the network equations in the solve mode and factors them; false when there is
  // nothing to build or the matrix is singular.
  bool FactorLoadFlowMatrix(std::uint8_t solveMode);
  // The network solved with the right-hand side as built; each generator's source value and
  // output voltage of it are kept.
  void BaseSolution();
  // S[k][i] = dV_k / dE_i.
  void GeneratorVoltageSensitivities();
  // tie(j) = the first earlier generator whose output moves exactly as j's does under a
  // change of E_j: both feed the same bus.
  void FindTiedGenerators();
  // The source values that bring every controlled generator's output to its set value
  // (parameter 1 / sqrt 3 at the angle of parameter 4).
  void SolveEmfCorrections();
  // The network solved with the corrected source values; its results are handed to the
  // components. The solution is kept (`Solution`).
  void ApplyEmfCorrections();

  int GeneratorCount() const { return nG_; }
  int Unknowns() const { return n_; }
  // 1-based; 0 outside the range.
  int Tie(int g) const;
  TComplex S(int k, int i) const;
  TComplex CorrectedSource(int g) const;
  std::span<const TComplex> Solution() const { return solution_; }

 protected:
  // The response of the factored network to a unit injection at the node of pin 2 of the
  // component (none when that pin is unconnected), in the work vector.
  void InjectUnit(const TComp& component);
  // The work vector at the node of the pin; 0 when unconnected.
  TComplex Response(const TComp& component, int pin) const;
  // The network unknown (0-based) at the node of the component's pin; -1 when the pin has
  // none.
  int UnknownAt(const TComp& component, int pin) const;
  // The responses InjectUnit and Response give, all from the factors at once:
  // out[r * columns.size() + c] is the response at unknown rows[r] to the unit injection
  // at unknown columns[c] (-1: none). False, with nothing done, when the network is not
  // factorised.
  bool UnitResponses(std::span<const std::int32_t> columns, std::span<const std::int32_t> rows,
                     std::vector<TComplex>& out) const;
  // x := the solution of the factored network for the right-hand side x.
  void Substitute(std::span<TComplex> x);
  // Results of the solution to the components.
  void Distribute(std::span<const TComplex> solution);

  static TComplex At(const std::vector<TComplex>& m, int i, int j, int cols);
  static void Put(std::vector<TComplex>& m, int i, int j, int cols, const TComplex& value);

  TCompSet& diagram_;
  CalculationProgress& progress_;
  std::vector<CompHandle> feeders_;
  float frequency_ = 50.0f;
  int nG_ = 0;
  int n_ = 0;
  int drainCount_ = 0;
  int feederCount_ = 0;
  int loadCount_ = 0;
  std::vector<TComplex> S_;   // nG x nG
  std::vector<TComplex> SI_;  // nG x nG, dI_k / dE_i
  std::vector<CompHandle> generators_;
  std::vector<TComplex> sourceValues_;
  std::vector<TComplex> baseOutput_;
  std::vector<TComplex> corrected_;
  std::vector<TComplex> base_;  // the base solution
  std::vector<int> tie_;
  TNetSystem system_;
  std::vector<TComplex> rhs_;   // the right-hand side as built
  std::vector<TComplex> work_;  // unit-injection responses
  std::vector<TComplex> solution_;
};

// Every in-use "Feeder" of the diagram in diagram order.
std::vector<CompHandle> CollectFeeders(const TCompSet& diagram);
// Clears every listed feeder's partner, then makes each feeder the partner of the first
// later feeder on the same bus (three on one bus form a chain).
void MarkParallelFeeders(std::span<const CompHandle> feeders);

// What an operating-point calculation reports.
struct OperatingPointRun {
  bool started = false;     // the checks before the calculation passed
  bool factorised = false;  // the network matrix was factored
  bool converged = false;   // the iteration met its tolerance (always so without iteration)
  int iterations = 0;
  // After convergence, the largest deviation of a load's or generator's active power from
  // its set value (W), and of a load's reactive power (var).
  double largestActiveMismatch = 0.0;
  double largestReactiveMismatch = 0.0;
  std::vector<TComplex> solution;  // of the results shown; empty when none were
  bool Succeeded() const { return started && factorised && converged; }
};

// Whether a successful run keeps its results as the diagram's operating point; the
// tap-changer loop keeps only that of its last pass.
enum class OperatingPointStore { Keep, Skip };

// The results the components show become the operating point of later calculations: the
// mode recorded (`OperatingPointMode`), the solution kept, every component's results copied
// to its operating-point values and the pre-fault voltages tagged "pref".
void StoreOperatingPoint(TCompSet& diagram, std::uint8_t solveMode, std::span<const TComplex> solution);

// "Solve net with given generator OUTPUT voltage": each generator's voltage parameters
// are the voltage at its output terminal. A diagram without generators gets the plain
// solution of the mode. Only a solved run changes the stored operating point.
OperatingPointRun SolveWithGivenVoltages(TCompSet& diagram, std::uint8_t solveMode,
                                         OperatingPointStore store = OperatingPointStore::Keep,
                                         CalculationProgress& progress = NoCalculationProgress());

}  // namespace netprot
